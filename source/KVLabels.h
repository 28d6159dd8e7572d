#pragma once
// KVLabels: labels with embossed text in state colours.
//
// TKVCustomLabel draws its caption in one of six text styles (plain, raised, heavy raised,
// lowered, heavy lowered, drop shadow) with colours from a TKVTextColors set that has separate
// members for the normal, hover and pressed states. It can draw a one-pixel border and a
// one-pixel 3D bevel, shorten its caption with an end or a path ellipsis, is transparent by
// default and sizes itself to its caption plus its frames. It has no window: it paints on its
// parent's canvas. Hover and press only change state and invalidate; the paint steps and the
// state colour are protected, so a label with another behaviour (the hyperlink label) reuses
// them. TKVLabel publishes the properties and events.

#include "Controls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "KVTypes.h"
#include "Menus.h"
#include "StdCtrls.h"

namespace kv {

// How a caption that does not fit is shortened: not at all, "..." at its end, or "..." in the
// middle of a path so that the last part of the path stays.
enum TEllipsesStyle { esNone, esEnd, esPath };

class TKVCustomLabel : public TCustomLabel {
  KV_CLASS(TKVCustomLabel, TCustomLabel)
public:
  explicit TKVCustomLabel(TComponent* AOwner);
  ~TKVCustomLabel() override;

  // ---- Properties ----
  // AutoSize and WordWrap are the base label's: its setters size the label with this label's
  // measure (AdjustBounds).
  // Only bsNone and bsSingle are label borders; other values raise EInvalidOperation.
  TBorderStyle Border() const { return FBorder; }
  void SetBorder(TBorderStyle Value);
  TPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TPanelBevel Value);
  // An ellipsis needs a width to cut at, so choosing one switches AutoSize off.
  TEllipsesStyle EllipsesStyle() const { return FEllipsesStyle; }
  void SetEllipsesStyle(TEllipsesStyle Value);
  int ShadowIndent() const { return FShadowIndent; }
  void SetShadowIndent(int Value);
  // The set belongs to the label; the setter copies from the set handed in, which stays with
  // the caller.
  TKVTextColors* TextColors() const { return FTextColors; }
  void SetTextColors(TKVTextColors* Value);
  TKVTextStyle TextStyle() const { return FTextStyle; }
  void SetTextStyle(TKVTextStyle Value);
  // These change what the caption measures, so they size the label again.
  void SetLayout(TTextLayout Value) override;
  void SetShowAccelChar(bool Value) override;

  // The mouse is over the label; no left-button press on it is in progress.
  bool MouseOver() const { return FMouseOver; }
  bool Released() const { return FReleased; }

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  void WndProc(TMessage& Message) override;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // A size set from outside (a wrapping label given a new width, an alignment pass) is
  // measured again at once, so the label keeps the size of its caption.
  void SizeChanged() override;

  // Paint's steps: the background (when opaque), the bevel and border, the caption in the
  // whole client rectangle. Painting only reads: the size was settled when it last changed.
  void Paint() override;
  void PaintBackground();
  void PaintFrames();
  void PaintCaption();
  // Draws the caption in its text style and the current state's colours, or with DT_CALCRECT
  // only measures it into Rect (the plain caption, without the style offsets).
  virtual void DrawLabelText(TRect& Rect, UINT Flags);
  // Sizes the label to its caption plus one pixel per frame (border, bevel); a right-justified
  // label keeps its right edge. Nothing while loading or with AutoSize off.
  void AdjustBounds() override;

  // A colour triple's member for the current state: normal, hovered, or hovered and pressed.
  TColor StateColor(const TKVMouseColors* Colors) const;
  // Font.Color follows the normal text colour; repaints.
  void TextColorsChanged(TObject* Sender);

  bool FMouseOver = false;
  bool FReleased = true;

private:
  // The flags every caption drawing and measurement shares: wrapping, prefixes, ellipsis and
  // layout.
  UINT CaptionFlags(UINT Flags) const;
  // One style pass: the caption moved by (Offset, Offset) in Color.
  void DrawPass(const String& Text, const TRect& Rect, UINT Flags, int Offset, TColor Color);
  // Runs the automatic sizing again and repaints, after a change of what the label measures.
  void Remeasure();

  void CMFontChanged(TMessage& Message);
  void CMMouseEnter(TMessage& Message);
  void CMMouseLeave(TMessage& Message);

  // Set while AdjustBounds places the label: its own resize needs no second measure.
  bool FAdjusting = false;
  TBorderStyle FBorder = bsNone;
  TPanelBevel FBevel = bvNone;
  TEllipsesStyle FEllipsesStyle = esNone;
  int FShadowIndent = 1;
  TKVTextColors* FTextColors = nullptr;
  TKVTextStyle FTextStyle = tsRaised;
};

class TKVLabel : public TKVCustomLabel {
  KV_CLASS(TKVLabel, TKVCustomLabel)
public:
  using TKVCustomLabel::TKVCustomLabel;
};

// A label that stands for a link address: blue text that turns red under the mouse, a pointing
// hand over it, a left click that opens the address (OnClick starts as OpenLink, so a handler of
// the program's own replaces the opening), and on a right click a menu to open the link or copy
// its address. The address (Url) is kept apart from the caption and must carry one of the known
// scheme prefixes; the caption is never used as an address.
class TKVUrlLabel : public TKVLabel {
  KV_CLASS(TKVUrlLabel, TKVLabel)
public:
  explicit TKVUrlLabel(TComponent* AOwner);
  ~TKVUrlLabel() override;

  // True: the program registered for the address's scheme is started anew with the address;
  // False: the shell chooses, by the program registered for the scheme. Only stored.
  bool NewWindow() const { return FNewWindow; }
  void SetNewWindow(bool Value) { FNewWindow = Value; }
  // An address starting with "www." is completed with "http://". One that holds none of the
  // known prefixes (exact case, anywhere in it), or holds a zero byte or another control
  // character, raises KVException, unless it equals the stored address.
  String Url() const { return FUrl; }
  virtual void SetUrl(const String& Value);

  // Opens Url; an empty one starts nothing. Nothing is reported when nothing can be started.
  // Sender is ignored.
  void OpenLink(TObject* Sender);
  // Puts Url on the clipboard. Sender is ignored.
  void CopyLink(TObject* Sender);
  // The menu a right click shows while the label has no PopupMenu of its own.
  TPopupMenu* LinkMenu() const { return FLinkMenu; }

  void WndProc(TMessage& Message) override;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  String FUrl;
  bool FNewWindow = true;
  TPopupMenu* FLinkMenu = nullptr;
};

// Registers the label classes for form descriptions; programs that read descriptions naming
// them without using them in code call it at start-up (it may run again).
void RegisterKVLabels();

} // namespace kv
