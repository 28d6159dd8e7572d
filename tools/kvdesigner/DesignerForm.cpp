/*
 * Builds the designer's own window and ties it to the design surface, the inspector and the file
 * dialogs. The constructor lays out the toolbar, palette, selection label, property filter,
 * inspector and status line from top to bottom, then sizes the window so the status line fits on
 * the screen. Each toolbar command and each key shortcut runs under a handler that puts an
 * Exception's message on the status line. The surface's OnChange runs SurfaceChanged, which
 * updates the label, the palette, the inspector and the caption. The constructor installs an
 * application-wide event hook, and the destructor removes it, so TakeEvent sees keys before any
 * form; TryForm adds a second hook for Escape while its modal run lasts.
 */
#include "DesignerForm.h"

#include "ClassPicture.h"
#include "Dialogs.h"
#include "FormStandIn.h"
#include "Resources.h"
#include "Streaming.h"
#include "TabOrderDialog.h"
#include "TypInfo.h"
#include "VirtualKeys.h"
#include "backend/Backend.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace kv::designer {

namespace {

constexpr int WindowWidth = 420;
// The toolbar's three rows of buttons start at y=4, 27 apart, and end at 81; the file name line
// runs from 85 to 106. The palette starts below, at 111.
constexpr int ToolbarHeight = 111;
constexpr int InspectorHeight = 380;
// The least the inspector keeps on a low screen, and the room left below the window there for a
// window manager's title bar above it.
constexpr int LeastInspectorHeight = 120;
constexpr int ScreenAllowance = 48;
constexpr int StatusHeight = 20;
constexpr int PaletteButtonSize = 28;
// Pairs of description and pattern separated by '|'. The open and save dialogs both use this
// filter.
constexpr const char* DescriptionFilter = "Form descriptions (*.dfm)|*.dfm|All files (*)|*";

// Registered classes that only serve as bases of others.
bool IsBaseClass(const String& Name) {
  static const char* const Bases[] = {
      "TComponent",           "TControl", "TWinControl",    "TGraphicControl", "TCustomControl",
      "TApplication",         "TScreen",  "TButtonControl", "TMarkButton",     "TMenuItem",
      "TScrollingWinControl", "TMenu",    "TMessageIcon"};
  // This substring test is case-sensitive, unlike the comparison with the list, and it excludes
  // every class whose name contains Custom.
  if (Name.find("Custom") != String::npos) return true;
  return std::any_of(std::begin(Bases), std::end(Bases),
                     [&](const char* B) { return SameText(Name, B); });
}

const char* GroupCaption(TPaletteGroup G) {
  switch (G) {
  case TPaletteGroup::Standard:
    return "Standard";
  case TPaletteGroup::Library:
    return "KV Library";
  case TPaletteGroup::Dialogs:
    return "Dialogs";
  default:
    return "User components";
  }
}

// A function-local static holds the one list that NoteBuiltInClasses fills and BuildPalette reads.
// It stays empty until NoteBuiltInClasses runs.
std::vector<String>& BuiltInClassNames() {
  static std::vector<String> Names;
  return Names;
}

} // namespace

// Each call replaces the list with a fresh snapshot, so every class registered before the latest
// call counts as built in.
void NoteBuiltInClasses() {
  BuiltInClassNames().clear();
  for (const TClassInfo* Info : RegisteredClasses())
    BuiltInClassNames().push_back(Info->Name);
}

