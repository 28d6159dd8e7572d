// Menu items, menus, and the popup menu's window with its nested loop.

#include "Menus.h"

#include "Forms.h"
#include "PopupWindow.h"
#include "TypInfo.h"
#include "Win32.h"
#include "backend/Backend.h"

#include <algorithm>

// ---- Shortcuts ----------------------------------------------------------------------------------

namespace kv {

namespace {

// Pairs a virtual-key code with the short name KeyText shows for it.
struct TKeyText {
  Word Key;
  const char* Text;
};

// The names the classic menus show for keys other than letters, digits and function keys.
constexpr TKeyText KeyTexts[] = {
    {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},    {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},    {VK_END, "End"},
    {VK_HOME, "Home"},   {VK_LEFT, "Left"},  {VK_UP, "Up"},        {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},   {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

// Builds the key's name for menus and shortcut texts. Letters and digits are their own character
// ('A' gives "A"). F1 to F12 are numbered from VK_F1 (VK_F1 + 4 gives "F5"). Other keys are looked
// up in KeyTexts. Any other key gives an empty string, which callers read as "no name".
String KeyText(Word Key) {
  if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) return String(1, char(Key));
  if (Key >= VK_F1 && Key < VK_F1 + 12) return Format("F%d", Key - VK_F1 + 1);
  for (const TKeyText& K : KeyTexts)
    if (K.Key == Key) return K.Text;
  return String();
}

// Pairs a modifier bit of a TShortCut with the prefix its text starts with.
struct TModifierText {
  TShortCut Flag;
  const char* Text;
};

// The order here fixes the order of prefixes in a shortcut's text, whatever order the keys were
// pressed in: Shift, then Ctrl, then Alt.
constexpr TModifierText ModifierTexts[] = {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

} // namespace

// The key takes the low byte and the modifier flags sit above it. A key code above 0xFF cannot be
// encoded that way and yields scNone.
TShortCut ShortCut(Word Key, TShiftState Shift) {
  if (Key > 0xFF) return scNone;
  TShortCut Result = Key;
  if (Shift.Contains(ssShift)) Result |= scShift;
  if (Shift.Contains(ssCtrl)) Result |= scCtrl;
  if (Shift.Contains(ssAlt)) Result |= scAlt;
  return Result;
}

// Inverse of ShortCut: the low byte becomes the key. The shift state is rebuilt from nothing, so
// flags from an earlier value of Shift never survive.
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift) {
  Key = ShortCut & 0xFF;
  Shift = TShiftState();
  if ((ShortCut & scShift) != 0) Shift.Include(ssShift);
  if ((ShortCut & scCtrl) != 0) Shift.Include(ssCtrl);
  if ((ShortCut & scAlt) != 0) Shift.Include(ssAlt);
}

// A shortcut whose key has no name has no text at all, even with modifiers set; menus then show no
// shortcut column for it. For example, Ctrl+Shift+'S' gives "Shift+Ctrl+S".
String ShortCutToText(TShortCut ShortCut) {
  const String Name = KeyText(ShortCut & 0xFF);
  if (Name.empty()) return Name;
  String Result;
  for (const TModifierText& M : ModifierTexts)
    if ((ShortCut & M.Flag) != 0) Result += M.Text;
  return Result + Name;
}

// Parses the text ShortCutToText makes, ignoring case. Prefixes may come in any order and may
// repeat: the outer loop runs again until a full pass matches none.
TShortCut TextToShortCut(const String& Text) {
  std::string_view Rest = Text;
  TShortCut Flags = scNone;
  for (bool Found = true; Found;) {
    Found = false;
    for (const TModifierText& M : ModifierTexts) {
      const std::string_view Prefix = M.Text;
      // The size test keeps at least one character after a prefix, so "Ctrl+" alone is not eaten
      // down to an empty key name.
      if (Rest.size() > Prefix.size() && SameText(Rest.substr(0, Prefix.size()), Prefix)) {
        Flags |= M.Flag;
        Rest.remove_prefix(Prefix.size());
        Found = true;
      }
    }
  }
  // Finds the key by trying every code's name. The first code whose name matches wins. A text
  // whose rest names no key, such as "Ctrl+Foo", gives scNone.
  for (Word Key = 1; Key <= 0xFF; ++Key)
    if (const String Name = KeyText(Key); !Name.empty() && SameText(Name, Rest))
      return static_cast<TShortCut>(Key | Flags);
  return scNone;
}

// ---- TMenuItem ----------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Clear deletes each child. Each child's destructor removes it from this item's list, which lets
// Clear's loop end. The item then leaves its own parent, so the parent never holds a dangling
// pointer.
TMenuItem::~TMenuItem() {
  Destroying();
  Clear();
  if (FParent != nullptr) FParent->Remove(this);
}

// Only a root item knows its menu, so a change anywhere in a tree attached to a menu reaches that
// menu. A tree not attached to a menu notifies nothing.
void TMenuItem::Changed() {
  if (TMenu* Menu = GetParentMenu()) Menu->MenuChanged();
}

void TMenuItem::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Changed();
}

// Checking a radio item unchecks the radio items of its sibling group (same GroupIndex) directly
// through their fields. One Changed call then covers the whole group.
void TMenuItem::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  if (Value && FRadioItem && FParent != nullptr)
    for (TMenuItem* Other : FParent->FItems)
      if (Other != this && Other->FRadioItem && Other->FGroupIndex == FGroupIndex)
        Other->FChecked = false;
  Changed();
}

void TMenuItem::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Changed();
}

void TMenuItem::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed();
}

void TMenuItem::SetShortCut(TShortCut Value) {
  if (FShortCut == Value) return;
  FShortCut = Value;
  Changed();
}

void TMenuItem::SetRadioItem(bool Value) {
  if (FRadioItem == Value) return;
  FRadioItem = Value;
  Changed();
}

void TMenuItem::SetGroupIndex(int Value) {
  // Group indices outside 0..255 are refused with an exception, before the field is set.
  if (Value < 0 || Value > 255)
    throw EInvalidOperation(Format("A menu item's group index is 0 to 255, not %d", Value));
  FGroupIndex = Value;
}

void TMenuItem::SetDefault(bool Value) {
  if (FDefault == Value) return;
  FDefault = Value;
  Changed();
}

// Depth first, in item order, so the first match found wins when several items share a shortcut.
// scNone never matches, not even items that have no shortcut.
TMenuItem* TMenuItem::FindByShortCut(TShortCut ShortCut) {
  if (ShortCut == scNone) return nullptr;
  for (TMenuItem* Item : FItems) {
    if (Item->FShortCut == ShortCut) return Item;
    if (TMenuItem* Found = Item->FindByShortCut(ShortCut)) return Found;
  }
  return nullptr;
}

