// The drop-down list box through the headless screen: the keys of the closed box, first
// letters, opening and choosing in the popup list with keys and mouse, scrolling a long list,
// OnChange, the stored properties and the look of the closed box and the open list.

#include "StdCtrls.h"
#include "Streaming.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::KeyModifiers;
using kv::backend::MouseButton;

class StdComboTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    Box = new TComboBox(Form);
    Box->SetName("Combo");
    Box->SetParent(Form);
    Box->SetBounds(20, 20, 120, 21);
    for (const char* S : {"Apfel", "Birne", "Avocado", "Kirsche", "ähnlich"})
      Box->Items()->Add(S);
    Box->OnChange = [this](TObject*) { Changes.push_back(Box->ItemIndex()); };
    Box->SetFocus();
    Process();
  }

  // Runs one step whenever the open list's loop has handled its input; after the last step no
  // more input comes, so a list still open then is an error.
  void WhileOpen(std::vector<std::function<void()>> Steps) {
    Application->OnNeedInput = [this, Steps = std::move(Steps), Next = std::size_t{0}]() mutable {
      if (!Box->DroppedDown() || Next >= Steps.size()) return false;
      Steps[Next++]();
      return true;
    };
  }
  // The screen point of row Index of the open list (its top row shows item Top).
  TPoint ListRow(int Row) {
    const TRect L = Headless().WindowBounds(Box->ListWindow());
    return Point(L.left + 20, L.top + 1 + Row * Box->ItemHeight() + Box->ItemHeight() / 2);
  }

  TComboBox* Box = nullptr;
  std::vector<int> Changes;
};

// ---- The closed box ---------------------------------------------------------------------------

