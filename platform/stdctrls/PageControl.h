#pragma once
// TPageControl and TTabSheet: pages on top of each other, one shown at a time, chosen by a row
// of tabs along the top.
//
// The tabs stand side by side from two pixels in, each as wide as its caption and twelve
// pixels more but at least 54, as tall as the font's line and four pixels more, two pixels
// below the top. The active page's tab is drawn two pixels larger on every side but the bottom,
// open to the page below it. Under the row the page area sits in the classic two-pixel raised
// frame; the sheets fill the area inside the frame, and only the active one shows. Tabs that do
// not fit scroll: a pair of arrow buttons at the right end of the row moves the first tab
// shown. MultiLine rows are not offered.
//
// A click on a tab, Left and Right while the control has the focus, and Ctrl+Tab or
// Ctrl+Shift+Tab anywhere inside it (round from the last page to the first) change the page:
// OnChanging may refuse, OnChange follows. Setting ActivePage from code fires neither.

#include "Controls.h"

#include <functional>
#include <vector>

namespace kv {

class TPageControl;

// One page of a page control: a plain container whose Caption is its tab's text. It belongs
// to the page control that is its parent.
class TTabSheet : public TCustomControl {
  KV_CLASS(TTabSheet, TCustomControl)
public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* Value);
  // The place among its page control's pages, -1 without one; SetPageIndex moves the page
  // (kept inside the list).
  int PageIndex() const;
  void SetPageIndex(int Value);
  // A page whose tab is hidden can still be the active page, but no tab or key leads to it.
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);

  void SetParent(TWinControl* AParent) override;
  void WndProc(TMessage& Message) override;

private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
};

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TCustomControl {
  KV_CLASS(TPageControl, TCustomControl)
public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  int PageCount() const { return static_cast<int>(FPages.size()); }
  // Raises EListError for an index out of range.
  TTabSheet* Pages(int Index) const;
  TTabSheet* ActivePage() const { return FActivePage; }
  // Shows Page (nothing hides every page); raises EInvalidOperation for a sheet of another
  // page control.
  void SetActivePage(TTabSheet* Page);
  int ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }
  // -1 shows no page; raises EListError for another index out of range.
  void SetActivePageIndex(int Value);
  // Moves to the next (or previous) page with a visible tab, round the ends, as a user does:
  // OnChanging may refuse, OnChange follows.
  void SelectNextPage(bool GoForward);

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

  // Where things lie, in client coordinates. TabRect is the tab of page Index as it stands
  // when not active (empty when its tab is hidden or scrolled out of the row).
  static constexpr int TabTop = 2, TabMinWidth = 54, TabPadding = 6;
  int TabHeight() const;
  TRect TabRect(int Index) const;
  // The active tab, drawn larger; empty when no tab of the active page shows.
  TRect ActiveTabRect() const;
  // The area inside the frame, which the sheets fill.
  TRect DisplayRect() const;
  // The page whose tab lies at a client point, or -1.
  int PageIndexAt(int X, int Y) const;
  // The scroll arrows: shown while the tabs do not fit; Forward is the right one.
  bool ShowsScrollArrows() const;
  TRect ScrollArrowRect(bool Forward) const;
  // The first page whose tab the row shows.
  int FirstTabIndex() const { return FFirstTab; }

  void WndProc(TMessage& Message) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
  void Paint() override;
  void Loaded() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void AdjustClientRect(TRect& R) override { R = DisplayRect(); }
  void AlignControls(TControl* AControl, TRect& R) override;

private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void MovePage(TTabSheet* Page, int NewIndex);
  void TabsChanged();
  // The next page from Page with a visible tab, or nothing; round the ends when Wrap.
  TTabSheet* FindNextPage(TTabSheet* Page, bool GoForward, bool Wrap) const;
  // A change the user asks for: asks OnChanging, shows the page, fires OnChange.
  void ChangeActivePage(TTabSheet* Page);
  // Scrolls the row so that the active page's tab shows.
  void ScrollToActiveTab();
  // The width of each tab from the first one shown, and the right end of the row's room.
  int TabWidth(const TTabSheet* Page) const;
  int TabRoomRight() const;
  bool CanScroll(bool Forward) const;
  void DrawTab(TCanvas* C, const TRect& R, const TTabSheet* Page, bool Active) const;

  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  int FFirstTab = 0;
};

// Registers the classes of this unit for form descriptions.
void RegisterPageControl();

} // namespace kv
