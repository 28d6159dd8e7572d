/* Draws primitives with the classic GDI into a 32-bit DIB and prints the pixels it changed, as
   the reference our rasterizer is checked against (tests/platform/RasterReferenceTest.cpp).

   Build and run (mingw-w64 and Wine):
     x86_64-w64-mingw32-gcc -O1 -o primitives.exe primitives.c -lgdi32
     wine primitives.exe > primitives.txt

   Every case starts on a white bitmap. Output: a line "case KIND W H ARGS..." naming the call,
   the bitmap size and the call's arguments, then one line per row of the bitmap: '.' white,
   'o' the brush (red), '#' the pen (black), '?' anything else. KIND is one of
     ellipse-nopen    Ellipse(L, T, R, B) with a null pen and a red brush
     ellipse-pen      Ellipse(L, T, R, B) with a black one-pixel pen and a red brush
     line             MoveTo(X1, Y1), LineTo(X2, Y2) with a black one-pixel pen
     polyline         Polyline through N points with a black one-pixel pen
     polygon          Polygon through N points, black pen and red brush (alternate filling)
     polygon-nopen    the same with a null pen */
#include <stdio.h>
#include <string.h>
#include <windows.h>

static HDC Dc;
static HBITMAP Bitmap, FirstBitmap;
static DWORD* Bits;
static int Width, Height;
static HPEN BlackPen, NullPen;
static HBRUSH RedBrush;

static void Sheet(int W, int H) {
  BITMAPINFO Info;
  if (Bitmap) {
    SelectObject(Dc, FirstBitmap);
    DeleteObject(Bitmap);
  }
  ZeroMemory(&Info, sizeof Info);
  Info.bmiHeader.biSize = sizeof Info.bmiHeader;
  Info.bmiHeader.biWidth = W;
  Info.bmiHeader.biHeight = -H; /* top-down */
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  Bitmap = CreateDIBSection(Dc, &Info, DIB_RGB_COLORS, (void**)&Bits, NULL, 0);
  HBITMAP Old = (HBITMAP)SelectObject(Dc, Bitmap);
  if (!FirstBitmap) FirstBitmap = Old;
  Width = W;
  Height = H;
  for (int I = 0; I < W * H; ++I)
    Bits[I] = 0xFFFFFF;
}

static void Print(void) {
  GdiFlush();
  for (int Y = 0; Y < Height; ++Y) {
    for (int X = 0; X < Width; ++X) {
      const DWORD P = Bits[Y * Width + X] & 0xFFFFFF;
      putchar(P == 0xFFFFFF ? '.' : P == 0xFF0000 ? 'o' : P == 0 ? '#' : '?'); /* DIB: 0xRRGGBB */
    }
    putchar('\n');
  }
}

static void EllipseCase(int W, int H, int L, int T, int R, int B, int WithPen) {
  Sheet(W, H);
  SelectObject(Dc, WithPen ? BlackPen : NullPen);
  SelectObject(Dc, RedBrush);
  Ellipse(Dc, L, T, R, B);
  printf("case %s %d %d %d %d %d %d\n", WithPen ? "ellipse-pen" : "ellipse-nopen", W, H, L, T, R,
         B);
  Print();
}

static void LineCase(int W, int H, int X1, int Y1, int X2, int Y2) {
  Sheet(W, H);
  SelectObject(Dc, BlackPen);
  MoveToEx(Dc, X1, Y1, NULL);
  LineTo(Dc, X2, Y2);
  printf("case line %d %d %d %d %d %d\n", W, H, X1, Y1, X2, Y2);
  Print();
}

static void PolyCase(const char* Kind, int W, int H, const POINT* Points, int Count) {
  Sheet(W, H);
  SelectObject(Dc, strcmp(Kind, "polygon-nopen") == 0 ? NullPen : BlackPen);
  SelectObject(Dc, RedBrush);
  SetPolyFillMode(Dc, ALTERNATE);
  if (strcmp(Kind, "polyline") == 0)
    Polyline(Dc, Points, Count);
  else
    Polygon(Dc, Points, Count);
  printf("case %s %d %d %d", Kind, W, H, Count);
  for (int I = 0; I < Count; ++I)
    printf(" %ld %ld", Points[I].x, Points[I].y);
  printf("\n");
  Print();
}

