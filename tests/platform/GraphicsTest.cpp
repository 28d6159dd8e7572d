// Font, pen, brush, bitmap and picture behaviour.
#include "Graphics.h"
#include "Resources.h"
#include "TypInfo.h"
#include "Win32.h"
#include "raster/DeviceContext.h"
#include "raster/Surface.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace kv;

namespace {

// Height is the negative pixel height at 96 DPI, -round(Size * 96 / 72). For example, 10 points
// gives -13.33, which rounds to -13, and 14 points gives -18.67, which rounds to -19.
TEST(Font, SizeAndHeightConvertAtNinetySixPixelsPerInch) {
  struct Case {
    int Size, Height;
  };
  for (const Case C : {Case{8, -11}, Case{9, -12}, Case{10, -13}, Case{12, -16}, Case{14, -19}}) {
    TFont F;
    F.SetSize(C.Size);
    EXPECT_EQ(F.Height(), C.Height) << C.Size;
    EXPECT_EQ(F.Size(), C.Size) << C.Height;
  }
  TFont F;
  // A positive height is a cell height and converts to a negative size: 20 * 72 / 96 = 15, so the
  // size is -15.
  F.SetHeight(20); // a cell height gives a negative size
  EXPECT_EQ(F.Size(), -15);
}

TEST(Font, DefaultsAndSpec) {
  TFont F;
  EXPECT_EQ(F.Name(), "MS Sans Serif");
  EXPECT_EQ(F.Height(), -11);
  EXPECT_EQ(F.Color(), clWindowText);
  EXPECT_EQ(F.Charset(), DEFAULT_CHARSET);
  EXPECT_TRUE(F.Style().Empty());
  F.SetStyle({fsBold, fsUnderline});
  EXPECT_TRUE(F.Spec().Bold);
  EXPECT_TRUE(F.Spec().Underline);
  EXPECT_FALSE(F.Spec().Italic);
  // The set compares equal whatever order its elements are listed in.
  EXPECT_EQ(F.Style(), (TFontStyles{fsUnderline, fsBold}));
}

TEST(Font, ChangeNotifiesOnlyOnRealChanges) {
  TFont F;
  int Changes = 0;
  F.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &F);
    ++Changes;
  };
  F.SetName("Arial");
  F.SetName("Arial");
  F.SetSize(8); // already -11
  F.SetColor(clRed);
  F.SetStyle({});
  F.SetStyle({fsItalic});
  // The three changes are the first SetName, SetColor and the italic style. The repeated name, the
  // size that is already -11 and the empty style leave the font unchanged, so they do not notify.
  EXPECT_EQ(Changes, 3);
  TFont Other;
  Other.Assign(&F);
  EXPECT_EQ(Other.Name(), "Arial");
  EXPECT_EQ(Other.Color(), clRed);
  EXPECT_TRUE(Other.Style().Contains(fsItalic));
  F.Assign(&Other);
  // Assigning identical values notifies nothing.
  EXPECT_EQ(Changes, 3);
  TPen Pen;
  // Assigning any other persistent class, such as a pen, raises EConvertError.
  EXPECT_THROW(F.Assign(&Pen), EConvertError);
}

TEST(Font, CharsetIdentifiers) {
  EXPECT_EQ(CharsetToIdent(DEFAULT_CHARSET), "DEFAULT_CHARSET");
  EXPECT_EQ(IdentToCharset("ansi_charset"), ANSI_CHARSET);
  // No identifier exists for the value 5, so both lookups give nullopt instead of raising.
  EXPECT_EQ(CharsetToIdent(5), std::nullopt);
  EXPECT_EQ(IdentToCharset("NO_CHARSET"), std::nullopt);
}

TEST(Brush, ColourMakesAClearBrushSolid) {
  TBrush B;
  int Changes = 0;
  B.OnChange = [&](TObject*) { ++Changes; };
  B.SetStyle(bsClear);
  B.SetColor(clWhite); // same colour, but the brush becomes solid again
  EXPECT_EQ(B.Style(), bsSolid);
  // SetStyle(bsClear) is one change. SetColor with the same white is a second, because it turns
  // the brush solid again.
  EXPECT_EQ(Changes, 2);
}

TEST(Pen, WidthIsAtLeastOne) {
  TPen P;
  // Widths below one are raised to one.
  P.SetWidth(0);
  EXPECT_EQ(P.Width(), 1);
}

