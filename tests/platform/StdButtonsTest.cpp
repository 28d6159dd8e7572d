// Push buttons, check boxes, radio buttons and group boxes with real input: clicking, keys,
// dialog keys and accelerators, modal results, exclusivity, and their classic look.

#include "StdCtrls.h"
#include "Streaming.h"
#include "support/FormFixture.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// A colour as the pixels hold it.
TColor Rgb(TColor C) {
  return static_cast<TColor>(ColorToRGB(C));
}

using kv::backend::Event;
using kv::backend::KeyModifiers;
using kv::backend::MouseButton;

// The three flags follow KeyModifiers' field order: Shift sets the first and Alt the third, and
// the second is left false in both.
const KeyModifiers Alt{false, false, true};
const KeyModifiers Shift{true, false, false};

class StdButtonsTest : public FormFixture {
protected:
  // Form owns every control made here and frees it with itself, so tests delete one only to remove
  // it early; X and Y are relative to Parent.
  template <class T> T* Make(const String& Name, TWinControl* Parent, int X, int Y) {
    auto* C = new T(Form);
    C->SetName(Name);
    C->SetParent(Parent);
    C->SetLeft(X);
    C->SetTop(Y);
    return C;
  }

  // X and Y count from the control's own top left corner; RectInForm moves them into form
  // coordinates, which is what Pixel reads.
  TColor At(const TControl* C, int X, int Y) {
    const TRect R = C->RectInForm();
    return Pixel(R.left + X, R.top + Y);
  }
};

// ---- Radio buttons ------------------------------------------------------------------------------

TEST_F(StdButtonsTest, RadioButtonsOfOneParentExcludeEachOther) {
  // The three buttons inside Group form one exclusive set; Outside has the form as parent, so
  // checking any of them leaves it alone.
  auto* Group = Make<TGroupBox>("Group", Form, 10, 10);
  auto* R1 = Make<TRadioButton>("R1", Group, 8, 15);
  auto* R2 = Make<TRadioButton>("R2", Group, 8, 31);
  auto* R3 = Make<TRadioButton>("R3", Group, 8, 47);
  auto* Outside = Make<TRadioButton>("Outside", Form, 200, 10);
  std::vector<String> Clicks;
  for (TRadioButton* R : {R1, R2, R3, Outside})
    R->OnClick = [&Clicks](TObject* S) { Clicks.push_back(static_cast<TComponent*>(S)->Name()); };

  // Order matters here: checking R2 after R1 unchecks R1, while Outside, checked first, stays
  // checked.
  Outside->SetChecked(true);
  R1->SetChecked(true);
  R2->SetChecked(true);
  EXPECT_FALSE(R1->Checked());
  EXPECT_TRUE(R2->Checked());
  EXPECT_FALSE(R3->Checked());
  EXPECT_TRUE(Outside->Checked());
  // Checking in code fires OnClick; being unchecked does not, nor checking again.
  R2->SetChecked(true);
  EXPECT_EQ(Clicks, (std::vector<String>{"Outside", "R1", "R2"}));
  // The checked button is its group's tab stop.
  EXPECT_FALSE(R1->TabStop());
  EXPECT_TRUE(R2->TabStop());

  // The list is cleared so that the clicks by mouse are counted apart from those fired in code.
  Clicks.clear();
  Click(R3);
  EXPECT_TRUE(R3->Checked());
  EXPECT_FALSE(R2->Checked());
  EXPECT_TRUE(R3->Focused());
  // A second click on the button that is already checked changes nothing and fires no OnClick, so
  // Clicks holds only the first one.
  Click(R3);
  EXPECT_EQ(Clicks, std::vector<String>{"R3"});
}

