// Message boxes and the one-line question: what each button set answers to Enter, Escape and a
// click, the caption of each type, the layout's row of buttons, the icons' colours, and the
// question's answer.

#include "Dialogs.h"
#include "StdButtons.h"
#include "StdEdit.h"
#include "support/FormFixture.h"

#include <memory>

using namespace kv;

namespace {

using kv::backend::Event;

// Lets each test script a modal dialog: the step runs while the dialog is modal and usually queues
// the input that closes it, so the call that showed the dialog can return.
class DialogsTest : public FormFixture {
protected:
  // Runs Step once the dialog is shown.
  void WhenShown(std::function<void(TForm&)> Step) {
    WhileModal<TForm>({[this, Step](TForm& Dialog) {
      Shown = &Dialog;
      Step(Dialog);
    }});
  }
  // Set to the dialog each time a step runs; the tests only compare it with null, since the dialog
  // is freed once it closes.
  TForm* Shown = nullptr;
};

TEST_F(DialogsTest, EachButtonSetAnswersEnterEscapeAndClicks) {
  // Each case records the buttons left to right, then closes the dialog with Key, or with a click
  // at the centre of the button named Click when Key is 0. In these cases Escape without a Cancel
  // button answers the last button, and an empty set still shows OK.
  struct TCase {
    TMsgDlgButtons Buttons;
    const char* Row; // the buttons' names, left to right
    WORD Key;        // or 0 to click Click
    const char* Click;
    int Expected;
  } Cases[] = {
      {mbOKCancel, "OKButton CancelButton", VK_RETURN, "", mrOk},
      {mbOKCancel, "OKButton CancelButton", VK_ESCAPE, "", mrCancel},
      {mbYesNo, "YesButton NoButton", VK_RETURN, "", mrYes},
      {mbYesNo, "YesButton NoButton", VK_ESCAPE, "", mrNo},
      {mbYesNoCancel, "YesButton NoButton CancelButton", VK_ESCAPE, "", mrCancel},
      {TMsgDlgButtons{mbOK}, "OKButton", VK_ESCAPE, "", mrOk},
      {mbAbortRetryIgnore, "AbortButton RetryButton IgnoreButton", 0, "RetryButton", mrRetry},
      {TMsgDlgButtons{}, "OKButton", VK_RETURN, "", mrOk},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Row);
    String Row;
    WhenShown([&](TForm& Dialog) {
      // The row is read from the dialog's controls in their order, keeping only the TButton ones.
      for (int I = 0; I < Dialog.ControlCount(); ++I)
        if (auto* B = dynamic_cast<TButton*>(Dialog.Controls(I)))
          Row += (Row.empty() ? "" : " ") + B->Name();
      if (C.Key != 0)
        QueueKey(C.Key);
      else
        QueueClick(Centre(static_cast<TControl*>(Dialog.FindComponent(C.Click))));
    });
    EXPECT_EQ(MessageDlg("Weiter?", mtConfirmation, C.Buttons), C.Expected);
    EXPECT_EQ(Row, C.Row);
    // Only the fixture's own form may remain once MessageDlg returns.
    EXPECT_EQ(Screen->FormCount(), 1) << "the dialog is freed";
  }
}

