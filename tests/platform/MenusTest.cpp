// Popup menus on the headless screen: opening from a control's right click, choosing by mouse
// and by keyboard, closing, the window's look, the item tree and form descriptions.

#include "Menus.h"
#include "Streaming.h"
#include "TypInfo.h"
#include "support/FormFixture.h"
#include "support/ProbeControls.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::MouseButton;

// The fixture puts a probe control at (20,20,100,60) on the form and gives it a popup menu of six
// items, whose indices the tests use directly: 0 Open, 1 separator, 2 disabled Save, 3 Print, 4
// hidden Secret, 5 Close.
class MenusTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    Target = new TProbeControl(Form, Log, "Target");
    Target->SetParent(Form);
    Target->SetBounds(20, 20, 100, 60);
    Menu = new TPopupMenu(Form);
    // Open, a separator, a disabled Save, Print, a hidden Secret, Close.
    AddItem("&Open");
    AddItem("-");
    AddItem("&Save")->SetEnabled(false);
    AddItem("&Print");
    AddItem("S&ecret")->SetVisible(false);
    AddItem("&Close");
    // With the menu attached to Target, a right click on Target opens it, and the menu records
    // Target as its PopupComponent.
    Target->SetPopupMenu(Menu);
  }

  // The form owns each item, but the item hangs in the menu's root. It is returned so the caller
  // can disable or hide it at once.
  TMenuItem* AddItem(const String& Caption) {
    auto* Item = new TMenuItem(Form);
    Item->SetCaption(Caption);
    Item->OnClick = [this](TObject* Sender) {
      // The caption is recorded with its '&', so the expectations read "&Open" and not "Open". The
      // cast assumes the item passes itself as Sender.
      Clicked.push_back(static_cast<TMenuItem*>(Sender)->Caption());
    };
    Menu->Items()->Add(Item);
    return Item;
  }

  // Queues a right click at the target's centre; the menu opens at that screen point.
  TPoint QueueRightClick() {
    // The move comes first so the pointer is already over Target when the right button goes down.
    // The returned point is where the menu opens, and ItemCentre needs it.
    const TPoint P = Centre(Target);
    Queue(Event::MouseMove(P));
    Queue(Event::MouseDown(MouseButton::Right, P));
    Queue(Event::MouseUp(MouseButton::Right, P));
    return P;
  }

  // The screen centre of item Index of a menu opened at At.
  TPoint ItemCentre(const TPoint& At, int Index) {
    // LayoutMenu gives item rectangles relative to the menu's top left, measured on a fresh
    // bitmap's canvas.
    TBitmap Measure;
    const TMenuLayout L = LayoutMenu(Menu->Items(), Measure.Canvas());
    // Index is not range checked here: it must be 0 to 5 for the fixture's menu.
    const TRect R = L.ItemRects[static_cast<std::size_t>(Index)];
    // For example, a rectangle (3,3,97,20) in a menu opened at (50,40) gives (50+50, 40+23/2) =
    // (100,51).
    return Point(At.x + (R.left + R.right) / 2, At.y + (R.top + R.bottom) / 2);
  }

  TEventLog Log;
  TProbeControl* Target = nullptr;
  TPopupMenu* Menu = nullptr;
  // Captions in the order their OnClick fired; each test compares the whole list.
  std::vector<String> Clicked;
};

// ---- Keyboard -----------------------------------------------------------------------------------

struct KeyCase {
  // Name becomes the test's name suffix, so it must be a valid gtest name.
  const char* Name;
  // Each key is sent as a key down followed by a key up.
  std::vector<WORD> Keys;
  std::vector<String> Clicked;
};

