// The demo window as the demo program draws it on the headless screen, compared pixel for pixel
// with the reviewed picture kept in tests/data (the README shows the same file). A change to the
// window's look fails here until the picture is drawn again with
//   cmake --build build-test --target kvdemo_picture
// and the new picture has been looked at and committed with the change.

#include "raster/Png.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using kv::raster::Pixel;
using kv::raster::Surface;

const std::string Reference = KV_SOURCE_DIR "/tests/data/kvdemo-window.png";
const std::string Demo = KV_BINARY_DIR "/demo/kvdemo";

// Runs the demo program with its arguments (no shell between) and gives its exit status, or -1
// when it could not run or did not end normally.
int RunDemo(const std::vector<std::string>& Arguments) {
  std::vector<char*> Argv;
  std::vector<std::string> Words = {Demo};
  Words.insert(Words.end(), Arguments.begin(), Arguments.end());
  for (std::string& W : Words)
    Argv.push_back(W.data());
  Argv.push_back(nullptr);
  pid_t Pid = 0;
  if (posix_spawn(&Pid, Demo.c_str(), nullptr, nullptr, Argv.data(), environ) != 0) return -1;
  int Status = 0;
  if (waitpid(Pid, &Status, 0) != Pid || !WIFEXITED(Status)) return -1;
  return WEXITSTATUS(Status);
}

// What differs between two pictures of the same size, readable in a test's output.
struct TDifference {
  int Count = 0;
  int Left = 0, Top = 0, Right = -1, Bottom = -1; // the box around the differing pixels
  std::vector<std::string> First;                 // the first few, with both colours
};

std::string Hex(Pixel P) {
  std::ostringstream S;
  S << std::hex << std::uppercase << (P & 0xFFFFFFu);
  return "$" + S.str();
}

TDifference Compare(const Surface& Want, const Surface& Got, Surface& Marked) {
  TDifference D;
  Marked = Got;
  for (int Y = 0; Y < Want.Height; ++Y)
    for (int X = 0; X < Want.Width; ++X) {
      const Pixel W = Want.At(X, Y), G = Got.At(X, Y);
      // The diff picture: differing pixels red, the rest faded towards white.
      Marked.At(X, Y) = W != G ? 0x0000FFu : (G >> 1 & 0x7F7F7Fu) + 0x808080u;
      if (W == G) continue;
      if (D.Count++ == 0) {
        D.Left = D.Right = X;
        D.Top = D.Bottom = Y;
      }
      D.Left = std::min(D.Left, X);
      D.Right = std::max(D.Right, X);
      D.Top = std::min(D.Top, Y);
      D.Bottom = std::max(D.Bottom, Y);
      if (D.First.size() < 8)
        D.First.push_back("(" + std::to_string(X) + ", " + std::to_string(Y) + ") is " + Hex(G) +
                          ", the reference has " + Hex(W));
    }
  return D;
}

TEST(DemoPicture, TheDemoWindowMatchesItsReviewedPicture) {
  const std::filesystem::path Folder = KV_BINARY_DIR "/demo-picture";
  std::filesystem::create_directories(Folder);
  const std::string Drawn = (Folder / "kvdemo-window.png").string();
  std::filesystem::remove(Drawn);
  setenv("KV_BACKEND", "headless", 1);
  ASSERT_EQ(RunDemo({"--screenshot", Drawn}), 0) << "kvdemo --screenshot " << Drawn;

  const Surface Want = kv::raster::ReadPng(Reference);
  const Surface Got = kv::raster::ReadPng(Drawn);
  ASSERT_EQ(Got.Width, 366);
  ASSERT_EQ(Got.Height, 208);
  ASSERT_EQ(Want.Width, Got.Width) << Reference;
  ASSERT_EQ(Want.Height, Got.Height) << Reference;

  Surface Marked;
  const TDifference D = Compare(Want, Got, Marked);
  if (D.Count == 0) return;
  const std::string DiffPicture = (Folder / "difference.png").string();
  kv::raster::WritePng(Marked, DiffPicture);
  std::ostringstream Message;
  Message << D.Count << " pixels differ from " << Reference << ", within x " << D.Left << ".."
          << D.Right << ", y " << D.Top << ".." << D.Bottom << ":\n";
  for (const std::string& Line : D.First)
    Message << "  " << Line << '\n';
  Message << "The window as drawn now: " << Drawn << "\nThe differences in red: " << DiffPicture
          << "\nIf the change is intended, draw the picture again with\n"
             "  cmake --build build-test --target kvdemo_picture\n"
             "look at it, and commit it with the change.";
  ADD_FAILURE() << Message.str();
}

} // namespace