TEST(Canvas, TextMeasuresThroughTheTextEngine) {
  TBitmap B;
  B.SetSize(4, 4);
  const auto Metrics = kv::text::GetMetrics(B.Canvas()->Font()->Spec());
  EXPECT_EQ(B.Canvas()->TextHeight("Hg"), Metrics.Height);
  EXPECT_EQ(B.Canvas()->TextWidth("abc"), kv::text::TextWidth(B.Canvas()->Font()->Spec(), "abc"));
}

TEST(Canvas, TextOutWithSolidBrushFillsTheCell) {
  TBitmap B;
  B.SetSize(60, 20);
  B.Canvas()->Brush()->SetColor(clYellow);
  // A solid brush fills the whole text cell, W x H, starting at (2, 3). The pixels just left of it
  // and just past its bottom-right stay the bitmap's white.
  B.Canvas()->TextOut(2, 3, "ab");
  const int W = B.Canvas()->TextWidth("ab"), H = B.Canvas()->TextHeight("ab");
  EXPECT_EQ(B.Canvas()->Pixels(2, 3), clYellow);
  EXPECT_EQ(B.Canvas()->Pixels(1, 3), clWhite);
  EXPECT_EQ(B.Canvas()->Pixels(2 + W, 3 + H - 1), clWhite);
  // The pen moves to the right end of the text, on the same row.
  EXPECT_EQ(B.Canvas()->PenPos(), Point(2 + W, 3));
  // Even with empty text, TextRect fills its clip rect in the brush colour. The rect's right edge
  // at x 50 is exclusive.
  B.Canvas()->TextRect(Rect(40, 0, 50, 5), 40, 0, "");
  EXPECT_EQ(B.Canvas()->Pixels(49, 4), clYellow);
  EXPECT_EQ(B.Canvas()->Pixels(50, 4), clWhite);
}

TEST(Bitmap, ResizeKeepsThePictureAndWhitensNewArea) {
  TBitmap B;
  int Changes = 0;
  B.OnChange = [&](TObject*) { ++Changes; };
  B.SetSize(3, 2);
  B.Canvas()->SetPixels(2, 1, clRed);
  B.SetWidth(5);
  EXPECT_EQ(B.Width(), 5);
  EXPECT_EQ(B.Height(), 2);
  EXPECT_EQ(B.Canvas()->Pixels(2, 1), clRed);
  EXPECT_EQ(B.Canvas()->Pixels(4, 1), clWhite);
  // A negative width empties the bitmap rather than raising.
  B.SetSize(-3, 4);
  EXPECT_TRUE(B.Empty());
  EXPECT_EQ(Changes, 4);
  // Both a too-wide single dimension and a too-large total area are refused with EInvalidGraphic.
  EXPECT_THROW(B.SetSize(20000, 1), EInvalidGraphic);
  EXPECT_THROW(B.SetSize(8000, 8000), EInvalidGraphic);
}

TEST(Bitmap, AssignCopiesAndNilEmpties) {
  TBitmap A, B;
  A.SetSize(2, 2);
  A.Canvas()->SetPixels(1, 1, clBlue);
  // Assign copies the pixels, so later writes to A do not reach B.
  B.Assign(&A);
  A.Canvas()->SetPixels(1, 1, clRed);
  EXPECT_EQ(B.Width(), 2);
  EXPECT_EQ(B.Canvas()->Pixels(1, 1), clBlue);
  B.Canvas()->SetPixels(0, 0, clLime); // B has its own context on its own pixels
  EXPECT_EQ(A.Canvas()->Pixels(0, 0), clWhite);
  // Assigning nullptr empties the bitmap.
  B.Assign(nullptr);
  EXPECT_TRUE(B.Empty());
  TFont F;
  EXPECT_THROW(B.Assign(&F), EConvertError);
}

