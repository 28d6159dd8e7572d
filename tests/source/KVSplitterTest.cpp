// The splitter without input: its geometry routines, its properties with their checks and their
// order rules, and its form descriptions.

#include "Forms.h"
#include "KVMiscCtrl.h"
#include "Streaming.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

#include <climits>

using namespace kv;

namespace {

// ---- Geometry ---------------------------------------------------------------------------------

struct LengthCase {
  NaturalNumber HandleSize;
  TKVHandleWidthType WidthType;
  int Reference;
  int Expected;
};

TEST(KVSplitterGeometry, HandleLength) {
  const LengthCase Cases[] = {
      {80, hwtPixels, 208, 80},
      {300, hwtPixels, 208, 300},         // longer than the bar: kept
      {100, hwtPercentage, 208, 208},     // the whole reference length
      {100, hwtPercentage, 0, 0},         // ... even of a parent of no size
      {1, hwtPercentage, 50, 1},          // 0.5 pixels still show one
      {50, hwtPercentage, 0, 1},          // a parent of no size
      {57, hwtPercentage, 208, 118},      // 118.56 is cut, not rounded
      {29, hwtPercentage, 100, 29},       // 28.999... in doubles; exact after the rounding
      {150, hwtPercentage, 208, 312},     // the setter does not limit it
      {INT_MAX, hwtPixels, 208, 1 << 29}, // far beyond any bar, without overflow
      {INT_MAX, hwtPercentage, 1000000, 1 << 29},
      {-5, hwtPixels, 208, -5},
      {-5, hwtPercentage, 208, 1},
  };
  for (const LengthCase& C : Cases)
    EXPECT_EQ(SplitterHandleLength(C.HandleSize, C.WidthType, C.Reference), C.Expected)
        << C.HandleSize << (C.WidthType == hwtPixels ? " pixels of " : " percent of ")
        << C.Reference;
}

struct ExtentCase {
  THandleAlign Align;
  int Bar;
  int Handle;
  TSplitterExtent Expected;
};

TEST(KVSplitterGeometry, HandleExtent) {
  const ExtentCase Cases[] = {
      {haCenter, 208, 80, {64, 144}}, {haLeft, 208, 80, {0, 80}},    {haRight, 208, 80, {128, 208}},
      {haCenter, 207, 81, {63, 144}}, {haCenter, 50, 80, {-15, 65}}, {haRight, 50, 80, {-30, 50}},
  };
  for (const ExtentCase& C : Cases) {
    const TSplitterExtent E = SplitterHandleExtent(C.Align, C.Bar, C.Handle);
    EXPECT_EQ(E, C.Expected) << static_cast<int>(C.Align) << " " << C.Bar << " " << C.Handle << ": "
                             << E.Start << ".." << E.End;
  }
}

struct SizeCase {
  TAlign Align;
  int Extent;
  int Split;
  int Min;
  int Max;
  TSplitterSize Expected;
};

TEST(KVSplitterGeometry, NewSizeIsHeldWithinItsBounds) {
  const SizeCase Cases[] = {
      {alLeft, 180, 50, 30, 329, {230, 50}},
      {alLeft, 180, -200, 30, 329, {30, -150}}, // the line stops where the minimum puts the edge
      {alLeft, 180, 400, 30, 329, {329, 149}},
      {alTop, 100, 20, 30, 200, {120, 20}},
      {alRight, 100, -20, 30, 200, {120, -20}}, // a right neighbour grows as the bar goes left
      {alRight, 100, 90, 30, 200, {30, 70}},
      {alRight, 100, -300, 30, 200, {200, -100}},
      {alBottom, 100, 90, 30, 200, {30, 70}},
      {alLeft, 50, 0, 60, 40, {60, 10}},                     // the minimum is tested first
      {alLeft, INT_MAX, INT_MAX, 30, INT_MAX, {INT_MAX, 0}}, // no overflow on the way
      {alRight, 0, INT_MIN, INT_MAX, INT_MAX, {INT_MAX, INT_MIN + 1}},
  };
  for (const SizeCase& C : Cases) {
    const TSplitterSize S = SplitterNewSize(C.Align, C.Extent, C.Split, C.Min, C.Max);
    EXPECT_EQ(S, C.Expected) << static_cast<int>(C.Align) << " " << C.Extent << " " << C.Split
                             << ": " << S.Size << ", " << S.Split;
  }
}

// ---- Properties -------------------------------------------------------------------------------

class TMySplitter : public TKVSplitter {
  KV_CLASS(TMySplitter, TKVSplitter)
public:
  using TKVSplitter::TKVSplitter;
};

TEST(KVSplitterProperties, NewSplitter) {
  TForm Form(nullptr);
  auto* S = new TKVSplitter(&Form);
  EXPECT_EQ(S->Align(), alLeft);
  EXPECT_EQ(S->Width(), 7);
  EXPECT_EQ(S->Cursor(), crHSplit);
  EXPECT_TRUE(S->Handled());
  EXPECT_EQ(S->HandleSize(), 80);
  EXPECT_EQ(S->HandleWidthType(), hwtPixels);
  EXPECT_EQ(S->HandleAlign(), haCenter);
  EXPECT_EQ(S->MinSize(), 30);
  EXPECT_EQ(S->ResizeStyle(), rsPattern);
  EXPECT_TRUE(S->ParentColor());
  EXPECT_FALSE(S->Sizing());
}

// Each refused value raises with the exact message and leaves the property as it was.
TEST(KVSplitterProperties, RefusedValuesRaiseAndChangeNothing) {
  TForm Form(nullptr);
  auto* S = new TKVSplitter(&Form);
  auto* Mine = new TMySplitter(&Form);
  auto* Top = new TKVSplitter(&Form);
  Top->SetAlign(alTop);
  Top->SetHeight(7);
  struct Case {
    const char* What;
    std::function<void()> Set;
    const char* Message;
    std::function<bool()> Unchanged;
  };
  const Case Cases[] = {
      {"alClient", [&] { S->SetAlign(alClient); }, "Value not allowed for TKVSplitter component.",
       [&] { return S->Align() == alLeft; }},
      {"alNone", [&] { S->SetAlign(alNone); }, "Value not allowed for TKVSplitter component.",
       [&] { return S->Align() == alLeft; }},
      {"a descendant", [&] { Mine->SetAlign(alClient); },
       "Value not allowed for TMySplitter component.", [&] { return Mine->Align() == alLeft; }},
      {"width", [&] { S->SetWidth(5); }, "Min. width for a handled TKVSplitter component is 7",
       [&] { return S->Width() == 7; }},
      {"height", [&] { Top->SetHeight(6); }, "Min. height for a handled TKVSplitter component is 7",
       [&] { return Top->Height() == 7; }},
      // Code that holds the splitter as a control meets the same rules.
      {"alClient of a TControl", [&] { static_cast<TControl*>(S)->SetAlign(alClient); },
       "Value not allowed for TKVSplitter component.", [&] { return S->Align() == alLeft; }},
      {"width of a TControl", [&] { static_cast<TControl*>(S)->SetWidth(5); },
       "Min. width for a handled TKVSplitter component is 7", [&] { return S->Width() == 7; }},
      {"height of a TControl", [&] { static_cast<TControl*>(Top)->SetHeight(6); },
       "Min. height for a handled TKVSplitter component is 7", [&] { return Top->Height() == 7; }},
  };
  for (const Case& C : Cases) {
    try {
      C.Set();
      ADD_FAILURE() << C.What << " was accepted";
    } catch (const Exception& E) {
      EXPECT_STREQ(E.what(), C.Message) << C.What;
    }
    EXPECT_TRUE(C.Unchanged()) << C.What;
  }
  // Across the bar the size is free: a left splitter may be low, a top one narrow.
  S->SetHeight(3);
  Top->SetWidth(3);
  EXPECT_EQ(S->Height(), 3);
  EXPECT_EQ(Top->Width(), 3);
}

// The thickness check reads Handled as it is at that moment; setting Handled, to either
// value, widens a thin bar to 7.
TEST(KVSplitterProperties, HandledAndThicknessInEitherOrder) {
  struct Step {
    char What; // 'h': Handled, 't': thickness (Width or Height as the alignment says)
    int Value;
    bool Raises;
  };
  struct Case {
    const char* Name;
    TAlign Align;
    std::vector<Step> Steps;
    int Thickness;
    bool Handled;
  };
  const Case Cases[] = {
      {"width first", alLeft, {{'t', 5, true}, {'h', 0, false}}, 7, false},
      {"handled first", alLeft, {{'h', 0, false}, {'t', 5, false}}, 5, false},
      {"unhandled widened", alRight, {{'h', 0, false}, {'t', 5, false}, {'h', 0, false}}, 7, false},
      {"handled again", alLeft, {{'h', 0, false}, {'t', 5, false}, {'h', 1, false}}, 7, true},
      {"height first", alTop, {{'t', 3, true}, {'h', 0, false}}, 7, false},
      {"height after", alBottom, {{'h', 0, false}, {'t', 3, false}}, 3, false},
  };
  for (const Case& C : Cases) {
    TForm Form(nullptr);
    auto* S = new TKVSplitter(&Form);
    S->SetAlign(C.Align);
    const bool Vertical = C.Align == alLeft || C.Align == alRight;
    if (!Vertical) S->SetHeight(7);
    for (const Step& St : C.Steps) {
      bool Raised = false;
      try {
        if (St.What == 'h')
          S->SetHandled(St.Value != 0);
        else if (Vertical)
          S->SetWidth(St.Value);
        else
          S->SetHeight(St.Value);
      } catch (const Exception&) {
        Raised = true;
      }
      EXPECT_EQ(Raised, St.Raises) << C.Name << ": " << St.What << " " << St.Value;
    }
    EXPECT_EQ(Vertical ? S->Width() : S->Height(), C.Thickness) << C.Name;
    EXPECT_EQ(S->Handled(), C.Handled) << C.Name;
  }
}

TEST(KVSplitterProperties, PercentageCapsHandleSizeOnlyWhenSwitched) {
  TForm Form(nullptr);
  auto* S = new TKVSplitter(&Form);
  S->SetHandleSize(150);
  S->SetHandleWidthType(hwtPercentage);
  EXPECT_EQ(S->HandleSize(), 100);
  S->SetHandleSize(150);
  EXPECT_EQ(S->HandleSize(), 150);
  S->SetHandleWidthType(hwtPixels);
  EXPECT_EQ(S->HandleSize(), 150);
}

// ---- Form descriptions ------------------------------------------------------------------------

// A splitter whose every property differs from its default, including a thin bar that only an
// unhandled splitter may have, reads back equal: the description sets the alignment and
// Handled before the thickness.
TEST(KVSplitterStream, ChangedPropertiesRoundTrip) {
  TForm Form(nullptr);
  Form.SetName("Form1");
  auto* S = new TKVSplitter(&Form);
  S->SetName("KVSplitter1");
  S->SetParent(&Form);
  S->SetAlign(alBottom);
  S->SetHandled(false);
  S->SetHeight(3);
  S->SetHandleSize(40);
  S->SetHandleWidthType(hwtPercentage);
  S->SetHandleAlign(haRight);
  S->SetMinSize(12);
  S->SetResizeStyle(rsUpdate);
  const String Text = WriteComponentText(&Form);
  for (const char* Line : {"Align = alBottom", "Handled = False", "Height = 3", "HandleSize = 40",
                           "HandleWidthType = hwtPercentage", "HandleAlign = haRight",
                           "MinSize = 12", "ResizeStyle = rsUpdate", "Cursor = crHSplit"})
    EXPECT_NE(Text.find(Line), String::npos) << Line << " in\n" << Text;
  EXPECT_LT(Text.find("Handled = False"), Text.find("Height = 3")) << Text;

  TForm Copy(nullptr);
  ReadComponentText(Text, &Copy);
  EXPECT_EQ(WriteComponentText(&Copy), Text);
  auto* C = dynamic_cast<TKVSplitter*>(Copy.FindComponent("KVSplitter1"));
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->Height(), 3);
  EXPECT_FALSE(C->Handled());
}

