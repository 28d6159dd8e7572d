// The file dialogs on a folder of the test's own: what the list shows for each type and option,
// moving between folders, completion of typed names, the checks and questions before the dialog
// closes (overwrite, must exist, default extension), several files at once, a folder that
// cannot be read, names with odd bytes, and a few pixels of the look.

#include "FileDialogs.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "ScriptCommands.h"
#include "StdCtrls.h"
#include "support/FormFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::MouseButton;
namespace fs = std::filesystem;

using TStep = std::function<void(TForm&)>;

// Drives the open and save dialogs through queued input inside a private temporary folder, and
// checks what they list, show and return. SetUp makes the folder and remembers the working folder;
// Make fills the folder, and Run makes it the working folder, hands the steps to WhileModal and
// then calls Execute, which returns only once the dialog has closed. Each step receives the
// topmost modal form, so it can read the dialog or a message box over it and queue the keys and
// clicks whose effect the next step sees. Dialog parts are found by component name, and TearDown
// restores the working folder and permissions before deleting the folder.
class FileDialogsTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    // The working folder is saved because Run and the dialogs change it, and TearDown puts it
    // back.
    FWorking = fs::current_path();
    // mkdtemp replaces the Xs in place, so the template must be a writable array; the assertion
    // stops the test if no folder could be made.
    char Template[] = "/tmp/kvfiledlg-XXXXXX";
    ASSERT_NE(mkdtemp(Template), nullptr);
    Folder = Template;
  }
  void TearDown() override {
    // The process leaves the folder before it is deleted.
    fs::current_path(FWorking);
    std::error_code Ignored;
    // A test may have cleared every permission on locked; they are given back so remove_all can
    // enter it. The error_code overloads keep a missing path from throwing.
    fs::permissions(Folder + "/locked", fs::perms::owner_all, Ignored);
    fs::remove_all(Folder, Ignored);
    FormFixture::TearDown();
  }

  // Files (a name ending in '/' is a folder) in the test's folder.
  void Make(std::initializer_list<String> Names) {
    for (const String& Name : Names) {
      const fs::path Path = Folder + "/" + Name;
      // A folder name is created with all its parents, and a file first gets its parent folders,
      // then one byte of content.
      fs::create_directories(Name.ends_with('/') ? Path : Path.parent_path());
      if (!Name.ends_with('/')) std::ofstream(Path) << "x";
    }
  }

  // Runs Execute from the test's folder as the working folder; each step runs when the loop
  // of the topmost modal form (the dialog or a message over it) has handled all input.
  bool Run(TOpenDialog& Dialog, std::vector<TStep> Steps) {
    fs::current_path(Folder);
    // The steps are handed over before Execute, because Execute does not return until the dialog
    // closes and the steps run inside its loop.
    WhileModal<TForm>(std::move(Steps));
    const bool Chosen = Dialog.Execute();
    // Only the fixture's own form may remain, so the dialog's form must be gone by the time
    // Execute returns.
    EXPECT_EQ(Screen->FormCount(), 1) << "the dialog is freed";
    return Chosen;
  }

  template <class T = TControl> static T* Part(TForm& Dialog, const char* Name) {
    // dynamic_cast gives null for an unknown name or a part of another type, and the expectation
    // then names the part.
    auto* C = dynamic_cast<T*>(Dialog.FindComponent(Name));
    EXPECT_NE(C, nullptr) << Name;
    return C;
  }
  static std::vector<String> Shown(TForm& Dialog) {
    std::vector<String> Names;
    // The rows, in the order the list shows them.
    TStrings* Items = Part<TListBox>(Dialog, "FileList")->Items();
    for (int I = 0; I < Items->Count(); ++I)
      Names.push_back(Items->Strings(I));
    return Names;
  }
  static String LookingIn(TForm& Dialog) {
    auto* Combo = Part<TComboBox>(Dialog, "LookInCombo");
    return Combo->Text();
  }
  // The message box over the dialog: its text, then it is answered with Key.
  static String MessageText(TForm& Box) { return Part<TLabel>(Box, "Message")->Caption(); }

  void QueueType(const String& Text) { Queue(Event::TextInput(Text)); }
  void QueueRowClick(TForm& Dialog, const String& Name, bool Shift = false, bool Twice = false) {
    auto* List = Part<TListBox>(Dialog, "FileList");
    const int Index = List->Items()->IndexOf(Name);
    // A name missing from the list fails here and returns from the helper before any event is
    // queued.
    ASSERT_GE(Index, 0) << Name;
    // Aims 30 pixels into the row at its vertical middle, after a move so the pointer first
    // arrives there. Shift on the press extends the selection, and Twice adds a double-click event
    // and a second release after the first click.
    const TRect R = List->ItemRect(Index);
    const TPoint P = ScreenPoint(List, R.left + 30, (R.top + R.bottom) / 2);
    Queue(Event::MouseMove(P));
    Event Down = Event::MouseDown(MouseButton::Left, P);
    Down.Modifiers.Shift = Shift;
    Queue(Down);
    Queue(Event::MouseUp(MouseButton::Left, P));
    if (Twice) {
      Queue(Event::MouseDoubleClick(MouseButton::Left, P));
      Queue(Event::MouseUp(MouseButton::Left, P));
    }
  }

  // The temporary folder, without a trailing slash; expected paths are built as Folder + "/" +
  // name.
  String Folder;

