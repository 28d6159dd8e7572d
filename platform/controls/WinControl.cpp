// TWinControl: children, window handles, tab order and focus, keys, alignment, painting.

#include "Controls.h"

#include "Forms.h"
#include "Win32.h"

#include <algorithm>

namespace kv {

namespace {

bool IsWindowed(const TControl* C) {
  return dynamic_cast<const TWinControl*>(C) != nullptr;
}

// Where Item is in List, looked for from the end: controls are mostly added and taken away
// last first, so reading or freeing a big form finds each one at once.
template <class T> typename std::vector<T*>::iterator FindFromEnd(std::vector<T*>& List, T* Item) {
  const auto It = std::find(List.rbegin(), List.rend(), Item);
  return It == List.rend() ? List.end() : std::prev(It.base());
}

template <class T> void EraseFromEnd(std::vector<T*>& List, T* Item) {
  if (const auto It = FindFromEnd(List, Item); It != List.end()) List.erase(It);
}

// Whether List holds Item at Index.
template <class T> bool HoldsAt(const std::vector<T*>& List, int Index, const T* Item) {
  return Index >= 0 && Index < static_cast<int>(List.size()) && List[Index] == Item;
}

} // namespace

TRect kv::Window::RectInForm() const {
  return Control ? Control->RectInForm() : TRect{};
}

TWinControl* FindControl(HWND Handle) {
  return Handle ? Handle->Control : nullptr;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  Destroying();
  // Leaving the parent while still windowed takes this control out of its tab order too.
  SetParent(nullptr);
  // Children that nobody else deleted go with their parent; each leaves the list as it goes.
  while (!FControls.empty())
    delete FControls.back();
  DestroyHandle();
}

// ---- Children -----------------------------------------------------------------------------------

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount())
    throw EListError(Format("Control index out of bounds (%d)", Index));
  return FControls[Index];
}

void TWinControl::InsertControl(TControl* AControl) {
  if (AControl == nullptr || AControl->FParent == this) return;
  if (IsWindowed(AControl)) {
    FControls.push_back(AControl);
  } else {
    // Graphic controls lie under every windowed sibling.
    auto Pos = std::find_if(FControls.begin(), FControls.end(), IsWindowed);
    FControls.insert(Pos, AControl);
  }
  AControl->FParent = this;
  if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
    W->InsertIntoTabList();
    if (HandleAllocated()) W->HandleNeeded();
  }
  AControl->AdoptParentFont();
  AControl->AdoptParentColor();
  AControl->Invalidate();
  AControl->RequestAlign();
}

void TWinControl::RemoveControl(TControl* AControl) {
  if (AControl == nullptr || AControl->FParent != this) return;
  if (TCustomForm* Form = GetParentForm(this)) Form->ControlRemoving(AControl);
  AControl->InvalidateArea(AControl->BoundsRect());
  if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
    W->RemoveFromTabList();
    W->DestroyHandle();
  }
  EraseFromEnd(FControls, AControl);
  AControl->FParent = nullptr;
  // A parent that is going away lays out nothing more: its other children would be moved and
  // measured again, with fonts and a screen that may be gone already when it is the last form.
  if (ComponentState().Contains(csDestroying)) return;
  if (AControl->Align() != alNone)
    AlignFor(nullptr);
  else
    ChildChanged();
}

bool TWinControl::ContainsControl(const TControl* AControl) const {
  for (const TControl* C = AControl; C != nullptr; C = C->Parent())
    if (C == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(const TPoint& P, bool AllowDisabled,
                                    bool AllowWinControls) const {
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
    TControl* C = *It;
    if (!AllowWinControls && IsWindowed(C)) continue;
    if (!C->Visible() || (!AllowDisabled && !C->Enabled())) continue;
    const TRect B = C->BoundsRect();
    if (PtInRect(&B, P)) return C;
  }
  return nullptr;
}

// A description lists the controls a component contains (those of the description's root),
// then, on the root, its components that have no parent.
void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TControl* C : FControls)
    if (C->Owner() == Root) Proc(C);
  inherited::GetChildren(Proc, Root);
}

