/*
 * Implements the progress bar, status bar and track bar, and registers their properties for form
 * descriptions. Each setter stores its field and calls Invalidate. Paint then draws from geometry
 * helpers (FilledRects, PartRects, ThumbLeftAt, TickPositions), which are public so the layout can
 * be checked without painting. While csLoading is set, Min, Max and Position are stored in
 * whatever order they are read, and Loaded validates and clamps them together. The status panels
 * live in a collection owned by the bar, and any change to a panel reaches Update, which repaints
 * the bar.
 */
#include "ComCtrls.h"

#include "Forms.h"
#include "TypInfo.h"
#include "VirtualKeys.h"
#include "Win32.h"

#include <algorithm>

namespace kv {

TProgressBar::TProgressBar(TComponent* AOwner) : TGraphicControl(AOwner) {
  // Keeps the current Left and Top and sets the default 150 x 16 size.
  SetBounds(Left(), Top(), 150, 16);
}

// A description may give Min, Max and Position in any order: while it is read they are taken
// as they come, and Loaded checks them together.
void TProgressBar::SetRange(int AMin, int AMax) {
  const bool Loading = ComponentState().Contains(csLoading);
  // While reading, Min may pass Max for a moment, for example when Min 200 is read before Max 300,
  // so the check waits for Loaded.
  if (AMin >= AMax && !Loading)
    throw EInvalidOperation(
        Format("A progress bar's Min (%d) must be below its Max (%d)", AMin, AMax));
  FMin = AMin;
  FMax = AMax;
  // Outside reading, AMin < AMax holds here, so std::clamp gets a valid range. For Min 0, Max 50
  // and Position 80, Position becomes 50.
  if (!Loading) FPosition = std::clamp(FPosition, FMin, FMax);
  Invalidate();
}

void TProgressBar::Loaded() {
  inherited::Loaded();
  if (FMin >= FMax)
    throw EReadError(Format("A progress bar's Min (%d) must be below its Max (%d)", FMin, FMax));
  // A Position read before its range stays unclamped until now. For example, Position 150 read
  // before Max 200 stays 150 here.
  FPosition = std::clamp(FPosition, FMin, FMax);
}

void TProgressBar::SetPosition(int Value) {
  // Clamps only outside reading. With Min 0 and Max 100, SetPosition(120) stores 100, and a repeat
  // call returns early without a repaint.
  if (!ComponentState().Contains(csLoading)) Value = std::clamp(Value, FMin, FMax);
  if (FPosition == Value) return;
  FPosition = Value;
  Invalidate();
}

void TProgressBar::SetSmooth(bool Value) {
  if (FSmooth == Value) return;
  FSmooth = Value;
  Invalidate();
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  Invalidate();
}

void TProgressBar::StepBy(int Delta) {
  // Adds in long long so that FPosition + Delta cannot overflow int.
  const long long Next = static_cast<long long>(FPosition) + Delta;
  // Wraps past Max to Min and floors below Min at Min. With Min 0, Max 100 and Position 95, a step
  // of 10 gives 105, which is past Max, so Position becomes 0.
  SetPosition(Next > FMax ? FMin : static_cast<int>(std::max<long long>(Next, FMin)));
}

std::vector<TRect> TProgressBar::FilledRects() const {
  // The inside leaves two pixels on each side: the one-pixel frame and one pixel of face.
  const TRect Inside = Rect(2, 2, Width() - 2, Height() - 2);
  const bool Vertical = FOrientation == pbVertical;
  const int Length = Vertical ? Inside.bottom - Inside.top : Inside.right - Inside.left;
  const int Thickness = Vertical ? Inside.right - Inside.left : Inside.bottom - Inside.top;
  // A bar too small to have an inside draws nothing.
  if (Length <= 0 || Thickness <= 0) return {};
  // Computes the filled length as Length * (Position - Min) / (Max - Min) in long long. A 150-wide
  // bar has Length 146, so Position 50 of 0 to 100 fills 73 pixels.
  const int Filled = static_cast<int>(static_cast<long long>(Length) * (FPosition - FMin) /
                                      (static_cast<long long>(FMax) - FMin));
  // One span along the bar, from its start, as a rectangle of the inside.
  const auto Span = [&](int From, int To) {
    // Cuts a block that would run past the inside's far end.
    To = std::min(To, Length);
    // A vertical bar fills upwards from the inside's bottom.
    return Vertical ? Rect(Inside.left, Inside.bottom - To, Inside.right, Inside.bottom - From)
                    : Rect(Inside.left + From, Inside.top, Inside.left + To, Inside.bottom);
  };
  std::vector<TRect> Rects;
  if (FSmooth) {
    if (Filled > 0) Rects.push_back(Span(0, Filled));
    return Rects;
  }
  // Blocks are two thirds of the thickness and at least 1 pixel long. At height 16 the thickness
  // is 12, so blocks are 8 long and start every 10 pixels.
  const int Block = std::max(1, Thickness * 2 / 3);
  // A block is added whenever it starts before Filled, so the last one may reach past Filled. With
  // Filled 73, blocks start at 0, 10 and so on up to 70, which makes 8 blocks.
  for (int At = 0; At < Filled; At += Block + 2)
    Rects.push_back(Span(At, At + Block));
  return Rects;
}

void TProgressBar::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(R);
  C->Brush()->SetColor(clHighlight);
  // FilledRects already lies within the inside, so the blocks paint over the face fill and leave
  // the frame alone.
  for (const TRect& Block : FilledRects())
    C->FillRect(Block);
}

