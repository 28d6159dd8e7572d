// The software rasterizer. Each routine first narrows its work to the clip box, so the cost
// depends on the pixels touched, and does its geometry in 64-bit (128-bit for products), so no
// coordinate, however far out, overflows.
#include "raster/Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kv::raster {

namespace {

using i64 = std::int64_t;
using i128 = __int128;

constexpr Pixel RgbMask = 0x00FFFFFF;

// The clip rectangle narrowed to the surface, as a box.
Box ClipBox(const Surface& Target, const RECT& Clip) {
  return Box{std::max<i64>(Clip.left, 0), std::max<i64>(Clip.top, 0),
             std::min<i64>(Clip.right, Target.Width), std::min<i64>(Clip.bottom, Target.Height)};
}

Box Intersect(const Box& A, const Box& B) {
  return Box{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
             std::min(A.Bottom, B.Bottom)};
}

bool Inside(const Box& B, i64 X, i64 Y) {
  return X >= B.Left && X < B.Right && Y >= B.Top && Y < B.Bottom;
}

i128 FloorDiv(i128 N, i128 D) { // D > 0
  i128 Q = N / D;
  return (N % D != 0 && N < 0) ? Q - 1 : Q;
}

i128 CeilDiv(i128 N, i128 D) { // D > 0
  return -FloorDiv(-N, D);
}

// Solid fills are most of the drawing (faces, gradient bands), so they go at the speed of the
// stores: aligned 16-byte stores, four to a step.
void FillPixels(Pixel* P, i64 Count, Pixel Color) {
#if defined(__SSE2__)
  for (; Count > 0 && (reinterpret_cast<std::uintptr_t>(P) & 15) != 0; --Count)
    *P++ = Color;
  const __m128i Four = _mm_set1_epi32(static_cast<int>(Color));
  for (; Count >= 16; Count -= 16, P += 16) {
    _mm_store_si128(reinterpret_cast<__m128i*>(P), Four);
    _mm_store_si128(reinterpret_cast<__m128i*>(P + 4), Four);
    _mm_store_si128(reinterpret_cast<__m128i*>(P + 8), Four);
    _mm_store_si128(reinterpret_cast<__m128i*>(P + 12), Four);
  }
  for (; Count >= 4; Count -= 4, P += 4)
    _mm_store_si128(reinterpret_cast<__m128i*>(P), Four);
#endif
  for (; Count > 0; --Count)
    *P++ = Color;
}

void ApplySpan(Pixel* Row, i64 From, i64 To, Pixel Color, Rop Op) {
  if (Op == Rop::Copy) {
    FillPixels(Row + From, To - From, Color);
    return;
  }
  for (i64 X = From; X < To; ++X)
    Row[X] = Apply(Op, Row[X], Color);
}

// One pen pixel; a wide pen stamps a square around it.
void PlotPen(Surface& Target, const Box& Clip, i64 X, i64 Y, const LinePen& Pen) {
  if (Pen.Width <= 1) {
    if (!Inside(Clip, X, Y)) return;
    Pixel& P = Target.At(static_cast<int>(X), static_cast<int>(Y));
    P = Pen.Op == Rop::Copy ? Pen.Color : Apply(Pen.Op, P, Pen.Color);
    return;
  }
  const i64 Before = (Pen.Width - 1) / 2;
  Box Square =
      Intersect(Clip, Box{X - Before, Y - Before, X - Before + Pen.Width, Y - Before + Pen.Width});
  for (i64 Row = Square.Top; Row < Square.Bottom; ++Row)
    ApplySpan(Target.Row(static_cast<int>(Row)), Square.Left, Square.Right, Pen.Color, Pen.Op);
}

bool DashOn(std::span<const std::uint8_t> Dashes, i64 Index) {
  if (Dashes.empty()) return true;
  i64 Period = 0;
  for (auto D : Dashes)
    Period += D;
  i64 At = ((Index % Period) + Period) % Period;
  for (std::size_t I = 0; I < Dashes.size(); ++I) {
    if (At < Dashes[I]) return I % 2 == 0;
    At -= Dashes[I];
  }
  return true;
}

// The span of pixel columns [First, Last] whose centres lie inside the ellipse on row Y, or
// First > Last when the row misses it.
struct Span {
  i64 First = 1;
  i64 Last = 0;
};

Span EllipseRow(const Box& Area, i64 Y) {
  if (Y < Area.Top || Y >= Area.Bottom) return {};
  const double CX = (static_cast<double>(Area.Left) + static_cast<double>(Area.Right)) / 2;
  const double CY = (static_cast<double>(Area.Top) + static_cast<double>(Area.Bottom)) / 2;
  const double RX = static_cast<double>(Area.Right - Area.Left) / 2;
  const double RY = static_cast<double>(Area.Bottom - Area.Top) / 2;
  const double NY = (static_cast<double>(Y) + 0.5 - CY) / RY;
  if (NY * NY > 1) return {};
  const double Half = RX * std::sqrt(1 - NY * NY);
  Span S{static_cast<i64>(std::ceil(CX - Half - 0.5)),
         static_cast<i64>(std::floor(CX + Half - 0.5))};
  S.First = std::max(S.First, Area.Left);
  S.Last = std::min(S.Last, Area.Right - 1);
  return S;
}

constexpr std::array<std::uint8_t, 2> Dot{3, 3};
constexpr std::array<std::uint8_t, 2> Dash{18, 6};
constexpr std::array<std::uint8_t, 4> DashDotArr{9, 6, 3, 6};
constexpr std::array<std::uint8_t, 6> DashDotDotArr{9, 3, 3, 3, 3, 3};

} // namespace

