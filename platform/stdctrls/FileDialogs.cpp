#include "FileDialogs.h"

#include "Dialogs.h"
#include "ListRows.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "TypInfo.h"
#include "Win32.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kv {

namespace {

// The texts of the dialog, German as the library writes them; the catalog "kvlib" of the
// user's language translates them.
String DialogText(const char* Text) {
  return TranslatedText("kvlib", Text);
}

// ASCII letters in lower case, every other byte as it is.
char FoldCase(char C) {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

// ---- Paths --------------------------------------------------------------------------------------

// Paths are kept absolute and plain: no "." or ".." parts, no doubled or trailing slashes
// (except the root "/" itself). Parts are worked out by text, never through a shell.

String JoinPath(const String& Folder, const String& Name) {
  return Folder == "/" ? "/" + Name : Folder + "/" + Name;
}

String ParentFolder(const String& Path) {
  const std::size_t Slash = Path.rfind('/');
  return Slash == 0 || Slash == String::npos ? String("/") : Path.substr(0, Slash);
}

String LastPart(const String& Path) {
  const std::size_t Slash = Path.rfind('/');
  return Slash == String::npos ? Path : Path.substr(Slash + 1);
}

// An absolute path with "." and ".." worked out by text.
String PlainPath(const String& Absolute) {
  std::vector<String> Parts;
  std::size_t Start = 0;
  while (Start <= Absolute.size()) {
    std::size_t End = Absolute.find('/', Start);
    if (End == String::npos) End = Absolute.size();
    const String Part = Absolute.substr(Start, End - Start);
    if (Part == "..") {
      if (!Parts.empty()) Parts.pop_back();
    } else if (!Part.empty() && Part != ".") {
      Parts.push_back(Part);
    }
    Start = End + 1;
  }
  String Path;
  for (const String& Part : Parts)
    Path += "/" + Part;
  return Path.empty() ? String("/") : Path;
}

String WorkingFolder() {
  std::error_code Error;
  const std::filesystem::path Here = std::filesystem::current_path(Error);
  return Error ? String("/") : PlainPath(Here.string());
}

// A name typed by the user as a path: absolute as it stands, "~" for the home folder, anything
// else inside Folder.
String ResolveName(const String& Folder, const String& Name) {
  if (!Name.empty() && Name[0] == '/') return PlainPath(Name);
  if (Name == "~" || Name.starts_with("~/")) {
    const char* Home = std::getenv("HOME");
    if (Home != nullptr && Home[0] == '/') return PlainPath(String(Home) + Name.substr(1));
  }
  return PlainPath(JoinPath(Folder, Name));
}

bool IsFolder(const String& Path) {
  struct stat Info {};
  return stat(Path.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

bool Exists(const String& Path) {
  struct stat Info {};
  return stat(Path.c_str(), &Info) == 0;
}

// The extension of a file name without its dot; a leading dot (a hidden file) starts no
// extension.
String ExtensionOf(const String& Name) {
  const std::size_t Dot = Name.rfind('.');
  return Dot == String::npos || Dot == 0 ? String() : Name.substr(Dot + 1);
}

bool HasWildcard(const String& Name) {
  return Name.find_first_of("*?") != String::npos;
}

// ---- Folder contents ----------------------------------------------------------------------------

struct TFileEntry {
  String Name;
  bool Folder = false;
};

// Folders first, then files, each by name with ASCII letters compared without case, ties in
// byte order, as the classic list sorts.
bool ListsBefore(const TFileEntry& A, const TFileEntry& B) {
  if (A.Folder != B.Folder) return A.Folder;
  const auto Less = [](char X, char Y) {
    return static_cast<unsigned char>(FoldCase(X)) < static_cast<unsigned char>(FoldCase(Y));
  };
  if (std::lexicographical_compare(A.Name.begin(), A.Name.end(), B.Name.begin(), B.Name.end(),
                                   Less))
    return true;
  if (std::lexicographical_compare(B.Name.begin(), B.Name.end(), A.Name.begin(), A.Name.end(),
                                   Less))
    return false;
  return A.Name < B.Name;
}

// The entries of a folder (without "." and ".."), hidden ones only when asked for; nothing
// when the folder cannot be read. A link counts as what it points to.
std::optional<std::vector<TFileEntry>> ReadFolder(const String& Folder, bool ShowHidden) {
  DIR* Dir = opendir(Folder.c_str());
  if (Dir == nullptr) return std::nullopt;
  std::vector<TFileEntry> Entries;
  while (const dirent* Entry = readdir(Dir)) {
    const String Name = Entry->d_name;
    if (Name == "." || Name == "..") continue;
    if (Name[0] == '.' && !ShowHidden) continue;
    Entries.push_back({Name, IsFolder(JoinPath(Folder, Name))});
  }
  closedir(Dir);
  return Entries;
}

// ---- Masks --------------------------------------------------------------------------------------

// One mask, * and ? only; backtracks to the last * on a mismatch, so it runs in time
// proportional to the product of the lengths at worst.
bool MatchesOneMask(std::string_view Name, std::string_view Mask) {
  if (Mask == "*.*") return true;
  std::size_t N = 0, M = 0;
  std::size_t StarM = std::string_view::npos, StarN = 0;
  while (N < Name.size()) {
    if (M < Mask.size() && Mask[M] == '*') {
      StarM = M++;
      StarN = N;
    } else if (M < Mask.size() && (Mask[M] == '?' || FoldCase(Mask[M]) == FoldCase(Name[N]))) {
      ++M;
      ++N;
    } else if (StarM != std::string_view::npos) {
      M = StarM + 1;
      N = ++StarN;
    } else {
      return false;
    }
  }
  while (M < Mask.size() && Mask[M] == '*')
    ++M;
  return M == Mask.size();
}

// ---- The filter ---------------------------------------------------------------------------------

struct TFileType {
  String Description;
  String Masks;
};

// 'Text files (*.txt)|*.txt|All files|*' as pairs; a description without masks is left out.
std::vector<TFileType> ParseFilter(const String& Filter) {
  std::vector<String> Pieces;
  std::size_t Start = 0;
  while (Start <= Filter.size() && !Filter.empty()) {
    std::size_t Bar = Filter.find('|', Start);
    if (Bar == String::npos) Bar = Filter.size();
    Pieces.push_back(Filter.substr(Start, Bar - Start));
    Start = Bar + 1;
  }
  std::vector<TFileType> Types;
  for (std::size_t I = 0; I + 1 < Pieces.size(); I += 2)
    Types.push_back({Pieces[I], Pieces[I + 1]});
  return Types;
}

// ---- Layout -------------------------------------------------------------------------------------

// The classic open dialog's places, in pixels of a 96-dpi screen.
constexpr int Margin = 8;
constexpr int FieldLeft = 88;    // the edit and the type box
constexpr int FieldWidth = 240;  // of the edit and the type box
constexpr int ButtonLeft = 342;  // Open and Cancel
constexpr int ButtonWidth = 75;  // Open and Cancel
constexpr int ButtonHeight = 23; // Open and Cancel
constexpr int ListTop = 38;      // the file list
constexpr int ListHeight = 150;  // the file list
constexpr int RowPitch = 27;     // from the name row to the type row
constexpr int DialogWidth = 425; // the client width of the dialog
constexpr int IconSpace = 18;    // from a row's left to its text, for the mark
constexpr int UpButtonSize = 23; // the square "up one level" button

// ---- Painting helpers ---------------------------------------------------------------------------

// The marks of the list, 16 x 16 at X, Y: a yellow folder with a tab, or a white page.
void DrawFolderMark(TCanvas* C, int X, int Y) {
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(clOlive);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clYellow);
  C->Rectangle(X + 1, Y + 3, X + 7, Y + 6);
  C->Rectangle(X + 1, Y + 5, X + 15, Y + 14);
}

void DrawFileMark(TCanvas* C, int X, int Y) {
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(clGray);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clWhite);
  C->Rectangle(X + 3, Y + 1, X + 13, Y + 15);
}

// The "up one level" button: a push button whose face shows a folder with a black arrow
// pointing up instead of a caption.
class TUpFolderButton : public TButton {
  KV_CLASS(TUpFolderButton, TButton)
public:
  using TButton::TButton;

protected:
  void Paint() override {
    TButton::Paint();
    const int Shift = Pressed() ? 1 : 0;
    const int X = (Width() - 16) / 2 + Shift;
    const int Y = (Height() - 16) / 2 + Shift;
    TCanvas* C = Canvas();
    DrawFolderMark(C, X, Y);
    C->Brush()->SetColor(Enabled() ? clBlack : clGray);
    C->FillRect(Rect(X + 7, Y + 7, X + 9, Y + 13)); // the shaft
    for (int Row = 0; Row < 3; ++Row)               // the head, widening downwards
      C->FillRect(Rect(X + 7 - Row, Y + 5 + Row, X + 9 + Row, Y + 6 + Row));
  }
};

} // namespace

// ---- The dialog form ----------------------------------------------------------------------------

// The form Execute shows. It holds the folder it lists and the entries it read, and writes
// the user's choice into its dialog component when it closes with OK.
class TFileDialogForm : public TForm {
  KV_CLASS(TFileDialogForm, TForm)
public:
  explicit TFileDialogForm(TOpenDialog* Dialog);

