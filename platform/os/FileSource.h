#pragma once
// Reading files that come from outside: bytes at offsets from a file or from memory, every read
// checked against the end, and only regular files, so that a name pointing at a pipe or a device
// never blocks a reader or feeds it without end.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kv {

// Bytes readable at offsets; a read that would go past the end fails instead.
class TByteSource {
public:
  virtual ~TByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Reads Count bytes at Offset, or returns false and reads nothing.
  virtual bool Read(std::uint64_t Offset, void* Into, std::size_t Count) const = 0;
};

class TMemorySource : public TByteSource {
public:
  explicit TMemorySource(std::span<const std::uint8_t> Bytes) : FBytes(Bytes) {}
  std::uint64_t Size() const override { return FBytes.size(); }
  bool Read(std::uint64_t Offset, void* Into, std::size_t Count) const override;

private:
  std::span<const std::uint8_t> FBytes;
};

// A regular file, read where asked. Anything else (a directory, a pipe, a device) opens as
// nothing, so a reader never blocks or reads without end.
class TFileSource : public TByteSource {
public:
  explicit TFileSource(const std::string& Path);
  ~TFileSource() override;
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;
  bool IsOpen() const { return FHandle >= 0; }
  std::uint64_t Size() const override { return FSize; }
  bool Read(std::uint64_t Offset, void* Into, std::size_t Count) const override;

private:
  int FHandle = -1;
  std::uint64_t FSize = 0;
};

// The whole of a regular file of at most Limit bytes; nothing for anything else (missing,
// unreadable, not a regular file, or larger).
std::optional<std::string> ReadSmallFile(const std::string& Path, std::size_t Limit);

} // namespace kv