TMenuItem* TMenuItem::Items(int Index) const {
  // Both reading and Delete go through this check, so a bad index raises EListError instead of
  // reaching the vector.
  if (Index < 0 || Index >= Count())
    throw EListError(Format("Menu index out of bounds (%d)", Index));
  return FItems[static_cast<std::size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) {
  Insert(Count(), Item);
}

// Index may equal Count, which appends; Add relies on this.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (Item == nullptr) throw EInvalidOperation("Cannot insert a missing menu item");
  if (Item->FParent != nullptr) throw EInvalidOperation("Menu item is already in a menu");
  // Walks from this item up to the root. Inserting an item into itself or into one of its own
  // descendants would make a cycle, and both GetParentMenu and the destructor would then loop.
  for (const TMenuItem* P = this; P != nullptr; P = P->FParent)
    if (P == Item) throw EInvalidOperation("A menu item cannot contain itself");
  if (Index < 0 || Index > Count())
    throw EListError(Format("Menu index out of bounds (%d)", Index));
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  Changed();
}

// Items validates Index before the erase. The item is detached but not deleted: whoever removes it
// owns it afterwards.
void TMenuItem::Delete(int Index) {
  TMenuItem* Item = Items(Index);
  FItems.erase(FItems.begin() + Index);
  Item->FParent = nullptr;
  Changed();
}

// An item that is not a child here is ignored.
void TMenuItem::Remove(TMenuItem* Item) {
  const int Index = IndexOf(Item);
  if (Index >= 0) Delete(Index);
}

// No erase happens here: each delete shrinks FItems through the child's destructor, which calls
// Remove.
void TMenuItem::Clear() {
  while (!FItems.empty())
    delete FItems.back();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  const auto It = std::find(FItems.begin(), FItems.end(), Item);
  return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

// Returns null when the root of this tree is not a menu's root item.
TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* Root = this;
  while (Root->FParent != nullptr)
    Root = Root->FParent;
  return Root->FMenu;
}

// A disabled item neither changes its check mark nor calls OnClick. With AutoCheck, a radio item
// always ends up checked, while a plain item toggles.
void TMenuItem::Click() {
  if (!FEnabled) return;
  if (FAutoCheck) SetChecked(FRadioItem || !FChecked);
  if (OnClick) OnClick(this);
}

// A description nests items directly in their menu, so the root item stands for the menu.
TComponent* TMenuItem::GetParentComponent() const {
  // The child of a root item reports the menu itself as its parent, matching how a description
  // nests it.
  if (FParent != nullptr && FParent->FMenu != nullptr) return FParent->FMenu;
  return FParent;
}

// The item is always detached first. A null Value leaves it detached. A TMenu receives it at the
// end of its root item, a TMenuItem at the end of its own list, and any other component raises
// after the detach.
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

// Only the direct children owned by Root are reported.
void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TMenuItem* Item : FItems)
    if (Item->Owner() == Root) Proc(Item);
}

// ---- TMenu --------------------------------------------------------------------------------------

// The root item belongs to the menu alone: it has no owner and never appears in a description.
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {
  // Marks the root item so that GetParentMenu and GetParentComponent can find this menu from any
  // item in the tree.
  FItems->FMenu = this;
}

TMenu::~TMenu() {
  Destroying();
  // Unlinking the root before deleting it means the Changed calls made while the children are
  // deleted find no menu. The menu being destroyed therefore gets no MenuChanged.
  FItems->FMenu = nullptr;
  delete FItems;
}

bool TMenu::IsShortCut(Word Key, TShiftState Shift) {
  // A modifier key pressed on its own is never a shortcut, even if some item's ShortCut equals its
  // code.
  if (Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU) return false;
  TMenuItem* Item = FItems->FindByShortCut(ShortCut(Key, Shift));
  // A disabled item's shortcut returns false, so the key goes on to the focused control as if no
  // item had it.
  if (Item == nullptr || !Item->Enabled()) return false;
  // The handler may delete this menu: nothing of it is touched afterwards.
  Item->Click();
  return true;
}

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  FItems->GetChildren(Proc, Root);
}

// ---- Layout -------------------------------------------------------------------------------------

namespace {

// Counts only visible children: an item whose children are all hidden acts as a plain command. It
// gets no arrow and opens no sub-menu.
bool HasVisibleItems(const TMenuItem* Item) {
  for (int I = 0; I < Item->Count(); ++I)
    if (Item->Items(I)->Visible()) return true;
  return false;
}

// The default item's caption is bold: the canvas's font is set for Item before measuring or
// drawing its caption.
void SelectItemFont(TCanvas* Canvas, const TMenuItem* Item) {
  Canvas->Font()->SetStyle(Item->Default() ? TFontStyles{fsBold} : TFontStyles{});
}

// DT_CALCRECT on a zero rectangle leaves the text's width in right. Captions are measured with
// prefix handling, so an '&' marker takes no width. Callers pass DT_NOPREFIX for shortcut texts,
// so their '&' counts as a character.
int TextWidth(TCanvas* Canvas, const String& Text, UINT Format) {
  TRect Measure = Rect(0, 0, 0, 0);
  DrawTextA(Canvas->Handle(), Text.c_str(), -1, &Measure, DT_SINGLELINE | DT_CALCRECT | Format);
  return Measure.right;
}

} // namespace

