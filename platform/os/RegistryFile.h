#pragma once
// The registry as a registry export holds it: the text that "Windows Registry Editor Version
// 5.00" (UTF-16 or UTF-8) and "REGEDIT4" (ANSI) files carry, read into keys and values. Keys
// and value names compare without regard to ASCII case, as the registry's do. Reading is
// forgiving and bounded: a file without one of the two headers holds nothing, and a line that
// is not understood is passed over, so a hostile file gives an empty or partial answer.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::registry {

// The registry's value types, by their classic numbers.
enum class TValueType : std::uint32_t {
  None = 0,
  String = 1,
  ExpandString = 2,
  Binary = 3,
  DWord = 4,
  MultiString = 7,
  QWord = 11,
};

struct TValue {
  TValueType Type = TValueType::None;
  // Text of String and ExpandString values, in UTF-8.
  std::string Text;
  // The raw bytes of every other type (a DWord's four, little endian).
  std::vector<std::uint8_t> Data;
};

// Keys deeper than this many parts below their root are passed over, as the classic registry
// refuses them; keys beyond the first MaxKeys are passed over too.
inline constexpr std::size_t MaxKeyDepth = 512;
inline constexpr std::size_t MaxKeys = 1u << 18;

class THive {
public:
  // Reads an export's bytes (UTF-16 with its byte-order mark, UTF-8, or ANSI).
  static THive Parse(std::string_view Bytes);

  // Key paths begin with the root's name ("HKEY_CLASSES_ROOT\http\shell\open\command");
  // backslashes separate the parts, and empty parts do not count. The key's ancestors exist
  // with it. The keys are a tree, each part stored once, so the memory grows with the text that
  // names the keys, however deep they are; a key deeper than MaxKeyDepth is not added.
  bool HasKey(std::string_view Path) const;
  // A value of a key; the empty name is the key's default value. Nothing when absent.
  const TValue* Value(std::string_view Path, std::string_view Name) const;

  void SetValue(std::string_view Path, std::string_view Name, TValue Value);
  void AddKey(std::string_view Path);
  void DeleteKey(std::string_view Path);
  void DeleteValue(std::string_view Path, std::string_view Name);

  THive();
  ~THive();
  THive(THive&&) noexcept;
  THive& operator=(THive&&) noexcept;

private:
  struct TNode;
  // The node of Path, made with its ancestors when Create is set; nullptr when absent or too
  // deep.
  TNode* Node(std::string_view Path, bool Create);
  const TNode* Find(std::string_view Path) const;
  std::unique_ptr<TNode> FRoot;
  std::size_t FKeyCount = 0;
};

// A key path in the hive's own spelling: the parts lower case and joined by single backslashes.
std::string NormalizeKeyPath(std::string_view Path);

} // namespace kv::registry
