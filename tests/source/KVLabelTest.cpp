// The label's model: constructor values, setters and their sizing, the font and text colour
// that follow each other, hover and press state, form descriptions, and captions from anywhere.

#include "KVLabels.h"
#include "Streaming.h"
#include "TypInfo.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace kv;

namespace {

// Base for every test below: each label it makes is owned by the fixture's form, and the tests
// that make several labels in a loop delete each one before making the next.
class LabelTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    // Parks the cursor away from where the tests place their labels, so MouseOver starts false and
    // a later MoveTo onto a label counts as an entry.
    MoveTo(ScreenPoint(Form, 390, 290));
  }

  // Every label made here is named KVLabel1. The 65x17 bounds are set before the caption, so with
  // AutoSize on from the constructor the caption setter resizes the label at once and those bounds
  // rarely survive.
  TKVLabel* NewLabel(const String& Caption, int Left = 20, int Top = 20) {
    auto* L = new TKVLabel(Form);
    L->SetName("KVLabel1");
    L->SetParent(Form);
    L->SetBounds(Left, Top, 65, 17);
    L->SetCaption(Caption);
    return L;
  }

  // What a font makes of Text on one line.
  static TSize Extent(TFont* Font, const String& Text) {
    // Measured on a 1x1 scratch bitmap so that the expected sizes follow whatever font the
    // platform resolves, rather than fixed pixel counts.
    TBitmap Scratch;
    Scratch.SetSize(1, 1);
    Scratch.Canvas()->SetFont(Font);
    return Scratch.Canvas()->TextExtent(Text);
  }
};

// ---- Construction -----------------------------------------------------------------------------

TEST_F(LabelTest, StartsWithTheConstructorsValues) {
  // No parent and no caption, so nothing has resized the label yet and the constructor's own
  // bounds show.
  auto* L = new TKVLabel(Form);
  EXPECT_EQ(L->Width(), 65);
  EXPECT_EQ(L->Height(), 17);
  EXPECT_TRUE(L->AutoSize());
  EXPECT_FALSE(L->WordWrap());
  EXPECT_EQ(L->Border(), bsNone);
  EXPECT_EQ(L->Bevel(), bvNone);
  EXPECT_EQ(L->EllipsesStyle(), esNone);
  EXPECT_EQ(L->ShadowIndent(), 1);
  EXPECT_EQ(L->TextStyle(), tsRaised);
  EXPECT_TRUE(L->Transparent());
  // Transparency shows in the control style as well: csOpaque is absent.
  EXPECT_FALSE(L->ControlStyle().Contains(csOpaque));
  EXPECT_TRUE(L->ShowAccelChar());
  EXPECT_FALSE(L->MouseOver());
  EXPECT_TRUE(L->Released());
  EXPECT_EQ(L->TextColors()->Colors()->HoverColor(), clWindowText);
  // The main triple's normal colour and the font colour start equal; the font-and-colour test
  // below exercises that link.
  EXPECT_EQ(L->Font()->Color(), L->TextColors()->Colors()->Color());
}

// A label written on its own stores its bounds and the six text colours that differ from the
// triples' own defaults, nothing else; reading that back gives the same label.
TEST_F(LabelTest, ADescriptionStoresWhatDiffersFromTheDefaults) {
  auto* L = NewLabel("");
  const String Text = WriteComponentText(L);
  // Compared as one whole text, so any new stored property or any change of order fails here. The
  // empty caption is absent, and the name appears only in the object line.
  EXPECT_EQ(Text, "object KVLabel1: TKVLabel\n"
                  "  Left = 20\n"
                  "  Top = 20\n"
                  "  Width = 65\n"
                  "  Height = 17\n"
                  "  TextColors.Colors.HoverColor = clWindowText\n"
                  "  TextColors.Colors.DownColor = clWindowText\n"
                  "  TextColors.LightColors.Color = clHighlightText\n"
                  "  TextColors.LightColors.DownColor = clHighlightText\n"
                  "  TextColors.ShadowColors.Color = clGrayText\n"
                  "  TextColors.ShadowColors.HoverColor = clGrayText\n"
                  "end\n");
}

