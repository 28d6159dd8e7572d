// The drawing subset of Win32 on our device contexts: logical coordinates become the surface's
// logical pixels here (DeviceDrawing puts those on device pixels), and the context's pen, brush
// and text state become rasterizer arguments.
#include "Win32.h"

#include "raster/DeviceDrawing.h"
#include "raster/Raster.h"
#include "text/DrawText.h"
#include "text/TextEngine.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

using kv::raster::Box;
using kv::raster::Ink;
using kv::raster::LogicalFigure;
using kv::raster::Point64;
using kv::raster::Rop;

namespace {

// Wider pens cost the square of their width per pixel; beyond this they are drawn this wide.
constexpr int MaxPenWidth = 64;

// A context without a target surface has nothing to draw on, so every drawing call returns FALSE
// for it. Calls that only change the context's state (MoveToEx, SetTextColor, SetBkColor,
// SetBkMode) need nothing more than a non-null context.
bool Usable(HDC DC) {
  return DC && DC->Target;
}

// A logical coordinate of the context on its surface (in the surface's logical pixels).
Point64 ToSurface(HDC DC, std::int64_t X, std::int64_t Y) {
  // The sum is taken in 64 bits, so an int coordinate plus an origin near the int limit cannot
  // overflow. For example, origin (10, 20) and point (5, 5) give (15, 25).
  return Point64{X + DC->Origin.x, Y + DC->Origin.y};
}

Box OrderedBox(HDC DC, int Left, int Top, int Right, int Bottom) {
  // Both corners are moved onto the surface before the box is built, so the box is in the
  // surface's logical pixels, not the context's coordinates.
  const Point64 A = ToSurface(DC, Left, Top), B = ToSurface(DC, Right, Bottom);
  return kv::raster::Ordered(A.X, A.Y, B.X, B.Y);
}

Rop PenRop(kv::PenMode Mode) {
  switch (Mode) {
  case kv::PenMode::Copy:
    return Rop::Copy;
  case kv::PenMode::Xor:
    return Rop::Xor;
  case kv::PenMode::Not:
    return Rop::Invert;
  case kv::PenMode::NotCopy:
    return Rop::NotCopy;
  case kv::PenMode::Black:
    return Rop::Black;
  case kv::PenMode::White:
    return Rop::White;
  case kv::PenMode::Nop:
    break;
  }
  // PenMode::Nop, and any value the switch does not list, falls through to Rop::Nop.
  return Rop::Nop;
}

std::span<const std::uint8_t> PenDashes(kv::PenStyle Style) {
  switch (Style) {
  case kv::PenStyle::Dot:
    return kv::raster::DotPattern();
  case kv::PenStyle::Dash:
    return kv::raster::DashPattern();
  case kv::PenStyle::DashDot:
    return kv::raster::DashDotPattern();
  case kv::PenStyle::DashDotDot:
    return kv::raster::DashDotDotPattern();
  default:
    // Solid and any unlisted style give an empty span, which MakePen takes as a plain line of the
    // pen's own width.
    return {};
  }
}

// The context's pen for the rasterizer, or nothing for a clear pen. Styled pens are one pixel
// wide, as on the classic platform.
bool MakePen(HDC DC, kv::raster::LinePen& Pen) {
  // A clear pen returns false before Pen is filled in, so callers must check the result before
  // they draw with it.
  if (DC->Pen.Style == kv::PenStyle::Clear) return false;
  // The top byte of the COLORREF is cleared, so only the RGB part reaches the rasterizer.
  Pen.Color = DC->Pen.Color & 0x00FFFFFF;
  Pen.Op = PenRop(DC->Pen.Mode);
  Pen.Dashes = PenDashes(DC->Pen.Style);
  // For example, width 0 becomes 1, width 200 becomes 64, and a dashed pen of width 5 is drawn 1
  // wide.
  Pen.Width = Pen.Dashes.empty() ? std::clamp(DC->Pen.Width, 1, MaxPenWidth) : 1;
  return true;
}

Point64 Shift(Point64 P, Point64 By) {
  return Point64{P.X + By.X, P.Y + By.Y};
}

std::vector<Point64> Shift(std::span<const Point64> Points, Point64 By) {
  // The points are copied, so each Draw callback shifts by its own offset and the caller's path
  // stays as it was.
  std::vector<Point64> Result(Points.begin(), Points.end());
  for (Point64& P : Result)
    P = Shift(P, By);
  return Result;
}

Box Shift(const Box& B, Point64 By) {
  return Box{B.Left + By.X, B.Top + By.Y, B.Right + By.X, B.Bottom + By.Y};
}

// A figure's box with room for a wide pen on every side.
Box Widened(const Box& B, std::int64_t Margin) {
  return Box{B.Left - Margin, B.Top - Margin, B.Right + Margin, B.Bottom + Margin};
}

// The pen with another ink (a figure's stand-in colour on its mask).
kv::raster::LinePen Inked(kv::raster::LinePen Pen, const Ink& I) {
  Pen.Color = I.Color;
  Pen.Op = I.Op;
  return Pen;
}

bool SolidBrush(HDC DC, HBRUSH Brush) {
  // Only a Solid brush counts as filling here. Other styles, such as Halftone, are painted only
  // through PatBlt.
  return Brush->Style == kv::BrushStyle::Solid;
}

std::vector<Point64> SurfacePoints(HDC DC, const POINT* Points, int Count, bool Close) {
  std::vector<Point64> Result;
  Result.reserve(static_cast<std::size_t>(Count) + 1);
  for (int I = 0; I < Count; ++I)
    Result.push_back(ToSurface(DC, Points[I].x, Points[I].y));
  // Close repeats the first point so the outline ends where it began; the reserve of Count + 1
  // leaves room for it. Polygon drops that point again for the fill.
  if (Close && Count > 0) Result.push_back(Result.front());
  return Result;
}

// Rectangle arithmetic wraps around like the classic platform's instead of overflowing.
LONG Shifted(LONG Value, std::int64_t By) {
  // With a 32-bit LONG, the sum wraps through uint32. For example, INT32_MAX shifted by 1 becomes
  // INT32_MIN.
  return static_cast<LONG>(static_cast<std::uint32_t>(static_cast<std::int64_t>(Value) + By));
}

std::string_view TextOf(const char* Text, int Count) {
  if (!Text) return {};
  // A negative Count means the text ends at its terminating zero. A null Text is empty whatever
  // Count says.
  return Count < 0 ? std::string_view(Text)
                   : std::string_view(Text, static_cast<std::size_t>(Count));
}

} // namespace