void TWinControl::Broadcast(TMessage& Message) {
  for (std::size_t I = 0; I < FControls.size(); ++I) {
    FControls[I]->WndProc(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT Msg) {
  for (std::size_t I = 0; I < FControls.size(); ++I)
    FControls[I]->Perform(Msg);
}

// ---- Window handle ------------------------------------------------------------------------------

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle.get();
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  if (Parent() != nullptr) Parent()->HandleNeeded();
  if (!FHandle) CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = Text();
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (Visible()) Params.Style |= WS_VISIBLE;
  if (!Enabled()) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  Params.WndParent = Parent() && Parent()->HandleAllocated() ? Parent()->FHandle.get() : nullptr;
}

// A handle comes with the handles of every windowed child, as a window's children are made
// with it.
void TWinControl::CreateHandle() {
  auto Window = std::make_unique<kv::Window>();
  Window->Control = this;
  CreateParams(Window->Params);
  FHandle = std::move(Window);
  for (std::size_t I = 0; I < FControls.size(); ++I)
    if (auto* W = dynamic_cast<TWinControl*>(FControls[I])) W->HandleNeeded();
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C)) W->DestroyHandle();
  FHandle.reset();
}

void TWinControl::RecreateWnd() {
  if (!HandleAllocated()) return;
  DestroyHandle();
  HandleNeeded();
  Invalidate();
}

// ---- Tab order and focus ------------------------------------------------------------------------

void TWinControl::InsertIntoTabList() {
  auto& List = Parent()->FTabList;
  FTabIndex = static_cast<int>(List.size());
  List.push_back(this);
  if (FWantedTabOrder >= 0) SetTabOrder(FWantedTabOrder);
}

void TWinControl::RemoveFromTabList() {
  // The controls after this one move down a place and no longer stand where they think; they
  // are numbered again when one of them is asked, so that freeing many controls in a row costs
  // no more than taking them out of the list.
  auto& List = Parent()->FTabList;
  if (HoldsAt(List, FTabIndex, this))
    List.erase(List.begin() + FTabIndex);
  else
    EraseFromEnd(List, this);
  FTabIndex = -1;
}

// Each control keeps its place in its parent's tab list, so that reading the tab order of every
// control (as writing a form does) costs the same per control however many siblings it has.
// A place is right when the list holds the control there; a control that finds it is not
// numbers the whole list again.
void TWinControl::NumberTabList(std::vector<TWinControl*>& List, int From, int To) {
  for (int I = From; I < To; ++I)
    List[I]->FTabIndex = I;
}

int TWinControl::TabOrder() const {
  if (Parent() == nullptr) return FWantedTabOrder;
  auto& List = Parent()->FTabList;
  if (!HoldsAt(List, FTabIndex, this)) NumberTabList(List, 0, static_cast<int>(List.size()));
  return FTabIndex;
}

// An order beyond the last (or below zero) makes the control the last one.
void TWinControl::SetTabOrder(int Value) {
  FWantedTabOrder = Value;
  if (Parent() == nullptr) return;
  auto& List = Parent()->FTabList;
  const int Count = static_cast<int>(List.size());
  if (Value < 0 || Value >= Count) Value = Count - 1;
  const int Current = TabOrder();
  if (Value == Current) return;
  List.erase(List.begin() + Current);
  List.insert(List.begin() + Value, this);
  // Only the controls between the two places have moved.
  NumberTabList(List, std::min(Current, Value), std::max(Current, Value) + 1);
}

void TWinControl::SetTabStop(bool Value) {
  if (FTabStop == Value) return;
  FTabStop = Value;
  Perform(CM_TABSTOPCHANGED);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* C : FTabList) {
    List.push_back(C);
    C->GetTabOrderList(List);
  }
}

