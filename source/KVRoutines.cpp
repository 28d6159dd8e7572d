#include "KVRoutines.h"

#include "KVStrRes.h"
#include "Registry.h"
#include "Win32.h"

#include <cstring>
#include <vector>

namespace kv {

String GetUrlHandler(const String& Url) {
  String Result;
  const auto Colon = Url.find(':');
  const String Scheme = Colon != String::npos && Colon > 0 ? Url.substr(0, Colon) : Url;
  TRegistry Registry; // freed on every path, also when the read raises
  Registry.SetRootKey(HKEY_CLASSES_ROOT);
  if (Registry.OpenKey(Scheme + "\\shell\\open\\command", false)) {
    String S = Registry.ReadString("");
    S.erase(0, std::min(S.find_first_not_of("\" "), S.size()));
    if (const auto Quote = S.find('"'); Quote != String::npos) S.erase(Quote);
    Result = S;
    Registry.CloseKey();
  }
  return Result;
}

void ReadVersionInfo(const String& FileName, TStrings* List) {
  if (List == nullptr) throw EInvalidPointer("ReadVersionInfo needs a string list");
  List->Clear();
  DWORD Handle = 0;
  const DWORD Size = GetFileVersionInfoSizeA(FileName.c_str(), &Handle);
  if (Size == 0) throw KVException(KVText(SKVNoVersionInfo), FileName);
  std::vector<std::uint8_t> Buffer(Size);
  if (!GetFileVersionInfoA(FileName.c_str(), Handle, Size, Buffer.data()))
    throw KVException(KVText(SKVVersionInfoReadErr));

  // Only the first language and code page pair is used. A block without one cannot say which
  // of its string tables to read, so it counts as unreadable rather than as empty.
  void* Pairs = nullptr;
  UINT PairsSize = 0;
  if (!VerQueryValueA(Buffer.data(), "\\VarFileInfo\\Translation", &Pairs, &PairsSize) ||
      PairsSize < 2 * sizeof(WORD))
    throw KVException(KVText(SKVVersionInfoReadErr));
  WORD Pair[2];
  std::memcpy(Pair, Pairs, sizeof Pair);
  const String Translation = IntToHex(Pair[0], 4) + IntToHex(Pair[1], 4);

  for (const char* Key : VersionKeys) {
    void* Text = nullptr;
    UINT Length = 0;
    const String Path = "StringFileInfo\\" + Translation + "\\" + Key;
    if (VerQueryValueA(Buffer.data(), Path.c_str(), &Text, &Length) && Text != nullptr)
      List->Add(static_cast<const char*>(Text));
    else
      List->Add(String());
  }
}

} // namespace kv