  const String& Folder() const { return FFolder; }

private:
  void BuildControls();
  void StartFolder();
  // Shows Path's entries; false (after a message unless Quiet) when it cannot be read.
  bool OpenFolder(const String& Path, bool Quiet = false);
  // Lists the folders and the files that match the current masks.
  void ShowEntries();
  String CurrentMasks() const;
  const TFileEntry* SelectedEntry() const;

  // The Open (Save) button, Enter and a double click on a file: opens a folder, applies a
  // pattern, or checks the chosen names and closes.
  void Confirm();
  bool CheckChoice(const String& Path);
  void Accept(const std::vector<String>& Paths);
  void Warn(const char* Text, const String& Subject);

  // The user's input.
  void SelectionChanged();
  void ListDoubleClicked();
  void CompleteTypedName();
  void TypeChanged();
  void DrawEntry(int Index, const TRect& R);

  TOpenDialog* FDialog;
  TComboBox* FLookIn = nullptr;
  TButton* FUp = nullptr;
  TListBox* FList = nullptr;
  TEdit* FNameEdit = nullptr;
  TComboBox* FTypes = nullptr;
  TCheckBox* FReadOnly = nullptr;

  std::vector<TFileType> FFileTypes;
  String FFolder;
  std::vector<TFileEntry> FEntries; // the folder's entries as read
  std::vector<TFileEntry> FShown;   // those the list shows, in its order
  String FTypedMasks;               // a pattern the user typed, until another type is chosen
  bool FTypedCharacter = false;     // the edit's next change comes from a typed character
  bool FCompleting = false;
};

TFileDialogForm::TFileDialogForm(TOpenDialog* Dialog) : TForm(nullptr), FDialog(Dialog) {
  SetName("FileDialog");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  const String Standard = DialogText(Dialog->Saving() ? "Speichern unter" : "Öffnen");
  SetCaption(Dialog->Title().empty() ? Standard : Dialog->Title());
  BuildControls();
  StartFolder();
  OnShow = [this](TObject*) {
    if (FDialog->OnShow) FDialog->OnShow(FDialog);
  };
}

void TFileDialogForm::BuildControls() {
  const bool Saving = FDialog->Saving();
  const TOpenOptions Options = FDialog->Options();
  const auto Place = [this](TControl* C, const char* Name, int X, int Y, int W, int H) {
    C->SetName(Name);
    C->SetParent(this);
    C->SetBounds(X, Y, W, H < 0 ? C->Height() : H);
  };
  const auto NewLabel = [&](const char* Name, const char* Text, int Y, TWinControl* Focus) {
    auto* L = new TLabel(this);
    Place(L, Name, Margin, Y, 0, -1);
    L->SetCaption(DialogText(Text));
    L->SetFocusControl(Focus);
  };

  FLookIn = new TComboBox(this);
  Place(FLookIn, "LookInCombo", FieldLeft, 8, FieldWidth, -1);
  FLookIn->SetDropDownCount(12);
  FLookIn->OnChange = [this](TObject*) {
    if (FLookIn->ItemIndex() >= 0) OpenFolder(FLookIn->Items()->Strings(FLookIn->ItemIndex()));
  };
  NewLabel("LookInLabel", Saving ? "Speichern &in:" : "Suchen &in:", 12, FLookIn);
  FUp = new TUpFolderButton(this);
  Place(FUp, "UpButton", FieldLeft + FieldWidth + 6, 8, UpButtonSize, UpButtonSize - 1);
  FUp->SetHint(DialogText("Übergeordneter Ordner"));
  FUp->OnClick = [this](TObject*) { OpenFolder(ParentFolder(FFolder)); };

  FList = new TListBox(this);
  Place(FList, "FileList", Margin, ListTop, DialogWidth - 2 * Margin, ListHeight);
  FList->SetStyle(lbOwnerDrawFixed);
  FList->SetItemHeight(16);
  FList->SetMultiSelect(Options.Contains(ofAllowMultiSelect));
  FList->OnDrawItem = [this](TWinControl*, int Index, TRect R, TOwnerDrawState) {
    DrawEntry(Index, R);
  };
  FList->OnClick = [this](TObject*) { SelectionChanged(); };
  FList->OnDblClick = [this](TObject*) { ListDoubleClicked(); };
  // Backspace in the list goes one level up, as in the classic dialog.
  FList->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
    if (Key != VK_BACK) return;
    Key = 0;
    OpenFolder(ParentFolder(FFolder));
  };

