// The fonts behind the text engine. Faces come from fontconfig and are opened once; each font
// (face, pixel size and faked styles) keeps the glyphs it has rendered, because every paint
// draws its captions again. Glyphs are rendered one bit deep and blitted in the text colour.
//
// A character the chosen face lacks is drawn with a face that has it, as the classic platform's
// font linking does: fontconfig sorts the installed faces for the character's block (the
// face's own family first, the language of the block's script where it has one), and the
// first one whose character set holds the character draws it. The sorted list is asked for once
// per face and block, the answer once per font and character.
#include "text/FontCache.h"

#include "System.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string_view>

#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>

namespace kv::text {
namespace {

// The classic face names and the installed faces with the same metrics. Names not listed
// here are used as they are when installed, and otherwise get fontconfig's sans face.
struct FaceAlias {
  std::string_view Classic;
  const char* Installed;
};
constexpr FaceAlias FaceAliases[] = {
    {"MS Sans Serif", "Liberation Sans"},    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"}, {"Courier", "Liberation Mono"},
    {"Courier New", "Liberation Mono"},      {"Verdana", "DejaVu Sans"},
};
constexpr const char* FallbackFamily = "sans-serif";

// A zero height means the default font, the one TFont starts with.
constexpr int DefaultEmPixels = 11;
// Far beyond any caption; keeps a silly height from allocating huge glyph bitmaps.
constexpr long long MaxEmPixels = 1000;

bool SameName(std::string_view A, std::string_view B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return std::tolower(static_cast<unsigned char>(X)) ==
           std::tolower(static_cast<unsigned char>(Y));
  });
}

// Rounds a length in font units, scaled to EmPixels, up to whole pixels.
int CeilScaled(long long Units, int EmPixels, int UnitsPerEm) {
  const long long Scaled = Units * EmPixels;
  return static_cast<int>(Scaled >= 0 ? (Scaled + UnitsPerEm - 1) / UnitsPerEm
                                      : -(-Scaled / UnitsPerEm));
}
int RoundScaled(double Units, int EmPixels, int UnitsPerEm) {
  return static_cast<int>(std::lround(Units * EmPixels / UnitsPerEm));
}

// The face's ascent and descent in font units, as Windows takes them for the cell.
std::pair<long long, long long> CellExtent(FT_Face F) {
  const auto* OS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(F, FT_SFNT_OS2));
  if (OS2 && OS2->usWinAscent + OS2->usWinDescent > 0) return {OS2->usWinAscent, OS2->usWinDescent};
  return {F->ascender, -static_cast<long long>(F->descender)};
}

int EmPixelsFor(FT_Face F, int Height) {
  if (Height == 0) return DefaultEmPixels;
  if (Height < 0)
    return static_cast<int>(std::clamp(-static_cast<long long>(Height), 1LL, MaxEmPixels));
  // A positive height is the whole cell: take the largest em whose cell is no taller.
  const auto [Ascent, Descent] = CellExtent(F);
  const int UnitsPerEm = std::max<int>(F->units_per_EM, 1);
  const long long Cell = std::max(Ascent + Descent, 1LL);
  int Em = static_cast<int>(
      std::clamp(Height * static_cast<long long>(UnitsPerEm) / Cell + 1, 1LL, MaxEmPixels));
  while (Em > 1 &&
         CeilScaled(Ascent, Em, UnitsPerEm) + CeilScaled(Descent, Em, UnitsPerEm) > Height)
    --Em;
  return Em;
}

// Characters that the shaper hides: joiners, variation selectors and bidirectional controls
// need no glyph of their own, so a face lacking them still draws the cluster they are in.
bool IsIgnorable(char32_t C) {
  return C < 0x20 || (C >= 0x7F && C < 0xA0) || C == 0xAD || (C >= 0x200B && C <= 0x200F) ||
         (C >= 0x202A && C <= 0x202E) || (C >= 0x2060 && C <= 0x206F) ||
         (C >= 0xFE00 && C <= 0xFE0F) || C == 0xFEFF || (C >= 0xE0000 && C <= 0xE0FFF);
}

// Whether a face draws the characters of a cluster: every one that shows, or else the
// precomposed character they make (the shaper composes "e" and a combining acute into "é" when
// the face has no combining acute).
template <class THas> bool Covers(const char32_t* Chars, std::size_t Count, THas Has) {
  const char32_t* End = Chars + Count;
  if (std::all_of(Chars, End, [&](char32_t C) { return IsIgnorable(C) || Has(C); })) return true;
  hb_unicode_funcs_t* Unicode = hb_unicode_funcs_get_default();
  hb_codepoint_t Composed = Chars[0];
  for (const char32_t* C = Chars + 1; C != End; ++C) {
    if (IsIgnorable(*C)) continue;
    if (!hb_unicode_compose(Unicode, Composed, *C, &Composed)) return false;
  }
  return Has(Composed);
}