// ---- TStatusBar ---------------------------------------------------------------------------------

void TStatusPanel::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TStatusPanel*>(Source);
  // Any source that is not a TStatusPanel goes to the inherited Assign.
  if (Other == nullptr) return inherited::Assign(Source);
  FText = Other->FText;
  FWidth = Other->FWidth;
  FAlignment = Other->FAlignment;
  FBevel = Other->FBevel;
  // Calls Changed once, after all four fields are copied, so the copy causes a single repaint.
  Changed();
}

void TStatusPanel::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  Changed();
}

void TStatusPanel::SetWidth(int Value) {
  // A negative width becomes 0.
  Value = std::max(0, Value);
  if (FWidth == Value) return;
  FWidth = Value;
  Changed();
}

void TStatusPanel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Changed();
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
  if (FBevel == Value) return;
  FBevel = Value;
  Changed();
}

TStatusPanels::TStatusPanels(TStatusBar* Bar)
    : TCollection([](TCollection* C) { return new TStatusPanel(C); }), FBar(Bar) {}

TPersistent* TStatusPanels::GetOwner() const {
  return FBar;
}

void TStatusPanels::Update(TCollectionItem* /*Item*/) {
  // Repaints the whole bar whichever item changed.
  FBar->Invalidate();
}

TStatusBar::TStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner), FPanels(std::make_unique<TStatusPanels>(this)) {
  // csOpaque fits with Paint filling the whole client area first.
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
  SetColor(clBtnFace);
  SetBounds(Left(), Top(), 150, 19);
  // Docks the bar along the bottom of its parent.
  SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool Value) {
  // Does not compare with the old value, so every call repaints.
  FSimplePanel = Value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const String& Value) {
  FSimpleText = Value;
  Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
  FSizeGrip = Value;
  Invalidate();
}

bool TStatusBar::ShowsGrip() const {
  const TCustomForm* Form = GetParentForm(this);
  // A bar with no parent form never shows the grip.
  return FSizeGrip && Form != nullptr &&
         (Form->BorderStyle() == bsSizeable || Form->BorderStyle() == bsSizeToolWin);
}

std::vector<TRect> TStatusBar::PartRects() const {
  // Parts start two pixels below the top and reach the bottom edge.
  const int Top = 2, Bottom = Height(), End = Width();
  const int Count = PanelCount();
  // In simple mode, or with no panels, a single part spans the bar.
  if (FSimplePanel || Count == 0) return {Rect(0, Top, End, Bottom)};
  std::vector<TRect> Parts;
  int Left = 0, Right = 0;
  for (int I = 0; I < Count; ++I) {
    // The last part runs to the bar's end, or has zero width if earlier parts already passed the
    // end. At width 300 with panels of widths 100, 50 and any, the parts span 0 to 100, 102 to
    // 152, and 154 to 300.
    Right = I + 1 == Count ? std::max(End, Left) : Right + Panels(I)->Width();
    Parts.push_back(Rect(Left, Top, Right, Bottom));
    // Leaves a two-pixel gap between parts.
    Left = Right + 2;
  }
  return Parts;
}