  const int NameTop = ListTop + ListHeight + 10;
  FNameEdit = new TEdit(this);
  Place(FNameEdit, "FileNameEdit", FieldLeft, NameTop, FieldWidth, -1);
  NewLabel("FileNameLabel", "Datei&name:", NameTop + 4, FNameEdit);
  FNameEdit->OnKeyDown = [this](TObject*, Word&, TShiftState) { FTypedCharacter = false; };
  FNameEdit->OnKeyPress = [this](TObject*, char& Key) {
    FTypedCharacter = static_cast<unsigned char>(Key) >= 32 && Key != 127;
  };
  FNameEdit->OnChange = [this](TObject*) {
    if (FTypedCharacter && !FCompleting) CompleteTypedName();
    FTypedCharacter = false;
  };

  const int TypeTop = NameTop + RowPitch;
  FTypes = new TComboBox(this);
  Place(FTypes, "FilterCombo", FieldLeft, TypeTop, FieldWidth, -1);
  NewLabel("FilterLabel", "Datei&typ:", TypeTop + 4, FTypes);
  FFileTypes = ParseFilter(FDialog->Filter());
  for (const TFileType& T : FFileTypes)
    FTypes->Items()->Add(T.Description);
  if (!FFileTypes.empty()) {
    const int Index = std::clamp(FDialog->FilterIndex(), 1, static_cast<int>(FFileTypes.size()));
    FTypes->SetItemIndex(Index - 1);
  }
  FTypes->SetEnabled(!FFileTypes.empty());
  FTypes->OnChange = [this](TObject*) { TypeChanged(); };

