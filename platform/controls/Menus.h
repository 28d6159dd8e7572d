#pragma once
// Menus: TMenuItem, one command in a tree of commands; TMenu, which holds the root of such a
// tree; TPopupMenu, which shows the root's items at a screen point in a borderless window of its
// own and returns when the user has chosen an item or dismissed the menu; TMainMenu, the bar a
// form shows above its client area, whose items drop their sub-menus down below them.
//
// While a menu is open it runs a nested message loop and sees every input event first: the
// mouse highlights and chooses items (a release over an enabled item chooses it; resting on an
// item with items of its own opens them beside it), the keyboard moves the highlight (Up, Down,
// Home, End), opens a sub-menu (Right, Enter) or closes it (Left, Escape), chooses an item
// (Enter) or an item by its accelerator letter, and a press outside the menus closes them all.
// On a menu bar, Left and Right at the first level move to the neighbouring bar item. The chosen
// item's OnClick runs after the menus' windows have gone.
//
// In form descriptions, items are child objects of their menu or of their parent item.

#include "Controls.h"

#include <vector>

namespace kv {

namespace backend {
using WindowId = std::uint32_t;
}

class TMenu;
class TBitmap;
class TCustomForm;
class TMenuTracker;

// A key with its modifiers in one number, as descriptions store it: the virtual key in the low
// byte, and the flags below for Shift, Ctrl and Alt (Ctrl+S is 16467).
using TShortCut = Word;
enum : TShortCut { scNone = 0, scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000 };

TShortCut ShortCut(Word Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift);
// "Ctrl+S", "Shift+Ctrl+F1", "Del"; empty for no shortcut or a key without a name.
String ShortCutToText(TShortCut ShortCut);
// The reverse of ShortCutToText, ignoring case; scNone for text it does not know.
TShortCut TextToShortCut(const String& Text);

class TMenuItem : public TComponent {
  KV_CLASS(TMenuItem, TComponent)
public:
  explicit TMenuItem(TComponent* AOwner);
  // Deletes the items below this one and leaves the parent item.
  ~TMenuItem() override;

  // "&" marks the accelerator letter; a caption of "-" makes the item a separator line.
  String Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool IsLine() const { return FCaption == "-"; }
  // Checking a radio item unchecks the other radio items of its group under the same parent.
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // The key that chooses the item while its form (or the control whose popup menu holds it) is
  // active, shown right of the caption.
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  // A radio item shows a dot instead of a tick when checked.
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);
  // Choosing the item toggles Checked (a radio item: checks it) before OnClick.
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value) { FAutoCheck = Value; }
  // The default item of its menu, drawn bold.
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);

  // The items below this one. Items raises EListError for an index out of range; Add and
  // Insert raise EInvalidOperation for an item that already has a parent or would contain
  // itself. Remove and Delete take an item out without deleting it; Clear deletes them all.
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const;
  void Add(TMenuItem* Item);
  void Insert(int Index, TMenuItem* Item);
  void Delete(int Index);
  void Remove(TMenuItem* Item);
  void Clear();
  int IndexOf(const TMenuItem* Item) const;
  TMenuItem* Parent() const { return FParent; }
  // The menu whose tree holds this item, or nothing.
  TMenu* GetParentMenu() const;

  // The item (this one or below it) whose ShortCut is ShortCut, or nothing.
  TMenuItem* FindByShortCut(TShortCut ShortCut);

  // Fires OnClick, for an enabled item only, after AutoCheck has done its part.
  virtual void Click();
  TNotifyEvent OnClick;

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
  friend class TMenu;
  // Tells the menu that shows this item that its look changed.
  void Changed();

  String FCaption;
  TShortCut FShortCut = scNone;
  int FGroupIndex = 0;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FRadioItem = false;
  bool FAutoCheck = false;
  bool FDefault = false;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr; // set on a menu's root item only
  std::vector<TMenuItem*> FItems;
};

class TMenu : public TComponent {
  KV_CLASS(TMenu, TComponent)
public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;

  // The root item: its items are the menu's commands.
  TMenuItem* Items() const { return FItems; }

  // Chooses the enabled item whose shortcut the key is; true when there was one.
  bool IsShortCut(Word Key, TShiftState Shift);

  // While the menu is open: whether Item shows now (in an open popup, or on a menu bar), where
  // it lies on the screen, the window that shows it, and the highlighted item of the first
  // popup (-1: none) as an index into its parent's items.
  bool IsOpen() const { return FTracker != nullptr; }
  bool IsItemShown(const TMenuItem* Item) const;
  TRect ItemScreenBounds(const TMenuItem* Item) const;
  backend::WindowId ItemWindow(const TMenuItem* Item) const;

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
  friend class TMenuItem;
  friend class TMenuTracker;
  // An item of the menu changed its look or the items changed.
  virtual void MenuChanged() {}
  // Runs the nested loop of an opened menu; returns the chosen item (nothing when the menu was
  // dismissed), whose OnClick the caller runs once the tracker is gone.
  static TMenuItem* Track(TMenuTracker& Tracker);

