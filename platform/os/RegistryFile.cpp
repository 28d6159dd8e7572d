// Reading registry exports. One pass over the lines, each looked at once (hex values that run
// on over several lines included), so the work grows with the file and nothing can loop; each
// key line finds its key once, and the keys are a tree, so the memory grows with the file too.
#include "RegistryFile.h"

#include "Ascii.h"
#include "text/Utf16.h"

#include <algorithm>
#include <optional>

namespace kv::registry {
using kv::text::LowerAscii;
using kv::text::TrimBlanks;

namespace {

// The roots an export may name; keys under any other are passed over.
bool KnownRoot(std::string_view Path) {
  static constexpr std::string_view Roots[] = {"hkey_classes_root", "hkey_current_user",
                                               "hkey_local_machine", "hkey_users",
                                               "hkey_current_config"};
  const std::string_view Root = Path.substr(0, Path.find('\\'));
  return std::find(std::begin(Roots), std::end(Roots), Root) != std::end(Roots);
}

// The export as UTF-8: UTF-16 when it starts with its byte-order mark, UTF-8 when it is valid
// as such (with or without a mark), otherwise an ANSI file, read as Latin-1.
std::string DecodeExport(std::string_view Bytes) {
  if (Bytes.starts_with("\xFF\xFE")) {
    Bytes.remove_prefix(2);
    return kv::text::Utf16ToUtf8(
        std::span(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size()));
  }
  if (Bytes.starts_with("\xEF\xBB\xBF")) Bytes.remove_prefix(3);
  return kv::text::IsUtf8(Bytes) ? std::string(Bytes) : kv::text::Latin1ToUtf8(Bytes);
}

// A quoted text at the start of S, with the export's two escapes (\\ and \"); S moves past the
// closing quote. Nothing when the quote is not closed.
std::optional<std::string> Quoted(std::string_view& S) {
  if (S.empty() || S.front() != '"') return std::nullopt;
  std::string Out;
  for (std::size_t I = 1; I < S.size(); ++I) {
    if (S[I] == '"') {
      S.remove_prefix(I + 1);
      return Out;
    }
    if (S[I] == '\\' && I + 1 < S.size() && (S[I + 1] == '\\' || S[I + 1] == '"')) ++I;
    Out += S[I];
  }
  return std::nullopt;
}

// "01,02,ff" (blanks allowed around the bytes); nothing for anything else.
std::optional<std::vector<std::uint8_t>> HexBytes(std::string_view S) {
  std::vector<std::uint8_t> Out;
  S = TrimBlanks(S);
  if (S.empty()) return Out;
  while (true) {
    const std::string_view Byte = TrimBlanks(S.substr(0, S.find(',')));
    if (Byte.size() != 2 || text::HexDigitValue(Byte[0]) < 0 || text::HexDigitValue(Byte[1]) < 0)
      return std::nullopt;
    Out.push_back(static_cast<std::uint8_t>(text::HexDigitValue(Byte[0]) * 16 +
                                            text::HexDigitValue(Byte[1])));
    const std::size_t Comma = S.find(',');
    if (Comma == std::string_view::npos) return Out;
    S.remove_prefix(Comma + 1);
  }
}

std::optional<std::uint64_t> HexNumber(std::string_view S, std::size_t MaxDigits) {
  S = TrimBlanks(S);
  if (S.empty() || S.size() > MaxDigits) return std::nullopt;
  std::uint64_t V = 0;
  for (const char C : S) {
    if (text::HexDigitValue(C) < 0) return std::nullopt;
    V = V * 16 + static_cast<unsigned>(text::HexDigitValue(C));
  }
  return V;
}

// The value written after "=": a quoted text, dword:, hex: or hex(type):. Wide tells whether
// texts in hex form are UTF-16 (version 5 exports) or ANSI (REGEDIT4).
std::optional<TValue> ParseValue(std::string_view S, bool Wide) {
  TValue V;
  if (S.starts_with('"')) {
    auto Text = Quoted(S);
    if (!Text || !TrimBlanks(S).empty()) return std::nullopt;
    V.Type = TValueType::String;
    V.Text = std::move(*Text);
    return V;
  }
  const std::string Head = LowerAscii(S.substr(0, std::min(S.find(':'), S.size())));
  if (S.find(':') == std::string_view::npos) return std::nullopt;
  const std::string_view Body = S.substr(S.find(':') + 1);
  if (Head == "dword") {
    const auto N = HexNumber(Body, 8);
    if (!N) return std::nullopt;
    V.Type = TValueType::DWord;
    for (int I = 0; I < 4; ++I)
      V.Data.push_back(static_cast<std::uint8_t>(*N >> (8 * I)));
    return V;
  }
  std::uint64_t Type = 3;
  if (Head.starts_with("hex(") && Head.ends_with(")")) {
    const auto N = HexNumber(std::string_view(Head).substr(4, Head.size() - 5), 8);
    if (!N) return std::nullopt;
    Type = *N;
  } else if (Head != "hex") {
    return std::nullopt;
  }
  auto Bytes = HexBytes(Body);
  if (!Bytes) return std::nullopt;
  V.Type = static_cast<TValueType>(Type);
  if (V.Type == TValueType::String || V.Type == TValueType::ExpandString) {
    if (Wide) {
      V.Text = kv::text::Utf16ToUtf8(*Bytes);
    } else {
      const std::string_view Raw(
          reinterpret_cast<const char*>(Bytes->data()),
          std::min(Bytes->size(),
                   static_cast<std::size_t>(std::find(Bytes->begin(), Bytes->end(), 0) -
                                            Bytes->begin())));
      V.Text = kv::text::IsUtf8(Raw) ? std::string(Raw) : kv::text::Latin1ToUtf8(Raw);
    }
  } else {
    V.Data = std::move(*Bytes);
  }
  return V;
}

} // namespace

// A key: its values and its subkeys, by their lower-case names.
struct THive::TNode {
  std::map<std::string, TValue> Values;
  std::map<std::string, std::unique_ptr<TNode>, std::less<>> Children;
};

std::string NormalizeKeyPath(std::string_view Path) {
  std::string Out;
  while (!Path.empty()) {
    const std::size_t Cut = std::min(Path.find('\\'), Path.size());
    if (Cut > 0) {
      if (!Out.empty()) Out += '\\';
      Out += LowerAscii(Path.substr(0, Cut));
    }
    Path.remove_prefix(std::min(Cut + 1, Path.size()));
  }
  return Out;
}

THive THive::Parse(std::string_view Bytes) {
  const std::string Text = DecodeExport(Bytes);
  std::string_view Unread = Text;
  const auto NextLine = [&Unread] {
    const std::size_t End = std::min(Unread.find('\n'), Unread.size());
    const std::string_view Line = TrimBlanks(Unread.substr(0, End));
    Unread.remove_prefix(std::min(End + 1, Unread.size()));
    return Line;
  };

  THive Hive;
  std::optional<bool> Wide; // known once the header has been read
  TNode* Key = nullptr;     // the key the values below belong to; nullptr: none
  while (!Unread.empty()) {
    std::string Line(NextLine());
    if (Line.empty() || Line.front() == ';') continue;
    if (!Wide) {
      if (Line == "Windows Registry Editor Version 5.00")
        Wide = true;
      else if (Line == "REGEDIT4")
        Wide = false;
      else
        return Hive; // not an export at all
      continue;
    }
    if (Line.front() == '[') {
      Key = nullptr;
      if (Line.back() != ']') continue;
      std::string_view Path = std::string_view(Line).substr(1, Line.size() - 2);
      const bool Delete = Path.starts_with('-');
      if (Delete) Path.remove_prefix(1);
      const std::string Normal = NormalizeKeyPath(Path);
      if (!KnownRoot(Normal)) continue;
      // The key is found (or made) once here, not again for each of its values.
      if (Delete)
        Hive.DeleteKey(Normal);
      else
        Key = Hive.Node(Normal, true);
      continue;
    }
    // Hex values run on over the following lines while a line ends in a backslash.
    const bool Hex = Line.find("=hex") != std::string::npos;
    while (Hex && Line.back() == '\\' && !Unread.empty()) {
      Line.pop_back();
      Line += NextLine();
      if (Line.empty()) break;
    }
    if (Key == nullptr || Line.empty()) continue;
    std::string_view Rest = Line;
    std::string Name;
    if (Rest.starts_with('@')) {
      Rest.remove_prefix(1);
    } else if (auto Quote = Quoted(Rest)) {
      Name = std::move(*Quote);
    } else {
      continue;
    }
    Rest = TrimBlanks(Rest);
    if (!Rest.starts_with('=')) continue;
    Rest = TrimBlanks(Rest.substr(1));
    if (Rest == "-") {
      Key->Values.erase(LowerAscii(Name));
    } else if (auto Value = ParseValue(Rest, *Wide)) {
      Key->Values[LowerAscii(Name)] = std::move(*Value);
    }
  }
  return Hive;
}

THive::THive() : FRoot(std::make_unique<TNode>()) {}
THive::~THive() = default;
THive::THive(THive&&) noexcept = default;
THive& THive::operator=(THive&&) noexcept = default;

THive::TNode* THive::Node(std::string_view Path, bool Create) {
  // Too deep a key is refused before any of its ancestors is made.
  std::size_t Parts = 0;
  for (std::string_view Rest = Path; !Rest.empty();) {
    const std::size_t Cut = std::min(Rest.find('\\'), Rest.size());
    if (Cut > 0 && ++Parts > MaxKeyDepth + 1) return nullptr;
    Rest.remove_prefix(std::min(Cut + 1, Rest.size()));
  }
  TNode* At = FRoot.get();
  bool Any = false;
  while (!Path.empty()) {
    const std::size_t Cut = std::min(Path.find('\\'), Path.size());
    const std::string Part = LowerAscii(Path.substr(0, Cut));
    Path.remove_prefix(std::min(Cut + 1, Path.size()));
    if (Part.empty()) continue;
    Any = true;
    auto Found = At->Children.find(Part);
    if (Found == At->Children.end()) {
      if (!Create || FKeyCount >= MaxKeys) return nullptr;
      Found = At->Children.emplace(Part, std::make_unique<TNode>()).first;
      ++FKeyCount;
    }
    At = Found->second.get();
  }
  return Any ? At : nullptr;
}

const THive::TNode* THive::Find(std::string_view Path) const {
  return const_cast<THive*>(this)->Node(Path, false);
}

bool THive::HasKey(std::string_view Path) const {
  return Find(Path) != nullptr;
}

const TValue* THive::Value(std::string_view Path, std::string_view Name) const {
  const TNode* Key = Find(Path);
  if (Key == nullptr) return nullptr;
  const auto Found = Key->Values.find(LowerAscii(Name));
  return Found == Key->Values.end() ? nullptr : &Found->second;
}

void THive::AddKey(std::string_view Path) {
  Node(Path, true);
}

void THive::SetValue(std::string_view Path, std::string_view Name, TValue Value) {
  if (TNode* Key = Node(Path, true)) Key->Values[LowerAscii(Name)] = std::move(Value);
}

void THive::DeleteKey(std::string_view Path) {
  // The key and everything below it: its parent lets go of it.
  const std::string Normal = NormalizeKeyPath(Path);
  const std::size_t Last = Normal.rfind('\\');
  TNode* Parent = Last == std::string::npos ? FRoot.get() : Node(Normal.substr(0, Last), false);
  if (Parent == nullptr || Normal.empty()) return;
  const auto Found = Parent->Children.find(Normal.substr(Last == std::string::npos ? 0 : Last + 1));
  if (Found == Parent->Children.end()) return;
  // Taken apart level by level, so that no depth of keys can exhaust the stack.
  std::vector<std::unique_ptr<TNode>> Pending;
  Pending.push_back(std::move(Found->second));
  Parent->Children.erase(Found);
  while (!Pending.empty()) {
    std::unique_ptr<TNode> Next = std::move(Pending.back());
    Pending.pop_back();
    --FKeyCount;
    for (auto& [Name, Child] : Next->Children)
      Pending.push_back(std::move(Child));
  }
}

void THive::DeleteValue(std::string_view Path, std::string_view Name) {
  if (TNode* Key = Node(Path, false)) Key->Values.erase(LowerAscii(Name));
}

} // namespace kv::registry
