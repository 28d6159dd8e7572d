// The progress bar: the classic look (as the classic platform draws a 200 x 18 bar at half
// way, tests/data/classic/commonctrls.png), its range rules, stepping, and descriptions.

#include "ComCtrls.h"
#include "Streaming.h"
#include "support/FormFixture.h"

#include <memory>

using namespace kv;

namespace {

class ProgressBarTest : public FormFixture {
protected:
  TProgressBar* NewBar(bool Smooth) {
    auto* Bar = new TProgressBar(Form);
    Bar->SetParent(Form);
    Bar->SetBounds(10, 10, 200, 18);
    Bar->SetSmooth(Smooth);
    Bar->SetPosition(50);
    return Bar;
  }
};

// The frame is sunk by one pixel, a pixel of face lies inside it, and the fill starts after
// that: blocks of 9 (two thirds of the 14 pixels inside) two apart, as many as start before
// the half of the 196 pixels inside, or one bar to x 110.
TEST_F(ProgressBarTest, LooksAsTheClassicBarDoes) {
  const struct {
    bool Smooth;
    int X, Y;
    TColor Expected;
  } Points[] = {
      {false, 10, 10, clBtnShadow},     {false, 208, 10, clBtnShadow},
      {false, 209, 10, clBtnHighlight}, {false, 10, 27, clBtnHighlight},
      {false, 10, 26, clBtnShadow},     {false, 11, 11, clBtnFace},
      {false, 12, 12, clHighlight},     {false, 20, 25, clHighlight},
      {false, 21, 12, clBtnFace},       {false, 22, 12, clBtnFace},
      {false, 23, 12, clHighlight},     {false, 108, 18, clHighlight},
      {false, 109, 18, clBtnFace},      {false, 12, 26, clBtnFace},
      {true, 12, 12, clHighlight},      {true, 21, 12, clHighlight},
      {true, 109, 25, clHighlight},     {true, 110, 18, clBtnFace},
      {true, 208, 26, clBtnFace},       {true, 209, 27, clBtnHighlight},
  };
  for (const bool Smooth : {false, true}) {
    TProgressBar* Bar = NewBar(Smooth);
    for (const auto& P : Points)
      if (P.Smooth == Smooth)
        EXPECT_EQ(Pixel(P.X, P.Y), static_cast<TColor>(ColorToRGB(P.Expected)))
            << (Smooth ? "smooth " : "blocks ") << P.X << "," << P.Y;
    delete Bar;
  }
}

TEST_F(ProgressBarTest, RangePositionAndSteps) {
  TProgressBar* Bar = NewBar(true);
  Bar->SetPosition(500);
  EXPECT_EQ(Bar->Position(), 100);
  Bar->SetPosition(-5);
  EXPECT_EQ(Bar->Position(), 0);
  EXPECT_THROW(Bar->SetMax(0), EInvalidOperation);
  EXPECT_THROW(Bar->SetRange(5, 5), EInvalidOperation);
  Bar->SetRange(10, 40);
  EXPECT_EQ(Bar->Position(), 10);
  Bar->SetStep(25);
  Bar->StepIt();
  EXPECT_EQ(Bar->Position(), 35);
  // Past the end the classic bar starts again at Min.
  Bar->StepIt();
  EXPECT_EQ(Bar->Position(), 10);
  Bar->StepBy(-100);
  EXPECT_EQ(Bar->Position(), 10);
  // Vertical, it fills from the bottom.
  Bar->SetOrientation(pbVertical);
  Bar->SetBounds(10, 10, 18, 200);
  Bar->SetPosition(25);
  const std::vector<TRect> Filled = Bar->FilledRects();
  ASSERT_EQ(Filled.size(), 1u);
  EXPECT_EQ(Filled[0].bottom, 198);
  EXPECT_EQ(Filled[0].top, 198 - 196 / 2);
}

TEST_F(ProgressBarTest, DescriptionsInAnyOrder) {
  std::unique_ptr<TComponent> Bar(TReader::ReadNew("object P: TProgressBar\n"
                                                   "  Position = 250\n"
                                                   "  Max = 300\n"
                                                   "  Min = 200\n"
                                                   "  Smooth = True\n"
                                                   "end\n"));
  auto* P = static_cast<TProgressBar*>(Bar.get());
  EXPECT_EQ(P->Position(), 250);
  EXPECT_EQ(WriteComponentText(P).find("Step"), String::npos) << "defaults stay out";
  EXPECT_NE(WriteComponentText(P).find("  Min = 200\n  Max = 300\n"), String::npos)
      << WriteComponentText(P);
  EXPECT_THROW(TReader::ReadNew("object P: TProgressBar\n  Min = 5\n  Max = 5\nend\n"), EReadError);
}

} // namespace

