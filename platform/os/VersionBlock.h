#pragma once
// The standard version block: a tree of nodes, each a 16-bit length, a 16-bit value length, a
// type (1 text, 0 binary), a UTF-16 key ending in a zero, the value and the children, every
// part starting on a 4-byte boundary. The builder writes one from key/value strings (the build's
// version function and the tests use it); the query finds the value a path names and never
// reads outside the block, whatever lengths the block claims.
//
// This file is also compiled into the build-time generator of version sections, so it uses
// nothing but the standard library and the header-only UTF-8 helpers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::version {

// What a version block says: its strings in order, the one translation they are filed under,
// and the fixed version numbers.
struct TVersionBlockSpec {
  std::vector<std::pair<std::string, std::string>> Strings;
  std::uint16_t Language = 0x0409; // US English
  std::uint16_t CodePage = 0x04B0; // Unicode
  // False leaves out the "VarFileInfo" node with its "Translation" value.
  bool Translation = true;
  std::uint64_t FileVersion = 0;
  std::uint64_t ProductVersion = 0;
};

// The block for Spec. Raises std::length_error when it would not fit the 16-bit length.
std::vector<std::uint8_t> BuildVersionBlock(const TVersionBlockSpec& Spec);

// "1.2.3.4" as four 16-bit parts, most significant first; missing parts are 0, and the first
// character that is neither a digit nor a dot ends the number ("1.0.0-rc1" is 1.0.0.0).
std::uint64_t ParseVersionNumber(std::string_view Text);

// Where a node's value lies within the block.
struct TVersionValue {
  std::size_t Offset = 0;
  std::size_t Size = 0; // in bytes, cut where the node or the block ends
  bool Text = false;    // UTF-16 text (type 1), else binary
};

// The value of the node that Path names: parts separated by backslashes, the leading one
// optional, empty parts skipped, each part matching a whole key without regard to ASCII case;
// "\" names the root. Nothing when no node matches or the block is malformed on the way.
std::optional<TVersionValue> FindVersionValue(std::span<const std::uint8_t> Block,
                                              std::string_view Path);

// The length the root node gives itself, when it holds at least a node header and no more than
// the bytes there are; otherwise nothing.
std::optional<std::size_t> VersionBlockLength(std::span<const std::uint8_t> Bytes);

// The buffer of the version functions: the block, then room where text values are handed out
// as UTF-8 (twice the block's size plus a little, which every conversion fits into: a UTF-16
// unit never takes more than three bytes in UTF-8, and each value owns the room at twice its
// offset).
std::size_t InfoBufferSize(std::size_t BlockLength);
// Copies the block at the start of Resource into Into and clears the text room. False when
// Resource holds no sane block or Into is smaller than InfoBufferSize of the block's length.
bool FillInfoBuffer(std::span<const std::uint8_t> Resource, std::span<std::uint8_t> Into);
// The value of Path in a buffer that FillInfoBuffer filled: binary values as they are, text
// converted to UTF-8 with a terminating zero in the buffer's own room. Length is in bytes,
// for text including the zero.
bool QueryInfoBuffer(std::uint8_t* Buffer, std::string_view Path, void** Value,
                     std::size_t* Length);

} // namespace kv::version
