// The standard label: automatic sizing, its painted looks (opaque, layout, disabled) and the
// accelerator that focuses its FocusControl.

#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "Win32.h"
#include "raster/DeviceContext.h"
#include "raster/Surface.h"
#include "support/FormFixture.h"
#include "support/SurfaceProbe.h"

#include <algorithm>
#include <functional>

using namespace kv;

namespace {

// Adds helpers that create labels, measure text in a label's font and read the painted form.
class LabelTest : public FormFixture {
protected:
  // The caption is set after the bounds, so automatic sizing replaces the 65 by 17 size.
  TLabel* NewLabel(const String& Caption, int L = 20, int T = 20) {
    auto* Label = new TLabel(Form);
    Label->SetParent(Form);
    Label->SetName("Label1");
    Label->SetBounds(L, T, 65, 17);
    Label->SetCaption(Caption);
    return Label;
  }

  // What the label's font makes of Text on one line.
  TSize Extent(TLabel* Label, const String& Text) {
    // A 1 by 1 bitmap is enough to give a canvas that measures text in the label's font.
    TBitmap Scratch;
    Scratch.SetSize(1, 1);
    Scratch.Canvas()->SetFont(Label->Font());
    return Scratch.Canvas()->TextExtent(Text);
  }

  std::vector<POINT> PixelsIn(const TRect& Area, TColor Color) {
    // Processing first lets pending painting reach the form surface before its pixels are read.
    Process();
    return PixelsOfColor(Form->Surface(), Area, Color);
  }
};

// ---- Automatic sizing -----------------------------------------------------------------------

struct TSizedCaption {
  const char* Caption;
  const char* Measured; // the text whose single-line extent the label takes
  // This decides whether "&" marks an accelerator or is shown as text.
  bool ShowAccelChar;
};

class LabelAutoSizeTest : public LabelTest, public testing::WithParamInterface<TSizedCaption> {};

TEST_P(LabelAutoSizeTest, TakesTheSizeOfItsCaption) {
  auto* Label = new TLabel(Form);
  Label->SetParent(Form);
  Label->SetShowAccelChar(GetParam().ShowAccelChar);
  Label->SetCaption(GetParam().Caption);
  // An empty caption changes nothing; switching the sizing on measures it all the same.
  Label->SetAutoSize(false);
  // Switching the sizing off and on makes the label measure the caption, even where setting the
  // caption itself changed nothing.
  Label->SetAutoSize(true);
  const TSize E = Extent(Label, GetParam().Measured);
  EXPECT_EQ(Label->Width(), E.cx);
  EXPECT_EQ(Label->Height(), E.cy);
}

// "&Name" is measured as "Name" with accelerators on and as "&Name" without them; an empty caption
// or a lone "&" is measured as one space.
INSTANTIATE_TEST_SUITE_P(Captions, LabelAutoSizeTest,
                         testing::Values(TSizedCaption{"Hello", "Hello", true},
                                         // A prefix shows no "&" of its own.
                                         TSizedCaption{"&Name", "Name", true},
                                         TSizedCaption{"&Name", "&Name", false},
                                         // Nothing, or a lone prefix, still takes a line.
                                         TSizedCaption{"", " ", true},
                                         TSizedCaption{"&", " ", true}));

TEST_F(LabelTest, RightAlignedKeepsItsRightEdge) {
  TLabel* Label = NewLabel("ab");
  Label->SetAlignment(taRightJustify);
  // With right alignment a longer caption grows leftwards, so Left + Width stays put.
  const int Right = Label->Left() + Label->Width();
  Label->SetCaption("a much longer caption");
  EXPECT_EQ(Label->Left() + Label->Width(), Right);
  EXPECT_EQ(Label->Width(), Extent(Label, "a much longer caption").cx);
}

TEST_F(LabelTest, WithoutAutoSizeKeepsItsBounds) {
  TLabel* Label = NewLabel("x");
  Label->SetAutoSize(false);
  Label->SetBounds(20, 20, 100, 40);
  Label->SetCaption("something else");
  // The rectangle (20, 20, 120, 60) is the 100 by 40 bounds as left, top, right, bottom; turning
  // the sizing back on then measures the current caption.
  EXPECT_EQ(Label->BoundsRect(), Rect(20, 20, 120, 60));
  Label->SetAutoSize(true);
  EXPECT_EQ(Label->Width(), Extent(Label, "something else").cx);
}

TEST_F(LabelTest, WordWrapGrowsDownwardWithinItsWidth) {
  TLabel* Label = NewLabel("");
  const int Line = Extent(Label, "one").cy;
  Label->SetAutoSize(false);
  // The width is fixed before wrapping starts, so sizing keeps within 60 and grows the height in
  // whole lines.
  Label->SetWidth(60);
  Label->SetCaption("one two three four five six");
  Label->SetWordWrap(true);
  Label->SetAutoSize(true);
  EXPECT_LE(Label->Width(), 60);
  EXPECT_GE(Label->Height(), 2 * Line);
  EXPECT_EQ(Label->Height() % Line, 0);
}

TEST_F(LabelTest, FontChangesResize) {
  TLabel* Label = NewLabel("Hello");
  const int Small = Label->Height();
  // A larger font resizes the label at once, without another caption change.
  Label->Font()->SetHeight(-20);
  EXPECT_GT(Label->Height(), Small);
  EXPECT_EQ(Label->Width(), Extent(Label, "Hello").cx);
}

// Sizing waits until the whole description is read, then measures once.
TEST_F(LabelTest, SizesAfterLoading) {
  // The written 300 by 50 size gives way to the extent of "Loaded" in the 16-pixel font, while
  // Left and Top stay at 8.
  ReadComponentText("object TestForm: TForm\n"
                    "  object Label1: TLabel\n"
                    "    Left = 8\n"
                    "    Top = 8\n"
                    "    Width = 300\n"
                    "    Height = 50\n"
                    "    Caption = 'Loaded'\n"
                    "    Font.Height = -16\n"
                    "    ParentFont = False\n"
                    "  end\n"
                    "end\n",
                    Form);
  auto* Label = static_cast<TLabel*>(Named("Label1"));
  const TSize E = Extent(Label, "Loaded");
  EXPECT_EQ(Label->BoundsRect(), Rect(8, 8, 8 + E.cx, 8 + E.cy));
}

// ---- Looks ----------------------------------------------------------------------------------

TEST_F(LabelTest, OpaqueFillsTransparentDoesNot) {
  TLabel* Label = NewLabel("i");
  Label->SetAutoSize(false);
  Label->SetBounds(20, 20, 40, 20);
  Label->SetColor(clRed);
  // (58, 38) is near the bottom-right corner of the 40 by 20 bounds, clear of the glyph, so it
  // shows the fill, or the form face once the label is transparent.
  EXPECT_EQ(Pixel(58, 38), clRed);
  Label->SetTransparent(true);
  EXPECT_EQ(Pixel(58, 38), static_cast<TColor>(ColorToRGB(clBtnFace)));
}

TEST_F(LabelTest, LayoutPlacesTheTextVertically) {
  TLabel* Label = NewLabel("Text");
  // Line is the auto-sized height of one line of text.
  const int Line = Label->Height();
  Label->SetAutoSize(false);
  Label->SetBounds(20, 20, 60, 60);
  const TRect Area = Rect(20, 20, 80, 80);
  const auto TextBox = [&] {
    Process();
    return ColorBounds(Form->Surface(), Area, clWindowText);
  };
  // The default layout puts text at the top; tlBottom moves it down by 60 - Line, and tlCenter by
  // half of that, rounded down, e.g. 43 and 21 for a 17-pixel line.
  const TRect Top = TextBox();
  ASSERT_LT(Top.top, Top.bottom) << "no text drawn";
  Label->SetLayout(tlBottom);
  EXPECT_EQ(TextBox().top, Top.top + 60 - Line);
  Label->SetLayout(tlCenter);
  EXPECT_EQ(TextBox().top, Top.top + (60 - Line) / 2);
}

// A disabled label is etched: every text pixel in the shadow colour, with a highlight copy one
// pixel right and down where the text does not cover it.
TEST_F(LabelTest, DisabledTextIsEtched) {
  TLabel* Label = NewLabel("Etched");
  // The area reaches 2 pixels left and above the label and 3 right and below, so it takes in the
  // highlight copy.
  const TRect Area = Rect(18, 18, 20 + Label->Width() + 3, 20 + Label->Height() + 3);
  const std::vector<POINT> Text = PixelsIn(Area, clWindowText);
  ASSERT_FALSE(Text.empty());

  Label->SetEnabled(false);
  EXPECT_TRUE(PixelsIn(Area, clWindowText).empty());
  const auto IsText = [&](POINT P) { return std::find(Text.begin(), Text.end(), P) != Text.end(); };
  const TRect Own = Label->BoundsRect();
  for (const POINT& P : Text) {
    EXPECT_EQ(Pixel(P.x, P.y), static_cast<TColor>(ColorToRGB(clBtnShadow)));
    const POINT Below{P.x + 1, P.y + 1};
    // The highlight is checked only inside the label's bounds and where no text pixel lies.
    if (!IsText(Below) && PtInRect(&Own, Below)) {
      EXPECT_EQ(Pixel(Below.x, Below.y), static_cast<TColor>(ColorToRGB(clBtnHighlight)));
    }
  }
}

// ---- Accelerator ----------------------------------------------------------------------------

class LabelAccelTest : public LabelTest {
protected:
  void SetUp() override {
    LabelTest::SetUp();
    First = NewPanel("First", 200);
    Target = NewPanel("Target", 250);
    Label = NewLabel("&Name");
    Label->SetFocusControl(Target);
    // First holds the focus, so an accelerator shows up as focus moving to Target.
    First->SetFocus();
  }