TEST_F(StdButtonsTest, ArrowKeysMoveAndCheckWithinTheGroup) {
  // Both buttons share the form as parent, so they form one group for the arrow keys.
  auto* R1 = Make<TRadioButton>("R1", Form, 8, 15);
  auto* R2 = Make<TRadioButton>("R2", Form, 8, 31);
  R1->SetChecked(true);
  R1->SetFocus();
  // Down moves the focus to the next button and checks it, which unchecks R1; Up goes back the
  // same way.
  Key(VK_DOWN);
  EXPECT_TRUE(R2->Focused());
  EXPECT_TRUE(R2->Checked());
  EXPECT_FALSE(R1->Checked());
  Key(VK_UP);
  EXPECT_TRUE(R1->Checked());
}

TEST_F(StdButtonsTest, AcceleratorChecksARadioButton) {
  auto* R1 = Make<TRadioButton>("R1", Form, 8, 15);
  R1->SetCaption("&Whole text");
  // Alt with W matches the "&W" in the caption.
  Key('W', Alt);
  EXPECT_TRUE(R1->Checked());
  EXPECT_TRUE(R1->Focused());
}

// ---- Check boxes --------------------------------------------------------------------------------

struct ToggleCase {
  bool AllowGrayed;
  std::vector<TCheckBoxState> States; // after each click
};

TEST_F(StdButtonsTest, ClicksStepThroughTheStates) {
  // Each case starts from an unchecked box. Without AllowGrayed it alternates; with it, it goes
  // checked, grayed, unchecked, then checked again.
  const ToggleCase Cases[] = {
      {false, {cbChecked, cbUnchecked, cbChecked}},
      {true, {cbChecked, cbGrayed, cbUnchecked, cbChecked}},
  };
  for (const ToggleCase& C : Cases) {
    // Both cases place a box named "Box" at 10,10, so each box is deleted at the end of its case
    // before the next is made.
    auto* Box = Make<TCheckBox>("Box", Form, 10, 10);
    Box->SetAllowGrayed(C.AllowGrayed);
    int Clicks = 0;
    Box->OnClick = [&](TObject*) { ++Clicks; };
    for (std::size_t I = 0; I < C.States.size(); ++I) {
      Click(Box);
      EXPECT_EQ(Box->State(), C.States[I]) << C.AllowGrayed << " click " << I;
    }
    // Every click fires OnClick exactly once, whatever state it leads to.
    EXPECT_EQ(Clicks, static_cast<int>(C.States.size()));
    delete Box;
  }
}

TEST_F(StdButtonsTest, CheckBoxTogglesBySpaceAndAccelerator) {
  auto* Box = Make<TCheckBox>("Box", Form, 10, 10);
  Box->SetCaption("&Match case");
  Box->SetFocus();
  // Space toggles the focused box; Alt+M then toggles it back through the "&M" accelerator.
  Key(VK_SPACE);
  EXPECT_TRUE(Box->Checked());
  Key('M', Alt);
  EXPECT_FALSE(Box->Checked());
  // A disabled box ignores its accelerator, so the state stays unchecked.
  Box->SetEnabled(false);
  Key('M', Alt);
  EXPECT_FALSE(Box->Checked());
}

TEST_F(StdButtonsTest, CheckBoxInCodeFiresOnClickOnlyOnChange) {
  auto* Box = Make<TCheckBox>("Box", Form, 10, 10);
  int Clicks = 0;
  Box->OnClick = [&](TObject*) { ++Clicks; };
  Box->SetChecked(true);
  Box->SetChecked(true);
  Box->SetState(cbGrayed);
  Box->SetChecked(false);
  // The count is 3: the first SetChecked(true) is a change, the repeated one is not, and the moves
  // to cbGrayed and then to false are changes.
  EXPECT_EQ(Clicks, 3);
}

TEST_F(StdButtonsTest, ReleaseOutsideDoesNotToggle) {
  auto* Box = Make<TCheckBox>("Box", Form, 10, 10);
  // Pressing over the box greys its well; moving far off the box while the button is held restores
  // the window colour. Releasing there leaves the box unchecked.
  MoveTo(Box);
  Press();
  EXPECT_EQ(At(Box, 5, 8), Rgb(clBtnFace)); // the well greys while pressed
  MoveTo(Point(FormLeft + 300, FormTop + 200));
  EXPECT_EQ(At(Box, 5, 8), Rgb(clWindow));
  Release();
  EXPECT_FALSE(Box->Checked());
}

