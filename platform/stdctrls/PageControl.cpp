#include "PageControl.h"

#include "Forms.h"
#include "ScrollBars.h"
#include "TypInfo.h"
#include "VirtualKeys.h"
#include "Win32.h"
#include "text/TextEngine.h"

#include <algorithm>

namespace kv {

// ---- TTabSheet ----------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clBtnFace);
  SetVisible(false);
}

// The page control hears of the page's end while the sheet is still one: the base destructor
// that takes the control from its parent no longer knows it.
TTabSheet::~TTabSheet() {
  if (FPageControl != nullptr) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
  SetParent(Value);
}

void TTabSheet::SetParent(TWinControl* AParent) {
  auto* NewControl = dynamic_cast<TPageControl*>(AParent);
  if (FPageControl != nullptr && FPageControl != NewControl) FPageControl->RemovePage(this);
  inherited::SetParent(AParent);
  if (NewControl != nullptr && FPageControl != NewControl) NewControl->InsertPage(this);
}

int TTabSheet::PageIndex() const {
  if (FPageControl == nullptr) return -1;
  const auto& Pages = FPageControl->FPages;
  return static_cast<int>(std::find(Pages.begin(), Pages.end(), this) - Pages.begin());
}

void TTabSheet::SetPageIndex(int Value) {
  if (FPageControl != nullptr) FPageControl->MovePage(this, Value);
}

void TTabSheet::SetTabVisible(bool Value) {
  if (FTabVisible == Value) return;
  FTabVisible = Value;
  if (FPageControl != nullptr) FPageControl->TabsChanged();
}

void TTabSheet::WndProc(TMessage& Message) {
  inherited::WndProc(Message);
  // The caption is the tab's text: the row is laid out again.
  if (Message.Msg == CM_TEXTCHANGED && FPageControl != nullptr) FPageControl->TabsChanged();
}

// ---- TPageControl: pages ------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
  SetColor(clBtnFace);
  SetTabStop(true);
  SetBounds(Left(), Top(), 289, 193);
}

// The sheets outlive this part of the page control (the base destructor deletes them): they
// forget it first.
TPageControl::~TPageControl() {
  for (TTabSheet* Page : FPages)
    Page->FPageControl = nullptr;
}

TTabSheet* TPageControl::Pages(int Index) const {
  if (Index < 0 || Index >= PageCount())
    throw EListError(Format("List index out of bounds (%d)", Index));
  return FPages[static_cast<std::size_t>(Index)];
}

void TPageControl::InsertPage(TTabSheet* Page) {
  FPages.push_back(Page);
  Page->FPageControl = this;
  Page->SetBoundsRect(DisplayRect());
  // A page added in code shows when it is the first; a description names its active page.
  if (FActivePage == nullptr && !ComponentState().Contains(csLoading))
    SetActivePage(Page);
  else
    Page->SetVisible(Page == FActivePage);
  TabsChanged();
}

// The page after the one that goes becomes the active page, as the classic control does.
void TPageControl::RemovePage(TTabSheet* Page) {
  TTabSheet* Next = nullptr;
  if (Page == FActivePage && !ComponentState().Contains(csDestroying)) {
    Next = FindNextPage(Page, true, true);
    if (Next == Page) Next = nullptr;
  }
  std::erase(FPages, Page);
  Page->FPageControl = nullptr;
  if (Page == FActivePage) {
    FActivePage = nullptr;
    if (Next != nullptr) SetActivePage(Next);
  }
  FFirstTab = std::clamp(FFirstTab, 0, std::max(0, PageCount() - 1));
  TabsChanged();
}

void TPageControl::MovePage(TTabSheet* Page, int NewIndex) {
  const int Cur = Page->PageIndex();
  NewIndex = std::clamp(NewIndex, 0, PageCount() - 1);
  if (Cur == NewIndex) return;
  FPages.erase(FPages.begin() + Cur);
  FPages.insert(FPages.begin() + NewIndex, Page);
  TabsChanged();
}

void TPageControl::TabsChanged() {
  ScrollToActiveTab();
  Invalidate();
}

