// What the lists of the standard controls share.

#include "ListRows.h"

#include "Win32.h"

#include <cctype>

namespace kv {

namespace {

// True when Item begins with all of Typed, byte by byte; bytes from 0x80 up must be equal, and
// ASCII letters match in either case.
bool SameFirstCharacter(const String& Item, const String& Typed) {
  if (Item.size() < Typed.size()) return false;
  for (std::size_t I = 0; I < Typed.size(); ++I) {
    const auto A = static_cast<unsigned char>(Item[I]);
    const auto B = static_cast<unsigned char>(Typed[I]);
    if (A != B && (A >= 0x80 || std::tolower(A) != std::tolower(B))) return false;
  }
  return true;
}

} // namespace

void DrawItemText(TCanvas* C, TFont* Font, const String& Text, TRect R, TColor Color) {
  C->SetFont(Font);
  C->Font()->SetColor(Color);
  C->Brush()->SetStyle(bsClear);
  R.left += ListTextIndent;
  DrawTextA(C->Handle(), Text.c_str(), -1, &R, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // Restores the solid brush that was cleared for the text, so later fills on this canvas paint
  // their ground.
  C->Brush()->SetStyle(bsSolid);
}

int FindItemByFirstCharacter(const TStrings& Items, const String& Typed, int From) {
  const int Count = Items.Count();
  if (Typed.empty() || Count == 0) return -1;
  for (int I = 1; I <= Count; ++I) {
    // Adding Count before the second modulo keeps a From of -1 in range: with Count 3, From -1
    // starts at 0, and From 2 starts at 0 and ends back at 2.
    const int Index = ((From + I) % Count + Count) % Count;
    if (SameFirstCharacter(Items.Strings(Index), Typed)) return Index;
  }
  return -1;
}

} // namespace kv