  TPanel* NewPanel(const String& Name, int L) {
    auto* P = new TPanel(Form);
    P->SetParent(Form);
    P->SetName(Name);
    P->SetBounds(L, 20, 40, 40);
    return P;
  }

  TPanel* First = nullptr;
  TPanel* Target = nullptr;
  TLabel* Label = nullptr;
};

TEST_F(LabelAccelTest, AltLetterFocusesTheFocusControl) {
  Key('N', {.Alt = true});
  EXPECT_TRUE(Target->Focused());
}

TEST_F(LabelAccelTest, NoFocusWhenTheLabelCannotAnswer) {
  const struct {
    const char* Why;
    WORD Letter;
    std::function<void()> Change;
  } Cases[] = {
      {"another letter", 'M', [] {}},
      {"disabled label", 'N', [this] { Label->SetEnabled(false); }},
      {"no accelerators", 'N', [this] { Label->SetShowAccelChar(false); }},
      {"disabled target", 'N', [this] { Target->SetEnabled(false); }},
  };
  // Each case changes one thing and presses Alt plus the letter, and focus must stay on First; all
  // three settings are then restored for the next case.
  for (const auto& Case : Cases) {
    Case.Change();
    Key(Case.Letter, {.Alt = true});
    EXPECT_TRUE(First->Focused()) << Case.Why;
    Label->SetEnabled(true);
    Label->SetShowAccelChar(true);
    Target->SetEnabled(true);
  }
}

TEST_F(LabelAccelTest, ForgetsADeletedFocusControl) {
  // Freeing Target clears the label's FocusControl, so Alt+N then has nothing to focus.
  delete Target;
  Target = nullptr;
  EXPECT_EQ(Label->FocusControl(), nullptr);
  Key('N', {.Alt = true});
  EXPECT_TRUE(First->Focused());
}

TEST_F(LabelTest, DescriptionNamesTheFocusControl) {
  TLabel* Label = NewLabel("&Find");
  auto* P = new TPanel(Form);
  P->SetParent(Form);
  P->SetName("FindPanel");
  Label->SetFocusControl(P);
  Label->SetLayout(tlCenter);
  // The written text names the focus control by its component name and leaves out AutoSize, which
  // was never changed.
  const String Text = WriteComponentText(Form);
  EXPECT_NE(Text.find("FocusControl = FindPanel"), String::npos) << Text;
  EXPECT_NE(Text.find("Layout = tlCenter"), String::npos) << Text;
  EXPECT_EQ(Text.find("AutoSize"), String::npos) << Text;
}

} // namespace