// Traced on the fixture's menu: the first Down highlights Open. The next Down skips the separator
// and the disabled Save to reach Print, then skips the hidden Secret to reach Close, and a fourth
// wraps back to Open. 'S' names the disabled Save and 'E' the hidden Secret, so neither chooses,
// and Escape ends those cases.
const std::vector<KeyCase> KeyCases = {
    {"DownEnterChoosesFirst", {VK_DOWN, VK_RETURN}, {"&Open"}},
    {"DownSkipsSeparatorAndDisabled", {VK_DOWN, VK_DOWN, VK_RETURN}, {"&Print"}},
    {"DownSkipsHidden", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {"&Close"}},
    {"DownWrapsAround", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {"&Open"}},
    {"UpStartsAtTheLast", {VK_UP, VK_RETURN}, {"&Close"}},
    {"EndAndHome", {VK_END, VK_HOME, VK_RETURN}, {"&Open"}},
    {"AcceleratorChoosesAtOnce", {'P'}, {"&Print"}},
    {"AcceleratorOfDisabledItemDoesNothing", {'S', VK_ESCAPE}, {}},
    {"AcceleratorOfHiddenItemDoesNothing", {'E', VK_ESCAPE}, {}},
    {"EnterWithoutHighlightKeepsTheMenu", {VK_RETURN, VK_DOWN, VK_RETURN}, {"&Open"}},
    {"EscapeCloses", {VK_ESCAPE}, {}},
};

class MenusKeys : public MenusTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(MenusKeys, ChooseTheExpectedItem) {
  QueueRightClick();
  for (WORD K : GetParam().Keys) {
    Queue(Event::KeyDown(K));
    Queue(Event::KeyUp(K));
  }
  // One Process call runs everything queued: the right click opens the menu and the keys then act
  // on it until it closes.
  Process();
  EXPECT_EQ(Clicked, GetParam().Clicked);
  EXPECT_FALSE(Menu->IsOpen());
  // Closing does not clear PopupComponent; it still names the control that opened the menu.
  EXPECT_EQ(Menu->PopupComponent(), Target);
}

INSTANTIATE_TEST_SUITE_P(Table, MenusKeys, testing::ValuesIn(KeyCases),
                         [](const testing::TestParamInfo<KeyCase>& I) { return I.param.Name; });

TEST_F(MenusTest, SeveralItemsWithOneLetterTakeTurns) {
  // Print becomes &Cut, so Cut and Close share 'C'. The first C highlights Cut, the second moves
  // on to Close, and only Enter chooses; with one letter on two items, a press does not choose at
  // once.
  Menu->Items()->Items(3)->SetCaption("&Cut");
  QueueRightClick();
  Queue(Event::KeyDown('C'));
  Queue(Event::KeyDown('C'));
  Queue(Event::KeyDown(VK_RETURN));
  Process();
  EXPECT_EQ(Clicked, std::vector<String>{"&Close"});
}

// ---- Mouse --------------------------------------------------------------------------------------

TEST_F(MenusTest, ReleaseOverAnItemChoosesIt) {
  const TPoint At = QueueRightClick();
  // Index 3 is Print.
  const TPoint P = ItemCentre(At, 3);
  QueueClick(P);
  Process();
  EXPECT_EQ(Clicked, std::vector<String>{"&Print"});
}

TEST_F(MenusTest, ReleaseOverSeparatorOrDisabledItemKeepsTheMenu) {
  const TPoint At = QueueRightClick();
  // Releases over the separator and over the disabled Save leave the menu open, so the third
  // click, on Open, is the only one recorded.
  QueueClick(ItemCentre(At, 1));
  QueueClick(ItemCentre(At, 2));
  QueueClick(ItemCentre(At, 0));
  Process();
  EXPECT_EQ(Clicked, std::vector<String>{"&Open"});
}

TEST_F(MenusTest, PressOutsideClosesWithoutChoosing) {
  QueueRightClick();
  // This point lies on the form but outside Target and the menu.
  Queue(Event::MouseDown(MouseButton::Left, Point(FormLeft + 380, FormTop + 280)));
  Process();
  EXPECT_TRUE(Clicked.empty());
  EXPECT_FALSE(Menu->IsOpen());
}

