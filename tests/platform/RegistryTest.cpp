// The registry: exports in their three encodings, hostile exports, and the desktop's URL
// handlers found through the freedesktop.org association files, all in scratch folders.

#include "Registry.h"
#include "CommandLine.h"
#include "DesktopHandlers.h"
#include "RegistryFile.h"
#include "support/ProgramFiles.h"

#include <chrono>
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

  // The registry's form of the command that starts the entry File (below the scratch folder).
  std::string Starts(const std::string& File) { return "\"" + Dir / File + "\" \"%1\""; }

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
  EXPECT_EQ(Command("http"), Starts("share/applications/browser.desktop"));
  EXPECT_EQ(Command("HTTP"), Starts("share/applications/browser.desktop"));
  EXPECT_EQ(Command("mailto"), Starts("share/applications/vendor/mail.desktop"));
  EXPECT_EQ(Command("ftp"), std::nullopt);

  // The user's list comes first; the desktop's own list before the general one.
  Dir.Write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/http=mine.desktop\n");
  EXPECT_EQ(Command("http"), Starts("data/applications/mine.desktop"));
  Dir.Write("config/test-mimeapps.list",
            "[Default Applications]\nx-scheme-handler/http=missing.desktop;browser.desktop\n");
  EXPECT_EQ(Command("http"), Starts("share/applications/browser.desktop"));
}

TEST_F(DesktopHandlers, AssociationsAndTheCacheWhenNoDefault) {
  Dir.Write("share/applications/a.desktop", Entry("/opt/a %u"));
  Dir.Write("share/applications/b.desktop", Entry("/opt/b %u"));
  Dir.Write("share/applications/mimeinfo.cache",
            "[MIME Cache]\nx-scheme-handler/news=a.desktop;b.desktop;\n");
  EXPECT_EQ(Command("news"), Starts("share/applications/a.desktop"));
  Dir.Write("config/mimeapps.list", "[Removed Associations]\nx-scheme-handler/news=a.desktop\n");
  EXPECT_EQ(Command("news"), Starts("share/applications/b.desktop"));
  Dir.Write("etc/mimeapps.list", "[Added Associations]\nx-scheme-handler/news=a.desktop\n");
  EXPECT_EQ(Command("news"), Starts("share/applications/b.desktop"))
      << "removed by a list that comes first";
}

// A 100 KB list that names one 1 MB hidden entry 10,000 times: each entry is found and read
// once, so the answer comes at once (it took seconds per click when every name read the entry
// again).
TEST_F(DesktopHandlers, EachEntryIsReadOnce) {
  std::string Hidden = Entry("/opt/hidden %u", "Hidden=true\n");
  Hidden += "# " + std::string((1 << 20) - Hidden.size() - 3, 'x') + "\n";
  Dir.Write("share/applications/big.desktop", Hidden);
  Dir.Write("share/applications/browser.desktop", Entry("/opt/browser/run %u"));
  std::string List = "[Default Applications]\nx-scheme-handler/http=";
  for (int I = 0; I < 10000; ++I)
    List += "big.desktop;";
  Dir.Write("config/mimeapps.list", List + "browser.desktop\n");
  const auto Start = std::chrono::steady_clock::now();
  EXPECT_EQ(Command("http"), Starts("share/applications/browser.desktop"));
  EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(3));
}

// Entries that are no handler, and names that try to be paths.
TEST_F(DesktopHandlers, BrokenOrHostileEntriesAreNoHandlers) {
  Dir.Write("secret.desktop", Entry("/opt/secret %u"));
  Dir.Write("share/applications/hidden.desktop", Entry("/opt/hidden %u", "Hidden=true\n"));
  Dir.Write("share/applications/link.desktop", "[Desktop Entry]\nType=Link\nURL=http://x\n");
  Dir.Write("share/applications/noexec.desktop", "[Desktop Entry]\nType=Application\n");
  Dir.Write("share/applications/quote.desktop", Entry("\"/opt/unclosed %u"));
  Dir.Write("share/applications/other.desktop", "[Other Group]\nType=Application\nExec=/x\n");
  Dir.Write("share/applications/shell.desktop", Entry("sh -c 'exec \"$0\"' %u"));
  Dir.Write("share/applications/code.desktop", Entry("/opt/prog %x"));
  Dir.Write("share/applications/a\"b.desktop", Entry("/opt/prog %u"));
  const char* Ids[] = {
      "../../secret.desktop", "hidden.desktop", "link.desktop", "noexec.desktop", "quote.desktop",
      "other.desktop",        ".desktop",       "a/b.desktop",  "plain",          "shell.desktop",
      "code.desktop",         "a\"b.desktop"};
  for (const char* Id : Ids) {
    Dir.Write("share/applications/mimeapps.list",
              std::string("[Default Applications]\nx-scheme-handler/evil=") + Id + "\n");
    EXPECT_EQ(Command("evil"), std::nullopt) << Id;
  }
  // Schemes that are no scheme never reach the files.
  for (const char* Scheme : {"", "../x", "a/b", "1http", "a b"})
    EXPECT_EQ(Command(Scheme), std::nullopt) << Scheme;
}

