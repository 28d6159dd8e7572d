// Notes: a small text editor on the KV Library, and a tour of its everyday controls. A memo on
// the first page of a page control, a menu bar with shortcuts, checked and radio items, a
// status bar with the caret's line and column, open and save through the file dialogs, find
// and replace through the library's own dialogs, a word goal on the second page (a track bar
// and a progress bar), a timer that keeps the status current, message boxes, and the about box.
//
//   kvnotes [FILE]                  opens FILE (or an empty note) in a window
//   kvnotes [FILE] --script SCRIPT  drives the window with a script (headless unless
//                                   KV_BACKEND says otherwise)
//   kvnotes --help                  this text
//
// Exit codes: 0 done, 1 a file that could not be read or a form that could not be built,
// 2 wrong usage or a script that could not run, 3 a script expectation that failed.

#include "ComCtrls.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "Forms.h"
#include "KVDialogs.h"
#include "Menus.h"
#include "PageControl.h"
#include "Script.h"
#include "StdCtrls.h"
#include "StdMemo.h"
#include "Timers.h"
#include "TypInfo.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

using namespace kv;

namespace {

// The largest file a note opens: far beyond what a memo is pleasant to edit.
constexpr std::streamoff MaxNoteSize = 16 << 20;

bool IsWordByte(char C) {
  return std::isalnum(static_cast<unsigned char>(C)) != 0 || static_cast<unsigned char>(C) >= 0x80;
}

int CountWords(const String& Text) {
  int Words = 0;
  bool Inside = false;
  for (const char C : Text) {
    const bool Word = !std::isspace(static_cast<unsigned char>(C));
    if (Word && !Inside) ++Words;
    Inside = Word;
  }
  return Words;
}

// The last part of a path, as a title shows it.
String BaseName(const String& Path) {
  const std::size_t Slash = Path.find_last_of('/');
  return Slash == String::npos ? Path : Path.substr(Slash + 1);
}

// A whole number, or 0 for anything else.
int NumberOr0(const String& Text) {
  try {
    return StrToInt(Trim(Text));
  } catch (const EConvertError&) {
    return 0;
  }
}

char Folded(char C, bool MatchCase) {
  return MatchCase ? C : static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
}

// Where What occurs in Text at or after From (before From when Backward), or -1; with
// WholeWord only where neither neighbour is a letter or digit.
long long FindIn(const String& Text, const String& What, std::size_t From, bool MatchCase,
                 bool WholeWord, bool Backward) {
  if (What.empty() || What.size() > Text.size()) return -1;
  const auto MatchesAt = [&](std::size_t At) {
    for (std::size_t I = 0; I < What.size(); ++I)
      if (Folded(Text[At + I], MatchCase) != Folded(What[I], MatchCase)) return false;
    if (!WholeWord) return true;
    const bool Before = At > 0 && IsWordByte(Text[At - 1]);
    const std::size_t End = At + What.size();
    const bool After = End < Text.size() && IsWordByte(Text[End]);
    return !Before && !After;
  };
  const std::size_t Last = Text.size() - What.size();
  if (Backward) {
    for (std::size_t At = std::min(From, Last + 1); At-- > 0;)
      if (MatchesAt(At)) return static_cast<long long>(At);
    return -1;
  }
  for (std::size_t At = From; At <= Last; ++At)
    if (MatchesAt(At)) return static_cast<long long>(At);
  return -1;
}

} // namespace

class TNotesForm : public TForm {
  KV_CLASS(TNotesForm, TForm)
public:
  using TForm::TForm;

  // Bound by name when the description is read.
  TPageControl* PageControl1 = nullptr;
  TMemo* Memo1 = nullptr;
  TTrackBar* GoalBar = nullptr;
  TLabel* GoalValue = nullptr;
  TProgressBar* GoalProgress = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TMenuItem* ViewSmall = nullptr;
  TMenuItem* ViewLarge = nullptr;
  TMenuItem* ViewWordWrap = nullptr;
  TMenuItem* ViewStatusBar = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  TKVSearchDialog* SearchDialog1 = nullptr;
  TKVReplaceDialog* ReplaceDialog1 = nullptr;
  TKVAboutDialog* AboutDialog1 = nullptr;

