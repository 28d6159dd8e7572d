// The drop-down list box and the popup window of its list.

#include "StdCombo.h"
#include "text/Utf8.h"

#include "Forms.h"
#include "ListRows.h"
#include "PopupWindow.h"
#include "ScrollBars.h"
#include "TypInfo.h"
#include "Win32.h"
#include "text/TextEngine.h"

#include <algorithm>

namespace kv {

namespace {

using kv::backend::Event;
using kv::backend::EventType;

// The classic client edge of the closed box: two rings, sunken.
constexpr int EdgeWidth = 2;
// Rows the wheel scrolls per notch.
constexpr int WheelRows = 3;

} // namespace

// Returns nothing for an empty list or any key it does not handle. The result is always clamped
// into 0..Count-1, so from Current -1 (nothing chosen) Up, Left and Page Up all land on item 0.
std::optional<int> ComboKeyTarget(Word Key, int Current, int Count, int Page) {
  if (Count <= 0) return std::nullopt;
  // A page step is one row less than the page so the last visible row stays visible. The step is
  // at least 1, so a Page of 1 or less still moves one row.
  const int Step = std::max(Page - 1, 1);
  int Target = 0;
  switch (Key) {
  case VK_UP:
  case VK_LEFT:
    Target = Current - 1;
    break;
  case VK_DOWN:
  case VK_RIGHT:
    Target = Current + 1;
    break;
  case VK_PRIOR:
    Target = Current - Step;
    break;
  case VK_NEXT:
    // With nothing chosen, Page Down lands on the last row of the first page. For example, with
    // Page 8 the Step is 7, so -1 goes to 6 and 2 goes to 9, then clamped to the last item.
    Target = Current < 0 ? Step - 1 : Current + Step;
    break;
  case VK_HOME:
    Target = 0;
    break;
  case VK_END:
    Target = Count - 1;
    break;
  default:
    return std::nullopt;
  }
  return std::clamp(Target, 0, Count - 1);
}

// ---- The open list ------------------------------------------------------------------------------

// The list of an open box: a popup window below the box with a one-pixel frame, a row per
// visible item and, for a long list, a scroll bar on the right. It takes every input event
// while it is open and remembers what the user chose.
class TComboListWindow : public TPopupWindow {
public:
  explicit TComboListWindow(TCustomComboBox* Box);

  // Empty when the list closed without a choice (Escape, a press outside, or the box going away).
  std::optional<int> Chosen() const { return FChosen; }
  int Highlighted() const { return FHot; }
  // The box is going away while its list is open: the list closes and forgets it.
  void BoxGone() {
    FBox = nullptr;
    Close();
  }
  bool HasBox() const { return FBox != nullptr; }

private:
  bool Take(const Event& E) override;
  void KeyDown(const Event& E);
  void MouseDown(POINT P);
  void MouseMove(POINT P);
  void MouseUp(POINT P);
  POINT ClientOf(POINT Screen) const {
    return POINT{Screen.x - FBounds.left, Screen.y - FBounds.top};
  }
  int ItemAt(POINT P) const;
  // Highlights Index and scrolls it into view.
  void Highlight(int Index);
  void ScrollTo(int Top);
  void Choose(int Index) {
    FChosen = Index;
    Close();
  }
  // The largest first visible row. For example, 20 items in 8 rows give 12; a list that fits gives
  // 0.
  int MaxTop() const { return std::max(FCount - FRows, 0); }
  // Takes what the scroll bar asks for.
  void Scrolled(const std::optional<TScrollBarModel::TRequest>& Request) {
    if (Request) ScrollTo(Request->Pos);
  }
  void Paint() override;