// The language that picks the right faces for a script, where the script tells it. Han
// characters are shared by several languages: the user's own decides among them.
const char* LanguageFor(char32_t C) {
  switch (hb_unicode_script(hb_unicode_funcs_get_default(), C)) {
  case HB_SCRIPT_ARABIC:
    return "ar";
  case HB_SCRIPT_HEBREW:
    return "he";
  case HB_SCRIPT_DEVANAGARI:
    return "hi";
  case HB_SCRIPT_BENGALI:
    return "bn";
  case HB_SCRIPT_TAMIL:
    return "ta";
  case HB_SCRIPT_THAI:
    return "th";
  case HB_SCRIPT_GREEK:
    return "el";
  case HB_SCRIPT_CYRILLIC:
    return "ru";
  case HB_SCRIPT_HANGUL:
    return "ko";
  case HB_SCRIPT_HIRAGANA:
  case HB_SCRIPT_KATAKANA:
    return "ja";
  case HB_SCRIPT_HAN: {
    const char* Locale = std::setlocale(LC_CTYPE, nullptr);
    for (const char* Own : {"zh", "ja", "ko"})
      if (Locale && std::strncmp(Locale, Own, 2) == 0) return Own;
    return nullptr;
  }
  default:
    return nullptr;
  }
}

// The advance HarfBuzz starts from: the rendered glyph's, so shaped text keeps the widths that
// the hinted glyphs were drawn for, with the face's kerning and mark positions added.
hb_position_t HintedAdvance(hb_font_t*, void* Font, hb_codepoint_t Index, void*) {
  return static_cast<SizedFont*>(Font)->GlyphAt(Index).Advance * 64;
}

hb_font_funcs_t* HintedFuncs() {
  static hb_font_funcs_t* const Funcs = [] {
    hb_font_funcs_t* F = hb_font_funcs_create();
    hb_font_funcs_set_glyph_h_advance_func(F, HintedAdvance, nullptr, nullptr);
    hb_font_funcs_make_immutable(F);
    return F;
  }();
  return Funcs;
}

} // namespace

SizedFont::SizedFont(Face& F, int EmPixels, bool Bold, bool Italic)
    : FFace(F), FEm(EmPixels), FBold(Bold), FItalic(Italic), FFakeBold(Bold && !F.IsBold),
      FFakeItalic(Italic && !F.IsItalic) {
  FT_Face Handle = FFace.Handle;
  const int Em = FEm;
  if (FT_New_Size(Handle, &FSize) || FT_Activate_Size(FSize) || FT_Set_Pixel_Sizes(Handle, 0, Em))
    throw EOutOfResources(Format("Cannot size the font \"%s\" to %d pixels",
                                 Handle->family_name ? Handle->family_name : "", Em));

  // Ascent and descent round outwards, so "MS Sans Serif" at 11 pixels gets its classic
  // 13-pixel line.
  const int UnitsPerEm = std::max<int>(Handle->units_per_EM, 1);
  const auto [Ascent, Descent] = CellExtent(Handle);
  FMetrics.Ascent = CeilScaled(Ascent, Em, UnitsPerEm);
  FMetrics.Descent = CeilScaled(Descent, Em, UnitsPerEm);
  FMetrics.Height = FMetrics.Ascent + FMetrics.Descent;
  FMetrics.InternalLeading = std::max(FMetrics.Height - Em, 0);
  const auto* OS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Handle, FT_SFNT_OS2));
  FMetrics.ExternalLeading =
      std::max(RoundScaled(Handle->height - (Ascent + Descent), Em, UnitsPerEm), 0);
  const int Embolden = FFakeBold ? 1 : 0;
  for (char32_t C = 0x20; C < 0x7F && FHasAscii; ++C)
    FHasAscii = Has(C);
  FMetrics.AveCharWidth = OS2 && OS2->xAvgCharWidth > 0
                              ? RoundScaled(OS2->xAvgCharWidth, Em, UnitsPerEm) + Embolden
                              : GlyphFor('x').Advance;
  FMetrics.MaxCharWidth = CeilScaled(Handle->max_advance_width, Em, UnitsPerEm) + Embolden;

  const double Thickness = std::max<int>(Handle->underline_thickness, 1);
  UnderlineThickness = std::max(RoundScaled(Thickness, Em, UnitsPerEm), 1);
  UnderlineRow =
      FMetrics.Ascent +
      std::max(RoundScaled(-Handle->underline_position - Thickness / 2, Em, UnitsPerEm), 0);
  const bool HasStrike = OS2 && OS2->yStrikeoutSize > 0;
  StrikeOutThickness = HasStrike ? std::max(RoundScaled(OS2->yStrikeoutSize, Em, UnitsPerEm), 1)
                                 : UnderlineThickness;
  StrikeOutRow = FMetrics.Ascent - (HasStrike ? RoundScaled(OS2->yStrikeoutPosition, Em, UnitsPerEm)
                                              : std::max(Em * 3 / 10, 1));
  // Keep both strokes inside the cell, where the classic fonts draw them.
  UnderlineRow = std::clamp(UnderlineRow, 0, std::max(FMetrics.Height - UnderlineThickness, 0));
  StrikeOutRow = std::clamp(StrikeOutRow, 0, std::max(FMetrics.Height - StrikeOutThickness, 0));
}

