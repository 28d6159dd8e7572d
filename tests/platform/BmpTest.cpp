// Reading BMP pictures of every supported kind, and refusing malformed ones with a clear reason.
#include "raster/Bmp.h"
#include "Graphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace kv;

namespace {

using Bytes = std::vector<std::uint8_t>;

// What goes into a test BMP. Height below zero makes it top-down.
struct BmpSpec {
  // The defaults describe a 2 x 2, 24-bit, uncompressed picture with a file header and the 40-byte
  // header.
  int Bits = 24;
  int Width = 2;
  int Height = 2;
  // Written unchanged into the 40-byte header; the tables use 0 for none, 1 and 2 for the
  // run-length cases, and 3 together with Masks.
  std::uint32_t Compression = 0;
  std::vector<TColor> Palette;
  Bytes Pixels;
  std::vector<std::uint32_t> Masks; // red, green, blue, after a 40-byte header
  // When false, Build returns the header, masks, palette and pixels with no 14-byte file header in
  // front.
  bool FileHeader = true;
  // Selects the 12-byte header, which has 16-bit width and height and no compression, size or
  // palette count fields.
  bool CoreHeader = false;
};

// Little-endian: 0x1234 pushes 0x34, then 0x12.
void Put16(Bytes& B, std::uint32_t V) {
  B.push_back(V & 0xFF);
  B.push_back((V >> 8) & 0xFF);
}

// Low half first, so 0x12345678 comes out as 78 56 34 12.
void Put32(Bytes& B, std::uint32_t V) {
  Put16(B, V & 0xFFFF);
  Put16(B, V >> 16);
}

// Assembles the header, then the masks, the palette and the pixels, and puts the file header in
// front unless FileHeader is false.
Bytes Build(const BmpSpec& S) {
  Bytes Dib;
  if (S.CoreHeader) {
    Put32(Dib, 12);
    // Put16 keeps only the low 16 bits, so a negative size such as -2 is written as 0xFFFE here.
    Put16(Dib, S.Width);
    Put16(Dib, S.Height);
    Put16(Dib, 1);
    Put16(Dib, S.Bits);
  } else {
    Put32(Dib, 40);
    // The cast keeps the two's-complement bits, so a Height of -2 is written as 0xFFFFFFFE, which
    // the tables treat as a top-down picture.
    Put32(Dib, static_cast<std::uint32_t>(S.Width));
    Put32(Dib, static_cast<std::uint32_t>(S.Height));
    Put16(Dib, 1);
    Put16(Dib, S.Bits);
    Put32(Dib, S.Compression);
    // The image size field is the byte count of the given pixels, not a size worked out from the
    // rows.
    Put32(Dib, static_cast<std::uint32_t>(S.Pixels.size()));
    Put32(Dib, 3780);
    Put32(Dib, 3780);
    // The colours-used field equals the palette size, so it is 0 for the pictures that have no
    // palette.
    Put32(Dib, static_cast<std::uint32_t>(S.Palette.size()));
    Put32(Dib, 0);
  }
  // Masks come straight after the header and before any palette entry.
  for (auto M : S.Masks)
    Put32(Dib, M);
  for (auto C : S.Palette) {
    Dib.push_back(GetBValue(C));
    Dib.push_back(GetGValue(C));
    Dib.push_back(GetRValue(C));
    // Under the core header each palette entry is three bytes; otherwise a fourth, zero byte
    // follows.
    if (!S.CoreHeader) Dib.push_back(0);
  }
  // Taken before the pixels are appended, so it is the pixels' offset inside Dib, which the file
  // header needs.
  const std::size_t PixelsAt = Dib.size();
  Dib.insert(Dib.end(), S.Pixels.begin(), S.Pixels.end());
  if (!S.FileHeader) return Dib;
  Bytes File{'B', 'M'};
  // File size: the 14-byte file header plus everything after it; for Valid8 that is 14 + 40 + 8 +
  // 8 = 70.
  Put32(File, static_cast<std::uint32_t>(14 + Dib.size()));
  // The two reserved 16-bit fields, written together as one zero 32-bit value.
  Put32(File, 0);
  // Pixel offset: for Valid8, 14 + 40 header bytes + 2 palette entries of 4 bytes = 62.
  Put32(File, static_cast<std::uint32_t>(14 + PixelsAt));
  File.insert(File.end(), Dib.begin(), Dib.end());
  return File;
}

// Sets the fields that the tables vary and leaves Masks, FileHeader and CoreHeader at their
// defaults.
BmpSpec Spec(int Bits, int Width, int Height, std::uint32_t Compression,
             std::vector<TColor> Palette, Bytes Pixels) {
  BmpSpec S;
  S.Bits = Bits;
  S.Width = Width;
  S.Height = Height;
  S.Compression = Compression;
  S.Palette = std::move(Palette);
  S.Pixels = std::move(Pixels);
  return S;
}

// Masked, Core and Bare each take the spec by value and return the changed copy, so they nest, as
// in Core(Spec(...)).
BmpSpec Masked(BmpSpec S, std::vector<std::uint32_t> Masks) {
  S.Masks = std::move(Masks);
  return S;
}

BmpSpec Core(BmpSpec S) {
  S.CoreHeader = true;
  return S;
}

BmpSpec Bare(BmpSpec S) {
  S.FileHeader = false;
  return S;
}

constexpr TColor R = clRed, G = clLime, B = clBlue, W = clWhite, K = clBlack;

struct DecodeCase {
  const char* Name;
  BmpSpec Spec;
  int Width;
  std::vector<TColor> Expected; // top row first
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const DecodeCase& C, std::ostream* OS) {
  *OS << C.Name;
}

class BmpDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(BmpDecoding, GivesTheExpectedPixels) {
  const DecodeCase& C = GetParam();
  TBitmap Bitmap;
  Bitmap.LoadFromBytes(Build(C.Spec));
  ASSERT_EQ(Bitmap.Width(), C.Width);
  // Checks the height through the pixel count: 2 rows of width 2 need 4 expected colours.
  ASSERT_EQ(Bitmap.Height() * C.Width, static_cast<int>(C.Expected.size()));
  // For the 1-bit case the first stored byte, 0x40, gives indices 0 and 1 (red, blue); being
  // stored first in a bottom-up picture, that row is the bottom one, so Expected reads blue, red,
  // red, blue.
  for (int Y = 0; Y < Bitmap.Height(); ++Y)
    for (int X = 0; X < C.Width; ++X)
      EXPECT_EQ(Bitmap.Canvas()->Pixels(X, Y), C.Expected[Y * C.Width + X])
          << C.Name << " at " << X << "," << Y;
}

// Rows in the data run bottom-up unless the height is negative; each row is padded to 4 bytes.
INSTANTIATE_TEST_SUITE_P(
    Depths, BmpDecoding,
    testing::Values(
        DecodeCase{
            "1 bit", Spec(1, 2, 2, 0, {R, B}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}), 2, {B, R, R, B}},
        DecodeCase{
            "4 bits", Spec(4, 2, 2, 0, {R, G, B}, {0x01, 0, 0, 0, 0x20, 0, 0, 0}), 2, {B, R, R, G}},
        DecodeCase{
            "8 bits", Spec(8, 2, 2, 0, {R, G, B}, {2, 1, 0, 0, 0, 2, 0, 0}), 2, {R, B, B, G}},
        DecodeCase{"16 bits, 5-5-5",
                   Spec(16, 2, 2, 0, {}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F}),
                   2,
                   {B, W, R, G}},
        DecodeCase{
            "24 bits",
            Spec(24, 2, 2, 0, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}),
            2,
            {B, W, R, G}},
        DecodeCase{
            "24 bits top-down",
            Spec(24, 2, -2, 0, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}),
            2,
            {R, G, B, W}},
        DecodeCase{"32 bits", Spec(32, 1, 2, 0, {}, {255, 0, 0, 0, 0, 0, 255, 0}), 1, {R, B}},
        DecodeCase{"32 bits with masks",
                   Masked(Spec(32, 1, 2, 3, {}, {255, 0, 0, 0, 0, 0, 255, 0}),
                          {0x000000FF, 0x0000FF00, 0x00FF0000}),
                   1,
                   {B, R}},
        DecodeCase{"8 bits, run-length",
                   Spec(8, 4, 2, 1, {R, G, B}, {4, 1, 0, 0, 0, 3, 2, 0, 1, 0, 1, 2, 0, 1}),
                   4,
                   {B, R, G, B, G, G, G, G}},
        DecodeCase{"4 bits, run-length",
                   Spec(4, 4, 2, 2, {R, G, B}, {4, 0x12, 0, 0, 0, 3, 0x20, 0x10, 1, 0x00, 0, 1}),
                   4,
                   {B, R, G, R, G, B, G, B}},
        DecodeCase{"run-length jump leaves black",
                   Spec(8, 3, 2, 1, {R, G}, {1, 1, 0, 2, 1, 1, 1, 0, 0, 1}),
                   3,
                   {K, K, R, G, K, K}},
        DecodeCase{"core header", Core(Spec(1, 2, 1, 0, {G, R}, {0x40, 0, 0, 0})), 2, {G, R}},
        DecodeCase{"without file header", Bare(Spec(8, 2, 1, 0, {R, G}, {1, 0, 0, 0})), 2, {G, R}}),
    [](const auto& Info) { return "Case" + std::to_string(Info.index); });

