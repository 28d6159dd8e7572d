#pragma once
// The standard controls: label here; the edit box in StdEdit.h; push button, check box, radio
// button and group box in StdButtons.h; the drop-down list box in StdCombo.h.

#include "Controls.h"
#include "Graphics.h"
#include "StdButtons.h"
#include "StdCombo.h"
#include "StdEdit.h"
#include "StdList.h"
#include "StdMemo.h"
#include "StdScrollBar.h"

#include <functional>

// ---- Labels ---------------------------------------------------------------------------------

namespace kv {

// Where a label's text sits between its top and bottom edges.
enum TTextLayout { tlTop, tlCenter, tlBottom };

// A caption drawn on the parent's surface. It can wrap at its width, align left, right or
// centre and sit at the top, middle or bottom; "&x" underlines x unless ShowAccelChar is off,
// and Alt+x then gives the focus to FocusControl. A disabled label draws its text etched: a
// highlight copy one pixel right and down under the shadow-coloured text. With AutoSize on
// (the default) the label takes the size of its caption whenever caption, font or wrapping
// change, keeping its right edge when right-aligned. Opaque by default: it fills its area with
// Color unless Transparent.
class TCustomLabel : public TGraphicControl {
  KV_CLASS(TCustomLabel, TGraphicControl)
public:
  explicit TCustomLabel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // The setters of what a caption measures are virtual, so a label that measures differently
  // (with frames, in a single line for a middle layout) sizes itself again on every path.
  TTextLayout Layout() const { return FLayout; }
  virtual void SetLayout(TTextLayout Value);
  bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool Value);
  bool WordWrap() const { return FWordWrap; }
  virtual void SetWordWrap(bool Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  virtual void SetShowAccelChar(bool Value);
  // The opposite of the csOpaque style flag.
  bool Transparent() const { return !FControlStyle.Contains(csOpaque); }
  void SetTransparent(bool Value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);

  void WndProc(TMessage& Message) override;

protected:
  void Paint() override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Draws the caption in Rect with DrawTextA Flags, or with DT_CALCRECT measures it into Rect.
  virtual void DoDrawText(TRect& Rect, UINT Flags);
  // Sizes the label to its caption when AutoSize is on (not while loading). Every change of
  // what the size depends on calls it; a label that measures otherwise overrides it.
  virtual void AdjustBounds();
  // Gives the label an automatic size: AWidth x AHeight, each at most MaxControlExtent, with
  // its left edge kept, or its right edge when it is right-justified.
  void PlaceAutoSized(int AWidth, int AHeight);
  // DT_WORDBREAK when WordWrap is on.
  UINT WordWrapFlag() const;
  // The caption as DrawTextA is to get it with Flags: while measuring, an empty caption or a
  // lone prefix character becomes a blank, so that it still takes a line. Adds DT_NOPREFIX to
  // Flags when ShowAccelChar is off.
  String CaptionToDraw(UINT& Flags) const;

  void CMTextChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMDialogChar(TMessage& Message);

private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
  KV_CLASS(TLabel, TCustomLabel)
public:
  using TCustomLabel::TCustomLabel;
};

// Runs Measure while Canvas draws on the screen's context, for measuring text outside a
// paint; the canvas gets its previous context back afterwards, also when Measure raises.
void MeasureOnScreen(TCanvas* Canvas, const std::function<void()>& Measure);

// The DrawTextA flags of an alignment (DT_LEFT, DT_RIGHT, DT_CENTER).
UINT AlignmentFlags(TAlignment Alignment);

// Registers the classes of this unit for form descriptions; programs that read descriptions
// naming classes they do not otherwise use call it at start-up (it may run more than once).
void RegisterStdCtrls();

} // namespace kv