// Two passes. The first finds the widest caption and the widest shortcut text among visible
// non-separator items, with bold for the default item. The second stacks each item's rectangle at
// that common width.
TMenuLayout LayoutMenu(const TMenuItem* Parent, TCanvas* Canvas) {
  TMenuLayout Layout;
  const int ItemHeight = Canvas->TextHeight("Wg") + MenuMetrics::ItemPadding;
  int CaptionWidth = 0;
  int ShortCutWidth = 0;
  for (int I = 0; I < Parent->Count(); ++I) {
    const TMenuItem* Item = Parent->Items(I);
    if (!Item->Visible() || Item->IsLine()) continue;
    SelectItemFont(Canvas, Item);
    CaptionWidth = std::max(CaptionWidth, TextWidth(Canvas, Item->Caption(), 0));
    ShortCutWidth =
        std::max(ShortCutWidth, TextWidth(Canvas, ShortCutToText(Item->ShortCut()), DT_NOPREFIX));
  }
  Canvas->Font()->SetStyle(TFontStyles{});
  // The shortcut column and its gap appear only when some item has a shortcut text. For example,
  // captions up to 60 wide and shortcuts up to 40 give 2*Border + CheckColumn + 60 + ShortCutGap +
  // 40 + RightMargin.
  const int Width = 2 * MenuMetrics::Border + MenuMetrics::CheckColumn + CaptionWidth +
                    (ShortCutWidth > 0 ? MenuMetrics::ShortCutGap + ShortCutWidth : 0) +
                    MenuMetrics::RightMargin;
  int Y = MenuMetrics::Border;
  for (int I = 0; I < Parent->Count(); ++I) {
    const TMenuItem* Item = Parent->Items(I);
    // A hidden item still gets an empty rectangle, so ItemRects[I] always belongs to item I. An
    // empty rectangle never contains a point.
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

// Lays the bar's items left to right from x = 0, each as wide as its caption plus BarPadding on
// both sides. Hidden items get empty rectangles, as in LayoutMenu.
TMenuLayout LayoutMenuBar(const TMenuItem* Parent, TCanvas* Canvas) {
  TMenuLayout Layout;
  const int Height = Canvas->TextHeight("Wg") + MenuMetrics::BarPadding;
  int X = 0;
  for (int I = 0; I < Parent->Count(); ++I) {
    const TMenuItem* Item = Parent->Items(I);
    if (!Item->Visible()) {
      Layout.ItemRects.push_back(TRect{});
      continue;
    }
    SelectItemFont(Canvas, Item);
    const int W = TextWidth(Canvas, Item->Caption(), 0) + 2 * MenuMetrics::BarPadding;
    Layout.ItemRects.push_back(Rect(X, 0, X + W, Height));
    X += W;
  }
  Canvas->Font()->SetStyle(TFontStyles{});
  Layout.Size = SIZE{X, Height};
  return Layout;
}

// Opens at At. A menu that would pass the screen's right or bottom edge flips to the other side of
// At, then is clamped inside the screen. For example, At (700,500), size 200x100 and screen
// 800x600 give x = 500 (700+200 passes 800). The top stays at 500, since 500+100 does not pass
// 600. The result is (500,500,700,600).
TRect PlaceMenu(TPoint At, SIZE Size, SIZE ScreenSize) {
  int X = At.x;
  int Y = At.y;
  if (X + Size.cx > ScreenSize.cx) X = At.x - Size.cx;
  if (Y + Size.cy > ScreenSize.cy) Y = At.y - Size.cy;
  X = std::max(0, std::min(X, ScreenSize.cx - Size.cx));
  Y = std::max(0, std::min(Y, ScreenSize.cy - Size.cy));
  return Rect(X, Y, X + Size.cx, Y + Size.cy);
}

// ---- Painting -----------------------------------------------------------------------------------

namespace {

// The classic menu glyphs, one string per row, '#' for ink: the tick of a checked item, the dot
// of a checked radio item, and the arrow of an item with a sub-menu.
constexpr const char* CheckGlyph[] = {"......#", ".....##", "#...###", "##.###.",
                                      "#####..", ".###...", "..#...."};
// Used for a checked item that is a radio item, in place of CheckGlyph.
constexpr const char* RadioGlyph[] = {".##.", "####", "####", ".##."};
constexpr const char* ArrowGlyph[] = {"#...", "##..", "###.", "####", "###.", "##..", "#..."};

// Fills one pixel per '#' at (X+column, Y+row). A row ends at its terminating zero, so rows may
// differ in length.
template <std::size_t Rows>
void DrawGlyph(TCanvas* C, const char* const (&Glyph)[Rows], int X, int Y, TColor Color) {
  C->Brush()->SetColor(Color);
  C->Brush()->SetStyle(bsSolid);
  for (std::size_t Row = 0; Row < Rows; ++Row)
    for (int Col = 0; Glyph[Row][Col] != 0; ++Col)
      if (Glyph[Row][Col] == '#') {
        const int PY = Y + static_cast<int>(Row);
        C->FillRect(Rect(X + Col, PY, X + Col + 1, PY + 1));
      }
}

// Draws what Draw draws in Color, or, for a disabled item, embossed as the classic platform
// shows disabled text: a highlight copy one pixel down and right under the grey.
void DrawEnabledOrEmbossed(bool Enabled, TColor Color,
                           const std::function<void(int, TColor)>& Draw) {
  // Enabled items draw once, with no offset, in the given color.
  if (Enabled) {
    Draw(0, Color);
    return;
  }
  // The highlight copy is drawn first, so the grey drawn after it covers all but its lower-right
  // edge.
  Draw(1, clBtnHighlight);
  Draw(0, clGrayText);
}

// Draws one item into R in its popup's coordinates: a separator, or a caption with its shortcut,
// check mark and sub-menu arrow. Hot fills the background with the selection color and switches
// the text color.
void PaintMenuItem(TCanvas* C, const TMenuItem* Item, const TRect& R, bool Hot) {
  if (Item->IsLine()) {
    // A separator is a shadow line with a highlight line just below, both centred vertically in R
    // and inset by a pixel on each side.
    const int Y = (R.top + R.bottom) / 2 - 1;
    C->Pen()->SetColor(clBtnShadow);
    C->MoveTo(R.left + 1, Y);
    C->LineTo(R.right - 1, Y);
    C->Pen()->SetColor(clBtnHighlight);
    C->MoveTo(R.left + 1, Y + 1);
    C->LineTo(R.right - 1, Y + 1);
    return;
  }
  if (Hot) {
    C->Brush()->SetColor(clHighlight);
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(R);
  }
  const TColor TextColor = Hot ? clHighlightText : clMenuText;
  const String Caption = Item->Caption();
  const String Keys = ShortCutToText(Item->ShortCut());
  const int MidY = (R.top + R.bottom) / 2;
  SelectItemFont(C, Item);
  DrawEnabledOrEmbossed(Item->Enabled(), TextColor, [&](int Offset, TColor Color) {
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetColor(Color);
    // The caption starts after the check column and stops before the right margin. The shortcut
    // text is right-aligned in the same rectangle.
    TRect T = Rect(R.left + MenuMetrics::CheckColumn + Offset, R.top + Offset,
                   R.right - MenuMetrics::RightMargin + Offset, R.bottom + Offset);
    DrawTextA(C->Handle(), Caption.c_str(), -1, &T, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!Keys.empty())
      DrawTextA(C->Handle(), Keys.c_str(), -1, &T,
                DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    if (Item->Checked()) {
      // Centres the glyph in the check column, using its width: 4 pixels for the radio dot and 7
      // for the tick.
      const int GX = R.left + (MenuMetrics::CheckColumn - (Item->RadioItem() ? 4 : 7)) / 2 + 1;
      if (Item->RadioItem())
        DrawGlyph(C, RadioGlyph, GX + Offset, MidY - 2 + Offset, Color);
      else
        DrawGlyph(C, CheckGlyph, GX + Offset, MidY - 3 + Offset, Color);
    }
    if (HasVisibleItems(Item))
      DrawGlyph(C, ArrowGlyph, R.right - MenuMetrics::RightMargin / 2 - 2 + Offset,
                MidY - 3 + Offset, Color);
  });
  // Font style and brush go back to plain and solid, so the next item or caller starts from the
  // defaults.
  C->Font()->SetStyle(TFontStyles{});
  C->Brush()->SetStyle(bsSolid);
}

} // namespace

// ---- The open menus -----------------------------------------------------------------------------

// One open popup of a menu: the items of Parent in a window of their own, and the highlighted
// one. The tracker below takes the input for all of them.
class TMenuLevel : public TPopupWindow {
public:
  // The layout is measured on the popup's own image before the image gets its size. A keyboard
  // opening highlights the first selectable item: Step from -1 forward lands on index 0, or on the
  // next selectable item after it.
  TMenuLevel(TMenuItem* Parent, TPoint At, bool Keyboard) : FParent(Parent) {
    FLayout = LayoutMenu(FParent, FImage.Canvas());
    FImage.SetSize(FLayout.Size.cx, FLayout.Size.cy);
    if (Keyboard) Step(-1, +1);
    Open(PlaceMenu(At, FLayout.Size, Application->Backend().ScreenSize()), false);
  }

  TMenuItem* Parent() const { return FParent; }
  int Hot() const { return FHot; }
  // Null while nothing is highlighted.
  TMenuItem* HotItem() const { return FHot >= 0 ? FParent->Items(FHot) : nullptr; }
  const TRect& Bounds() const { return FBounds; }
  bool Contains(POINT Screen) const { return PtInRect(&FBounds, Screen) != 0; }

  // Separators, hidden items and disabled items can never be highlighted or activated. An index
  // outside the items is not selectable either.
  bool Selectable(int Index) const {
    if (Index < 0 || Index >= FParent->Count()) return false;
    const TMenuItem* Item = FParent->Items(Index);
    return Item->Visible() && Item->Enabled() && !Item->IsLine();
  }

  // The selectable item at a screen point, or -1.
  int ItemAt(POINT Screen) const {
    // Converts a screen point to popup coordinates. The first rectangle containing the point
    // decides: a separator or disabled item there gives -1 rather than a neighbour.
    const POINT P{Screen.x - FBounds.left, Screen.y - FBounds.top};
    for (int I = 0; I < static_cast<int>(FLayout.ItemRects.size()); ++I)
      if (PtInRect(&FLayout.ItemRects[static_cast<std::size_t>(I)], P))
        return Selectable(I) ? I : -1;
    return -1;
  }

  // Screen coordinates of an item; empty for a hidden item or a bad index.
  TRect ItemBounds(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(FLayout.ItemRects.size())) return {};
    TRect R = FLayout.ItemRects[static_cast<std::size_t>(Index)];
    if (IsRectEmpty(&R)) return {};
    OffsetRect(&R, FBounds.left, FBounds.top);
    return R;
  }

  // The popup is only marked dirty, and only on a real change. Painting waits for Refresh, which
  // the tracker calls once per loop round.
  void Highlight(int Index) {
    if (Index == FHot) return;
    FHot = Index;
    FDirty = true;
  }

  // Moves the highlight to the next selectable item from From in Direction, round the end.
  void Step(int From, int Direction) {
    // Counts positions round a ring of N+1 slots. Slot N is outside the items and never
    // selectable, so -1 and Count both stand for the same spot just before the first item and just
    // after the last. For example, with N = 3, From = -1 and Direction +1 first try 0. From = 3
    // and Direction -1 first try 2. Stepping past item 2 wraps through slot 3 to item 0. When no
    // item is selectable, the highlight does not change.
    const int N = FParent->Count();
    for (int I = 1; I <= N + 1; ++I) {
      const int Index = ((From + Direction * I) % (N + 1) + (N + 1)) % (N + 1);
      if (Selectable(Index)) {
        Highlight(Index);
        return;
      }
    }
  }

  // The selectable items with the accelerator letter Key, the first after the highlight first.
  std::vector<int> WithAccelerator(Word Key) const {
    // Starts just after the highlight and wraps round. With nothing highlighted (FHot = -1), the
    // first index tried is 0.
    std::vector<int> Matches;
    const int N = FParent->Count();
    for (int I = 1; I <= N; ++I) {
      const int Index = (FHot + I + N) % N;
      if (Selectable(Index) && IsAccel(Key, FParent->Items(Index)->Caption()))
        Matches.push_back(Index);
    }
    return Matches;
  }

  // Repaints what changed.
  void Refresh() { Closed(); }

private:
  // The popup's window never takes an event itself: all input for the open popups goes through the
  // tracker's hook on the application.
  bool Take(const kv::backend::Event&) override { return false; }

  // Repaints the whole image: background, a double 3D frame, then each visible item with the hot
  // one highlighted, before presenting the image.
  void Paint() override {
    TCanvas* C = FImage.Canvas();
    C->Brush()->SetColor(clMenu);
    C->Brush()->SetStyle(bsSolid);
    TRect R = Rect(0, 0, FLayout.Size.cx, FLayout.Size.cy);
    C->FillRect(R);
    Frame3D(C, R, cl3DLight, cl3DDkShadow, 1);
    Frame3D(C, R, clBtnHighlight, clBtnShadow, 1);
    for (int I = 0; I < FParent->Count(); ++I)
      if (FParent->Items(I)->Visible())
        PaintMenuItem(C, FParent->Items(I), FLayout.ItemRects[static_cast<std::size_t>(I)],
                      I == FHot);
    PresentImage();
  }

  TMenuItem* FParent;
  TMenuLayout FLayout;
  int FHot = -1;
};

// One opening of a menu: the popups open now (the first one a popup menu's items or the
// drop-down of a bar item, each further one the sub-menu of the highlighted item of the one
// before), the menu bar when the menu is a form's, and the input of the nested loop. It lives on
// the stack of whoever opened the menu; its destructor closes the popups and gives the input
// back, also when the loop ends with an exception.
class TMenuTracker {
public:
  // Installs the tracker in the application's hook for the life of the tracker, after saving the
  // hook that was there.
  TMenuTracker(TMenu* Menu, TMainMenu* Bar) : FMenu(Menu), FBar(Bar) {
    FOuterHook = Application->OnEvent;
    Application->OnEvent = [this](const kv::backend::Event& E) { return Take(E); };
  }
  // Popups close first. Then the outer hook comes back, and only after that may DropTextOfLastKey
  // wrap it, because it captures whatever hook is installed at that moment. Last, the bar goes
  // back to plain.
  ~TMenuTracker() {
    CloseFrom(0);
    Application->OnEvent = FOuterHook;
    if (FDone && FLastKeyTyped) DropTextOfLastKey();
    if (FBar != nullptr) FBar->SetBar(-1, TBarLook::Plain);
  }
  TMenuTracker(const TMenuTracker&) = delete;
  TMenuTracker& operator=(const TMenuTracker&) = delete;

  TMenu* Menu() const { return FMenu; }
  // Used as the nested loop's test, so every popup repaints its changes once per round before the
  // loop decides whether to go on.
  bool Done() {
    for (auto& Level : FLevels)
      Level->Refresh();
    return FDone;
  }
  TMenuItem* Chosen() const { return FChosen; }
  const TMenuLevel* Level(std::size_t Index) const {
    return Index < FLevels.size() ? FLevels[Index].get() : nullptr;
  }
  std::size_t LevelCount() const { return FLevels.size(); }

  // The first popup of a popup menu opens with no highlight, because the mouse opened it.
  void OpenPopup(TPoint At) {
    FLevels.push_back(std::make_unique<TMenuLevel>(FMenu->Items(), At, false));
  }

  // Selects bar item Index: raised, or sunken with its drop-down open (highlighting its first
  // item when the keyboard opened it).
  void SelectBarItem(int Index, bool Open, bool Keyboard) {
    // Any open drop-down closes before the bar selection changes, so at most one bar item's popups
    // are open.
    CloseFrom(0);
    TMenuItem* Item = FBar->Items()->Items(Index);
    FBar->SetBar(Index, Open ? TBarLook::Sunken : TBarLook::Raised);
    // Without visible children nothing drops down. The item stays selected and sunken, and MouseUp
    // or OpenBarItem may then choose it.
    if (!Open || !HasVisibleItems(Item)) return;
    const TRect R = FBar->BarItemScreenBounds(Index);
    // The drop-down opens under the bar item, at its bottom-left corner.
    FLevels.push_back(std::make_unique<TMenuLevel>(Item, Point(R.left, R.bottom), Keyboard));
  }

private:
  // The window system sends the text of a key after the key itself: the text of the key that
  // closed the menu belongs to the menu, not to the focused control. The hook lets key releases
  // pass and goes at the first other event.
  static void DropTextOfLastKey() {
    // Outer is captured by value. Key releases pass through to it, and the first other event
    // restores it. That event is swallowed only if it is text input; otherwise it goes to the
    // restored hook.
    Application->OnEvent = [Outer = Application->OnEvent](const kv::backend::Event& E) {
      using kv::backend::EventType;
      if (E.Type == EventType::KeyUp) return Outer && Outer(E);
      // Replacing the hook ends this closure: only the copy is used afterwards.
      const auto Saved = Outer;
      Application->OnEvent = Saved;
      return E.Type == EventType::TextInput || (Saved && Saved(E));
    };
  }

  // Every event type handled here is swallowed, so no form sees mouse, key or text input while a
  // menu is open.
  bool Take(const kv::backend::Event& E) {
    using kv::backend::EventType;
    // Only a letter or digit typed without Ctrl or Alt has text to follow.
    FLastKeyTyped = E.Type == EventType::KeyDown && !E.Modifiers.Ctrl && !E.Modifiers.Alt &&
                    ((E.Key >= 'A' && E.Key <= 'Z') || (E.Key >= '0' && E.Key <= '9'));
    switch (E.Type) {
    case EventType::MouseMove:
      MouseMove(E.Screen);
      return true;
    case EventType::MouseDown:
      MouseDown(E.Screen);
      return true;
    case EventType::MouseUp:
      MouseUp(E.Screen);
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
      // Closing a window or quitting ends the menu, and the event is not taken: it still reaches
      // its normal handling.
      FDone = true;
      return false;
    default:
      return false;
    }
  }

  // The deepest open popup at a screen point, or -1.
  int LevelAt(POINT Screen) const {
    // Searched deepest first because a sub-menu overlaps its parent by SubMenuOverlap. The point
    // belongs to the popup drawn on top.
    for (int I = static_cast<int>(FLevels.size()) - 1; I >= 0; --I)
      if (FLevels[static_cast<std::size_t>(I)]->Contains(Screen)) return I;
    return -1;
  }

  // The client origin lies MenuBarHeight below the bar's top, so adding that height turns a screen
  // point into bar coordinates. A popup menu has no bar and always gets -1.
  int BarItemAt(POINT Screen) const {
    if (FBar == nullptr) return -1;
    const TPoint O = FBar->Form()->ClientOrigin();
    return FBar->BarItemAt(Point(Screen.x - O.x, Screen.y - O.y + FBar->Form()->MenuBarHeight()));
  }

  TMenuLevel& Deepest() { return *FLevels.back(); }

  // Popping each unique_ptr destroys that popup and its window, deepest first.
  void CloseFrom(std::size_t Level) {
    while (FLevels.size() > Level)
      FLevels.pop_back();
  }

  // Opens the sub-menu of item Index of popup Level beside it, unless it is open already.
  void OpenSubMenu(std::size_t Level, int Index, bool Keyboard) {
    // Moving within the item whose sub-menu is already open changes nothing. Reopening would lose
    // the sub-menu's highlight.
    TMenuItem* Item = FLevels[Level]->Parent()->Items(Index);
    if (FLevels.size() > Level + 1 && FLevels[Level + 1]->Parent() == Item) return;
    CloseFrom(Level + 1);
    const TRect Parent = FLevels[Level]->Bounds();
    const TRect R = FLevels[Level]->ItemBounds(Index);
    // Placed at the parent's right edge less the overlap. It is raised by the border, so its first
    // item lines up with the item that opened it.
    FLevels.push_back(std::make_unique<TMenuLevel>(
        Item, Point(Parent.right - MenuMetrics::SubMenuOverlap, R.top - MenuMetrics::Border),
        Keyboard));
  }

  // An item with items of its own opens them; any other is chosen.
  void Activate(std::size_t Level, int Index, bool Keyboard) {
    FLevels[Level]->Highlight(Index);
    TMenuItem* Item = FLevels[Level]->Parent()->Items(Index);
    if (HasVisibleItems(Item))
      OpenSubMenu(Level, Index, Keyboard);
    else
      Choose(Item);
  }

  // Only records the item and ends the loop. The click runs after the tracker is gone (Popup,
  // TMainMenu::Open), with the popups closed and input back.
  void Choose(TMenuItem* Item) {
    FChosen = Item;
    FDone = true;
  }

  // Over a popup, the item under the mouse is highlighted (over a separator, nothing is). An item
  // with sub-items opens them, and any other position closes the deeper popups.
  void MouseMove(POINT Screen) {
    if (const int L = LevelAt(Screen); L >= 0) {
      const auto Level = static_cast<std::size_t>(L);
      const int Index = FLevels[Level]->ItemAt(Screen);
      FLevels[Level]->Highlight(Index);
      if (Index >= 0 && HasVisibleItems(FLevels[Level]->Parent()->Items(Index)))
        OpenSubMenu(Level, Index, false);
      else
        CloseFrom(Level + 1);
      return;
    }
    // Along the bar, an open drop-down follows the mouse.
    const int Bar = BarItemAt(Screen);
    // Along the bar, a drop-down that is open (the bar item sunken) moves to the item under the
    // mouse. A merely raised selection moves without opening anything. BarItemAt is -1 without a
    // bar, so FBar is only used when there is one.
    if (Bar >= 0 && Bar != FBar->BarSelected())
      SelectBarItem(Bar, FBar->BarLook() == TBarLook::Sunken, false);
  }

  void MouseDown(POINT Screen) {
    // Presses inside a popup do nothing; its items act when the button is released.
    if (LevelAt(Screen) >= 0) return;
    const int Bar = BarItemAt(Screen);
    // A press outside every popup and off the bar ends the menu. So does a press on the bar item
    // that is already open, which closes it again.
    if (Bar < 0 || (Bar == FBar->BarSelected() && FBar->BarLook() == TBarLook::Sunken)) {
      FDone = true;
      return;
    }
    SelectBarItem(Bar, true, false);
  }

  void MouseUp(POINT Screen) {
    if (const int L = LevelAt(Screen); L >= 0) {
      const int Index = FLevels[static_cast<std::size_t>(L)]->ItemAt(Screen);
      if (Index >= 0) Activate(static_cast<std::size_t>(L), Index, false);
      return;
    }
    // A bar item without items is a command of its own.
    const int Bar = BarItemAt(Screen);
    // Only a sunken bar item with no drop-down open is chosen on release, and hovering never makes
    // one sunken. The press and the release must both land on it.
    if (Bar >= 0 && Bar == FBar->BarSelected() && FLevels.empty() &&
        FBar->BarLook() == TBarLook::Sunken)
      Choose(FBar->Items()->Items(Bar));
  }

  // The next selectable bar item from the selected one in Direction, round the end.
  int NextBarItem(int Direction) const {
    // Hidden and disabled bar items are skipped. When no other item qualifies, the selection
    // stays. For example, with 4 items, item 2 selected and Direction -1, item 1 is tried first,
    // then 0, 3 and 2.
    const TMenuItem* Items = FBar->Items();
    const int N = Items->Count();
    for (int I = 1; I <= N; ++I) {
      const int Index = ((FBar->BarSelected() + Direction * I) % N + N) % N;
      if (Items->Items(Index)->Visible() && Items->Items(Index)->Enabled()) return Index;
    }
    return FBar->BarSelected();
  }

  void KeyDown(Word Key) {
    // Alt or F10 while a menu is open closes it.
    if (Key == VK_MENU || Key == VK_F10) {
      FDone = true;
      return;
    }
    // No popup open means a bar item is selected with its drop-down closed. A popup menu ends as
    // soon as its last popup closes, so it never gets here.
    if (FLevels.empty())
      BarKeyDown(Key);
    else
      PopupKeyDown(Key);
  }

  // The keyboard on a selected bar item whose drop-down is closed.
  void BarKeyDown(Word Key) {
    // Left and Right move the raised selection. Up, Down and Enter open the selected item. A
    // letter opens the first visible, enabled item whose caption has it as accelerator. Other keys
    // do nothing.
    const int Selected = FBar->BarSelected();
    switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
      SelectBarItem(NextBarItem(Key == VK_RIGHT ? +1 : -1), false, true);
      break;
    case VK_UP:
    case VK_DOWN:
    case VK_RETURN:
      OpenBarItem(Selected);
      break;
    case VK_ESCAPE:
      FDone = true;
      break;
    default:
      if (const int Index = FBar->AcceleratorItem(Key); Index >= 0) OpenBarItem(Index);
      break;
    }
  }

  // Opens a bar item's drop-down from the keyboard; an item without items is chosen.
  void OpenBarItem(int Index) {
    // A disabled bar item without children is neither opened nor chosen.
    TMenuItem* Item = FBar->Items()->Items(Index);
    if (HasVisibleItems(Item))
      SelectBarItem(Index, true, true);
    else if (Item->Enabled())
      Choose(Item);
  }

  void PopupKeyDown(Word Key) {
    // Keys act on the deepest popup only.
    TMenuLevel& Level = Deepest();
    const std::size_t Depth = FLevels.size() - 1;
    switch (Key) {
    case VK_DOWN:
      Level.Step(Level.Hot(), +1);
      break;
    case VK_UP:
      // With nothing highlighted, Up starts from Count, which lands on the last selectable item.
      Level.Step(Level.Hot() < 0 ? Level.Parent()->Count() : Level.Hot(), -1);
      break;
    case VK_HOME:
      Level.Step(-1, +1);
      break;
    case VK_END:
      Level.Step(Level.Parent()->Count(), -1);
      break;
    case VK_RETURN:
      if (Level.Hot() >= 0) Activate(Depth, Level.Hot(), true);
      break;
    case VK_RIGHT:
      // Right opens the highlighted item's sub-menu. On an item without one, it moves to the next
      // bar item's drop-down when the menu has a bar.
      if (Level.HotItem() != nullptr && HasVisibleItems(Level.HotItem()))
        OpenSubMenu(Depth, Level.Hot(), true);
      else if (FBar != nullptr)
        OpenBarItem(NextBarItem(+1));
      break;
    case VK_LEFT:
      // Left closes a sub-menu. On the first popup of a bar menu, it moves to the previous bar
      // item's drop-down instead.
      if (Depth > 0)
        CloseFrom(Depth);
      else if (FBar != nullptr)
        OpenBarItem(NextBarItem(-1));
      break;
    case VK_ESCAPE:
      // Escape closes only the deepest popup. Closing a popup menu's only popup ends the menu.
      // Closing a bar's drop-down leaves its item raised, with the keyboard still on the bar.
      CloseFrom(Depth);
      if (FLevels.empty() && FBar == nullptr) FDone = true;
      if (FLevels.empty() && FBar != nullptr) FBar->SetBar(FBar->BarSelected(), TBarLook::Raised);
      break;
    default:
      if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) {
        // One item with the letter is activated at once; with several, the letter moves the
        // highlight to the next of them.
        const std::vector<int> Matches = Level.WithAccelerator(Key);
        if (Matches.size() == 1)
          Activate(Depth, Matches.front(), true);
        else if (!Matches.empty())
          Level.Highlight(Matches.front());
      }
      break;
    }
  }

  TMenu* FMenu;
  TMainMenu* FBar;
  std::vector<std::unique_ptr<TMenuLevel>> FLevels;
  TMenuItem* FChosen = nullptr;
  bool FDone = false;
  bool FLastKeyTyped = false;
  std::function<bool(const kv::backend::Event&)> FOuterHook;
};