  TCustomComboBox* FBox;
  int FCount;
  int FRows;
  int FItemHeight;
  bool FScrolls;
  TRect FItemArea{}; // client coordinates: the rows
  TRect FBarArea{};  // client coordinates: the scroll bar, when it scrolls
  TScrollBarModel FBar{sbVertical};
  TScrollRepeat FBarRepeat;
  int FTop = 0;
  int FHot = -1;
  std::optional<int> FChosen;
};

TComboListWindow::TComboListWindow(TCustomComboBox* Box)
    : FBox(Box), FCount(Box->Items()->Count()), FItemHeight(Box->ItemHeight()) {
  // The row count is the item count held to 1..DropDownCount. An empty list still gets one row of
  // height, and the clamp relies on SetDropDownCount keeping the upper bound at least 1. For
  // example, 20 items with DropDownCount 8 give 8 rows and a scroll bar; 3 items give 3 rows.
  FRows = std::clamp(FCount, 1, Box->DropDownCount());
  FScrolls = FCount > FRows;
  const int Width = Box->Width();
  // The 2 is the one-pixel frame at the top and bottom. For example, 8 rows of 15 pixels give 122.
  const int Height = FRows * FItemHeight + 2;
  // The rows sit inside the frame. When the list scrolls, the bar takes ButtonWidth from the
  // right. For example, a 145-pixel box gives rows from x 1 to 128 and the bar from 128 to 144.
  FItemArea = Rect(1, 1, Width - 1 - (FScrolls ? TCustomComboBox::ButtonWidth : 0), Height - 1);
  if (FScrolls) {
    FBarArea = Rect(FItemArea.right, 1, Width - 1, Height - 1);
    // The bar counts in items and its page is the rows shown, so its Position can be kept equal to
    // FTop.
    FBar.Max = FCount - 1;
    FBar.PageSize = FRows;
  }
  // Below the box, or above it where the screen ends; kept on the screen sideways.
  auto& Backend = Application->Backend();
  const SIZE ScreenSize = Backend.ScreenSize();
  const TPoint Origin = Box->ClientToScreen(Point(0, 0));
  int Top = Origin.y + Box->Height();
  // The list moves above the box only when it would pass the bottom of the screen and there is
  // room above; otherwise it stays below.
  if (Top + Height > ScreenSize.cy && Origin.y - Height >= 0) Top = Origin.y - Height;
  // The std::max keeps the clamp's upper bound from falling below 0 when the box is wider than the
  // screen.
  const int Left = std::clamp<int>(Origin.x, 0, std::max<int>(ScreenSize.cx - Width, 0));
  FImage.SetSize(Width, Height);
  // Highlights the chosen item before the window opens, so the list first shows it in view.
  // ItemIndex -1 leaves no highlight and the top row at 0.
  Highlight(Box->ItemIndex());
  Open(Rect(Left, Top, Left + Width, Top + Height));
}

// Input while the list is open belongs to the list; window-system news (exposure, resizing,
// closing, the end of the session) still reaches the forms.
bool TComboListWindow::Take(const Event& E) {
  // Returning true keeps the event from the forms. Events that close the list return false so they
  // still pass on.
  switch (E.Type) {
  case EventType::MouseMove:
    MouseMove(ClientOf(E.Screen));
    return true;
  case EventType::MouseDown:
    // E.Screen and FBounds are both in screen coordinates. A press outside closes the list without
    // a choice, and the press is taken, so it does not reach the control under it.
    if (!PtInRect(&FBounds, E.Screen)) {
      Close();
      return true;
    }
    if (E.Button == kv::backend::MouseButton::Left) MouseDown(ClientOf(E.Screen));
    return true;
  case EventType::MouseUp:
    if (E.Button == kv::backend::MouseButton::Left) MouseUp(ClientOf(E.Screen));
    return true;
  case EventType::MouseWheel:
    // One wheel notch is 120 units and scrolls WheelRows rows. For example, +120 moves the top up
    // 3 rows and -240 moves it down 6. Because of integer division, a delta smaller than 120
    // scrolls nothing.
    ScrollTo(FTop - E.WheelDelta / 120 * WheelRows);
    return true;
  case EventType::KeyDown:
    KeyDown(E);
    return true;
  case EventType::KeyUp:
  case EventType::TextEditing:
    return true;
  case EventType::TextInput:
    // FBox is null once the box has gone. The search starts after the highlighted item, so typing
    // the same letter again steps through the items that start with it.
    if (FBox != nullptr)
      if (const int Index = FBox->FindByFirstCharacter(E.Text, FHot); Index >= 0) Highlight(Index);
    return true;
  case EventType::CloseRequest:
  case EventType::Quit:
  case EventType::FocusOut:
    Close();
    return false;
  default:
    return false;
  }
}

void TComboListWindow::KeyDown(const Event& E) {
  const bool Alt = E.Modifiers.Alt;
  switch (E.Key) {
  case VK_ESCAPE:
    Close();
    return;
  case VK_RETURN:
  case VK_TAB:
  case VK_F4:
    // With no highlighted row these keys only close the list, leaving the box's choice as it was.
    if (FHot >= 0) Choose(FHot);
    Close();
    return;
  case VK_UP:
  case VK_DOWN:
    // Alt with Up or Down chooses, like Enter. Without Alt the arrows fall through and move the
    // highlight.
    if (Alt) {
      if (FHot >= 0) Choose(FHot);
      Close();
      return;
    }
    break;
  default:
    break;
  }
  // The visible rows serve as the page. Keys that ComboKeyTarget does not handle are ignored.
  if (const auto Target = ComboKeyTarget(E.Key, FHot, FCount, FRows)) Highlight(*Target);
}

void TComboListWindow::MouseDown(POINT P) {
  // A press on the bar goes to the scroll model. FBarRepeat keeps repeating its request while the
  // button is held, until MouseUp stops it.
  if (FScrolls && PtInRect(&FBarArea, P)) {
    Scrolled(FBar.MouseDown(FBarArea, P));
    FBarRepeat.Start(
        FBar, [this] { return FBarArea; },
        [this](const TScrollBarModel::TRequest& Request) { Scrolled(Request); });
    FDirty = true;
  } else if (const int Index = ItemAt(P); Index >= 0) {
    // A press on a row only highlights it; the choice is made on release, in MouseUp.
    FHot = Index;
    FDirty = true;
  }
}

void TComboListWindow::MouseMove(POINT P) {
  // While the bar is held, moves drag the bar instead of tracking rows.
  if (FBar.Pressing()) {
    Scrolled(FBar.MouseMove(FBarArea, P));
    return;
  }
  // Moving off the rows keeps the last highlighted row.
  if (const int Index = ItemAt(P); Index >= 0 && Index != FHot) {
    FHot = Index;
    FDirty = true;
  }
}

void TComboListWindow::MouseUp(POINT P) {
  // Stopped first, so no repeat outlives the held button.
  FBarRepeat.Stop();
  // When the bar takes the release, the release chooses nothing.
  if (FBar.MouseUp()) {
    FDirty = true;
    return;
  }
  // A release over any row chooses it, even when the press was on a different row.
  if (const int Index = ItemAt(P); Index >= 0) Choose(Index);
}

int TComboListWindow::ItemAt(POINT P) const {
  if (!PtInRect(&FItemArea, P)) return -1;
  // For example, with FTop 5, rows 15 pixels tall and the area's top at 1, a point at y 32 gives 5
  // + 31/15 = 7. A point below the last item of a short list gives -1.
  const int Index = FTop + (P.y - FItemArea.top) / FItemHeight;
  return Index < FCount ? Index : -1;
}

// Scrolls as little as needed. For example, with 8 rows, FTop 0 and Index 10, FTop becomes 3 so
// rows 3 to 10 show. Index -1 only clears the highlight.
void TComboListWindow::Highlight(int Index) {
  FHot = Index;
  if (Index >= 0) {
    if (Index < FTop)
      FTop = Index;
    else if (Index >= FTop + FRows)
      FTop = Index - FRows + 1;
  }
  FTop = std::clamp(FTop, 0, MaxTop());
  FBar.Position = FTop;
  FDirty = true;
}

void TComboListWindow::ScrollTo(int Top) {
  // Scrolling leaves the highlight where it was, even if it goes out of view.
  Top = std::clamp(Top, 0, MaxTop());
  if (Top == FTop) return;
  FTop = FBar.Position = Top;
  FDirty = true;
}

void TComboListWindow::Paint() {
  TCanvas* C = FImage.Canvas();
  const TRect All = Rect(0, 0, FImage.Width(), FImage.Height());
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clWindowFrame);
  C->FrameRect(All);
  C->Brush()->SetColor(FBox != nullptr ? FBox->Color() : clWindow);
  C->FillRect(FItemArea);
  // Once the box is gone, only the frame and the background are drawn.
  for (int Row = 0; Row < FRows && FTop + Row < FCount && FBox != nullptr; ++Row) {
    const int Index = FTop + Row;
    const TRect R = Rect(FItemArea.left, FItemArea.top + Row * FItemHeight, FItemArea.right,
                         FItemArea.top + (Row + 1) * FItemHeight);
    const bool Hot = Index == FHot;
    if (Hot) {
      C->Brush()->SetColor(clHighlight);
      C->FillRect(R);
    }
    DrawItemText(C, FBox->Font(), FBox->Items()->Strings(Index), R,
                 Hot ? clHighlightText : FBox->Font()->Color());
  }
  if (FScrolls) FBar.Paint(C, FBarArea);
  // The rows are painted into FImage first and then shown at once.
  PresentImage();
}