  int Bottom = TypeTop + ButtonHeight;
  if (!Saving && !Options.Contains(ofHideReadOnly)) {
    FReadOnly = new TCheckBox(this);
    Place(FReadOnly, "ReadOnlyCheck", FieldLeft, TypeTop + RowPitch, FieldWidth, 17);
    FReadOnly->SetCaption(DialogText("&Schreibgeschützt öffnen"));
    FReadOnly->SetChecked(Options.Contains(ofReadOnly));
    Bottom = FReadOnly->Top() + FReadOnly->Height();
  }

  auto* Open = new TButton(this);
  Place(Open, "OpenButton", ButtonLeft, NameTop - 1, ButtonWidth, ButtonHeight);
  Open->SetCaption(DialogText(Saving ? "&Speichern" : "Ö&ffnen"));
  Open->SetDefault(true);
  Open->OnClick = [this](TObject*) { Confirm(); };
  auto* Cancel = new TButton(this);
  Place(Cancel, "CancelButton", ButtonLeft, TypeTop - 1, ButtonWidth, ButtonHeight);
  Cancel->SetCaption(DialogText("Abbrechen"));
  Cancel->SetCancel(true);
  Cancel->SetModalResult(mrCancel);

  SetClientWidth(DialogWidth);
  SetClientHeight(Bottom + Margin + 3);
  SetActiveControl(FNameEdit);
}

