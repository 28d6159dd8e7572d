// The demo's own icon: it is compiled into the program, loads as a PNG, draws with its corners
// left out, and copies into an image's picture the way the about box takes it.

#include "ExtCtrls.h"
#include "Resources.h"
#include "support/FormFixture.h"

#include <vector>

using namespace kv;

namespace {

// Colours of the picture that resources/make_icon.py draws.
constexpr TColor Background = static_cast<TColor>(0x00FF00FF); // magenta, the corners
constexpr TColor Letter = static_cast<TColor>(0x0028DCFF);     // yellow of "KV"

class DemoIconTest : public FormFixture {};

// Loads the icon the way the demo program does.
void LoadIcon(TIcon& Icon) {
  const auto Data = kv::FindResource("ICON", "MAINICON");
  ASSERT_TRUE(Data) << "the program carries its icon";
  Icon.LoadFromBytes(*Data);
}

TEST_F(DemoIconTest, LoadsFromTheProgramsResources) {
  TIcon Icon;
  LoadIcon(Icon);
  ASSERT_EQ(Icon.Width(), 32);
  ASSERT_EQ(Icon.Height(), 32);
  const auto& Image = Icon.Bitmap()->Image();
  EXPECT_EQ(static_cast<TColor>(Image.At(0, 0)), Background);
  EXPECT_EQ(Icon.Bitmap()->TransparentColor(), Background);
  // The upright of the "K" (twice as large as its glyph, from x 4 and y 9).
  EXPECT_EQ(static_cast<TColor>(Image.At(4, 12)), Letter);
}

TEST_F(DemoIconTest, MalformedPicturesKeepTheIcon) {
  const auto Png = kv::FindResource("ICON", "MAINICON");
  ASSERT_TRUE(Png);
  const std::vector<std::uint8_t> Whole(Png->begin(), Png->end());
  struct Case {
    const char* What;
    std::vector<std::uint8_t> Bytes;
  };
  std::vector<Case> Cases = {
      {"nothing", {}},
      {"the signature alone", {Whole.begin(), Whole.begin() + 8}},
      {"cut in the image data", {Whole.begin(), Whole.begin() + Whole.size() / 2}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
  };
  std::vector<std::uint8_t> Corrupt = Whole;
  Corrupt[60] ^= 0xFF; // inside the compressed data, so its checksum fails
  Cases.push_back({"a damaged chunk", Corrupt});

  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TIcon Icon;
    LoadIcon(Icon);
    EXPECT_THROW(Icon.LoadFromBytes(C.Bytes), EInvalidGraphic);
    EXPECT_EQ(Icon.Width(), 32);
    EXPECT_EQ(static_cast<TColor>(Icon.Bitmap()->Image().At(4, 12)), Letter);
  }
}

TEST_F(DemoIconTest, ApplicationIconCopiesIntoAnImage) {
  TIcon Saved;
  Saved.Assign(Application->Icon());
  LoadIcon(*Application->Icon());

  auto* Image = new TImage(Form);
  Image->SetParent(Form);
  Image->SetBounds(8, 8, 32, 32);
  Image->Picture()->Assign(Application->Icon());
  Application->Icon()->Assign(&Saved);

  auto* Copy = dynamic_cast<TIcon*>(Image->Picture()->Graphic());
  ASSERT_NE(Copy, nullptr) << "the picture holds an icon of its own";
  EXPECT_EQ(Copy->Width(), 32);
  EXPECT_EQ(static_cast<TColor>(Copy->Bitmap()->Image().At(4, 12)), Letter);

  // Drawn, the magenta corners let the form show through; the letters are there.
  const TColor Face = Pixel(0, 0);
  EXPECT_EQ(Pixel(8 + 0, 8 + 31), Face);
  EXPECT_EQ(Pixel(8 + 31, 8 + 0), Face);
  EXPECT_EQ(Pixel(8 + 4, 8 + 12), Letter);
}

} // namespace