// Each part sits in its bevel; the last one gives the grip its room and has no right edge then.
// The grip is three diagonal grooves, each a highlight line over two shadow lines, in the
// 13 x 13 pixels of the bottom right corner.
void TStatusBar::Paint() {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
  const bool Grip = ShowsGrip();
  const std::vector<TRect> Parts = PartRects();
  C->Font()->Assign(Font());
  for (std::size_t I = 0; I < Parts.size(); ++I) {
    const bool Last = I + 1 == Parts.size();
    TRect R = Parts[I];
    // Uses the same test as PartRects, so in simple mode Parts holds one rectangle and Panel stays
    // null.
    const bool Simple = FSimplePanel || PanelCount() == 0;
    const TStatusPanel* Panel = Simple ? nullptr : Panels(static_cast<int>(I));
    const TStatusPanelBevel Bevel = Simple ? pbLowered : Panel->Bevel();
    // Pulls the last part back GripWidth pixels from the right edge, but never before its own left
    // edge.
    if (Last && Grip) R.right = std::max(R.left, Width() - GripWidth);
    if (Bevel != pbNone) {
      const TColor TopLeft = Bevel == pbLowered ? clBtnShadow : clBtnHighlight;
      const TColor BottomRight = Bevel == pbLowered ? clBtnHighlight : clBtnShadow;
      // Without its right edge, a frame one pixel wider is cut at the part's end.
      TRect Frame = Last && Grip ? Rect(R.left, R.top, R.right + 1, R.bottom) : R;
      C->Pen()->SetColor(TopLeft);
      // Draws the left edge from two pixels above the bottom up to the top, then the top edge.
      C->MoveTo(Frame.left, Frame.bottom - 2);
      C->LineTo(Frame.left, Frame.top);
      C->LineTo(std::min(Frame.right - 1, R.right), Frame.top);
      C->Pen()->SetColor(BottomRight);
      // The right edge is left out where the grip follows.
      if (!(Last && Grip)) {
        C->MoveTo(Frame.right - 1, Frame.top);
        C->LineTo(Frame.right - 1, Frame.bottom - 1);
      }
      C->MoveTo(Frame.left, Frame.bottom - 1);
      // Because LineTo stops one pixel short, the bottom line ends just before R.right.
      C->LineTo(R.right, Frame.bottom - 1);
    }
    const String Text = Simple ? FSimpleText : Panel->Text();
    const TAlignment Align = Simple ? taLeftJustify : Panel->Alignment();
    // Insets the text 4 pixels on each side and 1 pixel top and bottom.
    TRect T = Rect(R.left + 4, R.top + 1, R.right - 4, R.bottom - 1);
    // Shows a literal '&' and cuts text too long for the part with an ellipsis.
    const UINT Flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                       (Align == taCenter         ? DT_CENTER
                        : Align == taRightJustify ? DT_RIGHT
                                                  : DT_LEFT);
    // A clear brush lets the text sit on the bar's colour; the solid style is restored after each
    // part.
    C->Brush()->SetStyle(bsClear);
    DrawTextA(C->Handle(), Text.c_str(), -1, &T, Flags);
    C->Brush()->SetStyle(bsSolid);
  }
  if (Grip) {
    const int Right = Width() - 1, Bottom = Height() - 1;
    for (int Y = Bottom - 12; Y <= Bottom; ++Y)
      for (int X = Right - 12; X <= Right; ++X) {
        // S is the pixel's diagonal distance from the bottom right corner. Only S from 2 to 12 is
        // painted.
        const int S = (Right - X) + (Bottom - Y);
        if (S > 12 || S < 2) continue;
        // With S % 4, the values 2 and 3 are shadow, 4 is highlight and 5 is skipped, and the
        // cycle repeats up to 12. This makes three grooves separated by gaps.
        const int Groove = S % 4;
        if (Groove == 0)
          C->SetPixels(X, Y, clBtnHighlight);
        else if (Groove != 1)
          C->SetPixels(X, Y, clBtnShadow);
      }
  }
}

