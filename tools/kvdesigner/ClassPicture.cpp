/*
 * Draws a component class's picture: DrawClassPicture centres the class's icon when ClassIcon
 * finds one, and otherwise centres the initials from ClassInitials as text. Icons are looked up
 * and cached by the class name in upper case.
 */
#include "ClassPicture.h"

#include "Resources.h"

#include <map>
#include <memory>

namespace kv::designer {

TIcon* ClassIcon(const String& ClassName) {
  // Kept for the whole run: every palette button and every tile on the form draws from here.
  static auto* const Icons = new std::map<String, std::unique_ptr<TIcon>>;
  // Upper-casing makes the lookup ignore case, so "TButton" and "tbutton" share one cache entry
  // and one resource name.
  const String Key = UpperCase(ClassName);
  auto It = Icons->find(Key);
  if (It == Icons->end()) {
    std::unique_ptr<TIcon> Icon;
    if (const auto Data = kv::FindResource("ICON", "PALETTE_" + Key)) {
      Icon = std::make_unique<TIcon>();
      Icon->LoadFromBytes(*Data);
    }
    // A class without a resource is cached too, as a null entry, so its resource is searched for
    // only once.
    It = Icons->emplace(Key, std::move(Icon)).first;
  }
  return It->second.get();
}

String ClassInitials(const String& ClassName) {
  String S;
  for (std::size_t I = 1; I < ClassName.size() && S.size() < 3; ++I)
    if (ClassName[I] >= 'A' && ClassName[I] <= 'Z') S += ClassName[I];
  // With no capitals after the first letter, the first three letters stand in: "Tedit" gives
  // "Ted".
  return S.empty() ? ClassName.substr(0, 3) : S;
}

void DrawClassPicture(TCanvas* Canvas, const TRect& R, const String& ClassName) {
  const int W = R.right - R.left, H = R.bottom - R.top;
  if (TIcon* Icon = ClassIcon(ClassName)) {
    Canvas->Draw(R.left + (W - Icon->Width()) / 2, R.top + (H - Icon->Height()) / 2, Icon);
    return;
  }
  const String Text = ClassInitials(ClassName);
  // A clear brush lets the text fall on what R already shows; the brush is set back to solid
  // afterwards.
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Font()->SetColor(clBtnText);
  Canvas->TextOut(R.left + (W - Canvas->TextWidth(Text)) / 2,
                  R.top + (H - Canvas->TextHeight(Text)) / 2, Text);
  Canvas->Brush()->SetStyle(bsSolid);
}

} // namespace kv::designer
