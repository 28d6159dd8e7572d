// The button in form descriptions: what a new button stores, and the demo's buttons read and
// written back unchanged.

#include "Forms.h"
#include "KVButtons.h"
#include "Streaming.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// A form with one published handler, as the demo's form has.
class TButtonTestForm : public TForm {
  KV_CLASS(TButtonTestForm, TForm)
public:
  using TForm::TForm;
  void KVButton5Click(TObject*) { ++Clicks; }
  int Clicks = 0;
};

const bool Registered = [] {
  RegisterClass<TButtonTestForm>().Method("KVButton5Click", &TButtonTestForm::KVButton5Click);
  return true;
}();

// The lines of one object's block, from its "object" line to its "end".
String ObjectBlock(const String& Text, const String& Name) {
  const std::size_t Start = Text.find("object " + Name + ":");
  if (Start == String::npos) return "";
  const std::size_t LineStart = Text.rfind('\n', Start) + 1;
  const String Indent = Text.substr(LineStart, Start - LineStart);
  const std::size_t End = Text.find("\n" + Indent + "end\n", Start);
  return Text.substr(LineStart, End + Indent.size() + 5 - LineStart);
}

// The constructor's colours differ from the triples' streamed defaults, so a new button
// stores them: all nine border colours, six text colours and the three face colours; and
// TabStop, which it turns on.
TEST(KVButtonStream, NewButtonStoresItsConstructorColours) {
  TForm Form(nullptr);
  auto* B = new TKVButton(&Form);
  B->SetName("KVButton1");
  B->SetParent(&Form);
  B->SetBounds(40, 48, 75, 25);
  B->SetCaption("KVButton1");
  EXPECT_EQ(ObjectBlock(WriteComponentText(&Form), "KVButton1"),
            "  object KVButton1: TKVButton\n"
            "    Left = 40\n"
            "    Top = 48\n"
            "    Width = 75\n"
            "    Height = 25\n"
            "    Caption = 'KVButton1'\n"
            "    TabOrder = 0\n"
            "    TabStop = True\n"
            "    BorderColors.LightColors.Color = clBtnHighlight\n"
            "    BorderColors.LightColors.HoverColor = clBtnHighlight\n"
            "    BorderColors.LightColors.DownColor = clBtnHighlight\n"
            "    BorderColors.ShadowColors.Color = clBtnShadow\n"
            "    BorderColors.ShadowColors.HoverColor = clBtnShadow\n"
            "    BorderColors.ShadowColors.DownColor = clBtnShadow\n"
            "    BorderColors.DkShadowColors.Color = cl3DDkShadow\n"
            "    BorderColors.DkShadowColors.HoverColor = cl3DDkShadow\n"
            "    BorderColors.DkShadowColors.DownColor = cl3DDkShadow\n"
            "    TextColors.Colors.HoverColor = clWindowText\n"
            "    TextColors.Colors.DownColor = clWindowText\n"
            "    TextColors.LightColors.Color = clHighlightText\n"
            "    TextColors.LightColors.DownColor = clHighlightText\n"
            "    TextColors.ShadowColors.Color = clGrayText\n"
            "    TextColors.ShadowColors.HoverColor = clGrayText\n"
            "    Colors.Color = 12639424\n"
            "    Colors.HoverColor = clBtnFace\n"
            "    Colors.DownColor = clBtnFace\n"
            "  end\n");
}