// Exec lines by the desktop entry rules, and the argument vector each gives for one address.
TEST(DesktopEntry, ExecLinesGiveTheirArgumentVectors) {
  const std::string Url = "http://x/y z";
  const std::optional<std::vector<std::string>> Refused;
  const struct {
    const char* Exec;
    std::optional<std::vector<std::string>> Argv; // nothing: the line is refused
  } Cases[] = {
      {"/bin/prog %u", {{"/bin/prog", Url}}},
      {"prog  --flag   %F", {{"prog", "--flag", Url}}},
      {"/bin/prog %U --", {{"/bin/prog", Url, "--"}}},
      {"/bin/prog %f", {{"/bin/prog", Url}}},
      {"/bin/prog --url=%u", {{"/bin/prog", "--url=" + Url}}},
      // The forms snap and flatpak packages install.
      {"env BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/firefox_firefox.desktop "
       "/snap/bin/firefox %u",
       {{"env",
         "BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/firefox_firefox.desktop",
         "/snap/bin/firefox", Url}}},
      {"/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=firefox --file-forwarding "
       "org.mozilla.firefox @@u %u @@",
       {{"/usr/bin/flatpak", "run", "--branch=stable", "--arch=x86_64", "--command=firefox",
         "--file-forwarding", "org.mozilla.firefox", "@@u", Url, "@@"}}},
      // Quoting: blanks, the four escapes, other backslashes as they are.
      {"\"/opt/My App/run\" %u", {{"/opt/My App/run", Url}}},
      {"/bin/prog \"a \\\"b\\\" \\`c\\` \\$d \\\\e \\f\"",
       {{"/bin/prog", "a \"b\" `c` $d \\e \\f"}}},
      {"\"/opt/a \\\"b\\\"/run\" %u", {{"/opt/a \"b\"/run", Url}}},
      {"/bin/prog --a=\"b c\"", {{"/bin/prog", "--a=b c"}}},
      {"/bin/prog \"\" %u", {{"/bin/prog", "", Url}}},
      {"/bin/prog \"line\nbreak\"", {{"/bin/prog", "line\nbreak"}}},
      // Field codes: %% and the codes of the entry; deprecated ones stand for nothing.
      {"/bin/prog 100%% %%", {{"/bin/prog", "100%", "%"}}},
      {"/bin/prog %i %c %k %u",
       {{"/bin/prog", "--icon", "browser-icon", "Browser", "/e.desktop", Url}}},
      {"/bin/prog --name=%c %u", {{"/bin/prog", "--name=Browser", Url}}},
      {"/bin/prog %d %D %n %N %v %m %u", {{"/bin/prog", Url}}},
      {"/bin/prog a%db %u", {{"/bin/prog", "ab", Url}}},
      {"/bin/prog %%u", {{"/bin/prog", "%u"}}},
      {"/bin/prog", {{"/bin/prog"}}},
      // Refused: quoting a shell would read otherwise, codes the rules do not allow.
      {"/bin/prog \"open", Refused},
      {"sh -c 'exec \"$0\" \"$1\"' sh %u", Refused},
      {"/bin/prog a\\ b", Refused},
      {"/bin/prog %x", Refused},
      {"/bin/prog 100%", Refused},
      {"/bin/prog --files=%F", Refused},
      {"/bin/prog x%U", Refused},
      {"/bin/prog -x%i", Refused},
      {"/bin/prog %u %u", Refused},
      {"/bin/prog %u %F", Refused},
      {"%u", Refused},
      {"/bin/%u", Refused},
      {"bin/prog %u", Refused},
      {"./prog %u", Refused},
      {"FOO=bar /bin/prog %u", Refused},
      {"", Refused},
      {"   ", Refused},
      {"/bin/prog\x01 %u", Refused},
  };
  kv::desktop::TExecFields Fields;
  Fields.Target = Url;
  Fields.Icon = "browser-icon";
  Fields.Name = "Browser";
  Fields.Location = "/e.desktop";
  for (const auto& C : Cases)
    EXPECT_EQ(kv::desktop::ExpandExec(C.Exec, Fields), C.Argv) << C.Exec;

  // Without an address a code that is an argument alone gives none; inside one, nothing.
  kv::desktop::TExecFields None;
  EXPECT_EQ(kv::desktop::ExpandExec("/bin/prog %U %i -u=%c", None),
            (std::vector<std::string>{"/bin/prog", "-u="}));
  EXPECT_EQ(kv::desktop::ExpandExec("/bin/prog -u=%u", None),
            (std::vector<std::string>{"/bin/prog", "-u="}));
  // The address is put in whole, never read again for codes or quotes.
  kv::desktop::TExecFields Hostile;
  Hostile.Target = "http://x/%u \"q\" %% $(y)";
  EXPECT_EQ(kv::desktop::ExpandExec("/bin/prog %u", Hostile),
            (std::vector<std::string>{"/bin/prog", *Hostile.Target}));
  // A zero byte anywhere is refused, never cut short later.
  Hostile.Target = "http://x/\0y"s;
  EXPECT_EQ(kv::desktop::ExpandExec("/bin/prog %u", Hostile), std::nullopt);
  EXPECT_EQ(kv::desktop::ExpandExec("/bin/prog\0/evil %u"s, Fields), std::nullopt);

  const auto Entry = kv::desktop::ParseDesktopEntry(
      "# comment\n[Desktop Entry]\nExec = /bin/a\\sb\\\\c %u\nExec[de]=/bin/de\nHidden=true\n"
      "Name=Some\\sname\nIcon=icon\n[Desktop Action x]\nExec=/bin/action\n");
  ASSERT_TRUE(Entry);
  EXPECT_EQ(Entry->Exec, "/bin/a b\\c %u");
  EXPECT_EQ(Entry->Name, "Some name");
  EXPECT_EQ(Entry->Icon, "icon");
  EXPECT_TRUE(Entry->Hidden);
}