SizedFont::~SizedFont() {
  if (FShaper) hb_font_destroy(FShaper);
}

const Glyph& SizedFont::NewGlyphFor(char32_t C) {
  const auto Make = [this, C] {
    // Control characters (line breaks inside a single line, unexpanded tabs) take no room.
    if (C < 0x20 || C == 0x7F) return Glyph{};
    const unsigned Index = FT_Get_Char_Index(FFace.Handle, C);
    Glyph G = Render(Index);
    G.Missing = Index == 0;
    return G;
  };
  if (C < FLatin.size()) {
    std::unique_ptr<Glyph>& Slot = FLatin[C];
    if (!Slot) Slot = std::make_unique<Glyph>(Make());
    return *Slot;
  }
  auto It = FOthers.find(C);
  if (It == FOthers.end()) It = FOthers.emplace(C, Make()).first;
  return It->second;
}

const Glyph& SizedFont::GlyphAt(unsigned Index) {
  auto It = FByIndex.find(Index);
  if (It == FByIndex.end()) It = FByIndex.emplace(Index, Render(Index)).first;
  return It->second;
}

hb_font_t* SizedFont::Shaper() {
  if (FShaper) return FShaper;
  if (!FFace.Shaping) FFace.Shaping = hb_ft_face_create_referenced(FFace.Handle);
  // The face's own tables give glyphs, kerning and mark positions at this size; the advances
  // come from the rendered glyphs (HintedFuncs).
  hb_font_t* Unhinted = hb_font_create(FFace.Shaping);
  hb_font_set_scale(Unhinted, FEm * 64, FEm * 64);
  hb_font_set_ppem(Unhinted, static_cast<unsigned>(FEm), static_cast<unsigned>(FEm));
  FShaper = hb_font_create_sub_font(Unhinted);
  hb_font_destroy(Unhinted);
  hb_font_set_funcs(FShaper, HintedFuncs(), this, nullptr);
  return FShaper;
}

