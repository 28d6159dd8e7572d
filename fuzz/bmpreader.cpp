// Feeds arbitrary bytes to the BMP reader. Malformed input must end in EInvalidGraphic; any
// other exception, a crash, a sanitizer report or a picture beyond the limits is a finding.
#include "Graphics.h"
#include "raster/Bmp.h"

#include <cstdint>
#include <cstdlib>

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  try {
    const kv::raster::Surface Image = kv::raster::DecodeBmp({Data, Size});
    if (Image.Width <= 0 || Image.Height <= 0 || Image.Width > kv::raster::MaxBitmapSide ||
        Image.Height > kv::raster::MaxBitmapSide ||
        static_cast<std::int64_t>(Image.Width) * Image.Height > kv::raster::MaxBitmapPixels)
      std::abort();
    // A picture that was read must draw and save like any other.
    TBitmap Bitmap, Target;
    Bitmap.LoadFromBytes({Data, Size});
    Target.SetSize(16, 16);
    Target.Canvas()->Draw(-Bitmap.Width() / 2, -Bitmap.Height() / 2, &Bitmap);
    if (Image.Width * Image.Height <= 4096) {
      const auto Saved = Bitmap.SaveToBytes();
      if (kv::raster::DecodeBmp(Saved).Pixels != Image.Pixels) std::abort();
    }
  } catch (const EInvalidGraphic&) {
  }
  return 0;
}
