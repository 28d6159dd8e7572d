// Reading and writing the version block. Every offset is checked against the end of the node
// that holds it before anything is read, and every walk moves forward by at least one header,
// so a lying or looping block ends the walk instead of the program.
#include "VersionBlock.h"

#include "Ascii.h"
#include "text/Utf16.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kv::version {
using kv::text::AppendUtf16;
using kv::text::Utf16ToUtf8;

namespace {

constexpr std::size_t HeaderSize = 6; // wLength, wValueLength, wType
constexpr std::uint16_t TypeText = 1;
constexpr std::uint32_t FixedInfoSignature = 0xFEEF04BD;

std::size_t Align4(std::size_t N) {
  return (N + 3) & ~std::size_t{3};
}

std::uint16_t Word16(std::span<const std::uint8_t> B, std::size_t At) {
  return static_cast<std::uint16_t>(B[At] | (B[At + 1] << 8));
}

bool SameKey(std::string_view A, std::string_view B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
           const auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; };
           return Lower(X) == Lower(Y);
         });
}

// One node of the tree, located but not yet walked.
struct TNode {
  std::size_t End = 0;
  std::string Key;
  TVersionValue Value;
  std::size_t ChildrenBegin = 0;
};

// The node at Begin, which must end by Limit.
std::optional<TNode> ReadNode(std::span<const std::uint8_t> Block, std::size_t Begin,
                              std::size_t Limit) {
  if (Begin > Limit || Limit - Begin < HeaderSize) return std::nullopt;
  const std::size_t Length = Word16(Block, Begin);
  if (Length < HeaderSize || Length > Limit - Begin) return std::nullopt;
  TNode Node;
  Node.End = Begin + Length;
  const std::size_t ValueLength = Word16(Block, Begin + 2);
  Node.Value.Text = Word16(Block, Begin + 4) == TypeText;
  // The key runs to its zero unit, which must lie inside the node.
  std::size_t KeyEnd = Begin + HeaderSize;
  while (KeyEnd + 2 <= Node.End && Word16(Block, KeyEnd) != 0)
    KeyEnd += 2;
  if (KeyEnd + 2 > Node.End) return std::nullopt;
  Node.Key = Utf16ToUtf8(Block.subspan(Begin + HeaderSize, KeyEnd - Begin - HeaderSize));
  const std::size_t ValueBegin = std::min(Align4(KeyEnd + 2), Node.End);
  const std::size_t ValueBytes = Node.Value.Text ? 2 * ValueLength : ValueLength;
  Node.Value.Offset = ValueBegin;
  Node.Value.Size = std::min(ValueBytes, Node.End - ValueBegin);
  Node.ChildrenBegin = std::min(Align4(ValueBegin + ValueBytes), Node.End);
  return Node;
}

// The child of Parent whose key is Key.
std::optional<TNode> FindChild(std::span<const std::uint8_t> Block, const TNode& Parent,
                               std::string_view Key) {
  for (std::size_t At = Parent.ChildrenBegin; At < Parent.End;) {
    auto Child = ReadNode(Block, At, Parent.End);
    if (!Child) break;
    if (SameKey(Child->Key, Key)) return Child;
    At = Align4(Child->End);
  }
  return std::nullopt;
}

void Put16(std::vector<std::uint8_t>& Out, std::uint16_t V) {
  Out.push_back(static_cast<std::uint8_t>(V));
  Out.push_back(static_cast<std::uint8_t>(V >> 8));
}

void Put32(std::vector<std::uint8_t>& Out, std::uint32_t V) {
  Put16(Out, static_cast<std::uint16_t>(V));
  Put16(Out, static_cast<std::uint16_t>(V >> 16));
}

void Pad4(std::vector<std::uint8_t>& Out) {
  Out.resize(Align4(Out.size()), 0);
}

// Writes a node: its header, key and value; Children writes the nodes below it. The length
// is filled in at the end and leaves out the padding after the node.
template <class F>
void WriteNode(std::vector<std::uint8_t>& Out, std::string_view Key, bool Text,
               std::uint16_t ValueLength, std::span<const std::uint8_t> Value, F&& Children) {
  Pad4(Out);
  const std::size_t Begin = Out.size();
  Put16(Out, 0);
  Put16(Out, ValueLength);
  Put16(Out, Text ? TypeText : 0);
  AppendUtf16(Out, Key);
  Put16(Out, 0);
  Pad4(Out);
  Out.insert(Out.end(), Value.begin(), Value.end());
  Children();
  const std::size_t Length = Out.size() - Begin;
  if (Length > 0xFFFF) throw std::length_error("The version block is larger than 64 KiB");
  Out[Begin] = static_cast<std::uint8_t>(Length);
  Out[Begin + 1] = static_cast<std::uint8_t>(Length >> 8);
}

std::vector<std::uint8_t> FixedFileInfo(const TVersionBlockSpec& Spec) {
  std::vector<std::uint8_t> Info;
  Put32(Info, FixedInfoSignature);
  Put32(Info, 0x00010000); // structure version 1.0
  Put32(Info, static_cast<std::uint32_t>(Spec.FileVersion >> 32));
  Put32(Info, static_cast<std::uint32_t>(Spec.FileVersion));
  Put32(Info, static_cast<std::uint32_t>(Spec.ProductVersion >> 32));
  Put32(Info, static_cast<std::uint32_t>(Spec.ProductVersion));
  Put32(Info, 0x3F);       // every file flag is meaningful
  Put32(Info, 0);          // and none is set
  Put32(Info, 0x00040004); // 32-bit Windows
  Put32(Info, 1);          // an application
  Put32(Info, 0);          // no subtype
  Put32(Info, 0);          // no date
  Put32(Info, 0);
  return Info;
}