std::optional<TPaletteGroup> PaletteGroupOf(const TClassInfo& Info, bool BuiltIn) {
  // Both lookups run once, on the first call, and are kept for the rest of the run. A null Form
  // skips only the inheritance test, and IsBaseClass still excludes names that contain Custom.
  static const TClassInfo* const Component = FindClassInfo("TComponent");
  static const TClassInfo* const Form = FindClassInfo("TCustomForm");
  // A class is left out when it cannot be created, does not descend from TComponent, is a base, or
  // is a form.
  if (!Info.CreateComponent || !Info.InheritsFrom(Component) || IsBaseClass(Info.Name) ||
      (Form != nullptr && Info.InheritsFrom(Form)))
    return std::nullopt;
  if (!BuiltIn) return TPaletteGroup::User;
  const bool Library = Info.Name.rfind("TKV", 0) == 0;
  // The Dialog suffix is tested before the TKV prefix, so a name that starts with TKV and ends in
  // Dialog lands in Dialogs. A name must have at least one character before the suffix.
  if (Info.Name.size() > 6 && Info.Name.compare(Info.Name.size() - 6, 6, "Dialog") == 0)
    return TPaletteGroup::Dialogs;
  return Library ? TPaletteGroup::Library : TPaletteGroup::Standard;
}

// ---- The palette's buttons ---------------------------------------------------------------------

TPaletteButton::TPaletteButton(TComponent* AOwner, const String& ClassName,
                               const TDesignSurface& Surface)
    : TGraphicControl(AOwner), FClassName(ClassName), FSurface(Surface) {
  SetHint(ClassName);
  SetShowHint(true);
}

void TPaletteButton::Paint() {
  TCanvas* C = Canvas();
  // Down is read from the surface on each paint, so the button keeps no state of its own.
  // SurfaceChanged invalidates the palette so the buttons repaint when the placing class changes.
  const bool Down = SameText(FSurface.PlacingClass(), FClassName);
  TRect R = ClientRect();
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(R);
  // Swapping the two colours turns the raised frame into a sunken one.
  Frame3D(C, R, Down ? clBtnShadow : clBtnHighlight, Down ? clBtnHighlight : clBtnShadow, 1);
  // Pressed, the picture moves a pixel down and right, as a pressed button's face does.
  const int Shift = Down ? 1 : 0;
  DrawClassPicture(C, Rect(R.left + Shift, R.top + Shift, R.right + Shift, R.bottom + Shift),
                   FClassName);
}

// ---- Construction -------------------------------------------------------------------------------

TDesignerForm::TDesignerForm(TComponent* AOwner)
    : TForm(AOwner), FSurface(std::make_unique<TDesignSurface>()) {
  SetName("Designer");
  SetCaption("KV Designer");
  // The height of 640 is provisional. SetClientHeight below replaces it once the palette's height
  // is known.
  SetBounds(8, 8, WindowWidth, 640);
  SetClientWidth(WindowWidth);
  SetColor(clBtnFace);
  BuildToolbar();
  BuildPalette();
  // The palette shows every class without scrolling, so every button can be clicked. The
  // inspector, which scrolls, gives up rows where the screen is too low for the whole window, so
  // that the status line with its messages stays on the screen.
  const int PaletteHeight = FPalette->Height();
  // The 20 pixels are the strip between the palette and the inspector that holds the selection
  // label and the filter line.
  const int Others = ToolbarHeight + PaletteHeight + 20 + StatusHeight;
  const int Room = Screen->Height() - ScreenAllowance - Others;
  // Example: a 200-pixel palette gives Others = 351. On a 768-pixel screen Room = 768-48-351 =
  // 369, so the inspector gets 369 rather than 380. When Room falls below 120, the floor of 120
  // holds anyway.
  SetClientHeight(Others + std::clamp(Room, LeastInspectorHeight, InspectorHeight));
  FSelectionLabel = new TLabel(this);
  FSelectionLabel->SetName("SelectionLabel");
  FSelectionLabel->SetBounds(4, ToolbarHeight + PaletteHeight + 4, WindowWidth - 132, 13);
  FSelectionLabel->SetParent(this);
  auto* Filter = new TEdit(this);
  Filter->SetName("PropertyFilter");
  Filter->SetBounds(WindowWidth - 124, ToolbarHeight + PaletteHeight, 120, 19);
  Filter->SetParent(this);
  // The lambda reads FInspector when it is called. Each keystroke re-filters the rows.
  Filter->OnChange = [this, Filter](TObject*) { FInspector->SetFilter(Filter->Text()); };
  FInspector = new TInspector(this, *FSurface);
  FInspector->SetName("Inspector");
  const int InspectorTop = ToolbarHeight + PaletteHeight + 20;
  // The inspector fills the space between the strip and the status line.
  FInspector->SetBounds(0, InspectorTop, WindowWidth, ClientHeight() - InspectorTop - StatusHeight);
  FInspector->SetParent(this);
  FInspector->OnMessage = [this](const String& Text) { ShowStatus(Text); };
  FStatus = new TLabel(this);
  FStatus->SetName("StatusLabel");
  FStatus->SetBounds(4, ClientHeight() - StatusHeight + 3, WindowWidth - 8, 13);
  FStatus->SetParent(this);
  // This is wired only after every control exists, because SurfaceChanged touches the label, the
  // palette and the inspector.
  FSurface->OnChange = [this] { SurfaceChanged(); };
  // The working folder stays where the designer started: a file named on the command line is
  // relative to it.
  FOpenDialog = new TOpenDialog(this);
  FOpenDialog->SetFilter(DescriptionFilter);
  FOpenDialog->SetOptions(TOpenOptions{ofHideReadOnly, ofFileMustExist, ofNoChangeDir});
  FSaveDialog = new TSaveDialog(this);
  FSaveDialog->SetFilter(DescriptionFilter);
  FSaveDialog->SetDefaultExt("dfm");
  FSaveDialog->SetOptions(
      TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofPathMustExist, ofNoChangeDir});
  // The designed form's keys are the designer's: it sees them before the form does.
  FOuterHook = Application->OnEvent;
  Application->OnEvent = [this](const backend::Event& E) {
    if (TakeEvent(E)) return true;
    return FOuterHook ? FOuterHook(E) : false;
  };
}

