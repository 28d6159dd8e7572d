#pragma once
// A 32-bit pixel surface. A pixel has the layout of an RGB TColor: red in the low byte, then
// green, then blue; the high byte is zero. Rows run top to bottom.

#include <cstdint>
#include <vector>

namespace kv::raster {

using Pixel = std::uint32_t;

struct Surface {
  int Width = 0;
  int Height = 0;
  std::vector<Pixel> Pixels;

  Surface() = default;
  Surface(int W, int H, Pixel Fill = 0x00FFFFFF) { Resize(W, H, Fill); }

  // Sizes below zero count as zero.
  void Resize(int W, int H, Pixel Fill = 0x00FFFFFF) {
    Width = W > 0 ? W : 0;
    Height = H > 0 ? H : 0;
    Pixels.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), Fill);
  }
  bool Contains(int X, int Y) const { return X >= 0 && Y >= 0 && X < Width && Y < Height; }
  Pixel* Row(int Y) { return Pixels.data() + static_cast<std::size_t>(Y) * Width; }
  const Pixel* Row(int Y) const { return Pixels.data() + static_cast<std::size_t>(Y) * Width; }
  Pixel& At(int X, int Y) { return Row(Y)[X]; }
  Pixel At(int X, int Y) const { return Row(Y)[X]; }
};

} // namespace kv::raster
