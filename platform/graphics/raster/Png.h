#pragma once
// PNG files for screenshots and for the tests that read them back. A file pixel is 8-bit RGB;
// a surface pixel is 0x00BBGGRR, so the conversion is a byte reorder and nothing is lost.

#include "System.h"
#include "raster/Surface.h"

namespace kv::raster {

// Writes the surface as an 8-bit RGB PNG. Raises EInOutError naming the path when the surface is
// empty or the file cannot be written.
void WritePng(const Surface& Image, const String& Path);

// Reads any PNG libpng understands (palette, grey, alpha are flattened to RGB; alpha is
// dropped). Raises EInOutError naming the path for a missing, unreadable or malformed file.
Surface ReadPng(const String& Path);

// The same from bytes in memory; Name is used in error messages.
Surface ReadPngFromMemory(const void* Data, std::size_t Size, const String& Name);

} // namespace kv::raster