  TMenuTracker* FTracker = nullptr; // while open

private:
  TMenuItem* FItems;
};

// Where the items of an open menu lie: one rectangle per item of the parent (empty for hidden
// items) in the menu window's client coordinates, and the window's size.
struct TMenuLayout {
  std::vector<TRect> ItemRects;
  SIZE Size{};
};

// The classic menu metrics, for layout, painting and tests.
struct MenuMetrics {
  static constexpr int Border = 3;       // raised 2-pixel edge and one pixel of menu colour
  static constexpr int CheckColumn = 17; // room for the check mark left of the caption
  static constexpr int RightMargin = 17; // room for a sub-menu's arrow
  static constexpr int ShortCutGap = 12; // between the longest caption and the shortcuts
  static constexpr int ItemPadding = 5;  // added to the text line height
  static constexpr int SeparatorHeight = 9;
  static constexpr int BarPadding = 6;     // the bar: left and right of a caption, and the
                                           // height beyond the text line's
  static constexpr int SubMenuOverlap = 3; // a sub-menu covers its parent's right border
};

// Lays out the visible items of Parent, measuring captions with Canvas's font.
TMenuLayout LayoutMenu(const TMenuItem* Parent, TCanvas* Canvas);
// Lays out the items of a menu bar in one row from its left edge: one rectangle per item (empty
// for hidden ones) in the bar's coordinates, Size the bar's height and the row's width.
TMenuLayout LayoutMenuBar(const TMenuItem* Parent, TCanvas* Canvas);
// The screen rectangle of a menu of Size opened at At: right and below the point, flipped to
// the left or above it where the screen ends, and kept on the screen.
TRect PlaceMenu(TPoint At, SIZE Size, SIZE ScreenSize);

class TPopupMenu : public TMenu, public IPopupMenu {
  KV_CLASS(TPopupMenu, TMenu)
public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  // The component the menu was last opened for (a control's PopupMenu sets it).
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value) override;

  // Shows the menu with its top-left corner at a screen point (moved to fit the screen) and
  // returns when it has closed, after the chosen item's OnClick. Does nothing while the menu is
  // already open or has no visible item.
  void Popup(int X, int Y) override;
  bool IsShortCut(Word Key, TShiftState Shift) override { return TMenu::IsShortCut(Key, Shift); }
  // While open: the menu's window, and the highlighted item (-1: none) as an index into Items.
  backend::WindowId WindowId() const;
  int HighlightedIndex() const;
  // While open: where the item of Items at Index lies on the screen; empty when the menu is
  // closed or the item hidden.
  TRect ItemBounds(int Index) const;

  // Runs before the menu opens; a handler may change the items.
  TNotifyEvent OnPopup;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TComponent* FPopupComponent = nullptr;
};

// The look of the selected item of a menu bar: raised while the mouse rests on it or the
// keyboard selected it, sunken while its drop-down is open.
enum class TBarLook { Plain, Raised, Sunken };

// A form's menu bar (the form's Menu): its items in one row above the client area, each opening
// its items as a drop-down below it. Alt alone or F10 selects the first bar item, Alt+letter
// opens the item with that accelerator.
class TMainMenu : public TMenu {
  KV_CLASS(TMainMenu, TMenu)
public:
  explicit TMainMenu(TComponent* AOwner);
  ~TMainMenu() override;

  // The form whose bar shows the menu (set by the form's Menu), or nothing.
  TCustomForm* Form() const { return FForm; }
  // The bar's height for the menu font: 19 pixels with the classic one.
  static int BarHeight();
  // The bar's items in the bar's coordinates (see LayoutMenuBar).
  TMenuLayout BarLayout() const;
  // Where bar item Index lies on the screen; empty while the menu is on no form.
  TRect BarItemScreenBounds(int Index) const;
  // The bar item (index into Items) at a point of the bar, or -1.
  int BarItemAt(const TPoint& P) const;
  // The selected bar item (-1: none) and its look.
  int BarSelected() const { return FBarSelected; }
  TBarLook BarLook() const { return FBarLook; }

  // Input from the form: the mouse over the bar (P in bar coordinates; -1, -1 once it left),
  // a press on the bar, Alt+letter, and Alt alone or F10. The last three run the menu's loop
  // when they open it; Accelerator is true when an item had the letter.
  void BarMouseMove(const TPoint& P);
  void BarMouseDown(const TPoint& P);
  bool Accelerator(Word Key);
  void SelectBar();

  // Draws the bar, Width pixels wide, at the canvas's origin.
  void PaintBar(TCanvas* Canvas, int Width) const;

protected:
  void MenuChanged() override;

private:
  friend class TCustomForm;
  friend class TMenuTracker;
  void SetBar(int Index, TBarLook Look);
  // The first visible, enabled bar item with the accelerator letter Key, or -1.
  int AcceleratorItem(Word Key) const;
  // Runs the menu's loop with bar item Index selected, its drop-down open when Drop.
  void Open(int Index, bool Keyboard, bool Drop);

  TCustomForm* FForm = nullptr;
  int FBarSelected = -1;
  TBarLook FBarLook = TBarLook::Plain;
};

} // namespace kv
