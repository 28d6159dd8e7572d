/*
 * Sets the replace form's own captions from the library's text table, and empties its replacement
 * field along with the shared find field.
 */
#include "KVReplace.h"

#include "KVStrRes.h"
#include "TypInfo.h"

namespace kv {

void TKVReplaceDlg::SetOwnCaptions() {
  SetCaption(KVText(SKVReplaceCaption));
  Label2->SetCaption(KVText(SKVReplaceLabel));
  ReplaceBtn->SetCaption(KVText(SKVReplaceButton));
  ReplaceAllBtn->SetCaption(KVText(SKVReplaceAllButton));
}

void TKVReplaceDlg::ClearTexts() {
  inherited::ClearTexts();
  ReplaceStrEdit->SetText("");
}

namespace {

// Registers the four published fields by name so the form description can fill them.
const bool Registered = [] {
  RegisterClass<TKVReplaceDlg>()
      .Field("ReplaceStrEdit", &TKVReplaceDlg::ReplaceStrEdit)
      .Field("ReplaceBtn", &TKVReplaceDlg::ReplaceBtn)
      .Field("ReplaceAllBtn", &TKVReplaceDlg::ReplaceAllBtn)
      .Field("Label2", &TKVReplaceDlg::Label2);
  return true;
}();

} // namespace

} // namespace kv
