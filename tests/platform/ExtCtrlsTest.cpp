// The panel, bevel and image: their looks as exact colours at exact pixels, and the panel's
// frames as its children see them.

#include "ExtCtrls.h"
#include "Streaming.h"
#include "support/FormFixture.h"
#include "support/SurfaceProbe.h"

#include <memory>
#include <vector>

using namespace kv;

namespace {

// Checks the panel, bevel and image controls by placing them on the fixture's form and reading
// back painted pixels, the bounds given to a panel's children and the text of component
// descriptions. The parameterised suites give each look a list of pixel offsets from the control's
// top-left corner with expected colours, and the test adds the control's position before asking
// Pixel. System colours go through RGBOf, which applies ColorToRGB, before they are compared,
// while plain colours such as clRed are compared as they are. Controls are created with the
// fixture's Form as owner and parent, and ImageTest adds a helper that builds one image holding a
// small two-colour bitmap.
TColor RGBOf(TColor C) {
  return static_cast<TColor>(ColorToRGB(C));
}

// One expected colour at an offset from the control's own top-left corner, not the form's.
struct TExpectedPixel {
  int X, Y;
  TColor Color;
};

// Adds to the fixture a way to find a colour's extent on the painted form and a shortcut that puts
// a panel straight onto Form.
class ExtCtrlsTest : public FormFixture {
protected:
  // Where Color lies inside Area of the form, after painting.
  TRect Bounds(const TRect& Area, TColor Color) {
    // Runs pending work first, so the surface that ColorBounds reads reflects the latest property
    // changes.
    Process();
    return ColorBounds(Form->Surface(), Area, Color);
  }