  // The file the note was read from or last saved to; empty for a new note.
  String FileName;

  // Reads Path into the memo; otherwise says why in Error and leaves the note as it was.
  bool OpenFile(const String& Path, String& Error) {
    std::ifstream In(Path, std::ios::binary | std::ios::ate);
    if (!In) {
      Error = Format("\"%s\" cannot be opened.", Path);
      return false;
    }
    if (In.tellg() > MaxNoteSize) {
      Error = Format("\"%s\" is too large for a note.", Path);
      return false;
    }
    In.seekg(0);
    const String Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    if (In.bad()) {
      Error = Format("\"%s\" cannot be read.", Path);
      return false;
    }
    Memo1->SetText(Text);
    FileName = Path;
    ShowState();
    return true;
  }

  // Writes the memo to Path; false (with a message box) when that fails.
  bool SaveFile(const String& Path) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    const String Text = Memo1->Text();
    if (!Out || !Out.write(Text.data(), static_cast<std::streamsize>(Text.size())) ||
        !Out.flush()) {
      MessageDlg(Format("\"%s\" cannot be written.", Path), mtError, TMsgDlgButtons{mbOK});
      return false;
    }
    FileName = Path;
    Memo1->SetModified(false);
    ShowState();
    return true;
  }

  // The caption, the status bar and the goal: what the note's state shows. The text is counted
  // only when it changed (or the goal did); the timer keeps just the caret's place current.
  void ShowState() {
    SetCaption((FileName.empty() ? String("Untitled") : BaseName(FileName)) +
               (Memo1->Modified() ? " *" : "") + " - Notes");
    const int Words = CountWords(Memo1->Text());
    if (StatusBar1->PanelCount() >= 3) {
      StatusBar1->Panels(1)->SetText(Memo1->Modified() ? "Modified" : "");
      StatusBar1->Panels(2)->SetText(Format("%d words", Words));
    }
    GoalProgress->SetPosition(std::min(Words, GoalProgress->Max()));
    ShowCaret();
  }

  void ShowCaret() {
    const TPoint Caret = Memo1->CaretPos();
    if (StatusBar1->PanelCount() >= 1)
      StatusBar1->Panels(0)->SetText(Format("Ln %d, Col %d", Caret.y + 1, Caret.x + 1));
  }

  // Asks whether to save a changed note before it is left; false when the user cancels (or
  // saving failed).
  bool MayLeaveNote() {
    if (!Memo1->Modified()) return true;
    const String Name = FileName.empty() ? String("Untitled") : BaseName(FileName);
    switch (MessageDlg(Format("Save changes to \"%s\"?", Name), mtConfirmation, mbYesNoCancel)) {
    case mrYes:
      return Save();
    case mrNo:
      return true;
    default:
      return false;
    }
  }

  bool Save() { return FileName.empty() ? SaveAs() : SaveFile(FileName); }

  bool SaveAs() {
    SaveDialog1->SetFileName(FileName);
    return SaveDialog1->Execute() && SaveFile(SaveDialog1->FileName());
  }

  // Selects the next match of What from the selection's end (its start when backward);
  // false when there is none.
  bool FindNext(const String& What, TRichSearchTypes Options, bool FromStart) {
    const String Text = Memo1->Text();
    const bool Backward = Options.Contains(stBackward);
    std::size_t From = 0;
    if (!FromStart)
      From = static_cast<std::size_t>(Backward ? Memo1->SelStart()
                                               : Memo1->SelStart() + Memo1->SelLength());
    const long long At = FindIn(Text, What, From, Options.Contains(stMatchCase),
                                Options.Contains(stWholeWord), Backward);
    if (At < 0) return false;
    Memo1->SetSelStart(static_cast<int>(At));
    Memo1->SetSelLength(static_cast<int>(What.size()));
    return true;
  }

  void NotFound(const String& What) { ShowMessage(Format("\"%s\" was not found.", What)); }

  // ---- Event handlers

  void FormCloseQuery(TObject*, bool& CanClose) { CanClose = MayLeaveNote(); }
  void Memo1Change(TObject*) { ShowState(); }
  void Timer1Timer(TObject*) { ShowCaret(); }

  void GoalBarChange(TObject*) {
    GoalValue->SetCaption(IntToStr(GoalBar->Position()));
    GoalProgress->SetMax(GoalBar->Position());
    ShowState();
  }

  void FileNewClick(TObject*) {
    if (!MayLeaveNote()) return;
    Memo1->SetText("");
    FileName.clear();
    ShowState();
  }
  void FileOpenClick(TObject*) {
    String Error;
    if (MayLeaveNote() && OpenDialog1->Execute() && !OpenFile(OpenDialog1->FileName(), Error))
      MessageDlg(Error, mtError, TMsgDlgButtons{mbOK});
  }
  void FileSaveClick(TObject*) { Save(); }
  void FileSaveAsClick(TObject*) { SaveAs(); }
  void FileExitClick(TObject*) { Close(); }

  void EditCutClick(TObject*) { Memo1->CutToClipboard(); }
  void EditCopyClick(TObject*) { Memo1->CopyToClipboard(); }
  void EditPasteClick(TObject*) { Memo1->PasteFromClipboard(); }
  void EditSelectAllClick(TObject*) { Memo1->SelectAll(); }

  void EditFindClick(TObject*) {
    String What = Memo1->SelText();
    if (SearchDialog1->Execute(What) != mrOk || What.empty()) return;
    const bool FromStart = SearchDialog1->Range() == srWholeTxt;
    if (!FindNext(What, SearchDialog1->Options(), FromStart)) NotFound(What);
  }

  // Replace once: the selection when it is a match, else the next match, which stays
  // selected. Replace everywhere: every match in the range, as one edit.
  void EditReplaceClick(TObject*) {
    String What = Memo1->SelText(), With;
    const int Result = ReplaceDialog1->Execute(What, With);
    if (Result == mrCancel || What.empty()) return;
    const TRichSearchTypes Options = ReplaceDialog1->Options();
    const bool MatchCase = Options.Contains(stMatchCase);
    if (Result == mrOk) {
      const String Selected = Memo1->SelText();
      const bool SelectedMatches =
          Selected.size() == What.size() && FindIn(Selected, What, 0, MatchCase, false, false) == 0;
      if (!SelectedMatches && !FindNext(What, Options, ReplaceDialog1->Range() == srWholeTxt)) {
        NotFound(What);
        return;
      }
      Memo1->SetSelText(With);
      return;
    }
    const bool InSelection = ReplaceDialog1->Range() == srMarkedTxt && Memo1->SelLength() > 0;
    const bool FromCaret = ReplaceDialog1->Range() == srFromCursor;
    if (!InSelection) {
      const int Start = FromCaret ? Memo1->SelStart() : 0;
      Memo1->SetSelStart(Start);
      Memo1->SetSelLength(static_cast<int>(Memo1->Text().size()) - Start);
    }
    const String Part = Memo1->SelText();
    String Replaced;
    int Count = 0;
    std::size_t From = 0;
    for (long long At;
         (At = FindIn(Part, What, From, MatchCase, Options.Contains(stWholeWord), false)) >= 0;) {
      Replaced.append(Part, From, static_cast<std::size_t>(At) - From).append(With);
      From = static_cast<std::size_t>(At) + What.size();
      ++Count;
    }
    if (Count == 0) {
      NotFound(What);
      return;
    }
    Replaced.append(Part, From, String::npos);
    Memo1->SetSelText(Replaced);
    StatusBar1->Panels(1)->SetText(Format("%d replaced", Count));
  }

  void EditGoToClick(TObject*) {
    String Line = IntToStr(Memo1->CaretPos().y + 1);
    if (!InputQuery("Go To Line", "Line number:", Line)) return;
    const int Number = NumberOr0(Line);
    if (Number < 1 || Number > Memo1->Lines()->Count()) {
      ShowMessage(Format("There is no line %s.", Line));
      return;
    }
    Memo1->SetCaretPos(Point(0, Number - 1));
  }

  void ViewWordWrapClick(TObject*) { Memo1->SetWordWrap(ViewWordWrap->Checked()); }
  void ViewStatusBarClick(TObject*) { StatusBar1->SetVisible(ViewStatusBar->Checked()); }
  void ViewTextSizeClick(TObject*) {
    Memo1->Font()->SetSize(ViewSmall->Checked() ? 8 : ViewLarge->Checked() ? 14 : 10);
  }

  void HelpAboutClick(TObject*) { AboutDialog1->Execute(); }
};

