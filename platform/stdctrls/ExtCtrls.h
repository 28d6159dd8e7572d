#pragma once
// The extra standard controls: the panel (a container with a raised or lowered 3D frame and a
// caption), the image (a picture, plain, centred or stretched) and the bevel (an etched box or
// line). Frame3D, which they draw with, lives in Graphics.h.

#include "Controls.h"
#include "Graphics.h"

namespace kv {

// How one ring of a 3D frame looks: none, sunk into the surface, standing out of it, or a
// blank ring of the same width.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
using TPanelBevel = TBevelCut;

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// The top-left and bottom-right colours of a bevel ring: highlight over shadow when raised,
// the other way round when lowered.
struct TBevelColors {
  TColor TopLeft;
  TColor BottomRight;
};
TBevelColors BevelColors(bool Lowered);

// ---- TPanel ---------------------------------------------------------------------------------

// A container control. From the edge inwards it draws the outer bevel (BevelWidth rings), a
// border of BorderWidth rings in its own colour, and the inner bevel (bvSpace: blank rings in
// its colour), fills what is left with
// its colour and centres its caption there vertically, aligned as Alignment says. Aligned
// children share the area inside those frames.
class TCustomPanel : public TCustomControl {
  KV_CLASS(TCustomPanel, TCustomControl)
public:
  explicit TCustomPanel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel Value);
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel Value);
  int BevelWidth() const { return FBevelWidth; }
  // Widths below 1 raise EInvalidOperation.
  void SetBevelWidth(int Value);
  int BorderWidth() const { return FBorderWidth; }
  // Negative widths raise EInvalidOperation.
  void SetBorderWidth(int Value);

  // The area inside the bevels and the border, in client coordinates.
  TRect InnerRect() const;

  void WndProc(TMessage& Message) override;

protected:
  void Paint() override;
  void AdjustClientRect(TRect& R) override;

private:
  // Invalidates and realigns the children after a frame changed its width.
  void FrameChanged();

  TAlignment FAlignment = taCenter;
  TPanelBevel FBevelInner = bvNone;
  TPanelBevel FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
};

class TPanel : public TCustomPanel {
  KV_CLASS(TPanel, TCustomPanel)
public:
  using TCustomPanel::TCustomPanel;
};

// ---- TImage ---------------------------------------------------------------------------------

// Shows a picture: at the top-left at its own size, centred (Center), or stretched over the
// whole control (Stretch, which wins over Center). Transparent draws a bitmap without its
// transparent colour. AutoSize makes the control the size of the picture whenever the picture
// changes.
class TImage : public TGraphicControl {
  KV_CLASS(TImage, TGraphicControl)
public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  TPicture* Picture() const { return FPicture; }
  // Copies Value into the image's own picture.
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  // Where the picture goes, in client coordinates.
  TRect DestRect() const;

protected:
  void Paint() override;

private:
  void PictureChanged();
  void SizeToPicture();

  TPicture* FPicture;
  bool FAutoSize = false;
  bool FCenter = false;
  bool FStretch = false;
  bool FTransparent = false;
};

// ---- TBevel ---------------------------------------------------------------------------------

// An etched decoration: a box, a double frame, one edge line, or nothing (a spacer), lowered
// or raised.
class TBevel : public TGraphicControl {
  KV_CLASS(TBevel, TGraphicControl)
public:
  explicit TBevel(TComponent* AOwner);

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

protected:
  void Paint() override;

private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

// Registers the classes of this unit for form descriptions; programs that read descriptions
// naming classes they do not otherwise use call it at start-up (it may run more than once).
void RegisterExtCtrls();

} // namespace kv