// The published order puts Align and Handled before Width and Height, each once.
TEST(KVSplitterStream, ThicknessComesAfterAlignAndHandled) {
  const auto Props = FindClassInfo("TKVSplitter")->AllProps();
  const auto Where = [&](const char* Name) {
    int Found = -1;
    for (int I = 0; I < static_cast<int>(Props.size()); ++I)
      if (Props[I]->Name == Name) {
        EXPECT_EQ(Found, -1) << Name << " twice";
        Found = I;
      }
    EXPECT_NE(Found, -1) << Name;
    return Found;
  };
  EXPECT_LT(Where("Align"), Where("Handled"));
  EXPECT_LT(Where("Handled"), Where("Width"));
  EXPECT_LT(Where("Handled"), Where("Height"));
  EXPECT_LT(Where("Left"), Where("Align"));
}

// A description that asks for what a setter refuses names the line and keeps the message.
TEST(KVSplitterStream, RefusedValuesNameTheLine) {
  struct Case {
    const char* Properties;
    const char* Line;
    const char* Message;
  };
  const Case Cases[] = {
      {"    Width = 5\n", "Line 3", "Min. width for a handled TKVSplitter component is 7"},
      {"    Width = 5\n    Handled = False\n", "Line 3",
       "Min. width for a handled TKVSplitter component is 7"},
      {"    Align = alClient\n", "Line 3", "Value not allowed for TKVSplitter component."},
      {"    Align = alTop\n    Height = 2\n", "Line 4",
       "Min. height for a handled TKVSplitter component is 7"},
  };
  for (const Case& C : Cases) {
    TForm Form(nullptr);
    const String Text = String("object Form1: TForm\n  object KVSplitter1: TKVSplitter\n") +
                        C.Properties + "  end\nend\n";
    try {
      ReadComponentText(Text, &Form);
      ADD_FAILURE() << "read:\n" << Text;
    } catch (const EReadError& E) {
      const String Message = E.what();
      EXPECT_NE(Message.find(C.Line), String::npos) << Message;
      EXPECT_NE(Message.find(C.Message), String::npos) << Message;
    }
  }
}

} // namespace
