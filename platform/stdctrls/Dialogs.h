#pragma once
// Message boxes and a one-line question, as programs ask them in passing: ShowMessage,
// MessageDlg and InputBox/InputQuery. Each builds a dialog form in code, shows it modally in the
// middle of the screen and frees it on every path. Captions and button texts come from the text
// table in the user's language (German as written; catalogs translate them).
//
// The message box lays its text out like the classic one: the icon of its type at the top left,
// the text beside it broken into lines no wider than half the screen, the buttons in one
// centred row below. The first of OK and Yes is the default button (Enter); Cancel, else No,
// else OK is the cancel button (Escape and closing the window give its result).

#include "Forms.h"
#include "StdCtrls.h"

namespace kv {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

inline const TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// The icon of a message box: drawn by the library, 32 x 32, on the form's colour.
class TMessageIcon : public TGraphicControl {
  KV_CLASS(TMessageIcon, TGraphicControl)
public:
  explicit TMessageIcon(TComponent* AOwner);
  TMsgDlgType Kind() const { return FKind; }
  void SetKind(TMsgDlgType Value);

protected:
  void Paint() override;

private:
  TMsgDlgType FKind = mtInformation;
};

// The message box, not yet shown: for a program that changes it before ShowModal, and for
// tests. The caller owns it. Its buttons are named after their kind ("OK", "Cancel", "Yes"...,
// as in "OKButton"), the text is "Message", the icon "Image".
TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// Shows the message box and returns the modal result of the button chosen (mrOk, mrYes...).
int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
// The message with an OK button, under the application's title.
void ShowMessage(const String& Msg);

// Asks for one line of text: true with Value holding what the user left in the field when the
// user chose OK (or Enter), false with Value unchanged otherwise.
bool InputQuery(const String& ACaption, const String& APrompt, String& Value);
// The text the user chose with OK, or Default.
String InputBox(const String& ACaption, const String& APrompt, const String& Default);

} // namespace kv
