// The registry: exports in their three encodings, hostile exports, and the desktop's URL
// handlers found through the freedesktop.org association files, all in scratch folders.

#include "Registry.h"
#include "DesktopHandlers.h"
#include "RegistryFile.h"
#include "support/ProgramFiles.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace kv;

using kv::registry::THive;
using namespace std::string_literals;
using kv::registry::TValueType;

namespace {

const char* const Export = R"(Windows Registry Editor Version 5.00

; a comment
[HKEY_CLASSES_ROOT\http\shell\open\command]
@="\"C:\\Program Files\\Browser\\browser.exe\" -url \"%1\""
"Quoted"="say \"hi\""

[HKEY_CLASSES_ROOT\mailto\shell\open\command]
@=hex(2):6d,00,61,00,69,00,6c,00,2e,00,65,00,78,00,65,00,20,00,25,00,\
  31,00,00,00
"Count"=dword:0000002a
"Blob"=hex:01,02,ff

[HKEY_CURRENT_USER\Software\Demo]
"Name"="Demo"

[HKEY_CLASSES_ROOT\gone]
@="soon deleted"
[-HKEY_CLASSES_ROOT\gone]

[HKEY_CLASSES_ROOT\http\shell\open\command]
"Quoted"=-
)";

TEST(RegistryFile, ReadsKeysAndValuesOfAnExport) {
  const THive Hive = THive::Parse(Export);
  const auto* Command = Hive.Value("HKEY_CLASSES_ROOT\\http\\shell\\open\\command", "");
  ASSERT_NE(Command, nullptr);
  EXPECT_EQ(Command->Type, TValueType::String);
  EXPECT_EQ(Command->Text, "\"C:\\Program Files\\Browser\\browser.exe\" -url \"%1\"");
  EXPECT_EQ(Hive.Value("hkey_classes_root\\HTTP\\Shell\\Open\\Command", "quoted"), nullptr);
  EXPECT_TRUE(Hive.HasKey("HKEY_CLASSES_ROOT\\http"));
  EXPECT_TRUE(Hive.HasKey("HKEY_CLASSES_ROOT\\http\\shell\\"));
  EXPECT_FALSE(Hive.HasKey("HKEY_CLASSES_ROOT\\http\\shell\\ope"));
  EXPECT_FALSE(Hive.HasKey("HKEY_CLASSES_ROOT\\gone"));

  const auto* Mail = Hive.Value("HKEY_CLASSES_ROOT\\mailto\\shell\\open\\command", "");
  ASSERT_NE(Mail, nullptr);
  EXPECT_EQ(Mail->Type, TValueType::ExpandString);
  EXPECT_EQ(Mail->Text, "mail.exe %1");
  const auto* Count = Hive.Value("HKEY_CLASSES_ROOT\\mailto\\shell\\open\\command", "Count");
  ASSERT_NE(Count, nullptr);
  EXPECT_EQ(Count->Type, TValueType::DWord);
  EXPECT_EQ(Count->Data, (std::vector<std::uint8_t>{42, 0, 0, 0}));
  EXPECT_EQ(Hive.Value("HKEY_CLASSES_ROOT\\mailto\\shell\\open\\command", "Blob")->Data,
            (std::vector<std::uint8_t>{1, 2, 255}));
  EXPECT_EQ(Hive.Value("HKEY_CURRENT_USER\\Software\\Demo", "Name")->Text, "Demo");
}

// The same export as regedit writes it (UTF-16 with its mark), and as REGEDIT4 in ANSI.
TEST(RegistryFile, ReadsTheOtherEncodings) {
  std::string Wide = "\xFF\xFE";
  for (const char C : std::string("Windows Registry Editor Version 5.00\r\n\r\n"
                                  "[HKEY_CLASSES_ROOT\\x\\shell\\open\\command]\r\n@=\"prog "
                                  "\xC3\xA4\"\r\n"))
    Wide += {C, '\0'};
  // The UTF-8 "ä" above went in as two units; write it as the one unit it is.
  const auto At = Wide.find(std::string("\xC3\0\xA4\0", 4));
  Wide.replace(At, 4, std::string("\xE4\0", 2));
  EXPECT_EQ(THive::Parse(Wide).Value("HKEY_CLASSES_ROOT\\x\\shell\\open\\command", "")->Text,
            "prog \xC3\xA4");

  const std::string Ansi = "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\y]\r\n@=\"caf\xE9\"\r\n"
                           "\"Exp\"=hex(2):25,31,00\r\n";
  const THive Hive = THive::Parse(Ansi);
  EXPECT_EQ(Hive.Value("HKEY_CLASSES_ROOT\\y", "")->Text, "caf\xC3\xA9");
  EXPECT_EQ(Hive.Value("HKEY_CLASSES_ROOT\\y", "Exp")->Text, "%1");
}

