// The classic scroll bar: its layout (arrows, track, a thumb sized to the page), the TScrollBar
// control under the mouse, the keys and the wheel, its range checks, and its look.

#include "StdCtrls.h"
#include "Streaming.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;

namespace {

using kv::backend::Event;

// ---- Layout -------------------------------------------------------------------------------------

TEST(ScrollBarModelTest, ThumbIsSizedToThePageAndPlacedByThePosition) {
  struct TCase {
    int Height, Max, Page, Position;
    std::optional<std::pair<int, int>> Thumb; // top and bottom, or none
  };
  const TCase Cases[] = {
      {100, 99, 10, 0, std::pair{16, 24}},  // 68 * 10 / 100 is below the smallest thumb
      {100, 99, 10, 90, std::pair{76, 84}}, // the last position puts it against the arrow
      {100, 99, 50, 25, std::pair{33, 67}}, // half the range a page: half the track
      {100, 99, 0, 50, std::pair{42, 58}},  // no page: a square thumb, halfway at Max / 2
      {100, 99, 100, 0, std::nullopt},      // all of it a page: nothing to scroll
      {38, 99, 10, 0, std::nullopt},        // a track of 6 pixels has no room for a thumb
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(
        Format("height %d max %d page %d position %d", C.Height, C.Max, C.Page, C.Position));
    TScrollBarModel Bar(sbVertical);
    Bar.Max = C.Max;
    Bar.PageSize = C.Page;
    Bar.Position = C.Position;
    const TScrollBarLayout L = Bar.Layout(Rect(0, 0, 16, C.Height));
    EXPECT_EQ(L.LessArrow.bottom, 16);
    EXPECT_EQ(L.MoreArrow.top, C.Height - 16);
    ASSERT_EQ(L.Thumb.has_value(), C.Thumb.has_value());
    if (C.Thumb) {
      EXPECT_EQ(L.Thumb->top, C.Thumb->first);
      EXPECT_EQ(L.Thumb->bottom, C.Thumb->second);
    }
  }
}

TEST(ScrollBarModelTest, ShortBarSharesItsLengthBetweenTheArrows) {
  TScrollBarModel Bar(sbHorizontal);
  const TScrollBarLayout L = Bar.Layout(Rect(0, 0, 20, 16));
  EXPECT_EQ(L.LessArrow.right, 10);
  EXPECT_EQ(L.MoreArrow.left, 10);
  EXPECT_FALSE(L.Thumb.has_value());
}

TEST(ScrollBarModelTest, DraggedThumbFollowsTheMouseAndRounds) {
  EXPECT_EQ(ThumbPosition(0, 60, 0, 90), 0);
  EXPECT_EQ(ThumbPosition(30, 60, 0, 90), 45);
  EXPECT_EQ(ThumbPosition(1, 60, 0, 90), 2); // 1.5 rounds up
  EXPECT_EQ(ThumbPosition(-5, 60, 0, 90), 0);
  EXPECT_EQ(ThumbPosition(99, 60, 10, 90), 90);
  EXPECT_EQ(ThumbPosition(10, 0, 5, 90), 5); // no travel: the start
}

// ---- The control --------------------------------------------------------------------------------

class ScrollBarTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    Bar = new TScrollBar(Form);
    Bar->SetName("Bar");
    Bar->SetParent(Form);
    Bar->SetBounds(10, 10, 200, 16);
    Bar->SetPageSize(20);
    Bar->SetLargeChange(20);
    Bar->OnScroll = [this](TObject*, TScrollCode Code, int& Pos) {
      Codes.push_back(Code);
      if (Clamp >= 0) Pos = std::min(Pos, Clamp);
    };
    Bar->OnChange = [this](TObject*) { Changes.push_back(Bar->Position()); };
    Process();
  }

  TScrollBar* Bar = nullptr;
  std::vector<TScrollCode> Codes;
  std::vector<int> Changes;
  int Clamp = -1;
};

TEST_F(ScrollBarTest, MouseStepsPagesAndDragsTheThumb) {
  // The track runs from 16 to 184; the thumb is 168 * 20 / 101 = 33 pixels.
  MoveTo(Bar, 190, 8);
  Press();
  EXPECT_EQ(Bar->PressedPart(), TScrollPart::MoreArrow);
  Release();
  EXPECT_EQ(Bar->Position(), 1);
  MoveTo(Bar, 150, 8);
  Press();
  Release();
  EXPECT_EQ(Bar->Position(), 21);
  MoveTo(Bar, 5, 8);
  Press();
  Release();
  EXPECT_EQ(Bar->Position(), 20);
  EXPECT_EQ(Codes, (std::vector<TScrollCode>{scLineDown, scEndScroll, scPageDown, scEndScroll,
                                             scLineUp, scEndScroll}));
  // The thumb starts at 16 + 135 * 20 / 81 = 49; dragged 135 pixels right it reaches the end.
  Codes.clear();
  MoveTo(Bar, 60, 8);
  Press();
  EXPECT_EQ(Bar->PressedPart(), TScrollPart::Thumb);
  MoveTo(Bar, 195, 8);
  Release();
  EXPECT_EQ(Bar->Position(), 81);
  EXPECT_EQ(Codes, (std::vector<TScrollCode>{scTrack, scEndScroll}));
  EXPECT_EQ(Changes, (std::vector<int>{1, 21, 20, 81}));
}