// The folder to start in: InitialDir, else the folder of FileName, else the working folder;
// one that cannot be read gives way to the next without a word, as the classic dialog does.
void TFileDialogForm::StartFolder() {
  const String Here = WorkingFolder();
  const String Name = FDialog->FileName();
  std::vector<String> Candidates;
  if (!FDialog->InitialDir().empty())
    Candidates.push_back(ResolveName(Here, FDialog->InitialDir()));
  if (Name.find('/') != String::npos) Candidates.push_back(ParentFolder(ResolveName(Here, Name)));
  Candidates.push_back(Here);
  for (const String& Folder : Candidates)
    if (OpenFolder(Folder, true)) break;
  // A pattern as FileName lists what matches it, as a typed one does.
  if (HasWildcard(LastPart(Name))) {
    FTypedMasks = LastPart(Name);
    ShowEntries();
  }
  FNameEdit->SetText(LastPart(Name));
  FNameEdit->SelectAll();
}

bool TFileDialogForm::OpenFolder(const String& Path, bool Quiet) {
  auto Entries = ReadFolder(Path, FDialog->Options().Contains(ofForceShowHidden));
  const bool Read = Entries.has_value();
  if (Read) {
    const bool Changed = Path != FFolder;
    FFolder = Path;
    FEntries = std::move(*Entries);
    FDialog->FCurrentFolder = Path;
    ShowEntries();
    if (Changed && FDialog->OnFolderChange) FDialog->OnFolderChange(FDialog);
  } else if (!Quiet) {
    Warn("%s\nDer Ordner kann nicht gelesen werden.", Path);
  }
  // The "look in" box shows the folder and its ancestors, root first, whatever happened.
  TStringList Ancestors;
  for (String P = FFolder; !P.empty(); P = P == "/" ? String() : ParentFolder(P))
    Ancestors.Insert(0, P);
  FLookIn->SetItems(&Ancestors);
  FLookIn->SetItemIndex(Ancestors.Count() - 1);
  FUp->SetEnabled(FFolder != "/");
  return Read;
}

String TFileDialogForm::CurrentMasks() const {
  if (!FTypedMasks.empty()) return FTypedMasks;
  const int Index = FTypes->ItemIndex();
  return Index >= 0 ? FFileTypes[Index].Masks : String("*");
}

void TFileDialogForm::ShowEntries() {
  const String Masks = CurrentMasks();
  FShown.clear();
  for (const TFileEntry& E : FEntries)
    if (E.Folder || MatchesFileMask(E.Name, Masks)) FShown.push_back(E);
  std::sort(FShown.begin(), FShown.end(), ListsBefore);
  TStringList Names;
  for (const TFileEntry& E : FShown)
    Names.Add(E.Name);
  FList->SetItems(&Names);
  FList->SetItemIndex(-1);
  FList->SetTopIndex(0);
}

const TFileEntry* TFileDialogForm::SelectedEntry() const {
  const int I = FList->ItemIndex();
  if (I < 0 || I >= static_cast<int>(FShown.size())) return nullptr;
  if (FList->MultiSelect() && !FList->Selected(I)) return nullptr;
  return &FShown[I];
}

// ---- Choosing