// ---- TTrackBar ----------------------------------------------------------------------------------

TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
  SetColor(clBtnFace);
  // Lets the bar take focus for the arrow keys.
  SetTabStop(true);
  SetBounds(Left(), Top(), 150, 45);
}

void TTrackBar::SetRange(int AMin, int AMax) {
  const bool Loading = ComponentState().Contains(csLoading);
  // Unlike the progress bar, Min may equal Max.
  if (AMin > AMax && !Loading)
    throw EInvalidOperation(
        Format("A track bar's Min (%d) must not be above its Max (%d)", AMin, AMax));
  FMin = AMin;
  FMax = AMax;
  // Goes through SetPosition so that clamping to the new range also fires OnChange.
  if (!Loading) SetPosition(FPosition);
  Invalidate();
}

void TTrackBar::Loaded() {
  inherited::Loaded();
  if (FMin > FMax)
    throw EReadError(Format("A track bar's Min (%d) must not be above its Max (%d)", FMin, FMax));
  // Clamps directly, so reading never fires OnChange.
  FPosition = std::clamp(FPosition, FMin, FMax);
}

void TTrackBar::SetPosition(int Value) {
  if (!ComponentState().Contains(csLoading)) Value = std::clamp(Value, FMin, FMax);
  if (FPosition == Value) return;
  FPosition = Value;
  Invalidate();
  // Fires only on a real change, and never while reading.
  if (OnChange && !ComponentState().Contains(csLoading)) OnChange(this);
}

void TTrackBar::SetFrequency(int Value) {
  // A Frequency of at least 1 keeps the TickPositions loop moving forward.
  FFrequency = std::max(1, Value);
  Invalidate();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  // Swaps the sides when turned, so a 150 x 45 bar becomes 45 x 150. While reading, the bounds
  // stay as read.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

TRect TTrackBar::Oriented(int A1, int C1, int A2, int C2) const {
  // Vertical swaps the axes, so along becomes y and across becomes x.
  return Vertical() ? Rect(C1, A1, C2, A2) : Rect(A1, C1, A2, C2);
}

int TTrackBar::Travel() const {
  // Travel is the length less both insets and the thumb. At 150 it is 150 - 16 - 11 = 123.
  return std::max(0, Length() - 2 * ChannelInset - ThumbWidth);
}

int TTrackBar::ThumbLeftAt(int Value) const {
  const long long Span = static_cast<long long>(FMax) - FMin;
  // With Min equal to Max, the thumb stays at the channel's start.
  if (Span <= 0) return ChannelInset;
  // Scales Value in long long. With Min 0, Max 10, Position 5 and Travel 123, the thumb starts at
  // 8 + 61 = 69.
  return ChannelInset + static_cast<int>(Travel() * (static_cast<long long>(Value) - FMin) / Span);
}

// The position whose thumb stands nearest to ThumbLeft.
int TTrackBar::ValueAt(int ThumbLeft) const {
  const long long Span = static_cast<long long>(FMax) - FMin;
  // With no travel or no span, only Min can result.
  if (Travel() == 0 || Span == 0) return FMin;
  const long long Offset = std::clamp(ThumbLeft - ChannelInset, 0, Travel());
  // Rounds Offset * Span / Travel to the nearest value. Offset 61 gives (1220 + 123) / 246 = 5, so
  // ValueAt(69) is 5 again.
  return FMin + static_cast<int>((Offset * Span * 2 + Travel()) / (2LL * Travel()));
}

TRect TTrackBar::ChannelRect() const {
  // The channel lies 9 to 13 pixels across and runs between the insets.
  return Oriented(ChannelInset, ThumbTop + 7, Length() - ChannelInset, ThumbTop + 11);
}

TRect TTrackBar::ThumbRect() const {
  const int Start = ThumbLeftAt(FPosition);
  return Oriented(Start, ThumbTop, Start + ThumbWidth, ThumbTop + ThumbLength);
}

std::vector<int> TTrackBar::TickPositions() const {
  std::vector<int> Ticks;
  // Counts in long long so that Value += FFrequency cannot overflow near INT_MAX. Min 0, Max 10
  // and Frequency 3 give ticks at 0, 3, 6, 9 and 10.
  for (long long Value = FMin; Value < FMax; Value += FFrequency)
    Ticks.push_back(ThumbLeftAt(static_cast<int>(Value)) + ThumbWidth / 2);
  // Max always gets a tick, and with Min equal to Max it is the only one.
  Ticks.push_back(ThumbLeftAt(FMax) + ThumbWidth / 2);
  return Ticks;
}

void TTrackBar::WndProc(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    // Claims the arrow keys so the dialog manager passes them here instead of moving focus. The
    // inherited handler is not consulted for this message.
    Message.Result = DLGC_WANTARROWS;
    return;
  }
  inherited::WndProc(Message);
}