TDesignerForm::~TDesignerForm() {
  // Restoring the outer hook first means the lambda, which captures this, no longer runs once the
  // designer is gone.
  Application->OnEvent = FOuterHook;
  // The surface is freed here, before the inherited destructor frees the controls this form owns.
  FSurface.reset();
}

void TDesignerForm::BuildToolbar() {
  using TAlign = TDesignSurface::TAlignCommand;
  struct TCommand {
    const char* Name;
    const char* Caption;
    std::function<void()> Run;
  };
  const std::vector<TCommand> Commands = {
      {"NewButton", "New", [this] { NewFile(); }},
      {"OpenButton", "Open", [this] { OpenChosenFile(); }},
      {"SaveButton", "Save", [this] { SaveFile(); }},
      {"SaveAsButton", "Save as", [this] { SaveFileAs(); }},
      {"UndoButton", "Undo", [this] { FSurface->Undo(); }},
      {"RedoButton", "Redo", [this] { FSurface->Redo(); }},
      {"TryButton", "Try", [this] { TryForm(); }},
      {"CutButton", "Cut", [this] { FSurface->CutSelection(); }},
      {"CopyButton", "Copy", [this] { FSurface->CopySelection(); }},
      {"PasteButton", "Paste", [this] { FSurface->Paste(); }},
      {"DeleteButton", "Delete", [this] { FSurface->DeleteSelection(); }},
      {"FrontButton", "Front", [this] { FSurface->BringSelectionToFront(); }},
      {"BackButton", "Back", [this] { FSurface->SendSelectionToBack(); }},
      {"TabOrderButton", "Tab order", [this] { EditTabOrder(); }},
      {"AlignLeftsButton", "Lefts", [this] { FSurface->AlignSelection(TAlign::Lefts); }},
      {"AlignRightsButton", "Rights", [this] { FSurface->AlignSelection(TAlign::Rights); }},
      {"AlignTopsButton", "Tops", [this] { FSurface->AlignSelection(TAlign::Tops); }},
      {"AlignBottomsButton", "Bottoms", [this] { FSurface->AlignSelection(TAlign::Bottoms); }},
      {"SameWidthsButton", "Widths", [this] { FSurface->AlignSelection(TAlign::Widths); }},
      {"SameHeightsButton", "Heights", [this] { FSurface->AlignSelection(TAlign::Heights); }},
  };
  constexpr int PerRow = 7, W = 56, H = 23;
  for (std::size_t I = 0; I < Commands.size(); ++I) {
    auto* B = new TButton(this);
    B->SetName(Commands[I].Name);
    B->SetCaption(Commands[I].Caption);
    // Example: Undo, at index 4, sits at x = 4+4*58 = 236, y = 4. Copy, at index 8, sits in column
    // 1 of row 1: x = 62, y = 31.
    B->SetBounds(4 + static_cast<int>(I % PerRow) * (W + 2), 4 + static_cast<int>(I / PerRow) * 27,
                 W, H);
    B->SetParent(this);
    // The command is copied into the click lambda, because the table dies when BuildToolbar
    // returns.
    const auto Run = Commands[I].Run;
    B->OnClick = [this, Run](TObject*) {
      try {
        Run();
      } catch (const Exception& E) {
        ShowStatus(E.Message());
      }
    };
  }
  FFileNameEdit = new TEdit(this);
  FFileNameEdit->SetName("FileNameEdit");
  FFileNameEdit->SetBounds(4, 85, WindowWidth - 52, 21);
  FFileNameEdit->SetText("");
  // The file name changes only through opening and saving.
  FFileNameEdit->SetReadOnly(true);
  FFileNameEdit->SetParent(this);
  FGridEdit = new TEdit(this);
  FGridEdit->SetName("GridEdit");
  FGridEdit->SetBounds(WindowWidth - 44, 85, 40, 21);
  FGridEdit->SetText("8");
  FGridEdit->SetParent(this);
  FGridEdit->OnChange = [this](TObject*) {
    // A half-typed number leaves the grid as it was.
    try {
      // StrToInt throws on text that is not a number, and the catch below swallows it. Zero and
      // negative values are ignored.
      const int Grid = StrToInt(FGridEdit->Text());
      if (Grid >= 1) FSurface->SetGrid(Grid);
    } catch (const Exception&) {
    }
  };
}