// FTracker is set while the nested loop runs, so ItemScreenBounds, ItemWindow and the TPopupMenu
// queries see the open popups. It is cleared on both the normal and the exception path. Chosen is
// null when the menu was dismissed.
TMenuItem* TMenu::Track(TMenuTracker& Tracker) {
  TMenu* Menu = Tracker.Menu();
  Menu->FTracker = &Tracker;
  try {
    Application->RunLoop([&Tracker] { return Tracker.Done(); }, true);
  } catch (...) {
    Menu->FTracker = nullptr;
    throw;
  }
  Menu->FTracker = nullptr;
  return Tracker.Chosen();
}

bool TMenu::IsItemShown(const TMenuItem* Item) const {
  return ItemWindow(Item) != kv::backend::NoWindow;
}

// Where an item shows: on the bar of the menu's form, or in one of the open popups.
TRect TMenu::ItemScreenBounds(const TMenuItem* Item) const {
  // Empty while the menu is not open, for a null item, and for a root item.
  if (FTracker == nullptr || Item == nullptr || Item->Parent() == nullptr) return {};
  const int Index = Item->Parent()->IndexOf(Item);
  // Items of a main menu's root show on its form's bar. Deeper items show in the open popup
  // listing their parent, and an item whose parent is not open has no bounds.
  if (Item->Parent() == FItems && dynamic_cast<const TMainMenu*>(this) != nullptr)
    return static_cast<const TMainMenu*>(this)->BarItemScreenBounds(Index);
  for (std::size_t L = 0; L < FTracker->LevelCount(); ++L)
    if (FTracker->Level(L)->Parent() == Item->Parent())
      return FTracker->Level(L)->ItemBounds(Index);
  return {};
}