// ---- Push buttons -------------------------------------------------------------------------------

TEST_F(StdButtonsTest, ClickSetsTheFormsModalResult) {
  auto* B = Make<TButton>("B", Form, 10, 10);
  B->SetModalResult(mrRetry);
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  // The click alone sets the form's ModalResult; no modal loop has to be running.
  Click(B);
  EXPECT_EQ(Form->ModalResult(), mrRetry);
  EXPECT_EQ(Clicks, 1);
}

// One row of the dialog-key table; Name becomes the test's name.
struct DialogKeyCase {
  const char* Name;
  WORD Key;
  KeyModifiers Mods;
  const char* Focus; // the control that has the focus
  TModalResult Result;
};

// Rows with the focus on Edit show that the default and cancel buttons answer Enter and Escape.
// Rows with the focus on Other show that Enter and Space go to the focused button, while Escape
// still reaches Cancel.
const std::vector<DialogKeyCase> DialogKeyCases = {
    {"EnterClicksTheDefault", VK_RETURN, {}, "Edit", mrOk},
    {"EscapeClicksTheCancelButton", VK_ESCAPE, {}, "Edit", mrCancel},
    {"EnterClicksTheFocusedButton", VK_RETURN, {}, "Other", mrRetry},
    {"EscapeStillCancelsFromAButton", VK_ESCAPE, {}, "Other", mrCancel},
    {"AcceleratorClicks", 'O', Alt, "Edit", mrOk},
    {"ShiftEnterDoesNothing", VK_RETURN, Shift, "Edit", mrNone},
    {"SpaceClicksTheFocusedButton", VK_SPACE, {}, "Other", mrRetry},
};

class StdButtonsDialogKeys : public StdButtonsTest,
                             public testing::WithParamInterface<DialogKeyCase> {};

TEST_P(StdButtonsDialogKeys, ModalDialogEndsWithTheResult) {
  const DialogKeyCase& C = GetParam();
  // The dialog has no owner and is deleted at the end; its controls are owned by it. Only Edit and
  // Other get names, since those are the names FindComponent looks up.
  auto* Dialog = new TForm(nullptr);
  auto* Edit = new TEdit(Dialog);
  Edit->SetName("Edit");
  Edit->SetParent(Dialog);
  auto* Ok = new TButton(Dialog);
  Ok->SetParent(Dialog);
  Ok->SetCaption("&OK");
  Ok->SetDefault(true);
  Ok->SetModalResult(mrOk);
  Ok->SetTop(40);
  auto* Cancel = new TButton(Dialog);
  Cancel->SetParent(Dialog);
  Cancel->SetCancel(true);
  Cancel->SetModalResult(mrCancel);
  Cancel->SetTop(70);
  auto* Other = new TButton(Dialog);
  Other->SetName("Other");
  Other->SetParent(Dialog);
  Other->SetModalResult(mrRetry);
  Other->SetTop(100);
  // The focus is set on showing, because the queued key must reach the control named in the case.
  Dialog->OnShow = [&](TObject*) {
    Dialog->FocusControl(static_cast<TWinControl*>(Dialog->FindComponent(C.Focus)));
  };
  // Both events are queued before ShowModal, so the modal loop reads them as soon as it runs.
  Queue(Event::KeyDown(C.Key, C.Mods));
  Queue(Event::KeyUp(C.Key, C.Mods));
  TModalResult Result = mrNone;
  // When no button ends the dialog, the test expects ShowModal to throw EInvalidOperation; Result
  // then stays mrNone and matches the expected result.
  if (C.Result == mrNone)
    EXPECT_THROW(Dialog->ShowModal(), EInvalidOperation);
  else
    Result = Dialog->ShowModal();
  EXPECT_EQ(Result, C.Result);
  delete Dialog;
}