TEST(Bitmap, DrawsClippedAtNegativeOffsetsAndTransparent) {
  TBitmap Picture, Target;
  Picture.SetSize(4, 4);
  Picture.Canvas()->Brush()->SetColor(clRed);
  Picture.Canvas()->FillRect(Rect(0, 0, 4, 4));
  Picture.Canvas()->SetPixels(3, 3, clBlue);
  Picture.Canvas()->SetPixels(0, 3, clLime); // bottom-left: the transparent colour
  Target.SetSize(3, 3);
  // Drawing at (-1, -1) clips the picture's first row and column. Picture pixel (1, 1) lands on
  // (0, 0), and (3, 3) lands on (2, 2).
  Target.Canvas()->Draw(-1, -1, &Picture);
  EXPECT_EQ(Target.Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(Target.Canvas()->Pixels(2, 2), clBlue);
  // A read outside the bitmap returns CLR_INVALID.
  EXPECT_EQ(Target.Canvas()->Pixels(-1, 2), static_cast<TColor>(CLR_INVALID));
  Target.Canvas()->Brush()->SetColor(clWhite);
  Target.Canvas()->FillRect(Rect(0, 0, 3, 3));
  Picture.SetTransparent(true);
  // At (1, -1), picture pixel (0, 3) would land on (1, 2). Being the transparent colour, it is
  // skipped. Picture pixel (1, 3) lands on (2, 2) as red.
  Target.Canvas()->Draw(1, -1, &Picture);
  EXPECT_EQ(Target.Canvas()->Pixels(1, 2), clWhite); // lime left out
  EXPECT_EQ(Target.Canvas()->Pixels(2, 2), clRed);
}

TEST(Bitmap, StretchDrawScalesByNearestPixel) {
  TBitmap Picture, Target;
  Picture.SetSize(2, 1);
  Picture.Canvas()->SetPixels(0, 0, clRed);
  Picture.Canvas()->SetPixels(1, 0, clBlue);
  Target.SetSize(4, 2);
  // Each target pixel maps to source x = target x * 2 / 4. Target x 1 maps to source 0 (red), and
  // target x 2 maps to source 1 (blue).
  Target.Canvas()->StretchDraw(Rect(0, 0, 4, 2), &Picture);
  EXPECT_EQ(Target.Canvas()->Pixels(1, 1), clRed);
  EXPECT_EQ(Target.Canvas()->Pixels(2, 0), clBlue);
}

TEST(Bitmap, ResourceByName) {
  // The smallest BMP: 1 x 1 at 24 bits, red.
  static const unsigned char Red[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0,    0, 0,  40,
                                      0,   0,   0,  1, 0, 0, 0, 1, 0, 0, 0,  1,    0, 24, 0,
                                      0,   0,   0,  0, 4, 0, 0, 0, 0, 0, 0,  0,    0, 0,  0,
                                      0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0xFF, 0, 0,  0};
  kv::RegisterResource("BITMAP", "KV_TEST_RED", Red, sizeof Red);
  TBitmap B;
  // Registered in upper case but found with a lower-case name, so lookup ignores case here.
  B.LoadFromResourceName("kv_test_red");
  EXPECT_EQ(B.Canvas()->Pixels(0, 0), clRed);
  EXPECT_THROW(B.LoadFromResourceName("NO_SUCH_BITMAP"), EResNotFound);
}

TEST(Bitmap, LoadFromFileReportsMissingFiles) {
  TBitmap B;
  // A missing file raises EFOpenError, while a file whose contents are not a bitmap raises
  // EInvalidGraphic.
  EXPECT_THROW(B.LoadFromFile("/nonexistent/picture.bmp"), EFOpenError);
  const String Name = testing::TempDir() + "kv_not_a_bitmap.bmp";
  std::ofstream(Name) << "hello";
  EXPECT_THROW(B.LoadFromFile(Name), EInvalidGraphic);
  std::remove(Name.c_str());
}

TEST(Picture, HoldsCopiesAndMakesABitmapOnDemand) {
  TPicture P;
  int Changes = 0;
  P.OnChange = [&](TObject*) { ++Changes; };
  EXPECT_EQ(P.Graphic(), nullptr);
  // Bitmap() makes a bitmap when the picture holds no graphic.
  P.Bitmap()->SetSize(3, 2);
  EXPECT_EQ(P.Width(), 3);
  EXPECT_GE(Changes, 2); // the new bitmap, then its resize
  TBitmap B;
  B.SetSize(1, 1);
  P.SetGraphic(&B);
  // SetGraphic stores a copy, not the caller's object.
  EXPECT_NE(P.Graphic(), &B);
  EXPECT_EQ(P.Width(), 1);
  TPicture Q;
  Q.Assign(&P);
  EXPECT_EQ(Q.Height(), 1);
  TIcon Icon;
  Icon.Bitmap()->SetSize(5, 5);
  Q.Assign(&Icon);
  EXPECT_NE(dynamic_cast<TIcon*>(Q.Graphic()), nullptr);
  // Asking for the bitmap while the picture holds an icon replaces the icon with a new, empty
  // bitmap.
  EXPECT_EQ(Q.Bitmap()->Width(), 0); // asking for the bitmap replaces the icon
  Q.Assign(nullptr);
  EXPECT_EQ(Q.Graphic(), nullptr);
}

} // namespace