TEST_F(LabelTest, EveryPublishedPropertyReadsBack) {
  // Gives each published property a non-default value. The doubled backslashes in the caption are
  // C++ escapes, so the description itself holds single ones.
  ReadComponentText("object TestForm: TForm\n"
                    "  object KVLabel1: TKVLabel\n"
                    "    Left = 10\n"
                    "    Top = 12\n"
                    "    Width = 80\n"
                    "    Height = 30\n"
                    "    Alignment = taCenter\n"
                    "    AutoSize = False\n"
                    "    Bevel = bvRaised\n"
                    "    Border = bsSingle\n"
                    "    Caption = 'C:\\dir\\file.txt'\n"
                    "    EllipsesStyle = esPath\n"
                    "    Layout = tlCenter\n"
                    "    ShadowIndent = 4\n"
                    "    ShowAccelChar = False\n"
                    "    TextColors.Colors.Color = clRed\n"
                    "    TextColors.DisabledColor = clBlue\n"
                    "    TextStyle = tsShadow\n"
                    "    Transparent = False\n"
                    "    WordWrap = True\n"
                    "  end\n"
                    "end\n",
                    Form);
  auto* L = dynamic_cast<TKVLabel*>(Named("KVLabel1"));
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Alignment(), taCenter);
  EXPECT_FALSE(L->AutoSize());
  EXPECT_EQ(L->Bevel(), bvRaised);
  EXPECT_EQ(L->Border(), bsSingle);
  EXPECT_EQ(L->EllipsesStyle(), esPath);
  EXPECT_EQ(L->Layout(), tlCenter);
  EXPECT_EQ(L->ShadowIndent(), 4);
  EXPECT_FALSE(L->ShowAccelChar());
  EXPECT_EQ(L->TextColors()->Colors()->Color(), clRed);
  // Setting the main text colour through the description also sets the font colour.
  EXPECT_EQ(L->Font()->Color(), clRed);
  EXPECT_EQ(L->TextColors()->DisabledColor(), clBlue);
  EXPECT_EQ(L->TextStyle(), tsShadow);
  EXPECT_FALSE(L->Transparent());
  EXPECT_TRUE(L->WordWrap());
  // Read back from what the library writes, it is the same label.
  const String Written = WriteComponentText(L);
  // The original is deleted first, so only one component carrying the name read from the text
  // exists on the form.
  delete L;
  auto* Copy = new TKVLabel(Form);
  Copy->SetParent(Form);
  ReadComponentText(Written, Copy);
  // Writing the copy and comparing the two texts checks the round trip for every stored property
  // at once.
  EXPECT_EQ(WriteComponentText(Copy), Written);
}

TEST_F(LabelTest, ABorderThatNoLabelHasNamesItsLine) {
  try {
    ReadComponentText("object TestForm: TForm\n"
                      "  object KVLabel1: TKVLabel\n"
                      "    Border = bsDialog\n"
                      "  end\n"
                      "end\n",
                      Form);
    // Reached only if the read accepted bsDialog, in which case the catch below is skipped.
    FAIL() << "read without an error";
  } catch (const Exception& E) {
    EXPECT_NE(E.Message().find("Line 3"), String::npos) << E.Message();
    EXPECT_NE(E.Message().find("Border"), String::npos) << E.Message();
  }
}

// ---- Font and text colour -------------------------------------------------------------------

TEST_F(LabelTest, FontColourAndTextColourFollowEachOther) {
  auto* L = NewLabel("x");
  L->Font()->SetColor(clRed);
  EXPECT_EQ(L->TextColors()->Colors()->Color(), clRed);
  L->TextColors()->SetDisabledColor(clBlue); // any change of the set announces itself
  // Changing only the triple leaves the font alone; the font catches up at the next change the set
  // itself announces, the disabled colour just below.
  L->TextColors()->Colors()->SetColor(clLime);
  EXPECT_EQ(L->Font()->Color(), clRed) << "a triple's change announces nothing";
  L->TextColors()->SetDisabledColor(clNavy);
  EXPECT_EQ(L->Font()->Color(), clLime);
  // The set handed to the setter is copied and stays with the caller.
  TKVTextColors Given;
  Given.Colors()->SetColor(clYellow);
  TKVTextColors* Own = L->TextColors();
  // The setter copies Given into the label's own set, so the pointer stays the same while the
  // colours change. DisabledColor takes Given's default clGrayText and overwrites the clNavy set
  // before.
  L->SetTextColors(&Given);
  EXPECT_EQ(L->TextColors(), Own);
  EXPECT_EQ(L->TextColors()->Colors()->Color(), clYellow);
  EXPECT_EQ(L->TextColors()->DisabledColor(), clGrayText);
  EXPECT_EQ(L->Font()->Color(), clYellow);
}

