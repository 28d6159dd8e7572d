// GetUrlHandler over registry exports made here, and ReadVersionInfo over program files made
// here: every line it fills, every error it raises.

#include "KVRoutines.h"
#include "Registry.h"
#include "VersionBlock.h"
#include "support/ProgramFiles.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Names the export for the duration of a test.
class UrlHandlers : public testing::Test {
protected:
  void Use(const std::string& Body) {
    TRegistry::SetRegistryFile(
        Dir.Write("classes.reg", "Windows Registry Editor Version 5.00\n\n" + Body));
  }
  void TearDown() override { TRegistry::SetRegistryFile(""); }
  TScratchDir Dir;
};

// The command line as the registry stores it, and what GetUrlHandler makes of it.
TEST_F(UrlHandlers, CommandLinesBecomeProgramPaths) {
  const struct {
    const char* Stored; // the export's quoted form of the command line
    const char* Handler;
  } Cases[] = {
      {R"("\"C:\\Program Files\\Browser\\browser.exe\" -url \"%1\"")",
       R"(C:\Program Files\Browser\browser.exe)"},
      {R"("/usr/bin/browser %1")", "/usr/bin/browser %1"},   // unquoted: returned whole
      {R"("/usr/bin/browser \"%1\"")", "/usr/bin/browser "}, // cut before the quote, blank kept
      {R"("  \"\" \"  ")", ""},                              // only blanks and quotes
      {R"("")", ""},
  };
  for (const auto& C : Cases) {
    Use(std::string("[HKEY_CLASSES_ROOT\\kvtest\\shell\\open\\command]\n@=") + C.Stored + "\n");
    EXPECT_EQ(GetUrlHandler("kvtest://host/path"), C.Handler) << C.Stored;
  }
}

// Which key an address looks up: the scheme before the first colon, or the whole address.
TEST_F(UrlHandlers, TheSchemeNamesTheKey) {
  Use("[HKEY_CLASSES_ROOT\\http\\shell\\open\\command]\n@=\"/bin/http\"\n"
      "[HKEY_CLASSES_ROOT\\mailto\\shell\\open\\command]\n@=\"/bin/mail\"\n"
      "[HKEY_CLASSES_ROOT\\nocolon\\shell\\open\\command]\n@=\"/bin/whole\"\n"
      "[HKEY_CLASSES_ROOT\\shell\\open\\command]\n@=\"/bin/root\"\n");
  const struct {
    const char* Url;
    const char* Handler;
  } Cases[] = {
      {"http://example.org/a:b", "/bin/http"},
      {"mailto:someone@example.org", "/bin/mail"},
      {"MAILTO:someone@example.org", "/bin/mail"}, // keys ignore case
      {"nocolon", "/bin/whole"},
      {":nocolon", ""}, // a colon first: the whole address names the key
      {"ftp://example.org", ""},
      {"", "/bin/root"}, // shell\open\command right under the root
  };
  for (const auto& C : Cases)
    EXPECT_EQ(GetUrlHandler(C.Url), C.Handler) << C.Url;
}

TEST_F(UrlHandlers, AValueThatIsNoTextRaisesTheRegistrysError) {
  Use("[HKEY_CLASSES_ROOT\\kvtest\\shell\\open\\command]\n@=dword:00000001\n");
  EXPECT_THROW(GetUrlHandler("kvtest:x"), ERegistryException);
}

std::vector<std::string> Lines(const TStrings& List) {
  std::vector<std::string> Out;
  for (int I = 0; I < List.Count(); ++I)
    Out.push_back(List[I]);
  return Out;
}

kv::version::TVersionBlockSpec TenStrings() {
  kv::version::TVersionBlockSpec Spec;
  // In another order than the table, and with a key the table does not know.
  Spec.Strings = {{"ProductVersion", "3.1"},      {"CompanyName", "Acme"},
                  {"Comments", "Ünïcode ©"},      {"FileDescription", "Tool"},
                  {"FileVersion", "3.1.0.4"},     {"InternalName", "tool"},
                  {"Private", "not read"},        {"LegalCopyright", "(c) Acme"},
                  {"LegalTrademarks", "Acme(R)"}, {"OriginalFilename", "tool.exe"},
                  {"ProductName", "Acme Tool"}};
  return Spec;
}

TEST(ReadVersionInfo, ReadsPEFilesOfBothWidths) {
  TScratchDir Dir;
  auto Spec = TenStrings();
  Spec.Language = 0x0407;
  Spec.CodePage = 0x04E4;
  const TBytes Block = kv::version::BuildVersionBlock(Spec);
  for (const bool Wide : {false, true}) {
    const std::string Path =
        Dir.Write(Wide ? "tool64.exe" : "tool32.exe", MakePE(Block, Wide).Bytes);
    TStringList List;
    List.Add("left over");
    ReadVersionInfo(Path, &List);
    // Homepage and E-mail are not in the block: their lines are empty.
    EXPECT_EQ(Lines(List),
              (std::vector<std::string>{"Acme", "Tool", "3.1.0.4", "tool", "(c) Acme", "Acme(R)",
                                        "tool.exe", "Acme Tool", "3.1", "Ünïcode ©", "", ""}))
        << Path;
  }
}

// A code page of $8000 or more still names its table with eight hex digits; the table's name
// in the file may be written in lower case.
TEST(ReadVersionInfo, TranslationNames) {
  TScratchDir Dir;
  auto Spec = TenStrings();
  Spec.Strings.emplace_back("Homepage", "www.example.org");
  Spec.Strings.emplace_back("E-mail", "info@example.org");
  Spec.Language = 0x0C0A;
  Spec.CodePage = 0xFDE9;
  const std::string Path =
      Dir.Write("high.exe", MakePE(kv::version::BuildVersionBlock(Spec), true).Bytes);
  TStringList List;
  ReadVersionInfo(Path, &List);
  ASSERT_EQ(List.Count(), 12);
  EXPECT_EQ(List[10], "www.example.org");
  EXPECT_EQ(List[11], "info@example.org");
}

// Each failure raises KVException with its message and leaves the list empty.
TEST(ReadVersionInfo, ErrorsAndTheirMessages) {
  TScratchDir Dir;
  const TBytes Good = kv::version::BuildVersionBlock(TenStrings());
  TPEFile Broken = MakePE(Good, false);
  PutLE(Broken.Bytes, Broken.Block, Good.size() + 100, 2); // the block claims more than it has
  auto NoPairSpec = TenStrings();
  NoPairSpec.Translation = false;
  const std::string Missing = Dir / "missing.exe";
  const std::string Text = Dir.Write("readme.txt", "no program");
  const struct {
    std::string Path;
    std::string Message;
  } Cases[] = {
      {Missing, "'" + Missing + "' contains no versioninformation."},
      {Text, "'" + Text + "' contains no versioninformation."},
      {Dir.Write("broken.exe", Broken.Bytes), "Error while reading versioninformation."},
      {Dir.Write("nopair.exe", MakePE(kv::version::BuildVersionBlock(NoPairSpec), true).Bytes),
       "Error while reading versioninformation."},
  };
  for (const auto& C : Cases) {
    TStringList List;
    List.Add("left over");
    try {
      ReadVersionInfo(C.Path, &List);
      ADD_FAILURE() << "no exception for " << C.Path;
    } catch (const KVException& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    EXPECT_EQ(List.Count(), 0) << C.Path;
  }
}

} // namespace
