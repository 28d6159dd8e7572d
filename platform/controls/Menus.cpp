// Menu items, menus, and the popup menu's window with its nested loop.

#include "Menus.h"

#include "Forms.h"
#include "PopupWindow.h"
#include "TypInfo.h"
#include "Win32.h"
#include "backend/Backend.h"

#include <algorithm>

// ---- TMenuItem ----------------------------------------------------------------------------------

namespace kv {

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  Destroying();
  Clear();
  if (FParent != nullptr) FParent->Remove(this);
}

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError(Format("Menu index out of bounds (%d)", Index));
  return FItems[static_cast<std::size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) {
  Insert(Count(), Item);
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (Item == nullptr) throw EInvalidOperation("Cannot insert a missing menu item");
  if (Item->FParent != nullptr) throw EInvalidOperation("Menu item is already in a menu");
  for (const TMenuItem* P = this; P != nullptr; P = P->FParent)
    if (P == Item) throw EInvalidOperation("A menu item cannot contain itself");
  if (Index < 0 || Index > Count())
    throw EListError(Format("Menu index out of bounds (%d)", Index));
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
}

void TMenuItem::Delete(int Index) {
  TMenuItem* Item = Items(Index);
  FItems.erase(FItems.begin() + Index);
  Item->FParent = nullptr;
}

void TMenuItem::Remove(TMenuItem* Item) {
  const int Index = IndexOf(Item);
  if (Index >= 0) Delete(Index);
}

void TMenuItem::Clear() {
  while (!FItems.empty())
    delete FItems.back();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  const auto It = std::find(FItems.begin(), FItems.end(), Item);
  return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* Root = this;
  while (Root->FParent != nullptr)
    Root = Root->FParent;
  return Root->FMenu;
}

void TMenuItem::Click() {
  if (FEnabled && OnClick) OnClick(this);
}

// A description nests items directly in their menu, so the root item stands for the menu.
TComponent* TMenuItem::GetParentComponent() const {
  if (FParent != nullptr && FParent->FMenu != nullptr) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  if (FParent != nullptr) FParent->Remove(this);
  if (Value == nullptr) return;
  if (auto* Menu = dynamic_cast<TMenu*>(Value))
    Menu->Items()->Add(this);
  else if (auto* Item = dynamic_cast<TMenuItem*>(Value))
    Item->Add(this);
  else
    throw EInvalidOperation(Format("%s cannot hold the menu item %s", Value->ClassName(),
                                   Name().empty() ? ClassName() : Name()));
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TMenuItem* Item : FItems)
    if (Item->Owner() == Root) Proc(Item);
}

// ---- TMenu --------------------------------------------------------------------------------------

// The root item belongs to the menu alone: it has no owner and never appears in a description.
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {
  FItems->FMenu = this;
}

TMenu::~TMenu() {
  Destroying();
  delete FItems;
}

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  FItems->GetChildren(Proc, Root);
}

// ---- Layout -------------------------------------------------------------------------------------

TMenuLayout LayoutMenu(const TMenuItem* Parent, TCanvas* Canvas) {
  TMenuLayout Layout;
  const int ItemHeight = Canvas->TextHeight("Wg") + MenuMetrics::ItemPadding;
  int TextWidth = 0;
  for (int I = 0; I < Parent->Count(); ++I) {
    const TMenuItem* Item = Parent->Items(I);
    if (Item->Visible() && !Item->IsLine()) {
      TRect Measure = Rect(0, 0, 0, 0);
      const String Caption = Item->Caption();
      DrawTextA(Canvas->Handle(), Caption.c_str(), -1, &Measure, DT_SINGLELINE | DT_CALCRECT);
      TextWidth = std::max<int>(TextWidth, Measure.right);
    }
  }
  const int Width =
      2 * MenuMetrics::Border + MenuMetrics::CheckColumn + TextWidth + MenuMetrics::RightMargin;
  int Y = MenuMetrics::Border;
  for (int I = 0; I < Parent->Count(); ++I) {
    const TMenuItem* Item = Parent->Items(I);
    if (!Item->Visible()) {
      Layout.ItemRects.push_back(TRect{});
      continue;
    }
    const int H = Item->IsLine() ? MenuMetrics::SeparatorHeight : ItemHeight;
    Layout.ItemRects.push_back(Rect(MenuMetrics::Border, Y, Width - MenuMetrics::Border, Y + H));
    Y += H;
  }
  Layout.Size = SIZE{Width, Y + MenuMetrics::Border};
  return Layout;
}

TRect PlaceMenu(TPoint At, SIZE Size, SIZE ScreenSize) {
  int X = At.x;
  int Y = At.y;
  if (X + Size.cx > ScreenSize.cx) X = At.x - Size.cx;
  if (Y + Size.cy > ScreenSize.cy) Y = At.y - Size.cy;
  X = std::max(0, std::min(X, ScreenSize.cx - Size.cx));
  Y = std::max(0, std::min(Y, ScreenSize.cy - Size.cy));
  return Rect(X, Y, X + Size.cx, Y + Size.cy);
}