// The demo's Close button (alone on its form here, so first in the tab order): read, it has
// every stored value; written, it comes back as it was.
TEST(KVButtonStream, CloseButtonReadsAndWritesBack) {
  const String Close = "  object KVButton5: TKVButton\n"
                       "    Left = 96\n"
                       "    Top = 176\n"
                       "    Width = 75\n"
                       "    Height = 25\n"
                       "    Caption = 'Close'\n"
                       "    OnClick = KVButton5Click\n"
                       "    TabOrder = 0\n"
                       "    TabStop = True\n"
                       "    Cancel = True\n"
                       "    BorderColors.LightColors.Color = clBtnHighlight\n"
                       "    BorderColors.LightColors.HoverColor = clBtnHighlight\n"
                       "    BorderColors.LightColors.DownColor = clBtnHighlight\n"
                       "    BorderColors.ShadowColors.Color = clBtnShadow\n"
                       "    BorderColors.ShadowColors.HoverColor = clBtnShadow\n"
                       "    BorderColors.ShadowColors.DownColor = clBtnShadow\n"
                       "    BorderColors.DkShadowColors.Color = cl3DDkShadow\n"
                       "    BorderColors.DkShadowColors.HoverColor = cl3DDkShadow\n"
                       "    BorderColors.DkShadowColors.DownColor = cl3DDkShadow\n"
                       "    TextColors.Colors.Color = clYellow\n"
                       "    TextColors.Colors.HoverColor = clWindowText\n"
                       "    TextColors.Colors.DownColor = clWindowText\n"
                       "    TextColors.LightColors.Color = clHighlightText\n"
                       "    TextColors.LightColors.DownColor = clHighlightText\n"
                       "    TextColors.ShadowColors.Color = clGrayText\n"
                       "    TextColors.ShadowColors.HoverColor = clGrayText\n"
                       "    Colors.Color = clBlack\n"
                       "    Colors.HoverColor = clBtnFace\n"
                       "    Colors.DownColor = clBtnFace\n"
                       "    TextStyle = tsNone\n"
                       "  end\n";
  TButtonTestForm Form(nullptr);
  ReadComponentText("object Form1: TButtonTestForm\n" + Close + "end\n", &Form);
  auto* B = dynamic_cast<TKVButton*>(Form.FindComponent("KVButton5"));
  ASSERT_NE(B, nullptr);
  EXPECT_TRUE(B->Cancel());
  EXPECT_EQ(B->Colors()->Color(), clBlack);
  EXPECT_EQ(B->TextColors()->Colors()->Color(), clYellow);
  EXPECT_EQ(B->TextStyle(), tsNone);
  ASSERT_TRUE(B->OnClick);
  B->OnClick(B);
  EXPECT_EQ(Form.Clicks, 1);
  EXPECT_EQ(ObjectBlock(WriteComponentText(&Form), "KVButton5"), Close);
}

// Every published property that has a value other than the default is written, and reading
// the description back gives an equal button.
TEST(KVButtonStream, ChangedPropertiesRoundTrip) {
  TForm Form(nullptr);
  auto* B = new TKVButton(&Form);
  B->SetName("KVButton1");
  B->SetParent(&Form);
  B->SetDefault(true);
  B->SetBorderWidth(3);
  B->SetFrameLayout(flNormal);
  B->SetShowFocus(false);
  B->SetShowHoverColors(false);
  B->SetShowHoverFrame(false);
  B->SetTextStyle(tsHeavyLowered);
  B->SetAlignment(taRightJustify);
  B->TextColors()->SetDisabledColor(clRed);
  TBitmap Picture;
  Picture.SetSize(3, 2);
  Picture.Canvas()->SetPixels(1, 1, clBlue);
  B->SetImage(&Picture);
  const String Text = WriteComponentText(&Form);
  for (const char* Line :
       {"Default = True", "BorderWidth = 3", "FrameLayout = flNormal", "ShowFocus = False",
        "ShowHoverColors = False", "ShowHoverFrame = False", "TextStyle = tsHeavyLowered",
        "Alignment = taRightJustify", "TextColors.DisabledColor = clRed", "Image.Data = {"})
    EXPECT_NE(Text.find(Line), String::npos) << Line;

  TForm Copy(nullptr);
  ReadComponentText(Text, &Copy);
  EXPECT_EQ(WriteComponentText(&Copy), Text);
  auto* C = dynamic_cast<TKVButton*>(Copy.FindComponent("KVButton1"));
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->Image()->Canvas()->Pixels(1, 1), clBlue);
}

// A drop-down menu that is no menu is refused with a message naming the line.
TEST(KVButtonStream, DropdownMenuOfAnotherKindIsRefused) {
  TForm Form(nullptr);
  const String Text = "object Form1: TForm\n"
                      "  object KVButton1: TKVButton\n"
                      "    DropdownMenu = Other\n"
                      "  end\n"
                      "  object Other: TKVButton\n"
                      "  end\n"
                      "end\n";
  try {
    ReadComponentText(Text, &Form);
    FAIL() << "read";
  } catch (const EReadError& E) {
    EXPECT_NE(String(E.what()).find("Line 3"), String::npos) << E.what();
  }
}

} // namespace
