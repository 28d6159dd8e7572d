#include "Colors.h"

#include <array>
#include <cstdio>

namespace kv {

namespace {

// The classic grey scheme.
constexpr std::array<std::uint32_t, COLOR_COUNT> kClassicScheme = {
    RGB(212, 208, 200), // scroll bar
    RGB(58, 110, 165),  // desktop
    RGB(10, 36, 106),   // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(212, 208, 200), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(212, 208, 200), // active border
    RGB(212, 208, 200), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(10, 36, 106),   // highlight
    RGB(255, 255, 255), // highlight text
    RGB(212, 208, 200), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(212, 208, 200), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(64, 64, 64),    // 3D dark shadow
    RGB(212, 208, 200), // 3D light
    RGB(0, 0, 0),       // tooltip text
    RGB(255, 255, 225), // tooltip background
    RGB(181, 181, 181), // (alternate button face)
    RGB(0, 0, 128),     // hot-tracked item
    RGB(166, 202, 240), // gradient of the active caption
    RGB(192, 192, 192), // gradient of the inactive caption
    RGB(10, 36, 106),   // menu highlight
    RGB(212, 208, 200), // menu bar
};

std::array<std::uint32_t, COLOR_COUNT>& Scheme() {
  static std::array<std::uint32_t, COLOR_COUNT> scheme = kClassicScheme;
  return scheme;
}

struct ColorName {
  TColor Color;
  const char* Name;
};

// In the order ColorToIdent searches: the first name of a value wins.
constexpr ColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuText, "clMenuText"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

} // namespace

std::uint32_t GetSysColor(int Index) {
  if (Index < 0 || Index >= COLOR_COUNT) return 0;
  return Scheme()[static_cast<std::size_t>(Index)];
}

void SetSysColor(int Index, std::uint32_t Value) {
  if (Index >= 0 && Index < COLOR_COUNT)
    Scheme()[static_cast<std::size_t>(Index)] = Value & 0xFFFFFF;
}

void ResetSysColors() {
  Scheme() = kClassicScheme;
}

std::uint32_t ColorToRGB(TColor Color) {
  if (Color < 0) return GetSysColor(Color & 0xFF);
  return static_cast<std::uint32_t>(Color) & 0xFFFFFF;
}

std::optional<String> ColorToIdent(TColor Color) {
  for (const ColorName& N : kColorNames)
    if (N.Color == Color) return String(N.Name);
  return std::nullopt;
}

std::optional<TColor> IdentToColor(std::string_view Ident) {
  for (const ColorName& N : kColorNames)
    if (SameText(N.Name, Ident)) return N.Color;
  return std::nullopt;
}

std::vector<String> ColorIdents() {
  std::vector<String> Names;
  for (const ColorName& N : kColorNames)
    Names.emplace_back(N.Name);
  return Names;
}

String ColorToString(TColor Color) {
  if (auto Ident = ColorToIdent(Color)) return *Ident;
  char Buffer[16];
  std::snprintf(Buffer, sizeof Buffer, "$%.8X", static_cast<unsigned>(Color));
  return Buffer;
}

TColor StringToColor(const String& S) {
  if (auto Color = IdentToColor(Trim(S))) return *Color;
  const String T = Trim(S);
  if (!T.empty() && T[0] == '$') {
    // Hex colours are written with the high bit set for system colours, so they may not fit
    // a signed integer; parse them as unsigned 32-bit.
    unsigned long V = 0;
    std::size_t i = 1;
    for (; i < T.size() && i <= 8; ++i) {
      const char C = T[i];
      const int D = (C >= '0' && C <= '9')   ? C - '0'
                    : (C >= 'a' && C <= 'f') ? C - 'a' + 10
                    : (C >= 'A' && C <= 'F') ? C - 'A' + 10
                                             : -1;
      if (D < 0) break;
      V = V * 16 + static_cast<unsigned long>(D);
    }
    if (i == T.size() && T.size() > 1) return static_cast<TColor>(static_cast<std::uint32_t>(V));
    throw EConvertError("'" + S + "' is not a valid integer value");
  }
  return StrToInt(T);
}

} // namespace kv
