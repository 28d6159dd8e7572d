#include "KVLibrary.h"

#include "KVButtons.h"
#include "KVLabels.h"
#include "KVTypes.h"
#include "StandardClasses.h"

void RegisterKVLibrary() {
  RegisterPlatformClasses();
  RegisterKVTypes();
  RegisterKVButtons();
  RegisterKVLabels();
}