void TTrackBar::KeyDown(Word& Key, TShiftState Shift) {
  // If the inherited handler clears Key, the default case returns without moving.
  inherited::KeyDown(Key, Shift);
  switch (Key) {
  case VK_LEFT:
  case VK_UP:
    // SetPosition clamps the result, so stepping past Min stops at Min.
    SetPosition(FPosition - FLineSize);
    break;
  case VK_RIGHT:
  case VK_DOWN:
    SetPosition(FPosition + FLineSize);
    break;
  case VK_PRIOR:
    SetPosition(FPosition - FPageSize);
    break;
  case VK_NEXT:
    SetPosition(FPosition + FPageSize);
    break;
  case VK_HOME:
    SetPosition(FMin);
    break;
  case VK_END:
    SetPosition(FMax);
    break;
  default:
    return;
  }
  // Only handled keys are cleared, so the others keep travelling.
  Key = 0;
}

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (CanFocus()) SetFocus();
  const TRect Thumb = ThumbRect();
  const int Along = Vertical() ? Y : X, ThumbStart = Vertical() ? Thumb.top : Thumb.left;
  // A press inside the thumb records its offset, so dragging keeps the thumb under the pointer
  // instead of jumping.
  if (PtInRect(&Thumb, POINT{X, Y})) {
    FDragging = true;
    FDragOffset = Along - ThumbStart;
  } else {
    // A press beside the thumb moves one page towards the press, and SetPosition clamps it.
    SetPosition(FPosition + (Along < ThumbStart ? -FPageSize : FPageSize));
  }
}

void TTrackBar::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  // The thumb's start is the pointer less the stored offset, and ValueAt turns it into the nearest
  // position.
  if (FDragging) SetPosition(ValueAt((Vertical() ? Y : X) - FDragOffset));
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft) FDragging = false;
}

