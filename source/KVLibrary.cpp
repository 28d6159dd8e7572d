/*
 * Registers the streamable classes of the platform and of each library unit by calling each unit's
 * registration function in turn.
 */
#include "KVLibrary.h"

#include "KVButtons.h"
#include "KVDialogs.h"
#include "KVEdits.h"
#include "KVLabels.h"
#include "KVMiscCtrl.h"
#include "KVTypes.h"
#include "StandardClasses.h"

namespace kv {

void RegisterKVLibrary() {
  RegisterPlatformClasses();
  RegisterKVTypes();
  RegisterKVButtons();
  RegisterKVEdits();
  RegisterKVLabels();
  RegisterKVMiscCtrl();
  RegisterKVDialogs();
}

} // namespace kv
