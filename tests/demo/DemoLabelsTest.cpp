// The demo's five labels: where the description puts them, what it stores for them, and how
// they look: the headings and the splitter hint disabled, KVLabel1 in the default look.

#include "DemoFixture.h"
#include "KVLabels.h"
#include "Unit1.h"
#include "support/FormFixture.h"
#include "support/SurfaceProbe.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class DemoLabels : public DemoFixture {
protected:
  // How many pixels of a colour the label shows.
  int Count(const TKVLabel* L, TColor Color) {
    Process();
    return static_cast<int>(PixelsOfColor(Demo->Surface(), L->RectInForm(), Color).size());
  }
};

struct LabelPlace {
  const char* Name;
  const char* Panel;
  TPoint TopLeft;
  const char* Caption;
  bool Enabled;
  int FontHeight;
};

TEST_F(DemoLabels, InTheirPanelsWithTheirStoredValues) {
  const LabelPlace Places[] = {
      {"KVLabel1", "Panel1", Point(40, 148), "KVLabel1", true, -11},
      {"KVLabel2", "Panel1", Point(16, 8), "The Controls of KV Library", false, -13},
      {"KVLabel4", "Panel1", Point(128, 24), "(Defaults)", false, -11},
      {"KVLabel5", "Panel1", Point(120, 184), "KVSplitter ->", false, -11},
      {"KVLabel3", "Panel2", Point(16, 8), "The Dialogs of KV Library", false, -13},
  };
  const TKVLabel* Fields[] = {Demo->KVLabel1, Demo->KVLabel2, Demo->KVLabel4, Demo->KVLabel5,
                              Demo->KVLabel3};
  for (std::size_t I = 0; I < std::size(Places); ++I) {
    const LabelPlace& P = Places[I];
    auto* L = dynamic_cast<TKVLabel*>(Demo->FindComponent(P.Name));
    ASSERT_NE(L, nullptr) << P.Name;
    EXPECT_EQ(Fields[I], L) << P.Name;
    EXPECT_EQ(L->Parent()->Name(), P.Panel) << P.Name;
    EXPECT_EQ(Point(L->Left(), L->Top()), P.TopLeft) << P.Name;
    EXPECT_EQ(L->Caption(), P.Caption) << P.Name;
    EXPECT_EQ(L->Enabled(), P.Enabled) << P.Name;
    EXPECT_EQ(L->Font()->Height(), P.FontHeight) << P.Name;
    EXPECT_EQ(L->TextStyle(), tsRaised) << P.Name;
    EXPECT_EQ(L->TextColors()->Colors()->HoverColor(), clWindowText) << P.Name;
    EXPECT_EQ(L->TextColors()->LightColors()->Color(), clHighlightText) << P.Name;
    // Sized to the caption once loaded, and no label takes the focus.
    EXPECT_TRUE(L->AutoSize()) << P.Name;
    EXPECT_GT(L->Width(), 20) << P.Name;
  }
}

// Disabled: the light copy in white and the caption in gray text; enabled: black text.
TEST_F(DemoLabels, HeadingsLookDisabledAndKVLabel1LooksDefault) {
  for (const TKVLabel* L : {Demo->KVLabel2, Demo->KVLabel3, Demo->KVLabel4, Demo->KVLabel5}) {
    EXPECT_GT(Count(L, clWhite), 5) << L->Name();
    EXPECT_GT(Count(L, clGray), 5) << L->Name();
    EXPECT_EQ(Count(L, clBlack), 0) << L->Name();
  }
  EXPECT_GT(Count(Demo->KVLabel1, clBlack), 5);
  EXPECT_GT(Count(Demo->KVLabel1, clWhite), 5);
  EXPECT_EQ(Count(Demo->KVLabel1, clGray), 0);
}

// The constructor's hover colours are the normal ones, so hovering shows the same picture.
TEST_F(DemoLabels, KVLabel1UnderTheMouseShowsItsHoverColours) {
  TKVLabel* L = Demo->KVLabel1;
  const int Normal = Count(L, clBlack);
  const TPoint Centre = L->ClientToScreen(Point(L->Width() / 2, L->Height() / 2));
  MoveTo(Centre);
  EXPECT_TRUE(L->MouseOver());
  EXPECT_EQ(Count(L, ColorToRGB(L->TextColors()->Colors()->HoverColor())), Normal);
  EXPECT_GT(Count(L, ColorToRGB(L->TextColors()->LightColors()->HoverColor())), 5);
}

} // namespace