// Rounds half away from zero. For example, MulDiv(5, 1, 2) is 3 and MulDiv(-5, 1, 2) is -3. A zero
// denominator or a result outside the int range gives -1. The product of two ints always fits in
// 64 bits.
int MulDiv(int Number, int Numerator, int Denominator) {
  if (Denominator == 0) return -1;
  const std::int64_t Product = static_cast<std::int64_t>(Number) * Numerator;
  const std::int64_t Den = Denominator;
  const bool Negative = (Product < 0) != (Den < 0);
  const std::int64_t P = Product < 0 ? -Product : Product, D = Den < 0 ? -Den : Den;
  const std::int64_t Q = (P + D / 2) / D;
  const std::int64_t Result = Negative ? -Q : Q;
  if (Result > INT32_MAX || Result < INT32_MIN) return -1;
  return static_cast<int>(Result);
}

BOOL SetRect(RECT* R, int Left, int Top, int Right, int Bottom) {
  if (!R) return FALSE;
  *R = RECT{Left, Top, Right, Bottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* R) {
  return SetRect(R, 0, 0, 0, 0);
}

BOOL IsRectEmpty(const RECT* R) {
  // A null rectangle counts as empty, and so does one whose right equals its left.
  return !R || R->right <= R->left || R->bottom <= R->top;
}

BOOL PtInRect(const RECT* R, POINT P) {
  // The right and bottom edges are outside. For example, in {0, 0, 10, 10} the point (10, 5) is
  // not inside.
  return R && P.x >= R->left && P.x < R->right && P.y >= R->top && P.y < R->bottom;
}

BOOL OffsetRect(RECT* R, int DX, int DY) {
  if (!R) return FALSE;
  R->left = Shifted(R->left, DX);
  R->right = Shifted(R->right, DX);
  R->top = Shifted(R->top, DY);
  R->bottom = Shifted(R->bottom, DY);
  return TRUE;
}

BOOL InflateRect(RECT* R, int DX, int DY) {
  if (!R) return FALSE;
  // DX is negated in 64 bits, so an INT_MIN inflation cannot overflow before the wrap.
  R->left = Shifted(R->left, -static_cast<std::int64_t>(DX));
  R->right = Shifted(R->right, DX);
  R->top = Shifted(R->top, -static_cast<std::int64_t>(DY));
  R->bottom = Shifted(R->bottom, DY);
  return TRUE;
}

BOOL IntersectRect(RECT* Dest, const RECT* A, const RECT* B) {
  if (!Dest || !A || !B) return FALSE;
  *Dest = Intersection(*A, *B);
  return IsRectEmpty(Dest) ? FALSE : TRUE;
}

BOOL BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY, DWORD Op) {
  if (!Usable(Dest) || !Usable(Source)) return FALSE;
  Rop R;
  // Only these four raster operations are supported; any other returns FALSE without drawing.
  switch (Op) {
  case SRCCOPY:
    R = Rop::Copy;
    break;
  case SRCINVERT:
    R = Rop::Xor;
    break;
  case SRCAND:
    R = Rop::And;
    break;
  case SRCPAINT:
    R = Rop::Or;
    break;
  default:
    return FALSE;
  }
  const Point64 To = ToSurface(Dest, X, Y), From = ToSurface(Source, SX, SY);
  // Logical pixels become device pixels by each context's Scale. For example, at scale 2 a logical
  // X of 3 (after the origin) is device column 6.
  const std::int64_t N = Dest->Scale, M = Source->Scale;
  if (N == M) {
    kv::raster::Blit(*Dest->Target, kv::raster::DeviceClip(*Dest, Dest->Clip), To.X * N, To.Y * N,
                     Width * N, Height * N, *Source->Target, From.X * M, From.Y * M, R);
  } else if (R == Rop::Copy && Width > 0 && Height > 0) {
    // Between scales (a bitmap of logical pixels onto a form's device pixels) each pixel is
    // magnified or sampled, as StretchBlt does.
    kv::raster::StretchBlit(
        *Dest->Target, kv::raster::DeviceClip(*Dest, Dest->Clip),
        Box{To.X * N, To.Y * N, (To.X + Width) * N, (To.Y + Height) * N}, *Source->Target,
        Box{From.X * M, From.Y * M, (From.X + Width) * M, (From.Y + Height) * M});
  }
  return TRUE;
}