bool TWinControl::CanFocus() const {
  TCustomForm* Form = GetParentForm(this);
  if (Form == nullptr) return false;
  for (const TControl* C = this; C != nullptr; C = C->Parent())
    if (!C->Visible() || !C->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const {
  TCustomForm* Form = GetParentForm(this);
  return Form != nullptr && Form->FocusedControl() == this;
}

void TWinControl::SetFocus() {
  ValidParentForm(this)->FocusControl(this);
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop) const {
  std::vector<TWinControl*> List;
  GetTabOrderList(List);
  const int Count = static_cast<int>(List.size());
  if (Count == 0) return nullptr;
  int Start = static_cast<int>(std::find(List.begin(), List.end(), CurControl) - List.begin());
  if (Start == Count) Start = GoForward ? Count - 1 : 0;
  int I = Start;
  do {
    I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
    TWinControl* C = List[I];
    if (C != CurControl && C->CanFocus() && (!CheckTabStop || C->TabStop())) return C;
  } while (I != Start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop)) Next->SetFocus();
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// ---- Keys ---------------------------------------------------------------------------------------

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

// A form with KeyPreview sees its controls' keys first; a key it sets to 0 goes no further.
// The key that comes back is written into the message, so a descendant's default handling
// acts on it.
void TWinControl::WMKey(TMessage& Message) {
  Word Key = CharCode(Message);
  const TShiftState Shift = KeyDataToShiftState(KeyData(Message));
  const bool Down = Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN;
  TWinControl* Form = GetParentForm(this);
  if (Form != nullptr && Form != this && static_cast<TCustomForm*>(Form)->KeyPreview()) {
    if (Down)
      Form->KeyDown(Key, Shift);
    else
      Form->KeyUp(Key, Shift);
  }
  if (Key != 0) {
    if (Down)
      KeyDown(Key, Shift);
    else
      KeyUp(Key, Shift);
  }
  Message.WParam = Key;
  Message.Result = Key == 0 ? 1 : 0;
}

void TWinControl::WMChar(TMessage& Message) {
  char Key = static_cast<char>(CharCode(Message));
  TWinControl* Form = GetParentForm(this);
  if (Form != nullptr && Form != this && static_cast<TCustomForm*>(Form)->KeyPreview())
    Form->KeyPress(Key);
  if (Key != 0) KeyPress(Key);
  Message.WParam = static_cast<unsigned char>(Key);
  Message.Result = Key == 0 ? 1 : 0;
}

// ---- Alignment ----------------------------------------------------------------------------------

void TWinControl::DisableAlign() {
  ++FAlignLevel;
}

void TWinControl::EnableAlign() {
  if (FAlignLevel > 0) --FAlignLevel;
  if (FAlignLevel == 0 && FAlignPending) Realign();
}

void TWinControl::AlignFor(TControl* Changed) {
  if (FAligning) return; // a child moved by this very pass
  if (FAlignLevel > 0 || ComponentState().Contains(csLoading)) {
    FAlignPending = true;
    return;
  }
  FAlignPending = false;
  FAligning = true;
  try {
    TRect R = ClientRect();
    AdjustClientRect(R);
    AlignControls(Changed, R);
  } catch (...) {
    FAligning = false;
    throw;
  }
  FAligning = false;
}

void TWinControl::AlignControls(TControl* AControl, TRect& R) {
  std::vector<TControl*> Aligned;
  std::vector<TAlignItem> Items;
  int Changed = -1;
  for (TControl* C : FControls) {
    if (!C->Visible() || C->Align() == alNone) continue;
    if (C == AControl) Changed = static_cast<int>(Items.size());
    Aligned.push_back(C);
    Items.push_back(TAlignItem{C->Align(), C->BoundsRect()});
  }
  if (Items.empty()) return;
  const std::vector<TRect> Placed = AlignBounds(R, Items, Changed);
  for (std::size_t I = 0; I < Aligned.size(); ++I)
    Aligned[I]->SetBoundsRect(Placed[I]);
}

// Children first and one alignment pass at the end, so aligned children are placed once, in
// the scaled client area.
void TWinControl::ChangeScale(int M, int D) {
  DisableAlign();
  try {
    for (TControl* C : std::vector<TControl*>(FControls))
      C->ChangeScale(M, D);
    inherited::ChangeScale(M, D);
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
}

// The classic ScaleBy leaves the control where it is: only what it holds and its own size and
// font change.
void TWinControl::ScaleBy(int M, int D) {
  if (M <= 0 || D <= 0)
    throw EInvalidOperation(Format("ScaleBy(%d, %d) needs two positive numbers", M, D));
  if (M == D) return;
  const int L = Left();
  const int T = Top();
  ChangeScale(M, D);
  SetBounds(L, T, Width(), Height());
}

void TWinControl::SizeChanged() {
  Realign();
  inherited::SizeChanged();
}

void TWinControl::Loaded() {
  inherited::Loaded();
  Realign();
}

// ---- Painting -----------------------------------------------------------------------------------

void TWinControl::WMEraseBkgnd(TMessage& Message) {
  auto* DC = reinterpret_cast<HDC>(Message.WParam);
  DC->Brush.Color = ColorToRGB(Color());
  DC->Brush.Style = kv::BrushStyle::Solid;
  const TRect R = ClientRect();
  PatBlt(DC, R.left, R.top, R.right - R.left, R.bottom - R.top, PATCOPY);
  Message.Result = 1;
}

void TWinControl::WMPaint(TMessage& Message) {
  auto* DC = reinterpret_cast<HDC>(Message.WParam);
  PaintWindow(DC);
  PaintControls(DC);
}

void TWinControl::PaintControls(HDC DC) {
  const TPoint O = ChildOrigin();
  TRect Shown = ChildClip();
  OffsetRect(&Shown, DC->Origin.x, DC->Origin.y);
  const TRect Clip = Intersection(DC->Clip, Shown);
  for (std::size_t I = 0; I < FControls.size(); ++I) {
    TControl* C = FControls[I];
    if (IsWindowed(C)) break; // windowed children paint after their parent
    if (!C->Visible()) continue;
    kv::DeviceContext Sub = kv::DeviceContext::On(*DC->Target, DC->Scale);
    Sub.Origin = Point(DC->Origin.x + O.x + C->Left(), DC->Origin.y + O.y + C->Top());
    const TRect Area =
        Rect(Sub.Origin.x, Sub.Origin.y, Sub.Origin.x + C->Width(), Sub.Origin.y + C->Height());
    Sub.Clip = Intersection(Clip, Area);
    if (IsRectEmpty(&Sub.Clip)) continue;
    C->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&Sub));
  }
}

// ---- Messages -----------------------------------------------------------------------------------

void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_PAINT:
    WMPaint(Message);
    break;
  case WM_ERASEBKGND:
    WMEraseBkgnd(Message);
    break;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
  case WM_KEYUP:
  case WM_SYSKEYUP:
    WMKey(Message);
    break;
  case WM_CHAR:
    WMChar(Message);
    break;
  case WM_SETFOCUS:
    WMSetFocus(Message);
    break;
  case WM_KILLFOCUS:
    WMKillFocus(Message);
    break;
  case CM_DIALOGKEY:
    CMDialogKey(Message);
    break;
  case CM_DIALOGCHAR:
    CMDialogChar(Message);
    break;
  case CM_FOCUSCHANGED:
    CMFocusChanged(Message);
    break;
  case CM_ENTER:
    CMEnter(Message);
    break;
  case CM_EXIT:
    CMExit(Message);
    break;
  case CM_FONTCHANGED:
    inherited::WndProc(Message);
    NotifyControls(CM_PARENTFONTCHANGED);
    break;
  case CM_COLORCHANGED:
    inherited::WndProc(Message);
    NotifyControls(CM_PARENTCOLORCHANGED);
    break;
  case CM_SHOWHINTCHANGED:
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
    break;
  default:
    inherited::WndProc(Message);
    break;
  }
}

} // namespace kv
