// Rectangle fills of the rasterizer beside pixman's on the same surface memory: a button-sized
// fill, a full-HD fill, and the 256 one-band fills of a button's gradient face.
#include "raster/Raster.h"
#include "Graphics.h"

#include <benchmark/benchmark.h>

#ifdef KV_HAVE_PIXMAN
#include <pixman.h>
#endif

using namespace kv;

namespace {

namespace raster = kv::raster;

// The band of gradient strip I on a face W pixels wide, as the gradient button computes it.
int StripEdge(int I, int W) {
  // Widening to long long keeps I * W from overflowing on wide faces. Neighbouring strips share an
  // edge, so the 256 strips tile 0 to W with no gap or overlap. With W = 75 most strips are empty:
  // strip 3 spans 225/256 = 0 to 300/256 = 1, strip 2 spans 0 to 0, and strip 255 ends at 75.
  return static_cast<int>(static_cast<long long>(I) * W / 256);
}

void KvFill(benchmark::State& State) {
  const int W = static_cast<int>(State.range(0)), H = static_cast<int>(State.range(1));
  raster::Surface Surface(W, H);
  const RECT Clip{0, 0, W, H};
  raster::Pixel Color = 0;
  for (auto _ : State) {
    // A new colour each pass, kept to the low 24 bits, fills the whole surface.
    raster::FillBox(Surface, Clip, raster::Box{0, 0, W, H}, Color++ & 0xFFFFFF);
    benchmark::DoNotOptimize(Surface.Pixels.data());
  }
}

// The same full fill made through a bitmap's canvas and its brush, so its time beside KvFill's
// shows what that path adds.
void KvCanvasFill(benchmark::State& State) {
  const int W = static_cast<int>(State.range(0)), H = static_cast<int>(State.range(1));
  TBitmap Bitmap;
  Bitmap.SetSize(W, H);
  TCanvas* Canvas = Bitmap.Canvas();
  TColor Color = 0;
  for (auto _ : State) {
    Canvas->Brush()->SetColor(Color++ & 0xFFFFFF);
    Canvas->FillRect(Rect(0, 0, W, H));
    benchmark::DoNotOptimize(Bitmap.Image().Pixels.data());
  }
}

void KvGradientBands(benchmark::State& State) {
  constexpr int W = 75, H = 25;
  raster::Surface Surface(W, H);
  const RECT Clip{0, 0, W, H};
  for (auto _ : State) {
    // Every one of the 256 strips is passed, the empty ones included, each in the grey I *
    // 0x010101, whose three bytes are equal.
    for (int I = 0; I < 256; ++I)
      raster::FillBox(Surface, Clip, raster::Box{StripEdge(I, W), 0, StripEdge(I + 1, W), H},
                      static_cast<raster::Pixel>(I * 0x010101));
    benchmark::DoNotOptimize(Surface.Pixels.data());
  }
}

void KvCanvasGradientBands(benchmark::State& State) {
  constexpr int W = 75, H = 25;
  TBitmap Bitmap;
  Bitmap.SetSize(W, H);
  TCanvas* Canvas = Bitmap.Canvas();
  for (auto _ : State) {
    for (int I = 0; I < 256; ++I) {
      Canvas->Brush()->SetColor(static_cast<TColor>(I * 0x010101));
      Canvas->FillRect(Rect(StripEdge(I, W), 0, StripEdge(I + 1, W), H));
    }
    benchmark::DoNotOptimize(Bitmap.Image().Pixels.data());
  }
}

#ifdef KV_HAVE_PIXMAN

// Our surface's pixels seen as a pixman image: same memory, same layout.
pixman_image_t* Wrap(raster::Surface& Surface) {
  // The stride is given in bytes: Width pixels of sizeof(raster::Pixel) each.
  return pixman_image_create_bits(PIXMAN_x8b8g8r8, Surface.Width, Surface.Height,
                                  Surface.Pixels.data(),
                                  Surface.Width * static_cast<int>(sizeof(raster::Pixel)));
}

void PixmanFill(benchmark::State& State) {
  const int W = static_cast<int>(State.range(0)), H = static_cast<int>(State.range(1));
  raster::Surface Surface(W, H);
  std::uint32_t Color = 0;
  for (auto _ : State) {
    // pixman_fill takes its stride in 32-bit words, so W is passed here and not W * 4. The 32 is
    // the bits per pixel.
    pixman_fill(Surface.Pixels.data(), W, 32, 0, 0, W, H, Color++ & 0xFFFFFF);
    benchmark::DoNotOptimize(Surface.Pixels.data());
  }
}

void PixmanFillRectangles(benchmark::State& State) {
  const int W = static_cast<int>(State.range(0)), H = static_cast<int>(State.range(1));
  raster::Surface Surface(W, H);
  pixman_image_t* Image = Wrap(Surface);
  const pixman_rectangle16_t Box{0, 0, static_cast<std::uint16_t>(W),
                                 static_cast<std::uint16_t>(H)};
  std::uint16_t Level = 0;
  for (auto _ : State) {
    // pixman colours have 16 bits a channel. Green gets the complement of Level, so the colour
    // changes each pass. Level wraps after 65536 passes.
    const pixman_color_t Color{Level, static_cast<std::uint16_t>(~Level), Level, 0xFFFF};
    ++Level;
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, Image, &Color, 1, &Box);
    benchmark::DoNotOptimize(Surface.Pixels.data());
  }
  pixman_image_unref(Image);
}