void TPageControl::SetActivePage(TTabSheet* Page) {
  if (Page == FActivePage) return;
  if (Page != nullptr && Page->FPageControl != this)
    throw EInvalidOperation(Format("%s is not a page of %s", Page->Name(), Name()));
  TTabSheet* Old = FActivePage;
  FActivePage = Page;
  if (Page != nullptr) {
    Page->SetBoundsRect(DisplayRect());
    Page->SetVisible(true);
  }
  // The focus leaves a page that hides: to the first control of the new page, else to the
  // page control itself.
  TCustomForm* Form = GetParentForm(this);
  if (Old != nullptr && Form != nullptr && Form->ActiveControl() != nullptr &&
      Old->ContainsControl(Form->ActiveControl())) {
    TWinControl* First = Page ? Page->FindNextControl(nullptr, true, true) : nullptr;
    TWinControl* Target = First != nullptr ? First : this;
    if (Target->CanFocus()) Target->SetFocus();
  }
  if (Old != nullptr) Old->SetVisible(false);
  ScrollToActiveTab();
  Invalidate();
}

void TPageControl::SetActivePageIndex(int Value) {
  SetActivePage(Value == -1 ? nullptr : Pages(Value));
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* Page, bool GoForward, bool Wrap) const {
  const int Count = PageCount();
  if (Count == 0) return nullptr;
  int I = Page != nullptr ? Page->PageIndex() : (GoForward ? -1 : Count);
  for (int Step = 0; Step < Count; ++Step) {
    I += GoForward ? 1 : -1;
    if (I < 0 || I >= Count) {
      if (!Wrap) return nullptr;
      I = (I + Count) % Count;
    }
    if (FPages[static_cast<std::size_t>(I)]->TabVisible())
      return FPages[static_cast<std::size_t>(I)];
  }
  return nullptr;
}

void TPageControl::ChangeActivePage(TTabSheet* Page) {
  if (Page == nullptr || Page == FActivePage) return;
  bool Allow = true;
  if (OnChanging) OnChanging(this, Allow);
  if (!Allow) return;
  SetActivePage(Page);
  if (OnChange) OnChange(this);
}

void TPageControl::SelectNextPage(bool GoForward) {
  ChangeActivePage(FindNextPage(FActivePage, GoForward, true));
}

void TPageControl::Loaded() {
  inherited::Loaded();
  for (TTabSheet* Page : FPages)
    Page->SetVisible(Page == FActivePage);
  TabsChanged();
}

void TPageControl::AlignControls(TControl* AControl, TRect& R) {
  inherited::AlignControls(AControl, R);
  const TRect Display = DisplayRect();
  for (TTabSheet* Page : FPages)
    if (Page->BoundsRect() != Display) Page->SetBoundsRect(Display);
}

// Pages are written in their order, which their places among the children need not be.
void TPageControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TTabSheet* Page : FPages)
    Proc(Page);
  inherited::GetChildren(
      [&](TComponent* Child) {
        auto* Page = dynamic_cast<TTabSheet*>(Child);
        if (Page == nullptr || Page->FPageControl != this) Proc(Child);
      },
      Root);
}

// ---- TPageControl: geometry ---------------------------------------------------------------------

int TPageControl::TabHeight() const {
  return kv::text::GetMetrics(Font()->Spec()).Height + 4;
}

int TPageControl::TabWidth(const TTabSheet* Page) const {
  return std::max(TabMinWidth,
                  kv::text::TextWidth(Font()->Spec(), Page->Caption()) + 2 * TabPadding);
}

TRect TPageControl::DisplayRect() const {
  const int Top = TabTop + TabHeight();
  return Rect(2, Top + 2, std::max(2, Width() - 2), std::max(Top + 2, Height() - 2));
}

TRect TPageControl::TabRect(int Index) const {
  const TTabSheet* Page = Pages(Index);
  if (!Page->TabVisible() || Index < FFirstTab) return TRect{};
  int X = TabTop;
  for (int I = FFirstTab; I < Index; ++I)
    if (FPages[static_cast<std::size_t>(I)]->TabVisible())
      X += TabWidth(FPages[static_cast<std::size_t>(I)]);
  return Rect(X, TabTop, X + TabWidth(Page), TabTop + TabHeight());
}

TRect TPageControl::ActiveTabRect() const {
  if (FActivePage == nullptr) return TRect{};
  const TRect R = TabRect(FActivePage->PageIndex());
  if (R.right <= R.left) return R;
  return Rect(R.left - 2, R.top - 2, R.right + 2, R.bottom + 1);
}

