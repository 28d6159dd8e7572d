#pragma once
// The drawing objects of the classic framework: font, pen and brush; the canvas that draws with
// them on a device context; the graphics a canvas can draw (bitmap, icon) and the picture that
// holds one; and Frame3D.
//
// A canvas either draws on a context it was given (SetHandle: a control's canvas gets its
// window's context, with origin and clip set, and gives it back with SetHandle(nullptr)), or
// asks CreateHandle for one when it first needs it; a bitmap's canvas always has the bitmap's
// own context. Colours given to a canvas go through ColorToRGB when it draws, so system colours
// follow the current scheme.

#include "Classes.h"
#include "Colors.h"
#include "FontSpec.h"
#include "Win32Types.h"

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kv {

namespace raster {
struct Surface;
}

using TSize = SIZE;

// ---------------------------------------------------------------------------------------------
// Font, pen and brush

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

using TFontStyles = TSet<TFontStyle>;

using TFontCharset = std::uint8_t;
enum : TFontCharset {
  ANSI_CHARSET = 0,
  DEFAULT_CHARSET = 1,
  SYMBOL_CHARSET = 2,
  MAC_CHARSET = 77,
  SHIFTJIS_CHARSET = 128,
  HANGEUL_CHARSET = 129,
  JOHAB_CHARSET = 130,
  GB2312_CHARSET = 134,
  CHINESEBIG5_CHARSET = 136,
  GREEK_CHARSET = 161,
  TURKISH_CHARSET = 162,
  VIETNAMESE_CHARSET = 163,
  HEBREW_CHARSET = 177,
  ARABIC_CHARSET = 178,
  BALTIC_CHARSET = 186,
  RUSSIAN_CHARSET = 204,
  THAI_CHARSET = 222,
  EASTEUROPE_CHARSET = 238,
  OEM_CHARSET = 255,
};

// Charset identifiers as form descriptions write them ("DEFAULT_CHARSET"); charsets without
// one are written as numbers.
std::optional<String> CharsetToIdent(TFontCharset Charset);
std::optional<TFontCharset> IdentToCharset(std::string_view Ident);

// The common ground of font, pen and brush: a change notifies OnChange.
class TGraphicsObject : public TPersistent {
  KV_CLASS(TGraphicsObject, TPersistent)
public:
  TNotifyEvent OnChange;

protected:
  void Changed();
  // Setters compare, store, then notify.
  template <class T> void Store(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
  }
};

// A font: face name, height and style as the classic framework keeps them. A negative Height
// is the character height in pixels; Size is in points at PixelsPerInch.
class TFont : public TGraphicsObject {
  KV_CLASS(TFont, TGraphicsObject)
public:
  TFont();
  void Assign(TPersistent* Source) override;

  String Name() const { return FSpec.Name; }
  void SetName(const String& Value);
  int Height() const { return FSpec.Height; }
  void SetHeight(int Value);
  int Size() const;
  void SetSize(int Value);
  TFontStyles Style() const;
  void SetStyle(TFontStyles Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value);

  // What the text engine needs to know of this font.
  const kv::text::FontSpec& Spec() const { return FSpec; }

private:
  kv::text::FontSpec FSpec;
  TColor FColor = clWindowText;
  TFontCharset FCharset = DEFAULT_CHARSET;
  int FPixelsPerInch = 96;
};

enum TPenStyle : std::uint8_t {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame
};
enum TPenMode : std::uint8_t { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmXor };

class TPen : public TGraphicsObject {
  KV_CLASS(TPen, TGraphicsObject)
public:
  void Assign(TPersistent* Source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);
  int Width() const { return FWidth; }
  // Widths below 1 count as 1.
  void SetWidth(int Value);

private:
  TColor FColor = clBlack;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
  int FWidth = 1;
};

enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
  KV_CLASS(TBrush, TGraphicsObject)
public:
  void Assign(TPersistent* Source) override;

  TColor Color() const { return FColor; }
  // Giving a clear brush a colour makes it solid, as the classic brush does.
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// ---------------------------------------------------------------------------------------------
// Canvas

class TGraphic;

class TCanvas : public TPersistent {
  KV_CLASS(TCanvas, TPersistent)
public:
  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The context this canvas draws on, with the canvas's pen, brush and font (its colour as
  // the text colour, the brush as the text background) selected, so Win32 calls on it draw
  // as the canvas would. Asks CreateHandle when there is none and raises EInvalidOperation if
  // that gives none either.
  HDC Handle();
  // Draws on Value from now on (nullptr: none). The context stays its owner's.
  void SetHandle(HDC Value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  TPoint PenPos();
  void SetPenPos(TPoint Value);
  // The part of the logical plane drawing reaches.
  TRect ClipRect();

  void FillRect(const TRect& Rect);
  void FrameRect(const TRect& Rect);
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  void Polyline(std::span<const TPoint> Points);
  void Polyline(std::initializer_list<TPoint> Points) {
    Polyline(std::span(Points.begin(), Points.size()));
  }
  void Polygon(std::span<const TPoint> Points);
  void Polygon(std::initializer_list<TPoint> Points) {
    Polygon(std::span(Points.begin(), Points.size()));
  }
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& Rect) { Rectangle(Rect.left, Rect.top, Rect.right, Rect.bottom); }
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Ellipse(const TRect& Rect) { Ellipse(Rect.left, Rect.top, Rect.right, Rect.bottom); }
  void DrawFocusRect(const TRect& Rect);
  void Draw(int X, int Y, TGraphic* Graphic);
  void StretchDraw(const TRect& Rect, TGraphic* Graphic);
  // Copies Source's Src block of Canvas onto Dest, scaling when the sizes differ.
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);

  void TextOut(int X, int Y, const String& Text);
  // Text inside Rect only; a solid brush fills Rect first.
  void TextRect(const TRect& Rect, int X, int Y, const String& Text);
  int TextWidth(const String& Text);
  int TextHeight(const String& Text);
  TSize TextExtent(const String& Text);

  TColor Pixels(int X, int Y);
  void SetPixels(int X, int Y, TColor Value);

  // Runs after every drawing operation.
  TNotifyEvent OnChange;

protected:
  // Called when drawing needs a context and none is attached; a descendant attaches one here.
  virtual void CreateHandle() {}
  void Changed();

private:
  void SelectState();

  HDC FHandle = nullptr;
  bool FFontSelected = false; // FHandle has FFont's face, height and style
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
};