// Registry command lines split as the classic platform splits them, and the argument vector
// each gives for one address. The programs that exist here are those the resolver knows.
TEST(CommandLine, RegistryCommandsGiveTheirArgumentVectors) {
  const std::string Url = "http://x/y z";
  const auto Resolve = [](std::string_view Text) -> std::optional<std::string> {
    for (const char* Known :
         {"/usr/bin/browser", "/opt/My App/run", "/opt/My App/run -x", "/path/rec", "browser"})
      if (Text == Known) return Text == "browser" ? "/usr/bin/browser" : std::string(Text);
    return std::nullopt;
  };
  using TArgv = std::optional<std::vector<std::string>>; // program first; nothing: refused
  const struct {
    const char* Line;
    TArgv Argv;
  } Cases[] = {
      {"\"/usr/bin/browser\" \"%1\"", TArgv{{"/usr/bin/browser", Url}}},
      {"\"/usr/bin/browser\" -osint -url \"%1\"",
       TArgv{{"/usr/bin/browser", "-osint", "-url", Url}}},
      {"  \"/opt/My App/run\" --new-window %1", TArgv{{"/opt/My App/run", "--new-window", Url}}},
      {"/usr/bin/browser %1", TArgv{{"/usr/bin/browser", Url}}},
      {"/usr/bin/browser", TArgv{{"/usr/bin/browser", Url}}},
      {"\"/usr/bin/browser\"", TArgv{{"/usr/bin/browser", Url}}},
      {"browser --url=%1", TArgv{{"/usr/bin/browser", "--url=" + Url}}},
      {"/usr/bin/browser %L", TArgv{{"/usr/bin/browser", Url}}},
      {"/usr/bin/browser \"%1\" %*", TArgv{{"/usr/bin/browser", Url}}},
      // The longest text before a blank that names a program, as the classic shell finds it.
      {"/opt/My App/run -x %1", TArgv{{"/opt/My App/run -x", Url}}},
      {"/opt/My App/run -y %1", TArgv{{"/opt/My App/run", "-y", Url}}},
      {"/path/rec %1", TArgv{{"/path/rec", Url}}},
      {"/path/rec \"%1\"", TArgv{{"/path/rec", Url}}},
      // The classic rules for the arguments: quotes, "" inside quotes, backslashes.
      {"/path/rec \"a b\" c\\d e\\\\\"f g\" h\\\"i \"j\"\"k\"",
       TArgv{{"/path/rec", "a b", "c\\d", "e\\f g", "h\"i", "j\"k", Url}}},
      {"/path/rec \"unclosed %1", TArgv{{"/path/rec", "unclosed " + Url}}},
      {"/path/rec %1 %1", TArgv{{"/path/rec", Url, Url}}},
      {"/path/rec %2 %%1", TArgv{{"/path/rec", "%2", "%" + Url}}},
      // Nothing that names a program: nothing to start.
      {"\"C:\\Program Files\\Internet Explorer\\iexplore.exe\" -nohome", std::nullopt},
      {"C:\\Program Files\\Internet Explorer\\iexplore.exe %1", std::nullopt},
      {"firefox-not-installed %1", std::nullopt},
      {"\"/usr/bin/browser", std::nullopt},
      {"\"/usr/bin/browser\"x %1", std::nullopt},
      {"\"usr/bin/browser\" %1", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"\"\" %1", std::nullopt},
  };
  for (const auto& C : Cases) {
    const auto Command = kv::shell::SplitCommandLine(C.Line, Url, Resolve);
    TArgv Argv;
    if (Command) {
      Argv.emplace();
      Argv->push_back(Command->Program);
      Argv->insert(Argv->end(), Command->Arguments.begin(), Command->Arguments.end());
    }
    EXPECT_EQ(Argv, C.Argv) << C.Line;
  }
  // The address goes in whole: what it holds is never split or read again.
  const std::string Hostile = "http://x/%1 \"q\" %L \\\" $(y)";
  EXPECT_EQ(kv::shell::SplitCommandLine("/path/rec \"%1\"", Hostile, Resolve)->Arguments,
            std::vector<std::string>{Hostile});
  // Zero bytes are refused, not cut at.
  EXPECT_EQ(kv::shell::SplitCommandLine("/path/rec %1", "http://x/\0/bin/sh"s, Resolve),
            std::nullopt);
  EXPECT_EQ(kv::shell::SplitCommandLine("/path/rec\0 %1"s, Url, Resolve), std::nullopt);
  // An empty document adds nothing.
  EXPECT_EQ(kv::shell::SplitCommandLine("/path/rec", "", Resolve)->Arguments,
            std::vector<std::string>{});
}

