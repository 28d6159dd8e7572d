// Ellipses, lines, polygons and polylines against the pixels the classic drawing code gives for
// the same calls (tests/data/gdi: the program that drew them and its output), and the two
// ellipses measured on the classic platform itself.

#include "Graphics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

using namespace kv;

namespace {

struct TReference {
  String Kind;
  int W = 0, H = 0;
  std::vector<int> Args;
  std::vector<std::string> Rows;
};

std::vector<TReference> ReadReference() {
  std::ifstream In(String(KV_TEST_DATA_DIR) + "/gdi/primitives.txt");
  std::vector<TReference> Cases;
  std::string Line;
  // The reference program writes Windows line ends; they carry nothing.
  const auto Next = [&] {
    if (!std::getline(In, Line)) return false;
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    return true;
  };
  while (Next()) {
    if (Line.rfind("case ", 0) != 0) continue;
    std::istringstream Fields(Line.substr(5));
    TReference R;
    Fields >> R.Kind >> R.W >> R.H;
    for (int V; Fields >> V;)
      R.Args.push_back(V);
    for (int Y = 0; Y < R.H && Next(); ++Y)
      R.Rows.push_back(Line);
    Cases.push_back(R);
  }
  return Cases;
}

// Draws a case as the reference program did and pictures it the same way.
std::vector<std::string> Draw(const TReference& R) {
  TBitmap Bitmap;
  Bitmap.SetSize(R.W, R.H);
  TCanvas* C = Bitmap.Canvas();
  C->Brush()->SetColor(clWhite);
  C->FillRect(Rect(0, 0, R.W, R.H));
  C->Pen()->SetColor(clBlack);
  C->Brush()->SetColor(clRed);
  const bool NoPen = R.Kind.find("nopen") != String::npos;
  C->Pen()->SetStyle(NoPen ? psClear : psSolid);
  std::vector<TPoint> Points;
  for (std::size_t I = 1; I + 1 < R.Args.size(); I += 2)
    Points.push_back(Point(R.Args[I], R.Args[I + 1]));
  if (R.Kind.rfind("ellipse", 0) == 0)
    C->Ellipse(R.Args[0], R.Args[1], R.Args[2], R.Args[3]);
  else if (R.Kind == "line") {
    C->MoveTo(R.Args[0], R.Args[1]);
    C->LineTo(R.Args[2], R.Args[3]);
  } else if (R.Kind == "polyline")
    C->Polyline(Points);
  else
    C->Polygon(Points);
  std::vector<std::string> Rows;
  for (int Y = 0; Y < R.H; ++Y) {
    std::string Row;
    for (int X = 0; X < R.W; ++X) {
      const TColor P = C->Pixels(X, Y);
      Row += P == clWhite ? '.' : P == clRed ? 'o' : P == clBlack ? '#' : '?';
    }
    Rows.push_back(Row);
  }
  return Rows;
}

// The reference draws a few figures that no classic program can rely on: pixels outside the
// ellipse's own box, across whole rows of the bitmap, for some boxes three pixels wide. Those are
// left out here.
bool TrustedReference(const TReference& R) {
  if (R.Kind.rfind("ellipse", 0) != 0) return true;
  const int L = std::min(R.Args[0], R.Args[2]), T = std::min(R.Args[1], R.Args[3]);
  const int Rt = std::max(R.Args[0], R.Args[2]), B = std::max(R.Args[1], R.Args[3]);
  for (int Y = 0; Y < R.H; ++Y)
    for (int X = 0; X < R.W; ++X)
      if (R.Rows[Y][X] != '.' && (X < L || X >= Rt || Y < T || Y >= B)) return false;
  return true;
}

TEST(RasterReference, LinesPolygonsAndPolylinesMatchPixelForPixel) {
  const auto Cases = ReadReference();
  int Compared = 0;
  for (const TReference& R : Cases) {
    if (R.Kind.rfind("ellipse", 0) == 0) continue;
    ++Compared;
    EXPECT_EQ(Draw(R), R.Rows) << R.Kind << " " << ::testing::PrintToString(R.Args);
  }
  EXPECT_GT(Compared, 400) << "the reference file was not read";
}

// Ellipses of every size up to 16 x 16, flat, tall and large ones, narrow and high ones whose
// top and bottom rows stay empty, boxes given the other way round and boxes reaching far beyond
// the bitmap (the elliptic gradient's first boxes).
TEST(RasterReference, EllipsesMatchPixelForPixel) {
  const auto Cases = ReadReference();
  int Compared = 0, Differ = 0;
  for (const TReference& R : Cases) {
    if (R.Kind.rfind("ellipse", 0) != 0 || !TrustedReference(R)) continue;
    ++Compared;
    const auto Drawn = Draw(R);
    if (Drawn == R.Rows) continue;
    ++Differ;
    ADD_FAILURE() << R.Kind << " " << ::testing::PrintToString(R.Args) << "\n"
                  << ::testing::PrintToString(Drawn) << "\nexpected\n"
                  << ::testing::PrintToString(R.Rows);
  }
  EXPECT_GT(Compared, 630) << "the reference file was not read";
}

// The two ellipses measured on the classic platform itself.
TEST(RasterReference, MeasuredClassicEllipses) {
  TReference Round{"ellipse-nopen", 10, 10, {2, 2, 8, 8}, {}};
  EXPECT_EQ(Draw(Round),
            (std::vector<std::string>{"..........", "..........", "....oo....", "...oooo...",
                                      "..oooooo..", "..oooooo..", "...oooo...", "....oo....",
                                      "..........", ".........."}));
  TReference Flat{"ellipse-pen", 13, 9, {2, 2, 11, 7}, {}};
  EXPECT_EQ(Draw(Flat),
            (std::vector<std::string>{".............", ".............", "....#####....",
                                      "...#ooooo#...", "..#ooooooo#..", "...#ooooo#...",
                                      "....#####....", ".............", "............."}));
}

} // namespace