private:
  fs::path FWorking;
};

TEST_F(FileDialogsTest, MasksAndQuotedNames) {
  const struct {
    const char* Name;
    const char* Mask;
    bool Matches;
  } Masks[] = {
      {"a.txt", "*.txt", true},
      {"A.TXT", "*.txt", true},
      {"a.txt.bak", "*.txt", false},
      {"Makefile", "*.*", true},
      {"a.doc", "*.txt;*.doc", true},
      {"a.doc", "*.txt; *.doc", true},
      {"ab", "a?", true},
      {"a", "a?", false},
      {"report-2026.txt", "r*2?26*", true},
      {"x", "", false},
      {"aaab", "*a*b", true},
      {"aaa", "*a*b", false},
  };
  // Matching ignores case and covers the whole name, so a.txt.bak fails *.txt. *.* also takes a
  // name without a dot, ';' separates masks with any following space ignored, '?' stands for
  // exactly one character, and an empty mask matches nothing.
  for (const auto& M : Masks)
    EXPECT_EQ(MatchesFileMask(M.Name, M.Mask), M.Matches) << M.Name << " ~ " << M.Mask;

  using TNames = std::vector<String>;
  const struct {
    const char* Text;
    std::optional<TNames> Names;
  } Lists[] = {
      {R"("a" "b c")", TNames{"a", "b c"}}, {R"( "one" )", TNames{"one"}},
      {R"("a""b")", std::nullopt},          {R"("open)", std::nullopt},
      {R"(plain name)", std::nullopt},      {R"("")", std::nullopt},
  };
  // A list comes back only when the whole text is quoted names separated by spaces; touching
  // quotes, an unclosed quote, unquoted text or an empty name give nullopt.
  for (const auto& L : Lists)
    EXPECT_EQ(SplitQuotedNames(L.Text), L.Names) << L.Text;
}

TEST_F(FileDialogsTest, ListsFoldersFirstThenFilesOfTheChosenType) {
  Make({"b.txt", "A.TXT", "c.doc", ".hidden.txt", "sub/", "Zed/", ".git/"});
  const struct {
    TOpenOptions Options;
    int FilterIndex;
    const char* FileName; // a pattern here stands for the type
    std::vector<String> Expected;
  } Cases[] = {
      {{}, 1, "", {"sub", "Zed", "A.TXT", "b.txt"}},
      {{}, 2, "", {"sub", "Zed", "A.TXT", "b.txt", "c.doc"}},
      {{}, 1, "*.doc", {"sub", "Zed", "c.doc"}},
      {{ofForceShowHidden}, 1, "", {".git", "sub", "Zed", ".hidden.txt", "A.TXT", "b.txt"}},
  };
  // Folders come first, then files of the chosen type, each group sorted without regard to case
  // (sub before Zed, A.TXT before b.txt). Names starting with a dot appear only with
  // ofForceShowHidden. A pattern in FileName replaces the filter's mask, and FilterIndex counts
  // from 1.
  for (const auto& C : Cases) {
    TOpenDialog Dialog(nullptr);
    // The filter holds pairs of description and mask separated by '|'; index 2 is *.*.
    Dialog.SetFilter("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*");
    Dialog.SetFilterIndex(C.FilterIndex);
    Dialog.SetFileName(C.FileName);
    Dialog.SetOptions(C.Options);
    std::vector<String> Seen;
    // Each run only looks and then cancels, so Execute returns false.
    EXPECT_FALSE(Run(Dialog, {[&](TForm& D) {
                       Seen = Shown(D);
                       QueueKey(VK_ESCAPE);
                     }}));
    EXPECT_EQ(Seen, C.Expected);
  }

  // Choosing the other type in the box lists its files and tells the program.
  TOpenDialog Dialog(nullptr);
  Dialog.SetFilter("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*");
  int TypeChanges = 0;
  Dialog.OnTypeChange = [&](TObject*) { ++TypeChanges; };
  std::vector<String> Seen;
  EXPECT_FALSE(Run(Dialog, {[&](TForm&) {
                              // These keys move the type box to the second entry, whose list holds
                              // all five names, and raise OnTypeChange once.
                              QueueKey('T', {.Alt = true});
                              QueueKey(VK_DOWN);
                            },
                            [&](TForm& D) {
                              Seen = Shown(D);
                              QueueKey(VK_ESCAPE);
                            }}));
  EXPECT_EQ(Seen.size(), 5u);
  EXPECT_EQ(TypeChanges, 1);
  EXPECT_EQ(Dialog.FilterIndex(), 1) << "cancelling keeps the type the program set";
}

