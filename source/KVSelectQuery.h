#pragma once
// KVSelectQuery: a small form that asks the user to choose one of several texts from a
// drop-down list, with a prompt above it, "OK" and "Abbrechen". Its layout lives in
// KVSelectQuery.dfm.

#include "KVInputQuery.h"

namespace kv {

class TSelectQuery : public TKVQueryForm {
  KV_CLASS(TSelectQuery, TKVQueryForm)
public:
  using TKVQueryForm::TKVQueryForm;

  TComboBox* ItemsCombo = nullptr;
};

// Asks for one of Items with Index chosen to start with (-1 or a value outside the items: none).
// True, with Index holding the chosen item (-1 when the user chose none), when the user chose
// "OK"; false, with Index unchanged, otherwise. The form is freed on every path.
bool KVSelectQuery(const String& ACaption, const String& APrompt, const TStrings& Items,
                   int& Index);

} // namespace kv
