// The hyperlink label: address checks, its colours and hand cursor under real mouse input, the
// link menu, copying, and opening addresses through a registry export that names the tests'
// recorder program, hostile addresses included.

#include "Clipbrd.h"
#include "KVLabels.h"
#include "KVRoutines.h"
#include "Menus.h"
#include "Registry.h"
#include "Streaming.h"
#include "Win32.h"
#include "raster/DeviceContext.h"
#include "raster/Surface.h"
#include "support/FormFixture.h"
#include "support/ProgramFiles.h"
#include "support/SurfaceProbe.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using namespace std::string_literals;

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::MouseButton;

TEST(KVUrlLabel, StartsAsALink) {
  TKVUrlLabel Label(nullptr);
  EXPECT_EQ(Label.TextColors()->Colors()->Color(), clBlue);
  EXPECT_EQ(Label.TextColors()->Colors()->HoverColor(), clRed);
  EXPECT_EQ(Label.TextColors()->Colors()->DownColor(), clWindowText);
  EXPECT_EQ(Label.Font()->Color(), TKVLabel(nullptr).Font()->Color());
  EXPECT_TRUE(Label.NewWindow());
  EXPECT_EQ(Label.Url(), "");
  EXPECT_TRUE(static_cast<bool>(Label.OnClick));
  EXPECT_EQ(Label.PopupMenu(), nullptr);
  ASSERT_EQ(Label.LinkMenu()->Items()->Count(), 2);
  EXPECT_EQ(Label.LinkMenu()->Items()->Items(0)->Caption(), "Link öffnen");
  EXPECT_EQ(Label.LinkMenu()->Items()->Items(1)->Caption(), "Linkaddresse kopieren");
}

TEST(KVUrlLabel, AddressesAreCheckedAndCompleted) {
  const struct {
    const char* Before;
    const char* Value;
    const char* Stored; // nullptr: refused with the invalid-address error
  } Cases[] = {
      {"", "www.example.org", "http://www.example.org"},
      {"", "see www.example.org", nullptr}, // "www." elsewhere is not completed
      {"", "see http://example.org", "see http://example.org"},
      {"", "HTTP://example.org", nullptr},
      {"", "https://example.org/a?b=c", "https://example.org/a?b=c"},
      {"", "HTTPS://example.org", nullptr},
      {"", "https:example.org", nullptr},
      {"", "mailto:someone@example.org", "mailto:someone@example.org"},
      {"", "someone@example.org", nullptr},
      {"", "prospero://x", "prospero://x"},
      {"", "news:comp.lang", "news:comp.lang"},
      {"", "", ""},                        // empty onto empty: nothing happens
      {"http://example.org", "", nullptr}, // raises with an empty quoted name
      {"http://www.a.example", "www.a.example", "http://www.a.example"},
  };
  for (const auto& C : Cases) {
    TKVUrlLabel Label(nullptr);
    Label.SetCaption("Caption");
    if (*C.Before) Label.SetUrl(C.Before);
    if (C.Stored) {
      Label.SetUrl(C.Value);
      EXPECT_EQ(Label.Url(), C.Stored) << C.Value;
    } else {
      try {
        Label.SetUrl(C.Value);
        ADD_FAILURE() << "accepted " << C.Value;
      } catch (const KVException& E) {
        EXPECT_EQ(E.Message(), "'" + String(C.Value) + "' is not a valid linkaddress.");
      }
      EXPECT_EQ(Label.Url(), C.Before) << C.Value;
    }
    EXPECT_EQ(Label.Caption(), "Caption") << "the caption is never touched";
  }
}

// A zero byte would cut the address short where it is handed on as a C string, so that the
// known prefix after it lets a program's path before it through; no control character is part
// of an address.
TEST(KVUrlLabel, AddressesWithControlCharactersAreRefused) {
  const std::string Refused[] = {"/path/prog\0http://x/"s, "http://x/\0y"s,    "www.\0x"s,
                                 "http://x/line\nbreak",   "http://x/\x1B[2J", "http://x/\x7F",
                                 "http://x/\xC2\x85",      "\thttp://x/"};
  for (const std::string& Value : Refused) {
    TKVUrlLabel Label(nullptr);
    Label.SetUrl("http://before");
    try {
      Label.SetUrl(Value);
      ADD_FAILURE() << "accepted " << Value;
    } catch (const KVException& E) {
      const String Shown = Value.starts_with("www.") ? "http://" + Value : Value;
      EXPECT_EQ(E.Message(), "'" + Shown + "' is not a valid linkaddress.");
    }
    EXPECT_EQ(Label.Url(), "http://before");
  }
  // Characters above the controls are text like any other.
  TKVUrlLabel Label(nullptr);
  Label.SetUrl("http://example.org/\xC2\xA0\xE2\x80\xA8");
  EXPECT_EQ(Label.Url(), "http://example.org/\xC2\xA0\xE2\x80\xA8");
}