// ---- The open menu ------------------------------------------------------------------------------

// One opening of a popup menu: its window, the highlighted item, and the loop's input handling.
// It lives on the stack of Popup; its destructor gives the window back and unhooks the input,
// also when the loop ends with an exception.
class TPopupMenuWindow : public TPopupWindow {
public:
  TPopupMenuWindow(TPopupMenu* Menu, TPoint At);

  TMenuItem* Chosen() const { return FChosen; }
  int Highlighted() const { return FHot; }
  TRect ItemBounds(int Index) const;

private:
  bool Take(const kv::backend::Event& E) override;
  void KeyDown(WORD Key);
  bool Selectable(int Index) const;
  int ItemAt(POINT Screen) const;
  void Highlight(int Index);
  void Step(int From, int Direction);
  void ChooseByAccelerator(WORD Key);
  void Choose(int Index);
  void Paint() override;
  void PaintItem(int Index);

  TMenuItem* FItems;
  TMenuLayout FLayout;
  int FHot = -1;
  TMenuItem* FChosen = nullptr;
};

TPopupMenuWindow::TPopupMenuWindow(TPopupMenu* Menu, TPoint At) : FItems(Menu->Items()) {
  FLayout = LayoutMenu(FItems, FImage.Canvas());
  FImage.SetSize(FLayout.Size.cx, FLayout.Size.cy);
  Open(PlaceMenu(At, FLayout.Size, Application->Backend().ScreenSize()));
}

// Input while the menu is open belongs to the menu; window-system news (exposure, resizing,
// closing, the end of the session) still reaches the forms.
bool TPopupMenuWindow::Take(const kv::backend::Event& E) {
  using kv::backend::EventType;
  switch (E.Type) {
  case EventType::MouseMove:
    Highlight(ItemAt(E.Screen));
    return true;
  case EventType::MouseDown:
    if (!PtInRect(&FBounds, E.Screen)) Close();
    return true;
  case EventType::MouseUp:
    if (const int Index = ItemAt(E.Screen); Index >= 0) Choose(Index);
    return true;
  case EventType::MouseWheel:
  case EventType::KeyUp:
  case EventType::TextInput:
  case EventType::TextEditing:
    return true;
  case EventType::KeyDown:
    KeyDown(E.Key);
    return true;
  case EventType::CloseRequest:
  case EventType::Quit:
    Close();
    return false;
  default:
    return false;
  }
}

void TPopupMenuWindow::KeyDown(WORD Key) {
  switch (Key) {
  case VK_DOWN:
    Step(FHot, +1);
    break;
  case VK_UP:
    Step(FHot < 0 ? FItems->Count() : FHot, -1);
    break;
  case VK_HOME:
    Step(-1, +1);
    break;
  case VK_END:
    Step(FItems->Count(), -1);
    break;
  case VK_RETURN:
    if (FHot >= 0) Choose(FHot);
    break;
  case VK_ESCAPE:
  case VK_MENU:
  case VK_F10:
    Close();
    break;
  default:
    if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) ChooseByAccelerator(Key);
    break;
  }
}

bool TPopupMenuWindow::Selectable(int Index) const {
  if (Index < 0 || Index >= FItems->Count()) return false;
  const TMenuItem* Item = FItems->Items(Index);
  return Item->Visible() && Item->Enabled() && !Item->IsLine();
}

int TPopupMenuWindow::ItemAt(POINT Screen) const {
  const POINT P{Screen.x - FBounds.left, Screen.y - FBounds.top};
  for (int I = 0; I < static_cast<int>(FLayout.ItemRects.size()); ++I)
    if (PtInRect(&FLayout.ItemRects[static_cast<std::size_t>(I)], P)) return Selectable(I) ? I : -1;
  return -1;
}

TRect TPopupMenuWindow::ItemBounds(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FLayout.ItemRects.size())) return {};
  TRect R = FLayout.ItemRects[static_cast<std::size_t>(Index)];
  OffsetRect(&R, FBounds.left, FBounds.top);
  return R;
}

void TPopupMenuWindow::Highlight(int Index) {
  if (Index == FHot) return;
  FHot = Index;
  FDirty = true;
}

// Moves the highlight to the next selectable item from From in Direction, round the end.
void TPopupMenuWindow::Step(int From, int Direction) {
  const int N = FItems->Count();
  for (int I = 1; I <= N + 1; ++I) {
    const int Index = ((From + Direction * I) % (N + 1) + (N + 1)) % (N + 1);
    if (Selectable(Index)) {
      Highlight(Index);
      return;
    }
  }
}

// One item with the letter is chosen at once; with several, the letter moves the highlight to
// the next of them.
void TPopupMenuWindow::ChooseByAccelerator(WORD Key) {
  std::vector<int> Matches;
  const int N = FItems->Count();
  for (int I = 1; I <= N; ++I) {
    const int Index = (FHot + I + N) % N;
    if (Selectable(Index) && IsAccel(Key, FItems->Items(Index)->Caption()))
      Matches.push_back(Index);
  }
  if (Matches.size() == 1)
    Choose(Matches.front());
  else if (!Matches.empty())
    Highlight(Matches.front());
}