std::span<const std::uint8_t> DotPattern() {
  return Dot;
}
std::span<const std::uint8_t> DashPattern() {
  return Dash;
}
std::span<const std::uint8_t> DashDotPattern() {
  return DashDotArr;
}
std::span<const std::uint8_t> DashDotDotPattern() {
  return DashDotDotArr;
}

Box BoxFromExtent(i64 X, i64 Y, i64 W, i64 H) {
  Box B;
  if (W >= 0) {
    B.Left = X;
    B.Right = X + W;
  } else {
    B.Left = X + W + 1;
    B.Right = X + 1;
  }
  if (H >= 0) {
    B.Top = Y;
    B.Bottom = Y + H;
  } else {
    B.Top = Y + H + 1;
    B.Bottom = Y + 1;
  }
  return B;
}

Box Ordered(i64 Left, i64 Top, i64 Right, i64 Bottom) {
  return Box{std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right),
             std::max(Top, Bottom)};
}

Pixel Apply(Rop Op, Pixel Dst, Pixel Src) {
  switch (Op) {
  case Rop::Copy:
    return Src;
  case Rop::Xor:
    return (Dst ^ Src) & RgbMask;
  case Rop::And:
    return Dst & Src & RgbMask;
  case Rop::Or:
    return (Dst | Src) & RgbMask;
  case Rop::Invert:
    return ~Dst & RgbMask;
  case Rop::NotCopy:
    return ~Src & RgbMask;
  case Rop::Black:
    return 0;
  case Rop::White:
    return RgbMask;
  case Rop::Nop:
    break;
  }
  return Dst;
}

void FillBox(Surface& Target, const RECT& Clip, const Box& Area, Pixel Color, Rop Op) {
  const Box B = Intersect(ClipBox(Target, Clip), Area);
  if (B.Empty()) return;
  for (i64 Y = B.Top; Y < B.Bottom; ++Y)
    ApplySpan(Target.Row(static_cast<int>(Y)), B.Left, B.Right, Color, Op);
}