// ---------------------------------------------------------------------------------------------
// Graphics

// Something a canvas can draw: a bitmap or an icon.
class TGraphic : public TPersistent {
  KV_CLASS(TGraphic, TPersistent)
public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const = 0;
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  // Raises EFOpenError when the file cannot be read and EInvalidGraphic for bad contents.
  void LoadFromFile(const String& FileName);
  void LoadFromStream(std::istream& Stream);
  virtual void LoadFromBytes(std::span<const std::uint8_t> Data) = 0;
  // Raises EStreamError when the file cannot be written.
  void SaveToFile(const String& FileName) const;
  void SaveToStream(std::ostream& Stream) const;
  // The graphic as a BMP file.
  virtual std::vector<std::uint8_t> SaveToBytes() const = 0;
  // A new graphic of the same class with the same contents.
  virtual std::unique_ptr<TGraphic> Clone() const = 0;

  TNotifyEvent OnChange;

protected:
  friend class TCanvas;
  virtual void Draw(TCanvas* Canvas, const TRect& Rect) = 0;
  virtual void Changed();

private:
  bool FTransparent = false;
};

// The device scale bitmaps that programs size get (TBitmap::SetSize): the screen's, which the
// screen sets; 1 until then.
int BitmapDeviceScale();
void SetBitmapDeviceScale(int Scale);

// A picture in memory with a canvas to draw on it. New areas of a resized bitmap are white;
// what was there keeps its place.
//
// Width, Height and every coordinate are logical pixels. A bitmap read from data (a resource,
// a file) has one pixel for each; one that a program sizes to draw on (an off-screen buffer)
// is made at the screen's device scale (BitmapDeviceScale), so what it draws there, text
// included, reaches a form's surface as crisply as drawing on the form itself.
class TBitmap : public TGraphic {
  KV_CLASS(TBitmap, TGraphic)
public:
  TBitmap();
  ~TBitmap() override;