void TDesignerForm::BuildPalette() {
  const auto& BuiltInClasses = BuiltInClassNames();
  FPalette = new TScrollBox(this);
  FPalette->SetName("Palette");
  // The height starts at 0 and is set after the rows are counted.
  FPalette->SetBounds(0, ToolbarHeight, WindowWidth, 0);
  FPalette->SetParent(this);
  // When NoteBuiltInClasses has never run, the list is empty and every class counts as built in,
  // so no User group appears.
  const auto IsBuiltIn = [&](const String& Name) {
    return BuiltInClasses.empty() ||
           std::any_of(BuiltInClasses.begin(), BuiltInClasses.end(),
                       [&](const String& B) { return SameText(B, Name); });
  };
  // The std::map orders the groups as the enum declares them. A group with no classes gets no
  // caption, and classes within a group keep their registration order.
  std::map<TPaletteGroup, std::vector<const TClassInfo*>> Groups;
  for (const TClassInfo* Info : RegisteredClasses())
    if (const auto G = PaletteGroupOf(*Info, IsBuiltIn(Info->Name))) Groups[*G].push_back(Info);
  int Y = 2;
  // (420-8)/30 gives 13 buttons per row.
  const int PerRow = (WindowWidth - 8) / (PaletteButtonSize + 2);
  for (const auto& [Group, Classes] : Groups) {
    auto* Caption = new TLabel(this);
    Caption->SetCaption(GroupCaption(Group));
    Caption->SetBounds(4, Y, 200, 13);
    Caption->SetParent(FPalette);
    Y += 15;
    for (std::size_t I = 0; I < Classes.size(); ++I) {
      const String ClassName = Classes[I]->Name;
      auto* B = new TPaletteButton(this, ClassName, *FSurface);
      B->SetName("Palette" + ClassName);
      B->SetBounds(4 + static_cast<int>(I % PerRow) * (PaletteButtonSize + 2),
                   Y + static_cast<int>(I / PerRow) * (PaletteButtonSize + 2), PaletteButtonSize,
                   PaletteButtonSize);
      B->SetParent(FPalette);
      B->OnClick = [this, ClassName](TObject*) { FSurface->SetPlacingClass(ClassName); };
    }
    // The row count rounds up: a group of 14 classes takes 2 rows, which is 60 pixels, plus a
    // 4-pixel gap.
    Y += static_cast<int>((Classes.size() + PerRow - 1) / PerRow) * (PaletteButtonSize + 2) + 4;
  }
  FPalette->SetHeight(Y + 4);
}