void DrawLine(Surface& Target, const RECT& Clip, Point64 A, Point64 B, const LinePen& Pen,
              i64& Phase) {
  const i64 DX = B.X - A.X, DY = B.Y - A.Y;
  const i64 Steps = std::max(DX < 0 ? -DX : DX, DY < 0 ? -DY : DY);
  const i64 StartPhase = Phase;
  Phase += Steps;
  if (Steps == 0) return;
  const bool XMajor = (DX < 0 ? -DX : DX) >= (DY < 0 ? -DY : DY);
  const i64 Major0 = XMajor ? A.X : A.Y, Minor0 = XMajor ? A.Y : A.X;
  const i64 MajorDir = (XMajor ? DX : DY) < 0 ? -1 : 1;
  const i64 MinorDelta = XMajor ? DY : DX;

  // Only the steps whose major coordinate lies in the clip box (widened by a wide pen) matter.
  const Box C = ClipBox(Target, Clip);
  const i64 Reach = Pen.Width > 1 ? Pen.Width : 0;
  const i64 Lo = (XMajor ? C.Left : C.Top) - Reach, Hi = (XMajor ? C.Right : C.Bottom) + Reach;
  if (Lo >= Hi) return;
  i64 First, Last;
  if (MajorDir > 0) {
    First = Lo - Major0;
    Last = Hi - 1 - Major0;
  } else {
    First = Major0 - (Hi - 1);
    Last = Major0 - Lo;
  }
  First = std::max<i64>(First, 0);
  Last = std::min(Last, Steps - 1);
  if (First > Last) return;
  // A thin solid line along a row or a column (every frame and edge) is one span.
  if (MinorDelta == 0 && Pen.Width <= 1 && Pen.Dashes.empty()) {
    if (Minor0 < (XMajor ? C.Top : C.Left) || Minor0 >= (XMajor ? C.Bottom : C.Right)) return;
    const i64 From = MajorDir > 0 ? Major0 + First : Major0 - Last;
    const i64 To = (MajorDir > 0 ? Major0 + Last : Major0 - First) + 1;
    if (XMajor) {
      ApplySpan(Target.Row(static_cast<int>(Minor0)), From, To, Pen.Color, Pen.Op);
      return;
    }
    for (i64 Y = From; Y < To; ++Y) {
      Pixel& P = Target.At(static_cast<int>(Minor0), static_cast<int>(Y));
      P = Pen.Op == Rop::Copy ? Pen.Color : Apply(Pen.Op, P, Pen.Color);
    }
    return;
  }
  // Step K lies at Minor0 + ceil((2 K MinorDelta - Steps) / (2 Steps)): rounded to the nearest
  // pixel, halves towards the smaller coordinate whichever way the line runs, as the classic
  // platform draws them. The quotient is worked out once for the first step and then carried
  // along with its remainder, which stays in [0, 2 Steps), so no step divides.
  const i64 Divisor = 2 * Steps, Advance = 2 * MinorDelta; // |Advance| <= Divisor
  const i128 Numerator = static_cast<i128>(2) * First * MinorDelta - Steps;
  i64 Offset = static_cast<i64>(CeilDiv(Numerator, Divisor));
  i64 Remainder = static_cast<i64>(static_cast<i128>(Offset) * Divisor - Numerator);
  for (i64 K = First; K <= Last; ++K) {
    if (DashOn(Pen.Dashes, StartPhase + K)) {
      const i64 Minor = Minor0 + Offset, Major = Major0 + K * MajorDir;
      PlotPen(Target, C, XMajor ? Major : Minor, XMajor ? Minor : Major, Pen);
    }
    Remainder -= Advance;
    if (Remainder < 0) {
      ++Offset;
      Remainder += Divisor;
    } else if (Remainder >= Divisor) {
      --Offset;
      Remainder -= Divisor;
    }
  }
}

void DrawPolyline(Surface& Target, const RECT& Clip, std::span<const Point64> Points,
                  const LinePen& Pen) {
  i64 Phase = 0;
  for (std::size_t I = 1; I < Points.size(); ++I)
    DrawLine(Target, Clip, Points[I - 1], Points[I], Pen, Phase);
}

void FillPolygon(Surface& Target, const RECT& Clip, std::span<const Point64> Points, Pixel Color) {
  if (Points.size() < 3) return;
  i64 MinY = Points[0].Y, MaxY = Points[0].Y;
  for (const auto& P : Points) {
    MinY = std::min(MinY, P.Y);
    MaxY = std::max(MaxY, P.Y);
  }
  const Box C = ClipBox(Target, Clip);
  const i64 Top = std::max(MinY, C.Top), Bottom = std::min(MaxY, C.Bottom);
  std::vector<i64> Crossings;
  for (i64 Y = Top; Y < Bottom; ++Y) {
    Crossings.clear();
    for (std::size_t I = 0; I < Points.size(); ++I) {
      Point64 P = Points[I], Q = Points[(I + 1) % Points.size()];
      if (P.Y == Q.Y) continue;
      if (P.Y > Q.Y) std::swap(P, Q);
      if (Y < P.Y || Y >= Q.Y) continue;
      // The first pixel column at or right of the edge on this row.
      const i128 Num =
          static_cast<i128>(P.X) * (Q.Y - P.Y) + static_cast<i128>(Y - P.Y) * (Q.X - P.X);
      Crossings.push_back(static_cast<i64>(CeilDiv(Num, Q.Y - P.Y)));
    }
    std::sort(Crossings.begin(), Crossings.end());
    Pixel* Row = Target.Row(static_cast<int>(Y));
    for (std::size_t I = 0; I + 1 < Crossings.size(); I += 2) {
      const i64 From = std::max(Crossings[I], C.Left), To = std::min(Crossings[I + 1], C.Right);
      if (From < To) ApplySpan(Row, From, To, Color, Rop::Copy);
    }
  }
}