// ---- TCustomComboBox ----------------------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TStringList>()) {
  // Default look: 145 by 21 pixels with the window colour rather than the parent's, and a tab
  // stop.
  FControlStyle = {csCaptureMouse, csDoubleClicks};
  SetBounds(0, 0, 145, 21);
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  // The handler captures this; the destructor clears it before the items are destroyed.
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

TCustomComboBox::~TCustomComboBox() {
  // If the box is destroyed while its list is open, BoxGone clears the list's pointer and closes
  // it, and DropDown then returns without touching the box.
  if (FList != nullptr) FList->BoxGone();
  FItems->OnChange = nullptr;
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (Value != csDropDownList)
    throw EInvalidOperation(
        Format("Style %s is not available: the box is a drop-down list (csDropDownList)",
               EnumToIdent(Value)));
}

TStrings* TCustomComboBox::Items() const {
  return FItems.get();
}

void TCustomComboBox::SetItems(TStrings* Value) {
  FItems->Assign(Value);
}

// Removing items may take away the chosen one.
void TCustomComboBox::ItemsChanged() {
  // While a description is read, the index is kept even past the items, since they may come later;
  // Loaded checks it.
  if (!ComponentState().Contains(csLoading) && FItemIndex >= FItems->Count()) FItemIndex = -1;
  Invalidate();
}