// Hostile or broken exports: an empty answer or the lines that make sense, never a crash.
TEST(RegistryFile, BrokenExportsGiveWhatMakesSense) {
  const struct {
    const char* Name;
    std::string Text;
    bool HasValue;
  } Cases[] = {
      {"no header", "[HKEY_CLASSES_ROOT\\a]\n@=\"x\"\n", false},
      {"unknown root", "REGEDIT4\n[HKEY_NOWHERE\\a]\n@=\"x\"\n", false},
      {"unclosed quote", "REGEDIT4\n[HKEY_CLASSES_ROOT\\a]\n@=\"x\n", false},
      {"unclosed key", "REGEDIT4\n[HKEY_CLASSES_ROOT\\a\n@=\"x\"\n", false},
      {"value before any key", "REGEDIT4\n@=\"x\"\n[HKEY_CLASSES_ROOT\\a]\n", false},
      {"bad hex", "REGEDIT4\n[HKEY_CLASSES_ROOT\\a]\n@=hex:1,zz\n", false},
      {"dword too long", "REGEDIT4\n[HKEY_CLASSES_ROOT\\a]\n@=dword:123456789\n", false},
      {"continuation at the end", "REGEDIT4\n[HKEY_CLASSES_ROOT\\a]\n@=hex:01,\\", false},
      {"lone backslash", "REGEDIT4\n[HKEY_CLASSES_ROOT\\a]\n@=hex:\\\n\\\n", false},
      {"odd UTF-16", "\xFF\xFER\0E\0G\0"s, false},
      {"zero bytes", "REGEDIT4\n[HKEY_CLASSES_ROOT\\a]\n@=\"x\0y\"\n"s, true},
      {"good after bad", "REGEDIT4\n[HKEY_CLASSES_ROOT\\a]\ngarbage\n=\n@=\"x\"\n", true},
  };
  for (const auto& C : Cases) {
    const THive Hive = THive::Parse(C.Text);
    EXPECT_EQ(Hive.Value("HKEY_CLASSES_ROOT\\a", "") != nullptr, C.HasValue) << C.Name;
  }
}

