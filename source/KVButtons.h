#pragma once
// KVButtons: owner-drawn push buttons.
//
// TKVButton keeps separate face, frame and text colours for the normal, hover and pressed
// states, draws a flat or a full 3D frame of any width, an optional picture and an embossed
// caption, takes part in the form's Default/Cancel key handling and can open a drop-down menu
// when pressed. Input handlers only change state and invalidate; Paint reads that state (and
// decides hover there from the cursor position, as the classic button does) and draws the whole
// button into an off-screen bitmap, which it copies to the screen in one block transfer, so
// hovering and pressing never flicker. The drawing routines are protected so a button with another
// face (the gradient button) can reuse them from its own Paint.
//
// TKVGradButton is the same button with a colour ramp for its face, in one of the shapes of
// TKVGradientStyle. While a left press lasts it shows the ramp reversed, by exchanging the
// gradient's two colours; Presets offers named looks, and acts only while the button is being
// designed.

#include "Controls.h"
#include "Graphics.h"
#include "KVTypes.h"
#include "StdButtons.h"

#include <memory>

// Xlib.h makes KeyPress and None a macro; here they are the library's own, so a program may include
// both.
#pragma push_macro("KeyPress")
#undef KeyPress
#pragma push_macro("None")
#undef None

namespace kv {

// The caption as it is measured: each "&" that marks the next character is dropped, "&&"
// becomes "&", and an "&" at the very end stays.
String PlainCaption(const String& Caption);

class TKVButton : public TCustomControl, public TPushButtonKeys {
  KV_CLASS(TKVButton, TCustomControl)
public:
  explicit TKVButton(TComponent* AOwner);
  ~TKVButton() override;

