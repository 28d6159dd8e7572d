#pragma once
// A component class's picture, as the palette shows it and as the designed form shows a
// component that is no control: the class's 24 x 24 icon, kept as the resource PALETTE_<CLASS>
// (built into the designer, or brought by the plug-in that registers the class), or where there
// is none, the capitals of the class's name.

#include "Graphics.h"

namespace kv::designer {

// The class's icon, read once; nothing where the class has none.
TIcon* ClassIcon(const String& ClassName);
// At most three capitals of the class name after its T (the name's first three letters where it
// has none): TKVSearchDialog gives KVS.
String ClassInitials(const String& ClassName);
// Draws the class's picture centred in R, on what R already shows.
void DrawClassPicture(TCanvas* Canvas, const TRect& R, const String& ClassName);

} // namespace kv::designer