  void Assign(TPersistent* Source) override;
  std::unique_ptr<TGraphic> Clone() const override;

  int Width() const override;
  int Height() const override;
  void SetWidth(int Value) { SetSize(Value, Height()); }
  void SetHeight(int Value) { SetSize(Width(), Value); }
  // Sizes below zero count as zero; sizes beyond the bitmap limits raise EInvalidGraphic.
  void SetSize(int NewWidth, int NewHeight) { SetSize(NewWidth, NewHeight, BitmapDeviceScale()); }
  // The same at a given device scale: Scale x Scale device pixels for each logical one (at
  // least 1). A bitmap at scale 1 drawn on a context of scale N over a rectangle 1/N its size
  // puts each of its pixels on one device pixel.
  void SetSize(int NewWidth, int NewHeight, int Scale);
  bool Empty() const override { return Width() == 0 || Height() == 0; }
  TCanvas* Canvas() const { return FCanvas.get(); }

  // The colour left out when the bitmap is drawn transparent: by default its bottom-left pixel.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor Value);

  // Reads a BMP file or a device-independent bitmap (a BMP without its file header, as bitmap
  // resources hold them). Raises EInvalidGraphic for anything malformed; the bitmap is then
  // unchanged.
  void LoadFromBytes(std::span<const std::uint8_t> Data) override;
  std::vector<std::uint8_t> SaveToBytes() const override;
  // Raises EResNotFound when there is no bitmap resource of that name.
  void LoadFromResourceName(const String& Name);

  // The pixels, for whoever shows or saves them: DeviceScale() device pixels for each logical one
  // on each axis.
  const raster::Surface& Image() const;
  int DeviceScale() const;

protected:
  void Draw(TCanvas* Canvas, const TRect& Rect) override;

private:
  friend class TIcon;
  void DrawAs(TCanvas* Canvas, const TRect& Rect, bool AsTransparent);
  void TakeImage(raster::Surface&& Image, int Scale = 1);

  // The pixels and the device context the canvas draws on them with.
  struct TPixels;
  std::unique_ptr<TPixels> FPixels;
  std::unique_ptr<TCanvas> FCanvas;
  std::optional<TColor> FTransparentColor;
};

// An icon, kept as the bitmap of its picture and drawn transparent.
class TIcon : public TGraphic {
  KV_CLASS(TIcon, TGraphic)
public:
  TIcon();
  void Assign(TPersistent* Source) override;
  std::unique_ptr<TGraphic> Clone() const override;

  int Width() const override { return FBitmap.Width(); }
  int Height() const override { return FBitmap.Height(); }
  bool Empty() const override { return FBitmap.Empty(); }
  TBitmap* Bitmap() { return &FBitmap; }
  void LoadFromBytes(std::span<const std::uint8_t> Data) override;
  std::vector<std::uint8_t> SaveToBytes() const override { return FBitmap.SaveToBytes(); }

protected:
  void Draw(TCanvas* Canvas, const TRect& Rect) override;

private:
  TBitmap FBitmap;
};

// Holds one graphic of any kind, or none.
class TPicture : public TPersistent {
  KV_CLASS(TPicture, TPersistent)
public:
  TPicture();
  ~TPicture() override;
  // From a picture, a graphic (copied) or nullptr (emptied).
  void Assign(TPersistent* Source) override;

  TGraphic* Graphic() const { return FGraphic.get(); }
  // Keeps a copy of Value (nullptr: none).
  void SetGraphic(TGraphic* Value);
  // The picture's bitmap; a picture that holds something else first becomes an empty bitmap.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* Value) { Bitmap()->Assign(Value); }
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }
  // Loads a BMP file into the picture's bitmap.
  void LoadFromFile(const String& FileName);

  TNotifyEvent OnChange;

private:
  void Adopt(std::unique_ptr<TGraphic> Graphic);
  void Changed();

  std::unique_ptr<TGraphic> FGraphic;
};

// Draws Width nested one-pixel rings on the edge of Rect, top and left in TopColor, bottom and
// right in BottomColor, and leaves Rect shrunk by Width on every side.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

} // namespace kv