int main(void) {
  Dc = CreateCompatibleDC(NULL);
  BlackPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  NullPen = (HPEN)GetStockObject(NULL_PEN);
  RedBrush = CreateSolidBrush(RGB(255, 0, 0));

  /* Every box from 1 x 1 to 16 x 16 at (2, 2), with and without a pen. */
  for (int WithPen = 0; WithPen <= 1; ++WithPen)
    for (int H = 1; H <= 16; ++H)
      for (int W = 1; W <= 16; ++W)
        EllipseCase(W + 4, H + 4, 2, 2, 2 + W, 2 + H, WithPen);
  /* Flat, tall and large boxes, boxes given the other way round, and boxes reaching beyond
     the bitmap on every side. */
  static const int Boxes[][6] = {
      {13, 9, 2, 2, 11, 7},     {10, 10, 2, 2, 8, 8},      {44, 5, 1, 1, 43, 4},
      {5, 44, 1, 1, 4, 43},     {64, 6, 2, 1, 62, 5},      {40, 40, 1, 1, 39, 39},
      {33, 21, 1, 1, 32, 20},   {26, 18, 1, 2, 25, 17},    {10, 10, 8, 8, 2, 2},
      {20, 12, -6, -4, 14, 10}, {20, 12, 8, -5, 30, 20},   {20, 12, -10, 3, 10, 9},
      {75, 25, -25, -8, 100, 33}, {75, 25, -10, -3, 85, 28}, {100, 40, -33, -13, 133, 53}};
  for (int WithPen = 0; WithPen <= 1; ++WithPen)
    for (unsigned I = 0; I < sizeof Boxes / sizeof Boxes[0]; ++I)
      EllipseCase(Boxes[I][0], Boxes[I][1], Boxes[I][2], Boxes[I][3], Boxes[I][4], Boxes[I][5],
                  WithPen);
  /* The 51 boxes of an elliptic gradient on 75 x 25 (and on 24 x 24), one at a time. */
  static const int Faces[][2] = {{75, 25}, {24, 24}};
  for (unsigned F = 0; F < 2; ++F) {
    const int W = Faces[F][0], H = Faces[F][1];
    const int X0 = -(W / 3), X1 = W + W / 3, Y0 = -(H / 3), Y1 = H + H / 3;
    for (int I = 0; I <= 50; ++I) {
      const int DX = (X1 - X0) * I / 100, DY = (Y1 - Y0) * I / 100;
      EllipseCase(W, H, X0 + DX, Y0 + DY, X1 - DX, Y1 - DY, 0);
    }
  }

  /* Lines from the centre of a 17 x 17 bitmap to every point 7 away, and back. */
  for (int DY = -7; DY <= 7; ++DY)
    for (int DX = -7; DX <= 7; ++DX) {
      if (DX == 0 && DY == 0) continue;
      LineCase(17, 17, 8, 8, 8 + DX, 8 + DY);
      LineCase(17, 17, 8 + DX, 8 + DY, 8, 8);
    }
  /* Longer lines, lines from outside the bitmap, and the ones the button frame draws. */
  static const int Lines[][6] = {{1, -3, 12, 9},  {12, 9, 1, -3},  {0, 0, 13, 5},   {13, 5, 0, 0},
                                 {-5, 2, 14, 9},  {14, 9, -5, 2},  {3, 14, 11, -4}, {11, -4, 3, 14},
                                 {0, 11, 15, 0},  {15, 0, 0, 11},  {2, 1, 7, 13},   {7, 13, 2, 1}};
  for (unsigned I = 0; I < sizeof Lines / sizeof Lines[0]; ++I)
    LineCase(16, 12, Lines[I][0], Lines[I][1], Lines[I][2], Lines[I][3]);

  /* Outlines and fills of polygons, and polylines. */
  static const POINT Arrow[] = {{6, 3}, {12, 3}, {9, 6}};
  static const POINT Slant[] = {{1, 1}, {12, 3}, {14, 10}, {3, 8}};
  static const POINT Star[] = {{0, 2}, {8, 2}, {8, 6}, {2, 6}, {2, 0}, {6, 0}, {6, 8}, {0, 8}};
  static const POINT Kite[] = {{7, 0}, {13, 5}, {7, 11}, {1, 5}};
  static const POINT Thin[] = {{1, 1}, {14, 4}, {2, 3}};
  static const POINT Zigzag[] = {{0, 0}, {5, 3}, {9, 1}, {14, 8}, {3, 10}};
  static const struct {
    const POINT* Points;
    int Count;
  } Polys[] = {{Arrow, 3}, {Slant, 4}, {Star, 8}, {Kite, 4}, {Thin, 3}, {Zigzag, 5}};
  static const char* Kinds[] = {"polygon", "polygon-nopen", "polyline"};
  for (unsigned K = 0; K < 3; ++K)
    for (unsigned I = 0; I < sizeof Polys / sizeof Polys[0]; ++I)
      PolyCase(Kinds[K], 16, 12, Polys[I].Points, Polys[I].Count);
  return 0;
}
