#pragma once
// Starting other programs: always with an argument vector handed straight to the system, never
// through a shell, so no text from outside is ever read as a command.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::process {

// The executable regular file a program name stands for: a name with a slash as it is, one
// without looked up in the directories of SearchPath (colon-separated, as PATH; empty entries
// are skipped). Nothing when there is no such program.
std::optional<std::string> FindProgram(std::string_view Name, std::string_view SearchPath);
// The same with the PATH of our environment (the system's default without one).
std::optional<std::string> FindProgram(std::string_view Name);

// Starts Program (a path, as FindProgram gives it) with Arguments after its own name, in
// Directory when that is not empty. The program runs on its own: a go-between process starts it
// and ends at once, so nothing waits for the program and no zombie of it stays behind. Returns 0
// once the program runs, otherwise the system's error number (from the start or the exec).
int StartDetached(const std::string& Program, const std::vector<std::string>& Arguments,
                  const std::string& Directory);

} // namespace kv::process