Glyph SizedFont::Render(unsigned Index) {
  Glyph G;
  FT_Activate_Size(FSize);
  FT_Int32 Flags = FT_LOAD_TARGET_MONO;
  if (FFakeBold || FFakeItalic) Flags |= FT_LOAD_NO_BITMAP; // faking needs the outline
  if (FT_Load_Glyph(FFace.Handle, Index, Flags)) return G;
  FT_GlyphSlot Slot = FFace.Handle->glyph;
  if (Slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (FFakeBold) {
      FT_Outline_EmboldenXY(&Slot->outline, 64, 0);
      Slot->advance.x += 64;
    }
    if (FFakeItalic) {
      // About twelve degrees of slant, as the classic renderer's synthetic italic.
      FT_Matrix Shear{0x10000, 0x0366A, 0, 0x10000};
      FT_Outline_Transform(&Slot->outline, &Shear);
    }
  }
  G.Advance = static_cast<int>((Slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(Slot, FT_RENDER_MODE_MONO)) return G;
  const FT_Bitmap& Bitmap = Slot->bitmap;
  if (Bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return G;
  G.Left = Slot->bitmap_left;
  G.Top = Slot->bitmap_top;
  G.Width = static_cast<int>(Bitmap.width);
  G.Rows = static_cast<int>(Bitmap.rows);
  G.Ink.resize(static_cast<std::size_t>(G.Width) * G.Rows);
  for (int Y = 0; Y < G.Rows; ++Y) {
    const unsigned char* Row = Bitmap.buffer + static_cast<std::ptrdiff_t>(Y) * Bitmap.pitch;
    for (int X = 0; X < G.Width; ++X)
      G.Ink[static_cast<std::size_t>(Y) * G.Width + X] = (Row[X >> 3] >> (7 - (X & 7))) & 1;
  }
  return G;
}

Engine::Engine() {
  if (FT_Init_FreeType(&FLibrary)) throw EOutOfResources("Cannot start the FreeType library");
}

Engine::~Engine() {
  FFonts.clear();
  FSized.clear();
  for (auto& [Key, Set] : FFallbackLists)
    if (Set) FcFontSetDestroy(Set);
  for (auto& [Key, F] : FFaces) {
    if (F.Shaping) hb_face_destroy(F.Shaping);
    FT_Done_Face(F.Handle); // also frees the sizes made on it
  }
  FT_Done_FreeType(FLibrary);
  // Fontconfig keeps its parsed configuration in memory it never frees by itself.
  FcFini();
}

SizedFont& Engine::FindFont(const FontSpec& Spec) {
  auto Key = std::make_tuple(Spec.Name, Spec.Height, Spec.Bold, Spec.Italic);
  auto It = FFonts.find(Key);
  if (It == FFonts.end()) {
    Face& F = const_cast<Face&>(FaceFor(Spec));
    It = FFonts.emplace(Key, &Sized(F, EmPixelsFor(F.Handle, Spec.Height), Spec.Bold, Spec.Italic))
             .first;
  }
  FLast = It->second;
  FLastSpec = Spec;
  return *FLast;
}

SizedFont& Engine::Sized(Face& F, int EmPixels, bool Bold, bool Italic) {
  auto Key = std::make_tuple(&F, EmPixels, Bold, Italic);
  auto It = FSized.find(Key);
  if (It == FSized.end())
    It = FSized.emplace(Key, std::make_unique<SizedFont>(F, EmPixels, Bold, Italic)).first;
  return *It->second;
}

SizedFont& Engine::FontForCluster(SizedFont& Primary, const char32_t* Chars, std::size_t Count) {
  if (Count == 0) return Primary;
  const bool Single = Count == 1;
  if (Single) {
    if (Primary.Has(Chars[0]) || IsIgnorable(Chars[0])) return Primary;
    const auto Known = Primary.Substitutes.find(Chars[0]);
    if (Known != Primary.Substitutes.end()) return *Known->second;
  } else if (Covers(Chars, Count, [&](char32_t C) { return Primary.Has(C); })) {
    return Primary;
  }
  SizedFont* Found = &Primary;
  FcFontSet* List = FallbackList(Primary, Chars[0]);
  // The first face with the whole cluster, else the first with its leading character (the
  // shaper then draws the rest as it can).
  FcPattern* Whole = nullptr;
  FcPattern* Base = nullptr;
  for (int I = 0; List && I < List->nfont && !Whole; ++I) {
    // Glyphs are drawn from outlines, one bit deep: faces of fixed bitmap sizes and colour
    // faces cannot stand in.
    FcBool Scalable = FcTrue, Colour = FcFalse;
    FcPatternGetBool(List->fonts[I], FC_SCALABLE, 0, &Scalable);
    FcPatternGetBool(List->fonts[I], FC_COLOR, 0, &Colour);
    FcCharSet* Set = nullptr;
    if (!Scalable || Colour ||
        FcPatternGetCharSet(List->fonts[I], FC_CHARSET, 0, &Set) != FcResultMatch)
      continue;
    const auto Has = [Set](char32_t C) { return FcCharSetHasChar(Set, C) != FcFalse; };
    if (Covers(Chars, Count, Has)) Whole = List->fonts[I];
    if (!Base && Has(Chars[0])) Base = List->fonts[I];
  }
  if (FcPattern* Chosen = Whole ? Whole : Base) {
    FcChar8* File = nullptr;
    int Index = 0, Weight = FC_WEIGHT_REGULAR, Slant = FC_SLANT_ROMAN;
    FcPatternGetString(Chosen, FC_FILE, 0, &File);
    FcPatternGetInteger(Chosen, FC_INDEX, 0, &Index);
    FcPatternGetInteger(Chosen, FC_WEIGHT, 0, &Weight);
    FcPatternGetInteger(Chosen, FC_SLANT, 0, &Slant);
    if (File) {
      try {
        Face& F = OpenFile(reinterpret_cast<const char*>(File), Index, Weight, Slant);
        // The substitute keeps the size and style asked for: the primary face's line and
        // baseline stay, the substitute's glyphs sit on them.
        Found = &Sized(F, Primary.EmPixels(), Primary.Bold(), Primary.Italic());
      } catch (const EOutOfResources&) {
        Found = &Primary; // an unreadable font file: the box is drawn instead
      }
    }
  }
  if (Single) Primary.Substitutes.emplace(Chars[0], Found);
  return *Found;
}

FcFontSet* Engine::FallbackList(SizedFont& Primary, char32_t C) {
  const auto Key = std::make_pair(&Primary.Owner(), static_cast<char32_t>(C >> 8));
  auto It = FFallbackLists.find(Key);
  if (It != FFallbackLists.end()) return It->second;
  FT_Face Handle = Primary.Owner().Handle;
  FcPattern* Pattern = FcPatternCreate();
  if (Handle->family_name)
    FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Handle->family_name));
  FcPatternAddInteger(Pattern, FC_WEIGHT, Primary.Bold() ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(Pattern, FC_SLANT, Primary.Italic() ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(Pattern, FC_SCALABLE, FcTrue);
  if (const char* Language = LanguageFor(C))
    FcPatternAddString(Pattern, FC_LANG, reinterpret_cast<const FcChar8*>(Language));
  FcCharSet* Wanted = FcCharSetCreate();
  FcCharSetAddChar(Wanted, C);
  FcPatternAddCharSet(Pattern, FC_CHARSET, Wanted);
  FcCharSetDestroy(Wanted);
  FcConfigSubstitute(nullptr, Pattern, FcMatchPattern);
  FcDefaultSubstitute(Pattern);
  FcResult Result;
  FcFontSet* List = FcFontSort(nullptr, Pattern, FcTrue, nullptr, &Result);
  FcPatternDestroy(Pattern);
  FFallbackLists.emplace(Key, List);
  return List;
}

const Face& Engine::FaceFor(const FontSpec& Spec) {
  for (const FaceAlias& Alias : FaceAliases)
    if (SameName(Alias.Classic, Spec.Name)) return Open(Alias.Installed, Spec, false);
  return Open(Spec.Name.c_str(), Spec, true);
}

// Asks fontconfig for the family in the wanted style. When Exact, a match from another
// family means the name is not installed, and the sans face stands in.
const Face& Engine::Open(const char* Family, const FontSpec& Spec, bool Exact) {
  FcPattern* Pattern = FcPatternCreate();
  FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family));
  FcPatternAddInteger(Pattern, FC_WEIGHT, Spec.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(Pattern, FC_SLANT, Spec.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(Pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, Pattern, FcMatchPattern);
  FcDefaultSubstitute(Pattern);
  FcResult Result;
  FcPattern* Match = FcFontMatch(nullptr, Pattern, &Result);
  FcPatternDestroy(Pattern);
  if (!Match) throw EOutOfResources(Format("No font is installed for \"%s\"", Spec.Name));

  const auto HasFamily = [Match](std::string_view Wanted) {
    FcChar8* Name = nullptr;
    for (int I = 0; FcPatternGetString(Match, FC_FAMILY, I, &Name) == FcResultMatch; ++I)
      if (SameName(reinterpret_cast<const char*>(Name), Wanted)) return true;
    return false;
  };
  if (Exact && !HasFamily(Family)) {
    FcPatternDestroy(Match);
    return Open(FallbackFamily, Spec, false);
  }
  FcChar8* File = nullptr;
  int Index = 0, Weight = FC_WEIGHT_REGULAR, Slant = FC_SLANT_ROMAN;
  FcPatternGetString(Match, FC_FILE, 0, &File);
  FcPatternGetInteger(Match, FC_INDEX, 0, &Index);
  FcPatternGetInteger(Match, FC_WEIGHT, 0, &Weight);
  FcPatternGetInteger(Match, FC_SLANT, 0, &Slant);
  const std::string Path = File ? reinterpret_cast<const char*>(File) : "";
  FcPatternDestroy(Match);
  try {
    return OpenFile(Path, Index, Weight, Slant);
  } catch (const EOutOfResources&) {
    throw EOutOfResources(Format("Cannot open the font file \"%s\" for \"%s\"", Path, Spec.Name));
  }
}

Face& Engine::OpenFile(const std::string& Path, int Index, int Weight, int Slant) {
  auto Key = std::make_pair(Path, Index);
  auto It = FFaces.find(Key);
  if (It != FFaces.end()) return It->second;
  Face F;
  if (Path.empty() || FT_New_Face(FLibrary, Path.c_str(), Index, &F.Handle))
    throw EOutOfResources(Format("Cannot open the font file \"%s\"", Path));
  F.IsBold = Weight >= FC_WEIGHT_DEMIBOLD;
  F.IsItalic = Slant != FC_SLANT_ROMAN;
  return FFaces.emplace(Key, F).first->second;
}

Engine& TheEngine() {
  static Engine Instance;
  return Instance;
}

} // namespace kv::text