namespace {

// Boxes up to this size in either direction are traced exactly; larger ones (which only far-away
// coordinates produce) take the pixel-centre rule, whose cost does not grow with the box.
constexpr i64 TracedEllipseLimit = i64{1} << 20;

// The classic outline of an ellipse, one quadrant traced in half pixels from the centre: A and B
// are the box's width and height less one, so the outline's extreme pixels lie on the box's
// edges. The trace starts on the middle row at the box's side and walks towards the top, each
// step moving out a row, in a column, or both, as an error term of the curve decides. Where the
// error calls for the column step only once the row step is made, the two are taken one after
// the other and the pixel between them is drawn too. The walk ends once it passes the centre
// column, which leaves the top rows of a box a few pixels wide and many times higher empty, as
// the classic drawing code does. Each row of the quadrant gets one run of outline pixels, [Lo, Hi]
// in half-pixel offsets from the centre, indexed from the middle row outwards.
struct Quadrant {
  std::vector<std::pair<i64, i64>> Runs;
};

Quadrant TraceQuadrant(i64 A, i64 B) {
  Quadrant Q;
  Q.Runs.assign(static_cast<std::size_t>(B / 2 + 1), {-1, -1});
  const auto Put = [&](i64 X, i64 Y) {
    if (Y > B) return;
    auto& R = Q.Runs[static_cast<std::size_t>((Y - B % 2) / 2)];
    if (R.first < 0) R = {X, X};
    R.first = std::min(R.first, X);
    R.second = std::max(R.second, X);
  };
  // Two rows or columns or fewer: every point of the box lies on the outline.
  if (A <= 1 || B <= 1) {
    for (i64 Y = B % 2; Y <= B; Y += 2)
      for (i64 X : {A % 2, A})
        Put(X, Y);
    return Q;
  }
  // The error terms of the curve B^2 X^2 + A^2 Y^2 = A^2 B^2 and their growth per step, scaled so
  // that they stay whole numbers.
  const i128 AA = static_cast<i128>(A) * A, BB = static_cast<i128>(B) * B;
  i128 StepX = 4 * (1 - A) * BB, StepY = 4 * (B % 2 + 1) * AA;
  i128 Err = StepX + StepY + (B % 2) * AA;
  i64 X = A, Y = B % 2;
  // Rows only move outwards, so nothing beyond the top row can add to the outline.
  while (X >= 0 && Y <= B) {
    Put(X, Y);
    const i128 Before = 2 * Err;
    const bool RowStep = Before <= StepY;
    if (RowStep) {
      Y += 2;
      StepY += 8 * AA;
      Err += StepY;
    }
    const bool Diagonal = Before >= StepX;
    if (!Diagonal && 2 * Err <= StepY) continue;
    if (!Diagonal && RowStep) Put(X, Y);
    X -= 2;
    StepX += 8 * BB;
    Err += StepX;
  }
  return Q;
}

// The ellipse by pixel centres: those inside it are filled, those with a horizontal or vertical
// neighbour outside take the pen.
void DrawEllipseByCentres(Surface& Target, const Box& C, const Box& Area, const Pixel* Fill,
                          const LinePen* Pen) {
  const i64 Top = std::max(Area.Top, C.Top), Bottom = std::min(Area.Bottom, C.Bottom);
  for (i64 Y = Top; Y < Bottom; ++Y) {
    const Span Here = EllipseRow(Area, Y);
    if (Here.First > Here.Last) continue;
    const Span Above = EllipseRow(Area, Y - 1), Below = EllipseRow(Area, Y + 1);
    Span Inner{std::max({Here.First + 1, Above.First, Below.First}),
               std::min({Here.Last - 1, Above.Last, Below.Last})};
    if (!Pen) Inner = Here;
    Pixel* Row = Target.Row(static_cast<int>(Y));
    if (Fill && Inner.First <= Inner.Last) {
      const i64 From = std::max(Inner.First, C.Left), To = std::min(Inner.Last + 1, C.Right);
      if (From < To) ApplySpan(Row, From, To, *Fill, Rop::Copy);
    }
    if (!Pen) continue;
    const i64 From = std::max(Here.First, C.Left), To = std::min(Here.Last + 1, C.Right);
    for (i64 X = From; X < To; ++X)
      if (X < Inner.First || X > Inner.Last) PlotPen(Target, C, X, Y, *Pen);
  }
}

} // namespace