TEST_F(FileDialogsTest, MovesBetweenFolders) {
  Make({"sub/deeper/", "sub/inner.txt", "top.txt"});
  TOpenDialog Dialog(nullptr);
  std::vector<String> Folders;
  Dialog.OnFolderChange = [&](TObject*) { Folders.push_back(Dialog.CurrentFolder()); };
  std::vector<std::vector<String>> Seen;
  String Combo;
  const auto Look = [&](TForm& D) { Seen.push_back(Shown(D)); };
  EXPECT_FALSE(
      Run(Dialog,
          {// A folder name typed and confirmed opens it, and so does a double click on a folder.
           [&](TForm&) {
             QueueType("sub");
             QueueKey(VK_RETURN);
           },
           [&](TForm& D) {
             Look(D);
             Combo = LookingIn(D);
             QueueRowClick(D, "deeper", false, true);
           },
           // Backspace in the list and the button go up; a typed path with ".." works too.
           [&](TForm& D) {
             Look(D);
             // The list is clicked first so that Backspace goes to it rather than to the name box.
             QueueClick(Centre(Part(D, "FileList")));
             QueueKey(VK_BACK);
           },
           [&](TForm& D) {
             Look(D);
             QueueClick(Centre(Part(D, "UpButton")));
           },
           [&](TForm& D) {
             Look(D);
             QueueClick(Centre(Part(D, "FileNameEdit")));
             QueueType("sub/deeper/../..");
             QueueKey(VK_RETURN);
           },
           // A pattern lists only the files that match it.
           [&](TForm& D) {
             Look(D);
             QueueType("sub/*.txt");
             QueueKey(VK_RETURN);
           },
           [&](TForm& D) {
             Look(D);
             QueueKey(VK_ESCAPE);
           }}));
  // Each step first records the list produced by the previous step's input: sub opened, the empty
  // deeper opened, Backspace back to sub, the button up to Folder, ../.. leaving Folder unchanged,
  // and the pattern opening sub again.
  const std::vector<std::vector<String>> Expected = {
      {"deeper", "inner.txt"}, {}, {"deeper", "inner.txt"}, {"sub", "top.txt"}, {"sub", "top.txt"},
      {"deeper", "inner.txt"}};
  // The last entry still holds the folder deeper, since the pattern narrows only the files.
  EXPECT_EQ(Seen, Expected);
  EXPECT_EQ(Combo, Folder + "/sub");
  // OnFolderChange fires once per move; the ../.. step resolves to the folder already shown and
  // adds nothing, so Folder appears only once.
  const std::vector<String> ExpectedFolders = {Folder + "/sub", Folder + "/sub/deeper",
                                               Folder + "/sub", Folder, Folder + "/sub"};
  // The first visit of the start folder happens before the dialog shows.
  ASSERT_GE(Folders.size(), 1u);
  EXPECT_EQ(std::vector<String>(Folders.begin() + 1, Folders.end()), ExpectedFolders);
}

