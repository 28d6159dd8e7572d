// The list box through the headless screen: choosing by mouse, keys and first letters in the
// three selection modes, owner-drawn rows of their own heights, a hundred thousand items of
// which only the visible rows are drawn, the wheel and the scroll bar, the stored properties,
// and the look of its rows.

#include "StdCtrls.h"
#include "Streaming.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::KeyModifiers;

class ListBoxTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    List = new TListBox(Form);
    List->SetName("List");
    List->SetParent(Form);
    List->SetBounds(20, 20, 120, 69); // five rows of 13 inside the edge
    for (const char* S :
         {"Apfel", "Birne", "Avocado", "Kirsche", "Banane", "Dattel", "Erdbeere", "Feige"})
      List->Items()->Add(S);
    List->OnClick = [this](TObject*) { ++Clicks; };
    List->SetFocus();
    Process();
  }
  // The client point in the middle of row Row (counted from the top row that shows).
  TPoint Row(int Row) { return ScreenPoint(List, 30, 2 + Row * 13 + 6); }
  std::vector<int> SelectedItems() {
    std::vector<int> Result;
    for (int I = 0; I < List->Items()->Count(); ++I)
      if (List->Selected(I)) Result.push_back(I);
    return Result;
  }

  TListBox* List = nullptr;
  int Clicks = 0;
};

TEST_F(ListBoxTest, KeysAndLettersChooseInASingleSelectionList) {
  struct TCase {
    int From;
    WORD Key; // 0: type Letter
    const char* Letter;
    int To;
  };
  const TCase Cases[] = {
      {-1, VK_DOWN, "", 0}, {0, VK_DOWN, "", 1}, {1, VK_UP, "", 0},   {0, VK_UP, "", 0},
      {0, VK_END, "", 7},   {7, VK_HOME, "", 0}, {0, VK_NEXT, "", 4}, {6, VK_PRIOR, "", 2},
      {0, 0, "a", 2},       {2, 0, "A", 0},      {0, 0, "k", 3},      {3, 0, "z", 3},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(Format("from %d key %d letter %s", C.From, static_cast<int>(C.Key), C.Letter));
    List->SetItemIndex(C.From);
    Clicks = 0;
    if (C.Key != 0)
      Key(C.Key);
    else
      Type(C.Letter);
    EXPECT_EQ(List->ItemIndex(), C.To);
    EXPECT_EQ(Clicks, C.From == C.To ? 0 : 1);
    EXPECT_EQ(List->SelCount(), 1);
  }
}

TEST_F(ListBoxTest, MouseChoosesDragsAndScrolls) {
  int DoubleClicks = 0;
  List->OnDblClick = [&](TObject*) { ++DoubleClicks; };
  MoveTo(Row(2));
  Press();
  EXPECT_EQ(List->ItemIndex(), 2);
  MoveTo(Row(4));
  EXPECT_EQ(List->ItemIndex(), 4);
  // Below the list the drag reaches the item beyond the last row, which scrolls into view.
  MoveTo(ScreenPoint(List, 30, 90));
  Release();
  EXPECT_EQ(List->ItemIndex(), 5);
  EXPECT_EQ(List->TopIndex(), 1);
  EXPECT_EQ(Clicks, 3);
  MoveTo(Row(0));
  DoubleClick();
  EXPECT_EQ(DoubleClicks, 1);
  // The wheel scrolls three rows a notch, no further than the last page.
  const TPoint At = ScreenPoint(List, 30, 30);
  Queue(Event::MouseWheel(-120, POINT{At.x, At.y}));
  Process();
  EXPECT_EQ(List->TopIndex(), 3);
  Queue(Event::MouseWheel(240, POINT{At.x, At.y}));
  Process();
  EXPECT_EQ(List->TopIndex(), 0);
  // The scroll bar's down arrow steps a row, and held, a row more after a pause.
  MoveTo(ScreenPoint(List, 110, 60));
  Press();
  EXPECT_EQ(List->TopIndex(), 1);
  Headless().AdvanceClock(TScrollRepeat::FirstDelay);
  Process();
  Release();
  EXPECT_EQ(List->TopIndex(), 2);
  List->SetTopIndex(1);
  EXPECT_EQ(List->ItemIndex(), 1); // the double click chose row 0, which showed item 1
}

