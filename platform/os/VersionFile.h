#pragma once
// Where a program file keeps its version block: in the resource tree of a Windows program (PE,
// 32 or 64 bit) as resource type 16, name 1; in an ELF file as the contents of a section of its
// own, which the build's version function writes. The readers take every size and offset in
// the file as a claim to check: a truncated, lying or looping file gives nothing, never a read
// outside the file, and at most MaxResourceSize bytes are ever read for the block itself.

#include "FileSource.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kv::version {
using kv::TByteSource;
using kv::TFileSource;
using kv::TMemorySource;

// The ELF section that holds the version block.
inline constexpr std::string_view ElfSectionName = ".kvversion";
// A version block's length is 16 bits, so nothing larger is read.
inline constexpr std::size_t MaxResourceSize = 0x10000;

// The version resource of a PE file, of an ELF file, or of whichever of the two the bytes are.
// Nothing when there is none or the file does not hold together on the way to it.
std::optional<std::vector<std::uint8_t>> ReadPEVersionResource(const TByteSource& File);
std::optional<std::vector<std::uint8_t>> ReadELFVersionSection(const TByteSource& File);
std::optional<std::vector<std::uint8_t>> ReadVersionResource(const TByteSource& File);

} // namespace kv::version
