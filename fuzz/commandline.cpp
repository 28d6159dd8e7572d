// Splitting classic registry command lines (CommandLine.h) on arbitrary lines and addresses:
// the input is a command line, a zero byte, and the address to open. The programs that exist
// are the absolute paths and names of the forms "/bin/<letters>" and "<letters>" up to 12
// characters, so the search for the longest program is reached. What comes out must hold:
//   - the program is one the resolver gave;
//   - the address appears whole in the arguments (once for each "%1" or "%L"), never split;
//   - nothing is accepted with a zero byte.
// The address is found by splitting the line once more with a marker in its place.
#include "CommandLine.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool Letters(std::string_view S) {
  if (S.empty() || S.size() > 12) return false;
  for (const char C : S)
    if (!((C >= 'a' && C <= 'z') || C == ' ' || C == '-')) return false;
  return true;
}

std::optional<std::string> Resolve(std::string_view Text) {
  if (Text.starts_with("/bin/") && Letters(Text.substr(5))) return std::string(Text);
  if (Letters(Text)) return "/usr/bin/" + std::string(Text);
  return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  const std::size_t Cut = Input.find('\0');
  const std::string_view Line = Input.substr(0, Cut);
  const std::string Address(Cut == std::string_view::npos ? "" : Input.substr(Cut + 1));

  const std::string Marker = "\x01\x02marker\x03";
  // The marker must be ours alone, in neither the line nor the address.
  if (Input.find(Marker) != std::string_view::npos) return 0;
  const auto Command = kv::shell::SplitCommandLine(Line, Address, Resolve);
  const auto Marked = kv::shell::SplitCommandLine(Line, Marker, Resolve);
  if (Address.find('\0') != std::string::npos) {
    if (Command) std::abort();
    return 0;
  }
  if (Command.has_value() != Marked.has_value()) std::abort();
  if (!Command) return 0;
  // The line may spell the marker itself once its quotes are taken away ("mark\"er"): then
  // the marker no longer tells where the address went.
  for (const std::string& Argument : Command->Arguments)
    if (Argument.find(Marker) != std::string::npos) return 0;
  if (Command->Program != Marked->Program ||
      !Resolve(Command->Program.starts_with("/usr/bin/") ? Command->Program.substr(9)
                                                         : Command->Program))
    std::abort();
  // An empty address has no place of its own: where no "%1" stands it is not added at all.
  std::vector<std::string> Places = Marked->Arguments;
  if (Address.empty() && Places.size() == Command->Arguments.size() + 1 && Places.back() == Marker)
    Places.pop_back();
  if (Command->Arguments.size() != Places.size()) std::abort();
  // Where the marker went, the address went: the same arguments with the one put for the other.
  bool Placed = false;
  for (std::size_t I = 0; I < Places.size(); ++I) {
    std::string Expected = Places[I];
    for (std::size_t At = 0; (At = Expected.find(Marker, At)) != std::string::npos;) {
      Expected.replace(At, Marker.size(), Address);
      At += Address.size();
      Placed = true;
    }
    if (Expected != Command->Arguments[I]) std::abort();
  }
  // A document has a place: where "%1" stands, or else last.
  if (!Placed && !Address.empty()) std::abort();
  return 0;
}