int TCustomComboBox::ItemIndex() const {
  return FItemIndex;
}

void TCustomComboBox::SetItemIndex(int Value) {
  const bool Loading = ComponentState().Contains(csLoading);
  // For example, with 3 items SetItemIndex(5) gives -1. Code setting the index never fires
  // OnChange.
  if (!Loading && (Value < -1 || Value >= FItems->Count())) Value = -1;
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  Invalidate();
}

void TCustomComboBox::Loaded() {
  inherited::Loaded();
  // Once loading ends, an index that the items never reached becomes -1.
  if (FItemIndex < -1 || FItemIndex >= FItems->Count()) FItemIndex = -1;
}

String TCustomComboBox::Text() const {
  // Checked against Count as well, since the index may run past the items while loading.
  return FItemIndex >= 0 && FItemIndex < FItems->Count() ? FItems->Strings(FItemIndex) : String();
}

void TCustomComboBox::SetDropDownCount(int Value) {
  // Zero or a negative value becomes 1, which keeps the list's row clamp valid.
  FDropDownCount = std::max(Value, 1);
}

bool TCustomComboBox::Sorted() const {
  return FItems->Sorted();
}

void TCustomComboBox::SetSorted(bool Value) {
  FItems->SetSorted(Value);
}

int TCustomComboBox::ItemHeight() const {
  return kv::text::GetMetrics(Font()->Spec()).Height;
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::ChooseByUser(int Index) {
  // An empty list ignores the request; otherwise the index is clamped, so 12 with 10 items chooses
  // item 9.
  if (FItems->Count() == 0) return;
  Index = std::clamp(Index, 0, FItems->Count() - 1);
  if (Index == FItemIndex) return;
  FItemIndex = Index;
  Invalidate();
  Change();
}

int TCustomComboBox::FindByFirstCharacter(const String& Typed, int From) const {
  return FindItemByFirstCharacter(*FItems, Typed, From);
}

// ---- The list -----------------------------------------------------------------------------------

void TCustomComboBox::DropDown() {
  // Guards against opening twice, opening while disabled, or opening on a box outside a form.
  if (FList != nullptr || !Enabled() || GetParentForm(this) == nullptr) return;
  // The box takes the focus first so that it paints as focused once the list closes.
  if (CanFocus() && !Focused()) SetFocus();
  if (OnDropDown) OnDropDown(this);
  std::optional<int> Chosen;
  {
    // The list lives on the stack for the nested loop. FList points at it only while it exists.
    TComboListWindow List(this);
    FList = &List;
    Invalidate();
    try {
      Application->RunLoop([&List] { return List.Closed(); }, true);
    } catch (...) {
      // Clears FList only if the box still exists, then rethrows.
      if (List.HasBox()) FList = nullptr;
      throw;
    }
    // A handler run by the loop may have deleted the box: nothing of it is touched then.
    if (!List.HasBox()) return;
    // Chosen is read before the list is destroyed at the end of the block.
    FList = nullptr;
    Chosen = List.Chosen();
  }
  // Repaints once the list is closed, so the button shows released and the focus highlight
  // returns.
  Invalidate();
  if (OnCloseUp) OnCloseUp(this);
  // OnCloseUp comes before OnChange. ChooseByUser fires OnChange only when the item differs.
  if (Chosen) ChooseByUser(*Chosen);
}

kv::backend::WindowId TCustomComboBox::ListWindow() const {
  return FList ? FList->Window() : kv::backend::NoWindow;
}

int TCustomComboBox::HighlightedIndex() const {
  return FList ? FList->Highlighted() : -1;
}

TRect TCustomComboBox::ButtonRect() const {
  const TRect R = ClientRect();
  // The std::max keeps the button from crossing the left edge of a narrow box. For example, a
  // client width of 145 gives a button from x 127 to 143, inset 2 pixels top and bottom.
  return Rect(std::max<int>(R.right - EdgeWidth - ButtonWidth, R.left + EdgeWidth),
              R.top + EdgeWidth, R.right - EdgeWidth, R.bottom - EdgeWidth);
}

// ---- Input --------------------------------------------------------------------------------------

void TCustomComboBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_GETDLGCODE:
    // Asks for the arrow keys, so the form does not use them to move between controls.
    Message.Result = DLGC_WANTARROWS;
    break;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    // Partial bytes of a character are dropped on any focus change, so they never join later
    // typing.
    FTyped.clear();
    Invalidate();
    inherited::WndProc(Message);
    break;
  case CM_ENABLEDCHANGED:
  case CM_FONTCHANGED:
    Invalidate();
    inherited::WndProc(Message);
    break;
  default:
    inherited::WndProc(Message);
    break;
  }
}

