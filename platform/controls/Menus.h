#pragma once
// Menus: TMenuItem, one command in a tree of commands; TMenu, which holds the root of such a
// tree; TPopupMenu, which shows the root's items at a screen point in a borderless window of its
// own and returns when the user has chosen an item or dismissed the menu.
//
// While a popup menu is open it runs a nested message loop and sees every input event first:
// the mouse highlights and chooses items (a release over an enabled item chooses it), the
// keyboard moves the highlight (Up, Down, Home, End), chooses it (Enter) or an item by its
// accelerator letter, and Escape or a press outside the menu closes it. The chosen item's
// OnClick runs after the menu's window has gone, just before Popup returns.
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

class TMenuItem : public TComponent {
  KV_CLASS(TMenuItem, TComponent)
public:
  explicit TMenuItem(TComponent* AOwner);
  // Deletes the items below this one and leaves the parent item.
  ~TMenuItem() override;

  // "&" marks the accelerator letter; a caption of "-" makes the item a separator line.
  String Caption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }
  bool IsLine() const { return FCaption == "-"; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value) { FChecked = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }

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

  // Fires OnClick, for an enabled item only.
  virtual void Click();
  TNotifyEvent OnClick;

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
  friend class TMenu;

  String FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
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

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
  TMenuItem* FItems;
};

// Where the items of an open menu lie: one rectangle per item of the parent (empty for hidden
// items) in the menu window's client coordinates, and the window's size.
struct TMenuLayout {
  std::vector<TRect> ItemRects;
  SIZE Size{};
};

// The classic popup menu metrics, for layout, painting and tests.
struct MenuMetrics {
  static constexpr int Border = 3;       // raised 2-pixel edge and one pixel of menu colour
  static constexpr int CheckColumn = 17; // room for the check mark left of the caption
  static constexpr int RightMargin = 17;
  static constexpr int ItemPadding = 5; // added to the text line height
  static constexpr int SeparatorHeight = 9;
};

// Lays out the visible items of Parent, measuring captions with Canvas's font.
TMenuLayout LayoutMenu(const TMenuItem* Parent, TCanvas* Canvas);
// The screen rectangle of a menu of Size opened at At: right and below the point, flipped to
// the left or above it where the screen ends, and kept on the screen.
TRect PlaceMenu(TPoint At, SIZE Size, SIZE ScreenSize);

class TPopupMenuWindow;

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
  bool IsOpen() const { return FWindow != nullptr; }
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
  TPopupMenuWindow* FWindow = nullptr;
};

} // namespace kv
