#pragma once
// What the lists of the standard controls share: the drop-down list of a combo box and the list
// box draw their rows' text alike and find an item by a typed character alike. Private to the
// controls (not installed).

#include "Classes.h"
#include "Graphics.h"

namespace kv {

// Space left of an item's text, in a list row and in the closed combo box.
inline constexpr int ListTextIndent = 2;

// One row of text in Color on the ground already drawn, vertically centred, indented.
void DrawItemText(TCanvas* Canvas, TFont* Font, const String& Text, TRect R, TColor Color);

// The next item after From (-1: from the start), round the end, whose text starts with Typed
// (case ignored for ASCII letters); -1 when none does.
int FindItemByFirstCharacter(const TStrings& Items, const String& Typed, int From);

} // namespace kv