namespace {

TEST(Published, FontPropertiesAsFormDescriptionsWriteThem) {
  TFont F;
  // Property text follows the form-description syntax: colours and charsets as identifiers,
  // strings quoted, sets in brackets.
  EXPECT_EQ(GetPropText(&F, "Charset"), "DEFAULT_CHARSET");
  EXPECT_EQ(GetPropText(&F, "Color"), "clWindowText");
  EXPECT_EQ(GetPropText(&F, "Height"), "-11");
  EXPECT_EQ(GetPropText(&F, "Name"), "'MS Sans Serif'");
  EXPECT_EQ(GetPropText(&F, "Style"), "[]");
  SetPropText(&F, "Style", "[fsBold, fsStrikeOut]");
  SetPropText(&F, "Charset", "RUSSIAN_CHARSET");
  SetPropText(&F, "Height", "-13");
  EXPECT_EQ(F.Style(), (TFontStyles{fsBold, fsStrikeOut}));
  EXPECT_EQ(F.Charset(), RUSSIAN_CHARSET);
  // A height of -13 corresponds to 10 points under the 96 DPI conversion.
  EXPECT_EQ(F.Size(), 10);
  const TClassInfo* Info = GetClassInfo(&F);
  ASSERT_NE(Info, nullptr);
  // Only Height is stored, so a description records the font size once.
  EXPECT_FALSE(Info->FindProp("Size")->IsStored(&F));
  EXPECT_TRUE(Info->FindProp("Height")->IsStored(&F));
}

TEST(Published, BitmapAndPictureDataRoundTrip) {
  TBitmap Source;
  Source.SetSize(3, 2);
  Source.Canvas()->SetPixels(2, 1, clNavy);
  const TPropInfo* Data = FindClassInfo("TBitmap")->FindProp("Data");
  ASSERT_NE(Data, nullptr);
  // The Data property writes the pixels as bytes and rebuilds them when read back.
  const auto Bytes = Data->WriteData(&Source);
  TBitmap Copy;
  Data->ReadData(&Copy, Bytes);
  EXPECT_EQ(Copy.Width(), 3);
  EXPECT_EQ(Copy.Canvas()->Pixels(2, 1), clNavy);
  auto Short = Bytes;
  Short.pop_back();
  // Input one byte short of a full record is refused rather than read partially.
  EXPECT_THROW(Data->ReadData(&Copy, Short), EInvalidGraphic);

  TPicture Picture, Other;
  Picture.SetGraphic(&Source);
  const TPropInfo* PictureData = FindClassInfo("TPicture")->FindProp("Data");
  ASSERT_NE(PictureData, nullptr);
  PictureData->ReadData(&Other, PictureData->WriteData(&Picture));
  EXPECT_EQ(Other.Bitmap()->Canvas()->Pixels(2, 1), clNavy);
  const std::vector<Byte> Unknown{5, 'T', 'J', 'P', 'E', 'G', 0};
  // An unrecognised graphic record in picture data raises EInvalidGraphic.
  EXPECT_THROW(PictureData->ReadData(&Other, Unknown), EInvalidGraphic);
}

} // namespace

namespace {

TEST(Canvas, HandleCarriesTheCanvasStateForWin32Calls) {
  TBitmap B;
  B.SetSize(2, 2);
  B.Canvas()->Font()->SetColor(clBtnShadow);
  B.Canvas()->Brush()->SetStyle(bsClear);
  B.Canvas()->Pen()->SetColor(clRed);
  HDC DC = B.Canvas()->Handle();
  // The handle carries the canvas's font colour as RGB, the clear brush as a transparent
  // background, and the pen colour.
  EXPECT_EQ(DC->TextColor, ColorToRGB(clBtnShadow));
  EXPECT_EQ(DC->Background, kv::BkMode::Transparent);
  EXPECT_EQ(DC->Pen.Color, static_cast<COLORREF>(clRed));
  EXPECT_EQ(DC->Font, B.Canvas()->Font()->Spec());
  B.Canvas()->Font()->SetName("Arial");
  // Fetching Handle again picks up the font change made after the first fetch.
  EXPECT_EQ(B.Canvas()->Handle()->Font.Name, "Arial");
  kv::raster::Surface Other(1, 1);
  kv::DeviceContext OtherDC = kv::DeviceContext::On(Other);
  B.Canvas()->SetHandle(&OtherDC);
  // A context set from outside still takes the canvas's font.
  EXPECT_EQ(B.Canvas()->Handle()->Font.Name, "Arial");
  // Switches back to the bitmap's own context before OtherDC goes out of scope at the end of the
  // test.
  B.Canvas()->SetHandle(DC);
}

} // namespace