// Tells the form reader about the class, its fields and its handlers.
static const bool Registered = [] {
  using F = TNotesForm;
  RegisterClass<F>()
      .Field("PageControl1", &F::PageControl1)
      .Field("Memo1", &F::Memo1)
      .Field("GoalBar", &F::GoalBar)
      .Field("GoalValue", &F::GoalValue)
      .Field("GoalProgress", &F::GoalProgress)
      .Field("StatusBar1", &F::StatusBar1)
      .Field("ViewSmall", &F::ViewSmall)
      .Field("ViewLarge", &F::ViewLarge)
      .Field("ViewWordWrap", &F::ViewWordWrap)
      .Field("ViewStatusBar", &F::ViewStatusBar)
      .Field("OpenDialog1", &F::OpenDialog1)
      .Field("SaveDialog1", &F::SaveDialog1)
      .Field("SearchDialog1", &F::SearchDialog1)
      .Field("ReplaceDialog1", &F::ReplaceDialog1)
      .Field("AboutDialog1", &F::AboutDialog1)
      .Method("FormCloseQuery", &F::FormCloseQuery)
      .Method("Memo1Change", &F::Memo1Change)
      .Method("Timer1Timer", &F::Timer1Timer)
      .Method("GoalBarChange", &F::GoalBarChange)
      .Method("FileNewClick", &F::FileNewClick)
      .Method("FileOpenClick", &F::FileOpenClick)
      .Method("FileSaveClick", &F::FileSaveClick)
      .Method("FileSaveAsClick", &F::FileSaveAsClick)
      .Method("FileExitClick", &F::FileExitClick)
      .Method("EditCutClick", &F::EditCutClick)
      .Method("EditCopyClick", &F::EditCopyClick)
      .Method("EditPasteClick", &F::EditPasteClick)
      .Method("EditSelectAllClick", &F::EditSelectAllClick)
      .Method("EditFindClick", &F::EditFindClick)
      .Method("EditReplaceClick", &F::EditReplaceClick)
      .Method("EditGoToClick", &F::EditGoToClick)
      .Method("ViewWordWrapClick", &F::ViewWordWrapClick)
      .Method("ViewStatusBarClick", &F::ViewStatusBarClick)
      .Method("ViewTextSizeClick", &F::ViewTextSizeClick)
      .Method("HelpAboutClick", &F::HelpAboutClick);
  return true;
}();