namespace {

BOOL PatBltWith(HDC DC, HBRUSH Brush, int X, int Y, int Width, int Height, DWORD Op) {
  if (!Usable(DC)) return FALSE;
  const Point64 At = ToSurface(DC, X, Y);
  // The area runs from the moved position over Width by Height.
  const Box Area = kv::raster::BoxFromExtent(At.X, At.Y, Width, Height);
  const kv::raster::Pixel Color = Brush->Color & 0x00FFFFFF;
  switch (Op) {
  case PATCOPY:
  case PATINVERT:
    // A solid brush fills the whole area. For a Halftone brush, PATCOPY first paints the area
    // black and then copies the checkered colour over it, while PATINVERT xors only the checkered
    // pixels. Any other brush style draws nothing but still returns TRUE.
    if (SolidBrush(DC, Brush)) {
      kv::raster::FillLogical(*DC, DC->Clip, Area, Color, Op == PATCOPY ? Rop::Copy : Rop::Xor);
    } else if (Brush->Style == kv::BrushStyle::Halftone) {
      // The pattern's black pixels copy as black and leave an inversion alone.
      if (Op == PATCOPY) kv::raster::FillLogical(*DC, DC->Clip, Area, 0, Rop::Copy);
      LogicalFigure(*DC, DC->Clip, Area)
          .Draw({{Color, Op == PATCOPY ? Rop::Copy : Rop::Xor}},
                [&](auto& Target, const RECT& Clip, Point64 Offset, auto Inks) {
                  kv::raster::FillBoxCheckered(Target, Clip, Shift(Area, Offset), Inks[0].Color,
                                               Inks[0].Op, Offset);
                });
    }
    return TRUE;
  case DSTINVERT:
    // The three operations below ignore the brush and its colour.
    kv::raster::FillLogical(*DC, DC->Clip, Area, 0, Rop::Invert);
    return TRUE;
  case BLACKNESS:
    kv::raster::FillLogical(*DC, DC->Clip, Area, 0, Rop::Black);
    return TRUE;
  case WHITENESS:
    kv::raster::FillLogical(*DC, DC->Clip, Area, 0, Rop::White);
    return TRUE;
  default:
    return FALSE;
  }
}

} // namespace

