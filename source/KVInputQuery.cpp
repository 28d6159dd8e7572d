/*
 * Asks the user for one line of text. KVInputQuery puts the value into the edit and lets the
 * shared Ask set caption and prompt and show the form. It reads the edit back only when Ask
 * returns true. The published fields are registered by name so the form description can bind them.
 */
#include "KVInputQuery.h"

#include "TypInfo.h"

#include <memory>

namespace kv {

bool TKVQueryForm::Ask(const String& ACaption, const String& APrompt) {
  SetCaption(ACaption);
  PromptLabel->SetCaption(APrompt);
  return ShowModal() == mrOk;
}

bool KVInputQuery(const String& ACaption, const String& APrompt, String& Value) {
  const std::unique_ptr<TKVInputQuery> Form(NewForm<TKVInputQuery>(Application));
  Form->ValueEdit->SetText(Value);
  if (!Form->Ask(ACaption, APrompt)) return false;
  Value = Form->ValueEdit->Text();
  return true;
}

namespace {

const bool Registered = [] {
  RegisterClass<TKVQueryForm>()
      .Field("PromptLabel", &TKVQueryForm::PromptLabel)
      .Field("OKBtn", &TKVQueryForm::OKBtn)
      .Field("CancelBtn", &TKVQueryForm::CancelBtn);
  RegisterClass<TKVInputQuery>().Field("ValueEdit", &TKVInputQuery::ValueEdit);
  return true;
}();

} // namespace

} // namespace kv