// ---- Files --------------------------------------------------------------------------------------

void TDesignerForm::ShowFileName() {
  FFileNameEdit->SetText(FFileName);
}

void TDesignerForm::NewFile() {
  // When the user cancels, the current form and file stay as they are.
  if (!MayLeaveForm()) return;
  FSurface->NewForm();
  FFileName.clear();
  ShowFileName();
  ShowStatus("");
}

bool TDesignerForm::OpenFile(const String& Path) {
  try {
    // If this throws, the file name, the caption and the form stay as they were.
    FSurface->OpenText(ReadTextFile(Path), Path);
  } catch (const Exception& E) {
    ShowStatus(E.Message());
    return false;
  }
  FFileName = Path;
  ShowFileName();
  ShowStatus("");
  // This is called explicitly because FFileName changes only after the surface has loaded, and the
  // caption shows the file name.
  SurfaceChanged();
  return true;
}

void TDesignerForm::OpenChosenFile() {
  // The dialog opens only when the current form may be left. OpenFile's result is dropped, because
  // a failure already shows on the status line.
  if (MayLeaveForm() && FOpenDialog->Execute()) OpenFile(FOpenDialog->FileName());
}

bool TDesignerForm::SaveFile() {
  // A form that was never saved goes to the dialog.
  return FFileName.empty() ? SaveFileAs() : SaveFileAs(FFileName);
}

bool TDesignerForm::SaveFileAs() {
  FSaveDialog->SetFileName(FFileName);
  return FSaveDialog->Execute() && SaveFileAs(FSaveDialog->FileName());
}

bool TDesignerForm::SaveFileAs(const String& Path) {
  const String Text = FSurface->FormText();
  // Binary mode writes the text byte for byte, without newline translation, and trunc replaces the
  // file's old contents.
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out << Text;
  Out.close();
  // Checking after close() also catches errors from opening the file and from flushing it.
  if (!Out) {
    ShowStatus(Format("%s cannot be written.", Path));
    return false;
  }
  FFileName = Path;
  ShowFileName();
  // The form is marked saved before SurfaceChanged runs, so the caption loses its " *".
  FSurface->MarkSaved();
  ShowStatus(Format("Saved %s.", Path));
  SurfaceChanged();
  return true;
}

String TDesignerForm::SaveChangesQuestion() const {
  // Example: "/forms/Main.dfm" gives "Save changes to Main.dfm?". A never-saved form named Form1
  // gives "Save changes to Form1?".
  const String Name = FFileName.empty() ? (FSurface->Form() ? FSurface->Form()->Name() : String())
                                        : std::filesystem::path(FFileName).filename().string();
  return Format("Save changes to %s?", Name);
}

bool TDesignerForm::MayLeaveForm() {
  // No form, or an unchanged one, is left without asking.
  if (!FSurface->Form() || !FSurface->Modified()) return true;
  // The message box is named, so that a script can answer it.
  const std::unique_ptr<TForm> Question(
      CreateMessageDialog(SaveChangesQuestion(), mtConfirmation, mbYesNoCancel));
  Question->SetName("SaveChangesDialog");
  switch (Question->ShowModal()) {
  case mrYes:
    // SaveFile's result is passed on, so a cancelled save dialog or a failed write keeps the form.
    return SaveFile();
  case mrNo:
    return true;
  default:
    return false;
  }
}