void TFileDialogForm::Confirm() {
  // Enter on a folder of the list, and an empty field with a folder chosen, open the folder.
  const TFileEntry* Entry = SelectedEntry();
  const String Text = FNameEdit->Text();
  if (Entry != nullptr && Entry->Folder && (FocusedControl() == FList || Text.empty())) {
    OpenFolder(JoinPath(FFolder, Entry->Name));
    return;
  }
  if (Text.empty()) return;

  const std::optional<std::vector<String>> Quoted = SplitQuotedNames(Text);
  const bool Several = Quoted && FDialog->Options().Contains(ofAllowMultiSelect);
  const std::vector<String> Names =
      Several || (Quoted && Quoted->size() == 1) ? *Quoted : std::vector<String>{Text};
  if (Names.size() == 1) {
    const String Path = ResolveName(FFolder, Names[0]);
    if (IsFolder(Path)) {
      if (OpenFolder(Path)) FNameEdit->SetText("");
      return;
    }
    if (HasWildcard(LastPart(Path))) {
      if (ParentFolder(Path) != FFolder && !OpenFolder(ParentFolder(Path))) return;
      FTypedMasks = LastPart(Path);
      ShowEntries();
      FNameEdit->SetText(FTypedMasks);
      FNameEdit->SelectAll();
      return;
    }
  }

  std::vector<String> Paths;
  const String Extension = FDialog->DefaultExt();
  for (const String& Name : Names) {
    String Path = ResolveName(FFolder, Name);
    // A name without an extension gets the default one, unless an existing file to open has
    // just that name.
    const bool TakeAsIs = !FDialog->Saving() && Exists(Path) && !IsFolder(Path);
    if (!Extension.empty() && ExtensionOf(LastPart(Path)).empty() && !TakeAsIs)
      Path += "." + Extension;
    if (!CheckChoice(Path)) return;
    Paths.push_back(Path);
  }
  Accept(Paths);
}

constexpr const char* FileNotFoundText =
    "%s\nDatei nicht gefunden.\nÜberprüfen Sie den Dateinamen, und versuchen Sie es erneut.";

// The option checks for one chosen path, each refusal or question in a message box.
bool TFileDialogForm::CheckChoice(const String& Path) {
  const TOpenOptions Options = FDialog->Options();
  const bool MustExist = Options.Contains(ofFileMustExist);
  if ((MustExist || Options.Contains(ofPathMustExist)) && !IsFolder(ParentFolder(Path))) {
    Warn("%s\nDer Pfad existiert nicht.\nÜberprüfen Sie den Pfad, und versuchen Sie es erneut.",
         Path);
    return false;
  }
  const String Name = LastPart(Path);
  if (IsFolder(Path)) {
    Warn(FileNotFoundText, Name);
    return false;
  }
  if (!Exists(Path)) {
    if (MustExist) {
      Warn(FileNotFoundText, Name);
      return false;
    }
    if (Options.Contains(ofCreatePrompt))
      return MessageDlg(
                 Format(DialogText("%s\nDiese Datei existiert nicht.\nMöchten Sie sie erstellen?"),
                        Name),
                 mtConfirmation, mbYesNo) == mrYes;
    return true;
  }
  if (FDialog->Saving() && Options.Contains(ofOverwritePrompt))
    return MessageDlg(Format(DialogText("%s existiert bereits.\nMöchten Sie sie ersetzen?"), Name),
                      mtWarning, mbYesNo) == mrYes;
  return true;
}

void TFileDialogForm::Warn(const char* Text, const String& Subject) {
  MessageDlg(Format(DialogText(Text), Subject), mtWarning, TMsgDlgButtons{mbOK});
}

// Writes the choice into the dialog and closes, unless OnCanClose keeps the dialog open; then
// the dialog's FileName and Files are as they were.
void TFileDialogForm::Accept(const std::vector<String>& Paths) {
  const String OldName = FDialog->FFileName;
  TStringList OldFiles;
  OldFiles.Assign(FDialog->FFiles.get());
  FDialog->FFileName = Paths.front();
  FDialog->FFiles->Clear();
  for (const String& P : Paths)
    FDialog->FFiles->Add(P);
  bool CanClose = true;
  if (FDialog->OnCanClose) FDialog->OnCanClose(FDialog, CanClose);
  if (!CanClose) {
    FDialog->FFileName = OldName;
    FDialog->FFiles->Assign(&OldFiles);
    return;
  }
  TOpenOptions Options = FDialog->Options();
  if (FReadOnly != nullptr) {
    if (FReadOnly->Checked())
      Options.Include(ofReadOnly);
    else
      Options.Exclude(ofReadOnly);
  }
  const String Extension = ExtensionOf(LastPart(Paths.front()));
  if (!FDialog->DefaultExt().empty() && !SameText(Extension, FDialog->DefaultExt()))
    Options.Include(ofExtensionDifferent);
  else
    Options.Exclude(ofExtensionDifferent);
  FDialog->SetOptions(Options);
  SetModalResult(mrOk);
}