// Sets an environment variable for one test and puts the old value back.
class TEnvironment {
public:
  void Set(const char* Name, const std::string& Value) {
    Remember(Name);
    ::setenv(Name, Value.c_str(), 1);
  }
  void Unset(const char* Name) {
    Remember(Name);
    ::unsetenv(Name);
  }
  ~TEnvironment() {
    for (auto It = FSaved.rbegin(); It != FSaved.rend(); ++It)
      It->second ? ::setenv(It->first.c_str(), It->second->c_str(), 1)
                 : ::unsetenv(It->first.c_str());
  }

private:
  void Remember(const char* Name) {
    const char* Old = std::getenv(Name);
    FSaved.emplace_back(Name, Old ? std::optional<std::string>(Old) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

// A desktop in a scratch folder: user and system folders, and the environment pointing at them.
class DesktopHandlers : public testing::Test {
protected:
  void SetUp() override {
    Env.Set("HOME", Dir / "home");
    Env.Set("XDG_CONFIG_HOME", Dir / "config");
    Env.Set("XDG_CONFIG_DIRS", Dir / "etc");
    Env.Set("XDG_DATA_HOME", Dir / "data");
    Env.Set("XDG_DATA_DIRS", Dir / "share");
    Env.Set("XDG_CURRENT_DESKTOP", "Test:Other");
    Env.Unset("KV_REGISTRY_FILE");
    TRegistry::SetRegistryFile("");
  }

  std::string Entry(const std::string& Exec, const std::string& More = "") {
    return "[Desktop Entry]\nType=Application\nName=Some program\nExec=" + Exec + "\n" + More;
  }

  std::optional<std::string> Command(const std::string& Scheme) {
    return kv::desktop::SchemeHandlerCommand(kv::desktop::TDesktopPlaces::FromEnvironment(),
                                             Scheme);
  }

  TScratchDir Dir;
  TEnvironment Env;
};

TEST_F(DesktopHandlers, DefaultsComeFromTheAssociationListsInOrder) {
  Dir.Write("share/applications/browser.desktop", Entry("/opt/browser/run %u"));
  Dir.Write("share/applications/vendor/mail.desktop", Entry("/opt/mail \"--compose\" %U"));
  Dir.Write("data/applications/mine.desktop", Entry("/opt/mine --new-window %u"));
  Dir.Write("share/applications/mimeapps.list",
            "[Default Applications]\nx-scheme-handler/http=browser.desktop\n"
            "x-scheme-handler/mailto=vendor-mail.desktop;\n");
  EXPECT_EQ(Command("http"), "\"/opt/browser/run\" \"%1\"");
  EXPECT_EQ(Command("HTTP"), "\"/opt/browser/run\" \"%1\"");
  EXPECT_EQ(Command("mailto"), "\"/opt/mail\" \"--compose\" \"%1\"");
  EXPECT_EQ(Command("ftp"), std::nullopt);

  // The user's list comes first; the desktop's own list before the general one.
  Dir.Write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/http=mine.desktop\n");
  EXPECT_EQ(Command("http"), "\"/opt/mine\" \"--new-window\" \"%1\"");
  Dir.Write("config/test-mimeapps.list",
            "[Default Applications]\nx-scheme-handler/http=missing.desktop;browser.desktop\n");
  EXPECT_EQ(Command("http"), "\"/opt/browser/run\" \"%1\"");
}

TEST_F(DesktopHandlers, AssociationsAndTheCacheWhenNoDefault) {
  Dir.Write("share/applications/a.desktop", Entry("/opt/a %u"));
  Dir.Write("share/applications/b.desktop", Entry("/opt/b %u"));
  Dir.Write("share/applications/mimeinfo.cache",
            "[MIME Cache]\nx-scheme-handler/news=a.desktop;b.desktop;\n");
  EXPECT_EQ(Command("news"), "\"/opt/a\" \"%1\"");
  Dir.Write("config/mimeapps.list", "[Removed Associations]\nx-scheme-handler/news=a.desktop\n");
  EXPECT_EQ(Command("news"), "\"/opt/b\" \"%1\"");
  Dir.Write("etc/mimeapps.list", "[Added Associations]\nx-scheme-handler/news=a.desktop\n");
  EXPECT_EQ(Command("news"), "\"/opt/b\" \"%1\"") << "removed by a list that comes first";
}

// Entries that are no handler, and names that try to be paths.
TEST_F(DesktopHandlers, BrokenOrHostileEntriesAreNoHandlers) {
  Dir.Write("secret.desktop", Entry("/opt/secret %u"));
  Dir.Write("share/applications/hidden.desktop", Entry("/opt/hidden %u", "Hidden=true\n"));
  Dir.Write("share/applications/link.desktop", "[Desktop Entry]\nType=Link\nURL=http://x\n");
  Dir.Write("share/applications/noexec.desktop", "[Desktop Entry]\nType=Application\n");
  Dir.Write("share/applications/quote.desktop", Entry("\"/opt/unclosed %u"));
  Dir.Write("share/applications/other.desktop", "[Other Group]\nType=Application\nExec=/x\n");
  const char* Ids[] = {
      "../../secret.desktop", "hidden.desktop", "link.desktop", "noexec.desktop", "quote.desktop",
      "other.desktop",        ".desktop",       "a/b.desktop",  "plain"};
  for (const char* Id : Ids) {
    Dir.Write("share/applications/mimeapps.list",
              std::string("[Default Applications]\nx-scheme-handler/evil=") + Id + "\n");
    EXPECT_EQ(Command("evil"), std::nullopt) << Id;
  }
  // Schemes that are no scheme never reach the files.
  for (const char* Scheme : {"", "../x", "a/b", "1http", "a b"})
    EXPECT_EQ(Command(Scheme), std::nullopt) << Scheme;
}

TEST(DesktopEntry, ExecLinesSplitAndQuote) {
  const struct {
    const char* Exec;
    std::vector<std::string> Args;
    const char* Classic;
  } Cases[] = {
      {"/bin/prog %u", {"/bin/prog", "%u"}, "\"/bin/prog\" \"%1\""},
      {"/bin/prog  --flag   %F", {"/bin/prog", "--flag", "%F"}, "\"/bin/prog\" \"--flag\" \"%1\""},
      {"\"/opt/My App/run\" %i %c %k %u",
       {"/opt/My App/run", "%i", "%c", "%k", "%u"},
       "\"/opt/My App/run\" \"%1\""},
      {"/bin/prog \"a \\\"b\\\" \\$c \\\\d\"",
       {"/bin/prog", "a \"b\" $c \\d"},
       "\"/bin/prog\" \"a \\\"b\\\" $c \\d\""},
      {"/bin/prog 100%% %%", {"/bin/prog", "100%%", "%%"}, "\"/bin/prog\" \"100%\" \"%\""},
  };
  for (const auto& C : Cases) {
    const auto Args = kv::desktop::SplitExec(C.Exec);
    ASSERT_TRUE(Args) << C.Exec;
    EXPECT_EQ(*Args, C.Args) << C.Exec;
    EXPECT_EQ(kv::desktop::ClassicCommandLine(*Args), C.Classic) << C.Exec;
  }
  EXPECT_FALSE(kv::desktop::SplitExec("/bin/prog \"open"));
  // A program named without a path is given by the path the search finds.
  EXPECT_EQ(kv::desktop::ClassicCommandLine({"sh"}).front(), '"');
  EXPECT_NE(kv::desktop::ClassicCommandLine({"sh"}).find("/sh\""), std::string::npos);

  const auto Entry = kv::desktop::ParseDesktopEntry(
      "# comment\n[Desktop Entry]\nExec = /bin/a\\sb\\\\c %u\nExec[de]=/bin/de\nHidden=true\n"
      "[Desktop Action x]\nExec=/bin/action\n");
  ASSERT_TRUE(Entry);
  EXPECT_EQ(Entry->Exec, "/bin/a b\\c %u");
  EXPECT_TRUE(Entry->Hidden);
}

// TRegistry answers HKEY_CLASSES_ROOT from the export the program names, or else from the
// desktop, and reads only text as text.
TEST_F(DesktopHandlers, RegistryAnswersFromAnExportOrTheDesktop) {
  const std::string File = Dir.Write("classes.reg", Export);
  Dir.Write("share/applications/browser.desktop", Entry("/opt/browser/run %u"));
  Dir.Write("share/applications/mimeapps.list",
            "[Default Applications]\nx-scheme-handler/http=browser.desktop\n");

  TRegistry Desktop;
  Desktop.SetRootKey(HKEY_CLASSES_ROOT);
  EXPECT_FALSE(Desktop.OpenKey("mailto\\shell\\open\\command", false));
  ASSERT_TRUE(Desktop.OpenKey("http\\shell\\open\\command", false));
  EXPECT_EQ(Desktop.ReadString(""), "\"/opt/browser/run\" \"%1\"");
  EXPECT_EQ(Desktop.ReadString("NoSuchValue"), "");

  Env.Set("KV_REGISTRY_FILE", File);
  TRegistry FromEnv;
  FromEnv.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(FromEnv.OpenKey("\\http\\shell", false));
  EXPECT_EQ(FromEnv.CurrentPath(), "http\\shell");
  ASSERT_TRUE(FromEnv.OpenKey("open\\command", false)); // below the open key
  EXPECT_EQ(FromEnv.ReadString(""), "\"C:\\Program Files\\Browser\\browser.exe\" -url \"%1\"");
  ASSERT_TRUE(FromEnv.OpenKeyReadOnly("\\mailto\\shell\\open\\command"));
  EXPECT_EQ(FromEnv.GetDataType("Count"), rdInteger);
  EXPECT_THROW(
      {
        try {
          FromEnv.ReadString("Count");
        } catch (const ERegistryException& E) {
          EXPECT_STREQ(E.what(), "Invalid data type for 'Count'");
          throw;
        }
      },
      ERegistryException);
  EXPECT_FALSE(FromEnv.OpenKey("\\nothing", true)) << "the registry creates nothing";

  // A file named by code comes before the environment's; a missing one holds nothing.
  TRegistry::SetRegistryFile(Dir / "missing.reg");
  TRegistry Missing;
  Missing.SetRootKey(HKEY_CLASSES_ROOT);
  EXPECT_FALSE(Missing.OpenKey("http\\shell\\open\\command", false));
  TRegistry::SetRegistryFile("");
}

} // namespace