namespace {

constexpr const char* UsageText = "usage: kvnotes [FILE] [--script SCRIPT]\n"
                                  "       kvnotes --help\n";

} // namespace

int main(int argc, char** argv) {
  const std::vector<String> Args(argv + 1, argv + argc);
  String File, ScriptPath;
  for (std::size_t I = 0; I < Args.size(); ++I) {
    if (Args[I] == "--help") {
      std::cout << UsageText
                << "\nA small text editor on the KV Library. Exit codes: 0 done, 1 a file or "
                   "form that\ncould not be read, 2 wrong usage or a script that could not "
                   "run, 3 a script\nexpectation that failed.\n";
      return std::cout.flush() ? 0 : 1;
    }
    if (Args[I] == "--script" && I + 1 < Args.size() && ScriptPath.empty())
      ScriptPath = Args[++I];
    else if (!Args[I].empty() && Args[I][0] != '-' && File.empty())
      File = Args[I];
    else {
      std::cerr << UsageText;
      return 2;
    }
  }
  if (!ScriptPath.empty()) setenv("KV_BACKEND", "headless", 0);
  Application->Initialize();
  TNotesForm* Notes = nullptr;
  try {
    Application->CreateForm(Notes);
  } catch (const Exception& E) {
    std::cerr << E.Message() << '\n';
    return 1;
  }
  Notes->ShowState();
  if (String Error; !File.empty() && !Notes->OpenFile(File, Error)) {
    std::cerr << Error << '\n';
    delete Notes;
    return 1;
  }
  if (!ScriptPath.empty()) return script::RunScriptFile(ScriptPath);
  Application->Run();
  return 0;
}