// ---- Input

// A file chosen in the list goes into the name field (several, with ofAllowMultiSelect, as a
// quoted list); a folder leaves the field as it is.
void TFileDialogForm::SelectionChanged() {
  std::vector<String> Chosen;
  for (int I = 0; I < static_cast<int>(FShown.size()); ++I) {
    const bool Selected = FList->MultiSelect() ? FList->Selected(I) : I == FList->ItemIndex();
    if (Selected && !FShown[I].Folder) Chosen.push_back(FShown[I].Name);
  }
  if (Chosen.empty()) return;
  String Text = Chosen.front();
  if (Chosen.size() > 1) {
    Text.clear();
    for (const String& Name : Chosen)
      Text += (Text.empty() ? "\"" : " \"") + Name + "\"";
  }
  FNameEdit->SetText(Text);
  FDialog->FFileName = JoinPath(FFolder, Chosen.front());
  if (FDialog->OnSelectionChange) FDialog->OnSelectionChange(FDialog);
}

void TFileDialogForm::ListDoubleClicked() {
  const TFileEntry* Entry = SelectedEntry();
  if (Entry == nullptr) return;
  if (Entry->Folder)
    OpenFolder(JoinPath(FFolder, Entry->Name));
  else
    Confirm();
}

// Classic completion: when the text typed so far starts one or more names of the list, the
// part they all share beyond it is filled in and selected, so typing on replaces it.
void TFileDialogForm::CompleteTypedName() {
  const String Typed = FNameEdit->Text();
  if (Typed.empty() || FNameEdit->SelStart() != static_cast<int>(Typed.size())) return;
  std::optional<String> Shared;
  for (const TFileEntry& E : FShown) {
    if (!E.Name.starts_with(Typed)) continue;
    if (!Shared) {
      Shared = E.Name;
      continue;
    }
    std::size_t N = 0;
    while (N < Shared->size() && N < E.Name.size() && (*Shared)[N] == E.Name[N])
      ++N;
    // Never end inside a character: a cut before a continuation byte moves back to the
    // character's first byte.
    while (N > Typed.size() && N < Shared->size() &&
           (static_cast<unsigned char>((*Shared)[N]) & 0xC0) == 0x80)
      --N;
    Shared->resize(N);
  }
  if (!Shared || Shared->size() <= Typed.size()) return;
  const std::size_t End = Shared->size();
  FCompleting = true;
  FNameEdit->SetText(Shared->substr(0, End));
  FCompleting = false;
  FNameEdit->SetSelStart(static_cast<int>(Typed.size()));
  FNameEdit->SetSelLength(static_cast<int>(End - Typed.size()));
}

void TFileDialogForm::TypeChanged() {
  FTypedMasks.clear();
  FDialog->SetFilterIndex(FTypes->ItemIndex() + 1);
  ShowEntries();
  if (FDialog->OnTypeChange) FDialog->OnTypeChange(FDialog);
}

// ---- Painting

// A row: the entry's mark, then its name; the list has drawn the ground (highlighted when
// selected) and chosen the text colour on its canvas.
void TFileDialogForm::DrawEntry(int Index, const TRect& R) {
  TCanvas* C = FList->Canvas();
  const TColor Text = C->Font()->Color();
  const int Y = R.top + (R.bottom - R.top - 16) / 2;
  if (FShown[Index].Folder)
    DrawFolderMark(C, R.left + 1, Y);
  else
    DrawFileMark(C, R.left + 1, Y);
  DrawItemText(C, FList->Font(), FShown[Index].Name,
               Rect(R.left + IconSpace, R.top, R.right, R.bottom), Text);
}

