// Splitting classic command lines (CommandLine.h).
#include "CommandLine.h"

#include <climits>

namespace kv::shell {

namespace {

bool IsBlank(char C) {
  return C == ' ' || C == '\t';
}

// No path is longer, so no longer text is asked about.
constexpr std::size_t MaxProgram = PATH_MAX;

// A program is named by an absolute path or by a name alone, never by a path that depends on
// the folder the caller happens to run in.
std::optional<std::string> ResolveProgram(std::string_view Text, const TProgramResolver& Resolve) {
  if (Text.empty() || Text.size() > MaxProgram) return std::nullopt;
  if (Text.front() != '/' && Text.find('/') != std::string_view::npos) return std::nullopt;
  return Resolve(Text);
}

// Puts Document in for "%1" and "%L"; tells in Used whether it did.
std::string Substitute(std::string_view Argument, std::string_view Document, bool& Used) {
  std::string Out;
  for (std::size_t I = 0; I < Argument.size(); ++I) {
    if (Argument[I] == '%' && I + 1 < Argument.size() &&
        (Argument[I + 1] == '1' || Argument[I + 1] == 'L' || Argument[I + 1] == 'l')) {
      Out += Document;
      Used = true;
      ++I;
    } else {
      Out += Argument[I];
    }
  }
  return Out;
}

} // namespace

std::vector<std::string> SplitArguments(std::string_view Text) {
  std::vector<std::string> Arguments;
  std::size_t I = 0;
  while (true) {
    while (I < Text.size() && IsBlank(Text[I]))
      ++I;
    if (I == Text.size()) break;
    std::string Argument;
    bool Quoted = false;
    while (I < Text.size() && (Quoted || !IsBlank(Text[I]))) {
      const char C = Text[I];
      if (C == '\\') {
        std::size_t Count = 0;
        while (I < Text.size() && Text[I] == '\\') {
          ++Count;
          ++I;
        }
        if (I < Text.size() && Text[I] == '"') {
          Argument.append(Count / 2, '\\');
          if (Count % 2 == 1) {
            Argument += '"';
            ++I;
          }
        } else {
          Argument.append(Count, '\\');
        }
      } else if (C == '"') {
        if (Quoted && I + 1 < Text.size() && Text[I + 1] == '"') {
          Argument += '"';
          I += 2;
        } else {
          Quoted = !Quoted;
          ++I;
        }
      } else {
        Argument += C;
        ++I;
      }
    }
    Arguments.push_back(std::move(Argument));
  }
  return Arguments;
}

std::optional<TCommand> SplitCommandLine(std::string_view CommandLine, std::string_view Document,
                                         const TProgramResolver& Resolve) {
  if (CommandLine.find('\0') != std::string_view::npos ||
      Document.find('\0') != std::string_view::npos)
    return std::nullopt;
  std::size_t Start = 0;
  while (Start < CommandLine.size() && IsBlank(CommandLine[Start]))
    ++Start;
  CommandLine.remove_prefix(Start);

  TCommand Command;
  std::string_view Rest;
  if (CommandLine.starts_with('"')) {
    const std::size_t Close = CommandLine.find('"', 1);
    if (Close == std::string_view::npos) return std::nullopt;
    if (Close + 1 < CommandLine.size() && !IsBlank(CommandLine[Close + 1])) return std::nullopt;
    auto Program = ResolveProgram(CommandLine.substr(1, Close - 1), Resolve);
    if (!Program) return std::nullopt;
    Command.Program = std::move(*Program);
    Rest = CommandLine.substr(Close + 1);
  } else {
    // The longest text before a blank that names a program; a quote ends the search, as no
    // path holds one.
    const std::size_t Quote = std::min(CommandLine.find('"'), CommandLine.size());
    std::size_t End = Quote;
    while (true) {
      // End is the end of a candidate: the end of the text or a place before a blank.
      while (End > 0 && IsBlank(CommandLine[End - 1]))
        --End;
      if (End == 0) return std::nullopt;
      const bool Candidate = End == CommandLine.size() || IsBlank(CommandLine[End]);
      if (Candidate && End <= MaxProgram) {
        if (auto Program = ResolveProgram(CommandLine.substr(0, End), Resolve)) {
          Command.Program = std::move(*Program);
          Rest = CommandLine.substr(End);
          break;
        }
      }
      // The next shorter candidate ends at the blank before this one's last word.
      while (End > 0 && !IsBlank(CommandLine[End - 1]))
        --End;
    }
  }

  bool Used = false;
  for (const std::string& Argument : SplitArguments(Rest)) {
    if (Argument == "%*") continue;
    Command.Arguments.push_back(Substitute(Argument, Document, Used));
  }
  if (!Used && !Document.empty()) Command.Arguments.emplace_back(Document);
  return Command;
}

} // namespace kv::shell
