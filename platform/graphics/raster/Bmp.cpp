// The BMP reader. Everything the headers claim is checked against the limits and against the
// bytes actually present before the picture is allocated, and every run of compressed data
// against the picture's bounds, so no input can make it read or write out of place or ask for
// more memory than the limits allow.
#include "raster/Bmp.h"

#include "Colors.h"
#include "System.h"

#include <array>
#include <bit>
#include <optional>

namespace kv::raster {

namespace {

using i64 = std::int64_t;

enum : std::uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

[[noreturn]] void Fail(const String& Why) {
  throw EInvalidGraphic("Invalid bitmap: " + Why);
}

// Little-endian reads that refuse to pass the end of the data.
class Bytes {
public:
  explicit Bytes(std::span<const std::uint8_t> Data) : FData(Data) {}
  std::size_t Size() const { return FData.size(); }
  // Checks the count against the bytes left after At rather than adding them, so a huge At plus
  // Count cannot wrap. For example, with 100 bytes, At 90 and Count 20 fail because only 10
  // remain.
  void Need(i64 At, i64 Count, const char* What) const {
    if (At < 0 || Count < 0 || At > static_cast<i64>(FData.size()) ||
        Count > static_cast<i64>(FData.size()) - At)
      Fail(Format("the %s is truncated (%d bytes needed at offset %d, %d present)", What, Count, At,
                  static_cast<i64>(FData.size())));
  }
  // The readers do no checking of their own; every caller first covers the range with Need. Values
  // are little-endian, so bytes 0x34, 0x12 read as 0x1234.
  std::uint8_t U8(i64 At) const { return FData[static_cast<std::size_t>(At)]; }
  std::uint16_t U16(i64 At) const { return static_cast<std::uint16_t>(U8(At) | (U8(At + 1) << 8)); }
  std::uint32_t U32(i64 At) const {
    return static_cast<std::uint32_t>(U16(At)) | (static_cast<std::uint32_t>(U16(At + 2)) << 16);
  }
  // Reinterprets the unsigned value, so a stored height of 0xFFFFFFFB reads as -5, which CheckSize
  // takes as top-down.
  std::int32_t S32(i64 At) const { return static_cast<std::int32_t>(U32(At)); }
  std::span<const std::uint8_t> From(i64 At) const {
    return FData.subspan(static_cast<std::size_t>(At));
  }

private:
  std::span<const std::uint8_t> FData;
};

// One colour channel of a bit-field pixel: where it sits and how wide it is.
struct Channel {
  std::uint32_t Mask = 0;
  int Shift = 0;
  int Bits = 0;