// The lambda names each instance by its Name field, which gtest requires to hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, StdButtonsDialogKeys, testing::ValuesIn(DialogKeyCases),
                         [](const testing::TestParamInfo<DialogKeyCase>& I) {
                           return I.param.Name;
                         });

TEST_F(StdButtonsTest, DefaultButtonIsActiveUnlessAnotherButtonHasTheFocus) {
  auto* Edit = Make<TEdit>("Edit", Form, 10, 100);
  auto* Ok = Make<TButton>("Ok", Form, 10, 10);
  auto* Other = Make<TButton>("Other", Form, 10, 40);
  Ok->SetDefault(true);
  // While the edit has the focus, the default button is the active one. A focused button takes
  // that role from it, and clearing Default leaves the button inactive.
  Edit->SetFocus();
  EXPECT_TRUE(Ok->Active());
  Other->SetFocus();
  EXPECT_FALSE(Ok->Active());
  EXPECT_TRUE(Other->Active());
  Edit->SetFocus();
  EXPECT_TRUE(Ok->Active());
  Ok->SetDefault(false);
  EXPECT_FALSE(Ok->Active());
}

// ---- Looks --------------------------------------------------------------------------------------

TEST_F(StdButtonsTest, PushButtonLooks) {
  auto* Edit = Make<TEdit>("Edit", Form, 10, 100);
  auto* B = Make<TButton>("B", Form, 10, 10);
  // The edit takes the focus, so B is drawn neither focused nor active.
  Edit->SetFocus();
  // Raised: highlight and light rings at the top left, dark shadow and shadow at the bottom
  // right, the face inside.
  EXPECT_EQ(At(B, 0, 10), Rgb(clBtnHighlight));
  EXPECT_EQ(At(B, 1, 10), Rgb(cl3DLight));
  // Column 74 is the last one and row 24 the last row, so these checks assume a 75 by 25 pixel
  // button.
  EXPECT_EQ(At(B, 74, 10), Rgb(cl3DDkShadow));
  EXPECT_EQ(At(B, 73, 10), Rgb(clBtnShadow));
  EXPECT_EQ(At(B, 30, 24), Rgb(cl3DDkShadow));
  EXPECT_EQ(At(B, 3, 3), Rgb(clBtnFace));

  // Focused: the black ring of the active button, the edge inside it, a dotted focus ring four
  // pixels in (every other pixel inverted from the face colour).
  B->SetFocus();
  EXPECT_EQ(At(B, 0, 10), Rgb(clWindowFrame));
  EXPECT_EQ(At(B, 1, 10), Rgb(clBtnHighlight));
  EXPECT_EQ(At(B, 73, 10), Rgb(cl3DDkShadow));
  const TColor Face = Rgb(clBtnFace);
  // Two neighbouring pixels on the focus ring: one is the face and the other its inverse. XOR
  // gives 0xFFFFFF only when every colour bit differs, whichever row carries the dot.
  const TColor A = At(B, 4, 10);
  const TColor C = At(B, 4, 11);
  EXPECT_NE(A, C);
  EXPECT_TRUE(A == Face || C == Face);
  EXPECT_EQ(A ^ C, 0xFFFFFF);

  // Pressed: black ring, then one ring of shadow.
  MoveTo(B);
  Press();
  EXPECT_EQ(At(B, 0, 10), Rgb(clWindowFrame));
  EXPECT_EQ(At(B, 1, 10), Rgb(clBtnShadow));
  EXPECT_EQ(At(B, 2, 10), Rgb(clBtnFace));
  Release();
  EXPECT_EQ(At(B, 1, 10), Rgb(clBtnHighlight));
}