struct MalformedCase {
  const char* Name;
  Bytes Data;
  // A fragment that must appear somewhere in the exception's message.
  const char* Reason;
};

// A 2 x 2 8-bit picture with a two-colour palette, 70 bytes long with its pixels at offset 62;
// each malformed case changes one thing in it.
BmpSpec Valid8() {
  return Spec(8, 2, 2, 0, {R, G}, {0, 1, 0, 0, 1, 0, 0, 0});
}

// The captureless lambdas in the table convert to this function pointer; the change is made on a
// copy.
Bytes With(BmpSpec S, void (*Change)(BmpSpec&)) {
  Change(S);
  return Build(S);
}

// Overwrites four bytes, low first, in a copy; the table uses 10 for the pixel offset, 14 for the
// header size, 22 for the height, 26 for planes and bit count together, and 46 for the palette
// count.
Bytes Patched(Bytes Data, std::size_t At, std::uint32_t Value) {
  for (int I = 0; I < 4; ++I)
    Data[At + I] = static_cast<std::uint8_t>(Value >> (8 * I));
  return Data;
}

// An 8-bit run-length picture, 4 x 2 by default, whose Codes are the compressed pixel bytes;
// TopDown makes the height negative.
Bytes Rle(std::vector<std::uint8_t> Codes, int Width = 4, int Height = 2, bool TopDown = false) {
  return Build(Spec(8, Width, TopDown ? -Height : Height, 1, {R, G}, std::move(Codes)));
}