  // Example: 0x03E0 gives Shift 5 and Bits 5, and 0x03E0 >> 5 is 0x1F, one run. 0x0505 gives Shift
  // 0 and Bits 4, but 0x505 is not 0xF, so it fails. A 32-bit mask is special-cased because 1u <<
  // 32 is undefined.
  static Channel Of(std::uint32_t Mask) {
    Channel C;
    C.Mask = Mask;
    if (Mask == 0) return C;
    C.Shift = std::countr_zero(Mask);
    C.Bits = std::popcount(Mask);
    if ((Mask >> C.Shift) != (C.Bits == 32 ? 0xFFFFFFFFu : ((1u << C.Bits) - 1)))
      Fail(Format("the colour mask %x is not one run of bits", Mask));
    return C;
  }
  // Scales the channel to 0..255. Eight or more bits keep the top eight; fewer are stretched. For
  // example, a 5-bit 31 gives 255 and a 5-bit 16 gives 131.
  std::uint32_t Value(std::uint32_t Pixel) const {
    if (Bits == 0) return 0;
    const std::uint32_t V = (Pixel & Mask) >> Shift;
    if (Bits >= 8) return V >> (Bits - 8);
    return V * 255 / ((1u << Bits) - 1);
  }
};

// After CheckSize, Height is positive and TopDown carries the sign it was stored with.
struct Layout {
  i64 Width = 0;
  i64 Height = 0;
  bool TopDown = false;
  int BitCount = 0;
  std::uint32_t Compression = BI_RGB;
  std::array<Channel, 3> Masks{}; // red, green, blue
  std::vector<Pixel> Palette;
  i64 PixelStart = 0; // offset of the pixel data in the DIB
};

// Only the 1-, 4- and 8-bit formats hold palette indices; the others hold colours.
constexpr bool Indexed(int BitCount) {
  return BitCount <= 8;
}

void CheckSize(Layout& L) {
  if (L.Width <= 0) Fail(Format("the width %d is not positive", L.Width));
  if (L.Height == 0) Fail("the height is zero");
  // A negative height marks top-down rows; it is made positive here so every later step counts
  // rows the same way.
  if (L.Height < 0) {
    L.TopDown = true;
    L.Height = -L.Height;
  }
  if (L.Width > MaxBitmapSide || L.Height > MaxBitmapSide)
    Fail(Format("%d x %d pixels exceed the limit of %d x %d", L.Width, L.Height, MaxBitmapSide,
                MaxBitmapSide));
  // The sides were already bounded, and both come from 32-bit fields, so this product cannot
  // overflow i64.
  if (L.Width * L.Height > MaxBitmapPixels)
    Fail(
        Format("%d x %d pixels exceed the limit of %d pixels", L.Width, L.Height, MaxBitmapPixels));
}

void CheckFormat(const Layout& L) {
  switch (L.BitCount) {
  case 1:
  case 4:
  case 8:
  case 16:
  case 24:
  case 32:
    break;
  default:
    Fail(Format("%d bits per pixel are not supported", L.BitCount));
  }
  // Uncompressed data is accepted at every depth, run-length data only at its own depth, and bit
  // fields only at 16 or 32 bits.
  const bool Fits = (L.Compression == BI_RGB) || (L.Compression == BI_RLE8 && L.BitCount == 8) ||
                    (L.Compression == BI_RLE4 && L.BitCount == 4) ||
                    (L.Compression == BI_BITFIELDS && (L.BitCount == 16 || L.BitCount == 32));
  if (!Fits)
    Fail(Format("compression %d does not go with %d bits per pixel", L.Compression, L.BitCount));
  if (L.TopDown && (L.Compression == BI_RLE8 || L.Compression == BI_RLE4))
    Fail("a compressed bitmap cannot be top-down");
}

// Reads the info header, masks and palette of a DIB; PixelOffset is the file header's offset
// of the pixels within the DIB, when there is a file header.
Layout ReadLayout(const Bytes& Dib, std::optional<i64> PixelOffset) {
  Dib.Need(0, 4, "bitmap header");
  const std::uint32_t HeaderSize = Dib.U32(0);
  Layout L;
  i64 EntrySize = 4, Used = 0, At = HeaderSize;
  // The 12-byte core header has 16-bit unsigned sides, no compression or colour count, and 3-byte
  // palette entries. Compression therefore stays BI_RGB and Used stays 0.
  if (HeaderSize == 12) {
    Dib.Need(0, 12, "bitmap header");
    L.Width = Dib.U16(4);
    L.Height = Dib.U16(6);
    if (Dib.U16(8) != 1) Fail("the plane count is not 1");
    L.BitCount = Dib.U16(10);
    EntrySize = 3;
  } else if (HeaderSize == 40 || HeaderSize == 52 || HeaderSize == 56 || HeaderSize == 108 ||
             HeaderSize == 124) {
    // Every accepted size is at least 40, so this also covers the reads up to offset 36.
    Dib.Need(0, HeaderSize, "bitmap header");
    L.Width = Dib.S32(4);
    L.Height = Dib.S32(8);
    if (Dib.U16(12) != 1) Fail("the plane count is not 1");
    L.BitCount = Dib.U16(14);
    L.Compression = Dib.U32(16);
    Used = Dib.U32(32);
  } else {
    Fail(Format("a header of %d bytes is not a known bitmap header", HeaderSize));
  }
  CheckSize(L);
  CheckFormat(L);

  // For a 40-byte header, At moves past the three masks that follow it so the palette is read
  // after them.
  if (L.Compression == BI_BITFIELDS) {
    // Masks live inside the longer headers, or right after the 40-byte one.
    i64 MaskAt = 40;
    if (HeaderSize == 40) {
      Dib.Need(40, 12, "colour mask");
      At += 12;
    }
    for (std::size_t I = 0; I < 3; ++I)
      L.Masks[I] = Channel::Of(Dib.U32(MaskAt + 4 * static_cast<i64>(I)));
  } else if (L.BitCount == 16) {
    // Without bit fields, 16-bit pixels are 5-5-5 and 32-bit pixels are 8-8-8. DecodeRows reads
    // 24-bit pixels directly and ignores these masks.
    L.Masks = {Channel::Of(0x7C00), Channel::Of(0x03E0), Channel::Of(0x001F)};
  } else {
    L.Masks = {Channel::Of(0xFF0000), Channel::Of(0x00FF00), Channel::Of(0x0000FF)};
  }

  // Indexed formats allow 2^BitCount entries, for example 16 at 4 bits. Other formats may carry an
  // optional palette of up to 256 entries, which is skipped.
  const i64 MaxColours = Indexed(L.BitCount) ? (i64{1} << L.BitCount) : 256;
  if (Used > MaxColours)
    Fail(Format("a palette of %d colours is too large for %d bits per pixel", Used, L.BitCount));
  // A count of 0 means a full palette for indexed formats. For example, 8 bits gives 256 entries
  // of 4 bytes, so 1024 bytes are checked.
  const i64 Colours = (Used == 0 && Indexed(L.BitCount)) ? MaxColours : Used;
  Dib.Need(At, Colours * EntrySize, "palette");
  if (Indexed(L.BitCount))
    for (i64 I = 0; I < Colours; ++I) {
      const i64 E = At + I * EntrySize;
      L.Palette.push_back(RGB(Dib.U8(E + 2), Dib.U8(E + 1), Dib.U8(E)));
    }
  At += Colours * EntrySize;

  // The file header's offset may move the pixels further on, never back into the headers. Messages
  // add the 14 file-header bytes back so they report file offsets. Without a file header, the
  // pixels start right after the palette.
  if (PixelOffset) {
    if (*PixelOffset < At)
      Fail(Format("the pixel data offset %d lies inside the headers, which end at %d",
                  *PixelOffset + 14, At + 14));
    At = *PixelOffset;
  }
  L.PixelStart = At;
  return L;
}

Pixel PaletteColour(const Layout& L, unsigned Index) {
  // Rejects indices beyond a short palette. For example, an 8-bit picture with 16 colours fails on
  // index 200.
  if (Index >= L.Palette.size())
    Fail(Format("the colour index %d lies beyond the palette of %d colours", Index,
                static_cast<i64>(L.Palette.size())));
  return L.Palette[Index];
}

void DecodeRows(const Bytes& Dib, const Layout& L, Surface& Out) {
  // Rows are padded to 4 bytes. For example, 5 pixels at 24 bits take 15 bytes, so the stride is
  // (120 + 31) / 32 * 4 = 16. One Need covers all rows, so From needs no further checks.
  const i64 Stride = (L.Width * L.BitCount + 31) / 32 * 4;
  Dib.Need(L.PixelStart, Stride * L.Height, "pixel data");
  for (i64 Y = 0; Y < L.Height; ++Y) {
    const std::uint8_t* Src = Dib.From(L.PixelStart + Y * Stride).data();
    // Bottom-up data stores the last picture row first, so stored row 0 lands on row Height - 1.
    Pixel* Row = Out.Row(static_cast<int>(L.TopDown ? Y : L.Height - 1 - Y));
    for (i64 X = 0; X < L.Width; ++X) {
      switch (L.BitCount) {
      case 1:
        // The most significant bit is the leftmost pixel, and for 4 bits the high nibble is.
        Row[X] = PaletteColour(L, (Src[X / 8] >> (7 - X % 8)) & 1);
        break;
      case 4:
        Row[X] = PaletteColour(L, (Src[X / 2] >> (X % 2 ? 0 : 4)) & 0x0F);
        break;
      case 8:
        Row[X] = PaletteColour(L, Src[X]);
        break;
      case 24:
        Row[X] = RGB(Src[3 * X + 2], Src[3 * X + 1], Src[3 * X]);
        break;
      default: {
        const std::uint8_t* P = Src + X * (L.BitCount / 8);
        const std::uint32_t V =
            L.BitCount == 16 ? static_cast<std::uint32_t>(P[0] | (P[1] << 8))
                             : static_cast<std::uint32_t>(P[0] | (P[1] << 8) | (P[2] << 16)) |
                                   (static_cast<std::uint32_t>(P[3]) << 24);
        Row[X] = RGB(static_cast<std::uint8_t>(L.Masks[0].Value(V)),
                     static_cast<std::uint8_t>(L.Masks[1].Value(V)),
                     static_cast<std::uint8_t>(L.Masks[2].Value(V)));
      }
      }
    }
  }
}

// Run-length data: pairs of (count, colour) and escapes for end of line, end of picture, a
// jump, and a literal run. Rows run bottom-up; pixels the data never reaches stay black.
void DecodeRle(const Bytes& Dib, const Layout& L, Surface& Out) {
  const bool Four = L.Compression == BI_RLE4;
  i64 At = L.PixelStart, X = 0, Y = 0;
  // Y counts rows from the bottom of the picture. Every pixel is bounds-checked, since runs and
  // literals may claim any length.
  auto Put = [&](unsigned Index) {
    if (Y >= L.Height) Fail("the compressed data runs past the last row");
    if (X >= L.Width) Fail(Format("the compressed data runs past the right edge of row %d", Y));
    Out.At(static_cast<int>(X), static_cast<int>(L.Height - 1 - Y)) = PaletteColour(L, Index);
    ++X;
  };
  for (;;) {
    // The loop ends only at the end-of-picture escape, or when Need fails because the data ran out
    // without one.
    Dib.Need(At, 2, "compressed pixel data");
    const unsigned Count = Dib.U8(At), Code = Dib.U8(At + 1);
    At += 2;
    if (Count > 0) {
      for (unsigned I = 0; I < Count; ++I)
        Put(Four ? (I % 2 ? Code & 0x0F : Code >> 4) : Code);
      continue;
    }
    switch (Code) {
    case 0: // end of line
      X = 0;
      ++Y;
      break;
    case 1: // end of picture
      return;
    case 2: // jump right and up
      Dib.Need(At, 2, "compressed pixel data");
      X += Dib.U8(At);
      Y += Dib.U8(At + 1);
      At += 2;
      // Landing exactly on the right or top edge is accepted; Put rejects any pixel then placed
      // there.
      if (X > L.Width || Y > L.Height) Fail("a jump in the compressed data leaves the picture");
      break;
    default: { // a literal run, padded to a whole 16-bit word
      // Example: in RLE4, Code 5 takes 3 bytes plus 1 of padding; in RLE8, Code 3 takes 3 bytes
      // plus 1.
      const i64 Size = Four ? (Code + 1) / 2 : Code;
      Dib.Need(At, Size, "compressed pixel data");
      for (unsigned I = 0; I < Code; ++I)
        Put(Four ? (Dib.U8(At + I / 2) >> (I % 2 ? 0 : 4)) & 0x0F : Dib.U8(At + I));
      At += Size + Size % 2;
    }
    }
  }
}

} // namespace

Surface DecodeBmp(std::span<const std::uint8_t> Data) {
  const Bytes File(Data);
  std::optional<i64> PixelOffset;
  std::span<const std::uint8_t> DibData = Data;
  // Data that starts with "BM" has a 14-byte file header whose offset at 10 is counted from the
  // file start; anything else is taken as a bare DIB.
  if (Data.size() >= 2 && Data[0] == 'B' && Data[1] == 'M') {
    File.Need(0, 14, "file header");
    // An offset below 14 turns negative here, and ReadLayout then rejects it because it lies
    // before the end of the headers.
    PixelOffset = static_cast<i64>(File.U32(10)) - 14;
    DibData = Data.subspan(14);
  }
  const Bytes Dib(DibData);
  const Layout L = ReadLayout(Dib, PixelOffset);
  // Every pixel starts at 0, so pixels the run-length data skips keep that value.
  Surface Out(static_cast<int>(L.Width), static_cast<int>(L.Height), 0);
  if (L.Compression == BI_RLE8 || L.Compression == BI_RLE4)
    DecodeRle(Dib, L, Out);
  else
    DecodeRows(Dib, L, Out);
  return Out;
}

std::vector<std::uint8_t> EncodeBmp(const Surface& Image) {
  // Each row holds 3 bytes per pixel, padded to 4. For example, a width of 5 gives 15 bytes,
  // rounded up to 16.
  const std::uint32_t Stride = (static_cast<std::uint32_t>(Image.Width) * 3 + 3) / 4 * 4;
  const std::uint32_t PixelBytes = Stride * static_cast<std::uint32_t>(Image.Height);
  std::vector<std::uint8_t> Out;
  Out.reserve(54 + PixelBytes);
  auto Put = [&](std::uint32_t Value, int Size) {
    for (int I = 0; I < Size; ++I)
      Out.push_back(static_cast<std::uint8_t>(Value >> (8 * I)));
  };
  Out.push_back('B');
  Out.push_back('M');
  // The file size, two reserved words, and the pixel offset 54, which is the 14-byte file header
  // plus the 40-byte info header.
  Put(54 + PixelBytes, 4);
  Put(0, 4);
  Put(54, 4);
  Put(40, 4);
  Put(static_cast<std::uint32_t>(Image.Width), 4);
  Put(static_cast<std::uint32_t>(Image.Height), 4);
  Put(1, 2);
  Put(24, 2);
  Put(BI_RGB, 4);
  Put(PixelBytes, 4);
  Put(3780, 4); // 96 pixels per inch
  Put(3780, 4);
  // A colour count of 0 for both fields; 24-bit output carries no palette.
  Put(0, 4);
  Put(0, 4);
  // A positive height means bottom-up, so the last Surface row is written first.
  for (int Y = Image.Height - 1; Y >= 0; --Y) {
    const Pixel* Row = Image.Row(Y);
    for (int X = 0; X < Image.Width; ++X) {
      // BMP stores each pixel as blue, green, red.
      Out.push_back(GetBValue(Row[X]));
      Out.push_back(GetGValue(Row[X]));
      Out.push_back(GetRValue(Row[X]));
    }
    Out.resize(Out.size() + (Stride - static_cast<std::uint32_t>(Image.Width) * 3), 0);
  }
  return Out;
}

} // namespace kv::raster