// The channel is two sunk rings; the thumb a raised body with a white left and top edge, a
// shadow and a dark line down its right (its bottom when vertical), and a point whose sides step
// in one pixel a row. Everything is drawn along and across the bar, so one routine draws both
// orientations.
void TTrackBar::Paint() {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
  TRect Channel = ChannelRect();
  Frame3D(C, Channel, clBtnShadow, clBtnHighlight, 1);
  // Two Frame3D calls with the outer and inner 3D colours give the channel its two rings.
  Frame3D(C, Channel, cl3DDkShadow, cl3DLight, 1);
  // A line and a pixel given along (A) and across (C) the bar.
  const auto Line = [this, C](TColor Color, int A1, int C1, int A2, int C2) {
    const TRect R = Oriented(A1, C1, A2, C2);
    C->Pen()->SetColor(Color);
    C->MoveTo(R.left, R.top);
    C->LineTo(R.right, R.bottom);
  };
  const auto Pixel = [this, C](int A, int Across, TColor Color) {
    const TRect R = Oriented(A, Across, A, Across);
    C->SetPixels(R.left, R.top, Color);
  };
  const std::vector<int> Ticks = TickPositions();
  // Ticks begin two pixels past the thumb's point, at 25 across.
  const int TickTop = ThumbTop + ThumbLength + 2;
  for (std::size_t I = 0; I < Ticks.size(); ++I) {
    // The first and last ticks are one pixel longer.
    const bool AtEnd = I == 0 || I + 1 == Ticks.size();
    Line(cl3DDkShadow, Ticks[I], TickTop, Ticks[I], TickTop + (AtEnd ? 4 : 3));
  }
  const int Start = ThumbLeftAt(FPosition), End = Start + ThumbWidth;
  // The body ends at 18 across, and the point takes rows 18 to 22.
  const int BodyEnd = ThumbTop + ThumbLength - 5; // the point takes the last five rows
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(Oriented(Start, ThumbTop, End, BodyEnd));
  Line(clBtnHighlight, Start, ThumbTop, End - 1, ThumbTop);
  Line(clBtnHighlight, Start, ThumbTop, Start, BodyEnd);
  Line(clBtnShadow, End - 2, ThumbTop + 1, End - 2, BodyEnd);
  Line(cl3DDkShadow, End - 1, ThumbTop, End - 1, BodyEnd);
  const int Middle = Start + ThumbWidth / 2;
  // Each row narrows by one pixel on each side. With Start s, row 0 spans s+1 to s+9, and at row 4
  // Low reaches the middle s+5, so only the dark tip pixel is drawn.
  for (int Row = 0; Row < 5; ++Row) {
    const int Across = BodyEnd + Row, Low = Start + 1 + Row, High = End - 2 - Row;
    if (Low < Middle) {
      Pixel(Low, Across, clBtnHighlight);
      Line(clBtnFace, Low + 1, Across, High - 1, Across);
      Pixel(High - 1, Across, clBtnShadow);
    }
    Pixel(High, Across, cl3DDkShadow);
  }
  if (Focused()) {
    TRect Focus = ClientRect();
    // The focus rectangle surrounds the whole client area.
    C->DrawFocusRect(Focus);
  }
}

void RegisterComCtrls() {
  // The function-local static runs the registrations once, however often RegisterComCtrls is
  // called.
  static const bool Done = [] {
    RegisterEnum<TProgressBarOrientation>("TProgressBarOrientation",
                                          {"pbHorizontal", "pbVertical"});
    // The defaults given here match the field initializers in the header.
    RegisterClass<TProgressBar>()
        .Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0)
        .Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100)
        .Enum("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation,
              pbHorizontal)
        .Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0)
        .Boolean("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth, false)
        .Integer("Step", &TProgressBar::Step, &TProgressBar::SetStep, 10);
    RegisterEnum<TTrackBarOrientation>("TTrackBarOrientation", {"trHorizontal", "trVertical"});
    RegisterClass<TTrackBar>()
        .Integer("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency, 1)
        .Integer("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize, 1)
        .Integer("Max", &TTrackBar::Max, &TTrackBar::SetMax, 10)
        .Integer("Min", &TTrackBar::Min, &TTrackBar::SetMin, 0)
        .Enum("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation, trHorizontal)
        .Integer("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize, 2)
        .Integer("Position", &TTrackBar::Position, &TTrackBar::SetPosition, 0)
        .Event("OnChange", &TTrackBar::OnChange);
    RegisterEnum<TStatusPanelBevel>("TStatusPanelBevel", {"pbNone", "pbLowered", "pbRaised"});
    RegisterClass<TStatusPanel>()
        .Enum("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment, taLeftJustify)
        .Enum("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel, pbLowered)
        .Str("Text", &TStatusPanel::Text, &TStatusPanel::SetText)
        .Integer("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth, 50);
    RegisterClass<TStatusBar>()
        .Collection("Panels", [](TStatusBar* B) { return B->Panels(); })
        .Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false)
        .Str("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
        .Boolean("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true);
    return true;
  }();
  (void)Done;
}

namespace {

// Registers the classes during static initialization. Later explicit calls do nothing more.
const bool RegisteredAtStartUp = (RegisterComCtrls(), true);

} // namespace

} // namespace kv