// ---- Automatic sizing -------------------------------------------------------------------------

struct TSizing {
  const char* Caption;
  const char* Measured; // the text whose single-line extent the label takes
  TPanelBevel Bevel;
  TBorderStyle Border;
  // 0 with no frame, 1 for a border or for any bevel, 2 for both; the value is added once to the
  // width and once to the height.
  int Extra; // pixels added to each side's extent by the frames
  // Rows that set this false measure the prefix character as ordinary text.
  bool ShowAccelChar = true;
};

class LabelSizing : public LabelTest, public testing::WithParamInterface<TSizing> {};

TEST_P(LabelSizing, TakesTheCaptionsSizePlusItsFrames) {
  const TSizing& S = GetParam();
  auto* L = NewLabel("");
  L->SetShowAccelChar(S.ShowAccelChar);
  L->SetBevel(S.Bevel);
  L->SetBorder(S.Border);
  L->SetCaption(S.Caption);
  // Switching the sizing off and on again measures whatever changed before.
  L->SetAutoSize(false);
  L->SetAutoSize(true);
  // For the last row, an empty caption with a raised bevel and a single border, the expected width
  // is the extent of one blank plus 2, and the height likewise.
  const TSize E = Extent(L->Font(), S.Measured);
  EXPECT_EQ(L->Width(), E.cx + S.Extra);
  EXPECT_EQ(L->Height(), E.cy + S.Extra);
}

// Each row gives the caption, the text whose extent is expected, the bevel, the border, the extra
// pixels and, where set, ShowAccelChar.
INSTANTIATE_TEST_SUITE_P(
    Captions, LabelSizing,
    testing::Values(TSizing{"Hello", "Hello", bvNone, bsNone, 0},
                    // Nothing, or a lone prefix character, measures like a blank.
                    TSizing{"", " ", bvNone, bsNone, 0}, TSizing{"&", " ", bvNone, bsNone, 0},
                    TSizing{"&", "&", bvNone, bsNone, 0, false},
                    TSizing{"&Name", "Name", bvNone, bsNone, 0},
                    TSizing{"&Name", "&Name", bvNone, bsNone, 0, false},
                    TSizing{"Hello", "Hello", bvNone, bsSingle, 1},
                    TSizing{"Hello", "Hello", bvLowered, bsNone, 1},
                    TSizing{"Hello", "Hello", bvLowered, bsSingle, 2},
                    // A blank bevel draws nothing but takes its pixel all the same.
                    TSizing{"Hello", "Hello", bvSpace, bsNone, 1},
                    TSizing{"", " ", bvRaised, bsSingle, 2}));

// With AutoSize on, each size-changing setter resizes immediately; no toggling of AutoSize is
// needed between them.
TEST_F(LabelTest, SettersThatChangeTheSizeSizeAgainAtOnce) {
  auto* L = NewLabel("Hello");
  const TSize E = Extent(L->Font(), "Hello");
  L->SetBorder(bsSingle);
  EXPECT_EQ(L->Width(), E.cx + 1);
  L->SetBevel(bvRaised);
  // Border plus bevel: the height grows by 2 over the plain extent.
  EXPECT_EQ(L->Height(), E.cy + 2);
  L->SetBorder(bsNone);
  L->SetBevel(bvNone);
  EXPECT_EQ(L->Width(), E.cx);
  // With the prefix shown, the ampersand takes no width, so the width is back to that of the plain
  // "Hello".
  L->SetCaption("&Hello");
  EXPECT_EQ(L->Width(), E.cx);
  L->SetShowAccelChar(false);
  EXPECT_EQ(L->Width(), Extent(L->Font(), "&Hello").cx);
  // A font change resizes the label too.
  L->Font()->SetHeight(-20);
  EXPECT_EQ(L->Height(), Extent(L->Font(), "&Hello").cy);
}