kv::backend::WindowId TMenu::ItemWindow(const TMenuItem* Item) const {
  // NoWindow when the menu is closed or the item is hidden, or when no open popup lists it. A main
  // menu's bar item belongs to its form's window.
  if (FTracker == nullptr || Item == nullptr || Item->Parent() == nullptr || !Item->Visible())
    return kv::backend::NoWindow;
  if (Item->Parent() == FItems)
    if (auto* Bar = dynamic_cast<const TMainMenu*>(this))
      return Bar->Form() != nullptr ? Bar->Form()->WindowId() : kv::backend::NoWindow;
  for (std::size_t L = 0; L < FTracker->LevelCount(); ++L)
    if (FTracker->Level(L)->Parent() == Item->Parent()) return FTracker->Level(L)->Window();
  return kv::backend::NoWindow;
}

// ---- TPopupMenu ---------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

// Dropping the popup component here also removes the free notification this menu registered with
// it.
TPopupMenu::~TPopupMenu() {
  Destroying();
  SetPopupComponent(nullptr);
}

// Keeps a free notification on the current popup component only. Notification then clears the
// pointer when that component is destroyed.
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
  // A popup menu that is already open ignores a second Popup call.
  if (IsOpen()) return;
  // OnPopup fires before the check for visible items, so its handler can fill or show items first.
  // If none are visible after it, nothing opens.
  if (OnPopup) OnPopup(this);
  if (!HasVisibleItems(Items())) return;
  TMenuItem* Chosen = nullptr;
  {
    // The tracker lives only in this block. Its destructor closes the popups, restores input and
    // resets the bar before Chosen's OnClick runs.
    TMenuTracker Tracker(this, nullptr);
    Tracker.OpenPopup(Point(X, Y));
    Chosen = Track(Tracker);
  }
  // The handler may delete this menu: nothing of it is touched afterwards.
  if (Chosen != nullptr) Chosen->Click();
}