void TCustomComboBox::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  // A key zeroed by the inherited handler stops here.
  if (Key == 0) return;
  // These keys open the list; the key is zeroed before DropDown runs its loop.
  const bool Opens = Key == VK_F4 || (Shift.Contains(ssAlt) && (Key == VK_DOWN || Key == VK_UP));
  if (Opens) {
    Key = 0;
    DropDown();
    return;
  }
  // Other keys with Alt or Ctrl are left to the form.
  if (Shift.Contains(ssAlt) || Shift.Contains(ssCtrl)) return;
  // The page is DropDownCount. For example, with 20 items, item 2 and a count of 8, Page Down
  // chooses item 9.
  if (const auto Target = ComboKeyTarget(Key, FItemIndex, FItems->Count(), FDropDownCount)) {
    Key = 0;
    ChooseByUser(*Target);
  }
}

void TCustomComboBox::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  // Control characters such as Backspace, Tab and Enter are not searched for.
  if (static_cast<unsigned char>(Key) < 0x20) return;
  const String Typed = text::AddTypedByte(FTyped, Key);
  // An empty result means there is no character to search for yet.
  if (Typed.empty()) return;
  if (const int Index = FindByFirstCharacter(Typed, FItemIndex); Index >= 0) ChooseByUser(Index);
}

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  // A left press anywhere on the box opens the list, not only a press on the button.
  if (Button == mbLeft) DropDown();
}

