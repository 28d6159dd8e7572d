// Reading message catalogs and choosing the catalog languages. Every offset and length of a .mo
// file is checked against the file's size before anything is read, in 64-bit arithmetic.

#include "MessageCatalog.h"

#include "FileSource.h"
#include "SysUtils.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace kv::catalog {

namespace {

// ParseMoFile reads word 0 in both byte orders and compares it with this value to learn which byte
// order the file uses.
constexpr std::uint32_t MoMagic = 0x950412de;

// Builds a little-endian 32-bit word from the four bytes at At, reversed for a big-endian file;
// the caller must already know that At + 4 is within B.
std::uint32_t Word(std::span<const std::uint8_t> B, std::uint64_t At, bool Swapped) {
  const std::uint32_t V =
      static_cast<std::uint32_t>(B[At]) | static_cast<std::uint32_t>(B[At + 1]) << 8 |
      static_cast<std::uint32_t>(B[At + 2]) << 16 | static_cast<std::uint32_t>(B[At + 3]) << 24;
  return Swapped ? __builtin_bswap32(V) : V;
}

// The string of a table entry (a length and an offset), or nothing when it is not inside the
// file with its terminating zero. Plural forms follow the first after a zero: the first is taken.
std::optional<std::string> EntryText(std::span<const std::uint8_t> B, std::uint64_t Entry,
                                     bool Swapped) {
  // Each table entry is 8 bytes: the string's length, then its offset.
  if (Entry + 8 > B.size()) return std::nullopt;
  const std::uint64_t Length = Word(B, Entry, Swapped), Offset = Word(B, Entry + 4, Swapped);
  // Both words are widened to 64 bits, so the sum cannot wrap. The terminating zero must lie
  // inside the file: with 100 bytes, Offset 90 and Length 10 fail because 100 >= 100.
  if (Offset + Length >= B.size() || B[Offset + Length] != 0) return std::nullopt;
  const std::string_view Text(reinterpret_cast<const char*>(B.data() + Offset), Length);
  // Cutting at the first zero keeps only the first plural form: "file\0files" gives "file".
  return std::string(Text.substr(0, Text.find('\0')));
}

// Example: "de_DE.UTF-8@euro" gives "de_DE@euro", "de_DE", "de@euro", "de". Names already in Out
// and empty names are skipped, so "de" adds "de" only once.
void AddVariants(std::string_view Name, std::vector<std::string>& Out) {
  const auto Add = [&Out](std::string S) {
    if (!S.empty() && std::find(Out.begin(), Out.end(), S) == Out.end())
      Out.push_back(std::move(S));
  };
  std::string Modifier;
  if (const auto At = Name.find('@'); At != std::string_view::npos) {
    Modifier = std::string(Name.substr(At));
    Name = Name.substr(0, At);
  }
  // The codeset comes before the modifier, so it is cut only after the modifier has been split
  // off.
  if (const auto Dot = Name.find('.'); Dot != std::string_view::npos) Name = Name.substr(0, Dot);
  const std::string_view Language = Name.substr(0, Name.find('_'));
  if (!Modifier.empty()) Add(std::string(Name) + Modifier);
  Add(std::string(Name));
  if (!Modifier.empty()) Add(std::string(Language) + Modifier);
  Add(std::string(Language));
}

} // namespace

std::optional<std::map<std::string, std::string>> ParseMoFile(std::span<const std::uint8_t> Bytes) {
  // Twenty bytes hold the five header words; the words at 0, 8, 12 and 16 are read without further
  // checks.
  if (Bytes.size() < 20) return std::nullopt;
  bool Swapped = false;
  if (Word(Bytes, 0, false) != MoMagic) {
    if (Word(Bytes, 0, true) != MoMagic) return std::nullopt;
    Swapped = true;
  }
  const std::uint64_t Count = Word(Bytes, 8, Swapped);
  const std::uint64_t Originals = Word(Bytes, 12, Swapped), Translations = Word(Bytes, 16, Swapped);
  // Count is at most 2^32 - 1, so Count * 8 cannot overflow 64 bits; when both tables fit, each
  // entry's own 8 bytes fit as well.
  if (Originals + Count * 8 > Bytes.size() || Translations + Count * 8 > Bytes.size())
    return std::nullopt;
  std::map<std::string, std::string> Entries;
  for (std::uint64_t I = 0; I < Count; ++I) {
    auto Original = EntryText(Bytes, Originals + I * 8, Swapped);
    auto Translated = EntryText(Bytes, Translations + I * 8, Swapped);
    // A single bad entry rejects the whole file, and LoadCatalog then tries the next candidate.
    if (!Original || !Translated) return std::nullopt;
    // The header entry has the empty original and is skipped; a repeated original replaces the
    // earlier one.
    if (!Original->empty()) Entries.insert_or_assign(std::move(*Original), std::move(*Translated));
  }
  return Entries;
}