TEST(KVUrlLabel, AStoredInvalidAddressFailsTheLoad) {
  const String Text = "object Form1: TForm\n"
                      "  object Link: TKVUrlLabel\n"
                      "    Url = 'example.org'\n"
                      "  end\n"
                      "end\n";
  try {
    delete TReader::ReadNew(Text);
    ADD_FAILURE() << "the description was read";
  } catch (const Exception& E) {
    EXPECT_NE(E.Message().find("'example.org' is not a valid linkaddress."), String::npos)
        << E.Message();
  }
  auto* Good = TReader::ReadNew("object Form1: TForm\n  object Link: TKVUrlLabel\n"
                                "    NewWindow = False\n    Url = 'www.example.org'\n  end\nend\n");
  auto* Link = static_cast<TKVUrlLabel*>(Good->FindComponent("Link"));
  ASSERT_NE(Link, nullptr);
  EXPECT_EQ(Link->Url(), "http://www.example.org");
  EXPECT_FALSE(Link->NewWindow());
  delete Good;
}

class KVUrlLabelInput : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    Label = new TKVUrlLabel(Form);
    Label->SetParent(Form);
    Label->SetName("Link");
    Label->SetBounds(20, 20, 100, 20);
    Label->SetCaption("WWWWWWWW");
    Process();
  }

  // The queued right click that opens a popup menu, and the key that closes it again.
  void RightClickAndClose() {
    const TPoint P = Centre(Label);
    Queue(Event::MouseMove(P));
    Queue(Event::MouseDown(MouseButton::Right, P));
    Queue(Event::MouseUp(MouseButton::Right, P));
    Queue(Event::KeyDown(VK_ESCAPE));
    Queue(Event::KeyUp(VK_ESCAPE));
    Process();
  }

  TKVUrlLabel* Label = nullptr;
};

// Blue at rest, red under the mouse with the hand cursor, which stays after the mouse leaves.
TEST_F(KVUrlLabelInput, HoverTurnsRedWithAHand) {
  const TRect Area = Label->BoundsRect();
  const auto Shows = [&](TColor Color) {
    Pixel(0, 0); // paints what is pending
    const TRect R = ColorBounds(Form->Surface(), Area, Color);
    return !IsRectEmpty(&R);
  };
  EXPECT_TRUE(Shows(clBlue));
  EXPECT_FALSE(Shows(clRed));
  EXPECT_NE(Label->Cursor(), crHandPoint);
  MoveTo(Label);
  EXPECT_EQ(Label->Cursor(), crHandPoint);
  EXPECT_TRUE(Shows(clRed));
  EXPECT_FALSE(Shows(clBlue));
  MoveTo(Form, 300, 250);
  EXPECT_TRUE(Shows(clBlue));
  EXPECT_EQ(Label->Cursor(), crHandPoint);
}

TEST_F(KVUrlLabelInput, TheFirstRightClickShowsTheLinkMenuAndKeepsIt) {
  RightClickAndClose();
  EXPECT_EQ(Label->PopupMenu(), Label->LinkMenu());
  EXPECT_EQ(Label->LinkMenu()->PopupComponent(), Label);

  // A label with a menu of its own never shows the link menu.
  // (A menu without items never opens, so the click needs nothing to close it.)
  auto* Own = new TPopupMenu(Form);
  auto* Other = new TKVUrlLabel(Form);
  Other->SetParent(Form);
  Other->SetBounds(20, 100, 100, 20);
  Other->SetPopupMenu(Own);
  Click(Other, MouseButton::Right);
  EXPECT_EQ(Other->PopupMenu(), Own);
}

TEST_F(KVUrlLabelInput, CopyPutsTheAddressOnTheClipboard) {
  Label->SetUrl("www.example.org/a b");
  Clipboard()->SetAsText("before");
  Label->LinkMenu()->Items()->Items(1)->Click();
  EXPECT_EQ(Clipboard()->AsText(), "http://www.example.org/a b");
}

