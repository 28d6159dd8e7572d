// The version.dll functions over the version readers: the buffer they pass around is the block
// followed by room for the UTF-8 texts that VerQueryValueA hands out.
#include "VersionBlock.h"
#include "VersionFile.h"
#include "Win32.h"

namespace kv {

namespace {

std::optional<std::vector<std::uint8_t>> VersionResourceOf(const char* FileName) {
  if (FileName == nullptr) return std::nullopt;
  const kv::version::TFileSource File(FileName);
  return File.IsOpen() ? kv::version::ReadVersionResource(File) : std::nullopt;
}

} // namespace

DWORD GetFileVersionInfoSizeA(const char* FileName, DWORD* Handle) {
  if (Handle != nullptr) *Handle = 0;
  const auto Resource = VersionResourceOf(FileName);
  if (!Resource) return 0;
  // Enough for any block the resource can hold; GetFileVersionInfoA checks the block itself.
  return static_cast<DWORD>(kv::version::InfoBufferSize(Resource->size()));
}

BOOL GetFileVersionInfoA(const char* FileName, DWORD Handle, DWORD Length, void* Data) {
  if (Data == nullptr) return FALSE;
  const auto Resource = VersionResourceOf(FileName);
  if (!Resource) return FALSE;
  return kv::version::FillInfoBuffer(*Resource, std::span(static_cast<std::uint8_t*>(Data), Length))
             ? TRUE
             : FALSE;
}

BOOL VerQueryValueA(const void* Block, const char* SubBlock, void** Buffer, UINT* Length) {
  if (Block == nullptr || SubBlock == nullptr) return FALSE;
  std::size_t Size = 0;
  // The buffer is the caller's own, filled by GetFileVersionInfoA: texts are converted into its
  // room as the classic function does.
  auto* Bytes = static_cast<std::uint8_t*>(const_cast<void*>(Block));
  if (!kv::version::QueryInfoBuffer(Bytes, SubBlock, Buffer, &Size)) return FALSE;
  if (Length != nullptr) *Length = static_cast<UINT>(Size);
  return TRUE;
}

} // namespace kv
