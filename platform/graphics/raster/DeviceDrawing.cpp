/*
 * Puts logical pixels onto a context's device pixels at its Scale. FillLogical scales a box
 * directly, clipping it to the logical Clip before multiplying its corners by Scale. LogicalFigure
 * handles shapes that do not scale exactly: the constructor narrows the reach to Clip, Prepare
 * sizes a zeroed mask to that area, the header's Draw paints ink numbers into it, and Apply turns
 * each run of one number into a box of device pixels. Around supplies the reach for a list of
 * points.
 */
#include "raster/DeviceDrawing.h"

#include <algorithm>
#include <limits>

namespace kv::raster {

// Each edge is multiplied by Scale with no rounding, so at Scale 2 the logical clip {1, 2, 5, 6}
// becomes {2, 4, 10, 12}.
RECT DeviceClip(const DeviceContext& DC, const RECT& Clip) {
  return RECT{Clip.left * DC.Scale, Clip.top * DC.Scale, Clip.right * DC.Scale,
              Clip.bottom * DC.Scale};
}

void FillLogical(const DeviceContext& DC, const RECT& Clip, const Box& Area, Pixel Color, Rop Op) {
  // At scale 1 logical and device pixels are the same, so FillBox gets the logical clip and box
  // unchanged.
  if (DC.Scale == 1) {
    FillBox(*DC.Target, Clip, Area, Color, Op);
    return;
  }
  // Clipped first, so that the multiplication cannot overflow.
  const Box In{std::max<std::int64_t>(Area.Left, Clip.left),
               std::max<std::int64_t>(Area.Top, Clip.top),
               std::min<std::int64_t>(Area.Right, Clip.right),
               std::min<std::int64_t>(Area.Bottom, Clip.bottom)};
  if (In.Empty()) return;
  const std::int64_t N = DC.Scale;
  FillBox(*DC.Target, DeviceClip(DC, Clip),
          Box{In.Left * N, In.Top * N, In.Right * N, In.Bottom * N}, Color, Op);
}

LogicalFigure::LogicalFigure(const DeviceContext& DC, const RECT& Clip, const Box& Reach)
    : FDC(DC), FClip(Clip), FArea{std::max<std::int64_t>(Reach.Left, Clip.left),
                                  std::max<std::int64_t>(Reach.Top, Clip.top),
                                  std::min<std::int64_t>(Reach.Right, Clip.right),
                                  std::min<std::int64_t>(Reach.Bottom, Clip.bottom)} {}

bool LogicalFigure::Prepare() {
  // Returning false makes Draw skip both the painting and Apply, since the reach lies wholly
  // outside Clip.
  if (FArea.Empty()) return false;
  FMask.Resize(static_cast<int>(FArea.Right - FArea.Left),
               static_cast<int>(FArea.Bottom - FArea.Top), 0);
  return true;
}

// Runs of one ink along a mask row become one box of device pixels each.
void LogicalFigure::Apply(std::span<const Ink> Inks) {
  const std::int64_t N = FDC.Scale;
  const RECT Clip = DeviceClip(FDC, FClip);
  for (int Y = 0; Y < FMask.Height; ++Y) {
    const Pixel* Row = FMask.Row(Y);
    for (int X = 0; X < FMask.Width;) {
      // An outline's mask is its whole box and mostly empty: the empty stretches are passed
      // over eight pixels at a time, a test the compiler does in a few vector instructions.
      while (X + 8 <= FMask.Width && (Row[X] | Row[X + 1] | Row[X + 2] | Row[X + 3] | Row[X + 4] |
                                      Row[X + 5] | Row[X + 6] | Row[X + 7]) == 0)
        X += 8;
      if (X >= FMask.Width) break;
      const Pixel Value = Row[X];
      int End = X + 1;
      while (End < FMask.Width && Row[End] == Value)
        ++End;
      // Value is a one-based ink number, so values of zero or beyond the inks given are passed
      // over.
      if (Value != 0 && Value <= Inks.size()) {
        const Ink& I = Inks[Value - 1];
        const std::int64_t Left = FArea.Left + X, Top = FArea.Top + Y;
        // With FArea.Left 10, Scale 2 and a run from X 3 to End 7, the box spans device columns 26
        // to 34, two device rows high.
        FillBox(*FDC.Target, Clip, Box{Left * N, Top * N, (FArea.Left + End) * N, (Top + 1) * N},
                I.Color, I.Op);
      }
      X = End;
    }
  }
}

Box Around(std::span<const Point64> Points, std::int64_t Margin) {
  if (Points.empty()) return Box{};
  Box B{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()};
  for (const Point64& P : Points) {
    B.Left = std::min(B.Left, P.X);
    B.Top = std::min(B.Top, P.Y);
    // A point covers the pixel from X to X + 1, so a single point (4, 5) with Margin 2 gives the
    // box {2, 3, 7, 8}.
    B.Right = std::max(B.Right, P.X + 1);
    B.Bottom = std::max(B.Bottom, P.Y + 1);
  }
  return Box{B.Left - Margin, B.Top - Margin, B.Right + Margin, B.Bottom + Margin};
}

} // namespace kv::raster