// ---- Painting -----------------------------------------------------------------------------------

// The sunken edge, the well with the chosen item (highlighted with a focus ring while the box has
// the focus and the list is closed) and the button, pressed while the list is open.
void TCustomComboBox::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  // Two one-pixel rings, outer then inner, make up the EdgeWidth of 2.
  Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
  Frame3D(C, R, cl3DDkShadow, cl3DLight, 1);
  const TRect Button = ButtonRect();
  const TRect Well = Rect(R.left, R.top, Button.left, R.bottom);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
  C->FillRect(Well);
  TRect TextArea = Well;
  InflateRect(&TextArea, -1, -1);
  // The highlighted look shows only while the box is focused, closed and enabled.
  const bool Selected = Focused() && !DroppedDown() && Enabled();
  if (Selected) {
    C->Brush()->SetColor(clHighlight);
    C->FillRect(TextArea);
  }
  const TColor TextColor = !Enabled() ? clGrayText : Selected ? clHighlightText : Font()->Color();
  DrawItemText(C, Font(), Text(), TextArea, TextColor);
  if (Selected) C->DrawFocusRect(TextArea);
  // The button is drawn pressed while the list is open.
  DrawArrowButton(C, Button, TArrowDirection::Down, DroppedDown(), Enabled());
}

// ---- Published properties -----------------------------------------------------------------------

// The style is always written, as the classic box writes every style but its default (the
// editable csDropDown), so descriptions read the same way on both.
void RegisterStdCombo() {
  // The static is set up once, so later calls register nothing again.
  static const bool Done = [] {
    RegisterEnum<TComboBoxStyle>("TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList",
                                                    "csOwnerDrawFixed", "csOwnerDrawVariable"});
    RegisterClass<TCustomComboBox>();
    // NoDefault on Style makes it always written.
    RegisterClass<TComboBox>()
        .Enum("Style", &TComboBox::Style, &TComboBox::SetStyle, NoDefault)
        .Color("Color", &TComboBox::Color, &TComboBox::SetColor, clWindow)
        .Integer("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount,
                 TCustomComboBox::DefaultDropDownCount)
        .Integer("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight, NoDefault)
        .Integer("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1)
        .Boolean("ParentColor", &TComboBox::ParentColor, &TComboBox::SetParentColor, false)
        .Boolean("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted, false)
        .Boolean("TabStop", &TComboBox::TabStop, &TComboBox::SetTabStop, true)
        .Strings("Items", &TComboBox::Items, &TComboBox::SetItems)
        .Event("OnChange", static_cast<TNotifyEvent TComboBox::*>(&TComboBox::OnChange))
        .Event("OnDropDown", static_cast<TNotifyEvent TComboBox::*>(&TComboBox::OnDropDown))
        .Event("OnCloseUp", static_cast<TNotifyEvent TComboBox::*>(&TComboBox::OnCloseUp));
    return true;
  }();
  (void)Done;
}

namespace {
// Registers the classes during static start-up, before main runs.
const bool RegisteredAtStartUp = (RegisterStdCombo(), true);
} // namespace

} // namespace kv