TEST_F(DialogsTest, CaptionsLayoutAndCentredRow) {
  const struct {
    TMsgDlgType Type;
    const char* Caption;
  } Types[] = {{mtWarning, "Warnung"},
               {mtError, "Fehler"},
               {mtInformation, "Information"},
               {mtConfirmation, "Bestätigen"}};
  for (const auto& T : Types) {
    std::unique_ptr<TForm> Dialog(CreateMessageDialog("Text", T.Type, mbYesNoCancel));
    EXPECT_EQ(Dialog->Caption(), T.Caption);
    EXPECT_EQ(Dialog->BorderStyle(), bsDialog);
    EXPECT_NE(Dialog->FindComponent("Image"), nullptr);
  }
  // The title is set only while the mtCustom dialog is created, since its caption comes from the
  // title, and it is cleared at once so later tests see an empty title.
  Application->SetTitle("Notizen");
  std::unique_ptr<TForm> Dialog(CreateMessageDialog(
      "Ein langer Text, der in mehrere Zeilen umbrechen muss, weil er breiter als der halbe "
      "Bildschirm ist, und zwar deutlich breiter als dieser, so dass er wirklich bricht.",
      mtCustom, mbOKCancel));
  Application->SetTitle("");
  EXPECT_EQ(Dialog->Caption(), "Notizen");
  EXPECT_EQ(Dialog->FindComponent("Image"), nullptr);
  auto* Message = static_cast<TControl*>(Dialog->FindComponent("Message"));
  // The message label is at most half the screen wide, so this long text breaks into more than one
  // line.
  EXPECT_LE(Message->Width(), Screen->Width() / 2);
  EXPECT_GT(Message->Height(), 20) << "the text breaks into lines";
  auto* Ok = static_cast<TControl*>(Dialog->FindComponent("OKButton"));
  auto* Cancel = static_cast<TControl*>(Dialog->FindComponent("CancelButton"));
  EXPECT_EQ(Ok->Width(), 75);
  // Buttons are 75 wide and 6 apart, on one row below the message, and the client area ends 11
  // pixels below them.
  EXPECT_EQ(Cancel->Left() - Ok->Left(), 75 + 6);
  EXPECT_EQ(Ok->Top(), Cancel->Top());
  EXPECT_GE(Ok->Top(), Message->Top() + Message->Height());
  // The row is centred: the same room left of it as right of it, within a pixel.
  EXPECT_LE(std::abs(Ok->Left() - (Dialog->ClientWidth() - Cancel->Left() - Cancel->Width())), 1);
  EXPECT_EQ(Dialog->ClientHeight(), Ok->Top() + Ok->Height() + 11);
}

TEST_F(DialogsTest, IconsHaveTheirColours) {
  const struct {
    TMsgDlgType Type;
    int X, Y;
    TColor Expected;
  } Points[] = {
      {mtWarning, 22, 26, clYellow},    {mtWarning, 15, 15, clBlack},
      {mtError, 6, 16, clRed},          {mtError, 16, 16, clWhite},
      {mtInformation, 8, 16, clWhite},  {mtInformation, 16, 18, clBlue},
      {mtConfirmation, 8, 16, clWhite}, {mtConfirmation, 15, 23, clBlue},
  };
  // The icon sits at 10,10 of the form, so each point is offset by 10; one icon is reused and its
  // kind is changed before each check.
  auto* Icon = new TMessageIcon(Form);
  Icon->SetParent(Form);
  Icon->SetBounds(10, 10, 32, 32);
  for (const auto& P : Points) {
    Icon->SetKind(P.Type);
    // These fixed colours are compared as they stand, without ColorToRGB.
    EXPECT_EQ(Pixel(10 + P.X, 10 + P.Y), P.Expected)
        << "type " << P.Type << " at " << P.X << "," << P.Y;
  }
}

TEST_F(DialogsTest, ShowMessageAndInputBox) {
  WhenShown([&](TForm&) { QueueKey(VK_RETURN); });
  ShowMessage("Gespeichert.");
  EXPECT_NE(Shown, nullptr);

  struct TCase {
    WORD Close;
    bool Expected;
    const char* Value;
  };
  // Typed text replaces the selected start value; Enter answers true and keeps the typed text,
  // while Escape answers false and leaves Value as it was.
  for (const TCase& C : {TCase{VK_RETURN, true, "typed"}, TCase{VK_ESCAPE, false, "start"}}) {
    String Value = "start", Caption;
    WhenShown([&](TForm& Dialog) {
      Caption = Dialog.Caption();
      // The field starts selected, so typing replaces it.
      Queue(Event::TextInput("typed"));
      QueueKey(C.Close);
    });
    EXPECT_EQ(InputQuery("Titel", "Name:", Value), C.Expected);
    EXPECT_EQ(Value, C.Value);
    EXPECT_EQ(Caption, "Titel");
    EXPECT_EQ(Screen->FormCount(), 1);
  }
  WhenShown([&](TForm&) { QueueKey(VK_ESCAPE); });
  // Closed with Escape, InputBox gives back its default text.
  EXPECT_EQ(InputBox("Titel", "Name:", "vorher"), "vorher");
}

} // namespace
