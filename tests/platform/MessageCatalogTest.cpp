// Message catalogs: reading .mo files (the ones msgfmt makes, and broken ones), choosing the
// languages from the environment, and the library's dialogs in English.
#include "MessageCatalog.h"

#include "KVSearch.h"
#include "SysUtils.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

using namespace kv;
using kv::catalog::CatalogLanguages;
using kv::catalog::ParseMoFile;

namespace {

// Writes V in little-endian order, low byte first: 28 becomes 1C 00 00 00 at At..At+3.
void Put32(std::vector<std::uint8_t>& B, std::size_t At, std::uint32_t V) {
  for (int I = 0; I < 4; ++I)
    B[At + static_cast<std::size_t>(I)] = static_cast<std::uint8_t>(V >> (8 * I));
}

// A little-endian catalog of the given entries, laid out as msgfmt lays it out: the header,
// the two tables, then the strings with their terminating zeros.
std::vector<std::uint8_t> MakeMo(const std::vector<std::pair<std::string, std::string>>& Entries) {
  const std::size_t N = Entries.size();
  // The buffer starts as the 28-byte header plus two tables of 8 bytes per entry; the strings are
  // appended after that.
  std::vector<std::uint8_t> B(28 + 16 * N, 0);
  Put32(B, 0, 0x950412de);
  // The count goes at 8, the originals' table at 12 and the translations' table at 16. The hash
  // table fields at 20 and 24 stay zero.
  Put32(B, 8, static_cast<std::uint32_t>(N));
  Put32(B, 12, 28);
  Put32(B, 16, static_cast<std::uint32_t>(28 + 8 * N));
  for (int Table = 0; Table < 2; ++Table)
    for (std::size_t I = 0; I < N; ++I) {
      const std::string& S = Table == 0 ? Entries[I].first : Entries[I].second;
      // Each entry is a length then an offset. With N = 2, translation 0's entry is at 28 + 8*2 =
      // 44.
      const std::size_t Entry = 28 + 8 * (Table * N + I);
      Put32(B, Entry, static_cast<std::uint32_t>(S.size()));
      // The offset is the buffer's size before the append, that is, where this string will start.
      // The length excludes the trailing zero.
      Put32(B, Entry + 4, static_cast<std::uint32_t>(B.size()));
      B.insert(B.end(), S.begin(), S.end());
      B.push_back(0);
    }
  return B;
}

// Sets an environment variable for the life of the object and puts the old value back.
class TEnvironment {
public:
  // A null Value means the variable is unset for the object's lifetime.
  explicit TEnvironment(std::map<std::string, const char*> Values) {
    for (const auto& [Name, Value] : Values) {
      const char* Old = std::getenv(Name.c_str());
      // A variable that was unset is saved as nullopt, so the destructor unsets it again rather
      // than set it empty.
      FSaved.emplace(Name, Old ? std::optional<std::string>(Old) : std::nullopt);
      if (Value)
        setenv(Name.c_str(), Value, 1);
      else
        unsetenv(Name.c_str());
    }
  }
  ~TEnvironment() {
    for (const auto& [Name, Old] : FSaved)
      if (Old)
        setenv(Name.c_str(), Old->c_str(), 1);
      else
        unsetenv(Name.c_str());
  }

private:
  std::map<std::string, std::optional<std::string>> FSaved;
};

} // namespace

TEST(MessageCatalog, ReadsWhatMsgfmtWrites) {
  std::ifstream In(String(KV_BINARY_DIR) + "/locale/en/LC_MESSAGES/kvlib.mo", std::ios::binary);
  ASSERT_TRUE(In) << "the build compiles source/po/en.po";
  // This reads the whole file into bytes.
  const std::vector<std::uint8_t> Bytes((std::istreambuf_iterator<char>(In)), {});
  const auto Entries = ParseMoFile(Bytes);
  ASSERT_TRUE(Entries);
  EXPECT_EQ(Entries->at("Suchen"), "Find");
  EXPECT_EQ(Entries->at("Groß-/kleinschreibung"), "Match case");
  // The header entry, with its empty msgid, is left out of the result.
  EXPECT_EQ(Entries->count(""), 0u) << "the header entry is no text";
}

