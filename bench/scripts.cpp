// Text in several scripts in one paragraph (Han, Arabic, Hebrew, Greek, Devanagari, Latin), as a
// word-wrapped label measures and draws it, beside Pango doing the same with its FreeType
// renderer: the peer for fallback, shaping and bidirectional ordering.
//
// Repaint: the same text each time, as a window paints its captions again (our engine keeps
// the lines it shaped lately). Fresh: another text each time (a number in it changes), so
// nothing shaped before helps.
#include "raster/DeviceContext.h"
#include "text/DrawText.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#ifdef KV_HAVE_PANGO
#include <pango/pangoft2.h>
#endif

using namespace kv;

namespace {

constexpr int Width = 200;
constexpr int Height = 120;
constexpr const char* Mixed =
    "\u65E5\u672C\u8A9E \u2014 \u0627\u0644\u0639\u0631\u0628\u064A\u0629 \u2014 "
    "\u05E2\u05D1\u05E8\u05D9\u05EA \u2014 \u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC "
    "\u2014 \u0928\u092E\u0938\u094D\u0924\u0947 \u2014 Hello";

// Texts that differ by a number, more of them than any cache of shaped lines holds.
const std::vector<std::string>& FreshTexts() {
  static const std::vector<std::string> Texts = [] {
    std::vector<std::string> T;
    for (int I = 0; I < 4096; ++I)
      T.push_back(std::string(Mixed) + " " + std::to_string(I));
    return T;
  }();
  return Texts;
}

void OursLayOutAndDraw(DeviceContext& DC, const char* Text) {
  RECT R{0, 0, Width, 0};
  DrawTextA(&DC, Text, -1, &R, DT_WORDBREAK | DT_CALCRECT);
  RECT Box{0, 0, Width, Height};
  benchmark::DoNotOptimize(DrawTextA(&DC, Text, -1, &Box, DT_WORDBREAK));
}

void BM_MixedRepaint_Ours(benchmark::State& State) {
  raster::Surface Pixels(Width, Height, 0xFFFFFF);
  DeviceContext DC = DeviceContext::On(Pixels);
  DC.Background = BkMode::Transparent;
  for (auto _ : State)
    OursLayOutAndDraw(DC, Mixed);
}
BENCHMARK(BM_MixedRepaint_Ours);

void BM_MixedFresh_Ours(benchmark::State& State) {
  raster::Surface Pixels(Width, Height, 0xFFFFFF);
  DeviceContext DC = DeviceContext::On(Pixels);
  DC.Background = BkMode::Transparent;
  std::size_t I = 0;
  for (auto _ : State)
    OursLayOutAndDraw(DC, FreshTexts()[I++ % FreshTexts().size()].c_str());
}
BENCHMARK(BM_MixedFresh_Ours);

#ifdef KV_HAVE_PANGO

// A Pango layout over FreeType at 96 dots per inch, the same 11-pixel sans face, drawing into
// an 8-bit bitmap.
struct PangoPeer {
  PangoFontMap* Map = pango_ft2_font_map_new();
  PangoContext* Context;
  PangoFontDescription* Font = pango_font_description_from_string("Liberation Sans");
  std::vector<unsigned char> Buffer = std::vector<unsigned char>(Width * Height);
  FT_Bitmap Bitmap{};
  PangoPeer() {
    pango_ft2_font_map_set_resolution(PANGO_FT2_FONT_MAP(Map), 96, 96);
    Context = pango_font_map_create_context(Map);
    pango_font_description_set_absolute_size(Font, 11 * PANGO_SCALE);
    Bitmap.rows = Height;
    Bitmap.width = Width;
    Bitmap.pitch = Width;
    Bitmap.buffer = Buffer.data();
    Bitmap.num_grays = 256;
    Bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  }
  ~PangoPeer() {
    pango_font_description_free(Font);
    g_object_unref(Context);
    g_object_unref(Map);
  }
  void LayOutAndDraw(const char* Text) {
    PangoLayout* Layout = pango_layout_new(Context);
    pango_layout_set_font_description(Layout, Font);
    pango_layout_set_width(Layout, Width * PANGO_SCALE);
    pango_layout_set_wrap(Layout, PANGO_WRAP_WORD);
    pango_layout_set_text(Layout, Text, -1);
    int W = 0, H = 0;
    pango_layout_get_pixel_size(Layout, &W, &H);
    benchmark::DoNotOptimize(W + H);
    pango_ft2_render_layout(&Bitmap, Layout, 0, 0);
    g_object_unref(Layout);
  }
};

void BM_MixedRepaint_Pango(benchmark::State& State) {
  PangoPeer Peer;
  for (auto _ : State)
    Peer.LayOutAndDraw(Mixed);
}
BENCHMARK(BM_MixedRepaint_Pango);

void BM_MixedFresh_Pango(benchmark::State& State) {
  PangoPeer Peer;
  std::size_t I = 0;
  for (auto _ : State)
    Peer.LayOutAndDraw(FreshTexts()[I++ % FreshTexts().size()].c_str());
}
BENCHMARK(BM_MixedFresh_Pango);

#endif

} // namespace

BENCHMARK_MAIN();
