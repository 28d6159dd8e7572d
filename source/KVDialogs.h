#pragma once
// KVDialogs: the non-visual components that show the library's dialogs.
//
// A dialog component sits on a form like any other component and keeps the settings of its
// dialog between calls; Execute creates the dialog form (owned by the application), fills it,
// shows it modally, copies the user's choices back, and frees the form on every path. If
// anything raises while the form is up, the form is freed, nothing is copied back and the
// exception reaches the caller.
//
// The search and replace components do no searching: the caller acts on the modal result
// (mrOk for search or replace once, mrRetry for replace everywhere, mrCancel), on the text or
// texts written back and on Range and Options.

#include "Classes.h"
#include "KVTypes.h"

namespace kv {

class TKVFindForm;

// ---- Search and replace -------------------------------------------------------------------------

// What the search and replace components share: how the form is prepared (Style) and the range
// and options of the last dialog.
class TKVCustomFindDialog : public TComponent {
  KV_CLASS(TKVCustomFindDialog, TComponent)
public:
  explicit TKVCustomFindDialog(TComponent* AOwner);

  // ---- Published properties: plain values, read and written by Execute only.
  TFindDlgStyle Style() const { return FStyle; }
  void SetStyle(TFindDlgStyle Value) { FStyle = Value; }
  TSearchRange Range() const { return FRange; }
  void SetRange(TSearchRange Value) { FRange = Value; }
  TRichSearchTypes Options() const { return FOptions; }
  void SetOptions(TRichSearchTypes Value) { FOptions = Value; }

protected:
  // Hands Style, Range and Options to Form (owned by the caller), lets Fill put the caller's
  // texts into it, shows it modally, and after it closed takes range and options back and lets
  // WriteBack copy the texts out. Returns the modal result.
  template <class TDlg, class F, class W> int Run(TDlg* Form, F Fill, W WriteBack);

private:
  void Prepare(TKVFindForm* Form);
  void TakeBack(TKVFindForm* Form);

  TFindDlgStyle FStyle = dsEmpty;
  TSearchRange FRange = srWholeTxt;
  TRichSearchTypes FOptions;
};

class TKVSearchDialog : public TKVCustomFindDialog {
  KV_CLASS(TKVSearchDialog, TKVCustomFindDialog)
public:
  using TKVCustomFindDialog::TKVCustomFindDialog;

  // Shows the search form with FindText; afterwards FindText holds the field's text. Returns
  // mrOk ("Suchen") or mrCancel.
  int Execute(String& FindText);
};

class TKVReplaceDialog : public TKVCustomFindDialog {
  KV_CLASS(TKVReplaceDialog, TKVCustomFindDialog)
public:
  using TKVCustomFindDialog::TKVCustomFindDialog;

  // Shows the replace form with both texts; afterwards FindText and then ReplaceText are
  // written back, so one variable passed as both ends up holding the replacement. Returns
  // mrOk (replace once), mrRetry (replace everywhere) or mrCancel.
  int Execute(String& FindText, String& ReplaceText);
};

// ---- About box ----------------------------------------------------------------------------------

// The about box. The constructor reads the running program's version information once; Title,
// Homepage, Email and Info may then be changed (a form description's stored values replace
// those read), while product name, version and copyright come only from the program (or the
// application title for the product name).
class TKVAboutDialog : public TComponent {
  KV_CLASS(TKVAboutDialog, TComponent)
public:
  explicit TKVAboutDialog(TComponent* AOwner);
  ~TKVAboutDialog() override;

  // Shows the about form modally in the middle of the screen and frees it on every path. An
  // invalid Homepage raises KVException before the form is shown.
  void Execute();

  // False when the program's version information could not be read.
  bool HasVersionInfo() const { return FHasVersionInfo; }

  // ---- Published properties: plain values, read by Execute only.
  String Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  String Homepage() const { return FHomepage; }
  void SetHomepage(const String& Value) { FHomepage = Value; }
  String Email() const { return FEmail; }
  void SetEmail(const String& Value) { FEmail = Value; }
  String Info() const { return FInfo; }
  void SetInfo(const String& Value) { FInfo = Value; }
  TKVAboutDlgStyle DialogStyle() const { return FDialogStyle; }
  void SetDialogStyle(TKVAboutDlgStyle Value) { FDialogStyle = Value; }

private:
  bool FHasVersionInfo = true;
  TStringList* FVersionInfo = nullptr;
  String FTitle;
  String FProductName;
  String FVersion;
  String FCopyright;
  String FHomepage;
  String FEmail;
  String FInfo;
  TKVAboutDlgStyle FDialogStyle = dsModern;
};

// Registers the classes of this unit and of the dialog forms for form descriptions (it may run
// more than once).
void RegisterKVDialogs();

} // namespace kv
