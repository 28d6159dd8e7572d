#include "support/FormFixture.h"

#include <gtest/gtest.h>

namespace {

struct AlignCase {
  const char* Name;
  TRect Client;
  std::vector<TAlignItem> Items;
  int Changed;
  std::vector<TRect> Expected;
};

class AlignBoundsTable : public testing::TestWithParam<AlignCase> {};

TEST_P(AlignBoundsTable, PlacesEachControl) {
  const AlignCase& C = GetParam();
  EXPECT_EQ(AlignBounds(C.Client, C.Items, C.Changed), C.Expected);
}

const TRect Client = Rect(0, 0, 366, 208);

INSTANTIATE_TEST_SUITE_P(
    Cases, AlignBoundsTable,
    testing::Values(
        // The demo's halves: a left panel, a splitter after it, the rest to a client panel.
        AlignCase{"LeftSplitterClient",
                  Client,
                  {{alLeft, Rect(0, 0, 180, 10)},
                   {alLeft, Rect(181, 5, 188, 50)},
                   {alClient, Rect(187, 0, 200, 10)}},
                  -1,
                  {Rect(0, 0, 180, 208), Rect(180, 0, 187, 208), Rect(187, 0, 366, 208)}},
        // Edges are taken in the order top, bottom, left, right, client.
        AlignCase{"AllEdges",
                  Client,
                  {{alClient, Rect(0, 0, 1, 1)},
                   {alRight, Rect(0, 0, 20, 1)},
                   {alLeft, Rect(0, 0, 30, 1)},
                   {alBottom, Rect(0, 0, 1, 15)},
                   {alTop, Rect(0, 0, 1, 10)}},
                  -1,
                  {Rect(30, 10, 346, 193), Rect(346, 10, 366, 193), Rect(0, 10, 30, 193),
                   Rect(0, 193, 366, 208), Rect(0, 0, 366, 10)}},
        // Two left controls keep their left-to-right order, whatever the list order.
        AlignCase{"LeftOrderFollowsPosition",
                  Client,
                  {{alLeft, Rect(100, 0, 110, 1)}, {alLeft, Rect(5, 0, 25, 1)}},
                  -1,
                  {Rect(20, 0, 30, 208), Rect(0, 0, 20, 208)}},
        // On a tie the control that just changed goes first.
        AlignCase{"TieGoesToTheChangedControl",
                  Client,
                  {{alTop, Rect(0, 0, 1, 10)}, {alTop, Rect(0, 0, 1, 20)}},
                  1,
                  {Rect(0, 20, 366, 30), Rect(0, 0, 366, 20)}},
        // Bottom controls stack upwards, the lowest first.
        AlignCase{"BottomStacksUp",
                  Client,
                  {{alBottom, Rect(0, 100, 1, 110)}, {alBottom, Rect(0, 190, 1, 208)}},
                  -1,
                  {Rect(0, 180, 366, 190), Rect(0, 190, 366, 208)}},
        // Space running out leaves later controls empty rather than inverted.
        AlignCase{"NoSpaceLeft",
                  Rect(0, 0, 50, 40),
                  {{alLeft, Rect(0, 0, 60, 1)}, {alClient, Rect(0, 0, 1, 1)}},
                  -1,
                  {Rect(0, 0, 60, 40), Rect(60, 0, 60, 40)}},
        AlignCase{"NoneKeepsItsBounds",
                  Client,
                  {{alNone, Rect(7, 8, 9, 10)}, {alClient, Rect(0, 0, 1, 1)}},
                  -1,
                  {Rect(7, 8, 9, 10), Rect(0, 0, 366, 208)}}),
    [](const testing::TestParamInfo<AlignCase>& Info) { return String(Info.param.Name); });

class AlignControls : public FormFixture {};

// A left panel and a client panel, each with a left and a client child: the inner controls
// follow when the outer ones are resized.
TEST_F(AlignControls, NestedLeftAndClientPanelsFollowTheirParents) {
  Form->SetClientWidth(300);
  Form->SetClientHeight(200);
  auto* Left = new TCustomControl(Form);
  Left->SetParent(Form);
  Left->SetBounds(0, 0, 120, 10);
  Left->SetAlign(alLeft);
  auto* Right = new TCustomControl(Form);
  Right->SetParent(Form);
  Right->SetAlign(alClient);
  auto* Inner = new TCustomControl(Form);
  Inner->SetParent(Right);
  Inner->SetBounds(0, 0, 40, 1);
  Inner->SetAlign(alLeft);
  auto* Rest = new TGraphicControl(Form);
  Rest->SetParent(Right);
  Rest->SetAlign(alClient);

  EXPECT_EQ(Left->BoundsRect(), Rect(0, 0, 120, 200));
  EXPECT_EQ(Right->BoundsRect(), Rect(120, 0, 300, 200));
  EXPECT_EQ(Inner->BoundsRect(), Rect(0, 0, 40, 200));
  EXPECT_EQ(Rest->BoundsRect(), Rect(40, 0, 180, 200));

  Left->SetWidth(100);
  EXPECT_EQ(Right->BoundsRect(), Rect(100, 0, 300, 200));
  EXPECT_EQ(Rest->BoundsRect(), Rect(40, 0, 200, 200));

  Form->SetClientHeight(150);
  EXPECT_EQ(Left->BoundsRect(), Rect(0, 0, 100, 150));
  EXPECT_EQ(Rest->BoundsRect(), Rect(40, 0, 200, 150));

  Inner->SetVisible(false);
  EXPECT_EQ(Rest->BoundsRect(), Rect(0, 0, 200, 150));
}

TEST_F(AlignControls, DisableAlignHoldsThePassUntilEnabled) {
  auto* A = new TCustomControl(Form);
  A->SetParent(Form);
  Form->DisableAlign();
  A->SetAlign(alTop);
  A->SetHeight(30);
  EXPECT_EQ(A->Width(), 0);
  Form->EnableAlign();
  EXPECT_EQ(A->BoundsRect(), Rect(0, 0, FormClientWidth, 30));
}

} // namespace