bool TDesignerForm::CloseQuery() {
  // MayLeaveForm runs first, so if the user cancels, the inherited check never runs.
  return MayLeaveForm() && inherited::CloseQuery();
}

void TDesignerForm::DoClose(TCloseAction& Action) {
  inherited::DoClose(Action);
  // caNone means the close was refused; any other action counts as closed.
  FClosed = Action != caNone;
}

// ---- Trying the form ----------------------------------------------------------------------------

void TDesignerForm::TryForm() {
  const String Text = FSurface->FormText();
  // The form is rebuilt from the surface's text, so the trial is a fresh instance outside the
  // designing state.
  kv::form::TObjectNode Tree = TReader::Parse(Text, "");
  kv::tools::StandInForUnknownRoot(Tree);
  // Owner is a local unique_ptr, so it is freed on every way out of TryForm.
  std::unique_ptr<TComponent> Owner = std::make_unique<TComponent>(nullptr);
  auto* Form = dynamic_cast<TCustomForm*>(TReader::ReadNew(Tree, Owner.get(), ""));
  // If the text does not read as a form, nothing is shown and no message is given.
  if (Form == nullptr) return;
  // Escape ends the trial, as closing its window does.
  const auto Outer = Application->OnEvent;
  Application->OnEvent = [Form, Outer](const backend::Event& E) {
    if (E.Type == backend::EventType::KeyDown && E.Key == VK_ESCAPE &&
        (E.Window == Form->WindowId() || Screen->ActiveForm() == Form)) {
      Form->SetModalResult(mrCancel);
      return true;
    }
    return Outer ? Outer(E) : false;
  };
  // The hook is restored whether ShowModal returns or throws, so the lambda, which holds Form,
  // cannot outlive it.
  try {
    Form->ShowModal();
  } catch (...) {
    Application->OnEvent = Outer;
    throw;
  }
  Application->OnEvent = Outer;
}

// ---- Keys and changes ---------------------------------------------------------------------------

bool TDesignerForm::Shortcut(Word Key, TShiftState Shift) {
  // F9 works whatever modifiers are held.
  if (Key == VK_F9) {
    TryForm();
    return true;
  }
  // The other commands need Ctrl; Shift or Alt may be held as well.
  if (!Shift.Contains(ssCtrl)) return false;
  switch (Key) {
  case 'N':
    NewFile();
    return true;
  case 'O':
    OpenChosenFile();
    return true;
  case 'S':
    SaveFile();
    return true;
  case 'Q':
    // Close goes through CloseQuery, which may ask whether to save.
    Close();
    return true;
  default:
    return false;
  }
}