  TPanel* NewPanel(int L, int T, int W, int H) {
    // Form is both owner and parent, so the panel paints on Form's surface and the test never
    // deletes it.
    auto* P = new TPanel(Form);
    P->SetParent(Form);
    P->SetBounds(L, T, W, H);
    return P;
  }
};

// ---- Panel ----------------------------------------------------------------------------------

struct TPanelLook {
  const char* Name;
  TPanelBevel Outer, Inner;
  int BevelWidth, BorderWidth;
  std::vector<TExpectedPixel> Pixels; // relative to the panel
};

class PanelLookTest : public ExtCtrlsTest, public testing::WithParamInterface<TPanelLook> {};

TEST_P(PanelLookTest, FramesAtTheirPixels) {
  const TPanelLook& Look = GetParam();
  // The panel sits at (10,20) and is 40 x 30, so its last column and row are 39 and 29, the
  // numbers the expected pixels use.
  TPanel* P = NewPanel(10, 20, 40, 30);
  P->SetBevelOuter(Look.Outer);
  P->SetBevelInner(Look.Inner);
  P->SetBevelWidth(Look.BevelWidth);
  P->SetBorderWidth(Look.BorderWidth);
  for (const TExpectedPixel& E : Look.Pixels)
    EXPECT_EQ(Pixel(10 + E.X, 20 + E.Y), RGBOf(E.Color)) << "at " << E.X << "," << E.Y;
}

// Shorthands for the system button colours the looks below are written in.
const TColor Hi = clBtnHighlight, Sh = clBtnShadow, Face = clBtnFace;

// In Raised the top row is highlight up to column 38 and shadow at 39, and the left column is
// highlight down to row 28 and shadow at 29. In RaisedBorderLowered the rings lie at 0-1 (outer,
// width 2), 2-4 (border 3) and 5-6 (inner), and the face starts at 7; mirrored at the
// bottom-right, (34,24) is the inner ring's highlight. The last argument names each test after its
// look.
INSTANTIATE_TEST_SUITE_P(
    Bevels, PanelLookTest,
    testing::Values(
        // The classic raised panel: highlight on the left and top, shadow on the right and
        // bottom, the bottom-left corner included.
        TPanelLook{"Raised",
                   bvRaised,
                   bvNone,
                   1,
                   0,
                   {{0, 0, Hi},
                    {38, 0, Hi},
                    {39, 0, Sh},
                    {0, 28, Hi},
                    {0, 29, Sh},
                    {39, 29, Sh},
                    {1, 1, Face},
                    {38, 28, Face}}},
        TPanelLook{"Lowered", bvLowered, bvNone, 1, 0, {{0, 0, Sh}, {39, 29, Hi}, {1, 1, Face}}},
        TPanelLook{"NoBevel", bvNone, bvNone, 1, 0, {{0, 0, Face}, {39, 29, Face}}},
        TPanelLook{"SpaceIsBlank", bvSpace, bvNone, 1, 0, {{0, 0, Face}, {39, 29, Face}}},
        // Two outer rings, a border of three in the face colour, two inner lowered rings.
        TPanelLook{"RaisedBorderLowered",
                   bvRaised,
                   bvLowered,
                   2,
                   3,
                   {{0, 0, Hi},
                    {1, 1, Hi},
                    {2, 2, Face},
                    {4, 4, Face},
                    {5, 5, Sh},
                    {6, 6, Sh},
                    {7, 7, Face},
                    {39 - 5, 29 - 5, Hi},
                    {39 - 6, 29 - 6, Hi},
                    {39 - 1, 29 - 1, Sh}}}),
    [](const testing::TestParamInfo<TPanelLook>& Info) { return String(Info.param.Name); });

TEST_F(ExtCtrlsTest, PanelFillsWithItsOwnColour) {
  TPanel* P = NewPanel(10, 10, 30, 20);
  P->SetColor(clRed);
  // (20,20) lies well inside the 30 x 20 panel at (10,10) and takes the set colour, while the
  // corner keeps the default bevel's highlight, so the colour fills only the inside of the frame.
  EXPECT_EQ(Pixel(20, 20), clRed);
  EXPECT_EQ(Pixel(10, 10), RGBOf(clBtnHighlight));
}

// The caption's pixels lie on the middle text line, at the side its alignment names.
TEST_F(ExtCtrlsTest, PanelCaptionFollowsAlignment) {
  TPanel* P = NewPanel(0, 0, 200, 41);
  P->SetCaption("Wide caption");
  const TRect Area = Rect(0, 0, 200, 41);

  P->SetAlignment(taCenter);
  const TRect Centred = Bounds(Area, clBlack);
  // The message marks the case where no black pixel was found, which would make the bounds that
  // follow meaningless.
  ASSERT_LT(Centred.left, Centred.right) << "no caption drawn";
  // The panel is 200 x 41, so its middle is x 100 and y 20, allowed to be off by 2 and 3 pixels.
  EXPECT_NEAR((Centred.left + Centred.right) / 2, 100, 2);
  EXPECT_NEAR((Centred.top + Centred.bottom) / 2, 20, 3);

  P->SetAlignment(taLeftJustify);
  // Left-justified text starts about one pixel in, past the one-pixel bevel, and right-justified
  // text ends near column 199.
  EXPECT_NEAR(Bounds(Area, clBlack).left, 1, 2);

  P->SetAlignment(taRightJustify);
  EXPECT_NEAR(Bounds(Area, clBlack).right, 199, 2);
}

TEST_F(ExtCtrlsTest, AlignedChildrenStayInsideTheFrames) {
  TPanel* P = NewPanel(0, 0, 100, 80);
  P->SetBevelWidth(2);
  P->SetBorderWidth(3);
  P->SetBevelInner(bvLowered);
  auto* Child = new TPanel(Form);
  Child->SetParent(P);
  Child->SetAlign(alClient);
  // Outer bevel 2 + border 3 + inner bevel 2 on every side.
  EXPECT_EQ(Child->BoundsRect(), Rect(7, 7, 93, 73));
  // InnerRect reports the same rectangle that the alClient child was given.
  EXPECT_EQ(P->InnerRect(), Rect(7, 7, 93, 73));

  P->SetBevelInner(bvNone);
  // Dropping the inner bevel realigns the child at once: 2 + 3 = 5 on each side of 100 x 80 gives
  // (5,5,95,75).
  EXPECT_EQ(Child->BoundsRect(), Rect(5, 5, 95, 75));
}

TEST_F(ExtCtrlsTest, PanelRejectsImpossibleWidths) {
  TPanel* P = NewPanel(0, 0, 50, 50);
  // A bevel width of zero and a negative border width are both refused with EInvalidOperation.
  EXPECT_THROW(P->SetBevelWidth(0), EInvalidOperation);
  EXPECT_THROW(P->SetBorderWidth(-1), EInvalidOperation);
  // A frame wider than the panel leaves no room, but draws without trouble.
  P->SetBorderWidth(0x7FFFFFFF);
  // With both widths at the largest int, any sum of them exceeds int, yet the outer ring must
  // still show at (0,0) and (49,49) of the 50 x 50 panel.
  P->SetBevelWidth(0x7FFFFFFF);
  P->SetBevelInner(bvRaised);
  EXPECT_EQ(Pixel(0, 0), RGBOf(clBtnHighlight));
  EXPECT_EQ(Pixel(49, 49), RGBOf(clBtnShadow));
}

TEST_F(ExtCtrlsTest, PanelDescriptionsStoreOnlyWhatDiffers) {
  TPanel* P = NewPanel(0, 0, 50, 50);
  P->SetName("Panel1");
  const String Plain = WriteComponentText(P);
  // A fresh panel writes neither Color nor any Bevel property; after the two changes, each appears
  // as a name = value line.
  EXPECT_EQ(Plain.find("Color"), String::npos) << Plain;
  EXPECT_EQ(Plain.find("Bevel"), String::npos) << Plain;
  P->SetBevelOuter(bvLowered);
  P->SetColor(clRed);
  const String Changed = WriteComponentText(P);
  EXPECT_NE(Changed.find("BevelOuter = bvLowered"), String::npos) << Changed;
  EXPECT_NE(Changed.find("Color = clRed"), String::npos) << Changed;
}

// ---- Bevel ----------------------------------------------------------------------------------

struct TBevelLook {
  const char* Name;
  TBevelShape Shape;
  TBevelStyle Style;
  std::vector<TExpectedPixel> Pixels; // relative to a 10 x 6 bevel
};

class BevelLookTest : public ExtCtrlsTest, public testing::WithParamInterface<TBevelLook> {};

TEST_P(BevelLookTest, EdgesAtTheirPixels) {
  const TBevelLook& Look = GetParam();
  auto* B = new TBevel(Form);
  B->SetParent(Form);
  // The bevel sits at (20,30) and is 10 x 6, so its far column and row are 9 and 5.
  B->SetBounds(20, 30, 10, 6);
  B->SetShape(Look.Shape);
  B->SetStyle(Look.Style);
  for (const TExpectedPixel& E : Look.Pixels)
    EXPECT_EQ(Pixel(20 + E.X, 30 + E.Y), RGBOf(E.Color)) << "at " << E.X << "," << E.Y;
}

// In LoweredBox the top row is shadow up to column 8 and highlight at 9, and the bottom row is
// highlight from column 1. Frames draw two rings one pixel apart, which is why (8,4) and (9,5)
// differ. Line shapes draw two adjacent lines: shadow then highlight when lowered, the reverse
// when raised, with face beyond them. Spacer shows face at both corners.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BevelLookTest,
    testing::Values(
        // A lowered box keeps its bottom-left corner in the shadow colour.
        TBevelLook{
            "LoweredBox",
            bsBox,
            bsLowered,
            {{0, 0, Sh}, {8, 0, Sh}, {9, 0, Hi}, {0, 5, Sh}, {1, 5, Hi}, {9, 5, Hi}, {4, 3, Face}}},
        TBevelLook{"RaisedBox", bsBox, bsRaised, {{0, 0, Hi}, {0, 5, Hi}, {9, 5, Sh}}},
        // Etched: the shadow ring at the top-left, the highlight ring one pixel further.
        TBevelLook{"LoweredFrame",
                   bsFrame,
                   bsLowered,
                   {{0, 0, Sh}, {1, 0, Sh}, {1, 1, Hi}, {8, 4, Sh}, {9, 5, Hi}, {4, 2, Face}}},
        TBevelLook{"RaisedFrame", bsFrame, bsRaised, {{0, 0, Hi}, {1, 1, Sh}, {9, 5, Sh}}},
        TBevelLook{
            "TopLine", bsTopLine, bsLowered, {{0, 0, Sh}, {9, 0, Sh}, {0, 1, Hi}, {0, 2, Face}}},
        TBevelLook{"BottomLine", bsBottomLine, bsLowered, {{0, 4, Sh}, {9, 5, Hi}, {0, 3, Face}}},
        TBevelLook{
            "LeftLine", bsLeftLine, bsRaised, {{0, 0, Hi}, {0, 5, Hi}, {1, 5, Sh}, {2, 0, Face}}},
        TBevelLook{"RightLine", bsRightLine, bsLowered, {{8, 0, Sh}, {9, 5, Hi}, {7, 0, Face}}},
        TBevelLook{"Spacer", bsSpacer, bsLowered, {{0, 0, Face}, {9, 5, Face}}}),
    [](const testing::TestParamInfo<TBevelLook>& Info) { return String(Info.param.Name); });

