#include "KVDialogs.h"

#include "Forms.h"
#include "KVReplace.h"
#include "KVSearch.h"
#include "TypInfo.h"

#include <memory>

// ---- TKVCustomFindDialog ------------------------------------------------------------------------

TKVCustomFindDialog::TKVCustomFindDialog(TComponent* AOwner) : TComponent(AOwner) {}

void TKVCustomFindDialog::Prepare(TKVFindForm* Form) {
  Form->SetDlgStyle(FStyle);
  Form->SetRange(FRange);
  Form->SetOptions(FOptions);
}

void TKVCustomFindDialog::TakeBack(TKVFindForm* Form) {
  FRange = Form->Range();
  FOptions = Form->Options();
}

template <class TDlg, class F, class W>
int TKVCustomFindDialog::Run(TDlg* Form, F Fill, W WriteBack) {
  // The guard frees the form however Execute ends; an exception skips the copying back.
  const std::unique_ptr<TDlg> Guard(Form);
  Prepare(Form);
  Fill(Form);
  const int Result = Form->ShowModal();
  TakeBack(Form);
  WriteBack(Form);
  return Result;
}

// ---- TKVSearchDialog ----------------------------------------------------------------------------

int TKVSearchDialog::Execute(String& FindText) {
  return Run(
      NewForm<TKVSearchDlg>(Application),
      [&](TKVSearchDlg* Form) { Form->FindStrEdit->SetText(FindText); },
      [&](TKVSearchDlg* Form) { FindText = Form->FindStrEdit->Text(); });
}

// ---- TKVReplaceDialog ---------------------------------------------------------------------------

int TKVReplaceDialog::Execute(String& FindText, String& ReplaceText) {
  return Run(
      NewForm<TKVReplaceDlg>(Application),
      [&](TKVReplaceDlg* Form) {
        Form->FindStrEdit->SetText(FindText);
        Form->ReplaceStrEdit->SetText(ReplaceText);
      },
      [&](TKVReplaceDlg* Form) {
        FindText = Form->FindStrEdit->Text();
        ReplaceText = Form->ReplaceStrEdit->Text();
      });
}

// ---- Published properties -----------------------------------------------------------------------

void RegisterKVDialogs() {
  static const bool Done = [] {
    RegisterKVTypes();
    RegisterClass<TKVCustomFindDialog>()
        .Enum("Style", &TKVCustomFindDialog::Style, &TKVCustomFindDialog::SetStyle, dsEmpty)
        .Enum("Range", &TKVCustomFindDialog::Range, &TKVCustomFindDialog::SetRange, srWholeTxt)
        .Set("Options", &TKVCustomFindDialog::Options, &TKVCustomFindDialog::SetOptions,
             TRichSearchTypes());
    RegisterClass<TKVSearchDialog>();
    RegisterClass<TKVReplaceDialog>();
    return true;
  }();
  (void)Done;
}

namespace {
const bool RegisteredAtStartUp = (RegisterKVDialogs(), true);
} // namespace
