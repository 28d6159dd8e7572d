#pragma once
// KVSearch: the search form, and what it shares with the replace form.
//
// TKVFindForm holds what both forms have: the field with the text to find, the two option
// boxes, the three ranges in their group box and a cancel button, and the dialog state a
// dialog component hands in and reads back (style, range, options). The click handlers keep
// that state in step with the controls, also when code checks a box or a radio button, so the
// option bits that have no control of their own pass through a dialog untouched.
//
// TKVSearchDlg adds the search button. Its layout lives in KVSearch.dfm; FormCreate gives every
// control its caption from the library's text table, FormShow prepares the form by style.

#include "Forms.h"
#include "KVTypes.h"
#include "StdCtrls.h"

namespace kv {

class TKVFindForm : public TForm {
  KV_CLASS(TKVFindForm, TForm)
public:
  using TForm::TForm;

  // Published fields, bound by name when the form description is read.
  TEdit* FindStrEdit = nullptr;
  TCheckBox* MatchCaseCBox = nullptr;
  TCheckBox* WholeWordCBox = nullptr;
  TRadioButton* TxtRBtn = nullptr;
  TRadioButton* CursorRBtn = nullptr;
  TRadioButton* MarkedRBtn = nullptr;
  TButton* CancelBtn = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TLabel* Label1 = nullptr;

  // Published methods, named in the form descriptions.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void MatchCaseCBoxClick(TObject* Sender);
  void WholeWordCBoxClick(TObject* Sender);
  void TxtRBtnClick(TObject* Sender);
  void CursorRBtnClick(TObject* Sender);
  void MarkedRBtnClick(TObject* Sender);

  // The state a dialog component hands in before showing the form and reads back afterwards.
  TFindDlgStyle DlgStyle() const { return FStyle; }
  void SetDlgStyle(TFindDlgStyle Value) { FStyle = Value; }
  TSearchRange Range() const { return FRange; }
  TRichSearchTypes Options() const { return FOptions; }
  // Stores the range and checks its radio button; the radio button unchecks the other two.
  void SetRange(TSearchRange Value);
  // Stores the options and checks the two boxes to match; nothing happens when they are equal.
  void SetOptions(TRichSearchTypes Value);

protected:
  // The captions of the form and of the controls only one of the two forms has.
  virtual void SetOwnCaptions() = 0;
  // Empties the text fields for a form shown with dsEmpty.
  virtual void ClearTexts();
  // The button that gets the focus when the form shows what was handed in.
  virtual TButton* DefaultActionButton() const = 0;

private:
  void SetOption(TRichSearchType Option, bool On);

  TFindDlgStyle FStyle = dsEmpty;
  TSearchRange FRange = srWholeTxt;
  TRichSearchTypes FOptions;
};

class TKVSearchDlg : public TKVFindForm {
  KV_CLASS(TKVSearchDlg, TKVFindForm)
public:
  using TKVFindForm::TKVFindForm;

  TButton* SearchBtn = nullptr;

protected:
  void SetOwnCaptions() override;
  TButton* DefaultActionButton() const override { return SearchBtn; }
};

} // namespace kv