void TPopupMenuWindow::Choose(int Index) {
  FChosen = FItems->Items(Index);
  Close();
}

void TPopupMenuWindow::Paint() {
  TCanvas* C = FImage.Canvas();
  C->Brush()->SetColor(clMenu);
  C->Brush()->SetStyle(bsSolid);
  TRect R = Rect(0, 0, FLayout.Size.cx, FLayout.Size.cy);
  C->FillRect(R);
  Frame3D(C, R, cl3DLight, cl3DDkShadow, 1);
  Frame3D(C, R, clBtnHighlight, clBtnShadow, 1);
  for (int I = 0; I < FItems->Count(); ++I)
    if (FItems->Items(I)->Visible()) PaintItem(I);
  PresentImage();
}

void TPopupMenuWindow::PaintItem(int Index) {
  const TMenuItem* Item = FItems->Items(Index);
  const TRect R = FLayout.ItemRects[static_cast<std::size_t>(Index)];
  TCanvas* C = FImage.Canvas();
  if (Item->IsLine()) {
    const int Y = (R.top + R.bottom) / 2 - 1;
    C->Pen()->SetColor(clBtnShadow);
    C->MoveTo(R.left + 1, Y);
    C->LineTo(R.right - 1, Y);
    C->Pen()->SetColor(clBtnHighlight);
    C->MoveTo(R.left + 1, Y + 1);
    C->LineTo(R.right - 1, Y + 1);
    return;
  }
  const bool Hot = Index == FHot;
  if (Hot) {
    C->Brush()->SetColor(clHighlight);
    C->FillRect(R);
  }
  const TColor TextColor = Hot ? clHighlightText : clMenuText;
  const String Caption = Item->Caption();
  C->Brush()->SetStyle(bsClear);
  const auto DrawCaption = [&](int Offset, TColor Color) {
    C->Font()->SetColor(Color);
    TRect T = Rect(R.left + MenuMetrics::CheckColumn + Offset, R.top + Offset,
                   R.right - MenuMetrics::RightMargin + Offset, R.bottom + Offset);
    DrawTextA(C->Handle(), Caption.c_str(), -1, &T, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  };
  // Disabled captions are etched: a highlight copy one pixel down and right under the grey.
  if (!Item->Enabled()) {
    DrawCaption(1, clBtnHighlight);
    DrawCaption(0, clGrayText);
  } else {
    DrawCaption(0, TextColor);
  }
  if (Item->Checked()) {
    // A tick of three rows in the caption's colour, centred in the check column.
    C->Pen()->SetColor(Item->Enabled() ? TextColor : clGrayText);
    const int X = R.left + MenuMetrics::CheckColumn / 2 - 3;
    const int Y = (R.top + R.bottom) / 2 - 2;
    for (int Row = 0; Row < 3; ++Row)
      C->Polyline({Point(X, Y + Row), Point(X + 2, Y + 2 + Row), Point(X + 7, Y - 3 + Row)});
  }
  C->Brush()->SetStyle(bsSolid);
}

// ---- TPopupMenu ---------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() {
  Destroying();
  SetPopupComponent(nullptr);
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  if (FPopupComponent == Value) return;
  if (FPopupComponent != nullptr) FPopupComponent->RemoveFreeNotification(this);
  FPopupComponent = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::Popup(int X, int Y) {
  if (FWindow != nullptr) return;
  if (OnPopup) OnPopup(this);
  bool AnyVisible = false;
  for (int I = 0; I < Items()->Count(); ++I)
    AnyVisible = AnyVisible || Items()->Items(I)->Visible();
  if (!AnyVisible) return;

  TMenuItem* Chosen = nullptr;
  {
    TPopupMenuWindow Window(this, Point(X, Y));
    FWindow = &Window;
    try {
      Application->RunLoop([&Window] { return Window.Closed(); }, true);
    } catch (...) {
      FWindow = nullptr;
      throw;
    }
    FWindow = nullptr;
    Chosen = Window.Chosen();
  }
  // The handler may delete this menu: nothing of it is touched afterwards.
  if (Chosen != nullptr) Chosen->Click();
}

kv::backend::WindowId TPopupMenu::WindowId() const {
  return FWindow ? FWindow->Window() : kv::backend::NoWindow;
}

int TPopupMenu::HighlightedIndex() const {
  return FWindow ? FWindow->Highlighted() : -1;
}

TRect TPopupMenu::ItemBounds(int Index) const {
  return FWindow ? FWindow->ItemBounds(Index) : TRect{};
}

// ---- Published properties -----------------------------------------------------------------------

namespace {

const bool Registered = [] {
  RegisterClass<TMenuItem>()
      .Str("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
      .Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
      .Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
      .Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
      .Event("OnClick", &TMenuItem::OnClick);
  RegisterClass<TMenu>();
  RegisterClass<TPopupMenu>().Event("OnPopup", &TPopupMenu::OnPopup);
  return true;
}();

} // namespace

} // namespace kv
