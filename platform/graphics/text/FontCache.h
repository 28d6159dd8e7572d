#pragma once
// The fonts behind the text engine, private to text/: faces opened once, each at the pixel sizes
// in use with the glyphs it has rendered, and the faces that stand in for characters a face
// lacks. Every function here expects the engine's lock to be held.

#include "FontSpec.h"
#include "text/TextEngine.h"

#include <array>
#include <cstdint>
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
#include <hb.h>

namespace kv::text {

struct Glyph {
  int Advance = 0;
  int Left = 0; // from the pen position to the bitmap's left column
  int Top = 0;  // from the bitmap's top row down to the baseline
  int Width = 0;
  int Rows = 0;
  bool Missing = false;          // the face has no glyph for the character: this is its box
  std::vector<std::uint8_t> Ink; // Width x Rows, nonzero where the text colour goes
};

// An opened face with the style it really has.
struct Face {
  FT_Face Handle = nullptr;
  hb_face_t* Shaping = nullptr; // made when text in this face is first shaped
  bool IsBold = false;
  bool IsItalic = false;
};

// A face at one pixel size, faking the bold or italic the face lacks.
class SizedFont {
public:
  SizedFont(Face& F, int EmPixels, bool Bold, bool Italic);
  ~SizedFont();
  SizedFont(const SizedFont&) = delete;
  SizedFont& operator=(const SizedFont&) = delete;

  const FontMetrics& Metrics() const { return FMetrics; }
  // The glyph of a character; the face's box, marked Missing, when it has none. Control
  // characters take no room.
  const Glyph& GlyphFor(char32_t C) {
    // Inline for the Latin glyphs already rendered: every caption of every paint comes here.
    if (C < FLatin.size() && FLatin[C]) return *FLatin[C];
    return NewGlyphFor(C);
  }
  // A glyph by its index in the face, as the shaper names them.
  const Glyph& GlyphAt(unsigned Index);
  bool Has(char32_t C) const { return FT_Get_Char_Index(FFace.Handle, C) != 0; }
  // Whether the face has every printable ASCII character: then ASCII text is plain without a
  // look at each glyph.
  bool HasAscii() const { return FHasAscii; }
  // The HarfBuzz font of this size, whose advances are the rendered (hinted) ones.
  hb_font_t* Shaper();

  Face& Owner() const { return FFace; }
  int EmPixels() const { return FEm; }
  bool Bold() const { return FBold; }
  bool Italic() const { return FItalic; }

  int UnderlineRow = 0; // rows from the cell top
  int UnderlineThickness = 1;
  int StrikeOutRow = 0;
  int StrikeOutThickness = 1;
  // The font that draws each character this one lacks, once looked up.
  std::unordered_map<char32_t, SizedFont*> Substitutes;

private:
  const Glyph& NewGlyphFor(char32_t C);
  Glyph Render(unsigned Index);

  Face& FFace;
  FT_Size FSize = nullptr;
  int FEm;
  bool FBold; // as asked for, whether the face has it or it is faked
  bool FItalic;
  bool FFakeBold;
  bool FFakeItalic;
  bool FHasAscii = true;
  FontMetrics FMetrics;
  std::array<std::unique_ptr<Glyph>, 256> FLatin; // the common case without hashing
  std::unordered_map<char32_t, Glyph> FOthers;
  std::unordered_map<unsigned, Glyph> FByIndex;
  hb_font_t* FShaper = nullptr;
};

// Every face, font and fallback list, behind one lock.
class Engine {
public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  std::mutex Lock;

  // The font that a FontSpec names; inline for the one asked for last, as a paint asks again
  // and again.
  SizedFont& Font(const FontSpec& Spec) {
    if (FLast && FLastSpec.Name == Spec.Name && FLastSpec.Height == Spec.Height &&
        FLastSpec.Bold == Spec.Bold && FLastSpec.Italic == Spec.Italic)
      return *FLast;
    return FindFont(Spec);
  }
  // The font that draws the characters of one cluster: Primary when it has them, otherwise the
  // first face of fontconfig's fallback list for them, in Primary's size and style. Primary
  // again (drawing its box) when no installed face has them.
  SizedFont& FontForCluster(SizedFont& Primary, const char32_t* Chars, std::size_t Count);

private:
  SizedFont& FindFont(const FontSpec& Spec);
  const Face& FaceFor(const FontSpec& Spec);
  const Face& Open(const char* Family, const FontSpec& Spec, bool Exact);
  Face& OpenFile(const std::string& Path, int Index, int Weight, int Slant);
  FcFontSet* FallbackList(SizedFont& Primary, char32_t C);
  SizedFont& Sized(Face& F, int EmPixels, bool Bold, bool Italic);

  FT_Library FLibrary = nullptr;
  std::map<std::pair<std::string, int>, Face> FFaces;
  std::map<std::tuple<std::string, int, bool, bool>, SizedFont*> FFonts;
  std::map<std::tuple<Face*, int, bool, bool>, std::unique_ptr<SizedFont>> FSized;
  // fontconfig's sorted fonts for the characters of one block, per face asking.
  std::map<std::pair<Face*, char32_t>, FcFontSet*> FFallbackLists;
  SizedFont* FLast = nullptr;
  FontSpec FLastSpec;
};

Engine& TheEngine();

} // namespace kv::text