TEST_F(FileDialogsTest, CompletesTypedNames) {
  Make({"report-2025.txt", "report-2026.txt", "readme.md", "räume.txt", "rätsel.txt", "büro.txt",
        "bär.txt"});
  const struct {
    std::vector<const char*> Typed; // one input event each
    const char* Text;
    int SelStart, SelLength;
  } Cases[] = {
      {{"rep"}, "report-202", 3, 7},
      {{"r"}, "r", 1, 0},
      {{"rea"}, "readme.md", 3, 6},
      {{"rep", "ort-2026"}, "report-2026.txt", 11, 4},
      {{"x"}, "x", 1, 0},
      {{"r\xC3\xA4"}, "r\xC3\xA4", 3, 0},
      {{"r\xC3\xA4u"}, "r\xC3\xA4ume.txt", 4, 6},
      {{"b"}, "b", 1, 0}, // "bär" and "büro" share a byte of their second character
  };
  // Completion adds the part common to all matching names and selects it: rep gives report-202
  // with 7 bytes selected from position 3, while r and x add nothing. Positions count bytes, so
  // with rep then ort-2026 the second piece replaces the selection, and .txt is selected from 11.
  // After r and the two-byte character, SelStart is 3.
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    TOpenDialog Dialog(nullptr);
    String Text;
    int SelStart = -1, SelLength = -1;
    std::vector<TStep> Steps;
    for (const char* Piece : C.Typed)
      Steps.push_back([this, Piece](TForm&) { QueueType(Piece); });
    Steps.push_back([&](TForm& D) {
      auto* Edit = Part<TEdit>(D, "FileNameEdit");
      Text = Edit->Text();
      SelStart = Edit->SelStart();
      SelLength = Edit->SelLength();
      QueueKey(VK_ESCAPE);
    });
    EXPECT_FALSE(Run(Dialog, Steps));
    EXPECT_EQ(Text, C.Text);
    EXPECT_EQ(SelStart, C.SelStart);
    EXPECT_EQ(SelLength, C.SelLength);
  }
  // Deleting the completed part does not complete again.
  TOpenDialog Dialog(nullptr);
  // report-2025 completes to report-2025.txt with .txt selected; Backspace deletes the selection
  // and nothing is completed again, so Enter accepts the bare name.
  EXPECT_TRUE(Run(Dialog, {[&](TForm&) { QueueType("report-2025"); },
                           [&](TForm&) {
                             QueueKey(VK_BACK);
                             QueueKey(VK_RETURN);
                           }}));
  EXPECT_EQ(Dialog.FileName(), Folder + "/report-2025");
}

TEST_F(FileDialogsTest, SaveAsksBeforeReplacingAndAddsTheDefaultExtension) {
  Make({"old.txt"});
  const struct {
    const char* Typed;
    WORD Answer; // to the question, 0 when none is expected
    bool Chosen;
    const char* Name;
    bool ExtensionDifferent;
  } Cases[] = {
      {"old.txt", VK_RETURN, true, "old.txt", false},
      {"old", VK_RETURN, true, "old.txt", false},
      {"old.txt", VK_ESCAPE, false, "", true},
      {"new", 0, true, "new.txt", false},
      {"new.md", 0, true, "new.md", true},
  };
  // With DefaultExt txt, a name without an extension gets .txt, so old becomes the existing
  // old.txt and is asked about, while new is not. Enter answers yes; Escape returns to the dialog,
  // and a further Escape cancels. ofExtensionDifferent ends set only when the chosen extension is
  // not txt, and it keeps the program's setting on cancel.
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Typed);
    TSaveDialog Dialog(nullptr);
    Dialog.SetDefaultExt("txt");
    Dialog.SetOptions({ofOverwritePrompt, ofExtensionDifferent});
    String Caption, Question;
    std::vector<TStep> Steps = {[&](TForm& D) {
      Caption = D.Caption();
      QueueType(C.Typed);
      QueueKey(VK_RETURN);
    }};
    // An Answer of 0 means no message box appears, so no step is added for one.
    if (C.Answer != 0)
      Steps.push_back([&](TForm& Box) {
        Question = MessageText(Box);
        QueueKey(C.Answer);
      });
    if (!C.Chosen) Steps.push_back([&](TForm&) { QueueKey(VK_ESCAPE); });
    EXPECT_EQ(Run(Dialog, Steps), C.Chosen);
    EXPECT_EQ(Caption, "Speichern unter");
    if (C.Answer != 0) {
      EXPECT_EQ(Question, "old.txt existiert bereits.\nMöchten Sie sie ersetzen?");
    }
    EXPECT_EQ(Dialog.FileName(), C.Chosen ? Folder + "/" + C.Name : String());
    EXPECT_EQ(Dialog.Options().Contains(ofExtensionDifferent), C.ExtensionDifferent);
  }
}