TEST_F(MenusTest, MovingHighlightsSelectableItemsOnly) {
  const TPoint At = QueueRightClick();
  Queue(Event::MouseMove(ItemCentre(At, 3)));
  std::vector<int> Seen;
  int Step = 0;
  // OnNeedInput runs when the queue is empty while the menu is open. Each call records the
  // highlight and queues the next move, so the trace is Print (3), then the disabled Save, which
  // clears the highlight (-1), then Close (5). Escape then ends the loop.
  Application->OnNeedInput = [&] {
    Seen.push_back(Menu->HighlightedIndex());
    switch (Step++) {
    case 0:
      Queue(Event::MouseMove(ItemCentre(At, 2)));
      return true;
    case 1:
      Queue(Event::MouseMove(ItemCentre(At, 5)));
      return true;
    default:
      Queue(Event::KeyDown(VK_ESCAPE));
      return true;
    }
  };
  Process();
  EXPECT_EQ(Seen, (std::vector<int>{3, -1, 5}));
}

// ---- The window ---------------------------------------------------------------------------------

TEST_F(MenusTest, OpensAsAPopupWindowAtThePointAndGoesAway) {
  const TPoint At = QueueRightClick();
  // Down highlights the first item, so the capture below shows a highlighted row.
  Queue(Event::KeyDown(VK_DOWN));
  kv::raster::Surface Shot;
  TRect Bounds{};
  kv::backend::WindowKind Kind{};
  bool Looked = false;
  // The look is taken on the first call, while the menu window still exists; Escape then closes
  // it. Returning false on a later call gives no further input.
  Application->OnNeedInput = [&] {
    if (Looked) return false;
    Looked = true;
    const kv::backend::WindowId W = Menu->WindowId();
    Kind = Headless().KindOf(W);
    Bounds = Headless().WindowBounds(W);
    Shot = Headless().CaptureScreen();
    Queue(Event::KeyDown(VK_ESCAPE));
    return true;
  };
  Process();
  EXPECT_EQ(Kind, kv::backend::WindowKind::Popup);
  EXPECT_EQ(Bounds.left, At.x);
  EXPECT_EQ(Bounds.top, At.y);
  // After Escape the menu's window is gone from the z-order.
  EXPECT_EQ(Headless().ZOrder().size(), 1u); // the form's window only
  ASSERT_GT(Shot.Width, 0);
  // The raised edge: light and highlight rings at the top left, dark shadow and shadow at the
  // bottom right; the menu colour inside; the highlighted first item.
  const auto At_ = [&](int X, int Y) { return static_cast<TColor>(Shot.At(X, Y)); };
  // Row top+5 is used so the samples fall on the side edges and not on the top corners: the two
  // outer columns on each side.
  EXPECT_EQ(At_(Bounds.left, Bounds.top + 5), ColorToRGB(cl3DLight));
  EXPECT_EQ(At_(Bounds.left + 1, Bounds.top + 5), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At_(Bounds.right - 1, Bounds.top + 5), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(At_(Bounds.right - 2, Bounds.top + 5), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At_(Bounds.left + 2, Bounds.top + 2), ColorToRGB(clMenu));
  // Row Border+1 lies inside the first item's rectangle, which VK_DOWN highlighted.
  EXPECT_EQ(At_(Bounds.left + 5, Bounds.top + MenuMetrics::Border + 1), ColorToRGB(clHighlight));
  const TPoint Separator = ItemCentre(At, 1);
  // A separator is a shadow line directly above a highlight line at its centre row.
  EXPECT_EQ(At_(Separator.x, Separator.y - 1), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At_(Separator.x, Separator.y), ColorToRGB(clBtnHighlight));
}

TEST_F(MenusTest, CheckedItemShowsATick) {
  Menu->Items()->Items(0)->SetChecked(true);
  const TPoint At = QueueRightClick();
  kv::raster::Surface Shot;
  bool Looked = false;
  Application->OnNeedInput = [&] {
    if (Looked) return false;
    Looked = true;
    Shot = Headless().CaptureScreen();
    Queue(Event::KeyDown(VK_ESCAPE));
    return true;
  };
  Process();
  TBitmap Measure;
  const TRect R = LayoutMenu(Menu->Items(), Measure.Canvas()).ItemRects[0];
  int Ink = 0;
  // This counts text-coloured pixels in the check column of item 0. More than 10 needs a drawn
  // mark, not a stray pixel.
  for (int X = At.x + R.left; X < At.x + R.left + MenuMetrics::CheckColumn; ++X)
    for (int Y = At.y + R.top; Y < At.y + R.bottom; ++Y)
      Ink += Shot.At(X, Y) == ColorToRGB(clMenuText);
  EXPECT_GT(Ink, 10);
}

TEST_F(MenusTest, PopupInCodeReturnsAfterTheClick) {
  Queue(Event::KeyDown('C'));
  // Popup from code returns only after the menu has closed. The queued 'C' matches only Close
  // here, so it chooses at once.
  Menu->Popup(200, 200);
  EXPECT_EQ(Clicked, std::vector<String>{"&Close"});
}

TEST_F(MenusTest, MenuWithoutVisibleItemsDoesNotOpen) {
  TPopupMenu Empty(nullptr);
  // An empty menu must return without opening; an open menu with nothing queued would throw, as
  // the next test shows.
  Empty.Popup(10, 10); // no input queued: an opened menu would raise for want of input
  auto* Hidden = new TMenuItem(nullptr);
  Hidden->SetVisible(false);
  Empty.Items()->Add(Hidden);
  // A menu whose only item is hidden also counts as empty and does not open.
  Empty.Popup(10, 10);
  EXPECT_FALSE(Empty.IsOpen());
}

TEST_F(MenusTest, RunningOutOfInputRaisesAndCleansUp) {
  // Nothing is queued, so the open menu runs out of input and throws EInvalidOperation.
  EXPECT_THROW(Menu->Popup(10, 10), EInvalidOperation);
  EXPECT_FALSE(Menu->IsOpen());
  EXPECT_EQ(Headless().ZOrder().size(), 1u);
  // OnEvent is left empty, so no handler of the closed menu stays installed.
  EXPECT_FALSE(static_cast<bool>(Application->OnEvent));
}

TEST_F(MenusTest, OnPopupRunsFirstAndMayChangeTheItems) {
  // OnPopup runs before any input is handled, so the enabled Save can be chosen by 'S'.
  Menu->OnPopup = [&](TObject*) { Menu->Items()->Items(2)->SetEnabled(true); };
  Queue(Event::KeyDown('S'));
  Menu->Popup(10, 10);
  EXPECT_EQ(Clicked, std::vector<String>{"&Save"});
}

// ---- Placement ----------------------------------------------------------------------------------

struct PlaceCase {
  TPoint At;
  TRect Expected;
};

TEST(MenuPlacement, FlipsAndStaysOnTheScreen) {
  const SIZE Screen{1024, 768};
  const SIZE Size{100, 50};
  // When the menu would cross the right or bottom edge, it ends at the point instead. For example,
  // x 1000 with width 100 gives 900 to 1000.
  const PlaceCase Cases[] = {
      {{10, 20}, {10, 20, 110, 70}},        // fits right and below
      {{1000, 20}, {900, 20, 1000, 70}},    // flips to the left of the point
      {{10, 750}, {10, 700, 110, 750}},     // flips above it
      {{1000, 750}, {900, 700, 1000, 750}}, // both
      {{50, 30}, {50, 30, 150, 80}},
  };
  for (const PlaceCase& C : Cases)
    EXPECT_EQ(PlaceMenu(C.At, Size, Screen), C.Expected) << C.At.x << "," << C.At.y;
  // A menu wider than the screen is pinned at x 0 and keeps its full width.
  EXPECT_EQ(PlaceMenu(Point(10, 10), SIZE{2000, 50}, Screen), Rect(0, 10, 2000, 60));
}

TEST(MenuLayoutTest, ItemsStackInsideTheBorder) {
  TMenuItem Root(nullptr);
  for (const char* Caption : {"&One", "-", "Two"}) {
    auto* Item = new TMenuItem(nullptr);
    Item->SetCaption(Caption);
    Root.Add(Item);
  }
  // The hidden item keeps its slot with an empty rectangle, so ItemRects indices stay equal to
  // item indices.
  Root.Items(2)->SetVisible(false);
  TBitmap Measure;
  const TMenuLayout L = LayoutMenu(&Root, Measure.Canvas());
  ASSERT_EQ(L.ItemRects.size(), 3u);
  // "Wg" measures a line with both an ascender and a descender.
  const int LineHeight = Measure.Canvas()->TextHeight("Wg");
  // The border is 3 pixels on every side; a text item is one line plus ItemPadding tall.
  EXPECT_EQ(L.ItemRects[0], Rect(3, 3, L.Size.cx - 3, 3 + LineHeight + MenuMetrics::ItemPadding));
  EXPECT_EQ(L.ItemRects[1].top, L.ItemRects[0].bottom);
  EXPECT_EQ(L.ItemRects[1].bottom - L.ItemRects[1].top, MenuMetrics::SeparatorHeight);
  EXPECT_EQ(L.ItemRects[2], TRect{});
  // The height ends 3 pixels below the last visible item, since the hidden one takes no room.
  EXPECT_EQ(L.Size.cy, L.ItemRects[1].bottom + 3);
}

// ---- The item tree ------------------------------------------------------------------------------

TEST(MenuItems, TreeOperationsAndErrors) {
  TPopupMenu Menu(nullptr);
  auto* A = new TMenuItem(nullptr);
  auto* B = new TMenuItem(nullptr);
  auto* Sub = new TMenuItem(nullptr);
  Menu.Items()->Add(A);
  // Insert(0, B) puts B before the already added A.
  Menu.Items()->Insert(0, B);
  A->Add(Sub);
  EXPECT_EQ(Menu.Items()->Count(), 2);
  EXPECT_EQ(Menu.Items()->Items(0), B);
  // Sub finds the menu through A, two levels up.
  EXPECT_EQ(Sub->GetParentMenu(), &Menu);
  EXPECT_EQ(Sub->GetParentComponent(), A);
  EXPECT_EQ(A->GetParentComponent(), &Menu);
  // An item that already has a parent is refused, not moved.
  EXPECT_THROW(Menu.Items()->Add(Sub), EInvalidOperation); // already in a menu
  EXPECT_THROW(Sub->Add(nullptr), EInvalidOperation);
  Menu.Items()->Remove(A);
  // After Remove, A has no parent, but it still contains Sub, so adding A to Sub would form a
  // cycle.
  EXPECT_THROW(Sub->Add(A), EInvalidOperation); // A would contain itself
  EXPECT_THROW(Menu.Items()->Items(5), EListError);
  EXPECT_EQ(A->Parent(), nullptr);
  // A is out of the menu now, so the test deletes it itself.
  delete A; // takes Sub with it
  delete B; // leaves the menu
  EXPECT_EQ(Menu.Items()->Count(), 0);
}

TEST(MenuItems, OwnerAndMenuCanGoInEitherOrder) {
  auto* Owner = new TComponent(nullptr);
  auto* Menu = new TPopupMenu(Owner);
  auto* Item = new TMenuItem(Owner);
  Menu->Items()->Add(Item);
  // The menu deletes its items, and each removes itself from its owner, so the owner is left
  // empty.
  delete Menu; // deletes the item, which leaves its owner
  EXPECT_EQ(Owner->ComponentCount(), 0);
  delete Owner;

  Owner = new TComponent(nullptr);
  Menu = new TPopupMenu(Owner);
  Item = new TMenuItem(Owner);
  Menu->Items()->Add(Item);
  // In the other order the owner deletes the item, which leaves the menu before the menu itself
  // goes.
  delete Owner; // the item goes first (last created), leaving the menu
}

TEST(MenuItems, ClickFiresForEnabledItemsOnly) {
  TMenuItem Item(nullptr);
  int Clicks = 0;
  Item.OnClick = [&](TObject*) { ++Clicks; };
  Item.Click();
  Item.SetEnabled(false);
  // Click on a disabled item does not call OnClick, so the count stays 1.
  Item.Click();
  EXPECT_EQ(Clicks, 1);
}

TEST(MenuItems, PopupComponentIsForgottenWhenItGoes) {
  TPopupMenu Menu(nullptr);
  auto* C = new TComponent(nullptr);
  Menu.SetPopupComponent(C);
  // Deleting C must reach the menu, which drops its reference rather than keep a dangling pointer.
  delete C;
  EXPECT_EQ(Menu.PopupComponent(), nullptr);
}

// ---- Form descriptions --------------------------------------------------------------------------

class TMenuHolder : public TComponent {
  // KV_CLASS gives the holder the type information that reading by class name needs.
  KV_CLASS(TMenuHolder, TComponent)
public:
  using TComponent::TComponent;
};

// This runs at static initialisation, so TMenuHolder can be found by name before any test reads a
// description.
const bool HolderRegistered = [] {
  RegisterClass<TMenuHolder>();
  return true;
}();

TEST(MenuDescriptions, ItemsAreChildObjectsOfTheirMenu) {
  const String Text = "object Holder: TMenuHolder\n"
                      "  object PopupMenu1: TPopupMenu\n"
                      "    object Open1: TMenuItem\n"
                      "      Caption = '&Open'\n"
                      "      object Sub1: TMenuItem\n"
                      "        Caption = 'Sub'\n"
                      "        Checked = True\n"
                      "      end\n"
                      "    end\n"
                      "    object N1: TMenuItem\n"
                      "      Caption = '-'\n"
                      "      Enabled = False\n"
                      "      Visible = False\n"
                      "    end\n"
                      "  end\n"
                      "end\n";
  TMenuHolder Holder(nullptr);
  // The text is read into the existing Holder; the nested objects become the menu and its item
  // tree.
  ReadComponentText(Text, &Holder);
  auto* Menu = dynamic_cast<TPopupMenu*>(Holder.FindComponent("PopupMenu1"));
  ASSERT_NE(Menu, nullptr);
  ASSERT_EQ(Menu->Items()->Count(), 2);
  EXPECT_EQ(Menu->Items()->Items(0)->Caption(), "&Open");
  ASSERT_EQ(Menu->Items()->Items(0)->Count(), 1);
  EXPECT_TRUE(Menu->Items()->Items(0)->Items(0)->Checked());
  EXPECT_TRUE(Menu->Items()->Items(1)->IsLine());
  EXPECT_FALSE(Menu->Items()->Items(1)->Enabled());
  // Writing gives back the text exactly, so property order and omitted defaults match the reader's
  // form.
  EXPECT_EQ(WriteComponentText(&Holder), Text);
}

TEST(MenuDescriptions, AnItemOutsideAMenuIsRefused) {
  const String Text = "object Holder: TMenuHolder\n"
                      "  object X: TMenuHolder\n"
                      "    object Open1: TMenuItem\n"
                      "    end\n"
                      "  end\n"
                      "end\n";
  TMenuHolder Holder(nullptr);
  // A TMenuItem directly under something that is not a menu or an item makes the read fail with
  // EReadError.
  EXPECT_THROW(ReadComponentText(Text, &Holder), EReadError);
}

} // namespace
