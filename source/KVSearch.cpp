/*
 * Gives the shared search and replace form its captions from the library's text table and prepares
 * it on showing, as its handed-in style says. The click handlers keep the range and option state
 * in step with the radio buttons and boxes. FormCreate resets that state and leaves the form's own
 * captions to SetOwnCaptions; FormShow later reads FStyle, which a dialog component may set in
 * between. Both classes register their published fields, and the shared one its handlers, by name.
 */
#include "KVSearch.h"

#include "KVStrRes.h"
#include "TypInfo.h"

// ---- TKVFindForm --------------------------------------------------------------------------------

namespace kv {

// The stored form carries the same texts; setting them from the table is what lets a translated
// table change every dialog at once.
void TKVFindForm::FormCreate(TObject*) {
  Label1->SetCaption(KVText(SKVFindLabel));
  MatchCaseCBox->SetCaption(KVText(SKVMatchCase));
  WholeWordCBox->SetCaption(KVText(SKVWholeWord));
  TxtRBtn->SetCaption(KVText(SKVRangeWholeText));
  CursorRBtn->SetCaption(KVText(SKVRangeFromCursor));
  MarkedRBtn->SetCaption(KVText(SKVRangeMarkedText));
  CancelBtn->SetCaption(KVText(SKVCancelButton));
  GroupBox1->SetCaption(KVText(SKVRangeGroup));
  // The derived form's override sets the window caption and the captions of the controls only it
  // has.
  SetOwnCaptions();
  // The state starts as an empty dialog that searches the whole text with no options, until a
  // dialog component hands in its own.
  FStyle = dsEmpty;
  FRange = srWholeTxt;
  FOptions = TRichSearchTypes();
}

void TKVFindForm::FormShow(TObject*) {
  switch (FStyle) {
  case dsEmpty:
    // Unchecking the boxes below runs their click handlers, so only the match-case and whole-word
    // bits leave FOptions and any other bits stay.
    ClearTexts();
    MatchCaseCBox->SetChecked(false);
    WholeWordCBox->SetChecked(false);
    SetRange(srWholeTxt);
    TxtRBtn->SetChecked(true);
    FindStrEdit->SetFocus();
    break;
  case dsCustom:
  // The handed-in texts and settings stay as they are; the focus goes to the form's main button,
  // which is search or replace-all.
  case dsLast:
    DefaultActionButton()->SetFocus();
    break;
  }
}

void TKVFindForm::ClearTexts() {
  FindStrEdit->SetText("");
}

void TKVFindForm::SetRange(TSearchRange Value) {
  FRange = Value;
  switch (Value) {
  case srWholeTxt:
    TxtRBtn->SetChecked(true);
    break;
  case srFromCursor:
    CursorRBtn->SetChecked(true);
    break;
  case srMarkedTxt:
    MarkedRBtn->SetChecked(true);
    break;
  }
}

void TKVFindForm::SetOptions(TRichSearchTypes Value) {
  // Returning early on an equal value also skips the click handlers that checking the boxes would
  // run.
  if (Value == FOptions) return;
  FOptions = Value;
  // Each box's click handler writes its bit back from the box, which now matches Value.
  MatchCaseCBox->SetChecked(Value.Contains(stMatchCase));
  WholeWordCBox->SetChecked(Value.Contains(stWholeWord));
}

// Only the bit of the box that changed is touched, so the bits without a box survive.
void TKVFindForm::SetOption(TRichSearchType Option, bool On) {
  if (On)
    FOptions.Include(Option);
  else
    FOptions.Exclude(Option);
}

void TKVFindForm::MatchCaseCBoxClick(TObject*) {
  SetOption(stMatchCase, MatchCaseCBox->Checked());
}

void TKVFindForm::WholeWordCBoxClick(TObject*) {
  SetOption(stWholeWord, WholeWordCBox->Checked());
}

void TKVFindForm::TxtRBtnClick(TObject*) {
  FRange = srWholeTxt;
}

void TKVFindForm::CursorRBtnClick(TObject*) {
  FRange = srFromCursor;
}

void TKVFindForm::MarkedRBtnClick(TObject*) {
  FRange = srMarkedTxt;
}

// ---- TKVSearchDlg -------------------------------------------------------------------------------

void TKVSearchDlg::SetOwnCaptions() {
  SetCaption(KVText(SKVSearchCaption));
  SearchBtn->SetCaption(KVText(SKVSearchButton));
}

// ---- Published fields and methods ---------------------------------------------------------------

namespace {

const bool Registered = [] {
  RegisterClass<TKVFindForm>()
      .Field("FindStrEdit", &TKVFindForm::FindStrEdit)
      .Field("MatchCaseCBox", &TKVFindForm::MatchCaseCBox)
      .Field("WholeWordCBox", &TKVFindForm::WholeWordCBox)
      .Field("TxtRBtn", &TKVFindForm::TxtRBtn)
      .Field("CursorRBtn", &TKVFindForm::CursorRBtn)
      .Field("MarkedRBtn", &TKVFindForm::MarkedRBtn)
      .Field("CancelBtn", &TKVFindForm::CancelBtn)
      .Field("GroupBox1", &TKVFindForm::GroupBox1)
      .Field("Label1", &TKVFindForm::Label1)
      .Method("FormCreate", &TKVFindForm::FormCreate)
      .Method("FormShow", &TKVFindForm::FormShow)
      .Method("MatchCaseCBoxClick", &TKVFindForm::MatchCaseCBoxClick)
      .Method("WholeWordCBoxClick", &TKVFindForm::WholeWordCBoxClick)
      .Method("TxtRBtnClick", &TKVFindForm::TxtRBtnClick)
      .Method("CursorRBtnClick", &TKVFindForm::CursorRBtnClick)
      .Method("MarkedRBtnClick", &TKVFindForm::MarkedRBtnClick);
  RegisterClass<TKVSearchDlg>().Field("SearchBtn", &TKVSearchDlg::SearchBtn);
  return true;
}();

} // namespace

} // namespace kv