// The first popup goes just before the loop ends when the menu is dismissed.
kv::backend::WindowId TPopupMenu::WindowId() const {
  const TMenuLevel* Level = FTracker != nullptr ? FTracker->Level(0) : nullptr;
  return Level != nullptr ? Level->Window() : kv::backend::NoWindow;
}

// The highlight of the first popup, or -1 when none is open or nothing is highlighted.
int TPopupMenu::HighlightedIndex() const {
  const TMenuLevel* Level = FTracker != nullptr ? FTracker->Level(0) : nullptr;
  return Level != nullptr ? Level->Hot() : -1;
}

TRect TPopupMenu::ItemBounds(int Index) const {
  const TMenuLevel* Level = FTracker != nullptr ? FTracker->Level(0) : nullptr;
  return Level != nullptr ? Level->ItemBounds(Index) : TRect{};
}

// ---- TMainMenu ----------------------------------------------------------------------------------

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

TMainMenu::~TMainMenu() {
  Destroying();
}

// Measured once on a scratch bitmap, then reused on every call.
int TMainMenu::BarHeight() {
  // The menu font does not change while the program runs.
  static const int Height = [] {
    TBitmap Measure;
    return Measure.Canvas()->TextHeight("Wg") + MenuMetrics::BarPadding;
  }();
  return Height;
}