  // ---- Published properties ----
  // Always re-announces the form's focused control, so every button recomputes whether Enter
  // is its key, even when the value did not change.
  void SetDefault(bool Value);
  int BorderWidth() const { return FBorderWidth; }
  // Values that leave no face inside the frame (above Width div 2 - 5 or Height div 2 - 5)
  // are ignored.
  void SetBorderWidth(int Value);
  TKVFrameLayout FrameLayout() const { return FFrameLayout; }
  void SetFrameLayout(TKVFrameLayout Value);
  // The colour sets belong to the button; their setters copy from the set handed in, which
  // stays with the caller.
  TKVBorderColors* BorderColors() const;
  void SetBorderColors(TKVBorderColors* Value);
  TKVTextColors* TextColors() const;
  void SetTextColors(TKVTextColors* Value);
  TKVMouseColors* Colors() const { return FColors; }
  void SetColors(TKVMouseColors* Value);
  // The picture drawn centred on the face; nullptr empties it.
  TBitmap* Image() const;
  void SetImage(TBitmap* Value);
  // Whether the picture has been made: one that was never asked for is empty, and writing the
  // button need not make it only to find nothing to write.
  bool ImageMade() const { return FImage != nullptr; }
  // These three show at the next repaint.
  bool ShowFocus() const { return FShowFocus; }
  void SetShowFocus(bool Value) { FShowFocus = Value; }
  bool ShowHoverColors() const { return FShowHoverColors; }
  void SetShowHoverColors(bool Value) { FShowHoverColors = Value; }
  bool ShowHoverFrame() const { return FShowHoverFrame; }
  void SetShowHoverFrame(bool Value) { FShowHoverFrame = Value; }
  TKVTextStyle TextStyle() const { return FTextStyle; }
  void SetTextStyle(TKVTextStyle Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // The menu a left press opens below the button: a popup menu (a component implementing
  // IPopupMenu); anything else is refused with EInvalidOperation. Not owned.
  TComponent* DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(TComponent* Value);

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  // Releases the button, lets the released look be painted, then fires OnClick.
  void Click() override;
  void WndProc(TMessage& Message) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyPress(char& Key) override;

  // Paint's steps, for a button that only paints its face differently: size the buffer and
  // give it the font; decide the hover state (released only); the frame of the state; the
  // focus rectangle, the copy to the screen and the end of a menu press.
  void Paint() override;
  void PrepareBuffer();
  void DecideHover();
  void PaintFrame();
  void PresentBuffer();
  // Everything the plain and the gradient button draw over their faces alike: the drop-down
  // arrow, the frame, the picture, the caption, the focus rectangle, then the copy to the
  // screen.
  void PaintOverFace();
  // Called by MouseDown when a left press has just made the released button pressed, after
  // the focus moved and before a drop-down menu opens; a button whose look follows the press
  // changes it here.
  virtual void PressStarted() {}
  // The drawing routines, all on FBuffer's canvas. DownOffset is 1 while pressed, else 0.
  void PaintFace(Byte Red, Byte Green, Byte Blue);
  void PaintImage();
  void PaintRaisedCaption(int DownOffset);
  void PaintLoweredCaption(int DownOffset);
  void PaintPlainCaption(int DownOffset);
  void PaintShadowCaption(int DownOffset);
  void PaintDropdownArrow();
  // The caption for the current state and text style (disabled: the lowered passes), after
  // rebuilding FPlainCaption and FCaptionShift.
  void PaintCaption(int DownOffset);
  // Repaints after a face or frame colour changed.
  void ColorsChanged(TObject* Sender);

  // A colour triple read in the current state: pressed, hovered (when hover colours show) or
  // normal.
  TColor StateColor(const TKVMouseColors* Colors) const;
  // The face in a colour, system colours resolved.
  void PaintFaceIn(TColor Color);

  // The cursor was over the button when it was last painted released; only Paint writes it.
  bool FMouseInside = false;
  // A press opened the drop-down menu and no released paint has happened since.
  bool FMenuShown = false;
  int FCaptionShift = 0;
  bool FIsUp = true;
  // Click ran and the mouse release that normally follows it has not been handled yet.
  bool FClickPending = false;
  TBitmap* FBuffer = nullptr;
  String FPlainCaption;

private:
  struct TCaptionPlace {
    int X;
    int Y;
    UINT Format;
  };
  TCaptionPlace CaptionPlace(int DownOffset);
  void CaptionPass(const TCaptionPlace& Place, int Offset, TColor Color, UINT MeasureFormat,
                   UINT DrawFormat);
  void CaptionPass(const TCaptionPlace& Place, int Offset, TColor Color) {
    CaptionPass(Place, Offset, Color, Place.Format, Place.Format);
  }
  void PaintInnerShadowLine(TColor Color);
  bool CursorInside() const;
  void OpenDropdownMenu(TMouseButton Button, TShiftState Shift, int X, int Y);

  void TextColorsChanged(TObject* Sender);
  // The colour sets as painting reads them: the button's own, or the defaults while it has
  // none, so that a paint makes nothing.
  const TKVTextColors* PaintedTextColors() const;
  const TKVBorderColors* PaintedBorderColors() const;
  void ImageChanged(TObject* Sender);

  void WMFocus(TMessage& Message);
  void CMMouseEnter(TMessage& Message);
  void CMMouseLeave(TMessage& Message);
  void CMDialogChar(TMessage& Message);
  void CMFontChanged(TMessage& Message);

  TComponent* FDropdownMenu = nullptr;
  int FBorderWidth = 1;
  TKVFrameLayout FFrameLayout = flFlat;
  TKVMouseColors* FColors = nullptr;
  mutable TBitmap* FImage = nullptr;
  mutable TKVBorderColors* FBorderColors = nullptr;
  mutable TKVTextColors* FTextColors = nullptr;
  bool FShowHoverColors = true;
  bool FShowHoverFrame = true;
  bool FShowFocus = true;
  TKVTextStyle FTextStyle = tsRaised;
  TAlignment FAlignment = taCenter;
};

// The named looks of a gradient button, chosen while designing.
enum class TKVPreset : Byte {
  None,
  GoldCoast,
  LimeBox,
  Aluminum,
  SunRise,
  BrassedOff,
  Encarta,
  Select,
  AOL
};

class TKVGradButton : public TKVButton {
  KV_CLASS(TKVGradButton, TKVButton)
public:
  explicit TKVGradButton(TComponent* AOwner);
  ~TKVGradButton() override;

