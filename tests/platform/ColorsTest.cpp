/*
 * Checks that system colours resolve to fixed RGB values of the classic scheme, and that colours
 * convert to and from identifier strings. Colours without a name are written as decimal numbers or
 * as $-prefixed hex numbers.
 */
#include "Colors.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(Colors, SystemColoursResolveThroughTheClassicScheme) {
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(212, 208, 200));
  EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(128, 128, 128));
  EXPECT_EQ(ColorToRGB(clBtnHighlight), RGB(255, 255, 255));
  EXPECT_EQ(ColorToRGB(cl3DDkShadow), RGB(64, 64, 64));
  EXPECT_EQ(ColorToRGB(clHighlight), RGB(10, 36, 106));
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FFu);
  // A system colour keeps the high bit 0x80000000 above its index, here 0x0F and 0x08, and only
  // ColorToRGB turns it into an RGB value.
  EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0x8000000Fu);
  EXPECT_EQ(static_cast<std::uint32_t>(clWindowText), 0x80000008u);
}

TEST(Colors, IdentifiersRoundTripAndOthersAreNumbers) {
  EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
  EXPECT_EQ(StringToColor("clbtnface"), clBtnFace);
  EXPECT_EQ(ColorToString(clGray), "clGray"); // not clDkGray: the first name wins
  EXPECT_FALSE(ColorToIdent(clMoneyGreen).has_value());
  EXPECT_EQ(StringToColor("12639424"), 0xC0DCC0);
  EXPECT_EQ(StringToColor("$8000000F"), clBtnFace);
  EXPECT_THROW(StringToColor("clNoSuchColour"), EConvertError);
}