BOOL PatBlt(HDC DC, int X, int Y, int Width, int Height, DWORD Op) {
  // Uses the context's own brush.
  return DC ? PatBltWith(DC, &DC->Brush, X, Y, Width, Height, Op) : FALSE;
}

int FillRect(HDC DC, const RECT* R, HBRUSH Brush) {
  if (!DC || !R) return FALSE;
  // Extents in 64 bits: a rectangle from far left to far right must not wrap around.
  const std::int64_t W = static_cast<std::int64_t>(R->right) - R->left;
  const std::int64_t H = static_cast<std::int64_t>(R->bottom) - R->top;
  if (!Usable(DC)) return FALSE;
  // A null brush means the context's own brush. A brush that is not solid paints nothing but still
  // returns TRUE.
  HBRUSH B = Brush ? Brush : &DC->Brush;
  if (!SolidBrush(DC, B)) return TRUE;
  const Point64 At = ToSurface(DC, R->left, R->top);
  kv::raster::FillLogical(*DC, DC->Clip, kv::raster::BoxFromExtent(At.X, At.Y, W, H),
                          B->Color & 0x00FFFFFF, Rop::Copy);
  return TRUE;
}

BOOL MoveToEx(HDC DC, int X, int Y, POINT* Previous) {
  if (!DC) return FALSE;
  // Previous receives the old position before it is replaced.
  if (Previous) *Previous = DC->CurrentPos;
  DC->CurrentPos = POINT{X, Y};
  return TRUE;
}

BOOL LineTo(HDC DC, int X, int Y) {
  if (!Usable(DC)) return FALSE;
  kv::raster::LinePen Pen;
  if (MakePen(DC, Pen)) {
    const Point64 Ends[] = {ToSurface(DC, DC->CurrentPos.x, DC->CurrentPos.y), ToSurface(DC, X, Y)};
    LogicalFigure(*DC, DC->Clip, kv::raster::Around(Ends, Pen.Width))
        .Draw({{Pen.Color, Pen.Op}},
              [&](auto& Target, const RECT& Clip, Point64 Offset, auto Inks) {
                // The dash phase starts at 0 for each call, so every LineTo starts its dash
                // pattern anew.
                std::int64_t Phase = 0;
                kv::raster::DrawLine(Target, Clip, Shift(Ends[0], Offset), Shift(Ends[1], Offset),
                                     Inked(Pen, Inks[0]), Phase);
              });
  }
  // The current position moves to the end point even when the pen is clear and nothing is drawn.
  DC->CurrentPos = POINT{X, Y};
  return TRUE;
}

BOOL Polyline(HDC DC, const POINT* Points, int Count) {
  // Fewer than two points draw nothing and return FALSE. Polyline leaves the current position as
  // it was.
  if (!Usable(DC) || !Points || Count < 2) return FALSE;
  kv::raster::LinePen Pen;
  if (MakePen(DC, Pen)) {
    const auto Path = SurfacePoints(DC, Points, Count, false);
    LogicalFigure(*DC, DC->Clip, kv::raster::Around(Path, Pen.Width))
        .Draw({{Pen.Color, Pen.Op}},
              [&](auto& Target, const RECT& Clip, Point64 Offset, auto Inks) {
                kv::raster::DrawPolyline(Target, Clip, Shift(Path, Offset), Inked(Pen, Inks[0]));
              });
  }
  return TRUE;
}

BOOL Polygon(HDC DC, const POINT* Points, int Count) {
  if (!Usable(DC) || !Points || Count < 2) return FALSE;
  const auto Path = SurfacePoints(DC, Points, Count, true);
  kv::raster::LinePen Pen;
  const bool HasPen = MakePen(DC, Pen);
  // Ink 0 is the brush and ink 1 is the pen, and the callback uses them in that order.
  const bool HasBrush = SolidBrush(DC, &DC->Brush);
  // The brush first, then the pen over it, on one mask.
  LogicalFigure(*DC, DC->Clip, kv::raster::Around(Path, Pen.Width))
      .Draw({{DC->Brush.Color & 0x00FFFFFF, Rop::Copy}, {Pen.Color, Pen.Op}},
            [&](auto& Target, const RECT& Clip, Point64 Offset, auto Inks) {
              const auto Shifted = Shift(Path, Offset);
              if (HasBrush)
                kv::raster::FillPolygon(Target, Clip, std::span(Shifted).first(Shifted.size() - 1),
                                        Inks[0].Color);
              if (HasPen) kv::raster::DrawPolyline(Target, Clip, Shifted, Inked(Pen, Inks[1]));
            });
  return TRUE;
}