// ---- Image ----------------------------------------------------------------------------------

class ImageTest : public ExtCtrlsTest {
protected:
  // A 4 x 2 bitmap: red with a blue bottom-left pixel.
  TImage* NewImage() {
    // The image is 20 x 10 at (50,50), five times the 4 x 2 bitmap in each direction, which the
    // stretch checks rely on.
    auto* I = new TImage(Form);
    I->SetParent(Form);
    I->SetBounds(50, 50, 20, 10);
    TBitmap B;
    B.SetSize(4, 2);
    B.Canvas()->Brush()->SetColor(clRed);
    B.Canvas()->FillRect(Rect(0, 0, 4, 2));
    // (0,1) is the bottom-left pixel, the one the transparency test expects to disappear.
    B.Canvas()->SetPixels(0, 1, clBlue);
    I->Picture()->SetGraphic(&B);
    return I;
  }
};

TEST_F(ImageTest, PlacesThePicture) {
  TImage* I = NewImage();
  // Neither centred nor scaled, the picture sits at the top-left, and column 54 lies past its four
  // pixels, showing face.
  EXPECT_EQ(I->DestRect(), Rect(0, 0, 4, 2));
  EXPECT_EQ(Pixel(50, 50), clRed);
  EXPECT_EQ(Pixel(50, 51), clBlue);
  EXPECT_EQ(Pixel(54, 50), RGBOf(clBtnFace));

  I->SetCenter(true);
  // Centring gives (20-4)/2 = 8 and (10-2)/2 = 4, so the picture covers (8,4,12,6).
  EXPECT_EQ(I->DestRect(), Rect(8, 4, 12, 6));
  EXPECT_EQ(Pixel(58, 54), clRed);
  EXPECT_EQ(Pixel(50, 50), RGBOf(clBtnFace));

  I->SetStretch(true);
  // Stretch takes precedence over the still-set Center and fills the control; scaled by 5, the
  // blue bottom-left pixel reaches (50,59).
  EXPECT_EQ(I->DestRect(), Rect(0, 0, 20, 10));
  EXPECT_EQ(Pixel(69, 50), clRed);
  EXPECT_EQ(Pixel(50, 59), clBlue);
}