// The arrows take the row's right end while the tabs, all of them from the first, do not fit in
// the control, or while the row is scrolled.
bool TPageControl::ShowsScrollArrows() const {
  if (FFirstTab > 0) return true;
  int Right = TabTop;
  for (const TTabSheet* Page : FPages)
    if (Page->TabVisible()) Right += TabWidth(Page);
  return Right > Width() - 2;
}

TRect TPageControl::ScrollArrowRect(bool Forward) const {
  if (!ShowsScrollArrows()) return TRect{};
  const int Size = TabHeight() - 1;
  const int Left = Width() - (Forward ? Size : 2 * Size);
  return Rect(Left, TabTop, Left + Size, TabTop + Size);
}

int TPageControl::TabRoomRight() const {
  return ShowsScrollArrows() ? ScrollArrowRect(false).left : Width();
}

bool TPageControl::CanScroll(bool Forward) const {
  if (!Forward) return FFirstTab > 0;
  for (int I = PageCount() - 1; I >= FFirstTab; --I)
    if (FPages[static_cast<std::size_t>(I)]->TabVisible()) return TabRect(I).right > TabRoomRight();
  return false;
}

int TPageControl::PageIndexAt(int X, int Y) const {
  const POINT P{X, Y};
  if (ShowsScrollArrows() && X >= TabRoomRight()) return -1;
  const TRect Active = ActiveTabRect();
  if (PtInRect(&Active, P)) return FActivePage->PageIndex();
  for (int I = FFirstTab; I < PageCount(); ++I) {
    const TRect R = TabRect(I);
    if (PtInRect(&R, P)) return I;
  }
  return -1;
}

void TPageControl::ScrollToActiveTab() {
  FFirstTab = std::clamp(FFirstTab, 0, std::max(0, PageCount() - 1));
  if (FActivePage == nullptr || !FActivePage->TabVisible()) return;
  const int Index = FActivePage->PageIndex();
  if (Index < FFirstTab) FFirstTab = Index;
  while (FFirstTab < Index && TabRect(Index).right > TabRoomRight())
    ++FFirstTab;
}

// ---- TPageControl: input ------------------------------------------------------------------------

void TPageControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_GETDLGCODE:
    Message.Result = DLGC_WANTARROWS;
    return;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    // The focus rectangle is drawn on the active tab.
    Invalidate();
    break;
  case CM_DIALOGKEY: {
    // A page control inside a page hears the key first: the innermost one turns its pages.
    inherited::WndProc(Message);
    if (Message.Result != 0) return;
    const TShiftState Shift = KeyDataToShiftState(KeyData(Message));
    if (CharCode(Message) != VK_TAB || !Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return;
    const TCustomForm* Form = GetParentForm(this);
    const TWinControl* Focus = Form ? Form->ActiveControl() : nullptr;
    if (Focus == nullptr || !ContainsControl(Focus)) return;
    SelectNextPage(!Shift.Contains(ssShift));
    Message.Result = 1;
    return;
  }
  default:
    break;
  }
  inherited::WndProc(Message);
}

// Left and Right stop at the ends, as the classic tab control's do.
void TPageControl::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  if (Key != VK_LEFT && Key != VK_RIGHT) return;
  ChangeActivePage(FindNextPage(FActivePage, Key == VK_RIGHT, false));
  Key = 0;
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const POINT P{X, Y};
  for (const bool Forward : {false, true}) {
    const TRect Arrow = ScrollArrowRect(Forward);
    if (!PtInRect(&Arrow, P)) continue;
    if (CanScroll(Forward)) {
      FFirstTab = Forward ? FFirstTab + 1 : FFirstTab - 1;
      // Hidden tabs take no place in the row: the first one shown is a visible one.
      while (FFirstTab < PageCount() - 1 &&
             !FPages[static_cast<std::size_t>(FFirstTab)]->TabVisible())
        FFirstTab += Forward ? 1 : -1;
      FFirstTab = std::clamp(FFirstTab, 0, std::max(0, PageCount() - 1));
      Invalidate();
    }
    return;
  }
  const int Index = PageIndexAt(X, Y);
  if (Index < 0) return;
  if (CanFocus()) SetFocus();
  ChangeActivePage(FPages[static_cast<std::size_t>(Index)]);
}

