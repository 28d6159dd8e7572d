// The font engine. Faces come from fontconfig and are opened once; each font (face, pixel size
// and faked styles) keeps the glyphs it has rendered, because every paint draws its captions
// again. Glyphs are rendered one bit deep and blitted in the text colour.
#include "text/TextEngine.h"

#include "System.h"
#include "raster/Raster.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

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

struct Glyph {
  int Advance = 0;
  int Left = 0; // from the pen position to the bitmap's left column
  int Top = 0;  // from the bitmap's top row down to the baseline
  int Width = 0;
  int Rows = 0;
  std::vector<std::uint8_t> Ink; // Width x Rows, nonzero where the text colour goes
};

// An opened face with the style it really has.
struct Face {
  FT_Face Handle = nullptr;
  bool IsBold = false;
  bool IsItalic = false;
};

// A face at one pixel size, faking the bold or italic the face lacks.
class SizedFont {
public:
  SizedFont(const Face& F, const FontSpec& Spec);
  const FontMetrics& Metrics() const { return FMetrics; }
  const Glyph& GlyphFor(char32_t C);
  int UnderlineRow = 0; // rows from the cell top
  int UnderlineThickness = 1;
  int StrikeOutRow = 0;
  int StrikeOutThickness = 1;

private:
  Glyph Render(char32_t C);

  FT_Face FFace;
  FT_Size FSize = nullptr;
  bool FFakeBold;
  bool FFakeItalic;
  FontMetrics FMetrics;
  std::array<std::unique_ptr<Glyph>, 256> FLatin; // the common case without hashing
  std::unordered_map<char32_t, Glyph> FOthers;
};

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

SizedFont::SizedFont(const Face& F, const FontSpec& Spec)
    : FFace(F.Handle), FFakeBold(Spec.Bold && !F.IsBold), FFakeItalic(Spec.Italic && !F.IsItalic) {
  const int Em = EmPixelsFor(FFace, Spec.Height);
  if (FT_New_Size(FFace, &FSize) || FT_Activate_Size(FSize) || FT_Set_Pixel_Sizes(FFace, 0, Em))
    throw EOutOfResources(Format("Cannot size the font \"%s\" to %d pixels", Spec.Name, Em));

  // Ascent and descent round outwards, so "MS Sans Serif" at 11 pixels gets its classic
  // 13-pixel line.
  const int UnitsPerEm = std::max<int>(FFace->units_per_EM, 1);
  const auto [Ascent, Descent] = CellExtent(FFace);
  FMetrics.Ascent = CeilScaled(Ascent, Em, UnitsPerEm);
  FMetrics.Descent = CeilScaled(Descent, Em, UnitsPerEm);
  FMetrics.Height = FMetrics.Ascent + FMetrics.Descent;
  FMetrics.InternalLeading = std::max(FMetrics.Height - Em, 0);
  const auto* OS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
  FMetrics.ExternalLeading =
      std::max(RoundScaled(FFace->height - (Ascent + Descent), Em, UnitsPerEm), 0);
  const int Embolden = FFakeBold ? 1 : 0;
  FMetrics.AveCharWidth = OS2 && OS2->xAvgCharWidth > 0
                              ? RoundScaled(OS2->xAvgCharWidth, Em, UnitsPerEm) + Embolden
                              : GlyphFor('x').Advance;
  FMetrics.MaxCharWidth = CeilScaled(FFace->max_advance_width, Em, UnitsPerEm) + Embolden;

  const double Thickness = std::max<int>(FFace->underline_thickness, 1);
  UnderlineThickness = std::max(RoundScaled(Thickness, Em, UnitsPerEm), 1);
  UnderlineRow =
      FMetrics.Ascent +
      std::max(RoundScaled(-FFace->underline_position - Thickness / 2, Em, UnitsPerEm), 0);
  const bool HasStrike = OS2 && OS2->yStrikeoutSize > 0;
  StrikeOutThickness = HasStrike ? std::max(RoundScaled(OS2->yStrikeoutSize, Em, UnitsPerEm), 1)
                                 : UnderlineThickness;
  StrikeOutRow = FMetrics.Ascent - (HasStrike ? RoundScaled(OS2->yStrikeoutPosition, Em, UnitsPerEm)
                                              : std::max(Em * 3 / 10, 1));
  // Keep both strokes inside the cell, where the classic fonts draw them.
  UnderlineRow = std::clamp(UnderlineRow, 0, std::max(FMetrics.Height - UnderlineThickness, 0));
  StrikeOutRow = std::clamp(StrikeOutRow, 0, std::max(FMetrics.Height - StrikeOutThickness, 0));
}

const Glyph& SizedFont::GlyphFor(char32_t C) {
  if (C < FLatin.size()) {
    std::unique_ptr<Glyph>& Slot = FLatin[C];
    if (!Slot) Slot = std::make_unique<Glyph>(Render(C));
    return *Slot;
  }
  auto It = FOthers.find(C);
  if (It == FOthers.end()) It = FOthers.emplace(C, Render(C)).first;
  return It->second;
}