bool TDesignerForm::TakeEvent(const backend::Event& E) {
  using backend::EventType;
  const auto ShiftOf = [](const backend::KeyModifiers& M) {
    TShiftState Shift;
    if (M.Shift) Shift.Include(ssShift);
    if (M.Ctrl) Shift.Include(ssCtrl);
    if (M.Alt) Shift.Include(ssAlt);
    return Shift;
  };
  // An event is for Form when it names Form's window, or when it names no window and Form is
  // active. A null Form never matches.
  const auto IsFor = [&E](TCustomForm* Form) {
    return Form != nullptr && (E.Window == Form->WindowId() ||
                               (E.Window == backend::NoWindow && Screen->ActiveForm() == Form));
  };
  // On the designer's own window only the command keys are taken. Every other key goes to its
  // controls, so the editors get their typing.
  if (E.Type == EventType::KeyDown && IsFor(this)) {
    const bool Command =
        E.Key == VK_F9 ||
        (E.Modifiers.Ctrl && (E.Key == 'N' || E.Key == 'O' || E.Key == 'S' || E.Key == 'Q'));
    if (!Command) return false;
    try {
      Shortcut(E.Key, ShiftOf(E.Modifiers));
    } catch (const Exception& Error) {
      ShowStatus(Error.Message());
    }
    return true;
  }
  TCustomForm* Designed = FSurface->Form();
  if (!IsFor(Designed)) return false;
  using backend::EventType;
  switch (E.Type) {
  case EventType::KeyDown: {
    const TShiftState Shift = ShiftOf(E.Modifiers);
    try {
      // The surface sees the key first, and only keys it declines reach the shortcuts, so Ctrl+S
      // on the designed form still saves.
      if (!FSurface->KeyDown(E.Key, Shift)) Shortcut(E.Key, Shift);
    } catch (const Exception& Error) {
      ShowStatus(Error.Message());
    }
    return true;
  }
  // Key-ups and text are swallowed, so the designed form's controls never receive typing.
  case EventType::KeyUp:
  case EventType::TextInput:
  case EventType::TextEditing:
    return true;
  case EventType::CloseRequest:
    // The designed form's window closes with the designer, not on its own.
    return true;
  default:
    // Every other kind of event goes on to the outer hook and the application.
    return false;
  }
}

void TDesignerForm::SurfaceChanged() {
  const auto& Selection = FSurface->Selection();
  String Text;
  // A class being placed takes precedence over describing the selection.
  if (!FSurface->PlacingClass().empty())
    Text = "Placing " + FSurface->PlacingClass() + ": click or drag on the form";
  else if (Selection.size() == 1 && GetClassInfo(Selection.front()) != nullptr)
    // The class a description names it by (a stand-in form's own class name is the stand-in's).
    Text = Selection.front()->Name() + ": " + GetClassInfo(Selection.front())->Name;
  else
    Text = IntToStr(static_cast<long long>(Selection.size())) + " components";
  FSelectionLabel->SetCaption(Text);
  // The button of the class being placed shows pressed.
  FPalette->Invalidate();
  FInspector->Refresh();
  // Example: a modified form read from main.dfm gives "KV Designer - main.dfm *".
  SetCaption(String("KV Designer - ") + (FFileName.empty() ? String("(new form)") : FFileName) +
             (FSurface->Modified() ? " *" : ""));
}

void TDesignerForm::ShowStatus(const String& Text) {
  FStatus->SetCaption(Text);
}

} // namespace kv::designer

namespace kv::designer {

// ---- The tab order ------------------------------------------------------------------------------

// A selected container's own controls, else those beside the selected control, else the form's.
TWinControl* TDesignerForm::TabOrderContainer() const {
  const auto& Selection = FSurface->Selection();
  // Only the first selected component counts. A component that is not a control is treated like an
  // empty selection.
  auto* Control = Selection.empty() ? nullptr : dynamic_cast<TControl*>(Selection.front());
  if (Control == nullptr || Control == FSurface->Form()) return FSurface->Form();
  if (auto* W = dynamic_cast<TWinControl*>(Control);
      W != nullptr && W->ControlStyle().Contains(csAcceptsControls))
    return W;
  // When the control has no parent, the form's tab order is edited.
  return Control->Parent() != nullptr ? Control->Parent() : FSurface->Form();
}

void TDesignerForm::EditTabOrder() {
  if (FSurface->Form() == nullptr) return;
  std::vector<TWinControl*> Order = TabOrderOf(TabOrderContainer(), FSurface->Form());
  // The selected control, when it is in the list, is the one the buttons move first.
  const auto& Selection = FSurface->Selection();
  const auto Selected =
      Selection.empty() ? Order.end() : std::find(Order.begin(), Order.end(), Selection.front());
  if (ExecuteTabOrderDialog(Order, static_cast<int>(Selected - Order.begin())))
    FSurface->SetTabOrders(Order);
}

String TDesignerForm::StatusText() const {
  return FStatus->Caption();
}

} // namespace kv::designer
