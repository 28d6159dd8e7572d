#pragma once
// The standard controls: the edit box (StdEdit.h) and the push button, check box, radio button
// and group box (StdButtons.h).

#include "StdButtons.h"
#include "StdEdit.h"