BOOL Rectangle(HDC DC, int Left, int Top, int Right, int Bottom) {
  if (!Usable(DC)) return FALSE;
  Box Area = OrderedBox(DC, Left, Top, Right, Bottom);
  kv::raster::LinePen Pen;
  const bool HasPen = MakePen(DC, Pen);
  if (SolidBrush(DC, &DC->Brush)) {
    // The inside of the outline; without a pen the figure is one pixel smaller instead.
    const Box Inside = HasPen ? Box{Area.Left + 1, Area.Top + 1, Area.Right - 1, Area.Bottom - 1}
                              : Box{Area.Left, Area.Top, Area.Right - 1, Area.Bottom - 1};
    // For corners (0, 0) and (10, 10): with a pen the fill covers 1 to 9, inside the frame drawn
    // next; without a pen it covers 0 to 9.
    kv::raster::FillLogical(*DC, DC->Clip, Inside, DC->Brush.Color & 0x00FFFFFF);
  }
  if (HasPen)
    LogicalFigure(*DC, DC->Clip, Widened(Area, Pen.Width))
        .Draw({{Pen.Color, Pen.Op}},
              [&](auto& Target, const RECT& Clip, Point64 Offset, auto Inks) {
                // The frame is drawn after the fill, so it covers the fill's edge pixels.
                kv::raster::DrawFrame(Target, Clip, Shift(Area, Offset), Inked(Pen, Inks[0]));
              });
  return TRUE;
}

BOOL Ellipse(HDC DC, int Left, int Top, int Right, int Bottom) {
  if (!Usable(DC)) return FALSE;
  kv::raster::LinePen Pen;
  const bool HasPen = MakePen(DC, Pen);
  const bool HasBrush = SolidBrush(DC, &DC->Brush);
  const Box Area = OrderedBox(DC, Left, Top, Right, Bottom);
  LogicalFigure(*DC, DC->Clip, Widened(Area, Pen.Width))
      .Draw({{DC->Brush.Color & 0x00FFFFFF, Rop::Copy}, {Pen.Color, Pen.Op}},
            [&](auto& Target, const RECT& Clip, Point64 Offset, auto Inks) {
              const kv::raster::LinePen Rim = Inked(Pen, Inks[1]);
              // A null brush colour or a null rim tells DrawEllipse to leave out the inside or the
              // outline, so both can come from one figure.
              kv::raster::DrawEllipse(Target, Clip, Shift(Area, Offset),
                                      HasBrush ? &Inks[0].Color : nullptr, HasPen ? &Rim : nullptr);
            });
  return TRUE;
}

BOOL DrawFocusRect(HDC DC, const RECT* R) {
  if (!Usable(DC) || !R) return FALSE;
  const Box Area = OrderedBox(DC, R->left, R->top, R->right, R->bottom);
  LogicalFigure(*DC, DC->Clip, Area)
      .Draw({{0x00FFFFFF, Rop::Xor}},
            [&](auto& Target, const RECT& Clip, Point64 Offset, auto Inks) {
              // The ring is xored with white, and its checker phase comes from the context's
              // logical origin.
              kv::raster::CheckeredRing(Target, Clip, Shift(Area, Offset), Inks[0].Color,
                                        Inks[0].Op, Shift(ToSurface(DC, 0, 0), Offset));
            });
  return TRUE;
}

COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Color) {
  if (!Usable(DC)) return CLR_INVALID;
  const Point64 P = ToSurface(DC, X, Y);
  kv::raster::FillLogical(*DC, DC->Clip, Box{P.X, P.Y, P.X + 1, P.Y + 1}, Color & 0x00FFFFFF);
  // The returned value is the colour with its top byte cleared, not a value read back from the
  // surface.
  return Color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC DC, int X, int Y) {
  if (!Usable(DC)) return CLR_INVALID;
  const Point64 P = ToSurface(DC, X, Y);
  const RECT& C = DC->Clip;
  // A point outside the logical clip or outside the target's device pixels gives CLR_INVALID.
  if (P.X < C.left || P.X >= C.right || P.Y < C.top || P.Y >= C.bottom ||
      !DC->Target->Contains(static_cast<int>(P.X * DC->Scale), static_cast<int>(P.Y * DC->Scale)))
    return CLR_INVALID;
  // A logical pixel's colour is that of its top-left device pixel.
  return DC->Target->At(static_cast<int>(P.X * DC->Scale), static_cast<int>(P.Y * DC->Scale));
}

COLORREF SetTextColor(HDC DC, COLORREF Color) {
  if (!DC) return CLR_INVALID;
  // Each of these setters returns the previous value, or CLR_INVALID for a null context.
  return std::exchange(DC->TextColor, Color);
}

COLORREF SetBkColor(HDC DC, COLORREF Color) {
  if (!DC) return CLR_INVALID;
  return std::exchange(DC->BkColor, Color);
}

int SetBkMode(HDC DC, int Mode) {
  // Any mode other than TRANSPARENT or OPAQUE is refused with 0, and the context's mode stays as
  // it was.
  if (!DC || (Mode != TRANSPARENT && Mode != OPAQUE)) return 0;
  return static_cast<int>(std::exchange(DC->Background, static_cast<kv::BkMode>(Mode)));
}

BOOL ExtTextOutA(HDC DC, int X, int Y, UINT Options, const RECT* R, const char* Text, int Count,
                 const int*) {
  if (!Usable(DC)) return FALSE;
  RECT Clip = DC->Clip;
  if (R) {
    const Box Area = OrderedBox(DC, R->left, R->top, R->right, R->bottom);
    // The opaque fill covers the whole of R within the context's clip, whether or not ETO_CLIPPED
    // is set.
    if (Options & ETO_OPAQUE)
      kv::raster::FillLogical(*DC, DC->Clip, Area, DC->BkColor & 0x00FFFFFF);
    if (Options & ETO_CLIPPED) {
      // The box narrowed to the clip fits in the clip's 32-bit range.
      Clip.left = static_cast<LONG>(std::clamp<std::int64_t>(Area.Left, Clip.left, Clip.right));
      Clip.top = static_cast<LONG>(std::clamp<std::int64_t>(Area.Top, Clip.top, Clip.bottom));
      Clip.right = static_cast<LONG>(std::clamp<std::int64_t>(Area.Right, Clip.left, Clip.right));
      Clip.bottom = static_cast<LONG>(std::clamp<std::int64_t>(Area.Bottom, Clip.top, Clip.bottom));
    }
  }
  const std::string_view Line = TextOf(Text, Count);
  const Point64 At = ToSurface(DC, X, Y);
  // The text engine takes int positions; text this far out would not reach the clip anyway.
  if (Line.empty() || At.X < INT32_MIN / 2 || At.X > INT32_MAX / 2 || At.Y < INT32_MIN / 2 ||
      At.Y > INT32_MAX / 2)
    return TRUE;
  // Text that passes these checks is drawn at the surface position, in the text colour with its
  // top byte cleared.
  DrawTextLine(*DC, Clip, static_cast<int>(At.X), static_cast<int>(At.Y), Line,
               DC->TextColor & 0x00FFFFFF);
  return TRUE;
}

BOOL TextOutA(HDC DC, int X, int Y, const char* Text, int Count) {
  if (!Usable(DC)) return FALSE;
  const std::string_view Line = TextOf(Text, Count);
  // In opaque mode the background box is as wide as the text and as tall as the font's height.
  if (DC->Background == kv::BkMode::Opaque && !Line.empty()) {
    const int W = kv::text::TextWidth(DC->Font, Line);
    const int H = kv::text::GetMetrics(DC->Font).Height;
    const Point64 At = ToSurface(DC, X, Y);
    kv::raster::FillLogical(*DC, DC->Clip, Box{At.X, At.Y, At.X + W, At.Y + H},
                            DC->BkColor & 0x00FFFFFF);
  }
  // The length is passed explicitly, so a negative Count has already been resolved by TextOf.
  return ExtTextOutA(DC, X, Y, 0, nullptr, Line.data(), static_cast<int>(Line.size()), nullptr);
}

} // namespace kv
