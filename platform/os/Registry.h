#pragma once
// The registry wrapper. This platform's registry is read only and answers from two places:
//   - a registry export file ("Windows Registry Editor Version 5.00" or "REGEDIT4" text), when
//     the program names one with SetRegistryFile or the environment variable KV_REGISTRY_FILE;
//     it holds whatever roots the file gives;
//   - otherwise the desktop, for the one kind of key programs ask HKEY_CLASSES_ROOT about:
//     "<scheme>\shell\open\command" holds, as its default value, the command line of the
//     desktop's handler for addresses of that scheme, quoted as the classic registry stores it:
//     the handler's desktop entry file, which ShellExecuteA starts by its Exec line, then the
//     address ("/usr/share/applications/firefox-esr.desktop" "%1").
// Keys and value names compare without regard to ASCII case.

#include "Classes.h"

#include <cstdint>
#include <memory>

namespace kv {

namespace registry {
struct TValue;
class THive;
} // namespace registry

using HKEY = std::uintptr_t;
enum : HKEY {
  HKEY_CLASSES_ROOT = 0x80000000,
  HKEY_CURRENT_USER = 0x80000001,
  HKEY_LOCAL_MACHINE = 0x80000002,
  HKEY_USERS = 0x80000003,
  HKEY_CURRENT_CONFIG = 0x80000005,
};

class ERegistryException : public Exception {
public:
  using Exception::Exception;
};

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class TRegistry : public TObject {
  KV_CLASS(TRegistry, TObject)
public:
  TRegistry();
  ~TRegistry() override;

  // The root the key paths start from; HKEY_CURRENT_USER at first. Setting it closes the key.
  HKEY RootKey() const { return FRootKey; }
  void SetRootKey(HKEY Value);

  // Opens Key: from the root when it starts with a backslash or no key is open, otherwise below
  // the open key. The registry cannot be written, so CanCreate creates nothing: a key that is
  // not there is not opened either way.
  bool OpenKey(const String& Key, bool CanCreate);
  bool OpenKeyReadOnly(const String& Key);
  void CloseKey();
  // The open key's path below the root, without a leading backslash.
  String CurrentPath() const { return FCurrentPath; }
  bool KeyExists(const String& Key);
  bool ValueExists(const String& Name);
  // The type of a value of the open key (rdUnknown when absent).
  TRegDataType GetDataType(const String& Name);

  // A text value of the open key; "" names the default value. An absent value reads as "";
  // a value that is not text raises ERegistryException "Invalid data type for '<name>'".
  String ReadString(const String& Name);

  // The registry export the program answers from ("" for the environment's choice).
  static void SetRegistryFile(const String& Path);
  static String RegistryFile();

private:
  String FullPath(const String& Key) const;
  const registry::TValue* Find(const String& Name);
  const registry::THive& Hive(const String& ForKey);

  HKEY FRootKey = HKEY_CURRENT_USER;
  bool FOpen = false;
  String FCurrentPath;
  std::unique_ptr<registry::THive> FHive;
  bool FFromFile = false;
  String FHiveScheme; // the scheme the desktop's answer is for
};

} // namespace kv