TEST(BmpMalformed, RefusedWithAClearReason) {
  const Bytes Good = Build(Valid8());
  // Run-length codes are read in pairs: a count then an index, or 0 followed by 0 (end of line), 1
  // (end of picture) or 2 (jump); so {5, 1, 0, 1} asks for five pixels on a row four wide.
  const MalformedCase Cases[] = {
      {"nothing", {}, "bitmap header is truncated"},
      {"file header only", {'B', 'M', 0, 0}, "file header is truncated"},
      {"unknown header", Patched(Good, 14, 20), "not a known bitmap header"},
      {"zero width", With(Valid8(), [](BmpSpec& S) { S.Width = 0; }), "width 0 is not positive"},
      {"negative width", With(Valid8(), [](BmpSpec& S) { S.Width = -4; }), "width -4"},
      {"zero height", With(Valid8(), [](BmpSpec& S) { S.Height = 0; }), "height is zero"},
      {"too wide", With(Valid8(), [](BmpSpec& S) { S.Width = 20000; }),
       "exceed the limit of 16384"},
      {"too many pixels", With(Valid8(), [](BmpSpec& S) { S.Width = S.Height = 5000; }),
       "exceed the limit of 16777216 pixels"},
      {"most negative height", Patched(Good, 22, 0x80000000u), "exceed the limit"},
      {"odd depth", With(Valid8(), [](BmpSpec& S) { S.Bits = 7; }), "7 bits per pixel"},
      {"two planes", Patched(Good, 26, 0x00080002), "plane count"},
      {"run-length at 24 bits",
       With(Valid8(),
            [](BmpSpec& S) {
              S.Bits = 24;
              S.Compression = 1;
            }),
       "does not go with 24 bits"},
      {"palette too large", Patched(Good, 46, 300), "palette of 300 colours is too large"},
      {"palette cut short", Bytes(Good.begin(), Good.begin() + 60), "palette is truncated"},
      {"pixels cut short", Bytes(Good.begin(), Good.end() - 1), "pixel data is truncated"},
      {"pixel offset inside headers", Patched(Good, 10, 20), "lies inside the headers"},
      {"pixel offset before the headers", Patched(Good, 10, 3), "lies inside the headers"},
      {"pixel offset past the end", Patched(Good, 10, 100000), "pixel data is truncated"},
      {"index beyond palette", With(Valid8(), [](BmpSpec& S) { S.Pixels[0] = 5; }),
       "colour index 5 lies beyond the palette of 2"},
      {"broken mask",
       With(Valid8(),
            [](BmpSpec& S) {
              S.Bits = 32;
              S.Compression = 3;
              S.Palette.clear();
              // The red mask 0x00FF00FF has two separate runs of set bits.
              S.Masks = {0x00FF00FF, 0x0000FF00, 0x000000FF};
              // Sixteen zero bytes are the four pixels of 4 bytes each that a 2 x 2 picture at 32
              // bits needs.
              S.Pixels.assign(16, 0);
            }),
       "not one run of bits"},
      {"run past the right edge", Rle({5, 1, 0, 1}), "right edge of row 0"},
      {"run past the last row", Rle({0, 0, 0, 0, 1, 1, 0, 1}), "past the last row"},
      {"literal past the right edge", Rle({0, 5, 1, 1, 1, 1, 1, 0, 0, 1}), "right edge"},
      {"no end mark", Rle({4, 1}), "compressed pixel data is truncated"},
      {"literal cut short", Rle({0, 4, 1, 1}), "compressed pixel data is truncated"},
      {"jump out of the picture", Rle({0, 2, 9, 0, 0, 1}), "jump"},
      {"top-down run-length", Rle({0, 1}, 4, 2, true), "cannot be top-down"},
  };
  for (const auto& C : Cases) {
    TBitmap Bitmap;
    // A known 1 x 1 size that has to survive every failed load.
    Bitmap.SetSize(1, 1);
    try {
      Bitmap.LoadFromBytes(C.Data);
      // ADD_FAILURE records the failure without leaving the loop, so the remaining cases still
      // run.
      ADD_FAILURE() << C.Name << ": accepted";
    } catch (const EInvalidGraphic& E) {
      EXPECT_NE(E.Message().find(C.Reason), String::npos) << C.Name << ": " << E.Message();
      // rfind with a start position of 0 matches only at the beginning, so this checks the prefix.
      EXPECT_EQ(E.Message().rfind("Invalid bitmap: ", 0), 0u) << C.Name;
    }
    EXPECT_EQ(Bitmap.Width(), 1) << C.Name << ": a failed load changed the bitmap";
  }
}

} // namespace
