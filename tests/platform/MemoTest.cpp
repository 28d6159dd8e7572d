// The memo through the headless screen: its lines and text, typing and deleting across lines,
// the caret keys, selection by keys and mouse, the clipboard, undo, read-only and maximum
// length, word wrap, scrolling, the stored properties and its look.

#include "Clipbrd.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::KeyModifiers;

class MemoTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    Memo = new TMemo(Form);
    Memo->SetName("Memo");
    Memo->SetParent(Form);
    Memo->SetBounds(20, 20, 200, 69); // five rows of 13
    Memo->SetWordWrap(false);
    Memo->SetText("first line\nsecond\n\nfourth words here");
    Memo->OnChange = [this](TObject*) { ++Changes; };
    Memo->SetFocus();
    Changes = 0;
    Process();
  }
  std::vector<String> Lines() {
    std::vector<String> Result;
    for (int I = 0; I < Memo->Lines()->Count(); ++I)
      Result.push_back(Memo->Lines()->Strings(I));
    return Result;
  }
  // The caret as line, byte.
  std::pair<int, int> Caret() { return {Memo->CaretPos().y, Memo->CaretPos().x}; }

  TMemo* Memo = nullptr;
  int Changes = 0;
};

TEST_F(MemoTest, LinesAndTextFollowTheClassicBreaks) {
  struct TCase {
    const char* Text;
    std::vector<String> Lines;
  };
  const TCase Cases[] = {{"", {}},
                         {"a", {"a"}},
                         {"a\r\nb", {"a", "b"}},
                         {"a\rb\n", {"a", "b"}}, // a break at the end makes no line
                         {"a\n\r\nb", {"a", "", "b"}},
                         {"\n", {""}}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    Memo->SetText(C.Text);
    EXPECT_EQ(Lines(), C.Lines);
  }
  Memo->Lines()->Clear();
  Memo->Lines()->Add("one");
  Memo->Lines()->Add("two");
  Memo->Lines()->Insert(1, "between");
  EXPECT_EQ(Memo->Text(), "one\nbetween\ntwo\n");
  Memo->Lines()->Delete(0);
  Memo->Lines()->SetStrings(0, "replaced\nrest");
  EXPECT_EQ(Memo->Text(), "replaced\ntwo\n");
  EXPECT_THROW(Memo->Lines()->Strings(2), EListError);
  EXPECT_THROW(Memo->Lines()->Insert(4, "x"), EListError);
}

TEST_F(MemoTest, TypingAndDeletingAcrossLines) {
  Memo->SetCaretPos(Point(5, 0));
  Type("!");
  Key(VK_RETURN);
  EXPECT_EQ(Lines(), (std::vector<String>{"first!", " line", "second", "", "fourth words here"}));
  EXPECT_EQ(Caret(), std::make_pair(1, 0));
  Queue(Event::KeyDown(VK_BACK));
  Queue(Event::KeyDown(VK_BACK));
  Process();
  EXPECT_EQ(Lines()[0], "first line");
  Key(VK_END);
  Key(VK_DELETE); // joins the next line
  EXPECT_EQ(Lines()[0], "first linesecond");
  EXPECT_EQ(Changes, 5);
  EXPECT_TRUE(Memo->Modified());
  // Undo takes the last edit back and a second undo does it again.
  Key('Z', CtrlKey);
  EXPECT_EQ(Lines()[1], "second");
  Key('Z', CtrlKey);
  EXPECT_EQ(Lines()[0], "first linesecond");
  // A character of several bytes goes as one.
  Memo->SetText("aéz");
  Memo->SetCaretPos(Point(3, 0));
  Key(VK_LEFT);
  EXPECT_EQ(Caret(), std::make_pair(0, 1));
  Key(VK_DELETE);
  EXPECT_EQ(Memo->Text(), "az");
}

