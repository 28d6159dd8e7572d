#pragma once
// Drawing on a context's surface at its device scale (DeviceContext::Scale). Callers work in the
// surface's logical pixels (a drawing call's coordinates plus Origin) with the context's logical
// Clip; these routines put every logical pixel on the Scale x Scale device pixels that show it.
// At scale 1 they are the rasterizer's routines themselves.

#include "raster/DeviceContext.h"
#include "raster/Raster.h"

#include <initializer_list>
#include <span>

namespace kv::raster {

// A colour and the way it combines with what is there.
struct Ink {
  Pixel Color = 0;
  Rop Op = Rop::Copy;
};

// Clip (logical) in device pixels.
RECT DeviceClip(const DeviceContext& DC, const RECT& Clip);

// Fills a box of logical pixels.
void FillLogical(const DeviceContext& DC, const RECT& Clip, const Box& Area, Pixel Color,
                 Rop Op = Rop::Copy);

// The logical pixels of a drawing that has no exact counterpart on the device grid (lines,
// outlines, ellipses, patterns). At scale 1, Paint draws on the surface itself, with Inks as
// given and no offset. At a larger scale it draws the part of Clip within Reach into a mask of
// logical pixels, with ink I standing in as the colour I + 1 copied, its coordinates shifted by
// Offset; each logical pixel it touched then takes its ink on its device pixels.
// Paint(Surface& Target, const RECT& Clip, Point64 Offset, std::span<const Ink> Inks).
class LogicalFigure {
public:
  LogicalFigure(const DeviceContext& DC, const RECT& Clip, const Box& Reach);
  template <class F> void Draw(std::initializer_list<Ink> Inks, F&& Paint) {
    if (FDC.Scale == 1) {
      Paint(*FDC.Target, FClip, Point64{}, std::span<const Ink>(Inks.begin(), Inks.size()));
      return;
    }
    if (!Prepare()) return;
    Paint(FMask, RECT{0, 0, FMask.Width, FMask.Height}, Point64{-FArea.Left, -FArea.Top},
          std::span<const Ink>(MaskInks, Inks.size()));
    Apply(std::span<const Ink>(Inks.begin(), Inks.size()));
  }

private:
  static constexpr Ink MaskInks[] = {{1, Rop::Copy}, {2, Rop::Copy}, {3, Rop::Copy}};
  bool Prepare();
  void Apply(std::span<const Ink> Inks);

  const DeviceContext& FDC;
  RECT FClip;
  Box FArea; // logical surface pixels: Reach within Clip
  Surface FMask;
};

// A reach: the box around Points, widened on every side by Margin.
Box Around(std::span<const Point64> Points, std::int64_t Margin);

} // namespace kv::raster