TEST_F(ImageTest, TransparentLeavesOutTheCornerColour) {
  TImage* I = NewImage();
  // Transparency is passed on to the graphic itself: the blue bottom-left pixel becomes
  // see-through, while red stays.
  I->SetTransparent(true);
  EXPECT_TRUE(I->Picture()->Graphic()->Transparent());
  EXPECT_EQ(Pixel(50, 51), RGBOf(clBtnFace));
  EXPECT_EQ(Pixel(50, 50), clRed);
}

TEST_F(ImageTest, AutoSizeTakesThePictureSize) {
  TImage* I = NewImage();
  I->SetAutoSize(true);
  // AutoSize keeps Left and Top and takes the bitmap's 4 x 2; resizing the bitmap to 7 x 3 resizes
  // the control again.
  EXPECT_EQ(I->BoundsRect(), Rect(50, 50, 54, 52));
  I->Picture()->Bitmap()->SetSize(7, 3);
  EXPECT_EQ(I->BoundsRect(), Rect(50, 50, 57, 53));
}

TEST_F(ImageTest, PictureSurvivesADescription) {
  TImage* I = NewImage();
  I->SetName("Image1");
  I->SetStretch(true);
  const String Text = WriteComponentText(I);
  // The copy has no owner, so the unique_ptr frees it; reading the description into it must
  // restore Stretch and the bitmap, down to the blue pixel at x 0, y 1.
  auto Copy = std::make_unique<TImage>(nullptr);
  ReadComponentText(Text, Copy.get());
  EXPECT_TRUE(Copy->Stretch());
  ASSERT_EQ(Copy->Picture()->Width(), 4);
  EXPECT_EQ(static_cast<TColor>(Copy->Picture()->Bitmap()->Image().At(0, 1)), clBlue);
}

} // namespace
