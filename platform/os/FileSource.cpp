// Bounded reading of outside files.
#include "FileSource.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

bool TMemorySource::Read(std::uint64_t Offset, void* Into, std::size_t Count) const {
  // Offset is checked first, so FBytes.size() - Offset cannot underflow, and comparing Count with
  // the room left means Offset + Count is never computed and cannot wrap. Example: with 10 bytes,
  // Offset 8 and Count 3 fail because 3 > 2.
  if (Offset > FBytes.size() || Count > FBytes.size() - Offset) return false;
  // A zero-byte read succeeds without touching Into.
  if (Count > 0) std::memcpy(Into, FBytes.data() + Offset, Count);
  return true;
}

TFileSource::TFileSource(const std::string& Path) {
  // The system would read the name only up to a zero byte: another file.
  if (Path.find('\0') != std::string::npos) return;
  // O_NONBLOCK keeps open from waiting on a FIFO that has no writer before fstat can turn it away;
  // O_CLOEXEC keeps the handle out of programs started later.
  const int Handle = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (Handle < 0) return;
  struct stat Info {};
  if (::fstat(Handle, &Info) != 0 || !S_ISREG(Info.st_mode)) {
    ::close(Handle);
    return;
  }
  FHandle = Handle;
  // The size is taken once, here, and every later read is bounded by it, so a file that grows is
  // read only up to this size.
  FSize = static_cast<std::uint64_t>(Info.st_size);
}

TFileSource::~TFileSource() {
  if (FHandle >= 0) ::close(FHandle);
}

bool TFileSource::Read(std::uint64_t Offset, void* Into, std::size_t Count) const {
  if (FHandle < 0 || Offset > FSize || Count > FSize - Offset) return false;
  auto* Out = static_cast<char*>(Into);
  while (Count > 0) {
    // pread leaves the file position alone and may return fewer bytes than asked, so the loop
    // carries on from wherever the last call stopped.
    const ssize_t Got = ::pread(FHandle, Out, Count, static_cast<off_t>(Offset));
    if (Got <= 0) return false; // an error, or the file shrank under us
    Out += Got;
    Offset += static_cast<std::uint64_t>(Got);
    Count -= static_cast<std::size_t>(Got);
  }
  return true;
}

std::optional<std::string> ReadSmallFile(const std::string& Path, std::size_t Limit) {
  const TFileSource File(Path);
  if (!File.IsOpen() || File.Size() > Limit) return std::nullopt;
  // An empty file gives an empty string, and its zero-byte Read succeeds.
  std::string Text(static_cast<std::size_t>(File.Size()), '\0');
  if (!File.Read(0, Text.data(), Text.size())) return std::nullopt;
  return Text;
}

} // namespace kv
