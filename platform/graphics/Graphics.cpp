// Font, pen, brush, canvas, graphics and Frame3D.
#include "Graphics.h"
#include "Win32.h"
#include "raster/DeviceContext.h"
#include "raster/Surface.h"

#include "Resources.h"
#include "TypInfo.h"
#include "raster/Bmp.h"
#include "raster/DeviceDrawing.h"
#include "raster/Png.h"
#include "raster/Raster.h"
#include "text/TextEngine.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace kv {

namespace {

// Pairs a charset value with the identifier a form description uses for it.
struct CharsetName {
  TFontCharset Charset;
  const char* Ident;
};

// CharsetToIdent and IdentToCharset both search this table front to back, so the first entry that
// matches a value or a name wins.
constexpr std::array<CharsetName, 19> CharsetNames{{
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
}};

// Any style not listed here draws solid.
kv::PenStyle ContextPenStyle(TPenStyle Style) {
  switch (Style) {
  case psDash:
    return kv::PenStyle::Dash;
  case psDot:
    return kv::PenStyle::Dot;
  case psDashDot:
    return kv::PenStyle::DashDot;
  case psDashDotDot:
    return kv::PenStyle::DashDotDot;
  case psClear:
    return kv::PenStyle::Clear;
  default:
    return kv::PenStyle::Solid;
  }
}

// Any mode not listed here falls back to Copy.
kv::PenMode ContextPenMode(TPenMode Mode) {
  switch (Mode) {
  case pmBlack:
    return kv::PenMode::Black;
  case pmWhite:
    return kv::PenMode::White;
  case pmNop:
    return kv::PenMode::Nop;
  case pmNot:
    return kv::PenMode::Not;
  case pmNotCopy:
    return kv::PenMode::NotCopy;
  case pmXor:
    return kv::PenMode::Xor;
  default:
    return kv::PenMode::Copy;
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Font, pen and brush

std::optional<String> CharsetToIdent(TFontCharset Charset) {
  for (const auto& N : CharsetNames)
    if (N.Charset == Charset) return String(N.Ident);
  // A charset missing from the table gets no identifier.
  return std::nullopt;
}

std::optional<TFontCharset> IdentToCharset(std::string_view Ident) {
  for (const auto& N : CharsetNames)
    if (SameText(Ident, N.Ident)) return N.Charset;
  return std::nullopt;
}

// Notifies the one OnChange subscriber, if any, and passes the object itself as the sender.
void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

// These are the same values FontSpec's member defaults already give.
TFont::TFont() {
  FSpec.Name = "MS Sans Serif";
  FSpec.Height = -11;
}

// Copies all four fields from another font. Changed fires once, and only if something differed, so
// listeners see no notification for an identical copy. Self-assignment returns before anything
// happens, and sources that are not fonts go to the inherited Assign.
void TFont::Assign(TPersistent* Source) {
  if (auto* F = dynamic_cast<TFont*>(Source)) {
    if (F == this) return;
    // The comparison has to come before the copy, because afterwards the fields are always equal.
    const bool Same = FSpec == F->FSpec && FColor == F->FColor && FCharset == F->FCharset &&
                      FPixelsPerInch == F->FPixelsPerInch;
    FSpec = F->FSpec;
    FColor = F->FColor;
    FCharset = F->FCharset;
    FPixelsPerInch = F->FPixelsPerInch;
    if (!Same) Changed();
    return;
  }
  inherited::Assign(Source);
}

void TFont::SetName(const String& Value) {
  Store(FSpec.Name, Value);
}

void TFont::SetHeight(int Value) {
  Store(FSpec.Height, Value);
}

// Points and pixels convert as the classic font does: MulDiv rounds half away from zero.
int TFont::Size() const {
  // At 96 pixels per inch, Height -11 gives MulDiv(-11, 72, 96) = -8.25, which rounds to -8, so
  // Size is 8.
  return -MulDiv(FSpec.Height, 72, FPixelsPerInch);
}

void TFont::SetSize(int Value) {
  // Going back the other way, 8 points at 96 pixels per inch is MulDiv(8, 96, 72) = 10.67, which
  // rounds to 11. The height becomes -11, a character height in FontSpec's convention, so 8 and
  // -11 round-trip.
  SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

TFontStyles TFont::Style() const {
  TFontStyles S;
  if (FSpec.Bold) S = S + TFontStyles{fsBold};
  if (FSpec.Italic) S = S + TFontStyles{fsItalic};
  if (FSpec.Underline) S = S + TFontStyles{fsUnderline};
  if (FSpec.StrikeOut) S = S + TFontStyles{fsStrikeOut};
  return S;
}

// Comparing the whole set first means an unchanged style raises no notification. Otherwise all
// four flags are rewritten and Changed fires once.
void TFont::SetStyle(TFontStyles Value) {
  if (Value == Style()) return;
  FSpec.Bold = Value.Contains(fsBold);
  FSpec.Italic = Value.Contains(fsItalic);
  FSpec.Underline = Value.Contains(fsUnderline);
  FSpec.StrikeOut = Value.Contains(fsStrikeOut);
  Changed();
}

void TFont::SetColor(TColor Value) {
  Store(FColor, Value);
}

void TFont::SetCharset(TFontCharset Value) {
  Store(FCharset, Value);
}

// Size and SetSize divide by this value, so zero and negative resolutions are refused before
// anything is stored.
void TFont::SetPixelsPerInch(int Value) {
  if (Value <= 0)
    throw EInvalidOperation(Format("%d pixels per inch is not a valid resolution", Value));
  Store(FPixelsPerInch, Value);
}

// Works like TFont::Assign: it compares first, copies, and notifies only on a real difference.
void TPen::Assign(TPersistent* Source) {
  if (auto* P = dynamic_cast<TPen*>(Source)) {
    if (P == this) return;
    const bool Same =
        FColor == P->FColor && FStyle == P->FStyle && FMode == P->FMode && FWidth == P->FWidth;
    FColor = P->FColor;
    FStyle = P->FStyle;
    FMode = P->FMode;
    FWidth = P->FWidth;
    if (!Same) Changed();
    return;
  }
  inherited::Assign(Source);
}

void TPen::SetColor(TColor Value) {
  Store(FColor, Value);
}

void TPen::SetStyle(TPenStyle Value) {
  Store(FStyle, Value);
}

void TPen::SetMode(TPenMode Value) {
  Store(FMode, Value);
}

// Widths below one are clamped, so 0 or -5 is stored as 1.
void TPen::SetWidth(int Value) {
  Store(FWidth, std::max(Value, 1));
}

void TBrush::Assign(TPersistent* Source) {
  if (auto* B = dynamic_cast<TBrush*>(Source)) {
    if (B == this) return;
    const bool Same = FColor == B->FColor && FStyle == B->FStyle;
    FColor = B->FColor;
    FStyle = B->FStyle;
    if (!Same) Changed();
    return;
  }
  inherited::Assign(Source);
}

// Setting a colour also makes the brush solid, so a clear brush becomes visible again. The
// notification is skipped only when both the colour and the solid style already match.
void TBrush::SetColor(TColor Value) {
  if (FColor == Value && FStyle == bsSolid) return;
  FColor = Value;
  FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  Store(FStyle, Value);
}

// ---------------------------------------------------------------------------------------------
// Canvas

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TBrush>()) {
  // A font change only marks the font for re-selection and does not raise the canvas's OnChange.
  // Pen and brush need no such hook because SelectState copies them on every Handle call.
  FFont->OnChange = [this](TObject*) { FFontSelected = false; };
}

TCanvas::~TCanvas() = default;

// Creates the handle on first use and then pushes the current pen, brush and font into the context
// on every call. That way each drawing method sees the latest properties, including scheme colours
// changed since the last draw.
HDC TCanvas::Handle() {
  if (!FHandle) CreateHandle();
  if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
  SelectState();
  return FHandle;
}

// Clearing the flag makes the next SelectState copy the font into the new context, whatever the
// old context held.
void TCanvas::SetHandle(HDC Value) {
  FHandle = Value;
  FFontSelected = false;
}

// FHandle must be non-null here; Handle only calls this after checking it.
void TCanvas::SelectState() {
  HDC DC = FHandle;
  // System colours are resolved through the scheme at each selection, so a SetSysColor shows on
  // the next draw.
  DC->Pen.Color = ColorToRGB(FPen->Color());
  DC->Pen.Style = ContextPenStyle(FPen->Style());
  DC->Pen.Mode = ContextPenMode(FPen->Mode());
  DC->Pen.Width = FPen->Width();
  DC->Brush.Color = ColorToRGB(FBrush->Color());
  DC->Brush.Style = FBrush->Style() == bsClear ? kv::BrushStyle::Clear : kv::BrushStyle::Solid;
  // Fonts are the one costly thing to compare, so they are copied only after a change.
  if (!FFontSelected) {
    DC->Font = FFont->Spec();
    FFontSelected = true;
  }
  DC->TextColor = ColorToRGB(FFont->Color());
  // Text gets the brush behind it, or nothing behind it with a clear brush.
  DC->BkColor = DC->Brush.Color;
  DC->Background = FBrush->Style() == bsClear ? kv::BkMode::Transparent : kv::BkMode::Opaque;
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

TPoint TCanvas::PenPos() {
  // Goes through Handle, so even reading the position can create the handle.
  return Handle()->CurrentPos;
}

void TCanvas::SetPenPos(TPoint Value) {
  MoveTo(Value.x, Value.y);
}

TRect TCanvas::ClipRect() {
  HDC DC = Handle();
  TRect R = DC->Clip;
  // Subtracting the origin turns the clip into canvas coordinates. For example, a clip of {10, 10,
  // 110, 60} with an origin of (10, 10) reads as {0, 0, 100, 50}.
  OffsetRect(&R, -DC->Origin.x, -DC->Origin.y);
  return R;
}

void TCanvas::FillRect(const TRect& Rect) {
  kv::FillRect(Handle(), &Rect, nullptr);
  // Every painting method ends with Changed, so a TBitmap that owns this canvas forwards the edit
  // to its own listeners.
  Changed();
}

// For Rect {0, 0, 10, 5}, the edges are the top row {0,0,10,1}, the bottom row {0,4,10,5}, the
// left column {0,1,1,4} and the right column {9,1,10,4}. The columns leave out the corners, so no
// pixel is filled twice unless the rect is a single row.
void TCanvas::FrameRect(const TRect& Rect) {
  // The brush colour on the one-pixel edge of Rect.
  const TRect Edges[] = {{Rect.left, Rect.top, Rect.right, Rect.top + 1},
                         {Rect.left, Rect.bottom - 1, Rect.right, Rect.bottom},
                         {Rect.left, Rect.top + 1, Rect.left + 1, Rect.bottom - 1},
                         {Rect.right - 1, Rect.top + 1, Rect.right, Rect.bottom - 1}};
  HDC DC = Handle();
  // The handle is taken, and the state selected, even for an empty rect. Such a rect then returns
  // without raising Changed.
  if (IsRectEmpty(&Rect)) return;
  for (const auto& E : Edges)
    if (!IsRectEmpty(&E)) kv::FillRect(DC, &E, nullptr);
  Changed();
}

void TCanvas::MoveTo(int X, int Y) {
  // Only moves the current position, so no Changed is raised.
  MoveToEx(Handle(), X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y) {
  kv::LineTo(Handle(), X, Y);
  Changed();
}

// TPoint is the platform's POINT, so the points go through as they are.
void TCanvas::Polyline(std::span<const TPoint> Points) {
  // The point count is narrowed to int for the context call.
  kv::Polyline(Handle(), Points.data(), static_cast<int>(Points.size()));
  Changed();
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
  kv::Polygon(Handle(), Points.data(), static_cast<int>(Points.size()));
  Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  kv::Rectangle(Handle(), X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  kv::Ellipse(Handle(), X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
  kv::DrawFocusRect(Handle(), &Rect);
  Changed();
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
  // A null or empty graphic draws nothing and raises no change. Otherwise the target box is the
  // graphic's natural size placed at X, Y.
  if (!Graphic || Graphic->Empty()) return;
  Graphic->Draw(this, TRect{X, Y, X + Graphic->Width(), Y + Graphic->Height()});
  Changed();
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Graphic->Draw(this, Rect);
  Changed();
}

namespace {

// A rectangle of a context's logical coordinates as a box of its surface's device pixels, edges
// in ascending order.
kv::raster::Box DeviceBox(HDC DC, const TRect& R) {
  // The arithmetic runs in 64 bits so large coordinates times the scale cannot overflow int. For
  // example, with Scale 2 and Origin (5, 0), the rect {0, 0, 10, 10} becomes the box {10, 0, 30,
  // 20}.
  const std::int64_t N = DC->Scale;
  return kv::raster::Ordered((static_cast<std::int64_t>(R.left) + DC->Origin.x) * N,
                             (static_cast<std::int64_t>(R.top) + DC->Origin.y) * N,
                             (static_cast<std::int64_t>(R.right) + DC->Origin.x) * N,
                             (static_cast<std::int64_t>(R.bottom) + DC->Origin.y) * N);
}

// A single process-wide value, starting at 1.
int CurrentBitmapScale = 1;

} // namespace

int BitmapDeviceScale() {
  return CurrentBitmapScale;
}

void SetBitmapDeviceScale(int Scale) {
  // Values below 1 are stored as 1.
  CurrentBitmapScale = std::max(Scale, 1);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  if (!Canvas) return;
  // Both handles are taken, so each canvas selects its state and, if needed, creates its context.
  HDC To = Handle(), From = Canvas->Handle();
  const auto D = DeviceBox(To, Dest);
  const auto S = DeviceBox(From, Source);
  const RECT Clip = kv::raster::DeviceClip(*To, To->Clip);
  // The sizes are compared in device pixels, so two canvases of equal logical size but different
  // scales take the stretching path.
  if (D.Right - D.Left == S.Right - S.Left && D.Bottom - D.Top == S.Bottom - S.Top)
    kv::raster::Blit(*To->Target, Clip, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top,
                     *From->Target, S.Left, S.Top, kv::raster::Rop::Copy);
  else if (From->Target == To->Target) {
    // A scaled copy within one surface reads from a snapshot, never from what it wrote.
    const kv::raster::Surface Snapshot = *From->Target;
    kv::raster::StretchBlit(*To->Target, Clip, D, Snapshot, S);
  } else
    kv::raster::StretchBlit(*To->Target, Clip, D, *From->Target, S);
  Changed();
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
  HDC DC = Handle();
  TextOutA(DC, X, Y, Text.c_str(), static_cast<int>(Text.size()));
  // The pen ends just past the text, measured with the context font that Handle has just selected.
  // For example, X 10 and a text width of 37 leave the position at (47, Y).
  DC->CurrentPos = POINT{X + kv::text::TextWidth(DC->Font, Text), Y};
  Changed();
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const String& Text) {
  HDC DC = Handle();
  UINT Options = ETO_CLIPPED;
  // The text is clipped to Rect. Unless the brush is clear, Rect's background is also filled.
  if (FBrush->Style() != bsClear) Options |= ETO_OPAQUE;
  ExtTextOutA(DC, X, Y, Options, &Rect, Text.c_str(), static_cast<int>(Text.size()), nullptr);
  Changed();
}

int TCanvas::TextWidth(const String& Text) {
  return TextExtent(Text).cx;
}

int TCanvas::TextHeight(const String& Text) {
  return TextExtent(Text).cy;
}

// Measures straight from FFont without calling Handle, so it works before any context exists. The
// height is the font's metric height, the same for every string, including an empty one.
TSize TCanvas::TextExtent(const String& Text) {
  const kv::text::FontSpec& Spec = FFont->Spec();
  return TSize{kv::text::TextWidth(Spec, Text), kv::text::GetMetrics(Spec).Height};
}

TColor TCanvas::Pixels(int X, int Y) {
  // Reading through Handle selects the canvas state even though nothing is drawn.
  return static_cast<TColor>(GetPixel(Handle(), X, Y));
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
  // A system colour is resolved through the current scheme before it is written, so the pixel
  // keeps the RGB value of that moment.
  SetPixel(Handle(), X, Y, ColorToRGB(Value));
  Changed();
}

// ---------------------------------------------------------------------------------------------
// Graphics

void TGraphic::SetTransparent(bool Value) {
  // Raises Changed only when the flag actually flips.
  if (FTransparent == Value) return;
  FTransparent = Value;
  Changed();
}

void TGraphic::Changed() {
  if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const String& FileName) {
  std::ifstream File(FileName, std::ios::binary);
  // Only a failure to open is reported here. Decoding errors come from LoadFromBytes via
  // LoadFromStream.
  if (!File) throw EFOpenError(Format("Cannot open file \"%s\"", FileName));
  LoadFromStream(File);
}

void TGraphic::SaveToFile(const String& FileName) const {
  std::ofstream File(FileName, std::ios::binary);
  if (!File) throw EStreamError(Format("Cannot create file \"%s\"", FileName));
  SaveToStream(File);
  // A write that failed is detected at the flush and reported as EStreamError.
  if (!File.flush()) throw EStreamError(Format("Cannot write file \"%s\"", FileName));
}

void TGraphic::SaveToStream(std::ostream& Stream) const {
  // The whole encoding is built in memory before a single byte is written.
  const auto Data = SaveToBytes();
  Stream.write(reinterpret_cast<const char*>(Data.data()),
               static_cast<std::streamsize>(Data.size()));
}

void TGraphic::LoadFromStream(std::istream& Stream) {
  // Whatever the stream holds is bounded by the largest picture a BMP may describe.
  constexpr std::size_t Limit = kv::raster::MaxBitmapPixels * 4 + 1024 * 1024;
  std::vector<std::uint8_t> Data;
  char Buffer[65536];
  // The final short read fails but still leaves gcount above zero, so the remainder is appended.
  // The loop ends when a read returns nothing. Checking after every chunk keeps memory within
  // Limit plus one buffer.
  while (Stream.read(Buffer, sizeof Buffer) || Stream.gcount() > 0) {
    Data.insert(Data.end(), Buffer, Buffer + Stream.gcount());
    if (Data.size() > Limit)
      throw EInvalidGraphic("Invalid bitmap: the data is larger than any picture allowed");
  }
  LoadFromBytes(Data);
}

// The context's Target points into Image. Keeping both in one heap object owned through a
// unique_ptr means that pointer stays valid even when the bitmap itself moves.
struct TBitmap::TPixels {
  raster::Surface Image;
  DeviceContext Context;
};

TBitmap::TBitmap() : FPixels(std::make_unique<TPixels>()), FCanvas(std::make_unique<TCanvas>()) {
  FPixels->Context = DeviceContext::On(FPixels->Image);
  // The canvas draws on the bitmap's own context. Its edits are re-raised as changes of the
  // bitmap.
  FCanvas->SetHandle(&FPixels->Context);
  FCanvas->OnChange = [this](TObject*) { Changed(); };
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
  // Width and Height are logical sizes: a surface 200 device pixels wide at scale 2 gives 100.
  return FPixels->Image.Width / FPixels->Context.Scale;
}

int TBitmap::Height() const {
  return FPixels->Image.Height / FPixels->Context.Scale;
}

const raster::Surface& TBitmap::Image() const {
  return FPixels->Image;
}

int TBitmap::DeviceScale() const {
  return FPixels->Context.Scale;
}

void TBitmap::Assign(TPersistent* Source) {
  // A null source empties the bitmap.
  if (!Source) {
    TakeImage(kv::raster::Surface());
    return;
  }
  if (auto* B = dynamic_cast<TBitmap*>(Source)) {
    if (B == this) return;
    FTransparentColor = B->FTransparentColor;
    kv::raster::Surface Copy = B->FPixels->Image;
    // Both the pixels and the device scale are copied. TakeImage raises Changed, and
    // SetTransparent may raise it a second time.
    TakeImage(std::move(Copy), B->DeviceScale());
    SetTransparent(B->Transparent());
    return;
  }
  if (auto* I = dynamic_cast<TIcon*>(Source)) {
    // An icon is copied through the bitmap it wraps.
    Assign(I->Bitmap());
    return;
  }
  inherited::Assign(Source);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto Result = std::make_unique<TBitmap>();
  // Assign only reads its source, so the const_cast lets a const bitmap serve as one.
  Result->Assign(const_cast<TBitmap*>(this));
  return Result;
}

void TBitmap::SetSize(int NewWidth, int NewHeight, int Scale) {
  NewWidth = std::max(NewWidth, 0);
  NewHeight = std::max(NewHeight, 0);
  Scale = std::max(Scale, 1);
  // Negative sizes are clamped to zero and scales to one. A request equal to the current size and
  // scale does nothing.
  if (NewWidth == Width() && NewHeight == Height() && Scale == DeviceScale()) return;
  // The limits hold for the device pixels, which are what the memory holds.
  const std::int64_t DeviceWidth = std::int64_t{NewWidth} * Scale;
  const std::int64_t DeviceHeight = std::int64_t{NewHeight} * Scale;
  // The limits are checked in 64 bits, before anything is allocated.
  if (DeviceWidth > kv::raster::MaxBitmapSide || DeviceHeight > kv::raster::MaxBitmapSide ||
      DeviceWidth * DeviceHeight > kv::raster::MaxBitmapPixels)
    throw EInvalidGraphic(
        Format("A bitmap of %d x %d pixels is larger than allowed", NewWidth, NewHeight));
  kv::raster::Surface Resized(static_cast<int>(DeviceWidth), static_cast<int>(DeviceHeight));
  const RECT All{0, 0, Resized.Width, Resized.Height};
  // The overlapping top-left region is kept and rescaled to the new scale. For example, 100x50 at
  // scale 1 resized to 80x60 at scale 2 copies the source box {0,0,80,50} into {0,0,160,100},
  // turning each old pixel into a 2x2 square.
  const std::int64_t Kept = std::min(Width(), NewWidth), KeptHigh = std::min(Height(), NewHeight);
  if (Kept > 0 && KeptHigh > 0)
    kv::raster::StretchBlit(Resized, All, kv::raster::Box{0, 0, Kept * Scale, KeptHigh * Scale},
                            FPixels->Image,
                            kv::raster::Box{0, 0, Kept * DeviceScale(), KeptHigh * DeviceScale()});
  TakeImage(std::move(Resized), Scale);
}

void TBitmap::TakeImage(kv::raster::Surface&& Image, int Scale) {
  FPixels->Image = std::move(Image);
  // Target must be re-pointed after the move. The clip is then set in logical coordinates, which
  // are device pixels divided by the scale.
  FPixels->Context.Target = &FPixels->Image;
  FPixels->Context.Scale = Scale;
  FPixels->Context.Clip = RECT{0, 0, FPixels->Image.Width / Scale, FPixels->Image.Height / Scale};
  Changed();
}

TColor TBitmap::TransparentColor() const {
  // An explicitly set colour wins. Otherwise the bottom-left pixel (x 0, y Height-1) is used, and
  // an empty bitmap gives clDefault.
  if (FTransparentColor) return *FTransparentColor;
  return Empty() ? clDefault : static_cast<TColor>(FPixels->Image.At(0, FPixels->Image.Height - 1));
}

void TBitmap::SetTransparentColor(TColor Value) {
  // The colour is an optional, so an unset one never equals Value and the first call always
  // notifies.
  if (FTransparentColor == Value) return;
  FTransparentColor = Value;
  Changed();
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> Data) {
  // Decoding errors propagate from DecodeBmp, and the bitmap keeps its old image.
  TakeImage(kv::raster::DecodeBmp(Data));
}

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
  return kv::raster::EncodeBmp(FPixels->Image);
}

void TBitmap::LoadFromResourceName(const String& Name) {
  // The resource is looked up under the type "BITMAP".
  const auto Data = kv::FindResource("BITMAP", Name);
  if (!Data) throw EResNotFound(Format("Resource %s not found", Name));
  LoadFromBytes(*Data);
}

void TBitmap::Draw(TCanvas* Canvas, const TRect& Rect) {
  DrawAs(Canvas, Rect, Transparent());
}

void TBitmap::DrawAs(TCanvas* Canvas, const TRect& Rect, bool AsTransparent) {
  HDC DC = Canvas->Handle();
  // Device pixels on both sides: a bitmap of logical pixels on a form at a device scale is
  // magnified, each pixel to a square.
  const auto To = DeviceBox(DC, Rect);
  // The box and the clip are both in device pixels, so the whole image is compared against the
  // target in the surface's own units.
  const RECT Clip = kv::raster::DeviceClip(*DC, DC->Clip);
  const kv::raster::Surface& Image = FPixels->Image;
  const kv::raster::Box All{0, 0, Image.Width, Image.Height};
  // There are three paths: a transparent draw stretches with a key colour, an exact-size opaque
  // draw is a plain copy, and any other size is stretched.
  if (AsTransparent) {
    // A system colour used as the key is resolved through the current scheme.
    const kv::raster::Pixel Key = ColorToRGB(TransparentColor());
    kv::raster::StretchBlit(*DC->Target, Clip, To, Image, All, &Key);
  } else if (To.Right - To.Left == Image.Width && To.Bottom - To.Top == Image.Height) {
    kv::raster::Blit(*DC->Target, Clip, To.Left, To.Top, Image.Width, Image.Height, Image, 0, 0,
                     kv::raster::Rop::Copy);
  } else {
    kv::raster::StretchBlit(*DC->Target, Clip, To, Image, All);
  }
}

TIcon::TIcon() {
  // The icon re-raises each change of its wrapped bitmap as its own.
  FBitmap.OnChange = [this](TObject*) { Changed(); };
}

void TIcon::Assign(TPersistent* Source) {
  if (auto* I = dynamic_cast<TIcon*>(Source)) {
    if (I != this) FBitmap.Assign(&I->FBitmap);
    return;
  }
  // A null source reaches FBitmap.Assign, which empties the bitmap.
  if (!Source || dynamic_cast<TBitmap*>(Source)) {
    FBitmap.Assign(Source);
    return;
  }
  inherited::Assign(Source);
}

std::unique_ptr<TGraphic> TIcon::Clone() const {
  auto Result = std::make_unique<TIcon>();
  Result->Assign(const_cast<TIcon*>(this));
  return Result;
}

// An icon reads a PNG picture (its alpha channel is dropped: the bottom-left pixel gives the
// colour left out, as for every icon here) as well as a BMP file.
void TIcon::LoadFromBytes(std::span<const std::uint8_t> Data) {
  // Anything shorter than these eight bytes, or differing from them, goes to the BMP decoder.
  static constexpr std::uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (Data.size() >= sizeof PngSignature &&
      std::equal(std::begin(PngSignature), std::end(PngSignature), Data.begin())) {
    kv::raster::Surface Image;
    try {
      Image = kv::raster::ReadPngFromMemory(Data.data(), Data.size(), "icon");
    } catch (const EInOutError& E) {
      // PNG reader errors are rethrown as EInvalidGraphic, keeping the reader's message.
      throw EInvalidGraphic(E.Message());
    }
    FBitmap.TakeImage(std::move(Image));
    return;
  }
  FBitmap.LoadFromBytes(Data);
}

void TIcon::Draw(TCanvas* Canvas, const TRect& Rect) {
  // Icons always draw transparently, whatever Transparent() says. An empty icon draws nothing.
  if (!FBitmap.Empty()) FBitmap.DrawAs(Canvas, Rect, true);
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Assign(TPersistent* Source) {
  if (!Source) {
    Adopt(nullptr);
    return;
  }
  if (auto* P = dynamic_cast<TPicture*>(Source)) {
    // Copying from itself does nothing; any other picture's graphic is cloned through SetGraphic.
    if (P != this) SetGraphic(P->Graphic());
    return;
  }
  if (auto* G = dynamic_cast<TGraphic*>(Source)) {
    SetGraphic(G);
    return;
  }
  inherited::Assign(Source);
}

void TPicture::SetGraphic(TGraphic* Value) {
  // The picture never takes ownership of Value: it stores a clone. Passing its own graphic back
  // does nothing.
  if (Value == FGraphic.get()) return;
  Adopt(Value ? Value->Clone() : nullptr);
}

TBitmap* TPicture::Bitmap() {
  // Any graphic that is not a bitmap, or no graphic at all, is replaced by a new empty bitmap. The
  // old graphic is discarded and Changed fires.
  if (!dynamic_cast<TBitmap*>(FGraphic.get())) Adopt(std::make_unique<TBitmap>());
  return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromFile(const String& FileName) {
  // The file is loaded into a fresh bitmap first, so a failed load throws and leaves the current
  // graphic in place.
  auto Loaded = std::make_unique<TBitmap>();
  Loaded->LoadFromFile(FileName);
  Adopt(std::move(Loaded));
}

void TPicture::Adopt(std::unique_ptr<TGraphic> Graphic) {
  FGraphic = std::move(Graphic);
  // Takes ownership and overwrites the graphic's OnChange, so edits made to it reach the picture's
  // listeners. Changed fires even when the graphic is null.
  if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------------------------------------
// Frame3D

namespace {

// Edges at the ends of the integer range wrap around, as rectangle arithmetic does.
LONG Wrapped(std::int64_t Value) {
  // Keeps only the low 32 bits. With a 32-bit LONG, 2147483648 becomes -2147483648.
  return static_cast<LONG>(static_cast<std::uint32_t>(Value));
}

} // namespace

// Draws Width one-pixel rings, each with its top and left in TopColor and its bottom and right in
// BottomColor. It then shrinks Rect by Width on every side.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
  if (!Canvas) return;
  // The pen width stays at 1 after the call. After the last ring is drawn, the pen colour is left
  // at BottomColor.
  Canvas->Pen()->SetWidth(1);
  // Ring I has its sides at L + I, T + I, R - I and B - I. Only rings with a side inside the
  // canvas's clip can show, so only those are drawn, in order: a ring wider than the canvas
  // costs nothing however large its width.
  const std::int64_t L = Rect.left, T = Rect.top, R = Rect.right - std::int64_t{1},
                     B = Rect.bottom - std::int64_t{1};
  const TRect Clip = Canvas->ClipRect();
  std::array<std::pair<std::int64_t, std::int64_t>, 4> Spans; // first and last ring per side
  std::size_t Sides = 0;
  // For one side, gives the range of rings whose line on that side lies within [Low - 1, High], a
  // one-pixel margin around the clip, clamped to [0, Width - 1]. For example, R 199 with a clip of
  // 0 to 100 gives rings 99 through 200, before clamping. A Width of zero or less leaves every
  // range empty.
  auto Near = [&](std::int64_t Side, int Direction, std::int64_t Low, std::int64_t High) {
    const std::int64_t First = Direction > 0 ? Low - 1 - Side : Side - High;
    const std::int64_t Last = Direction > 0 ? High - Side : Side - (Low - 1);
    Spans[Sides++] = {std::max<std::int64_t>(First, 0), std::min<std::int64_t>(Last, Width - 1)};
  };
  Near(L, 1, Clip.left, Clip.right);
  Near(R, -1, Clip.left, Clip.right);
  Near(T, 1, Clip.top, Clip.bottom);
  Near(B, -1, Clip.top, Clip.bottom);
  // Sorting by first ring lets the loop below merge ranges that overlap.
  std::sort(Spans.begin(), Spans.end());
  std::int64_t Next = 0;
  for (const auto& [First, Last] : Spans) {
    // Starting at Next skips rings an earlier range has already drawn, so each ring is drawn at
    // most once.
    for (std::int64_t I = std::max(First, Next); I <= Last; ++I) {
      Canvas->Pen()->SetColor(TopColor);
      // Runs up the left side from the bottom-left corner, then right along the top.
      Canvas->Polyline({Point(Wrapped(L + I), Wrapped(B - I)),
                        Point(Wrapped(L + I), Wrapped(T + I)),
                        Point(Wrapped(R - I), Wrapped(T + I))});
      Canvas->Pen()->SetColor(BottomColor);
      // Runs down the right side, then left along the bottom to one column past the left side.
      Canvas->Polyline({Point(Wrapped(R - I), Wrapped(T + I)),
                        Point(Wrapped(R - I), Wrapped(B - I)),
                        Point(Wrapped(L + I - 1), Wrapped(B - I))});
    }
    Next = std::max(Next, Last + 1);
  }
  // A negative Width insets by nothing.
  const std::int64_t Inset = std::max(Width, 0);
  // For example, Rect {0, 0, 200, 100} with Width 2 becomes {2, 2, 198, 98}.
  Rect =
      TRect{Wrapped(L + Inset), Wrapped(T + Inset), Wrapped(R + 1 - Inset), Wrapped(B + 1 - Inset)};
}

// ---------------------------------------------------------------------------------------------
// Published properties

namespace {

// A bitmap in a form description: its BMP file after the file's length in four bytes.
std::vector<Byte> BitmapData(TBitmap* Bitmap) {
  const auto File = Bitmap->SaveToBytes();
  std::vector<Byte> Data(4 + File.size());
  const auto Size = static_cast<std::uint32_t>(File.size());
  for (std::size_t I = 0; I < 4; ++I)
    Data[I] = static_cast<Byte>(Size >> (8 * I));
  std::copy(File.begin(), File.end(), Data.begin() + 4);
  return Data;
}

void ReadBitmapData(TBitmap* Bitmap, std::span<const Byte> Data) {
  if (Data.size() < 4) throw EInvalidGraphic("Invalid bitmap: the bitmap data is truncated");
  const std::uint32_t Size =
      Data[0] | (Data[1] << 8) | (Data[2] << 16) | (static_cast<std::uint32_t>(Data[3]) << 24);
  // The length must match the remaining bytes exactly; extra or missing bytes are both refused.
  if (Size != Data.size() - 4)
    throw EInvalidGraphic(Format("Invalid bitmap: the bitmap data says %u bytes but holds %u", Size,
                                 Data.size() - 4));
  Bitmap->LoadFromBytes(Data.subspan(4));
}

// A picture in a form description: the class name of its graphic (one length byte, then the
// name), then the graphic's own data.
std::vector<Byte> PictureData(TPicture* Picture) {
  auto* Bitmap = dynamic_cast<TBitmap*>(Picture->Graphic());
  // A picture without a bitmap produces no data.
  if (!Bitmap) return {};
  const String Name = Bitmap->ClassName();
  const auto Own = BitmapData(Bitmap);
  std::vector<Byte> Data(1 + Name.size() + Own.size());
  Data[0] = static_cast<Byte>(Name.size());
  // The inner copy puts the name after the length byte and returns where it ended; the bitmap data
  // goes from there. A 7-character name gives the byte 7, then the 7 name bytes, then the
  // four-byte length and the BMP file.
  std::copy(Own.begin(), Own.end(), std::copy(Name.begin(), Name.end(), Data.begin() + 1));
  return Data;
}

void ReadPictureData(TPicture* Picture, std::span<const Byte> Data) {
  // The length byte and the full name must both fit.
  if (Data.empty() || Data.size() < 1u + Data[0])
    throw EInvalidGraphic("Invalid picture: the picture data is truncated");
  const String Name(Data.begin() + 1, Data.begin() + 1 + Data[0]);
  if (!SameText(Name, TBitmap::StaticClassName))
    throw EInvalidGraphic(Format("Invalid picture: unknown graphic class \"%s\"", Name));
  // Decoding into a local bitmap means a bad stream throws before the picture changes. SetGraphic
  // stores a clone, so the local can go out of scope.
  TBitmap Bitmap;
  ReadBitmapData(&Bitmap, Data.subspan(1u + Data[0]));
  Picture->SetGraphic(&Bitmap);
}

// An immediately invoked lambda runs the registrations once, when this file's statics are
// initialised.
const bool Registered = [] {
  RegisterEnum<TFontStyle>("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
  RegisterClass<TGraphicsObject>();
  // A stored font writes all of these (Size only ever as Height).
  RegisterClass<TFont>()
      .IdentInt(
          "Charset", &TFont::Charset, &TFont::SetCharset, NoDefault,
          [](long long V) -> std::optional<String> {
            // Values outside a byte have no identifier.
            if (V < 0 || V > 255) return std::nullopt;
            return CharsetToIdent(static_cast<TFontCharset>(V));
          },
          IdentToCharset)
      .Color("Color", &TFont::Color, &TFont::SetColor, NoDefault)
      .Integer("Height", &TFont::Height, &TFont::SetHeight, NoDefault)
      .Str("Name", &TFont::Name, &TFont::SetName, NoDefault)
      .Integer("Size", &TFont::Size, &TFont::SetSize, NoDefault)
      .Stored([](TFont*) { return false; })
      .Set("Style", &TFont::Style, &TFont::SetStyle, NoDefault);
  RegisterClass<TGraphic>();
  RegisterClass<TBitmap>().Binary(
      "Data", [](TBitmap* B) { return !B->Empty(); }, BitmapData, ReadBitmapData);
  RegisterClass<TPicture>().Binary(
      "Data", [](TPicture* P) { return dynamic_cast<TBitmap*>(P->Graphic()) != nullptr; },
      PictureData, ReadPictureData);
  return true;
}();

} // namespace

} // namespace kv