// Laid out again on each call, on a temporary bitmap. The callers that depend on it (hit tests,
// screen bounds, painting) all see the current items.
TMenuLayout TMainMenu::BarLayout() const {
  TBitmap Measure;
  return LayoutMenuBar(Items(), Measure.Canvas());
}

TRect TMainMenu::BarItemScreenBounds(int Index) const {
  // Empty when the menu is on no form or Index is out of range. The result is in screen
  // coordinates: the bar lies MenuBarHeight above the client origin.
  if (FForm == nullptr || Index < 0 || Index >= Items()->Count()) return {};
  TRect R = BarLayout().ItemRects[static_cast<std::size_t>(Index)];
  const TPoint O = FForm->ClientOrigin();
  OffsetRect(&R, O.x, O.y - FForm->MenuBarHeight());
  return R;
}

// P is in bar coordinates. A disabled item under the point gives -1, the same as empty bar.
int TMainMenu::BarItemAt(const TPoint& P) const {
  const TMenuLayout L = BarLayout();
  for (int I = 0; I < static_cast<int>(L.ItemRects.size()); ++I)
    if (PtInRect(&L.ItemRects[static_cast<std::size_t>(I)], P))
      return Items()->Items(I)->Enabled() ? I : -1;
  return -1;
}

// The first visible, enabled item whose caption has Key as accelerator, or -1.
int TMainMenu::AcceleratorItem(Word Key) const {
  for (int I = 0; I < Items()->Count(); ++I) {
    const TMenuItem* Item = Items()->Items(I);
    if (Item->Visible() && Item->Enabled() && IsAccel(Key, Item->Caption())) return I;
  }
  return -1;
}