std::vector<std::string> CatalogLanguages(const std::function<const char*(const char*)>& Get) {
  const auto Value = [&Get](const char* Name) -> std::string_view {
    const char* V = Get(Name);
    return V == nullptr ? std::string_view() : std::string_view(V);
  };
  std::string_view Locale = Value("LC_ALL");
  if (Locale.empty()) Locale = Value("LC_MESSAGES");
  if (Locale.empty()) Locale = Value("LANG");
  std::vector<std::string> Out;
  // This test runs on the locale before LANGUAGE is read, so LANGUAGE alone never turns
  // translation on; "C.UTF-8" counts as C.
  if (Locale.empty() || Locale == "C" || Locale == "POSIX" || Locale.starts_with("C.")) return Out;
  std::string_view List = Value("LANGUAGE");
  if (List.empty()) List = Locale;
  // Example: LANGUAGE "fr:de_AT" gives "fr", "de_AT", "de". An empty part between two colons adds
  // nothing, because AddVariants drops empty names.
  while (!List.empty()) {
    const auto Colon = List.find(':');
    AddVariants(List.substr(0, Colon), Out);
    if (Colon == std::string_view::npos) break;
    List.remove_prefix(Colon + 1);
  }
  return Out;
}

} // namespace kv::catalog

namespace kv {

namespace {

// This process-wide state is read and changed only while Lock is held.
struct TCatalogs {
  std::mutex Lock;
  std::vector<String> Folders; // named by the program, first named first
  // Per domain, languages and folders: the entries found, so a catalog is read once.
  std::map<String, std::map<std::string, std::string>> Loaded;
};

TCatalogs& Catalogs() {
  // A function-local static, built on first use, so its construction is thread-safe.
  static TCatalogs Instance;
  return Instance;
}

// Catalogs this large are no catalogs of a program's texts.
constexpr std::size_t CatalogLimit = 4 << 20;

// Search order: the named folders (most recently added first), then KV_LOCALE_DIR, then the build
// and install folders. The first folder holding a usable file wins.
std::vector<String> SearchFolders(const std::vector<String>& Named) {
  std::vector<String> Folders = Named;
  if (const char* Env = std::getenv("KV_LOCALE_DIR"); Env != nullptr && *Env != 0)
    Folders.emplace_back(Env);
#ifdef KV_LOCALE_BUILD_DIR
  Folders.emplace_back(KV_LOCALE_BUILD_DIR);
#endif
#ifdef KV_LOCALE_INSTALL_DIR
  Folders.emplace_back(KV_LOCALE_INSTALL_DIR);
#endif
  return Folders;
}

std::map<std::string, std::string> LoadCatalog(const String& Domain,
                                               const std::vector<std::string>& Languages,
                                               const std::vector<String>& Folders) {
  // Languages form the outer loop, so a better language in a late folder beats a worse language in
  // an early one.
  for (const std::string& Language : Languages)
    for (const String& Folder : Folders) {
      const auto Bytes =
          ReadSmallFile(Folder + "/" + Language + "/LC_MESSAGES/" + Domain + ".mo", CatalogLimit);
      if (!Bytes) continue;
      if (auto Entries = catalog::ParseMoFile(
              std::span(reinterpret_cast<const std::uint8_t*>(Bytes->data()), Bytes->size())))
        return std::move(*Entries);
    }
  // When nothing is found, the empty map is cached like any other result, so the same search is
  // not repeated.
  return {};
}

} // namespace

void AddCatalogFolder(const String& Folder) {
  TCatalogs& C = Catalogs();
  const std::lock_guard Guard(C.Lock);
  // Putting the folder at the front makes it searched first; clearing the cache makes the next
  // lookups search again with it included.
  C.Folders.insert(C.Folders.begin(), Folder);
  C.Loaded.clear();
}

String TranslatedText(const String& Domain, const char* Text) {
  // The environment is read on every call, and the languages are part of the cache key, so a
  // changed environment selects a different cached catalog.
  const auto Languages =
      catalog::CatalogLanguages([](const char* Name) { return std::getenv(Name); });
  // No languages means no lock and no file access.
  if (Languages.empty()) return Text;
  TCatalogs& C = Catalogs();
  const std::lock_guard Guard(C.Lock);
  String Key = Domain;
  // Example key: "app:de_DE:de".
  for (const std::string& L : Languages)
    Key += ":" + L;
  auto It = C.Loaded.find(Key);
  if (It == C.Loaded.end())
    It = C.Loaded.emplace(Key, LoadCatalog(Domain, Languages, SearchFolders(C.Folders))).first;
  const auto Entry = It->second.find(Text);
  // An empty translation counts as none, and the text comes back as written.
  return Entry == It->second.end() || Entry->second.empty() ? String(Text) : Entry->second;
}

} // namespace kv