  // ---- Published properties ----
  // The gradient belongs to the button; the setter copies from the one handed in.
  TKVGradient* Gradient() const { return FGradient; }
  void SetGradient(TKVGradient* Value);
  // Shows at the next press.
  bool SwapColors() const { return FSwapColors; }
  void SetSwapColors(bool Value);
  // Applies a named look while designing; at run time nothing changes and Presets stays None.
  TKVPreset Presets() const { return FPresets; }
  void SetPresets(TKVPreset Value);

  // A click that ends a press puts the colours back first, so OnClick sees them in their
  // order before the press.
  void Click() override;

protected:
  void Paint() override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void PressStarted() override;
  // The gradient of the current style on the paint buffer, or nothing for gsNone: the face
  // alone, without the frame, the picture and the caption.
  void PaintGradientFace();

private:
  // The begin colour's channels and the end colour's differences from them.
  struct TRamp {
    int R0, G0, B0, DR, DG, DB;
    // The colour of band I of a ramp divided into D steps: band 0 is the begin colour, band
    // D the end colour.
    TColor Band(int I, int D) const;
  };
  // Each fills Face (the paint buffer, or at a device scale above 1 a bitmap of the buffer's
  // device size) with the ramp of one style.
  void PaintHorizontalGradient(TBitmap* Face, const TRamp& Ramp);
  void PaintVerticalGradient(TBitmap* Face, const TRamp& Ramp);
  void PaintEllipticGradient(TBitmap* Face, const TRamp& Ramp);
  void PaintRectangleGradient(TBitmap* Face, const TRamp& Ramp);
  void PaintVertCenterGradient(TBitmap* Face, const TRamp& Ramp);
  void PaintHorizCenterGradient(TBitmap* Face, const TRamp& Ramp);
  void PaintLeftTopGradient(TBitmap* Face, const TRamp& Ramp);
  void PaintRightTopGradient(TBitmap* Face, const TRamp& Ramp);
  void PaintLeftTopRightBottomGradient(TBitmap* Face, const TRamp& Ramp);
  void PaintRightTopLeftBottomGradient(TBitmap* Face, const TRamp& Ramp);
  // The diagonal ramps share one fill: seen from the left or the right edge, and running from
  // one corner to the opposite one, or from two opposite corners to the diagonal between the
  // other two.
  enum class TDiagonal : Byte { OneCorner, TwoCorners };
  void PaintDiagonalGradient(TBitmap* Face, const TRamp& Ramp, bool FromRight, TDiagonal Shape);
  // Number x Multiplier / Divisor in 64 bits, truncated toward zero (not rounded like the
  // platform's MulDiv); 0 for a zero divisor.
  static int MulDivTrunc(int Number, int Multiplier, int Divisor);

  // Exchanges the two colours while a left press lasts, and only then; RestoreColors undoes
  // exactly what the press did.
  void ExchangeColors();
  void RestoreColors();
  void ApplyPreset(TKVPreset Value);

  TKVGradient* FGradient = nullptr;
  bool FSwapColors = true;
  TKVPreset FPresets = TKVPreset::None;
  // The colours are exchanged now and a release or click is to put them back.
  bool FColorsExchanged = false;
};

// Registers TKVButton and TKVGradButton for form descriptions; programs that read descriptions
// naming them without using it in code call it at start-up (it may run again).
void RegisterKVButtons();

} // namespace kv

#pragma pop_macro("KeyPress")
#pragma pop_macro("None")