std::string HexWord(std::uint16_t V) {
  std::string S(4, '0');
  for (int I = 3; I >= 0; --I, V >>= 4)
    S[static_cast<std::size_t>(I)] = text::HexDigits[V & 0xF];
  return S;
}

} // namespace

std::vector<std::uint8_t> BuildVersionBlock(const TVersionBlockSpec& Spec) {
  std::vector<std::uint8_t> Out;
  const auto Fixed = FixedFileInfo(Spec);
  const std::span<const std::uint8_t> NoValue;
  WriteNode(Out, "VS_VERSION_INFO", false, static_cast<std::uint16_t>(Fixed.size()), Fixed, [&] {
    WriteNode(Out, "StringFileInfo", true, 0, NoValue, [&] {
      WriteNode(Out, HexWord(Spec.Language) + HexWord(Spec.CodePage), true, 0, NoValue, [&] {
        for (const auto& [Key, Text] : Spec.Strings) {
          std::vector<std::uint8_t> Value;
          AppendUtf16(Value, Text);
          Put16(Value, 0);
          if (Value.size() / 2 > 0xFFFF)
            throw std::length_error("The version block is larger than 64 KiB");
          WriteNode(Out, Key, true, static_cast<std::uint16_t>(Value.size() / 2), Value, [] {});
        }
      });
    });
    if (Spec.Translation) {
      WriteNode(Out, "VarFileInfo", true, 0, NoValue, [&] {
        std::vector<std::uint8_t> Pair;
        Put16(Pair, Spec.Language);
        Put16(Pair, Spec.CodePage);
        WriteNode(Out, "Translation", false, 4, Pair, [] {});
      });
    }
  });
  Pad4(Out);
  return Out;
}

std::uint64_t ParseVersionNumber(std::string_view Text) {
  std::uint64_t Parts[4] = {};
  std::size_t Part = 0;
  for (const char C : Text) {
    if (C == '.') {
      if (++Part == 4) break;
    } else if (C >= '0' && C <= '9') {
      Parts[Part] =
          std::min<std::uint64_t>(Parts[Part] * 10 + static_cast<unsigned>(C - '0'), 0xFFFF);
    } else {
      break;
    }
  }
  return Parts[0] << 48 | Parts[1] << 32 | Parts[2] << 16 | Parts[3];
}

std::optional<TVersionValue> FindVersionValue(std::span<const std::uint8_t> Block,
                                              std::string_view Path) {
  auto Node = ReadNode(Block, 0, Block.size());
  while (Node) {
    while (!Path.empty() && Path.front() == '\\')
      Path.remove_prefix(1);
    if (Path.empty()) return Node->Value;
    const std::size_t Cut = std::min(Path.find('\\'), Path.size());
    Node = FindChild(Block, *Node, Path.substr(0, Cut));
    Path.remove_prefix(Cut);
  }
  return std::nullopt;
}

std::optional<std::size_t> VersionBlockLength(std::span<const std::uint8_t> Bytes) {
  if (Bytes.size() < HeaderSize) return std::nullopt;
  const std::size_t Length = Word16(Bytes, 0);
  if (Length < HeaderSize || Length > Bytes.size()) return std::nullopt;
  return Length;
}

std::size_t InfoBufferSize(std::size_t BlockLength) {
  return Align4(BlockLength) + 2 * BlockLength + 4;
}

bool FillInfoBuffer(std::span<const std::uint8_t> Resource, std::span<std::uint8_t> Into) {
  const auto Length = VersionBlockLength(Resource);
  if (!Length || Into.size() < InfoBufferSize(*Length)) return false;
  std::memcpy(Into.data(), Resource.data(), *Length);
  std::fill(Into.begin() + static_cast<std::ptrdiff_t>(*Length),
            Into.begin() + static_cast<std::ptrdiff_t>(InfoBufferSize(*Length)), 0);
  return true;
}

bool QueryInfoBuffer(std::uint8_t* Buffer, std::string_view Path, void** Value,
                     std::size_t* Length) {
  if (Buffer == nullptr) return false;
  const std::size_t BlockLength = Word16(std::span<const std::uint8_t>(Buffer, 2), 0);
  if (BlockLength < HeaderSize) return false;
  const std::span<const std::uint8_t> Block(Buffer, BlockLength);
  const auto Found = FindVersionValue(Block, Path);
  if (!Found) return false;
  if (!Found->Text) {
    if (Value) *Value = Buffer + Found->Offset;
    if (Length) *Length = Found->Size;
    return true;
  }
  // Values never overlap, so the room at twice each value's offset is that value's alone; it
  // holds three bytes per UTF-16 unit and the zero.
  const std::string Text = Utf16ToUtf8(Block.subspan(Found->Offset, Found->Size));
  std::uint8_t* Room = Buffer + Align4(BlockLength) + 2 * Found->Offset;
  std::memcpy(Room, Text.data(), Text.size());
  Room[Text.size()] = 0;
  if (Value) *Value = Room;
  if (Length) *Length = Text.size() + 1;
  return true;
}

} // namespace kv::version
