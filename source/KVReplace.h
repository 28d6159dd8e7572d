#pragma once
// KVReplace: the replace form. Besides what it shares with the search form (TKVFindForm) it
// has the field with the replacement text and its label, a button that replaces once and the
// default button that replaces everywhere. Its layout lives in KVReplace.dfm.

#include "KVSearch.h"

namespace kv {

class TKVReplaceDlg : public TKVFindForm {
  KV_CLASS(TKVReplaceDlg, TKVFindForm)
public:
  using TKVFindForm::TKVFindForm;

  // Published fields, bound by name when the form description is read.
  TEdit* ReplaceStrEdit = nullptr;
  TButton* ReplaceBtn = nullptr;
  TButton* ReplaceAllBtn = nullptr;
  TLabel* Label2 = nullptr;

protected:
  void SetOwnCaptions() override;
  void ClearTexts() override;
  TButton* DefaultActionButton() const override { return ReplaceAllBtn; }
};

} // namespace kv
