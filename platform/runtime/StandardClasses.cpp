#include "StandardClasses.h"

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "FileDialogs.h"
#include "PageControl.h"
#include "StdCtrls.h"

namespace kv {

// The classes of the object model, graphics, controls and forms register with the units every
// form needs; the units of optional controls are named here.
void RegisterPlatformClasses() {
  RegisterStdCtrls();
  RegisterExtCtrls();
  RegisterComCtrls();
  RegisterPageControl();
  RegisterFileDialogs();
}

} // namespace kv
