/*
 * Checks the PNG reader and writer from outside. A small surface is written to a temporary file
 * and read back, then each failing read or write must raise EInOutError whose message contains the
 * file name, or the label given for memory input. Damaged data is built by writing a good image,
 * reading its bytes and patching the header with PutBigEndian and a fresh CRC, so that only the
 * reader's own checks can reject it.
 */
#include "raster/Png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

using namespace kv;

using kv::raster::Pixel;
using kv::raster::ReadPng;
using kv::raster::ReadPngFromMemory;
using kv::raster::Surface;
using kv::raster::WritePng;

namespace {

// A file name in the test's temporary folder, removed when the test ends.
struct TempFile {
  std::filesystem::path Path;
  explicit TempFile(const char* Name)
      : Path(std::filesystem::path(testing::TempDir()) /
             (std::to_string(::getpid()) + "-" + Name)) {}
  // Removing a file that was never created returns false rather than failing, so the error-path
  // cases that never write are fine.
  ~TempFile() { std::filesystem::remove(Path); }
  String Name() const { return Path.string(); }
};

std::vector<unsigned char> ReadBytes(const String& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void WriteBytes(const String& Path, const std::vector<unsigned char>& Bytes) {
  std::ofstream(Path, std::ios::binary)
      .write(reinterpret_cast<const char*>(Bytes.data()), static_cast<long>(Bytes.size()));
}

// Writes the value most significant byte first, into At to At+3; for example 100000 (0x000186A0)
// becomes 00 01 86 A0.
void PutBigEndian(std::vector<unsigned char>& Bytes, std::size_t At, std::uint32_t Value) {
  for (int I = 0; I < 4; ++I)
    Bytes[At + I] = static_cast<unsigned char>(Value >> (24 - 8 * I));
}

} // namespace

TEST(Png, WrittenPixelsReadBackExactly) {
  // Every channel distinct, so a swapped red and blue or a shifted row shows.
  Surface Image(3, 2);
  const Pixel Colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF, 0x000000};
  // Pixels is row-major with width 3, so the third colour lands at At(2, 0).
  std::copy(std::begin(Colours), std::end(Colours), Image.Pixels.begin());
  TempFile File("roundtrip.png");
  WritePng(Image, File.Name());

  const Surface Back = ReadPng(File.Name());
  ASSERT_EQ(Back.Width, 3);
  ASSERT_EQ(Back.Height, 2);
  EXPECT_EQ(Back.Pixels, Image.Pixels);
  EXPECT_EQ(Back.At(2, 0), 0xFF0000u); // blue stays blue
}

TEST(Png, FailuresRaiseInOutErrorsNamingTheFile) {
  TempFile NotPng("not-a-png.png");
  std::ofstream(NotPng.Name()) << "plain text, not an image";
  const String Missing = testing::TempDir() + "/no-such-dir/image.png";

  struct Case {
    const char* What;
    std::function<void()> Run;
    String Named;
  };
  // Each case pairs an action with the text its error message must contain; for memory input that
  // text is the label argument.
  const Case Cases[] = {
      {"read a missing file", [&] { ReadPng(Missing); }, Missing},
      {"read a text file", [&] { ReadPng(NotPng.Name()); }, NotPng.Name()},
      {"write into a missing folder", [&] { WritePng(Surface(2, 2), Missing); }, Missing},
      {"write an empty image", [&] { WritePng(Surface(), NotPng.Name()); }, NotPng.Name()},
      {"read no bytes", [] { ReadPngFromMemory(nullptr, 0, "memory"); }, "memory"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    try {
      C.Run();
      // Reached only when Run returns normally; an exception of another type escapes the loop and
      // fails the test.
      ADD_FAILURE() << "no exception";
    } catch (const EInOutError& E) {
      EXPECT_NE(E.Message().find(C.Named), String::npos) << E.Message();
    }
  }
}

TEST(Png, DamagedDataIsRejected) {
  TempFile File("damaged.png");
  WritePng(Surface(8, 8, 0x336699), File.Name());
  const std::vector<unsigned char> Good = ReadBytes(File.Name());

  // Cut short inside the image data.
  EXPECT_THROW(ReadPngFromMemory(Good.data(), Good.size() - 20, "truncated"), EInOutError);

  // A header claiming a huge image, with a valid checksum so only the size check can stop it
  // before the pixel buffer is allocated.
  std::vector<unsigned char> Huge = Good;
  // IHDR's type sits at bytes 12 to 15, width at 16 and height at 20, and its CRC covers the type
  // plus 13 data bytes, 17 in all, stored at 12 + 17 = 29.
  constexpr std::size_t Ihdr = 12; // after the signature and the chunk length
  PutBigEndian(Huge, Ihdr + 4, 100000);
  PutBigEndian(Huge, Ihdr + 8, 100000);
  PutBigEndian(Huge, Ihdr + 17, static_cast<std::uint32_t>(crc32(0, Huge.data() + Ihdr, 17)));
  WriteBytes(File.Name(), Huge);
  try {
    ReadPng(File.Name());
    ADD_FAILURE() << "no exception";
  } catch (const EInOutError& E) {
    // The reader must report the claimed size as WIDTHxHEIGHT.
    EXPECT_NE(E.Message().find("100000x100000"), String::npos) << E.Message();
  }
}