// ---- The components -----------------------------------------------------------------------------

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TComponent(AOwner), FFiles(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

TStrings* TOpenDialog::Files() const {
  return FFiles.get();
}

void TOpenDialog::SetFiles(TStrings* Value) {
  FFiles->Assign(Value);
}

bool TOpenDialog::Execute() {
  const String StartName = FFileName;
  const int StartIndex = FFilterIndex;
  bool Chosen = false;
  {
    const std::unique_ptr<TFileDialogForm> Form(new TFileDialogForm(this));
    Chosen = Form->ShowModal() == mrOk;
    FCurrentFolder = Form->Folder();
  }
  if (!Chosen) {
    FFileName = StartName;
    FFilterIndex = StartIndex;
  } else if (!FOptions.Contains(ofNoChangeDir)) {
    std::error_code Ignored;
    std::filesystem::current_path(ParentFolder(FFileName), Ignored);
  }
  if (OnClose) OnClose(this);
  return Chosen;
}

// ---- The rules ----------------------------------------------------------------------------------

bool MatchesFileMask(const String& Name, const String& Mask) {
  std::size_t Start = 0;
  while (Start <= Mask.size()) {
    std::size_t End = Mask.find(';', Start);
    if (End == String::npos) End = Mask.size();
    std::string_view One(Mask.data() + Start, End - Start);
    while (!One.empty() && One.front() == ' ')
      One.remove_prefix(1);
    while (!One.empty() && One.back() == ' ')
      One.remove_suffix(1);
    if (!One.empty() && MatchesOneMask(Name, One)) return true;
    Start = End + 1;
  }
  return false;
}

std::optional<std::vector<String>> SplitQuotedNames(const String& Text) {
  std::vector<String> Names;
  std::size_t I = 0;
  while (true) {
    while (I < Text.size() && Text[I] == ' ')
      ++I;
    if (I == Text.size()) break;
    if (Text[I] != '"') return std::nullopt;
    const std::size_t Close = Text.find('"', I + 1);
    if (Close == String::npos || Close == I + 1) return std::nullopt;
    Names.push_back(Text.substr(I + 1, Close - I - 1));
    I = Close + 1;
    if (I < Text.size() && Text[I] != ' ') return std::nullopt;
  }
  if (Names.empty()) return std::nullopt;
  return Names;
}

// ---- Published properties -----------------------------------------------------------------------

void RegisterFileDialogs() {
  static const bool Done = [] {
    RegisterEnum<TOpenOption>("TOpenOption", {"ofReadOnly",
                                              "ofOverwritePrompt",
                                              "ofHideReadOnly",
                                              "ofNoChangeDir",
                                              "ofShowHelp",
                                              "ofNoValidate",
                                              "ofAllowMultiSelect",
                                              "ofExtensionDifferent",
                                              "ofPathMustExist",
                                              "ofFileMustExist",
                                              "ofCreatePrompt",
                                              "ofShareAware",
                                              "ofNoReadOnlyReturn",
                                              "ofNoTestFileCreate",
                                              "ofNoNetworkButton",
                                              "ofNoLongNames",
                                              "ofOldStyleDialog",
                                              "ofNoDereferenceLinks",
                                              "ofEnableIncludeNotify",
                                              "ofEnableSizing",
                                              "ofDontAddToRecent",
                                              "ofForceShowHidden"});
    RegisterClass<TOpenDialog>()
        .Str("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
        .Str("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName)
        .Strings("Files", &TOpenDialog::Files, &TOpenDialog::SetFiles)
        .Str("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter)
        .Integer("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, 1)
        .Str("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
        .Set("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions,
             TOpenOptions{ofHideReadOnly, ofEnableSizing})
        .Str("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle)
        .Event("OnCanClose", &TOpenDialog::OnCanClose)
        .Event("OnClose", &TOpenDialog::OnClose)
        .Event("OnFolderChange", &TOpenDialog::OnFolderChange)
        .Event("OnSelectionChange", &TOpenDialog::OnSelectionChange)
        .Event("OnShow", &TOpenDialog::OnShow)
        .Event("OnTypeChange", &TOpenDialog::OnTypeChange);
    RegisterClass<TSaveDialog>();
    return true;
  }();
  (void)Done;
}

namespace {
const bool RegisteredAtStartUp = (RegisterFileDialogs(), true);
} // namespace

} // namespace kv