// ---- TPageControl: painting ---------------------------------------------------------------------

// A tab: a white left edge and top with a white pixel between them for the rounded corner, and
// on the right a shadow line inside a dark one with a dark corner pixel. The caption is centred
// above the tab's two bottom rows; the active one stands a pixel higher.
void TPageControl::DrawTab(TCanvas* C, const TRect& R, const TTabSheet* Page, bool Active) const {
  C->Brush()->SetColor(Color());
  C->FillRect(Rect(R.left + 1, R.top + 1, R.right - 2, R.bottom));
  const auto Line = [C](TColor Color, int X1, int Y1, int X2, int Y2) {
    C->Pen()->SetColor(Color);
    C->MoveTo(X1, Y1);
    C->LineTo(X2, Y2);
  };
  Line(clBtnHighlight, R.left, R.bottom - 1, R.left, R.top + 1);
  C->SetPixels(R.left + 1, R.top + 1, clBtnHighlight);
  Line(clBtnHighlight, R.left + 2, R.top, R.right - 2, R.top);
  C->SetPixels(R.right - 2, R.top + 1, cl3DDkShadow);
  Line(clBtnShadow, R.right - 2, R.top + 2, R.right - 2, R.bottom);
  Line(cl3DDkShadow, R.right - 1, R.top + 2, R.right - 1, R.bottom);
  const int Inflate = Active ? 2 : 0;
  TRect Text = Rect(R.left + Inflate, R.top + Inflate - (Active ? 1 : 0), R.right - Inflate,
                    R.bottom - 2 - (Active ? 1 : 0));
  C->Font()->Assign(Font());
  C->Brush()->SetStyle(bsClear);
  const String Caption = Page->Caption();
  DrawTextA(C->Handle(), Caption.c_str(), -1, &Text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  C->Brush()->SetStyle(bsSolid);
}

// The frame first, then the other tabs, then the active one over its neighbours' edges and the
// frame's top line, which it opens.
void TPageControl::Paint() {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
  TRect Frame = Rect(0, TabTop + TabHeight(), Width(), Height());
  Frame3D(C, Frame, clBtnHighlight, cl3DDkShadow, 1);
  Frame3D(C, Frame, cl3DLight, clBtnShadow, 1);
  const int RoomRight = TabRoomRight();
  for (int I = FFirstTab; I < PageCount(); ++I) {
    const TRect R = TabRect(I);
    if (R.right <= R.left || R.left >= RoomRight ||
        FPages[static_cast<std::size_t>(I)] == FActivePage)
      continue;
    DrawTab(C, R, FPages[static_cast<std::size_t>(I)], false);
  }
  const TRect Active = ActiveTabRect();
  if (Active.right > Active.left && Active.left < RoomRight) {
    DrawTab(C, Active, FActivePage, true);
    if (Focused())
      C->DrawFocusRect(Rect(Active.left + 3, Active.top + 3, Active.right - 3, Active.bottom - 3));
  }
  if (ShowsScrollArrows()) {
    C->Brush()->SetColor(Color());
    C->FillRect(Rect(RoomRight, 0, Width(), TabTop + TabHeight()));
    DrawArrowButton(C, ScrollArrowRect(false), TArrowDirection::Left, false, CanScroll(false));
    DrawArrowButton(C, ScrollArrowRect(true), TArrowDirection::Right, false, CanScroll(true));
  }
}

void RegisterPageControl() {
  static const bool Done = [] {
    RegisterClass<TTabSheet>()
        .Color("Color", &TTabSheet::Color, &TTabSheet::SetColor, clBtnFace)
        .Integer("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex, NoDefault)
        .Stored([](TTabSheet*) { return false; })
        .Boolean("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible, true)
        .Unpublished("Visible");
    RegisterClass<TPageControl>()
        .Component("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
        .Color("Color", &TPageControl::Color, &TPageControl::SetColor, clBtnFace)
        .Boolean("TabStop", &TPageControl::TabStop, &TPageControl::SetTabStop, true)
        .Event("OnChange", &TPageControl::OnChange)
        .Event("OnChanging", &TPageControl::OnChanging);
    return true;
  }();
  (void)Done;
}

namespace {

const bool RegisteredAtStartUp = (RegisterPageControl(), true);

} // namespace

} // namespace kv