void DrawEllipse(Surface& Target, const RECT& Clip, const Box& Area, const Pixel* Fill,
                 const LinePen* Pen) {
  if (Area.Empty()) return;
  const i64 W = Area.Right - Area.Left, H = Area.Bottom - Area.Top;
  const Box C = ClipBox(Target, Clip);
  const i64 Top = std::max(Area.Top, C.Top), Bottom = std::min(Area.Bottom, C.Bottom);
  if (W > TracedEllipseLimit || H > TracedEllipseLimit)
    return DrawEllipseByCentres(Target, C, Area, Fill, Pen);
  // The classic platform draws nothing for a one-pixel box, and without a pen fills a box one
  // or two pixels wide or high as the rectangle one pixel smaller; larger boxes fill the same
  // figure the pen outlines.
  if (W == 1 && H == 1) return;
  if (!Pen && (W <= 2 || H <= 2)) {
    if (W > 1 && H > 1)
      FillBox(Target, Clip, Box{Area.Left, Area.Top, Area.Right - 1, Area.Bottom - 1}, *Fill);
    return;
  }
  if (Top >= Bottom) return;
  const i64 A = W - 1, B = H - 1;
  const i64 CX2 = Area.Left + Area.Right - 1, CY2 = Area.Top + Area.Bottom - 1;
  const Quadrant Q = TraceQuadrant(A, B);
  for (i64 Y = Top; Y < Bottom; ++Y) {
    const i64 Offset = 2 * Y - CY2 < 0 ? CY2 - 2 * Y : 2 * Y - CY2;
    const auto [Lo, Hi] = Q.Runs[static_cast<std::size_t>((Offset - B % 2) / 2)];
    if (Lo < 0) continue;
    const i64 OuterLeft = (CX2 - Hi) / 2, InnerLeft = (CX2 - Lo) / 2;
    const i64 InnerRight = (CX2 + Lo) / 2, OuterRight = (CX2 + Hi) / 2;
    Pixel* Row = Target.Row(static_cast<int>(Y));
    const auto Paint = [&](i64 From, i64 To, Pixel Color) { // inclusive
      From = std::max(From, C.Left);
      To = std::min(To + 1, C.Right);
      if (From < To) ApplySpan(Row, From, To, Color, Rop::Copy);
    };
    if (!Pen) {
      Paint(OuterLeft, OuterRight, *Fill);
      continue;
    }
    if (Fill) Paint(InnerLeft + 1, InnerRight - 1, *Fill);
    // Runs that meet across the middle are drawn once, so an XOR pen shows them.
    const auto PenRun = [&](i64 From, i64 To) {
      for (i64 X = std::max(From, C.Left - Pen->Width); X <= std::min(To, C.Right + Pen->Width);
           ++X)
        PlotPen(Target, C, X, Y, *Pen);
    };
    PenRun(OuterLeft, InnerLeft);
    PenRun(std::max(InnerRight, InnerLeft + 1), OuterRight);
  }
}

void DrawFrame(Surface& Target, const RECT& Clip, const Box& Area, const LinePen& Pen) {
  if (Area.Empty()) return;
  const i64 R = Area.Right - 1, B = Area.Bottom - 1;
  i64 Phase = 0;
  // A frame one pixel wide or high is a single line, drawn once so an XOR pen shows it.
  if (R == Area.Left || B == Area.Top) {
    DrawLine(Target, Clip, {Area.Left, Area.Top}, {R + (B == Area.Top), B + (B != Area.Top)}, Pen,
             Phase);
    return;
  }
  const Point64 Path[] = {
      {Area.Left, Area.Top}, {R, Area.Top}, {R, B}, {Area.Left, B}, {Area.Left, Area.Top}};
  DrawPolyline(Target, Clip, Path, Pen);
}

void FillBoxCheckered(Surface& Target, const RECT& Clip, const Box& Area, Pixel Color, Rop Op,
                      Point64 Anchor) {
  const Box B = Intersect(ClipBox(Target, Clip), Area);
  if (B.Empty()) return;
  for (i64 Y = B.Top; Y < B.Bottom; ++Y) {
    Pixel* Row = Target.Row(static_cast<int>(Y));
    // The first pixel of the row that lies on the pattern; every second one from there.
    const i64 First = B.Left + (((B.Left - Anchor.X) + (Y - Anchor.Y)) & 1);
    for (i64 X = First; X < B.Right; X += 2)
      Row[X] = Apply(Op, Row[X], Color) & RgbMask;
  }
}

