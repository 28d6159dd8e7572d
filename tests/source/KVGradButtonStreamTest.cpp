// The gradient button in form descriptions, and its presets, which act only while designing.

#include "Forms.h"
#include "KVButtons.h"
#include "Streaming.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace kv;

namespace {

bool Has(const String& Text, const String& Piece) {
  return Text.find(Piece) != String::npos;
}

// An unchanged button stores what every button stores, and nothing of its gradient.
TEST(KVGradButtonStream, UnchangedButtonStoresNoGradientMembers) {
  TForm Form(nullptr);
  auto* B = new TKVGradButton(&Form);
  B->SetName("KVGradButton1");
  B->SetParent(&Form);
  const String Text = WriteComponentText(&Form);
  EXPECT_TRUE(Has(Text, "object KVGradButton1: TKVGradButton")) << Text;
  EXPECT_TRUE(Has(Text, "Colors.Color = 12639424")) << Text;
  for (const char* Absent : {"Gradient", "SwapColors", "Presets"})
    EXPECT_FALSE(Has(Text, Absent)) << Absent << " in\n" << Text;
}

TEST(KVGradButtonStream, ChangedMembersTravelThroughADescription) {
  TForm Form(nullptr);
  auto* B = new TKVGradButton(&Form);
  B->SetName("KVGradButton1");
  B->SetParent(&Form);
  B->Gradient()->SetStyle(gsElliptic);
  B->Gradient()->SetEndColor(clBtnFace);
  B->SetSwapColors(false);
  const String Text = WriteComponentText(&Form);
  EXPECT_TRUE(Has(Text, "Gradient.EndColor = clBtnFace\n")) << Text;
  EXPECT_TRUE(Has(Text, "Gradient.Style = gsElliptic\n")) << Text;
  EXPECT_TRUE(Has(Text, "SwapColors = False\n")) << Text;

  TForm Copy(nullptr);
  ReadComponentText(Text, &Copy);
  auto* Read = dynamic_cast<TKVGradButton*>(Copy.FindComponent("KVGradButton1"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Gradient()->Style(), gsElliptic);
  EXPECT_EQ(Read->Gradient()->BeginColor(), clYellow);
  EXPECT_EQ(Read->Gradient()->EndColor(), clBtnFace);
  EXPECT_FALSE(Read->SwapColors());
}

// Setting the gradient copies it; the object handed in stays the caller's, and anything but a
// nil is refused without a change.
TEST(KVGradButtonStream, SetGradientCopies) {
  TKVGradButton B(nullptr);
  TKVGradient Mine;
  Mine.SetStyle(gsVertical);
  B.SetGradient(&Mine);
  EXPECT_NE(B.Gradient(), &Mine);
  EXPECT_EQ(B.Gradient()->Style(), gsVertical);
  EXPECT_THROW(B.SetGradient(nullptr), EConvertError);
  EXPECT_EQ(B.Gradient()->Style(), gsVertical);
}

// ---- Presets ----------------------------------------------------------------------------------

class Presets : public testing::Test {
protected:
  void SetUp() override {
    B = new TKVGradButton(&Form);
    B->SetName("KVGradButton1");
    B->SetParent(&Form);
  }
  TForm Form{nullptr};
  TKVGradButton* B = nullptr;
};

TEST_F(Presets, DoNothingAtRunTime) {
  for (TKVPreset P : {TKVPreset::GoldCoast, TKVPreset::Encarta, TKVPreset::AOL}) {
    B->SetPresets(P);
    EXPECT_EQ(B->Presets(), TKVPreset::None);
  }
  EXPECT_EQ(B->Width(), 75);
  EXPECT_EQ(B->Gradient()->Style(), gsHorizCenter);
  EXPECT_EQ(B->TextStyle(), tsRaised);
}

// The look's font colour ends in the caption colour, through the font's change handling.
TEST_F(Presets, GoldCoastSetsItsWholeLookWhileDesigning) {
  Form.SetDesigning(true);
  B->SetPresets(TKVPreset::GoldCoast);
  EXPECT_EQ(B->Presets(), TKVPreset::GoldCoast);
  EXPECT_EQ(B->Font()->Name(), "Arial");
  EXPECT_EQ(B->Font()->Size(), 10);
  EXPECT_TRUE(B->Font()->Style().Contains(fsBold));
  EXPECT_EQ(B->Font()->Color(), static_cast<TColor>(0x00BBBB));
  EXPECT_EQ(B->TextColors()->Colors()->Color(), static_cast<TColor>(0x00BBBB));
  EXPECT_EQ(B->TextColors()->DisabledColor(), static_cast<TColor>(0x00BBBB));
  EXPECT_EQ(B->Gradient()->BeginColor(), clYellow);
  EXPECT_EQ(B->Gradient()->EndColor(), clOlive);
  EXPECT_EQ(B->Gradient()->Style(), gsVertical);
  EXPECT_EQ(B->TextStyle(), tsHeavyRaised);
  EXPECT_EQ(B->TextColors()->LightColors()->Color(), static_cast<TColor>(0xBFFFFF));
  EXPECT_EQ(B->TextColors()->ShadowColors()->Color(), static_cast<TColor>(0x007171));
  EXPECT_EQ(B->BorderColors()->LightColors()->Color(), static_cast<TColor>(0xB3FFFF));
  EXPECT_EQ(B->BorderColors()->ShadowColors()->Color(), static_cast<TColor>(0x616161));
  EXPECT_TRUE(B->SwapColors());
  EXPECT_EQ(B->Width(), 75);
}

// Encarta resizes and flattens the button and keeps the gradient's colours; Select and AOL
// afterwards only change the value read back; values past AOL are ignored.
TEST_F(Presets, EncartaThenSelect) {
  Form.SetDesigning(true);
  B->SetFrameLayout(flNormal);
  B->Gradient()->SetBeginColor(clBlue);
  B->SetPresets(TKVPreset::Encarta);
  EXPECT_EQ(B->Width(), 86);
  EXPECT_EQ(B->Height(), 22);
  EXPECT_EQ(B->FrameLayout(), flFlat);
  EXPECT_TRUE(B->ShowHoverColors());
  EXPECT_FALSE(B->ShowHoverFrame());
  EXPECT_EQ(B->Gradient()->Style(), gsNone);
  EXPECT_EQ(B->Gradient()->BeginColor(), clBlue);
  EXPECT_EQ(B->Colors()->Color(), clBtnFace);
  EXPECT_EQ(B->Colors()->HoverColor(), static_cast<TColor>(0x0ABED8));
  EXPECT_EQ(B->BorderColors()->LightColors()->HoverColor(), static_cast<TColor>(0xEDF4F8));
  EXPECT_EQ(B->BorderColors()->ShadowColors()->HoverColor(), static_cast<TColor>(0x4F4F4F));
  EXPECT_EQ(B->TextColors()->Colors()->Color(), clBlack);
  EXPECT_EQ(B->TextColors()->DisabledColor(), clBtnFace);

  const String Before = WriteComponentText(&Form);
  for (TKVPreset P : {TKVPreset::Select, TKVPreset::AOL}) {
    B->SetPresets(P);
    EXPECT_EQ(B->Presets(), P);
  }
  B->SetPresets(static_cast<TKVPreset>(9));
  EXPECT_EQ(B->Presets(), TKVPreset::AOL);
  String After = WriteComponentText(&Form);
  const std::size_t At = After.find("Presets = AOL\n");
  ASSERT_NE(At, String::npos) << After;
  After.erase(At, std::strlen("Presets = AOL\n"));
  EXPECT_EQ(After.substr(0, At), Before.substr(0, At));
}

// A description read as a designer reads it re-applies its stored preset after the other
// stored properties, so the preset's members win; read at run time it is ignored.
TEST_F(Presets, StoredPresetReappliesWhenReadWhileDesigning) {
  const String Text = "object Form1: TForm\n"
                      "  object KVGradButton2: TKVGradButton\n"
                      "    Font.Name = 'Courier'\n"
                      "    Gradient.Style = gsElliptic\n"
                      "    Presets = GoldCoast\n"
                      "  end\n"
                      "end\n";
  for (bool Designing : {true, false}) {
    TForm Root(nullptr);
    Root.SetDesigning(Designing);
    ReadComponentText(Text, &Root);
    auto* Read = dynamic_cast<TKVGradButton*>(Root.FindComponent("KVGradButton2"));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Presets(), Designing ? TKVPreset::GoldCoast : TKVPreset::None);
    EXPECT_EQ(Read->Font()->Name(), Designing ? "Arial" : "Courier");
    EXPECT_EQ(Read->Gradient()->Style(), Designing ? gsVertical : gsElliptic);
  }
}

} // namespace
