// The paint of a 75 x 25 gradient button, one benchmark per style, beside pixman filling the same
// bands: the same rectangles in the same colours for the strip, rectangle and centre styles, the
// same row spans for the ellipses and the diagonal runs. The pixman side gets its fills worked
// out before it is timed; ours works them out on every paint, as the button does. KvPaint is the
// whole paint (face, frame, caption, copy to the screen), KvFace the face alone.
#include "Forms.h"
#include "KVButtons.h"
#include "TypInfo.h"
#include "raster/Raster.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef KV_HAVE_PIXMAN
#include <pixman.h>
#endif

using namespace kv;

namespace {

namespace raster = kv::raster;

constexpr int W = 75, H = 25;

// A gradient button on a shown headless form whose paint can be called directly.
class TBenchButton : public TKVGradButton {
public:
  using TKVGradButton::TKVGradButton;
  void PaintNow() { Paint(); }
  void PaintFaceNow() { PaintGradientFace(); }
  const raster::Surface& Face() const { return FBuffer->Image(); }
};

struct TBench {
  TForm* Form = nullptr;
  TBenchButton* Button = nullptr;
  TBench() {
    setenv("KV_BACKEND", "headless", 0);
    Application->Initialize();
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 200, 100);
    Button = new TBenchButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(10, 10, W, H);
    Button->SetCaption("");
    Button->SetShowFocus(false);
    Form->Show();
    Application->ProcessMessages();
  }
  static TBench& Get() {
    static TBench Bench;
    return Bench;
  }
};

void KvPaint(benchmark::State& State) {
  TBenchButton* B = TBench::Get().Button;
  B->Gradient()->SetStyle(static_cast<TKVGradientStyle>(State.range(0)));
  for (auto _ : State) {
    B->PaintNow();
    benchmark::DoNotOptimize(B->Face().Pixels.data());
  }
  State.SetLabel(EnumToIdent(B->Gradient()->Style()));
}

// The face alone, the part of the paint that pixman's fills below stand for: the whole paint
// adds the frame, the picture, the caption and the copy to the screen.
void KvFace(benchmark::State& State) {
  TBenchButton* B = TBench::Get().Button;
  B->Gradient()->SetStyle(static_cast<TKVGradientStyle>(State.range(0)));
  B->PaintNow();
  for (auto _ : State) {
    B->PaintFaceNow();
    benchmark::DoNotOptimize(B->Face().Pixels.data());
  }
  State.SetLabel(EnumToIdent(B->Gradient()->Style()));
}

#ifdef KV_HAVE_PIXMAN

// One band's fills: its colour and its rectangles.
struct TBandFills {
  pixman_color_t Color;
  std::vector<pixman_rectangle16_t> Boxes;
};

pixman_color_t PixmanColor(raster::Pixel P) {
  const auto Wide = [](unsigned Byte) { return static_cast<std::uint16_t>(Byte * 0x101); };
  return pixman_color_t{Wide(P & 0xFF), Wide((P >> 8) & 0xFF), Wide((P >> 16) & 0xFF), 0xFFFF};
}

// The runs of equal colour along each row of a painted face, grouped by colour: the fills a
// face of diagonal bands is made of.
std::vector<TBandFills> RunsOf(const raster::Surface& Face) {
  std::vector<TBandFills> Bands;
  for (int Y = 0; Y < Face.Height; ++Y)
    for (int X = 0; X < Face.Width;) {
      const raster::Pixel P = Face.At(X, Y);
      int End = X + 1;
      while (End < Face.Width && Face.At(End, Y) == P)
        ++End;
      auto It = std::find_if(Bands.begin(), Bands.end(), [&](const TBandFills& B) {
        return B.Color.red == PixmanColor(P).red && B.Color.green == PixmanColor(P).green &&
               B.Color.blue == PixmanColor(P).blue;
      });
      if (It == Bands.end()) It = Bands.insert(Bands.end(), TBandFills{PixmanColor(P), {}});
      It->Boxes.push_back(pixman_rectangle16_t{static_cast<std::int16_t>(X),
                                               static_cast<std::int16_t>(Y),
                                               static_cast<std::uint16_t>(End - X), 1});
      X = End;
    }
  return Bands;
}