// The base label's setters are this label's too: code that holds it as a TCustomLabel sizes it
// with its frames and its own measure, and reads back what it set.
TEST_F(LabelTest, TheBaseLabelsSettersSizeThisLabel) {
  struct Case {
    const char* What;
    const char* Caption;
    // Called through a TCustomLabel pointer, so the setter reaches the label only through the base
    // class.
    std::function<void(TCustomLabel*)> Set;
    std::function<void(TKVLabel*, TSize Line)> Expect;
  };
  const Case Cases[] = {
      {"ShowAccelChar", "&Hello", [](TCustomLabel* L) { L->SetShowAccelChar(false); },
       [&](TKVLabel* L, TSize) {
         EXPECT_FALSE(L->ShowAccelChar());
         EXPECT_EQ(L->Width(), Extent(L->Font(), "&Hello").cx + 1);
       }},
      {"WordWrap", "one two three four",
       [](TCustomLabel* L) {
         L->SetAutoSize(false);
         L->SetWidth(50);
         L->SetWordWrap(true);
         L->SetAutoSize(true);
       },
       [](TKVLabel* L, TSize Line) {
         EXPECT_TRUE(L->WordWrap());
         // Wrapped within the 50 it was given, plus the border's pixel.
         EXPECT_LE(L->Width(), 51);
         // At least two lines of text, plus the border.
         EXPECT_GE(L->Height(), 2 * Line.cy + 1);
       }},
      {"Layout", "one two three four",
       [](TCustomLabel* L) {
         L->SetAutoSize(false);
         L->SetWidth(50);
         L->SetWordWrap(true);
         L->SetAutoSize(true);
         // A layout other than top drops the wrapped height back to a single line holding the
         // whole caption, as the wrapping test below also shows.
         L->SetLayout(tlCenter);
       },
       [&](TKVLabel* L, TSize Line) {
         EXPECT_EQ(L->Width(), Extent(L->Font(), "one two three four").cx + 1);
         EXPECT_EQ(L->Height(), Line.cy + 1);
       }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    auto* L = NewLabel(C.Caption);
    // Every case gets a single border first, which is where the +1 in each expectation comes from.
    L->SetBorder(bsSingle);
    C.Set(L);
    // Line is the extent of one short word, so Line.cy is the height of one line in this font.
    C.Expect(L, Extent(L->Font(), "one"));
    delete L;
  }
}

// Each sizing keeps the right edge where it was, frames included, however often it runs; a
// paint changes nothing.
TEST_F(LabelTest, RightJustifiedKeepsItsRightEdge) {
  // Right edge: 100 plus the width "ab" takes with both frames. The longer caption has to grow the
  // label leftwards to keep it.
  auto* L = NewLabel("ab", 100, 20);
  L->SetAlignment(taRightJustify);
  L->SetBevel(bvLowered);
  L->SetBorder(bsSingle);
  const int Right = L->Left() + L->Width();
  L->SetCaption("a much longer caption");
  EXPECT_EQ(L->Left() + L->Width(), Right);
  // Plus 2 for the bevel and the border.
  EXPECT_EQ(L->Width(), Extent(L->Font(), "a much longer caption").cx + 2);
  // Three invalidate-and-process rounds give any paint-time resizing three chances to shift the
  // left edge.
  for (int I = 0; I < 3; ++I) {
    L->Invalidate();
    Process();
  }
  EXPECT_EQ(L->Left() + L->Width(), Right);
}

TEST_F(LabelTest, TheShadowGetsNoRoom) {
  auto* L = NewLabel("Hello");
  L->SetTextStyle(tsShadow);
  L->SetShadowIndent(3);
  L->SetAutoSize(false);
  L->SetAutoSize(true);
  // With tsShadow and an indent of 3, the width is still the bare caption's extent.
  EXPECT_EQ(L->Width(), Extent(L->Font(), "Hello").cx);
}

TEST_F(LabelTest, WrappingGrowsDownwardButASingleLineLayoutDoesNot) {
  auto* L = NewLabel("");
  const int Line = Extent(L->Font(), "one").cy;
  L->SetAutoSize(false);
  L->SetWidth(60);
  L->SetCaption("one two three four five six");
  L->SetWordWrap(true);
  // The width is fixed at 60 with sizing off, and sizing is turned back on after WordWrap, so the
  // wrap is measured at 60.
  L->SetAutoSize(true);
  EXPECT_LE(L->Width(), 60);
  EXPECT_GE(L->Height(), 3 * Line);
  for (const TTextLayout Layout : {tlCenter, tlBottom}) {
    L->SetLayout(Layout);
    // Centre and bottom layouts measure one line only, so the height falls to Line.
    EXPECT_EQ(L->Height(), Line) << Layout;
    // Restores the top layout and re-wraps at 60, so the second layout starts from the same
    // wrapped state as the first.
    L->SetLayout(tlTop);
    L->SetAutoSize(false);
    L->SetWidth(60);
    L->SetAutoSize(true);
  }
}

TEST_F(LabelTest, AnEllipsisSwitchesAutoSizeOffAndStays) {
  for (const TEllipsesStyle Style : {esEnd, esPath}) {
    auto* L = NewLabel("C:\\Programs\\Some Vendor\\file.txt");
    L->SetAutoSize(false);
    L->SetWidth(60);
    L->SetAutoSize(true);
    // Setting an ellipsis style switches AutoSize off; switching it back on afterwards holds, and
    // the style is kept.
    L->SetEllipsesStyle(Style);
    EXPECT_FALSE(L->AutoSize());
    // Restores 60 before sizing again, so the bound checked below is the width the label had.
    L->SetWidth(60);
    L->SetAutoSize(true);
    EXPECT_TRUE(L->AutoSize());
    EXPECT_EQ(L->EllipsesStyle(), Style);
    // Measured with the ellipsis, the caption stays within the width it had.
    EXPECT_LE(L->Width(), 60);
    delete L;
  }
}

// Sizing waits until the whole description is read and then runs once. A label that does not
// size itself keeps the bounds it was given, also when its font changes, and a wrapping one
// keeps its width.
TEST_F(LabelTest, AfterLoadingOnlyLabelsThatSizeThemselvesChangeSize) {
  // KVLabel1 has sizing off, KVLabel2 sizes itself by default and has a border, and KVLabel3 wraps
  // at width 60. The stored 300x50 of the second must give way to its caption's size.
  ReadComponentText("object TestForm: TForm\n"
                    "  object KVLabel1: TKVLabel\n"
                    "    Left = 8\n"
                    "    Top = 8\n"
                    "    Width = 300\n"
                    "    Height = 50\n"
                    "    AutoSize = False\n"
                    "    Caption = 'Loaded'\n"
                    "  end\n"
                    "  object KVLabel2: TKVLabel\n"
                    "    Left = 8\n"
                    "    Top = 80\n"
                    "    Width = 300\n"
                    "    Height = 50\n"
                    "    Border = bsSingle\n"
                    "    Caption = 'Loaded'\n"
                    "  end\n"
                    "  object KVLabel3: TKVLabel\n"
                    "    Left = 8\n"
                    "    Top = 140\n"
                    "    Width = 60\n"
                    "    Height = 13\n"
                    "    Caption = 'one two three four five six'\n"
                    "    WordWrap = True\n"
                    "  end\n"
                    "end\n",
                    Form);
  auto* Off = static_cast<TKVLabel*>(Named("KVLabel1"));
  const TSize E = Extent(Off->Font(), "Loaded");
  // Rect takes left, top, right and bottom: 8+300 and 8+50.
  EXPECT_EQ(Off->BoundsRect(), Rect(8, 8, 308, 58));
  // The caption's extent plus one pixel for the border, on each side.
  EXPECT_EQ(Named("KVLabel2")->BoundsRect(), Rect(8, 80, 8 + E.cx + 1, 80 + E.cy + 1));
  auto* Wrapped = static_cast<TKVLabel*>(Named("KVLabel3"));
  EXPECT_LE(Wrapped->Width(), 60);
  EXPECT_GE(Wrapped->Height(), 3 * E.cy);
  // Font changes after loading leave the non-sizing label's bounds alone and keep the wrapping one
  // no wider than 60.
  Off->Font()->SetHeight(-20);
  Wrapped->Font()->SetHeight(-20);
  EXPECT_EQ(Off->BoundsRect(), Rect(8, 8, 308, 58));
  EXPECT_LE(Wrapped->Width(), 60);
}

// ---- Captions from anywhere -------------------------------------------------------------------

TEST_F(LabelTest, AnyCaptionDrawsAndSizesWithinTheLimits) {
  // A hundred thousand characters: on one line, and as twenty thousand lines.
  const std::string Long(100000, 'W');
  std::string Lines;
  for (int I = 0; I < 20000; ++I)
    Lines += "line\n";
  // Besides the two long captions: a run of raw bytes, a NUL kept inside by the explicit length 3,
  // a tab, and ampersands only.
  const std::string Cases[] = {Long,        Lines, "\xC3(\xFF\xFE\x80", std::string("a\0b", 3),
                               "tab\there", "&&&"};
  for (const std::string& Caption : Cases) {
    for (const bool Wrap : {false, true}) {
      auto* L = NewLabel(Caption);
      L->SetWordWrap(Wrap);
      L->SetEllipsesStyle(esEnd);
      L->SetAutoSize(true);
      // Runs pending messages so that any paint-time work on the caption happens before the
      // checks.
      Process();
      // Whatever the caption, each side stays within MaxControlExtent and the height stays above
      // zero.
      EXPECT_LE(L->Width(), MaxControlExtent);
      EXPECT_LE(L->Height(), MaxControlExtent);
      EXPECT_GT(L->Height(), 0);
      delete L;
    }
  }
}

TEST_F(LabelTest, InvalidUtf8ShowsReplacementCharacters) {
  auto* L = NewLabel("a\xFF"
                     "b");
  // The lone 0xFF byte is measured as U+FFFD, whose UTF-8 form is the three bytes expected here.
  // Both strings are split so that the hex escape does not take in the following b.
  EXPECT_EQ(L->Width(), Extent(L->Font(), "a\xEF\xBF\xBD"
                                          "b")
                            .cx);
}

// ---- Hover and press ----------------------------------------------------------------------------

TEST_F(LabelTest, PressStateFollowsTheButtons) {
  auto* L = NewLabel("Pressed");
  L->SetAutoSize(false);
  // Fixed 80x20 bounds with sizing off, so the cursor moves onto an area of known size.
  L->SetBounds(20, 20, 80, 20);
  std::vector<String> Log;
  L->OnMouseDown = [&](TObject*, TMouseButton B, TShiftState, int, int) {
    Log.push_back(Format("down %d", static_cast<int>(B)));
  };
  L->OnMouseUp = [&](TObject*, TMouseButton B, TShiftState, int, int) {
    Log.push_back(Format("up %d", static_cast<int>(B)));
  };
  MoveTo(L);
  EXPECT_TRUE(L->MouseOver());
  // A right press reaches the handlers but leaves Released true.
  Press(kv::backend::MouseButton::Right);
  EXPECT_TRUE(L->Released()) << "only the left button presses";
  Release(kv::backend::MouseButton::Right);
  Press();
  EXPECT_FALSE(L->Released());
  Release();
  EXPECT_TRUE(L->Released());
  // The logged numbers are TMouseButton values cast to int, in the order pressed: the right button
  // logs 1 and the left logs 0.
  EXPECT_EQ(Log, (std::vector<String>{"down 1", "up 1", "down 0", "up 0"}));
  MoveTo(ScreenPoint(Form, 390, 290));
  EXPECT_FALSE(L->MouseOver());
}

TEST_F(LabelTest, EnterAndLeaveHandlersGetTheLabel) {
  auto* L = NewLabel("Hover");
  std::vector<String> Log;
  // ClassName reports the runtime class, so the handlers receive the label itself.
  L->OnMouseEnter = [&](TObject* Sender) { Log.push_back("enter " + Sender->ClassName()); };
  L->OnMouseLeave = [&](TObject* Sender) { Log.push_back("leave " + Sender->ClassName()); };
  MoveTo(L);
  // Moving back to the parking point fires the leave handler and clears MouseOver.
  MoveTo(ScreenPoint(Form, 390, 290));
  EXPECT_EQ(Log, (std::vector<String>{"enter TKVLabel", "leave TKVLabel"}));
  EXPECT_FALSE(L->MouseOver());
}

} // namespace