TEST_F(FileDialogsTest, OpenRefusesWhatMustExist) {
  Make({"notes.txt", "Makefile", "sub/"});
  const struct {
    TOpenOptions Options;
    const char* Typed;
    const char* Refusal; // the message's first line, or nothing when the name is taken
    const char* Name;
  } Cases[] = {
      {{ofFileMustExist}, "missing.txt", "missing.txt", ""},
      {{ofFileMustExist}, "notes", nullptr, "notes.txt"},
      {{ofFileMustExist}, "Makefile", nullptr, "Makefile"},
      {{ofPathMustExist}, "nowhere/x.txt", "", ""},
      {{ofPathMustExist}, "sub/fresh.txt", nullptr, "sub/fresh.txt"},
      {{}, "fresh.txt", nullptr, "fresh.txt"},
  };
  // ofFileMustExist refuses missing.txt, naming it as typed, but accepts notes once the default
  // extension makes it notes.txt, and accepts Makefile as it stands. ofPathMustExist refuses a
  // name in a missing folder and accepts a new file in sub, and with neither option a new name
  // passes.
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Typed);
    TOpenDialog Dialog(nullptr);
    Dialog.SetDefaultExt("txt");
    // ofNoChangeDir leaves the working folder at the test folder when the dialog closes.
    Dialog.SetOptions(C.Options + TOpenOptions{ofNoChangeDir});
    String Refusal;
    std::vector<TStep> Steps = {[&](TForm&) {
      QueueType(C.Typed);
      QueueKey(VK_RETURN);
    }};
    // A refusal shows a message, answered with Enter; the dialog then stays open and is cancelled,
    // so Run returns false exactly when a refusal is expected.
    if (C.Refusal != nullptr) {
      Steps.push_back([&](TForm& Box) {
        Refusal = MessageText(Box);
        QueueKey(VK_RETURN);
      });
      Steps.push_back([&](TForm& D) {
        EXPECT_EQ(D.Name(), "FileDialog") << "the dialog stays open";
        QueueKey(VK_ESCAPE);
      });
    }
    EXPECT_EQ(Run(Dialog, Steps), C.Refusal == nullptr);
    if (C.Refusal != nullptr)
      EXPECT_EQ(Refusal.substr(0, Refusal.find('\n')),
                *C.Refusal != 0 ? String(C.Refusal) : Folder + "/nowhere/x.txt");
    else
      EXPECT_EQ(Dialog.FileName(), Folder + "/" + C.Name);
  }
}

TEST_F(FileDialogsTest, SeveralFilesAtOnce) {
  Make({"a.txt", "b.txt", "c.txt", "sub/"});
  TOpenDialog Dialog(nullptr);
  Dialog.SetOptions({ofAllowMultiSelect, ofFileMustExist, ofNoChangeDir});
  String Text;
  // The shift-click selects the range sub, a.txt, b.txt, c.txt, but only the files go into the
  // name box, each quoted.
  EXPECT_TRUE(Run(Dialog, {[&](TForm& D) {
                             QueueRowClick(D, "sub");
                             QueueRowClick(D, "c.txt", true);
                           },
                           [&](TForm& D) {
                             Text = Part<TEdit>(D, "FileNameEdit")->Text();
                             QueueKey(VK_RETURN);
                           }}));
  EXPECT_EQ(Text, R"("a.txt" "b.txt" "c.txt")") << "folders stay out of the list";
  EXPECT_EQ(Dialog.Files()->CommaText(),
            Folder + "/a.txt," + Folder + "/b.txt," + Folder + "/c.txt");
  // FileName is the first entry of Files.
  EXPECT_EQ(Dialog.FileName(), Folder + "/a.txt");

  // Typed as a quoted list, each name is checked; OnCanClose can still keep the dialog open.
  int Asked = 0;
  // This refuses the first close and allows the second, so the first Enter keeps the dialog open
  // and Asked ends at 2.
  Dialog.OnCanClose = [&](TObject*, bool& CanClose) { CanClose = ++Asked > 1; };
  EXPECT_TRUE(Run(Dialog, {[&](TForm&) {
                             QueueType(R"("c.txt" "b.txt")");
                             QueueKey(VK_RETURN);
                           },
                           [&](TForm&) { QueueKey(VK_RETURN); }}));
  EXPECT_EQ(Asked, 2);
  // Files follows the typed order, c before b, and replaces the earlier run's list.
  EXPECT_EQ(Dialog.Files()->CommaText(), Folder + "/c.txt," + Folder + "/b.txt");
}

