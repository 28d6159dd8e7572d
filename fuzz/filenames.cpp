// The file dialogs' readers of typed text (FileDialogs.h) on arbitrary bytes: the input is a
// name, a zero byte, and a mask. What comes out must hold:
//   - "*" matches every name, and a mask that is the name itself (without wildcards, ';' or
//     blanks at its ends) matches it;
//   - the mask never matches more than its wildcards allow: a mask without wildcards matches
//     only names equal to one of its parts, ASCII case aside;
//   - a quoted list splits into names without quotes that, quoted and joined again, split
//     into the same names.
#include "FileDialogs.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool Plain(std::string_view S) {
  return !S.empty() && S.find_first_of("*?;") == std::string_view::npos && S.front() != ' ' &&
         S.back() != ' ';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  const std::size_t Cut = Input.find('\0');
  const std::string Name(Input.substr(0, Cut));
  const std::string Mask(Cut == std::string_view::npos ? "" : Input.substr(Cut + 1));

  if (!kv::MatchesFileMask(Name, "*")) std::abort();
  if (Plain(Name) && !kv::MatchesFileMask(Name, Name)) std::abort();
  if (Plain(Mask) && Mask != "*.*" && kv::MatchesFileMask(Name, Mask) && !kv::SameText(Name, Mask))
    std::abort();

  if (const auto Names = kv::SplitQuotedNames(Name)) {
    std::string Joined;
    for (const std::string& One : *Names) {
      if (One.empty() || One.find('"') != std::string::npos) std::abort();
      Joined += "\"" + One + "\" ";
    }
    if (kv::SplitQuotedNames(Joined) != Names) std::abort();
  }
  return 0;
}
