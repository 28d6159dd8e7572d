#include "DesignSurface.h"

#include "ClassPicture.h"
#include "Clipbrd.h"
#include "FormParser.h"
#include "FormStandIn.h"
#include "Streaming.h"
#include "TypInfo.h"
#include "VirtualKeys.h"
#include "Win32.h"
#include "text/Utf8.h"

#include <algorithm>

namespace kv::designer {

namespace {

// What a new form starts as: the size and font of a new form of the classic designer.
constexpr const char* EmptyFormText = "object Form1: TForm1\n"
                                      "  Left = 200\n"
                                      "  Top = 120\n"
                                      "  Caption = 'Form1'\n"
                                      "  ClientHeight = 300\n"
                                      "  ClientWidth = 400\n"
                                      "  Color = clBtnFace\n"
                                      "  Font.Charset = DEFAULT_CHARSET\n"
                                      "  Font.Color = clWindowText\n"
                                      "  Font.Height = -11\n"
                                      "  Font.Name = 'MS Sans Serif'\n"
                                      "  Font.Style = []\n"
                                      "  PixelsPerInch = 96\n"
                                      "  TextHeight = 13\n"
                                      "end\n";

// A drag shorter than this in both directions is a click.
constexpr int ClickSlack = 3;
// The side of a non-visual component's icon with its frame.
constexpr int IconSide = 28;

bool IsContainer(const TControl* C) {
  return dynamic_cast<const TWinControl*>(C) != nullptr &&
         C->ControlStyle().Contains(csAcceptsControls);
}

bool HasPublished(const TComponent* C, const char* Prop) {
  const TClassInfo* Info = GetClassInfo(C);
  const TPropInfo* P = Info ? Info->FindProp(Prop) : nullptr;
  return P != nullptr && !P->Withdrawn;
}

// The lines of Text from the one that opens object Name to the end that closes it, with the
// indentation they had inside their parent taken off; empty when Text has no such object.
String ObjectBlock(const String& Text, const String& Name) {
  std::size_t Pos = 0;
  while (Pos < Text.size()) {
    const std::size_t End = Text.find('\n', Pos);
    const std::size_t LineEnd = End == String::npos ? Text.size() : End;
    const String Line = Text.substr(Pos, LineEnd - Pos);
    const std::size_t Indent = Line.find_first_not_of(' ');
    const String Opening = "object " + Name + ": ";
    if (Indent != String::npos && Line.compare(Indent, Opening.size(), Opening) == 0) {
      const String Closing = String(Indent, ' ') + "end";
      String Block;
      std::size_t P = Pos;
      while (P < Text.size()) {
        const std::size_t E = Text.find('\n', P);
        const std::size_t LE = E == String::npos ? Text.size() : E;
        const String L = Text.substr(P, LE - P);
        Block += L.substr(std::min(Indent, L.size())) + "\n";
        if (L == Closing) return Block;
        P = LE + 1;
      }
      return Block;
    }
    Pos = LineEnd + 1;
  }
  return String();
}

// The root's own property lines of Text (those before its first object) with "Visible = False"
// where the writer puts it for a hidden form: before the first property published after
// Visible. The designer writes its shown form this way.
String WithHiddenRoot(const String& Text, const TClassInfo* Info) {
  const auto Props = Info->AllProps();
  const auto Order = [&](std::string_view Name) {
    for (std::size_t I = 0; I < Props.size(); ++I)
      if (SameText(Props[I]->Name, Name)) return static_cast<int>(I);
    return -1;
  };
  const int VisibleOrder = Order("Visible");
  std::size_t Pos = Text.find('\n') + 1; // past the object line
  while (Pos < Text.size()) {
    const std::size_t End = Text.find('\n', Pos);
    const String Line = Text.substr(Pos, End - Pos);
    // A root property line: two spaces, then the name up to a dot or " = ".
    const bool RootProp = Line.size() > 2 && Line[2] != ' ' && Line.rfind("  object ", 0) != 0 &&
                          Line.rfind("  inherited ", 0) != 0 && Line != "end";
    if (!RootProp) break;
    const String Name = Line.substr(2, Line.find_first_of(". ", 2) - 2);
    if (Order(Name) > VisibleOrder) break;
    if (End == String::npos) break;
    Pos = End + 1;
  }
  return Text.substr(0, Pos) + "  Visible = False\n" + Text.substr(Pos);
}

// The smallest window a large form gets, whatever room its place on the screen leaves.
constexpr int LeastWindow = 160;

TRect Shifted(const TRect& R, const TPoint& By) {
  return Rect(R.left + By.x, R.top + By.y, R.right + By.x, R.bottom + By.y);
}

void ScrollFormTo(TCustomForm* Form, const TPoint& Position) {
  Form->HorzScrollBar()->SetPosition(Position.x);
  Form->VertScrollBar()->SetPosition(Position.y);
}

// A description's objects read with every component in the designing state, under an owner of
// their own: the surface keeps the owner of the form it designs.
struct TDesignedRead {
  std::unique_ptr<TComponent> Owner;
  TComponent* Root = nullptr;
};

TDesignedRead ReadDesigning(kv::form::TObjectNode&& Tree, const String& SourceName) {
  TDesignedRead Read{std::make_unique<TComponent>(nullptr)};
  Read.Owner->SetDesigning(true);
  Read.Root = TReader::ReadNew(Tree, Read.Owner.get(), SourceName);
  return Read;
}

// Scrolls a form back to its origin for as long as it lives, so that its controls' positions
// read and change as its description holds them; then scrolls back as far as it still can.
class TUnscrolled {
public:
  TUnscrolled(TCustomForm* Form, bool Needed) : FForm(Needed ? Form : nullptr) {
    if (FForm == nullptr) return;
    FWas = Point(FForm->HorzScrollBar()->Position(), FForm->VertScrollBar()->Position());
    ScrollFormTo(FForm, Point(0, 0));
  }
  ~TUnscrolled() {
    if (FForm != nullptr) ScrollFormTo(FForm, FWas);
  }
  TUnscrolled(const TUnscrolled&) = delete;
  TUnscrolled& operator=(const TUnscrolled&) = delete;

private:
  TCustomForm* FForm;
  TPoint FWas{};
};

} // namespace

// ---- The form -----------------------------------------------------------------------------------

TDesignSurface::TDesignSurface() = default;

TDesignSurface::~TDesignSurface() {
  FLayer = nullptr;
  FForm = nullptr;
  FDesignOwner.reset();
}

void TDesignSurface::NewForm() {
  OpenText(EmptyFormText, "");
}

void TDesignSurface::OpenText(const String& Text, const String& SourceName) {
  kv::form::TObjectNode Tree = TReader::Parse(Text, SourceName);
  kv::tools::StandInForUnknownRoot(Tree);
  TDesignedRead Read = ReadDesigning(std::move(Tree), SourceName);
  auto* NewForm = dynamic_cast<TCustomForm*>(Read.Root);
  if (NewForm == nullptr)
    throw EReadError(Format("%s is no form: the designer opens forms", Read.Root->ClassName()));
  FDesignOwner.swap(Read.Owner);
  ReplaceForm(NewForm);
  Read.Owner.reset();
  FUndo.clear();
  FRedo.clear();
  FSavedText = FormText();
  SelectOnly(nullptr);
}

void TDesignSurface::ReplaceForm(TCustomForm* NewForm) {
  FSelection.clear();
  // The form shows while it is designed, whatever its description says of its Visible.
  FDesignedVisible = NewForm->Visible();
  FDrag = TDrag::Nothing;
  FForm = NewForm;
  FLayer = new TDesignLayer(nullptr, *this);
  AdoptForm();
}

// Shows the form where its description places it, with the layer over it.
void TDesignSurface::AdoptForm() {
  FLayer->SetParent(FForm);
  FitFormToScreen();
  // The form stays where its description puts it: the window system's choice of a place is
  // for running programs, and would change Left and Top behind the user's back.
  const TPosition Position = FForm->Position();
  TWinControl* Active = FForm->ActiveControl();
  FForm->SetPosition(poDesigned);
  FForm->Show();
  FForm->SetPosition(Position);
  // Showing focuses the first control, which a running form keeps as its active control; the
  // designed form keeps the one its description names.
  if (FForm->ActiveControl() != Active) FForm->SetActiveControl(Active);
  // A running form scrolls to the control it focuses; the designed one opens at its origin.
  ScrollFormTo(FForm, Point(0, 0));
}

String TDesignSurface::FormText() const {
  String Text = WriteComponentText(FForm);
  if (Limited()) Text = DesignedText(Text);
  return FDesignedVisible ? Text : WithHiddenRoot(Text, GetClassInfo(FForm));
}

bool TDesignSurface::Modified() const {
  return FForm != nullptr && FormText() != FSavedText;
}

void TDesignSurface::MarkSaved() {
  FSavedText = FormText();
}

// ---- A form larger than its window --------------------------------------------------------------

void TDesignSurface::FitFormToScreen() {
  FDesignedWidth = FForm->Width();
  FDesignedHeight = FForm->Height();
  FitWindow();
}

// The window reaches at most to the screen's right and bottom edges from where the form is, so
// the form's scroll bars are in sight; a form placed near those edges still gets a usable window.
void TDesignSurface::FitWindow() {
  const int Right = Screen->Width() - std::max(0, FForm->Left());
  const int Bottom = Screen->Height() - std::max(0, FForm->Top());
  const int W = std::min(FDesignedWidth, std::max(Right, LeastWindow));
  const int H = std::min(FDesignedHeight, std::max(Bottom, LeastWindow));
  FForm->SetBounds(FForm->Left(), FForm->Top(), W, H);
  FLayer->Cover();
}

void TDesignSurface::ShowDesignedSize() {
  if (Limited()) FForm->SetBounds(FForm->Left(), FForm->Top(), FDesignedWidth, FDesignedHeight);
}

bool TDesignSurface::Limited() const {
  return FForm->Width() != FDesignedWidth || FForm->Height() != FDesignedHeight;
}

// The shown form's description read into a hidden copy, which is scrolled back to its origin and
// given the designed size: the copy places its aligned controls in the whole client area, as the
// form will when it runs, and writes what the description of the form as designed holds.
String TDesignSurface::DesignedText(const String& ShownText) const {
  const TClassInfo* Info = GetClassInfo(FForm);
  const TDesignedRead Read = ReadDesigning(TReader::Parse(WithHiddenRoot(ShownText, Info), ""), "");
  auto* Copy = static_cast<TCustomForm*>(Read.Root);
  ScrollFormTo(Copy, Point(0, 0));
  Copy->SetBounds(Copy->Left(), Copy->Top(), FDesignedWidth, FDesignedHeight);
  String Text = WriteComponentText(Copy);
  // The copy is hidden, the shown form is not: its description has no Visible line.
  const String Hidden = "\n  Visible = False\n";
  if (const std::size_t At = Text.find(Hidden); At != String::npos)
    Text.erase(At + 1, Hidden.size() - 1);
  return Text;
}

TPoint TDesignSurface::DesignedClientSize() const {
  const TRect M = FForm->WindowMargins();
  return Point(std::max(0, FDesignedWidth - M.left - M.right),
               std::max(0, FDesignedHeight - M.top - M.bottom));
}

TPoint TDesignSurface::ScrollOffset() const {
  return Point(FForm->HorzScrollBar()->Position(), FForm->VertScrollBar()->Position());
}

TRect TDesignSurface::VisibleRect() const {
  return Shifted(FForm->ChildClip(), ScrollOffset());
}

TRect TDesignSurface::DesignRect(const TControl* C) const {
  return Shifted(C->RectInForm(), ScrollOffset());
}

TPoint TDesignSurface::ScrollShift(const TWinControl* Parent) const {
  return Parent == FForm ? ScrollOffset() : Point(0, 0);
}

TPoint TDesignSurface::GridShift(const TComponent* C) const {
  const auto* Control = dynamic_cast<const TControl*>(C);
  return Control != nullptr ? ScrollShift(Control->Parent()) : Point(0, 0);
}

// ---- The grid -----------------------------------------------------------------------------------

void TDesignSurface::SetGrid(int Value) {
  FGrid = std::clamp(Value, 1, 64);
  if (FLayer) FLayer->Invalidate();
}

// ---- The selection ------------------------------------------------------------------------------

bool TDesignSurface::IsSelected(const TComponent* C) const {
  return std::find(FSelection.begin(), FSelection.end(), C) != FSelection.end();
}

void TDesignSurface::SelectOnly(TComponent* C) {
  FSelection.assign(1, C ? C : FForm);
  Changed();
}

void TDesignSurface::ToggleSelected(TComponent* C) {
  if (C == nullptr || C == FForm) return;
  // The form is no partner for its components in a selection.
  std::erase(FSelection, FForm);
  if (IsSelected(C))
    std::erase(FSelection, C);
  else
    FSelection.push_back(C);
  if (FSelection.empty()) FSelection.push_back(FForm);
  Changed();
}

void TDesignSurface::SelectMany(const std::vector<TComponent*>& List) {
  FSelection = List;
  if (FSelection.empty()) FSelection.push_back(FForm);
  Changed();
}

void TDesignSurface::SelectNext(bool Forward) {
  const int Count = FForm->ComponentCount();
  if (Count == 0) return SelectOnly(nullptr);
  int Index = -1;
  for (int I = 0; I < Count && !FSelection.empty(); ++I)
    if (FForm->Components(I) == FSelection.back()) Index = I;
  Index = Index < 0 ? (Forward ? 0 : Count - 1) : (Index + (Forward ? 1 : Count - 1)) % Count;
  SelectOnly(FForm->Components(Index));
  ScrollSelectionInView();
}

void TDesignSurface::SelectParent() {
  if (FSelection.size() != 1) return SelectOnly(nullptr);
  auto* C = dynamic_cast<TControl*>(FSelection.front());
  SelectOnly(C != nullptr && C->Parent() != nullptr ? C->Parent() : nullptr);
  ScrollSelectionInView();
}

// A control chosen by a key may lie outside the part of a large form the window shows: the form
// scrolls to it, as it does to a control that takes the focus when it runs. A click needs no
// such help, and a scroll in the middle of a drag would pull the form from under the mouse.
void TDesignSurface::ScrollSelectionInView() {
  if (FSelection.size() != 1 || FSelection.front() == FForm) return;
  const auto* Control = dynamic_cast<const TControl*>(FSelection.front());
  const TRect R = Control ? DesignRect(Control) : IconRect(FSelection.front());
  const TRect Shown = VisibleRect();
  // The offset that shows Start to End in Room pixels, moving as little as it can; the start
  // wins when both do not fit.
  const auto Needed = [](int Pos, int Start, int End, int Room) {
    if (End > Pos + Room) Pos = End - Room;
    return std::min(Pos, Start);
  };
  const TPoint O = ScrollOffset();
  ScrollFormTo(FForm, Point(Needed(O.x, R.left, R.right, Shown.right - Shown.left),
                            Needed(O.y, R.top, R.bottom, Shown.bottom - Shown.top)));
}

// ---- Placing ------------------------------------------------------------------------------------

void TDesignSurface::SetPlacingClass(const String& ClassName) {
  FPlacingClass = ClassName;
  Changed();
}

String TDesignSurface::UniqueName(const String& ClassName) const {
  String Base = ClassName.size() > 1 && (ClassName[0] == 'T' || ClassName[0] == 't')
                    ? ClassName.substr(1)
                    : ClassName;
  for (int N = 1;; ++N) {
    const String Name = Base + IntToStr(N);
    if (FForm->FindComponent(Name) == nullptr && !SameText(Name, FForm->Name())) return Name;
  }
}

TComponent* TDesignSurface::Place(const String& ClassName, TWinControl* Parent, const TRect& R) {
  const TClassInfo* Info = FindClassInfo(ClassName);
  if (Info == nullptr || !Info->CreateComponent)
    throw EInvalidOperation(Format("Class %s cannot be placed on a form", ClassName));
  if (Parent == nullptr) Parent = FForm;
  BeginChange();
  TComponent* C = Info->CreateComponent(FForm);
  try {
    if (dynamic_cast<TCustomForm*>(C) != nullptr)
      throw EInvalidOperation(Format("A form (%s) cannot be placed on a form", ClassName));
    C->SetName(UniqueName(ClassName));
    if (auto* Control = dynamic_cast<TControl*>(C)) {
      const bool Sized = R.right > R.left && R.bottom > R.top;
      const TPoint S = ScrollShift(Parent);
      Control->SetBounds(R.left - S.x, R.top - S.y, Sized ? R.right - R.left : Control->Width(),
                         Sized ? R.bottom - R.top : Control->Height());
      Control->SetParent(Parent);
      // A new control shows its name, as a user expects of a fresh button, label or edit; a
      // control that takes only some texts (a numeric edit) keeps its own.
      if (HasPublished(C, "Caption") || HasPublished(C, "Text")) try {
          Control->SetText(C->Name());
        } catch (const Exception&) {
        }
    } else {
      const TPoint At = Point(R.left + FormPointOf(Parent).x, R.top + FormPointOf(Parent).y);
      C->SetDesignInfo(static_cast<std::int32_t>((At.x & 0xFFFF) | (At.y << 16)));
    }
  } catch (...) {
    delete C;
    FUndo.pop_back();
    throw;
  }
  FLayer->Cover();
  FSelection.assign(1, C);
  Changed();
  return C;
}

// ---- Changing -----------------------------------------------------------------------------------

namespace {

// The bounds of the other visible controls that share C's parent and alignment: the stack C is
// one of.
std::vector<TRect> StackMates(const TControl* C) {
  std::vector<TRect> Mates;
  const TWinControl* Parent = C->Parent();
  for (int I = 0; Parent != nullptr && I < Parent->ControlCount(); ++I)
    if (const TControl* O = Parent->Controls(I); O != C && O->Visible() && O->Align() == C->Align())
      Mates.push_back(O->BoundsRect());
  return Mates;
}

} // namespace

void TDesignSurface::MoveSelection(int DX, int DY) {
  BeginChange();
  for (TComponent* C : FSelection) {
    if (C == FForm) continue;
    if (auto* Control = dynamic_cast<TControl*>(C)) {
      const TPoint D = AlongFreeAxis(Control->Align(), DX, DY);
      if (Control->Align() == alNone)
        Control->SetBounds(Control->Left() + DX, Control->Top() + DY, Control->Width(),
                           Control->Height());
      else if (D.x != 0 || D.y != 0)
        // A step of an aligned control would only be undone by the alignment pass unless it
        // passed a neighbour, so a key moves it a place in its stack instead.
        Control->SetBoundsRect(
            StackedPast(Control->Align(), Control->BoundsRect(), StackMates(Control), D.x + D.y));
    } else {
      const TRect R = IconRect(C);
      C->SetDesignInfo(static_cast<std::int32_t>(((R.left + DX) & 0xFFFF) | ((R.top + DY) << 16)));
    }
  }
  Changed();
}

void TDesignSurface::SizeSelection(int DW, int DH) {
  BeginChange();
  for (TComponent* C : FSelection)
    if (auto* Control = dynamic_cast<TControl*>(C); Control != nullptr && C != FForm) {
      // The parent decides an aligned control's extent across its edge.
      const TPoint D = AlongFreeAxis(Control->Align(), DW, DH);
      Control->SetBounds(Control->Left(), Control->Top(), std::max(1, Control->Width() + D.x),
                         std::max(1, Control->Height() + D.y));
    }
  Changed();
}

void TDesignSurface::SetProperty(const String& Path, const String& Value) {
  // The designed form stays in sight: its Visible is only what the description will say.
  if (FSelection.size() == 1 && FSelection.front() == FForm && SameText(Path, "Visible")) {
    const bool Visible = SameText(Value, "True");
    if (!Visible && !SameText(Value, "False"))
      throw EReadError(Format("Invalid property value \"%s\" for Visible", Value));
    BeginChange();
    FDesignedVisible = Visible;
    Changed();
    return;
  }
  GiveHandler(Path, Value);
  // Positions change as the description holds them, and the form's own properties (its size,
  // its frame, its menu) on the form at its designed size; then the window fits again.
  const bool Large = Limited();
  const TUnscrolled Unscrolled(FForm, Large);
  const bool OfForm = Large && IsSelected(FForm);
  if (OfForm) ShowDesignedSize();
  // The old values go back on every component that took the new one when a later one refuses
  // it, so a multiple selection changes all or nothing.
  std::vector<std::pair<TComponent*, String>> Old;
  for (TComponent* C : FSelection)
    Old.emplace_back(C, GetPropText(C, Path));
  BeginChange();
  std::size_t Done = 0;
  try {
    for (; Done < Old.size(); ++Done)
      SetPropText(Old[Done].first, Path, Value);
  } catch (...) {
    for (std::size_t I = 0; I <= Done && I < Old.size(); ++I)
      try {
        SetPropText(Old[I].first, Path, Old[I].second);
      } catch (const Exception&) {
      }
    if (OfForm) FitFormToScreen();
    FUndo.pop_back();
    throw;
  }
  if (IsSelected(FForm))
    FitFormToScreen();
  else
    FLayer->Cover();
  Changed();
}

String TDesignSurface::PropertyText(TComponent* C, const String& Path) const {
  if (C == FForm && SameText(Path, "Visible")) return FDesignedVisible ? "True" : "False";
  // A form larger than its window shows its designed size, and its controls their positions
  // at its origin.
  if (C == FForm && Limited()) {
    const TPoint Client = DesignedClientSize();
    if (SameText(Path, "Width")) return IntToStr(FDesignedWidth);
    if (SameText(Path, "Height")) return IntToStr(FDesignedHeight);
    if (SameText(Path, "ClientWidth")) return IntToStr(Client.x);
    if (SameText(Path, "ClientHeight")) return IntToStr(Client.y);
  }
  // A control of the scrolled form itself shows where it lies at the form's origin.
  if (const auto* Control = dynamic_cast<const TControl*>(C);
      Control != nullptr && Control != FForm && Control->Align() == alNone && Limited()) {
    const TPoint S = ScrollShift(Control->Parent());
    if (SameText(Path, "Left")) return IntToStr(Control->Left() + S.x);
    if (SameText(Path, "Top")) return IntToStr(Control->Top() + S.y);
  }
  return GetPropText(C, Path);
}

// A handler named for an event of a form whose code the designer does not have becomes a method
// of the stand-in that does nothing, as it does when a description names it.
void TDesignSurface::GiveHandler(const String& Path, const String& Value) {
  if (!IsValidIdent(Value) || SameText(Value, "nil") ||
      !kv::tools::IsStandIn(GetClassInfo(FForm)->Name))
    return;
  TClassInfo* StandIn = const_cast<TClassInfo*>(GetClassInfo(FForm));
  for (TComponent* C : FSelection)
    if (const TClassInfo* Info = GetClassInfo(C))
      if (const TPropInfo* P = Info->FindProp(Path)) kv::tools::AddNoOpHandler(*StandIn, Value, *P);
}

void TDesignSurface::Rename(const String& NewName) {
  if (FSelection.size() != 1) return;
  TComponent* C = FSelection.front();
  const String OldName = C->Name();
  if (NewName == OldName) return;
  BeginChange();
  try {
    C->SetName(NewName);
  } catch (...) {
    FUndo.pop_back();
    throw;
  }
  if (auto* Control = dynamic_cast<TControl*>(C); Control != nullptr && Control->Text() == OldName)
    Control->SetText(NewName);
  Changed();
}

void TDesignSurface::DeleteSelection() {
  std::vector<TComponent*> Doomed;
  for (TComponent* C : FSelection)
    if (C != FForm) Doomed.push_back(C);
  if (Doomed.empty()) return;
  BeginChange();
  FSelection.clear();
  // A container takes its children with it; they may be selected too, so each is deleted only
  // while it still exists.
  for (std::size_t I = 0; I < Doomed.size(); ++I) {
    bool Alive = false;
    for (int K = 0; K < FForm->ComponentCount() && !Alive; ++K)
      Alive = FForm->Components(K) == Doomed[I];
    if (Alive) {
      // Children of a container belong to the form: they go first, with their container.
      if (auto* W = dynamic_cast<TWinControl*>(Doomed[I]))
        for (int K = FForm->ComponentCount() - 1; K >= 0; --K)
          if (auto* Child = dynamic_cast<TControl*>(FForm->Components(K));
              Child != nullptr && Child != W && W->ContainsControl(Child))
            delete Child;
      delete Doomed[I];
    }
  }
  FSelection.push_back(FForm);
  Changed();
}

void TDesignSurface::AlignSelection(TAlignCommand Command) {
  std::vector<TControl*> Controls;
  for (TComponent* C : FSelection)
    if (auto* Control = dynamic_cast<TControl*>(C); Control != nullptr && C != FForm)
      Controls.push_back(Control);
  if (Controls.size() < 2) return;
  BeginChange();
  // The first one selected is the model; the others keep everything but what is lined up.
  const TRect M = Controls.front()->BoundsRect();
  for (std::size_t I = 1; I < Controls.size(); ++I) {
    TControl* C = Controls[I];
    int L = C->Left(), T = C->Top(), W = C->Width(), H = C->Height();
    switch (Command) {
    case TAlignCommand::Lefts:
      L = M.left;
      break;
    case TAlignCommand::Rights:
      L = M.right - W;
      break;
    case TAlignCommand::Tops:
      T = M.top;
      break;
    case TAlignCommand::Bottoms:
      T = M.bottom - H;
      break;
    case TAlignCommand::Widths:
      W = M.right - M.left;
      break;
    case TAlignCommand::Heights:
      H = M.bottom - M.top;
      break;
    }
    C->SetBounds(L, T, W, H);
  }
  Changed();
}

void TDesignSurface::BringSelectionToFront() {
  BeginChange();
  for (TComponent* C : FSelection)
    if (auto* Control = dynamic_cast<TControl*>(C); Control != nullptr && C != FForm)
      Control->BringToFront();
  FLayer->Cover();
  Changed();
}

void TDesignSurface::SendSelectionToBack() {
  BeginChange();
  for (TComponent* C : FSelection)
    if (auto* Control = dynamic_cast<TControl*>(C); Control != nullptr && C != FForm)
      Control->SendToBack();
  Changed();
}

// ---- The clipboard ------------------------------------------------------------------------------

String TDesignSurface::SelectionText() const {
  const String Text = FormText();
  String Result;
  for (TComponent* C : FSelection) {
    if (C == FForm) continue;
    // A control inside another selected one goes with it.
    bool Inside = false;
    if (auto* Control = dynamic_cast<TControl*>(C))
      for (TComponent* Other : FSelection)
        if (auto* W = dynamic_cast<TWinControl*>(Other);
            W != nullptr && W != FForm && W != Control && W->ContainsControl(Control))
          Inside = true;
    if (!Inside) Result += ObjectBlock(Text, C->Name());
  }
  return Result;
}

void TDesignSurface::CopySelection() {
  const String Text = SelectionText();
  if (!Text.empty()) Clipboard()->SetAsText(Text);
}

void TDesignSurface::CutSelection() {
  CopySelection();
  DeleteSelection();
}

void TDesignSurface::PasteText(const String& Text) {
  TWinControl* Target = FForm;
  if (FSelection.size() == 1)
    if (auto* C = dynamic_cast<TControl*>(FSelection.front()); C != nullptr && IsContainer(C))
      Target = static_cast<TWinControl*>(C);
  // The objects are read inside a form of the designed form's own class, so that the handlers
  // they name are found, and then move over to the designed form.
  // The wrapper's head shares the text's first line, so that messages name the text's own lines.
  const String Wrapped =
      "object PastedComponents: " + GetClassInfo(FForm)->Name + " " + Text + "\nend\n";
  kv::form::TObjectNode Tree = TReader::Parse(Wrapped, "the clipboard");
  // A whole form pasted from a text editor gives its components.
  if (Tree.Children.size() == 1 && FindClassInfo(Tree.Children[0].ClassName) != nullptr &&
      FindClassInfo(Tree.Children[0].ClassName)->InheritsFrom(FindClassInfo("TCustomForm"))) {
    kv::form::TObjectNode Inner = std::move(Tree.Children[0]);
    Tree.Children = std::move(Inner.Children);
  }
  kv::tools::StandInForUnknownRoot(Tree);
  const TDesignedRead Read = ReadDesigning(std::move(Tree), "the clipboard");
  TComponent* Temp = Read.Root;
  BeginChange();
  std::vector<TComponent*> Pasted;
  while (Temp->ComponentCount() > 0) {
    TComponent* C = Temp->Components(0);
    Temp->RemoveComponent(C);
    if (FForm->FindComponent(C->Name()) != nullptr || SameText(C->Name(), FForm->Name())) {
      const String Old = C->Name();
      C->SetName(UniqueName(C->ClassName()));
      if (auto* Control = dynamic_cast<TControl*>(C); Control != nullptr && Control->Text() == Old)
        Control->SetText(C->Name());
    }
    FForm->InsertComponent(C);
    auto* Control = dynamic_cast<TControl*>(C);
    if (Control == nullptr || Control->Parent() == Temp) {
      if (Control) {
        // Its position is the one a description holds, which a scrolled form shows shifted.
        const TPoint S = ScrollShift(Target);
        Control->SetParent(Target);
        Control->SetBounds(Control->Left() - S.x, Control->Top() - S.y, Control->Width(),
                           Control->Height());
      }
      Pasted.push_back(C);
    }
  }
  delete Temp;
  FLayer->Cover();
  FSelection = Pasted;
  if (FSelection.empty()) FSelection.push_back(FForm);
  Changed();
}

void TDesignSurface::Paste() {
  const String Text = Clipboard()->AsText();
  if (!Text.empty()) PasteText(Text);
}

// ---- Undo ---------------------------------------------------------------------------------------

TDesignSurface::TSnapshot TDesignSurface::Snapshot() const {
  TSnapshot S;
  S.Text = FormText();
  for (const TComponent* C : FSelection)
    S.Selected.push_back(C == FForm ? String() : C->Name());
  return S;
}

void TDesignSurface::Restore(const TSnapshot& S) {
  TDesignedRead Read = ReadDesigning(TReader::Parse(S.Text, ""), "");
  // The form read again stays scrolled where the user had it.
  const TPoint Scrolled = ScrollOffset();
  FDesignOwner.swap(Read.Owner);
  FLayer = nullptr;
  FForm = nullptr;
  Read.Owner.reset();
  ReplaceForm(static_cast<TCustomForm*>(Read.Root));
  ScrollFormTo(FForm, Scrolled);
  for (const String& Name : S.Selected)
    if (TComponent* C = Name.empty() ? FForm : FForm->FindComponent(Name)) FSelection.push_back(C);
  if (FSelection.empty()) FSelection.push_back(FForm);
  if (OnChange) OnChange();
}

void TDesignSurface::BeginChange() {
  FUndo.push_back(Snapshot());
  FRedo.clear();
}

// Forgets the copy kept for undo when nothing changed after all, then tells the listener.
void TDesignSurface::Changed() {
  if (!FUndo.empty() && FForm != nullptr && FUndo.back().Text == FormText()) FUndo.pop_back();
  if (FLayer) FLayer->Invalidate();
  if (OnChange) OnChange();
}

void TDesignSurface::Undo() {
  if (FUndo.empty()) return;
  FRedo.push_back(Snapshot());
  const TSnapshot S = FUndo.back();
  FUndo.pop_back();
  Restore(S);
}

void TDesignSurface::Redo() {
  if (FRedo.empty()) return;
  FUndo.push_back(Snapshot());
  const TSnapshot S = FRedo.back();
  FRedo.pop_back();
  Restore(S);
}

// ---- Finding components -------------------------------------------------------------------------

TPoint TDesignSurface::FormPointOf(const TControl* C) const {
  if (C == FForm || C == nullptr) return Point(0, 0);
  const TRect R = DesignRect(C);
  return Point(R.left, R.top);
}

TRect TDesignSurface::IconRect(const TComponent* C) {
  const std::int32_t Info = C->DesignInfo();
  const int X = static_cast<std::int16_t>(Info & 0xFFFF);
  const int Y = static_cast<std::int16_t>((Info >> 16) & 0xFFFF);
  return Rect(X, Y, X + IconSide, Y + IconSide);
}

std::vector<TComponent*> TDesignSurface::NonVisualComponents() const {
  std::vector<TComponent*> List;
  for (int I = 0; FForm != nullptr && I < FForm->ComponentCount(); ++I)
    if (dynamic_cast<TControl*>(FForm->Components(I)) == nullptr)
      List.push_back(FForm->Components(I));
  return List;
}

namespace {

// The topmost visible child of Parent at P (in the form's client coordinates), containers only when
// Containers; nothing when none is there.
TControl* ChildAt(const TWinControl* Parent, const TPoint& P, const TControl* Skip,
                  bool Containers) {
  for (int I = Parent->ControlCount() - 1; I >= 0; --I) {
    TControl* C = Parent->Controls(I);
    if (C == Skip || !C->Visible() || (Containers && !IsContainer(C))) continue;
    const TRect R = C->RectInForm();
    if (PtInRect(&R, P)) return C;
  }
  return nullptr;
}

} // namespace

TComponent* TDesignSurface::ComponentAt(const TPoint& P) const {
  const auto Icons = NonVisualComponents();
  for (auto It = Icons.rbegin(); It != Icons.rend(); ++It) {
    const TRect R = IconRect(*It);
    if (PtInRect(&R, P)) return *It;
  }
  const TPoint O = ScrollOffset();
  const TPoint At = Point(P.x - O.x, P.y - O.y);
  TControl* Hit = FForm;
  while (auto* W = dynamic_cast<TWinControl*>(Hit)) {
    TControl* Child = ChildAt(W, At, FLayer, false);
    if (Child == nullptr) break;
    Hit = Child;
  }
  return Hit;
}

TWinControl* TDesignSurface::ContainerAt(const TPoint& P) const {
  const TPoint O = ScrollOffset();
  const TPoint At = Point(P.x - O.x, P.y - O.y);
  TWinControl* Hit = FForm;
  // Controls being dragged are no place to drop themselves into.
  while (TControl* Child = ChildAt(Hit, At, FLayer, true)) {
    if (FDrag == TDrag::Move && IsSelected(Child)) break;
    Hit = static_cast<TWinControl*>(Child);
  }
  return Hit;
}

// ---- Mouse and keys -----------------------------------------------------------------------------

std::vector<TRect> TDesignSurface::SelectionRects() const {
  std::vector<TRect> Rects;
  for (const TComponent* C : FSelection) {
    if (C == FForm) continue;
    if (auto* Control = dynamic_cast<const TControl*>(C))
      Rects.push_back(DesignRect(Control));
    else
      Rects.push_back(IconRect(C));
  }
  return Rects;
}

std::vector<TAlign> TDesignSurface::SelectionAligns() const {
  std::vector<TAlign> Aligns;
  for (const TComponent* C : FSelection)
    if (C != FForm) {
      const auto* Control = dynamic_cast<const TControl*>(C);
      Aligns.push_back(Control != nullptr ? Control->Align() : alNone);
    }
  return Aligns;
}

TRect TDesignSurface::RubberBand() const {
  if (FDrag != TDrag::Band && FDrag != TDrag::Place) return TRect{};
  return SpanRect(FDragStart, FDragNow);
}

namespace {

// The form's own size handle, in the bottom-right corner of its designed client area.
TRect FormSizeHandle(const TPoint& ClientSize) {
  const int W = ClientSize.x, H = ClientSize.y;
  return Rect(W - HandleSize - 1, H - HandleSize - 1, W - 1, H - 1);
}

} // namespace

void TDesignSurface::MouseDown(TShiftState Shift, const TPoint& P) {
  FDragStart = FDragNow = P;
  FDragMoved = false;
  FDragBounds.clear();
  if (!FPlacingClass.empty()) {
    FDrag = TDrag::Place;
    return;
  }
  FBeforeDrag = Snapshot();
  if (FSelection.size() == 1 && FSelection.front() != FForm)
    if (auto* C = dynamic_cast<TControl*>(FSelection.front())) {
      FDragHandle = HandleAt(DesignRect(C), P);
      // A handle that would drag an edge the parent holds is no handle: the press moves.
      if (!HandleWorks(C->Align(), FDragHandle)) FDragHandle = THandle::None;
      if (FDragHandle != THandle::None) {
        FDrag = TDrag::Size;
        FDragBounds.push_back(C->BoundsRect());
        return;
      }
    }
  const TPoint Client = DesignedClientSize();
  if (const TRect H = FormSizeHandle(Client); PtInRect(&H, P)) {
    FDrag = TDrag::FormSize;
    FDragBounds.push_back(Rect(0, 0, Client.x, Client.y));
    return;
  }
  TComponent* C = ComponentAt(P);
  if (Shift.Contains(ssShift)) {
    ToggleSelected(C);
    FDrag = TDrag::Nothing;
    return;
  }
  // On the form, or with Ctrl on a container, a drag draws a band that selects what it touches.
  if (C == FForm || (Shift.Contains(ssCtrl) && IsContainer(dynamic_cast<TControl*>(C)))) {
    FDrag = TDrag::Band;
    if (C == FForm) SelectOnly(nullptr);
    return;
  }
  if (!IsSelected(C)) SelectOnly(C);
  FDrag = TDrag::Move;
  for (TComponent* S : FSelection)
    if (auto* Control = dynamic_cast<TControl*>(S))
      FDragBounds.push_back(Control->BoundsRect());
    else
      FDragBounds.push_back(IconRect(S));
}

void TDesignSurface::MouseMove(TShiftState /*Shift*/, const TPoint& P) {
  if (FDrag == TDrag::Nothing) return;
  FDragNow = P;
  const int DX = P.x - FDragStart.x, DY = P.y - FDragStart.y;
  if (std::abs(DX) >= ClickSlack || std::abs(DY) >= ClickSlack) FDragMoved = true;
  switch (FDrag) {
  case TDrag::Move: {
    if (!FDragMoved || FDragBounds.empty()) break;
    // The first control lands on the grid, at its place as the description holds it; the others
    // keep their places relative to it.
    const TPoint S = GridShift(FSelection[0]);
    const int MX = Snap(FDragBounds[0].left + S.x + DX, FGrid) - FDragBounds[0].left - S.x;
    const int MY = Snap(FDragBounds[0].top + S.y + DY, FGrid) - FDragBounds[0].top - S.y;
    for (std::size_t I = 0; I < FSelection.size() && I < FDragBounds.size(); ++I) {
      const TRect& R = FDragBounds[I];
      if (auto* Control = dynamic_cast<TControl*>(FSelection[I])) {
        const TPoint D = AlongFreeAxis(Control->Align(), MX, MY);
        if (Control->Align() == alClient) continue;
        // An aligned control goes back to its place first, so that its stack is the one the
        // drag started with and the order follows where the mouse is, not where it has been.
        if (Control->Align() != alNone) Control->SetBoundsRect(R);
        Control->SetBounds(R.left + D.x, R.top + D.y, R.right - R.left, R.bottom - R.top);
      } else
        FSelection[I]->SetDesignInfo(
            static_cast<std::int32_t>(((R.left + MX) & 0xFFFF) | ((R.top + MY) << 16)));
    }
    break;
  }
  case TDrag::Size: {
    const TRect& R = FDragBounds[0];
    const bool Left = FDragHandle == THandle::TopLeft || FDragHandle == THandle::Left ||
                      FDragHandle == THandle::BottomLeft;
    const bool Top = FDragHandle == THandle::TopLeft || FDragHandle == THandle::Top ||
                     FDragHandle == THandle::TopRight;
    const TPoint S = GridShift(FSelection.front());
    const int EdgeX = (Left ? R.left : R.right) + S.x, EdgeY = (Top ? R.top : R.bottom) + S.y;
    const TRect N =
        Resized(R, FDragHandle, Snap(EdgeX + DX, FGrid) - EdgeX, Snap(EdgeY + DY, FGrid) - EdgeY);
    static_cast<TControl*>(FSelection.front())
        ->SetBounds(N.left, N.top, N.right - N.left, N.bottom - N.top);
    break;
  }
  case TDrag::FormSize: {
    // The designed size follows the handle; the window only as far as it fits.
    const TRect M = FForm->WindowMargins();
    FDesignedWidth = std::max(32, FDragBounds[0].right + DX) + M.left + M.right;
    FDesignedHeight = std::max(32, FDragBounds[0].bottom + DY) + M.top + M.bottom;
    FitWindow();
    break;
  }
  default:
    break;
  }
  FLayer->Invalidate();
}

void TDesignSurface::MouseUp(TShiftState /*Shift*/, const TPoint& P) {
  FDragNow = P;
  const TDrag Drag = FDrag;
  FDrag = TDrag::Nothing;
  switch (Drag) {
  case TDrag::Place: {
    const String Class = FPlacingClass;
    FPlacingClass.clear();
    TWinControl* Parent = ContainerAt(FDragStart);
    const TPoint O = FormPointOf(Parent);
    TRect R = SpanRect(FDragStart, FDragNow);
    R = Rect(Snap(R.left - O.x, FGrid), Snap(R.top - O.y, FGrid), Snap(R.right - O.x, FGrid),
             Snap(R.bottom - O.y, FGrid));
    if (!FDragMoved || R.right <= R.left || R.bottom <= R.top) R.right = R.left, R.bottom = R.top;
    Place(Class, Parent, R);
    break;
  }
  case TDrag::Band: {
    TWinControl* Container = dynamic_cast<TWinControl*>(ComponentAt(FDragStart));
    if (Container == nullptr || !IsContainer(Container)) Container = FForm;
    const TRect Band = SpanRect(FDragStart, P);
    std::vector<TComponent*> Hit;
    for (int I = 0; I < Container->ControlCount(); ++I) {
      TControl* C = Container->Controls(I);
      if (C == FLayer) continue;
      const TRect R = DesignRect(C);
      if (!IsRectEmpty(&Band) && !IsRectEmpty(&R) &&
          !IsRectEmpty(&static_cast<const TRect&>(Intersection(R, Band))))
        Hit.push_back(C);
    }
    if (Container == FForm)
      for (TComponent* C : NonVisualComponents()) {
        const TRect R = IconRect(C);
        if (!IsRectEmpty(&Band) && !IsRectEmpty(&static_cast<const TRect&>(Intersection(R, Band))))
          Hit.push_back(C);
      }
    if (Hit.empty()) Hit.push_back(Container);
    SelectMany(Hit);
    break;
  }
  case TDrag::Move:
    if (FDragMoved) {
      FUndo.push_back(FBeforeDrag);
      FRedo.clear();
      // Dropped over another container, the controls move into it.
      TWinControl* Target = ContainerAt(P);
      MoveDraggedInto(Target);
      Changed();
    }
    break;
  case TDrag::Size:
  case TDrag::FormSize:
    FUndo.push_back(FBeforeDrag);
    FRedo.clear();
    Changed();
    break;
  default:
    break;
  }
  FLayer->Invalidate();
}

void TDesignSurface::MoveDraggedInto(TWinControl* NewParent) {
  for (TComponent* C : FSelection) {
    auto* Control = dynamic_cast<TControl*>(C);
    // A control that fills its parent does not move, so it stays where it is; one dropped on a
    // control of its own stack has taken its place in the stack, and goes no deeper.
    if (Control == nullptr || Control->Parent() == NewParent || Control == NewParent ||
        Control->Align() == alClient ||
        (Control->Align() != alNone && NewParent->Parent() == Control->Parent() &&
         NewParent->Align() == Control->Align()))
      continue;
    if (auto* W = dynamic_cast<TWinControl*>(Control);
        W != nullptr && W->ContainsControl(NewParent))
      continue;
    const TRect R = DesignRect(Control);
    const TPoint To = FormPointOf(NewParent);
    const TPoint S = ScrollShift(NewParent);
    Control->SetParent(NewParent);
    Control->SetBounds(R.left - To.x - S.x, R.top - To.y - S.y, Control->Width(),
                       Control->Height());
  }
  FLayer->Cover();
}

bool TDesignSurface::KeyDown(Word Key, TShiftState Shift) {
  const bool Ctrl = Shift.Contains(ssCtrl), ShiftHeld = Shift.Contains(ssShift);
  int DX = 0, DY = 0;
  switch (Key) {
  case VK_LEFT:
    DX = -1;
    break;
  case VK_RIGHT:
    DX = 1;
    break;
  case VK_UP:
    DY = -1;
    break;
  case VK_DOWN:
    DY = 1;
    break;
  case VK_DELETE:
    DeleteSelection();
    return true;
  case VK_ESCAPE:
    if (!FPlacingClass.empty())
      SetPlacingClass("");
    else
      SelectParent();
    return true;
  case VK_TAB:
    SelectNext(!ShiftHeld);
    return true;
  default:
    if (!Ctrl) return false;
    switch (Key) {
    case 'Z':
      ShiftHeld ? Redo() : Undo();
      return true;
    case 'Y':
      Redo();
      return true;
    case 'C':
      CopySelection();
      return true;
    case 'X':
      CutSelection();
      return true;
    case 'V':
      Paste();
      return true;
    default:
      return false;
    }
  }
  // Arrows: by the grid, by a pixel with Ctrl; with Shift they size instead.
  const int Step = Ctrl ? 1 : FGrid;
  if (ShiftHeld)
    SizeSelection(DX * Step, DY * Step);
  else
    MoveSelection(DX * Step, DY * Step);
  return true;
}

// ---- The layer ----------------------------------------------------------------------------------

TDesignLayer::TDesignLayer(TComponent* AOwner, TDesignSurface& Surface)
    : TCustomControl(AOwner), FSurface(Surface) {
  FControlStyle = {csCaptureMouse, csOpaque};
}

void TDesignLayer::Cover() {
  auto* Form = dynamic_cast<TCustomForm*>(Parent());
  if (Form == nullptr) return;
  // The layer lies where the designed client area's origin is now, scrolled with the form.
  const TPoint O = FSurface.ScrollOffset(), Size = FSurface.DesignedClientSize();
  SetBounds(-O.x, -O.y, Size.x, Size.y);
  BringToFront();
  // Last in the tab order too, so that the form's controls keep the numbers they are written
  // with.
  SetTabOrder(-1);
}

void TDesignLayer::WndProc(TMessage& Message) {
  // The components beneath show through: the layer has no background of its own.
  if (Message.Msg == WM_ERASEBKGND) {
    Message.Result = 1;
    return;
  }
  if (Message.Msg == CM_MOUSELEAVE) PointerOver(nullptr);
  inherited::WndProc(Message);
}

// The controls beneath never see the pointer come and go, since the layer takes it. One that
// looks different while the pointer is over it (a button's hover colours, decided when it
// paints) is repainted when the pointer leaves it, so that no such look stays behind.
void TDesignLayer::PointerOver(TControl* Control) {
  if (Control == FUnderPointer) return;
  if (FUnderPointer != nullptr) {
    FUnderPointer->Invalidate();
    FUnderPointer->RemoveFreeNotification(this);
  }
  FUnderPointer = Control;
  if (Control != nullptr) Control->FreeNotification(this);
}

void TDesignLayer::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FUnderPointer) FUnderPointer = nullptr;
}

