/*
 * Shows a TSelectQuery filled with the caller's items and starting index, and writes the combo's
 * choice back only when Ask succeeds; it also registers the ItemsCombo field by name for form
 * descriptions.
 */
#include "KVSelectQuery.h"

#include "TypInfo.h"

#include <memory>

namespace kv {

bool KVSelectQuery(const String& ACaption, const String& APrompt, const TStrings& Items,
                   int& Index) {
  const std::unique_ptr<TSelectQuery> Form(NewForm<TSelectQuery>(Application));
  Form->ItemsCombo->Items()->AddStrings(Items);
  Form->ItemsCombo->SetItemIndex(Index);
  if (!Form->Ask(ACaption, APrompt)) return false;
  Index = Form->ItemsCombo->ItemIndex();
  return true;
}

namespace {

const bool Registered = [] {
  RegisterClass<TSelectQuery>().Field("ItemsCombo", &TSelectQuery::ItemsCombo);
  return true;
}();

} // namespace

} // namespace kv