TEST_F(StdButtonsTest, CaptionIsEtchedWhenDisabled) {
  auto* B = Make<TButton>("B", Form, 10, 10);
  B->SetCaption("WWWW");
  B->SetEnabled(false);
  bool Grey = false;
  bool White = false;
  bool Black = false;
  // The scan covers the caption's area. Disabled text must show the grey pass and its white offset
  // copy, and no pixel may be in the normal text colour.
  for (int X = 15; X < 60; ++X)
    for (int Y = 5; Y < 20; ++Y) {
      const TColor P = At(B, X, Y);
      Grey = Grey || P == Rgb(clGrayText);
      White = White || P == Rgb(clBtnHighlight);
      Black = Black || P == Rgb(clWindowText);
    }
  EXPECT_TRUE(Grey);
  EXPECT_TRUE(White);
  EXPECT_FALSE(Black);
}

TEST_F(StdButtonsTest, CheckBoxAndRadioMarks) {
  auto* Box = Make<TCheckBox>("Box", Form, 10, 10);
  auto* Radio = Make<TRadioButton>("Radio", Form, 10, 40);
  // The square: sunken edge, white well, no tick.
  const int Y0 = (17 - 13) / 2;
  // Columns 0 and 1 hold the outer and inner dark edges, and 12 and 11 the light ones, which gives
  // the sunken look.
  EXPECT_EQ(At(Box, 0, Y0 + 5), Rgb(clBtnShadow));
  EXPECT_EQ(At(Box, 1, Y0 + 5), Rgb(cl3DDkShadow));
  EXPECT_EQ(At(Box, 12, Y0 + 5), Rgb(clBtnHighlight));
  EXPECT_EQ(At(Box, 11, Y0 + 5), Rgb(cl3DLight));
  EXPECT_EQ(At(Box, 4, Y0 + 7), Rgb(clWindow));
  Box->SetChecked(true);
  // The tick's corner pixel (first column of its third row) and its bottom point.
  EXPECT_EQ(At(Box, 3, Y0 + 5), Rgb(clWindowText));
  EXPECT_EQ(At(Box, 5, Y0 + 9), Rgb(clWindowText));
  EXPECT_EQ(At(Box, 4, Y0 + 3), Rgb(clWindow));

  // The circle: shadow at the top, highlight at the bottom, the dot in the middle once checked.
  EXPECT_EQ(At(Radio, 5, Y0), Rgb(clBtnShadow));
  EXPECT_EQ(At(Radio, 5, Y0 + 11), Rgb(clBtnHighlight));
  // Column 0 of the top row lies outside the round mark, so it keeps the parent's face colour.
  EXPECT_EQ(At(Radio, 0, Y0), Rgb(clBtnFace)); // outside the circle: the parent colour
  EXPECT_EQ(At(Radio, 5, Y0 + 5), Rgb(clWindow));
  Radio->SetChecked(true);
  EXPECT_EQ(At(Radio, 5, Y0 + 5), Rgb(clWindowText));
  EXPECT_EQ(At(Radio, 3, Y0 + 5), Rgb(clWindow));
}

TEST_F(StdButtonsTest, CaptionSideFollowsAlignment) {
  auto* Box = Make<TCheckBox>("Box", Form, 10, 10);
  // With taLeftJustify the mark moves to the right edge and the caption ends 4 pixels before it.
  Box->SetAlignment(taLeftJustify);
  EXPECT_EQ(Box->MarkOrigin().x, Box->Width() - TMarkButton::MarkSize);
  EXPECT_EQ(Box->CaptionRect().right, Box->Width() - TMarkButton::MarkSize - 4);
  // Column Width - 13 is the left edge of the 13-pixel square on row 7, the row checked in the
  // mark test.
  EXPECT_EQ(At(Box, Box->Width() - 13, 7), Rgb(clBtnShadow));
}