void InvertFocusRing(Surface& Target, const RECT& Clip, const Box& Area, Point64 Anchor) {
  CheckeredRing(Target, Clip, Area, RgbMask, Rop::Xor, Anchor);
}

void CheckeredRing(Surface& Target, const RECT& Clip, const Box& Area, Pixel Color, Rop Op,
                   Point64 Anchor) {
  if (Area.Empty()) return;
  auto InvertCheckered = [&](const Box& Part) {
    FillBoxCheckered(Target, Clip, Part, Color, Op, Anchor);
  };
  // Top and bottom rows, then the sides between them, so no pixel is inverted twice.
  InvertCheckered({Area.Left, Area.Top, Area.Right, Area.Top + 1});
  if (Area.Bottom - 1 > Area.Top)
    InvertCheckered({Area.Left, Area.Bottom - 1, Area.Right, Area.Bottom});
  InvertCheckered({Area.Left, Area.Top + 1, Area.Left + 1, Area.Bottom - 1});
  if (Area.Right - 1 > Area.Left)
    InvertCheckered({Area.Right - 1, Area.Top + 1, Area.Right, Area.Bottom - 1});
}

void Blit(Surface& Target, const RECT& Clip, i64 X, i64 Y, i64 W, i64 H, const Surface& Source,
          i64 SX, i64 SY, Rop Op) {
  if (W <= 0 || H <= 0) return;
  // The destination box, cut to the clip and to what the source has.
  Box To = Intersect(ClipBox(Target, Clip), Box{X, Y, X + W, Y + H});
  To = Intersect(To, Box{X - SX, Y - SY, X - SX + Source.Width, Y - SY + Source.Height});
  if (To.Empty()) return;
  const i64 OffX = SX - X, OffY = SY - Y;
  const i64 Width = To.Right - To.Left;
  // Rows run against the direction of a move within one surface, so none is read after it
  // was overwritten; within a row, memmove and a temporary copy do the same.
  const bool Upwards = &Source == &Target && OffY < 0;
  std::vector<Pixel> Temp;
  for (i64 I = 0; I < To.Bottom - To.Top; ++I) {
    const i64 Row = Upwards ? To.Bottom - 1 - I : To.Top + I;
    Pixel* D = Target.Row(static_cast<int>(Row)) + To.Left;
    const Pixel* S = Source.Row(static_cast<int>(Row + OffY)) + To.Left + OffX;
    if (Op == Rop::Copy) {
      std::memmove(D, S, static_cast<std::size_t>(Width) * sizeof(Pixel));
      continue;
    }
    if (&Source == &Target) {
      Temp.assign(S, S + Width);
      S = Temp.data();
    }
    for (i64 K = 0; K < Width; ++K)
      D[K] = Apply(Op, D[K], S[K]);
  }
}

void StretchBlit(Surface& Target, const RECT& Clip, const Box& To, const Surface& Source,
                 const Box& From, const Pixel* Transparent) {
  if (To.Empty() || From.Empty()) return;
  const Box B = Intersect(ClipBox(Target, Clip), To);
  const i128 W = To.Right - To.Left, H = To.Bottom - To.Top;
  const i128 SW = From.Right - From.Left, SH = From.Bottom - From.Top;
  for (i64 Y = B.Top; Y < B.Bottom; ++Y) {
    // The source row under the centre of this destination row.
    const i64 SY =
        From.Top + static_cast<i64>((2 * static_cast<i128>(Y - To.Top) + 1) * SH / (2 * H));
    if (SY < 0 || SY >= Source.Height) continue;
    const Pixel* S = Source.Row(static_cast<int>(SY));
    Pixel* D = Target.Row(static_cast<int>(Y));
    for (i64 X = B.Left; X < B.Right; ++X) {
      const i64 SX =
          From.Left + static_cast<i64>((2 * static_cast<i128>(X - To.Left) + 1) * SW / (2 * W));
      if (SX < 0 || SX >= Source.Width || (Transparent && S[SX] == *Transparent)) continue;
      D[X] = S[SX];
    }
  }
}

} // namespace kv::raster