namespace {

// A status bar 400 x 20 with parts of 100, 100 and the rest, as the classic platform draws it
// (tests/data/classic/commonctrls.png, its bottom 20 rows): one sunk pixel round each part, two
// pixels between parts, the last part without a right edge where the grip stands.
class StatusBarTest : public FormFixture {
protected:
  TStatusBar* NewBar() {
    auto* Bar = new TStatusBar(Form);
    Bar->SetParent(Form);
    Bar->SetHeight(20);
    for (const char* Text : {"Zeile 1", "Spalte 1", "Bereit"})
      Bar->AddPanel()->SetText(Text);
    Bar->Panels(0)->SetWidth(100);
    Bar->Panels(1)->SetWidth(100);
    Form->SetBorderStyle(bsSizeable);
    Form->SetClientWidth(400);
    return Bar;
  }
  TColor BarPixel(TStatusBar* Bar, int X, int Y) { return Pixel(Bar->Left() + X, Bar->Top() + Y); }
};

TEST_F(StatusBarTest, LooksAsTheClassicBarDoes) {
  TStatusBar* Bar = NewBar();
  EXPECT_EQ(Bar->Top() + Bar->Height(), Form->ClientHeight()) << "aligned to the bottom";
  const struct {
    int X, Y;
    TColor Expected;
  } Points[] = {
      {0, 1, clBtnFace},        {0, 2, clBtnShadow},       {98, 2, clBtnShadow},
      {99, 2, clBtnHighlight},  {0, 18, clBtnShadow},      {0, 19, clBtnHighlight},
      {99, 19, clBtnHighlight}, {100, 5, clBtnFace},       {101, 5, clBtnFace},
      {102, 2, clBtnShadow},    {199, 10, clBtnHighlight}, {202, 2, clBtnShadow},
      {381, 2, clBtnShadow},    {382, 2, clBtnFace},       {381, 19, clBtnHighlight},
      {382, 19, clBtnFace},     {387, 19, clBtnHighlight}, {388, 19, clBtnShadow},
      {389, 19, clBtnShadow},   {390, 19, clBtnFace},      {399, 7, clBtnHighlight},
      {399, 8, clBtnShadow},    {399, 6, clBtnFace},       {398, 19, clBtnFace},
  };
  for (const auto& P : Points)
    EXPECT_EQ(BarPixel(Bar, P.X, P.Y), static_cast<TColor>(ColorToRGB(P.Expected)))
        << P.X << "," << P.Y;
  // Without the grip the last part reaches the end with its right edge.
  Bar->SetSizeGrip(false);
  EXPECT_EQ(BarPixel(Bar, 399, 7), static_cast<TColor>(ColorToRGB(clBtnHighlight)));
  EXPECT_EQ(BarPixel(Bar, 398, 7), static_cast<TColor>(ColorToRGB(clBtnFace)));
}

TEST_F(StatusBarTest, PartsAndTheSimplePanel) {
  TStatusBar* Bar = NewBar();
  const std::vector<TRect> Parts = Bar->PartRects();
  ASSERT_EQ(Parts.size(), 3u);
  EXPECT_EQ(Parts[0], Rect(0, 2, 100, 20));
  EXPECT_EQ(Parts[1], Rect(102, 2, 200, 20));
  EXPECT_EQ(Parts[2], Rect(202, 2, 400, 20));
  EXPECT_THROW(Bar->Panels(3), EListError);
  Bar->SetSimplePanel(true);
  EXPECT_EQ(Bar->PartRects(), std::vector<TRect>{Rect(0, 2, 400, 20)});
  // The grip shows only on a form whose border can be sized.
  EXPECT_TRUE(Bar->ShowsGrip());
  Form->SetBorderStyle(bsDialog);
  EXPECT_FALSE(Bar->ShowsGrip());
}

// The panels are a collection: copied item by item, moved and deleted by place.
TEST_F(StatusBarTest, PanelsAreACollection) {
  TStatusBar* Bar = NewBar();
  auto* Copy = new TStatusBar(Form);
  Copy->SetPanels(Bar->Panels());
  ASSERT_EQ(Copy->PanelCount(), 3);
  EXPECT_EQ(Copy->Panels(1)->Text(), "Spalte 1");
  EXPECT_EQ(Copy->Panels(1)->Width(), 100);
  EXPECT_EQ(Copy->Panels()->GetOwner(), Copy);
  Copy->Panels(2)->SetIndex(0);
  EXPECT_EQ(Copy->Panels(0)->Text(), "Bereit");
  EXPECT_EQ(Copy->Panels(1)->Index(), 1);
  EXPECT_THROW(Copy->Panels()->Delete(3), EListError);
  Copy->Panels()->Delete(0);
  EXPECT_EQ(Copy->Panels(0)->Text(), "Zeile 1");
  EXPECT_EQ(Bar->PanelCount(), 3) << "the copy stands alone";
  EXPECT_THROW(Copy->Panels()->Assign(Bar->Font()), EConvertError);
}

} // namespace

