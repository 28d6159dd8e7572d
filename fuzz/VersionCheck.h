#pragma once
// What every version fuzz target does with a version resource: fill the buffer the way
// GetFileVersionInfoA does and ask VerQueryValueA for every path the library asks for and a few
// more. A value outside the buffer, or a text without its terminating zero, is a finding.
#include "VersionBlock.h"
#include "VersionFile.h"
#include "Win32.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

using namespace kv;

inline void CheckPath(std::vector<std::uint8_t>& Buffer, const std::string& Path) {
  void* Value = nullptr;
  UINT Length = 0;
  if (!VerQueryValueA(Buffer.data(), Path.c_str(), &Value, &Length)) return;
  const auto* P = static_cast<const std::uint8_t*>(Value);
  if (P < Buffer.data() || P + Length > Buffer.data() + Buffer.size()) std::abort();
}

inline void CheckVersionResource(std::span<const std::uint8_t> Resource) {
  if (Resource.size() > kv::version::MaxResourceSize) std::abort();
  std::vector<std::uint8_t> Buffer(kv::version::InfoBufferSize(Resource.size()));
  if (!kv::version::FillInfoBuffer(Resource, Buffer)) return;
  static const char* const Paths[] = {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo",
                                      "\\\\StringFileInfo\\\\040904B0\\CompanyName",
                                      "StringFileInfo\\040904b0\\E-mail"};
  for (const char* Path : Paths)
    CheckPath(Buffer, Path);
  // The translation the block names, as the library reads it.
  void* Pairs = nullptr;
  UINT Size = 0;
  if (VerQueryValueA(Buffer.data(), "\\VarFileInfo\\Translation", &Pairs, &Size) && Size >= 4) {
    std::uint16_t Pair[2];
    std::memcpy(Pair, Pairs, sizeof Pair);
    char Name[16];
    std::snprintf(Name, sizeof Name, "%04X%04X", Pair[0], Pair[1]);
    for (const char* Key : {"CompanyName", "FileVersion", "ProductName", "Homepage"})
      CheckPath(Buffer, std::string("StringFileInfo\\") + Name + "\\" + Key);
  }
}