// Held, an arrow repeats its step after a pause and then steadily, but not while the pointer is
// off it; a page repeats until the thumb reaches the pointer; the release ends it.
TEST_F(ScrollBarTest, HeldArrowAndPageRepeat) {
  const auto Advance = [this](std::uint64_t Milliseconds) {
    Headless().AdvanceClock(Milliseconds);
    Process();
  };
  MoveTo(Bar, 190, 8);
  Press();
  EXPECT_EQ(Bar->Position(), 1);
  Advance(TScrollRepeat::FirstDelay - 1);
  EXPECT_EQ(Bar->Position(), 1);
  Advance(1);
  EXPECT_EQ(Bar->Position(), 2);
  Advance(TScrollRepeat::RepeatDelay);
  Advance(TScrollRepeat::RepeatDelay);
  EXPECT_EQ(Bar->Position(), 4);
  MoveTo(Bar, 150, 8); // onto the track: the arrow waits
  Advance(TScrollRepeat::RepeatDelay);
  EXPECT_EQ(Bar->Position(), 4);
  MoveTo(Bar, 190, 8);
  Advance(TScrollRepeat::RepeatDelay);
  EXPECT_EQ(Bar->Position(), 5);
  Release();
  Advance(1000);
  EXPECT_EQ(Bar->Position(), 5);

  // The thumb is 33 pixels; from position 5 it starts at 16 + 135 * 5 / 81 = 24. A press at 120
  // pages to 25 (the thumb at 57) and then to 45, where the thumb (91 to 124) is under it.
  MoveTo(Bar, 120, 8);
  Press();
  EXPECT_EQ(Bar->Position(), 25);
  for (int I = 0; I < 10; ++I)
    Advance(TScrollRepeat::FirstDelay);
  EXPECT_EQ(Bar->Position(), 45);
  Release();
}

TEST_F(ScrollBarTest, OnScrollDecidesThePosition) {
  Clamp = 10;
  Bar->SetFocus();
  Key(VK_END);
  EXPECT_EQ(Bar->Position(), 10);
  EXPECT_EQ(Codes, std::vector<TScrollCode>{scBottom});
}

TEST_F(ScrollBarTest, KeysAndWheelMoveIt) {
  struct TCase {
    int From;
    WORD Key;
    int To;
  };
  const TCase Cases[] = {{0, VK_RIGHT, 1}, {5, VK_LEFT, 4},  {5, VK_DOWN, 6},   {5, VK_UP, 4},
                         {0, VK_LEFT, 0},  {5, VK_NEXT, 25}, {75, VK_NEXT, 81}, {30, VK_PRIOR, 10},
                         {30, VK_HOME, 0}, {30, VK_END, 81}};
  Bar->SetFocus();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(Format("from %d key %d", C.From, static_cast<int>(C.Key)));
    Bar->SetPosition(C.From);
    Key(C.Key);
    EXPECT_EQ(Bar->Position(), C.To);
  }
  Bar->SetPosition(40);
  const TPoint At = ScreenPoint(Bar, 100, 8);
  Queue(Event::MouseWheel(-240, POINT{At.x, At.y}));
  Process();
  EXPECT_EQ(Bar->Position(), 42);
}

TEST_F(ScrollBarTest, RangeOutOfOrderRaises) {
  EXPECT_THROW(Bar->SetMax(-1), EInvalidOperation);
  EXPECT_THROW(Bar->SetPageSize(102), EInvalidOperation);
  EXPECT_THROW(Bar->SetParams(0, 50, 10), EInvalidOperation);
  EXPECT_EQ(Bar->Max(), 100);
  Bar->SetPosition(500);
  EXPECT_EQ(Bar->Position(), 81);
  // A description may give the position and the page before the range.
  auto* Read = dynamic_cast<TScrollBar*>(TReader::ReadNew(
      "object B: TScrollBar\n Position = 150\n PageSize = 150\n Max = 300\nend\n", Form));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Position(), 150);
  EXPECT_EQ(Read->Max(), 300);
}

TEST_F(ScrollBarTest, ClassicLook) {
  // Left arrow: the raised edge (highlight inside the light ring, dark shadow outside the
  // shadow); the glyph's tip at the middle; the track's half-tone; the thumb's raised edge.
  EXPECT_EQ(Pixel(11, 11), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(25, 25), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(Pixel(24, 24), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(10 + 6, 10 + 8), ColorToRGB(clBtnText));
  EXPECT_EQ(Pixel(10 + 60, 10 + 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(10 + 61, 10 + 0), ColorToRGB(clBtnFace));
  EXPECT_EQ(Pixel(10 + 17, 10 + 1), ColorToRGB(clBtnHighlight)); // the thumb at position 0
  EXPECT_EQ(Pixel(10 + 48, 10 + 15), ColorToRGB(cl3DDkShadow));
  // Pressed, the arrow is flat with its glyph a pixel down and right; disabled, it is grey.
  MoveTo(Bar, 5, 8);
  Bar->SetPosition(10);
  Press();
  EXPECT_EQ(Pixel(10, 10), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(11, 11), ColorToRGB(clBtnFace));
  EXPECT_EQ(Pixel(10 + 7, 10 + 9), ColorToRGB(clBtnText));
  Release();
  Bar->SetEnabled(false);
  EXPECT_EQ(Pixel(10 + 6, 10 + 8), ColorToRGB(clGrayText));
}

} // namespace
