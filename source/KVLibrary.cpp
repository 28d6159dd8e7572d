#include "KVLibrary.h"

#include "KVTypes.h"
#include "StandardClasses.h"

void RegisterKVLibrary() {
  RegisterPlatformClasses();
  RegisterKVTypes();
}