TEST_F(FileDialogsTest, AFolderThatCannotBeReadGivesAMessage) {
  Make({"gone/", "locked/", "stay.txt"});
  // chmod 0 takes every permission from locked; TearDown gives them back so the folder can be
  // deleted.
  chmod((Folder + "/locked").c_str(), 0);
  // A folder that vanished after it was listed; and, where permissions hold (not as root),
  // one without the right to read it.
  std::vector<const char*> Names = {"gone"};
  if (geteuid() != 0) Names.push_back("locked");
  for (const char* Name : Names) {
    SCOPED_TRACE(Name);
    TOpenDialog Dialog(nullptr);
    String Message;
    std::vector<String> After;
    EXPECT_FALSE(Run(Dialog, {[&](TForm& D) {
                                // gone is removed after the list was filled and before the double
                                // click; on the locked pass it no longer exists, and fs::remove
                                // just returns false.
                                fs::remove(Folder + "/gone");
                                QueueRowClick(D, Name, false, true);
                              },
                              [&](TForm& Box) {
                                Message = MessageText(Box);
                                QueueKey(VK_RETURN);
                              },
                              [&](TForm& D) {
                                After = Shown(D);
                                QueueKey(VK_ESCAPE);
                              }}));
    // The full path comes first, then the reason; afterwards the list still shows what remains.
    EXPECT_EQ(Message, Folder + "/" + Name + "\nDer Ordner kann nicht gelesen werden.");
    EXPECT_EQ(Dialog.CurrentFolder(), Folder) << "the dialog stays where it was";
    EXPECT_FALSE(After.empty());
  }
}

TEST_F(FileDialogsTest, NamesWithOddBytes) {
  const std::vector<String> Names = {"with space.txt", "quote\"d.txt", "new\nline.txt",
                                     "\xFF\xFE.bin",   " leading",     "-dash",
                                     "$(echo no)"};
  for (const String& Name : Names)
    Make({Name});
  for (const String& Name : Names) {
    SCOPED_TRACE(Name);
    TOpenDialog Dialog(nullptr);
    Dialog.SetOptions({ofFileMustExist, ofNoChangeDir});
    // The row is found by its exact text, so the list must show each name byte for byte, and
    // accepting it must put the same bytes into FileName.
    EXPECT_TRUE(Run(
        Dialog, {[&](TForm& D) { QueueRowClick(D, Name); }, [&](TForm&) { QueueKey(VK_RETURN); }}));
    EXPECT_EQ(Dialog.FileName(), Folder + "/" + Name);
  }
}

TEST_F(FileDialogsTest, ShowCloseAndTheWorkingFolder) {
  Make({"sub/file.txt"});
  // Run resets the working folder to Folder each time, so both passes start alike.
  for (const bool Keep : {true, false}) {
    TOpenDialog Dialog(nullptr);
    Dialog.SetFileName("sub/file.txt");
    Dialog.SetOptions(Keep ? TOpenOptions{ofNoChangeDir} : TOpenOptions{});
    String Log;
    // Both handlers note the working folder at the moment they run.
    Dialog.OnShow = [&](TObject*) { Log += "show " + fs::current_path().string() + ";"; };
    Dialog.OnClose = [&](TObject*) { Log += "close " + fs::current_path().string() + ";"; };
    String Text;
    EXPECT_TRUE(Run(Dialog, {[&](TForm& D) {
                      Text = Part<TEdit>(D, "FileNameEdit")->Text();
                      QueueKey(VK_RETURN);
                    }}));
    EXPECT_EQ(Text, "file.txt") << "the dialog starts in the folder of FileName";
    EXPECT_EQ(Log, "show " + Folder + ";close " + (Keep ? Folder : Folder + "/sub") + ";")
        << "OnClose comes after the working folder changed";
    EXPECT_EQ(fs::current_path(), Keep ? fs::path(Folder) : fs::path(Folder + "/sub"));
  }
}