Glyph SizedFont::Render(char32_t C) {
  Glyph G;
  // Control characters (line breaks inside a single line, unexpanded tabs) take no room.
  if (C < 0x20 || C == 0x7F) return G;
  FT_Activate_Size(FSize);
  FT_Int32 Flags = FT_LOAD_TARGET_MONO;
  if (FFakeBold || FFakeItalic) Flags |= FT_LOAD_NO_BITMAP; // faking needs the outline
  if (FT_Load_Char(FFace, C, Flags)) return G;
  FT_GlyphSlot Slot = FFace->glyph;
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

class Engine {
public:
  Engine() {
    if (FT_Init_FreeType(&FLibrary)) throw EOutOfResources("Cannot start the FreeType library");
  }
  ~Engine() {
    FFonts.clear();
    for (auto& [Key, F] : FFaces)
      FT_Done_Face(F.Handle); // also frees the sizes made on it
    FT_Done_FreeType(FLibrary);
    // Fontconfig keeps its parsed configuration in memory it never frees by itself.
    FcFini();
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  std::mutex Lock;

  SizedFont& Font(const FontSpec& Spec) {
    if (FLast && FLastSpec.Name == Spec.Name && FLastSpec.Height == Spec.Height &&
        FLastSpec.Bold == Spec.Bold && FLastSpec.Italic == Spec.Italic) {
      return *FLast;
    }
    auto Key = std::make_tuple(Spec.Name, Spec.Height, Spec.Bold, Spec.Italic);
    auto It = FFonts.find(Key);
    if (It == FFonts.end())
      It = FFonts.emplace(Key, std::make_unique<SizedFont>(FaceFor(Spec), Spec)).first;
    FLast = It->second.get();
    FLastSpec = Spec;
    return *FLast;
  }

private:
  const Face& FaceFor(const FontSpec& Spec) {
    for (const FaceAlias& Alias : FaceAliases)
      if (SameName(Alias.Classic, Spec.Name)) return Open(Alias.Installed, Spec, false);
    return Open(Spec.Name.c_str(), Spec, true);
  }

  // Asks fontconfig for the family in the wanted style. When Exact, a match from another
  // family means the name is not installed, and the sans face stands in.
  const Face& Open(const char* Family, const FontSpec& Spec, bool Exact) {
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

    if (Exact && !HasFamily(Match, Family)) {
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

    auto Key = std::make_pair(Path, Index);
    auto It = FFaces.find(Key);
    if (It != FFaces.end()) return It->second;
    Face F;
    if (Path.empty() || FT_New_Face(FLibrary, Path.c_str(), Index, &F.Handle))
      throw EOutOfResources(Format("Cannot open the font file \"%s\" for \"%s\"", Path, Spec.Name));
    F.IsBold = Weight >= FC_WEIGHT_DEMIBOLD;
    F.IsItalic = Slant != FC_SLANT_ROMAN;
    return FFaces.emplace(Key, F).first->second;
  }

  static bool HasFamily(FcPattern* Match, std::string_view Family) {
    FcChar8* Name = nullptr;
    for (int I = 0; FcPatternGetString(Match, FC_FAMILY, I, &Name) == FcResultMatch; ++I)
      if (SameName(reinterpret_cast<const char*>(Name), Family)) return true;
    return false;
  }

  FT_Library FLibrary = nullptr;
  std::map<std::pair<std::string, int>, Face> FFaces;
  std::map<std::tuple<std::string, int, bool, bool>, std::unique_ptr<SizedFont>> FFonts;
  SizedFont* FLast = nullptr;
  FontSpec FLastSpec;
};

Engine& TheEngine() {
  static Engine Instance;
  return Instance;
}

void Blit(raster::Surface& Target, const RECT& Clip, int Left, int Top, const Glyph& G,
          std::uint32_t Color) {
  const int X0 = std::max<int>(Left, Clip.left), X1 = std::min<int>(Left + G.Width, Clip.right);
  const int Y0 = std::max<int>(Top, Clip.top), Y1 = std::min<int>(Top + G.Rows, Clip.bottom);
  for (int Y = Y0; Y < Y1; ++Y) {
    const std::uint8_t* Ink = G.Ink.data() + static_cast<std::size_t>(Y - Top) * G.Width;
    raster::Pixel* Row = Target.Row(Y);
    for (int X = X0; X < X1; ++X)
      if (Ink[X - Left]) Row[X] = Color;
  }
}

} // namespace

FontMetrics GetMetrics(const FontSpec& Font) {
  Engine& E = TheEngine();
  std::lock_guard Guard(E.Lock);
  return E.Font(Font).Metrics();
}

int TextWidth(const FontSpec& Font, std::string_view Utf8) {
  Engine& E = TheEngine();
  std::lock_guard Guard(E.Lock);
  SizedFont& F = E.Font(Font);
  int Width = 0;
  for (std::size_t Pos = 0; Pos < Utf8.size();)
    Width += F.GlyphFor(NextCodePoint(Utf8, Pos)).Advance;
  return Width;
}

void DrawLine(raster::Surface& Target, const RECT& Clip, int X, int Y, const FontSpec& Font,
              std::string_view Utf8, std::uint32_t Color) {
  const RECT Visible{std::max<LONG>(Clip.left, 0), std::max<LONG>(Clip.top, 0),
                     std::min<LONG>(Clip.right, Target.Width),
                     std::min<LONG>(Clip.bottom, Target.Height)};
  if (Visible.left >= Visible.right || Visible.top >= Visible.bottom) return;
  Engine& E = TheEngine();
  std::lock_guard Guard(E.Lock);
  SizedFont& F = E.Font(Font);
  const int Baseline = Y + F.Metrics().Ascent;
  int PenX = X;
  for (std::size_t Pos = 0; Pos < Utf8.size();) {
    const Glyph& G = F.GlyphFor(NextCodePoint(Utf8, Pos));
    Blit(Target, Visible, PenX + G.Left, Baseline - G.Top, G, Color);
    PenX += G.Advance;
  }
  if (Font.Underline)
    raster::FillBox(
        Target, Visible,
        raster::Box{X, Y + F.UnderlineRow, PenX, Y + F.UnderlineRow + F.UnderlineThickness}, Color);
  if (Font.StrikeOut)
    raster::FillBox(
        Target, Visible,
        raster::Box{X, Y + F.StrikeOutRow, PenX, Y + F.StrikeOutRow + F.StrikeOutThickness}, Color);
}

} // namespace kv::text