TEST_F(ListBoxTest, MultipleAndExtendedSelection) {
  List->SetMultiSelect(true);
  List->SetExtendedSelect(false);
  MoveTo(Row(1));
  Press();
  Release();
  MoveTo(Row(3));
  Press();
  Release();
  EXPECT_EQ(SelectedItems(), (std::vector<int>{1, 3}));
  Key(VK_UP); // moves the focus only
  Key(VK_SPACE);
  EXPECT_EQ(SelectedItems(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(List->ItemIndex(), 2);
  List->SetExtendedSelect(true);
  List->ClearSelection();
  struct TStep {
    int Row;
    KeyModifiers Mods;
    std::vector<int> Selected;
  };
  const TStep Steps[] = {{1, {}, {1}},
                         {3, ShiftKey, {1, 2, 3}},
                         {4, CtrlKey, {1, 2, 3, 4}},
                         {2, CtrlKey, {1, 3, 4}},
                         {0, ShiftKey, {0, 1, 2}},
                         {4, {}, {4}}};
  for (const TStep& S : Steps) {
    SCOPED_TRACE(Format("row %d", S.Row));
    MoveTo(Row(S.Row));
    Event Down =
        Event::MouseDown(kv::backend::MouseButton::Left, POINT{Row(S.Row).x, Row(S.Row).y});
    Down.Modifiers = S.Mods;
    Queue(Down);
    Event Up = Event::MouseUp(kv::backend::MouseButton::Left, POINT{Row(S.Row).x, Row(S.Row).y});
    Up.Modifiers = S.Mods;
    Queue(Up);
    Process();
    EXPECT_EQ(SelectedItems(), S.Selected);
  }
  Key(VK_DOWN, ShiftKey);
  EXPECT_EQ(SelectedItems(), (std::vector<int>{4, 5}));
  EXPECT_EQ(List->SelCount(), 2);
  List->SelectAll();
  EXPECT_EQ(List->SelCount(), 8);
}

TEST_F(ListBoxTest, BadIndexes) {
  EXPECT_THROW(List->Selected(8), EListError);
  EXPECT_THROW(List->SetSelected(-1, true), EListError);
  List->SetItemIndex(3);
  List->SetItemIndex(99);
  EXPECT_EQ(List->ItemIndex(), -1);
  List->SetItemIndex(7);
  List->Items()->Delete(7);
  EXPECT_EQ(List->ItemIndex(), -1);
  List->Items()->Clear();
  EXPECT_EQ(List->ItemAtPos(Point(30, 10), true), -1);
  EXPECT_EQ(List->ItemAtPos(Point(30, 10), false), 0);
  Key(VK_DOWN); // nothing to choose
  EXPECT_EQ(List->ItemIndex(), -1);
}

TEST_F(ListBoxTest, HundredThousandItemsPaintOnlyTheVisibleRows) {
  List->SetStyle(lbOwnerDrawFixed);
  List->SetItemHeight(13);
  std::vector<int> Drawn;
  List->OnDrawItem = [&](TWinControl*, int Index, TRect, TOwnerDrawState) {
    Drawn.push_back(Index);
  };
  List->Items()->BeginUpdate();
  for (int I = 8; I < 100000; ++I)
    List->Items()->Add("Item " + std::to_string(I));
  List->Items()->EndUpdate();
  List->SetItemIndex(99999);
  Drawn.clear();
  List->Repaint();
  EXPECT_EQ(List->TopIndex(), 99995);
  EXPECT_EQ(Drawn, (std::vector<int>{99995, 99996, 99997, 99998, 99999}));
  Key(VK_HOME);
  EXPECT_EQ(List->TopIndex(), 0);
}

TEST_F(ListBoxTest, OwnerDrawnRowsOfTheirOwnHeights) {
  // Rows are measured when the style asks for it (and when the items change).
  List->OnMeasureItem = [](TWinControl*, int Index, int& Height) { Height = 10 + Index * 2; };
  List->SetStyle(lbOwnerDrawVariable);
  std::vector<std::pair<int, TOwnerDrawState>> Drawn;
  List->OnDrawItem = [&](TWinControl*, int Index, TRect R, TOwnerDrawState State) {
    EXPECT_EQ(R.bottom - R.top, 10 + Index * 2);
    Drawn.emplace_back(Index, State);
  };
  List->SetItemIndex(1);
  Drawn.clear();
  List->Repaint();
  // 10 + 12 + 14 + 16 = 52 of 65 pixels; the fifth row (18) shows in part.
  ASSERT_EQ(Drawn.size(), 5u);
  EXPECT_TRUE(Drawn[1].second.Contains(odSelected));
  EXPECT_TRUE(Drawn[1].second.Contains(odFocused));
  EXPECT_FALSE(Drawn[0].second.Contains(odSelected));
  EXPECT_EQ(List->ItemRect(2).top, 2 + 22);
  EXPECT_EQ(List->ItemAtPos(Point(30, 2 + 22), true), 2);
  Key(VK_END);
  // The last rows (24 + 22 = 46, + 20 = 66 too many) fill the last page from item 6.
  EXPECT_EQ(List->TopIndex(), 6);
}

TEST_F(ListBoxTest, DescriptionsKeepItsProperties) {
  List->SetMultiSelect(true);
  List->SetSorted(true);
  const String Text = WriteComponentText(List);
  EXPECT_NE(Text.find("MultiSelect = True"), String::npos);
  EXPECT_NE(Text.find("'Apfel'"), String::npos);
  // ItemIndex may come before the items it chooses.
  auto* Read = dynamic_cast<TListBox*>(TReader::ReadNew(
      "object L: TListBox\n ItemIndex = 1\n Style = lbOwnerDrawFixed\n ItemHeight = 20\n"
      " Items.Strings = ('a' 'b')\nend\n",
      Form));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->ItemIndex(), 1);
  EXPECT_EQ(Read->ItemHeight(), 20);
  EXPECT_EQ(Read->Style(), lbOwnerDrawFixed);
}

TEST_F(ListBoxTest, ClassicLook) {
  List->SetItemIndex(1);
  Process();
  // The sunken edge, a white row, the selected row in highlight with its focus ring (every other
  // pixel of the ring inverted), the scroll bar on the right.
  EXPECT_EQ(Pixel(20, 20), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(21, 21), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(Pixel(20 + 80, 22 + 6), ColorToRGB(clWindow));
  EXPECT_EQ(Pixel(20 + 80, 22 + 13 + 6), ColorToRGB(clHighlight));
  EXPECT_NE(Pixel(22, 22 + 13), Pixel(23, 22 + 13));
  EXPECT_EQ(Pixel(20 + 120 - 2 - 16, 22), ColorToRGB(cl3DLight));
  List->SetFocus();
  Form->SetFocus();
  Process();
  EXPECT_EQ(Pixel(20 + 80, 22 + 13 + 6),
            ColorToRGB(clHighlight)); // the selection stays without the focus
}

} // namespace