void TDesignLayer::Paint() {
  PaintGrid();
  PaintIcons();
  PaintHandles();
}

// Dots where a component could be dropped: on the form and on containers, not over controls.
// Only the part the window shows is looked at, which for a large form is a small part.
void TDesignLayer::PaintGrid() {
  const int Grid = FSurface.Grid();
  if (Grid < 4) return;
  TCanvas* C = Canvas();
  const TRect Shown = FSurface.VisibleRect();
  const auto FirstOnGrid = [Grid](int V) { return (std::max(V, 0) + Grid - 1) / Grid * Grid; };
  for (int Y = FirstOnGrid(Shown.top); Y < std::min<int>(Height(), Shown.bottom); Y += Grid)
    for (int X = FirstOnGrid(Shown.left); X < std::min<int>(Width(), Shown.right); X += Grid) {
      const TPoint P = Point(X, Y);
      const TComponent* Hit = FSurface.ComponentAt(P);
      if (Hit == FSurface.Form() || IsContainer(dynamic_cast<const TControl*>(Hit)))
        C->SetPixels(X, Y, clBlack);
    }
}

// A component that is no control shows as a raised tile with its class's palette picture.
void TDesignLayer::PaintIcons() {
  TCanvas* C = Canvas();
  for (TComponent* Comp : FSurface.NonVisualComponents()) {
    TRect R = TDesignSurface::IconRect(Comp);
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(R);
    Frame3D(C, R, clBtnHighlight, clBtnShadow, 1);
    DrawClassPicture(C, R, Comp->ClassName());
  }
}