// A key 40,000 levels deep (an 80 KB file) costs what its text does: keys deeper than the
// classic registry's 512 levels are passed over, and no ancestor path is stored apart.
TEST(RegistryFile, DeepKeysAreBounded) {
  const auto Deep = [](std::size_t Levels) {
    std::string Path = "HKEY_CLASSES_ROOT";
    for (std::size_t I = 0; I < Levels; ++I)
      Path += "\\a";
    return Path;
  };
  std::string Text = "REGEDIT4\n[" + Deep(40000) + "]\n@=\"deep\"\n";
  for (int I = 0; I < 1000; ++I)
    Text += "\"v" + std::to_string(I) + "\"=\"x\"\n";
  Text += "[" + Deep(512) + "]\n@=\"at the limit\"\n";
  const THive Hive = THive::Parse(Text);
  EXPECT_FALSE(Hive.HasKey(Deep(40000)));
  EXPECT_FALSE(Hive.HasKey(Deep(513)));
  EXPECT_TRUE(Hive.HasKey(Deep(511)));
  ASSERT_NE(Hive.Value(Deep(512), ""), nullptr);
  EXPECT_EQ(Hive.Value(Deep(512), "")->Text, "at the limit");
  EXPECT_EQ(Hive.Value(Deep(512), "v1"), nullptr);

  // Keys deleted with everything below them, however deep.
  THive Copy = THive::Parse(Text + "[-HKEY_CLASSES_ROOT\\a]\n");
  EXPECT_FALSE(Copy.HasKey("HKEY_CLASSES_ROOT\\a"));
  EXPECT_FALSE(Copy.HasKey(Deep(512)));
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
  EXPECT_EQ(Desktop.ReadString(""), Starts("share/applications/browser.desktop"));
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
