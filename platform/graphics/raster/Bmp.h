#pragma once
// Reading BMP pictures: 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, RLE4, RLE8 and
// bit fields, bottom-up and top-down, with or without the file header.

#include "raster/Surface.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kv::raster {

// Pictures beyond these are refused before anything is allocated.
constexpr int MaxBitmapSide = 16384;
constexpr std::int64_t MaxBitmapPixels = 4096 * 4096;

// Raises EInvalidGraphic naming what is wrong when Data is not a well-formed BMP.
Surface DecodeBmp(std::span<const std::uint8_t> Data);
// A BMP file of the surface: 24 bits per pixel, uncompressed, bottom-up.
std::vector<std::uint8_t> EncodeBmp(const Surface& Image);

} // namespace kv::raster