// Opening, through an export that names the recorder as the handler of two schemes.
class KVUrlLabelOpen : public KVUrlLabelInput {
protected:
  void SetUp() override {
    KVUrlLabelInput::SetUp();
    const std::string Command = "@=\"\\\"" + RecorderProgram() + "\\\" \\\"%1\\\"\"\n";
    TRegistry::SetRegistryFile(Dir.Write(
        "classes.reg", "Windows Registry Editor Version 5.00\n\n"
                       "[HKEY_CLASSES_ROOT\\http\\shell\\open\\command]\n" +
                           Command +
                           // A hostile export maps an option-like scheme too: the refusal must
                           // hold even where a handler is found.
                           "[HKEY_CLASSES_ROOT\\-http\\shell\\open\\command]\n" + Command));
  }
  void TearDown() override {
    TRegistry::SetRegistryFile("");
    ::unsetenv("KV_RECORD_ARGS_TO");
    KVUrlLabelInput::TearDown();
  }
  std::string RecordTo(const std::string& Name) {
    const std::string File = Dir / Name;
    ::setenv("KV_RECORD_ARGS_TO", File.c_str(), 1);
    return File;
  }

  TScratchDir Dir;
};

TEST_F(KVUrlLabelOpen, AClickHandsTheAddressOverAsOneArgument) {
  const char* const Addresses[] = {
      "http://example.org/a b",           "http://example.org/\"q\" 'r'",
      "http://example.org/;rm -rf ~",     "http://example.org/$(touch pwned)",
      "http://example.org/`touch pwned`", "http://example.org/%1 %* \\\"",
  };
  int N = 0;
  for (const bool NewWindow : {true, false}) {
    Label->SetNewWindow(NewWindow);
    for (const char* Address : Addresses) {
      Label->SetUrl(Address);
      const std::string File = RecordTo("click" + std::to_string(N++));
      Click(Label);
      EXPECT_EQ(RecordedArguments(File), std::vector<std::string>{Address}) << Address;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(Dir / "pwned"));
}

// Waits a little and tells whether a program was started and wrote File.
bool Started(const std::string& File) {
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  return std::filesystem::exists(File);
}

// An empty address starts nothing, whatever the registry holds for shell\open\command right
// under the root, which is where an empty address looks.
TEST_F(KVUrlLabelOpen, AnEmptyAddressStartsNothing) {
  const std::string Command = "@=\"\\\"" + RecorderProgram() + "\\\"\"\n";
  TRegistry::SetRegistryFile(Dir.Write("root.reg", "Windows Registry Editor Version 5.00\n\n"
                                                   "[HKEY_CLASSES_ROOT\\shell\\open\\command]\n" +
                                                       Command));
  ASSERT_EQ(GetUrlHandler(""), RecorderProgram());
  const std::string File = RecordTo("empty");
  ASSERT_EQ(Label->Url(), "");
  Click(Label);
  Label->SetNewWindow(false);
  Click(Label);
  Label->LinkMenu()->Items()->Items(0)->Click();
  EXPECT_FALSE(Started(File));
}

// A registered handler that is no program starts nothing, not the desktop's opener with its
// text either; a classic command line is split as the classic platform splits it.
TEST_F(KVUrlLabelOpen, AHandlerThatIsNoProgramStartsNothing) {
  // The recorder as the desktop's opener: it must never be asked.
  std::filesystem::create_directories(Dir.Path() / "bin");
  std::filesystem::create_symlink(RecorderProgram(), Dir.Path() / "bin" / "xdg-open");
  const char* OldPath = std::getenv("PATH");
  const std::string SavedPath = OldPath ? OldPath : "";
  ::setenv("PATH", ((Dir / "bin") + ":" + SavedPath).c_str(), 1);
  Label->SetUrl("http://example.org/x");
  int N = 0;
  for (const std::string& Stored :
       {std::string("firefox-not-installed"),
        std::string("\\\"C:\\\\Program Files\\\\Internet Explorer\\\\iexplore.exe\\\" -nohome"),
        std::string("\\\"/nowhere/rec\\\" \\\"%1\\\"")}) {
    TRegistry::SetRegistryFile(
        Dir.Write("bad.reg", "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_CLASSES_ROOT\\http\\shell\\open\\command]\n"
                             "@=\"" +
                                 Stored + "\"\n"));
    const std::string File = RecordTo("bad" + std::to_string(N++));
    Label->SetNewWindow(true);
    Click(Label);
    Label->SetNewWindow(false);
    Click(Label);
    EXPECT_FALSE(Started(File)) << Stored;
  }
  // Unquoted, the handler is the whole line: no program by that name, nothing started. Asked
  // by its address, the shell splits the line and starts the program with the address.
  TRegistry::SetRegistryFile(
      Dir.Write("unquoted.reg", "Windows Registry Editor Version 5.00\n\n"
                                "[HKEY_CLASSES_ROOT\\http\\shell\\open\\command]\n"
                                "@=\"" +
                                    RecorderProgram() + " %1\"\n"));
  const std::string Whole = RecordTo("whole");
  Label->SetNewWindow(true);
  Click(Label);
  EXPECT_FALSE(Started(Whole));
  Label->SetNewWindow(false);
  Click(Label);
  EXPECT_EQ(RecordedArguments(Whole), std::vector<std::string>{"http://example.org/x"});
  ::setenv("PATH", SavedPath.c_str(), 1);
}

// The desktop's handler in its own folders: an entry of the form snap packages install, whose
// program is "env", gets its whole argument vector with the address where %u stands.
TEST_F(KVUrlLabelOpen, TheDesktopsHandlerGetsItsWholeExecLine) {
  TRegistry::SetRegistryFile("");
  const char* Names[] = {"HOME",          "XDG_CONFIG_HOME",  "XDG_CONFIG_DIRS",    "XDG_DATA_HOME",
                         "XDG_DATA_DIRS", "KV_REGISTRY_FILE", "XDG_CURRENT_DESKTOP"};
  std::vector<std::pair<const char*, std::optional<std::string>>> Saved;
  for (const char* Name : Names) {
    const char* Old = std::getenv(Name);
    Saved.emplace_back(Name, Old ? std::optional<std::string>(Old) : std::nullopt);
    ::setenv(Name, (Dir / Name).c_str(), 1);
  }
  ::unsetenv("KV_REGISTRY_FILE");
  const std::string File = Dir / "from-entry";
  Dir.Write("XDG_CONFIG_HOME/mimeapps.list",
            "[Default Applications]\nx-scheme-handler/http=browser.desktop\n");
  Dir.Write("XDG_DATA_DIRS/applications/browser.desktop",
            "[Desktop Entry]\nType=Application\nName=Browser\nExec=env BAMF_DESKTOP_FILE_HINT=x "
            "\"KV_RECORD_ARGS_TO=" +
                File + "\" \"" + RecorderProgram() + "\" --new-window %u\n");
  Label->SetUrl("http://example.org/a b");
  for (const bool NewWindow : {true, false}) {
    Label->SetNewWindow(NewWindow);
    std::filesystem::remove(File);
    Click(Label);
    EXPECT_EQ(RecordedArguments(File),
              (std::vector<std::string>{"--new-window", "http://example.org/a b"}))
        << NewWindow;
  }
  for (const auto& [Name, Value] : Saved)
    Value ? ::setenv(Name, Value->c_str(), 1) : ::unsetenv(Name);
}

// An address that begins with "-" is never handed to a program, by either way of opening.
TEST_F(KVUrlLabelOpen, AnAddressLikeAnOptionIsNeverHandedOver) {
  Label->SetUrl("-http://example.org");
  const std::string File = RecordTo("never");
  Click(Label);
  Label->SetNewWindow(false);
  Click(Label);
  Label->LinkMenu()->Items()->Items(0)->Click();
  // Nothing started: the recorder (which is also the handler of "-http") wrote nothing.
  EXPECT_FALSE(std::filesystem::exists(File));
}

// A handler of the program's own replaces opening on a click; the menu still opens.
TEST_F(KVUrlLabelOpen, AnOwnClickHandlerReplacesOpening) {
  Label->SetUrl("http://example.org/menu");
  int Clicks = 0;
  Label->OnClick = [&](TObject*) { ++Clicks; };
  const std::string Menu = RecordTo("menu");
  Click(Label);
  EXPECT_EQ(Clicks, 1);
  Label->LinkMenu()->Items()->Items(0)->Click();
  EXPECT_EQ(RecordedArguments(Menu), std::vector<std::string>{"http://example.org/menu"});
}

} // namespace