TEST_F(FileDialogsTest, ClassicLook) {
  Make({"sub/inner/", "sub/file.txt"});
  TOpenDialog Dialog(nullptr);
  // The relative InitialDir is taken from the working folder Run sets; the folder inner is row 0
  // and file.txt is row 1.
  Dialog.SetInitialDir("sub");
  Dialog.SetFilter("Alle Dateien|*");
  Dialog.SetOptions({});
  EXPECT_FALSE(Run(Dialog, {[&](TForm& D) {
                     EXPECT_EQ(D.Caption(), "Öffnen");
                     EXPECT_EQ(D.ClientWidth(), 425);
                     EXPECT_NE(D.FindComponent("ReadOnlyCheck"), nullptr)
                         << "shown without ofHideReadOnly";
                     auto* Open = Part<TButton>(D, "OpenButton");
                     auto* Cancel = Part<TButton>(D, "CancelButton");
                     EXPECT_EQ(Open->Caption(), "Ö&ffnen");
                     EXPECT_TRUE(Open->Default());
                     EXPECT_TRUE(Cancel->Cancel());
                     EXPECT_EQ(Cancel->Left(), Open->Left());
                     EXPECT_EQ(Cancel->Top() - Open->Top(), 27);
                     EXPECT_EQ(Open->Width(), 75);
                     EXPECT_EQ(Open->Height(), 23);
                     EXPECT_TRUE(Part<TEdit>(D, "FileNameEdit")->Focused());
                     // The first row is a folder with its yellow mark, the second a file with
                     // its white page in a grey outline.
                     D.PaintPending();
                     auto* List = Part<TListBox>(D, "FileList");
                     // Turns a point given relative to a row into dialog client coordinates by way
                     // of screen coordinates, since the surface being read belongs to the dialog
                     // form.
                     const auto At = [&](int Row, int X, int Y) {
                       const TRect R = List->ItemRect(Row);
                       const TPoint P = List->ClientToScreen(Point(R.left + X, R.top + Y));
                       const TPoint Q = D.ScreenToClient(P);
                       return static_cast<TColor>(D.Surface().At(Q.x, Q.y));
                     };
                     EXPECT_EQ(At(0, 6, 9), clYellow);
                     EXPECT_EQ(At(0, 2, 13), clOlive);
                     EXPECT_EQ(At(1, 8, 8), clWhite);
                     EXPECT_EQ(At(1, 4, 2), clGray);
                     EXPECT_EQ(At(1, 1, 8), clWhite) << "the list's ground";
                     QueueKey(VK_ESCAPE);
                   }}));
}

TEST_F(FileDialogsTest, ScriptsWorkTheOpenDialog) {
  Make({"sub/notes.txt", "other.txt"});
  // Owned by Form and named, so the script's last lines can reach it as TestForm.OpenDialog1.
  auto* Dialog = new TOpenDialog(Form);
  Dialog->SetName("OpenDialog1");
  Dialog->SetTitle("Pick");
  auto* Opener = new TPanel(Form);
  Opener->SetParent(Form);
  Opener->SetName("Opener");
  Opener->SetBounds(10, 10, 100, 40);
  // Execute runs inside the click handler, so the script's following lines act on the open dialog;
  // the working folder is set here because Run is not used.
  Opener->OnClick = [&](TObject*) {
    fs::current_path(Folder);
    Dialog->Execute();
  };
  Application->OnException = nullptr;
  std::ostringstream Out, Err;
  // The double click at 40,8 hits the first row, the folder sub, listed before other.txt; typing n
  // then completes notes.txt. The last line reads back the options of a dialog the test never
  // configured.
  const String Script = "click Opener\n"
                        "expect FileDialog.Caption 'Pick'\n"
                        "expect FileNameEdit.Focused True\n"
                        "dblclick FileList 40 8\n"
                        "expect FileList.Items.Strings ('notes.txt')\n"
                        "type n\n"
                        "expect FileNameEdit.Text 'notes.txt'\n"
                        "key Enter\n"
                        "expect TestForm.OpenDialog1.FileName '" +
                        Folder +
                        "/sub/notes.txt'\n"
                        "expect TestForm.OpenDialog1.Options [ofHideReadOnly, ofEnableSizing]\n";
  // The script must end with status 0; otherwise Err's text is shown with the failure.
  EXPECT_EQ(script::RunScript(script::ParseScript(Script), Out, Err), 0) << Err.str();
}

} // namespace