TEST_F(StdComboTest, KeysOfTheClosedBoxStepThroughTheItems) {
  struct TCase {
    int From;
    WORD Key;
    int To;
  };
  const TCase Cases[] = {
      {-1, VK_DOWN, 0}, {0, VK_DOWN, 1}, {1, VK_RIGHT, 2}, {2, VK_UP, 1},
      {1, VK_LEFT, 0},  {0, VK_UP, 0},   {0, VK_END, 4},   {4, VK_DOWN, 4},
      {4, VK_HOME, 0},  {0, VK_NEXT, 4}, {4, VK_PRIOR, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(Format("from %d key %d", C.From, static_cast<int>(C.Key)));
    Box->SetItemIndex(C.From);
    Changes.clear();
    Key(C.Key);
    EXPECT_EQ(Box->ItemIndex(), C.To);
    EXPECT_EQ(Changes, C.From == C.To ? std::vector<int>{} : std::vector<int>{C.To});
    EXPECT_FALSE(Box->DroppedDown());
  }
}

TEST_F(StdComboTest, TypedFirstLettersCycleThroughMatchingItems) {
  const std::vector<std::pair<String, int>> Steps = {
      {"a", 0}, {"a", 2}, {"A", 0}, {"k", 3}, {"ä", 4}, {"z", 4}, {"b", 1},
  };
  for (const auto& [Typed, Expected] : Steps) {
    Type(Typed);
    EXPECT_EQ(Box->ItemIndex(), Expected) << Typed;
  }
  EXPECT_EQ(Changes, (std::vector<int>{0, 2, 0, 3, 4, 1}));
}

TEST_F(StdComboTest, CodeChangesNeitherFireOnChangeNorKeepAnIndexOutsideTheItems) {
  Box->SetItemIndex(3);
  EXPECT_EQ(Box->Text(), "Kirsche");
  Box->SetItemIndex(7);
  EXPECT_EQ(Box->ItemIndex(), -1);
  EXPECT_EQ(Box->Text(), "");
  Box->SetItemIndex(4);
  Box->Items()->Delete(4);
  EXPECT_EQ(Box->ItemIndex(), -1) << "the chosen item went away";
  EXPECT_TRUE(Changes.empty());
}

// ---- The open list ----------------------------------------------------------------------------

TEST_F(StdComboTest, ClickAltDownAndF4OpenTheListOnTheChosenItem) {
  struct TCase {
    const char* Way;
    std::function<void()> Open;
  };
  const TCase Cases[] = {
      {"click", [&] { QueueClick(Centre(Box)); }},
      {"Alt+Down", [&] { QueueKey(VK_DOWN, AltKey); }},
      {"Alt+Up", [&] { QueueKey(VK_UP, AltKey); }},
      {"F4", [&] { QueueKey(VK_F4); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Way);
    Box->SetItemIndex(1);
    kv::backend::WindowKind Kind{};
    TRect Bounds{};
    int Highlighted = -2;
    WhileOpen({[&] {
      Kind = Headless().KindOf(Box->ListWindow());
      Bounds = Headless().WindowBounds(Box->ListWindow());
      Highlighted = Box->HighlightedIndex();
      QueueKey(VK_ESCAPE);
    }});
    C.Open();
    Process();
    EXPECT_EQ(Kind, kv::backend::WindowKind::Popup);
    const TPoint Below = Box->ClientToScreen(Point(0, Box->Height()));
    EXPECT_EQ(Bounds, Rect(Below.x, Below.y, Below.x + 120, Below.y + 5 * Box->ItemHeight() + 2));
    EXPECT_EQ(Highlighted, 1);
    EXPECT_FALSE(Box->DroppedDown());
    EXPECT_EQ(Box->ItemIndex(), 1) << "Escape changes nothing";
  }
  EXPECT_TRUE(Changes.empty());
}

TEST_F(StdComboTest, KeysInTheOpenListMoveTheHighlightAndChoose) {
  struct TCase {
    std::vector<std::pair<WORD, KeyModifiers>> Keys;
    int Expected;
  };
  const TCase Cases[] = {
      {{{VK_DOWN, {}}, {VK_DOWN, {}}, {VK_RETURN, {}}},
       1}, // from no item, the first step is item 0
      {{{VK_END, {}}, {VK_UP, {}}, {VK_F4, {}}}, 3},
      {{{VK_HOME, {}}, {VK_DOWN, AltKey}}, 0},
      {{{VK_DOWN, {}}, {VK_ESCAPE, {}}}, -1},
  };
  for (const TCase& C : Cases) {
    Box->SetItemIndex(-1);
    Changes.clear();
    WhileOpen({[&] {
      for (const auto& [K, M] : C.Keys)
        QueueKey(K, M);
    }});
    Key(VK_F4);
    EXPECT_FALSE(Box->DroppedDown());
    EXPECT_EQ(Box->ItemIndex(), C.Expected);
    EXPECT_EQ(Changes, C.Expected < 0 ? std::vector<int>{} : std::vector<int>{C.Expected});
  }
}

TEST_F(StdComboTest, TheMouseChoosesAnItemAndAPressOutsideCloses) {
  WhileOpen({[&] { QueueClick(ListRow(3)); }});
  Click(Box);
  EXPECT_EQ(Box->ItemIndex(), 3);
  EXPECT_EQ(Changes, std::vector<int>{3});
  WhileOpen({[&] { QueueClick(ScreenPoint(Form, 350, 250)); }});
  Click(Box);
  EXPECT_FALSE(Box->DroppedDown());
  EXPECT_EQ(Box->ItemIndex(), 3);
  EXPECT_EQ(Changes, std::vector<int>{3});
}

TEST_F(StdComboTest, ALongListScrollsWithKeysWheelAndScrollBar) {
  Box->Items()->Clear();
  for (int I = 0; I < 20; ++I)
    Box->Items()->Add(Format("Item %d", I));
  EXPECT_EQ(Box->DropDownCount(), 8);
  TRect Bounds{};
  std::vector<std::uint32_t> RowColours;
  const auto TopRowColour = [&] {
    const auto Shot = Headless().CaptureWindow(Box->ListWindow());
    // Right of any text, left of the scroll bar.
    return Shot.At(Shot.Width - 1 - TCustomComboBox::ButtonWidth - 3, 1 + Box->ItemHeight() / 2);
  };
  WhileOpen({[&] {
               Bounds = Headless().WindowBounds(Box->ListWindow());
               QueueKey(VK_END);
             },
             [&] {
               // Item 19 is highlighted at the bottom row; the top row shows item 12.
               RowColours.push_back(TopRowColour());
               Queue(Event::MouseWheel(120 * 4, ListRow(0)));
             },
             [&] {
               RowColours.push_back(TopRowColour());
               // The scroll bar's down arrow scrolls one row.
               QueueClick(Point(Bounds.right - 5, Bounds.bottom - 5));
             },
             [&] { QueueClick(ListRow(0)); }});
  Key(VK_F4);
  EXPECT_EQ(Bounds.bottom - Bounds.top, 8 * Box->ItemHeight() + 2);
  EXPECT_EQ(RowColours, (std::vector<std::uint32_t>{ColorToRGB(clWindow), ColorToRGB(clWindow)}));
  // End showed 12..19, the wheel went up to 0, the arrow down by one: the top row is item 1.
  EXPECT_EQ(Box->ItemIndex(), 1);
}

// A handler that raises inside the open list's loop closes the list and reaches the caller.
TEST_F(StdComboTest, AnExceptionInsideTheListLoopClosesTheList) {
  Application->OnNeedInput = [&]() -> bool { throw EInvalidOperation("caller gives up"); };
  EXPECT_THROW(Box->DropDown(), EInvalidOperation);
  EXPECT_FALSE(Box->DroppedDown());
  EXPECT_EQ(Headless().ZOrder().size(), 1u) << "the list's window is gone";
}

// ---- Look -------------------------------------------------------------------------------------

TEST_F(StdComboTest, ClosedBoxShowsEdgeButtonAndTheFocusedChoice) {
  Box->SetItemIndex(0);
  const TRect B = Box->BoundsRect();
  const TRect Button = Box->ButtonRect();
  EXPECT_EQ(Button, Rect(120 - 2 - 16, 2, 118, 19));
  EXPECT_EQ(Pixel(B.left, B.top + 10), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(B.left + 1, B.top + 10), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(Pixel(B.right - 1, B.top + 10), ColorToRGB(clBtnHighlight));
  // The button's raised edge and the arrow's middle.
  EXPECT_EQ(Pixel(B.left + Button.left, B.top + 10), ColorToRGB(cl3DLight));
  EXPECT_EQ(Pixel(B.left + Button.left + 1, B.top + 10), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(B.left + Button.right - 1, B.top + 10), ColorToRGB(cl3DDkShadow));
  const int ArrowX = B.left + (Button.left + Button.right) / 2;
  const int ArrowY = B.top + (Button.top + Button.bottom) / 2;
  EXPECT_EQ(Pixel(ArrowX, ArrowY), ColorToRGB(clBtnText));
  EXPECT_EQ(Pixel(ArrowX, ArrowY - 3), ColorToRGB(clBtnFace));
  // Focused: the text area is highlighted inside a focus ring (right of the text).
  EXPECT_EQ(Pixel(B.left + 90, B.top + 6), ColorToRGB(clHighlight));
  auto* Other = new TEdit(Form);
  Other->SetParent(Form);
  Other->SetBounds(20, 100, 100, 21);
  Other->SetFocus();
  EXPECT_EQ(Pixel(B.left + 90, B.top + 6), ColorToRGB(clWindow));
}

// ---- Form descriptions --------------------------------------------------------------------------

TEST_F(StdComboTest, ItemsAndIndexRoundTripWhateverTheirOrder) {
  const String Text = "object C: TComboBox\n"
                      "  Left = 1\n  Top = 2\n  Width = 100\n  Height = 21\n"
                      "  Style = csDropDownList\n  ItemIndex = 1\n"
                      "  Items.Strings = (\n    'eins'\n    'zwei')\nend\n";
  std::unique_ptr<TComponent> C(TReader::ReadNew(Text));
  auto* Read = dynamic_cast<TComboBox*>(C.get());
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Items()->Count(), 2);
  EXPECT_EQ(Read->ItemIndex(), 1);
  EXPECT_EQ(Read->Text(), "zwei");
  const String Written = WriteComponentText(Read);
  EXPECT_NE(Written.find("Style = csDropDownList"), String::npos) << Written;
  std::unique_ptr<TComponent> Again(TReader::ReadNew(Written));
  EXPECT_EQ(WriteComponentText(Again.get()), Written);
}

TEST_F(StdComboTest, OtherStylesAreRefusedWithTheLine) {
  for (const char* Style : {"csDropDown", "csSimple", "csOwnerDrawFixed"}) {
    SCOPED_TRACE(Style);
    try {
      std::unique_ptr<TComponent> C(
          TReader::ReadNew(Format("object C: TComboBox\n  Style = %s\nend\n", Style)));
      ADD_FAILURE() << "read without complaint";
    } catch (const EReadError& E) {
      EXPECT_NE(E.Message().find("Line 2"), String::npos) << E.Message();
    }
  }
}

} // namespace