TEST_F(MemoTest, CaretKeys) {
  struct TCase {
    std::pair<int, int> From;
    WORD Key;
    KeyModifiers Mods;
    std::pair<int, int> To;
  };
  const TCase Cases[] = {
      {{0, 0}, VK_LEFT, {}, {0, 0}},       {{1, 0}, VK_LEFT, {}, {0, 10}},
      {{0, 10}, VK_RIGHT, {}, {1, 0}},     {{3, 17}, VK_RIGHT, {}, {3, 17}},
      {{0, 3}, VK_END, {}, {0, 10}},       {{0, 3}, VK_HOME, {}, {0, 0}},
      {{1, 3}, VK_HOME, CtrlKey, {0, 0}},  {{1, 3}, VK_END, CtrlKey, {3, 17}},
      {{3, 0}, VK_RIGHT, CtrlKey, {3, 7}}, {{3, 7}, VK_LEFT, CtrlKey, {3, 0}},
      {{3, 0}, VK_LEFT, CtrlKey, {2, 0}},  {{0, 0}, VK_DOWN, {}, {1, 0}},
      {{3, 2}, VK_UP, {}, {2, 0}},         {{0, 0}, VK_NEXT, {}, {3, 0}},
      {{3, 0}, VK_PRIOR, {}, {0, 0}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(Format("from %d,%d key %d", C.From.first, C.From.second, static_cast<int>(C.Key)));
    Memo->SetCaretPos(Point(C.From.second, C.From.first));
    Key(C.Key, C.Mods);
    EXPECT_EQ(Caret(), C.To);
  }
  // Down through a short line keeps the column it started from.
  Memo->SetCaretPos(Point(3, 1));
  Key(VK_DOWN);
  EXPECT_EQ(Caret(), std::make_pair(2, 0));
  Key(VK_DOWN);
  EXPECT_EQ(Caret().first, 3);
  EXPECT_GE(Caret().second, 2);
  EXPECT_LE(Caret().second, 4);
}

TEST_F(MemoTest, SelectionAndClipboard) {
  Memo->SetCaretPos(Point(6, 0));
  Key(VK_DOWN, ShiftKey);
  Key(VK_END, ShiftKey);
  EXPECT_EQ(Memo->SelStart(), 6);
  EXPECT_EQ(Memo->SelText(), "line\nsecond");
  EXPECT_EQ(Memo->SelLength(), 11);
  Key('X', CtrlKey);
  EXPECT_EQ(Clipboard()->AsText(), "line\nsecond");
  EXPECT_EQ(Lines()[0], "first ");
  Key(VK_END, CtrlKey);
  Key('V', CtrlKey);
  EXPECT_EQ(Lines().back(), "second");
  EXPECT_EQ(Lines()[Lines().size() - 2], "fourth words hereline");
  Clipboard()->SetAsText("a\r\nb");
  Key(VK_HOME, CtrlKey);
  Key('V', CtrlKey);
  EXPECT_EQ(Lines()[0], "a");
  EXPECT_EQ(Lines()[1], "bfirst ");
  Key('A', CtrlKey);
  EXPECT_EQ(Memo->SelLength(), static_cast<int>(Memo->Text().size()));
  Key(VK_LEFT, CtrlShift);
  EXPECT_EQ(Memo->SelStart(), 0);
  Memo->SetSelStart(2);
  Memo->SetSelLength(3);
  EXPECT_EQ(Memo->SelText(), "bfi");
}

TEST_F(MemoTest, ReadOnlyAndMaxLength) {
  Memo->SetReadOnly(true);
  Key('A', CtrlKey);
  Key('C', CtrlKey);
  Type("x");
  Key(VK_DELETE);
  Key('X', CtrlKey);
  EXPECT_EQ(Memo->Text(), "first line\nsecond\n\nfourth words here");
  EXPECT_EQ(Clipboard()->AsText(), Memo->Text());
  EXPECT_EQ(Changes, 0);
  Memo->SetReadOnly(false);
  Memo->SetText("abc\nd"); // five bytes, the break counted once
  Memo->SetMaxLength(7);
  Memo->SetCaretPos(Point(1, 1));
  Type("xyz");
  EXPECT_EQ(Memo->Text(), "abc\ndxy");
  Key(VK_RETURN);
  EXPECT_EQ(Memo->Text(), "abc\ndxy");
  Clipboard()->SetAsText("12345");
  Key('A', CtrlKey);
  Key('V', CtrlKey);
  EXPECT_EQ(Memo->Text(), "12345");
}

TEST_F(MemoTest, WrapPointsBreakBetweenWords) {
  // Every byte one pixel wide.
  const auto Width = [](int Start, int End) { return End - Start; };
  struct TCase {
    const char* Line;
    int Box;
    std::vector<int> Breaks;
  };
  const TCase Cases[] = {
      {"aaa bbb ccc", 7, {8}},
      {"aaa bbb ccc", 6, {4, 8}},
      {"aaa bbb ccc", 11, {}},
      {"aaa bbb   ", 3, {4}},
      {"aaaaaaaaaa", 4, {4, 8}},
      {"aa aaaaaaaa", 4, {3, 7}},
      {"", 1, {}},
      {"ab", 0, {1}}, // at least a character a row
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(Format("%s in %d", C.Line, C.Box));
    EXPECT_EQ(WrapPoints(C.Line, C.Box, Width), C.Breaks);
  }
}

TEST_F(MemoTest, WordWrapAndScrolling) {
  Memo->SetWordWrap(true);
  Memo->SetText(String(30, 'w') + " " + String(30, 'x') + " " + String(30, 'y'));
  EXPECT_GE(Memo->RowCount(), 3);
  const int Rows = Memo->RowCount();
  Key(VK_END, CtrlKey);
  EXPECT_EQ(Caret(), std::make_pair(0, 92));
  Key(VK_HOME);
  EXPECT_GT(Caret().second, 0); // the start of the last row, inside the line
  Memo->SetWordWrap(false);
  EXPECT_EQ(Memo->RowCount(), 1);
  Memo->SetWordWrap(true);
  EXPECT_EQ(Memo->RowCount(), Rows);
  // A long text scrolls to keep the caret in view, and the wheel and the bar scroll it.
  Memo->SetScrollBars(ssVertical);
  String Text;
  for (int I = 0; I < 100; ++I)
    Text += "line " + std::to_string(I) + "\n";
  Memo->SetText(Text);
  Key(VK_END, CtrlKey);
  EXPECT_EQ(Memo->TopRow(), 101 - 4); // 64 pixels of text box: four rows
  const TPoint At = ScreenPoint(Memo, 50, 30);
  Queue(Event::MouseWheel(120, POINT{At.x, At.y}));
  Process();
  EXPECT_EQ(Memo->TopRow(), 94);
  MoveTo(Memo, 190, 60); // the bar's down arrow
  Press();
  Release();
  EXPECT_EQ(Memo->TopRow(), 95);
  MoveTo(Memo, 4, 8);
  Press();
  Release();
  EXPECT_EQ(Caret(), std::make_pair(95, 0));
}

TEST_F(MemoTest, MouseSelects) {
  // Row 1 starts 3 + 13 down; a press, a drag to the end of the last row, a double click.
  MoveTo(Memo, 4, 3 + 13 + 6);
  Press();
  MoveTo(Memo, 190, 3 + 3 * 13 + 6);
  Release();
  EXPECT_EQ(Memo->SelText(), "second\n\nfourth words here");
  MoveTo(Memo, 4, 3 + 6);
  DoubleClick();
  EXPECT_EQ(Memo->SelText(), "first");
  // Dragging below the box scrolls on row by row.
  Memo->SetText(String(20, '\n'));
  MoveTo(Memo, 4, 8);
  Press();
  MoveTo(Memo, 4, 100);
  MoveTo(Memo, 4, 101);
  Release();
  EXPECT_GT(Memo->TopRow(), 0);
}

TEST_F(MemoTest, WantReturnsAndTabs) {
  auto* Default = new TButton(Form);
  Default->SetParent(Form);
  Default->SetBounds(250, 20, 75, 25);
  Default->SetDefault(true);
  int Pressed = 0;
  Default->OnClick = [&](TObject*) { ++Pressed; };
  Memo->SetFocus();
  Memo->SetText("");
  Memo->SetWantReturns(false);
  Key(VK_RETURN);
  EXPECT_EQ(Pressed, 1);
  EXPECT_EQ(Memo->Text(), "");
  Memo->SetWantTabs(true);
  Key(VK_TAB);
  EXPECT_EQ(Memo->Text(), "\t");
  EXPECT_TRUE(Memo->Focused());
}

TEST_F(MemoTest, DescriptionsKeepItsProperties) {
  Memo->SetScrollBars(ssBoth);
  Memo->SetWordWrap(true);
  Memo->SetMaxLength(40);
  const String Text = WriteComponentText(Memo);
  EXPECT_NE(Text.find("ScrollBars = ssBoth"), String::npos);
  EXPECT_NE(Text.find("'fourth words here'"), String::npos);
  EXPECT_EQ(Text.find("WordWrap"), String::npos);
  String Copy = Text;
  Copy.replace(Copy.find("Memo:"), 5, "Copy:");
  auto* Read = dynamic_cast<TMemo*>(TReader::ReadNew(Copy, Form));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Text(), Memo->Text() + "\n");
  EXPECT_EQ(Read->MaxLength(), 40);
}

TEST_F(MemoTest, ClassicLook) {
  Memo->SetScrollBars(ssBoth);
  Memo->SelectAll();
  Memo->SetCaretPos(Point(0, 0));
  Process();
  // The sunken edge, the caret at the start of the first row, the bars with the corner between.
  EXPECT_EQ(Pixel(20, 20), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(21, 21), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(Pixel(20 + 3, 20 + 3), ColorToRGB(clWindowText));
  EXPECT_EQ(Pixel(20 + 3, 20 + 3 + 12), ColorToRGB(clWindowText));
  EXPECT_EQ(Pixel(20 + 200 - 10, 20 + 69 - 10), ColorToRGB(clBtnFace));
  EXPECT_EQ(Pixel(20 + 200 - 18, 20 + 2), ColorToRGB(cl3DLight));
  // A selection shows in highlight.
  Key(VK_END, ShiftKey);
  EXPECT_EQ(Pixel(20 + 4, 20 + 3 + 1), ColorToRGB(clHighlight));
}

} // namespace
