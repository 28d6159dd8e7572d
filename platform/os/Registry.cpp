// The read-only registry over a registry export or the desktop's handlers.
#include "Registry.h"

#include "DesktopHandlers.h"
#include "FileSource.h"
#include "RegistryFile.h"

#include <cstdlib>

namespace kv {

namespace {

// Registry exports larger than this are not read.
constexpr std::size_t MaxRegistryFile = 16 << 20;

// Shared by every TRegistry object, and it takes precedence over KV_REGISTRY_FILE.
String& ConfiguredFile() {
  static String Path;
  return Path;
}

// An unknown root gives "", which FullPath passes on as an empty path, so every lookup under that
// root fails.
String RootName(HKEY Root) {
  switch (Root) {
  case HKEY_CLASSES_ROOT:
    return "HKEY_CLASSES_ROOT";
  case HKEY_CURRENT_USER:
    return "HKEY_CURRENT_USER";
  case HKEY_LOCAL_MACHINE:
    return "HKEY_LOCAL_MACHINE";
  case HKEY_USERS:
    return "HKEY_USERS";
  case HKEY_CURRENT_CONFIG:
    return "HKEY_CURRENT_CONFIG";
  default:
    return String();
  }
}

// Path below its root, in the hive's spelling: the first part after the root, or "".
String FirstPartBelowRoot(const String& Normal) {
  // Example: "hkey_classes_root\https\shell" gives "https"; a bare root gives "".
  const auto Root = Normal.find('\\');
  if (Root == String::npos) return String();
  const auto End = Normal.find('\\', Root + 1);
  return Normal.substr(Root + 1, End == String::npos ? String::npos : End - Root - 1);
}

} // namespace

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

void TRegistry::SetRegistryFile(const String& Path) {
  ConfiguredFile() = Path;
}

String TRegistry::RegistryFile() {
  // When neither the set path nor the variable names a file, Hive answers from the desktop.
  if (!ConfiguredFile().empty()) return ConfiguredFile();
  const char* Env = std::getenv("KV_REGISTRY_FILE");
  return Env != nullptr ? String(Env) : String();
}

void TRegistry::SetRootKey(HKEY Value) {
  // Setting the same root again keeps the open key.
  if (Value == FRootKey) return;
  CloseKey();
  FRootKey = Value;
}

String TRegistry::FullPath(const String& Key) const {
  const String Root = RootName(FRootKey);
  if (Root.empty()) return String();
  // Example: with "software" open under HKEY_CURRENT_USER, "Foo" becomes
  // "HKEY_CURRENT_USER\software\Foo", while "\Foo" resolves from the root.
  if (FOpen && !Key.starts_with('\\')) return Root + '\\' + FCurrentPath + '\\' + Key;
  return Root + '\\' + Key;
}

const kv::registry::THive& TRegistry::Hive(const String& ForKey) {
  const String File = RegistryFile();
  if (!File.empty()) {
    // The export is read once for the wrapper's life.
    if (!FHive || !FFromFile) {
      const auto Text = kv::ReadSmallFile(File, MaxRegistryFile);
      FHive = std::make_unique<kv::registry::THive>(Text ? kv::registry::THive::Parse(*Text)
                                                         : kv::registry::THive());
      FFromFile = true;
    }
    return *FHive;
  }
  // The desktop answers for one scheme at a time: the one the key path starts with. The answer
  // is kept while the scheme stays the same, so values handed out stay valid.
  const String Scheme = FRootKey == HKEY_CLASSES_ROOT
                            ? FirstPartBelowRoot(kv::registry::NormalizeKeyPath(ForKey))
                            : String();
  // Making a new hive frees the old one, so any TValue pointer from Find refers only to the
  // current scheme's hive.
  if (FHive && !FFromFile && FHiveScheme == Scheme) return *FHive;
  FHive = std::make_unique<kv::registry::THive>();
  FFromFile = false;
  FHiveScheme = Scheme;
  if (!Scheme.empty()) {
    const auto Command =
        kv::desktop::SchemeHandlerCommand(kv::desktop::TDesktopPlaces::FromEnvironment(), Scheme);
    if (Command) {
      kv::registry::TValue Value;
      Value.Type = kv::registry::TValueType::String;
      Value.Text = *Command;
      // Its name "" makes it the default value, which ReadString("") returns.
      FHive->SetValue("HKEY_CLASSES_ROOT\\" + Scheme + "\\shell\\open\\command", "", Value);
    }
  }
  return *FHive;
}

bool TRegistry::OpenKey(const String& Key, bool CanCreate) {
  const String Path = FullPath(Key);
  // On failure, any key already open stays open.
  if (Path.empty() || !Hive(Path).HasKey(Path)) return false;
  const String Normal = kv::registry::NormalizeKeyPath(Path);
  const auto Root = Normal.find('\\');
  // The stored path is the normalized, lower-case one. Example: "HKEY_CURRENT_USER\Software\Foo"
  // gives "software\foo".
  FCurrentPath = Root == String::npos ? String() : Normal.substr(Root + 1);
  FOpen = true;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const String& Key) {
  return OpenKey(Key, false);
}

void TRegistry::CloseKey() {
  // With no key open, FullPath resolves from the root and Find returns nullptr.
  FOpen = false;
  FCurrentPath.clear();
}

bool TRegistry::KeyExists(const String& Key) {
  const String Path = FullPath(Key);
  return !Path.empty() && Hive(Path).HasKey(Path);
}

const kv::registry::TValue* TRegistry::Find(const String& Name) {
  if (!FOpen) return nullptr;
  // If the open key is the root itself, the path ends in a backslash; the hive skips empty parts
  // when it walks a path.
  const String Path = RootName(FRootKey) + '\\' + FCurrentPath;
  return Hive(Path).Value(Path, Name);
}

bool TRegistry::ValueExists(const String& Name) {
  return Find(Name) != nullptr;
}

TRegDataType TRegistry::GetDataType(const String& Name) {
  const auto* Value = Find(Name);
  if (Value == nullptr) return rdUnknown;
  // Any type not listed here reads as rdUnknown.
  switch (Value->Type) {
  case kv::registry::TValueType::String:
    return rdString;
  case kv::registry::TValueType::ExpandString:
    return rdExpandString;
  case kv::registry::TValueType::DWord:
    return rdInteger;
  case kv::registry::TValueType::Binary:
    return rdBinary;
  default:
    return rdUnknown;
  }
}

String TRegistry::ReadString(const String& Name) {
  const auto* Value = Find(Name);
  if (Value == nullptr) return String();
  if (Value->Type != kv::registry::TValueType::String &&
      Value->Type != kv::registry::TValueType::ExpandString)
    throw ERegistryException(Format("Invalid data type for '%s'", Name));
  // Expand strings are returned as stored, without expansion.
  return Value->Text;
}

} // namespace kv