void TMainMenu::SetBar(int Index, TBarLook Look) {
  // Deselecting always means the plain look. An unchanged state causes no repaint.
  if (Index < 0) Look = TBarLook::Plain;
  if (Index == FBarSelected && Look == FBarLook) return;
  FBarSelected = Index;
  FBarLook = Look;
  MenuChanged();
}

// Any change to items or to the bar selection repaints just the form's bar area.
void TMainMenu::MenuChanged() {
  if (FForm != nullptr) FForm->InvalidateMenuBar();
}

void TMainMenu::BarMouseMove(const TPoint& P) {
  if (IsOpen()) return;
  // Hovering raises the item under the mouse; a point above the bar clears the selection. While
  // the menu is open, the tracker owns the bar and this does nothing.
  SetBar(P.y < 0 ? -1 : BarItemAt(P), TBarLook::Raised);
}

void TMainMenu::BarMouseDown(const TPoint& P) {
  // A click on an enabled bar item opens its drop-down from the mouse, so no item is highlighted.
  if (const int Index = BarItemAt(P); Index >= 0) Open(Index, false, true);
}

bool TMainMenu::Accelerator(Word Key) {
  const int Index = AcceleratorItem(Key);
  if (Index < 0) return false;
  // An accelerator opens the item from the keyboard: its drop-down shows with the first item
  // highlighted. An item without children is chosen at once.
  Open(Index, true, true);
  return true;
}

// Selects the first visible, enabled bar item raised, with no drop-down and the keyboard on the
// bar. A bar with no such item stays as it is.
void TMainMenu::SelectBar() {
  for (int I = 0; I < Items()->Count(); ++I)
    if (Items()->Items(I)->Visible() && Items()->Items(I)->Enabled()) {
      Open(I, true, false);
      return;
    }
}

void TMainMenu::Open(int Index, bool Keyboard, bool Drop) {
  // Only one opening at a time, and only for a menu that is on a form.
  if (IsOpen() || FForm == nullptr) return;
  TMenuItem* Chosen = nullptr;
  {
    // The menu is its own bar here, unlike a popup menu's tracker, which is given no bar.
    TMenuTracker Tracker(this, this);
    Tracker.SelectBarItem(Index, Drop, Keyboard);
    // A bar item without items, opened from the keyboard, is chosen at once.
    if (Keyboard && Drop && !HasVisibleItems(Items()->Items(Index)))
      Chosen = Items()->Items(Index);
    else
      Chosen = Track(Tracker);
  }
  if (Chosen != nullptr) Chosen->Click();
}

// The bar's background spans Width even past the last item. An item that starts at or past Width
// is not drawn.
void TMainMenu::PaintBar(TCanvas* C, int Width) const {
  const TMenuLayout L = BarLayout();
  C->Brush()->SetColor(clMenu);
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(Rect(0, 0, Width, L.Size.cy));
  for (int I = 0; I < Items()->Count(); ++I) {
    const TMenuItem* Item = Items()->Items(I);
    TRect R = L.ItemRects[static_cast<std::size_t>(I)];
    if (!Item->Visible() || R.left >= Width) continue;
    const TBarLook Look = I == FBarSelected ? FBarLook : TBarLook::Plain;
    // Raised puts the highlight on the top-left, and sunken reverses the two colours.
    if (Look == TBarLook::Raised) Frame3D(C, R, clBtnHighlight, clBtnShadow, 1);
    if (Look == TBarLook::Sunken) Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
    // R is taken again from the layout, so the caption is placed in the item's full rectangle
    // whatever Frame3D did with it.
    R = L.ItemRects[static_cast<std::size_t>(I)];
    // The open item's caption sinks with its frame.
    if (Look == TBarLook::Sunken) OffsetRect(&R, 1, 1);
    const String Caption = Item->Caption();
    SelectItemFont(C, Item);
    DrawEnabledOrEmbossed(Item->Enabled(), clMenuText, [&](int Offset, TColor Color) {
      C->Brush()->SetStyle(bsClear);
      C->Font()->SetColor(Color);
      TRect T = R;
      OffsetRect(&T, Offset, Offset);
      DrawTextA(C->Handle(), Caption.c_str(), -1, &T, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    });
    C->Font()->SetStyle(TFontStyles{});
    C->Brush()->SetStyle(bsSolid);
  }
}

// ---- Published properties -----------------------------------------------------------------------

namespace {

// Runs during static initialization, before any description is read, so TMenuItem, TMenu,
// TPopupMenu and TMainMenu and their published properties are known by then. The last argument of
// each property is the default value a description may leave out.
const bool Registered = [] {
  RegisterClass<TMenuItem>()
      .Str("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
      .Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
      .Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
      .Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
      .Boolean("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck, false)
      .Boolean("Default", &TMenuItem::Default, &TMenuItem::SetDefault, false)
      .Integer("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex, 0)
      .Boolean("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false)
      .Integer("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, 0)
      .Event("OnClick", &TMenuItem::OnClick);
  RegisterClass<TMenu>();
  RegisterClass<TPopupMenu>().Event("OnPopup", &TPopupMenu::OnPopup);
  RegisterClass<TMainMenu>();
  return true;
}();

} // namespace

} // namespace kv