TEST(MessageCatalog, BrokenCatalogsAreRefusedWhole) {
  // The translation holds two plural forms separated by a zero; the parser keeps the text up to
  // the first zero.
  const auto Good = MakeMo({{"a", "b"}, {"plural", std::string("one\0two", 7)}});
  ASSERT_TRUE(ParseMoFile(Good));
  EXPECT_EQ(ParseMoFile(Good)->at("plural"), "one") << "the first plural form";
  auto BigEndian = Good;
  std::swap(BigEndian[0], BigEndian[3]);
  std::swap(BigEndian[1], BigEndian[2]);
  const struct {
    const char* What;
    std::function<void(std::vector<std::uint8_t>&)> Break;
  } Cases[] = {
      {"cut short", [](auto& B) { B.resize(B.size() - 1); }},
      {"only a header", [](auto& B) { B.resize(20); }},
      {"another magic number", [](auto& B) { B[0] ^= 1; }},
      {"a count beyond the file", [](auto& B) { Put32(B, 8, 0x10000000); }},
      {"a table beyond the file", [](auto& B) { Put32(B, 16, 0xFFFFFFF0); }},
      {"a string beyond the file", [](auto& B) { Put32(B, 32, 0xFFFFFFFF); }},
      {"a string without its zero", [](auto& B) { B[B.size() - 1] = 'x'; }},
  };
  for (const auto& C : Cases) {
    // Each case breaks a fresh copy of Good, so only one fault is tested at a time.
    auto B = Good;
    C.Break(B);
    EXPECT_FALSE(ParseMoFile(B)) << C.What;
  }
}

TEST(MessageCatalog, LanguagesComeFromTheEnvironmentAsGettextReadsIt) {
  const struct {
    std::map<std::string, const char*> Env;
    std::vector<std::string> Languages;
  } Cases[] = {
      {{}, {}},
      {{{"LANG", "C"}}, {}},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, {}},
      {{{"LANG", "POSIX"}}, {}},
      {{{"LANG", "en_GB.UTF-8"}}, {"en_GB", "en"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, {"en_US", "en"}},
      {{{"LANG", "en_US"}, {"LC_MESSAGES", "en_US"}, {"LC_ALL", "C"}}, {}},
      {{{"LANG", "de_AT.UTF-8@euro"}}, {"de_AT@euro", "de_AT", "de@euro", "de"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en_GB"}}, {"fr", "en_GB", "en"}},
  };
  for (const auto& C : Cases) {
    // The environment is read through a callback over the case's map, not from the process.
    const auto Languages = CatalogLanguages([&C](const char* Name) -> const char* {
      const auto It = C.Env.find(Name);
      return It == C.Env.end() ? nullptr : It->second;
    });
    EXPECT_EQ(Languages, C.Languages) << (C.Env.count("LANG") ? C.Env.at("LANG") : "(no LANG)");
  }
}

class CatalogDialog : public FormFixture {};

TEST_F(CatalogDialog, TheSearchDialogSpeaksTheUsersLanguage) {
  const struct {
    const char* Lang;
    const char* Language;
    const char* Caption;
    const char* FindLabel;
  } Cases[] = {
      {"C", nullptr, "Suchen", "Suchen &nach:"},
      {"C.UTF-8", "en", "Suchen", "Suchen &nach:"},
      {"en_US.UTF-8", nullptr, "Find", "Fi&nd what:"},
      {"de_DE.UTF-8", "en", "Find", "Fi&nd what:"},
      {"de_DE.UTF-8", nullptr, "Suchen", "Suchen &nach:"}, // no German catalog: as written
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Lang);
    // LC_ALL and LC_MESSAGES are cleared so that only LANG and LANGUAGE decide. All four are
    // restored at the end of each loop pass.
    const TEnvironment Env({{"LANG", C.Lang},
                            {"LANGUAGE", C.Language},
                            {"LC_ALL", nullptr},
                            {"LC_MESSAGES", nullptr}});
    auto* Form = NewForm<TKVSearchDlg>(Application);
    EXPECT_EQ(Form->Caption(), C.Caption);
    EXPECT_EQ(Form->Label1->Caption(), C.FindLabel);
    delete Form;
  }
}

TEST(MessageCatalog, AProgramsOwnFolderComesFirst) {
  const String Folder = String(KV_BINARY_DIR) + "/catalog-test";
  std::filesystem::create_directories(Folder + "/en/LC_MESSAGES");
  const auto Bytes = MakeMo({{"Suchen", "Look for"}});
  // The catalog goes under the kvtest domain for en, which en_US.UTF-8 falls back to.
  std::ofstream(Folder + "/en/LC_MESSAGES/kvtest.mo", std::ios::binary)
      .write(reinterpret_cast<const char*>(Bytes.data()),
             static_cast<std::streamsize>(Bytes.size()));
  const TEnvironment Env({{"LANG", "en_US.UTF-8"},
                          {"LANGUAGE", nullptr},
                          {"LC_ALL", nullptr},
                          {"LC_MESSAGES", nullptr}});
  // With no catalog of that domain found, the msgid comes back unchanged.
  EXPECT_EQ(TranslatedText("kvtest", "Suchen"), "Suchen") << "no catalog of that domain yet";
  AddCatalogFolder(Folder);
  EXPECT_EQ(TranslatedText("kvtest", "Suchen"), "Look for");
  // A msgid without an entry in the catalog also comes back unchanged.
  EXPECT_EQ(TranslatedText("kvtest", "Ersetzen"), "Ersetzen") << "a text without an entry";
}