namespace {

// A track bar 200 x 30 from 0 to 10 at 3, as the classic platform draws it
// (tests/data/classic/commonctrls.png, at 10,70 of its client area).
class TrackBarTest : public FormFixture {
protected:
  TTrackBar* NewBar() {
    auto* Bar = new TTrackBar(Form);
    Bar->SetParent(Form);
    Bar->SetName("TrackBar1");
    Bar->SetBounds(10, 70, 200, 30);
    Bar->SetPosition(3);
    Bar->OnChange = [this, Bar](TObject*) { Changes.push_back(Bar->Position()); };
    return Bar;
  }
  std::vector<int> Changes;
};

TEST_F(TrackBarTest, LooksAsTheClassicBarDoes) {
  TTrackBar* B = NewBar();
  EXPECT_EQ(B->ThumbRect(), Rect(59, 2, 70, 23));
  EXPECT_EQ(B->ChannelRect(), Rect(8, 9, 192, 13));
  EXPECT_EQ(B->TickPositions(),
            (std::vector<int>{13, 30, 47, 64, 82, 99, 116, 134, 151, 168, 186}));
  const struct {
    int X, Y;
    TColor Expected;
  } Points[] = {
      {8, 9, clBtnShadow},      {8, 10, clBtnShadow},     {9, 10, cl3DDkShadow},
      {8, 12, clBtnHighlight},  {191, 9, clBtnHighlight}, {190, 10, cl3DLight},
      {59, 2, clBtnHighlight},  {68, 2, clBtnHighlight},  {69, 2, cl3DDkShadow},
      {59, 17, clBtnHighlight}, {68, 17, clBtnShadow},    {64, 10, clBtnFace},
      {60, 18, clBtnHighlight}, {67, 18, clBtnShadow},    {68, 18, cl3DDkShadow},
      {63, 21, clBtnHighlight}, {64, 21, clBtnShadow},    {64, 22, cl3DDkShadow},
      {59, 18, clBtnFace},      {13, 25, cl3DDkShadow},   {13, 28, cl3DDkShadow},
      {30, 27, cl3DDkShadow},   {30, 28, clBtnFace},      {186, 28, cl3DDkShadow},
  };
  for (const auto& P : Points)
    EXPECT_EQ(Pixel(10 + P.X, 70 + P.Y), static_cast<TColor>(ColorToRGB(P.Expected)))
        << P.X << "," << P.Y;
}

TEST_F(TrackBarTest, KeysAndMouseMoveTheThumb) {
  TTrackBar* B = NewBar();
  Changes.clear();
  Click(B); // beside the thumb, right of it: a page on
  EXPECT_EQ(B->Position(), 5);
  EXPECT_TRUE(B->Focused());
  for (const WORD K : {VK_LEFT, VK_DOWN, VK_NEXT, VK_END, VK_RIGHT, VK_PRIOR, VK_HOME, VK_UP})
    Key(K);
  EXPECT_EQ(Changes, (std::vector<int>{5, 4, 5, 7, 10, 8, 0}));
  // Dragging the thumb: it follows the pointer to the nearest position, and stays inside.
  MoveTo(B, 13, 10);
  Press();
  MoveTo(B, 13 + 81, 10);
  EXPECT_EQ(B->Position(), 5);
  MoveTo(B, 500, 10);
  EXPECT_EQ(B->Position(), 10);
  Release();
  MoveTo(B, 13, 10);
  EXPECT_EQ(B->Position(), 10) << "released, the thumb stays";
  EXPECT_THROW(B->SetMin(11), EInvalidOperation);
}

// Vertical, the bar is the horizontal one turned about its diagonal: Min at the top, the thumb's
// point and the ticks on the right, every pixel where its mirror image lies.
TEST_F(TrackBarTest, VerticalIsTheHorizontalBarTurned) {
  TTrackBar* Across = NewBar();
  auto* Down = new TTrackBar(Form);
  Down->SetParent(Form);
  Down->SetBounds(250, 10, 200, 30);
  Down->SetOrientation(trVertical);
  EXPECT_EQ(Down->BoundsRect(), Rect(250, 10, 280, 210)) << "width and height swap";
  Down->SetPosition(3);
  EXPECT_EQ(Down->ThumbRect(), Rect(2, 59, 23, 70));
  EXPECT_EQ(Down->ChannelRect(), Rect(9, 8, 13, 192));
  EXPECT_EQ(Down->TickPositions(), Across->TickPositions());
  int Differences = 0;
  for (int Y = 0; Y < 30; ++Y)
    for (int X = 0; X < 200; ++X)
      if (Pixel(10 + X, 70 + Y) != Pixel(250 + Y, 10 + X) && ++Differences < 5)
        ADD_FAILURE() << "differs at " << X << "," << Y;

  // Up and Page Up go towards Min at the top; dragging follows the pointer down the bar.
  Down->SetFocus();
  Key(VK_UP);
  EXPECT_EQ(Down->Position(), 2);
  Key(VK_NEXT);
  EXPECT_EQ(Down->Position(), 4);
  MoveTo(Down, 10, Down->ThumbRect().top + 5);
  Press();
  MoveTo(Down, 200, Down->ThumbRect().top + 5 + 3 * 17);
  EXPECT_EQ(Down->Position(), 7) << "across the bar the pointer may wander";
  Release();
  // A press below the thumb moves it a page down.
  MoveTo(Down, 10, 190);
  Press();
  Release();
  EXPECT_EQ(Down->Position(), 9);
  // Read from a description, the size stays as written.
  std::unique_ptr<TComponent> Read(TReader::ReadNew("object T: TTrackBar\n"
                                                    "  Width = 30\n"
                                                    "  Height = 150\n"
                                                    "  Orientation = trVertical\n"
                                                    "end\n"));
  auto* T = static_cast<TTrackBar*>(Read.get());
  EXPECT_EQ(T->Width(), 30);
  EXPECT_EQ(T->Height(), 150);
  EXPECT_NE(WriteComponentText(T).find("  Orientation = trVertical\n"), String::npos);
}

TEST_F(TrackBarTest, Descriptions) {
  std::unique_ptr<TComponent> Read(TReader::ReadNew("object T: TTrackBar\n"
                                                    "  Position = 15\n"
                                                    "  Max = 20\n"
                                                    "  Frequency = 5\n"
                                                    "end\n"));
  auto* T = static_cast<TTrackBar*>(Read.get());
  EXPECT_EQ(T->Position(), 15);
  EXPECT_EQ(T->TickPositions().size(), 5u);
  EXPECT_NE(WriteComponentText(T).find("  Frequency = 5\n  Max = 20\n  Position = 15\n"),
            String::npos)
      << WriteComponentText(T);
}

} // namespace