TEST_F(StdButtonsTest, GroupBoxFrameAndCaption) {
  auto* Group = Make<TGroupBox>("Group", Form, 10, 10);
  Group->SetCaption("Options");
  // The top line of the frame runs at half the font's height, through the middle of the caption.
  const int Top = kv::text::GetMetrics(Group->Font()->Spec()).Height / 2;
  // The etched frame: shadow outside, highlight inside it, on the left edge and the bottom.
  EXPECT_EQ(At(Group, 0, 50), Rgb(clBtnShadow));
  EXPECT_EQ(At(Group, 1, 50), Rgb(clBtnHighlight));
  // The bottom pair sits on rows 103 and 104, so these checks rely on the group box's default
  // height.
  EXPECT_EQ(At(Group, 100, 103), Rgb(clBtnShadow));
  EXPECT_EQ(At(Group, 100, 104), Rgb(clBtnHighlight));
  EXPECT_EQ(At(Group, 150, Top), Rgb(clBtnShadow));
  // The caption's patch interrupts the top line.
  EXPECT_EQ(At(Group, 7, Top), Rgb(clBtnFace));
  EXPECT_EQ(At(Group, 3, Top), Rgb(clBtnShadow));
}

// ---- Form descriptions --------------------------------------------------------------------------

TEST_F(StdButtonsTest, ControlsAreReadFromADescription) {
  const String Text = "object TestForm: TForm\n"
                      "  object GroupBox1: TGroupBox\n"
                      "    Left = 150\n"
                      "    Caption = 'Optionen'\n"
                      "    TabOrder = 0\n"
                      "    object TxtRBtn: TRadioButton\n"
                      "      Caption = 'Im gesamten Text'\n"
                      "      Checked = True\n"
                      "    end\n"
                      "  end\n"
                      "  object FindStrEdit: TEdit\n"
                      "    Text = 'abc'\n"
                      "    MaxLength = 10\n"
                      "  end\n"
                      "  object MatchCaseCBox: TCheckBox\n"
                      "    State = cbGrayed\n"
                      "    AllowGrayed = True\n"
                      "  end\n"
                      "  object SearchBtn: TButton\n"
                      "    Caption = '&Suchen'\n"
                      "    Default = True\n"
                      "    ModalResult = 1\n"
                      "  end\n"
                      "end\n";
  // The form has no owner and is deleted at the end; ReadComponentText creates the described
  // children on it, nested as in the text.
  TForm* F = new TForm(nullptr);
  ReadComponentText(Text, F);
  auto* Radio = dynamic_cast<TRadioButton*>(F->FindComponent("TxtRBtn"));
  auto* Edit = dynamic_cast<TEdit*>(F->FindComponent("FindStrEdit"));
  auto* Box = dynamic_cast<TCheckBox*>(F->FindComponent("MatchCaseCBox"));
  auto* Button = dynamic_cast<TButton*>(F->FindComponent("SearchBtn"));
  ASSERT_TRUE(Radio && Edit && Box && Button);
  EXPECT_TRUE(Radio->Checked());
  EXPECT_EQ(Radio->Parent()->Name(), "GroupBox1");
  EXPECT_EQ(Edit->Text(), "abc");
  EXPECT_EQ(Edit->MaxLength(), 10);
  EXPECT_EQ(Box->State(), cbGrayed);
  EXPECT_TRUE(Button->Default());
  // ModalResult = 1 in the description reads back as mrOk.
  EXPECT_EQ(Button->ModalResult(), mrOk);
  // Defaults are not written: an edit's colour, tab stop and cursor, a button's tab stop; the
  // edit's text is written once, as Text. A checked radio button is its group's tab stop.
  const String Written = WriteComponentText(F);
  // A control's block runs from "object Name" to the next "end" after it. That is the control's
  // own end for these childless controls.
  const auto Block = [&](const String& Name) {
    const auto Start = Written.find("object " + Name);
    return Written.substr(Start, Written.find("end", Start) - Start);
  };
  // Each of these names must be absent from the edit's block, since all of them hold default
  // values there.
  for (const char* Default : {"TabStop", "Cursor", "Color", "Caption"})
    EXPECT_EQ(Block("FindStrEdit").find(Default), String::npos) << Written;
  EXPECT_NE(Block("FindStrEdit").find("Text = 'abc'"), String::npos) << Written;
  EXPECT_EQ(Block("SearchBtn").find("TabStop"), String::npos) << Written;
  EXPECT_NE(Block("TxtRBtn").find("TabStop = True"), String::npos) << Written;
  delete F;
}

} // namespace