// Eight handles round each selected control: black where dragging one sizes the control, grey
// where it does nothing, as round each of several selected controls (only a control selected
// alone sizes) and round an aligned control where its parent holds the edge. The band being
// dragged as a dotted frame; the form's own size handle in its corner.
void TDesignLayer::PaintHandles() {
  TCanvas* C = Canvas();
  const auto Rects = FSurface.SelectionRects();
  const auto Aligns = FSurface.SelectionAligns();
  for (std::size_t I = 0; I < Rects.size(); ++I) {
    const auto Handles = GrabHandles(Rects[I]);
    for (std::size_t K = 0; K < Handles.size(); ++K) {
      const bool Works = Rects.size() == 1 && HandleWorks(Aligns[I], static_cast<THandle>(K + 1));
      C->Brush()->SetColor(Works ? clBlack : clGray);
      C->FillRect(Handles[K]);
    }
  }
  const TRect Band = FSurface.RubberBand();
  if (!IsRectEmpty(&Band)) C->DrawFocusRect(Band);
  const int W = Width(), H = Height();
  C->Brush()->SetColor(clBlack);
  C->FillRect(Rect(W - HandleSize - 1, H - HandleSize - 1, W - 1, H - 1));
}

void TDesignLayer::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) FSurface.MouseDown(Shift, Point(X, Y));
}

void TDesignLayer::MouseMove(TShiftState Shift, int X, int Y) {
  TComponent* Under = FSurface.ComponentAt(Point(X, Y));
  PointerOver(Under == FSurface.Form() ? nullptr : dynamic_cast<TControl*>(Under));
  FSurface.MouseMove(Shift, Point(X, Y));
}

void TDesignLayer::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) FSurface.MouseUp(Shift, Point(X, Y));
}

void TDesignLayer::KeyDown(Word& Key, TShiftState Shift) {
  if (FSurface.KeyDown(Key, Shift)) Key = 0;
}

} // namespace kv::designer

namespace kv::designer {

// ---- The tab order ------------------------------------------------------------------------------

void TDesignSurface::SetTabOrders(const std::vector<TWinControl*>& Order) {
  BeginChange();
  for (std::size_t I = 0; I < Order.size(); ++I)
    Order[I]->SetTabOrder(static_cast<int>(I));
  Changed();
}

} // namespace kv::designer
