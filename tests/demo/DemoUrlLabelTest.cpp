// The demo's hyperlink label: in its place with no address, blue at rest, red with the hand
// cursor under the mouse.

#include "Unit1.h"
#include "Win32.h"
#include "raster/DeviceContext.h"
#include "raster/Surface.h"
#include "support/FormFixture.h"
#include "support/SurfaceProbe.h"

using namespace kv;

namespace {

class DemoUrlLabelTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    Demo = NewForm<TForm1>(nullptr);
    Demo->Show();
    Process();
  }

  bool Shows(TColor Color) {
    Process();
    // Panel1, the label's parent, lies at the form's top-left corner.
    const TRect R = ColorBounds(Demo->Surface(), Demo->KVUrlLabel1->BoundsRect(), Color);
    return !IsRectEmpty(&R);
  }

  TForm1* Demo = nullptr;
};

TEST_F(DemoUrlLabelTest, InPlaceWithoutAnAddress) {
  ASSERT_NE(Demo->KVUrlLabel1, nullptr);
  EXPECT_EQ(Demo->KVUrlLabel1->Parent(), Demo->Panel1);
  EXPECT_EQ(Demo->KVUrlLabel1->Caption(), "KVUrlLabel1");
  EXPECT_EQ(Demo->KVUrlLabel1->Url(), "");
  EXPECT_EQ(Demo->KVUrlLabel1->Left(), 40);
  EXPECT_EQ(Demo->KVUrlLabel1->Top(), 172);
}

TEST_F(DemoUrlLabelTest, BlueAtRestRedWithAHandUnderTheMouse) {
  EXPECT_TRUE(Shows(clBlue));
  EXPECT_FALSE(Shows(clRed));
  MoveTo(Demo->KVUrlLabel1);
  EXPECT_EQ(Demo->KVUrlLabel1->Cursor(), crHandPoint);
  EXPECT_TRUE(Shows(clRed));
  EXPECT_FALSE(Shows(clBlue));
}

} // namespace
