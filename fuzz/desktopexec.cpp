// The desktop entry rules for Exec lines (DesktopHandlers.h, ExpandExec) on arbitrary lines and
// addresses: the input is an Exec line, a zero byte, and the address to open. Whatever the
// line, what comes out must hold what the rules promise:
//   - the program is the line's first word, a name or an absolute path, without '=';
//   - the address appears whole, as one argument or inside one, never split or read again;
//   - without an address nothing of one appears, and the line is accepted exactly when it is
//     accepted with one (the address changes what goes in, never whether the line is valid);
//   - no argument holds a zero byte.
#include "DesktopHandlers.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  const std::size_t Cut = Input.find('\0');
  const std::string_view Exec = Input.substr(0, Cut);
  const std::string Target(Cut == std::string_view::npos ? "" : Input.substr(Cut + 1));
  // The marker must be ours alone, in neither the line nor the address.
  if (Input.find("\x01\x02marker\x03") != std::string_view::npos) return 0;

  kv::desktop::TExecFields With;
  With.Target = Target;
  With.Icon = "icon";
  With.Name = "Name";
  With.Location = "/usr/share/applications/x.desktop";
  kv::desktop::TExecFields Without = With;
  Without.Target.reset();
  // A marker that no line can make on its own: the address's place is found by it.
  kv::desktop::TExecFields Marked = With;
  Marked.Target = std::string("\x01\x02marker\x03");

  const auto Arguments = kv::desktop::ExpandExec(Exec, With);
  const auto Bare = kv::desktop::ExpandExec(Exec, Without);
  const auto Places = kv::desktop::ExpandExec(Exec, Marked);
  // Quotes may join pieces of the line into the marker itself ("\x01""\x02marker\x03"): then the
  // line, not the address, put it there, and the places cannot be told apart.
  if (Bare)
    for (const std::string& A : *Bare)
      if (A.find("\x01\x02marker\x03") != std::string::npos) return 0;
  const bool HasZero = Target.find('\0') != std::string::npos;
  if (!HasZero && Arguments.has_value() != Bare.has_value()) std::abort();
  if (Places.has_value() != Bare.has_value()) std::abort();
  if (!Arguments) return 0;
  if (HasZero) std::abort(); // a zero byte is refused
  const std::string& Program = Arguments->front();
  if (Program.empty() || Program.find('=') != std::string::npos ||
      (Program.find('/') != std::string::npos && Program.front() != '/'))
    std::abort();
  if (Program != Places->front() || Program != Bare->front()) std::abort();
  for (const std::string& A : *Arguments)
    if (A.find('\0') != std::string::npos) std::abort();
  // The same line with the marker: the arguments that hold it are those where the address
  // went; put the address there and the first expansion comes back.
  if (Places->size() != Arguments->size()) std::abort();
  int Markers = 0;
  for (std::size_t I = 0; I < Places->size(); ++I) {
    std::string Expected = (*Places)[I];
    const std::size_t At = Expected.find("\x01\x02marker\x03");
    if (At != std::string::npos) {
      ++Markers;
      Expected.replace(At, 9, Target);
      if (Expected.find("\x01\x02marker\x03") != std::string::npos) std::abort();
    }
    if (Expected != (*Arguments)[I]) std::abort();
  }
  if (Markers > 1) std::abort(); // at most one of %u %U %f %F
  return 0;
}