// The row spans each of the 51 ellipses covers, worked out by drawing each alone.
std::vector<TBandFills> EllipseSpans() {
  std::vector<TBandFills> Bands;
  const int X0 = -(W / 3), X1 = W + W / 3, Y0 = -(H / 3), Y1 = H + H / 3;
  for (int I = 0; I <= 50; ++I) {
    const int DX = (X1 - X0) * I / 100, DY = (Y1 - Y0) * I / 100;
    raster::Surface One(W, H, 0);
    const raster::Pixel Mark = 1;
    raster::DrawEllipse(One, RECT{0, 0, W, H}, raster::Box{X0 + DX, Y0 + DY, X1 - DX, Y1 - DY},
                        &Mark, nullptr);
    TBandFills Band{PixmanColor(static_cast<raster::Pixel>(I * 5)), {}};
    for (const TBandFills& Run : RunsOf(One))
      if (Run.Color.red == PixmanColor(Mark).red)
        Band.Boxes.insert(Band.Boxes.end(), Run.Boxes.begin(), Run.Boxes.end());
    Bands.push_back(Band);
  }
  return Bands;
}

// The same bands the button fills, for the styles made of rectangles: each band's rectangles
// as the button computes them.
std::vector<TBandFills> RectangleFills(TKVGradientStyle Style) {
  std::vector<TBandFills> Bands;
  const auto Add = [&](int I, int L, int T, int R, int B) {
    // pixman does not clip the rectangles to the image, so what lies beyond the face goes.
    L = std::max(L, 0), T = std::max(T, 0), R = std::min(R, W), B = std::min(B, H);
    if (R <= L || B <= T) return;
    Bands.push_back(
        TBandFills{PixmanColor(static_cast<raster::Pixel>(I)),
                   {pixman_rectangle16_t{static_cast<std::int16_t>(L), static_cast<std::int16_t>(T),
                                         static_cast<std::uint16_t>(R - L),
                                         static_cast<std::uint16_t>(B - T)}}});
  };
  switch (Style) {
  case gsHorizontal:
  case gsVertical:
    for (int I = 0; I <= 255; ++I) {
      const int From = I * (Style == gsHorizontal ? W : H) / 256;
      const int To = (I + 1) * (Style == gsHorizontal ? W : H) / 256;
      if (Style == gsHorizontal)
        Add(I, From, 0, To, H);
      else
        Add(I, 0, From, W, To);
    }
    break;
  case gsRectangle: {
    double L = 0, T = 0, R = W + 2, B = H + 2;
    const double SX = W * 0.5 * (1.0 / 255), SY = H * 0.5 * (1.0 / 255);
    for (int I = 0; I <= 255; ++I) {
      L += SX, R -= SX, T += SY, B -= SY;
      Add(I, static_cast<int>(L), static_cast<int>(T), std::min(static_cast<int>(R), W),
          std::min(static_cast<int>(B), H));
    }
    break;
  }
  case gsVertCenter:
    for (int I = 0; I <= H / 2; ++I) {
      Add(I, 0, I, W, I + 1);
      Add(I, 0, H - I, W, H - I + 1);
    }
    break;
  case gsHorizCenter:
    for (int I = 0; I <= W / 2; ++I) {
      Add(I, I, 0, I + 1, H);
      Add(I, W - I, 0, W - I + 1, H);
    }
    break;
  default:
    break;
  }
  return Bands;
}

void PixmanBands(benchmark::State& State) {
  const auto Style = static_cast<TKVGradientStyle>(State.range(0));
  std::vector<TBandFills> Bands;
  if (Style == gsElliptic) {
    Bands = EllipseSpans();
  } else if (Style >= gsLeftTop) {
    TBenchButton* B = TBench::Get().Button;
    B->Gradient()->SetStyle(Style);
    B->SetBorderWidth(0);
    B->PaintNow();
    Bands = RunsOf(B->Face());
    B->SetBorderWidth(1);
  } else {
    Bands = RectangleFills(Style);
  }
  raster::Surface Surface(W, H);
  pixman_image_t* Image = pixman_image_create_bits(PIXMAN_x8b8g8r8, W, H, Surface.Pixels.data(),
                                                   W * static_cast<int>(sizeof(raster::Pixel)));
  std::size_t Boxes = 0;
  for (const TBandFills& Band : Bands)
    Boxes += Band.Boxes.size();
  for (auto _ : State) {
    for (const TBandFills& Band : Bands)
      pixman_image_fill_rectangles(PIXMAN_OP_SRC, Image, &Band.Color,
                                   static_cast<int>(Band.Boxes.size()), Band.Boxes.data());
    benchmark::DoNotOptimize(Surface.Pixels.data());
  }
  pixman_image_unref(Image);
  State.SetLabel(EnumToIdent(Style) + ", " + std::to_string(Bands.size()) + " fills of " +
                 std::to_string(Boxes) + " boxes");
}

#endif

} // namespace

BENCHMARK(KvPaint)->DenseRange(gsHorizontal, gsNone);
BENCHMARK(KvFace)->DenseRange(gsHorizontal, gsRightTopLeftBottom);
#ifdef KV_HAVE_PIXMAN
BENCHMARK(PixmanBands)->DenseRange(gsHorizontal, gsRightTopLeftBottom);
#endif

BENCHMARK_MAIN();
