#pragma once
// KVInputQuery: a small form that asks the user for one line of text, and what it shares with
// the selection query: a prompt above the input, "OK" and "Abbrechen". Its layout lives in
// KVInputQuery.dfm.

#include "Forms.h"
#include "StdCtrls.h"

namespace kv {

// The frame of a query form: caption, prompt and the two buttons. Ask shows it modally.
class TKVQueryForm : public TForm {
  KV_CLASS(TKVQueryForm, TForm)
public:
  using TForm::TForm;

  // Published fields, bound by name when the form description is read.
  TLabel* PromptLabel = nullptr;
  TButton* OKBtn = nullptr;
  TButton* CancelBtn = nullptr;

  // Shows the form modally with ACaption as its title and APrompt above the input; true when
  // the user chose "OK" (Enter), false for "Abbrechen", Escape or closing the window.
  bool Ask(const String& ACaption, const String& APrompt);
};

class TKVInputQuery : public TKVQueryForm {
  KV_CLASS(TKVInputQuery, TKVQueryForm)
public:
  using TKVQueryForm::TKVQueryForm;

  TEdit* ValueEdit = nullptr;
};

// Asks for a line of text with Value in the field to start with. True, with Value holding the
// text the user left in the field, when the user chose "OK"; false, with Value unchanged,
// otherwise. The form is freed on every path.
bool KVInputQuery(const String& ACaption, const String& APrompt, String& Value);

} // namespace kv