void PixmanGradientBands(benchmark::State& State) {
  constexpr int W = 75, H = 25;
  raster::Surface Surface(W, H);
  for (auto _ : State) {
    for (int I = 0; I < 256; ++I) {
      const int Left = StripEdge(I, W), Right = StripEdge(I + 1, W);
      // Zero-width strips are skipped here. With W = 75, strip 2 (0 to 0) is skipped and strip 4
      // (1 to 1) is too.
      if (Right > Left)
        pixman_fill(Surface.Pixels.data(), W, 32, Left, 0, Right - Left, H,
                    static_cast<std::uint32_t>(I * 0x010101));
    }
    benchmark::DoNotOptimize(Surface.Pixels.data());
  }
}

void PixmanGradientBandsImage(benchmark::State& State) {
  constexpr int W = 75, H = 25;
  raster::Surface Surface(W, H);
  pixman_image_t* Image = Wrap(Surface);
  for (auto _ : State) {
    for (int I = 0; I < 256; ++I) {
      const auto Left = static_cast<std::int16_t>(StripEdge(I, W));
      // This is zero for the empty strips, which are still passed to pixman.
      const auto Width = static_cast<std::uint16_t>(StripEdge(I + 1, W) - Left);
      // Widens the 8-bit level to 16 bits: 255 * 0x101 = 0xFFFF, and 1 * 0x101 = 0x0101.
      const auto Level = static_cast<std::uint16_t>(I * 0x101);
      const pixman_color_t Color{Level, Level, Level, 0xFFFF};
      const pixman_rectangle16_t Band{Left, 0, Width, H};
      pixman_image_fill_rectangles(PIXMAN_OP_SRC, Image, &Color, 1, &Band);
    }
    benchmark::DoNotOptimize(Surface.Pixels.data());
  }
  pixman_image_unref(Image);
}

#endif

} // namespace

// Each benchmark runs at a button's 75 x 25 and at 1920 x 1080.
BENCHMARK(KvFill)->Args({75, 25})->Args({1920, 1080});
BENCHMARK(KvCanvasFill)->Args({75, 25})->Args({1920, 1080});
// No arguments: the gradient benchmarks fix their face at 75 x 25 inside.
BENCHMARK(KvGradientBands);
BENCHMARK(KvCanvasGradientBands);
#ifdef KV_HAVE_PIXMAN
BENCHMARK(PixmanFill)->Args({75, 25})->Args({1920, 1080});
BENCHMARK(PixmanFillRectangles)->Args({75, 25})->Args({1920, 1080});
BENCHMARK(PixmanGradientBands);
BENCHMARK(PixmanGradientBandsImage);
#endif

BENCHMARK_MAIN();
