// PNG through libpng's simplified API, which reports errors as return values instead of
// jumping across our stack frames.
#include "raster/Png.h"

#include <png.h>

namespace kv::raster {

namespace {

// Bigger than any screen we render; a header claiming more is rejected before allocating.
constexpr png_uint_32 MaxDimension = 16384;

// Releases libpng's state on every path out, including exceptions.
struct ImageGuard {
  png_image Image{};
  // The simplified API needs the version set before any begin-read or write call on the image.
  ImageGuard() { Image.version = PNG_IMAGE_VERSION; }
  ~ImageGuard() { png_image_free(&Image); }
};

[[noreturn]] void Fail(const char* Verb, const String& Name, const String& Reason) {
  throw EInOutError(Format("Cannot %s PNG file \"%s\": %s", Verb, Name, Reason));
}

// Runs after a begin-read call has filled in the header, and decodes the pixels it describes.
Surface FinishRead(ImageGuard& Guard, const String& Name) {
  png_image& Image = Guard.Image;
  // Checked before the buffer is sized, so a bad header never allocates more than 16384 x 16384 x
  // 3 bytes.
  if (Image.width == 0 || Image.height == 0 || Image.width > MaxDimension ||
      Image.height > MaxDimension)
    Fail("read", Name, Format("unsupported size %ux%u", Image.width, Image.height));
  // Asking for RGB makes libpng convert palette and grey images and combine alpha over the
  // background passed below.
  Image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> Rgb(PNG_IMAGE_SIZE(Image));
  const png_color Black{0, 0, 0};
  // Black is that background; a stride of 0 has libpng use rows of exactly the image width.
  if (!png_image_finish_read(&Image, &Black, Rgb.data(), 0, nullptr))
    Fail("read", Name, Image.message);

  Surface Result(static_cast<int>(Image.width), static_cast<int>(Image.height));
  const png_byte* Source = Rgb.data();
  for (Pixel& Target : Result.Pixels) {
    // File bytes R, G, B become the low, middle and high bytes of the pixel.
    Target = Pixel(Source[0]) | Pixel(Source[1]) << 8 | Pixel(Source[2]) << 16;
    Source += 3;
  }
  return Result;
}

} // namespace

void WritePng(const Surface& Source, const String& Path) {
  if (Source.Width <= 0 || Source.Height <= 0) Fail("write", Path, "the image is empty");
  std::vector<png_byte> Rgb;
  Rgb.reserve(Source.Pixels.size() * 3);
  for (Pixel P : Source.Pixels) {
    // The reverse of the read: the low byte goes out first as red.
    Rgb.push_back(static_cast<png_byte>(P & 0xFF));
    Rgb.push_back(static_cast<png_byte>(P >> 8 & 0xFF));
    Rgb.push_back(static_cast<png_byte>(P >> 16 & 0xFF));
  }
  ImageGuard Guard;
  Guard.Image.width = static_cast<png_uint_32>(Source.Width);
  Guard.Image.height = static_cast<png_uint_32>(Source.Height);
  Guard.Image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&Guard.Image, Path.c_str(), 0, Rgb.data(), 0, nullptr))
    Fail("write", Path, Guard.Image.message);
}

Surface ReadPng(const String& Path) {
  ImageGuard Guard;
  if (!png_image_begin_read_from_file(&Guard.Image, Path.c_str()))
    Fail("read", Path, Guard.Image.message);
  return FinishRead(Guard, Path);
}

Surface ReadPngFromMemory(const void* Data, std::size_t Size, const String& Name) {
  ImageGuard Guard;
  // Checked before libpng is called, so an empty buffer gets its own message.
  if (Data == nullptr || Size == 0) Fail("read", Name, "no data");
  if (!png_image_begin_read_from_memory(&Guard.Image, Data, Size))
    Fail("read", Name, Guard.Image.message);
  return FinishRead(Guard, Name);
}

} // namespace kv::raster
