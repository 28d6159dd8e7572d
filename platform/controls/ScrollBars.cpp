// The classic scroll bar's geometry, mouse handling and look.

#include "ScrollBars.h"

#include "Timers.h"
#include "Win32.h"

#include <algorithm>

namespace kv {

namespace {

// Along the bar: y for a vertical bar, x for a horizontal one.
int Along(TScrollBarKind Kind, POINT P) {
  return Kind == sbVertical ? P.y : P.x;
}

// A solid triangle 7 pixels wide and 4 deep (4 wide and 7 high pointing sideways), centred in
// Box.
void DrawArrowGlyph(TCanvas* C, const TRect& Box, TArrowDirection Direction, TColor Color) {
  C->Pen()->SetColor(Color);
  C->Pen()->SetStyle(psSolid);
  const bool Vertical = Direction == TArrowDirection::Up || Direction == TArrowDirection::Down;
  // Row 0 runs from X to X + 7, and each later row is one pixel shorter at both ends, so row 3
  // spans X + 3 to X + 4. Down rows go downward from CY - 2, which puts the widest row on top. Up
  // rows go upward from CY + 1, which puts it at the bottom.
  const int CX = (Box.left + Box.right) / 2;
  const int CY = (Box.top + Box.bottom) / 2;
  for (int Row = 0; Row < 4; ++Row) {
    if (Vertical) {
      const int X = CX - 3;
      const int Y = Direction == TArrowDirection::Down ? CY - 2 + Row : CY + 1 - Row;
      C->MoveTo(X + Row, Y);
      C->LineTo(X + 7 - Row, Y);
    } else {
      const int Y = CY - 3;
      const int X = Direction == TArrowDirection::Right ? CX - 2 + Row : CX + 1 - Row;
      C->MoveTo(X, Y + Row);
      C->LineTo(X, Y + 7 - Row);
    }
  }
}

// The raised face of a button (arrows, thumb): the classic two-ring raised edge on button face.
void DrawRaisedFace(TCanvas* C, TRect R) {
  C->Brush()->SetStyle(bsSolid);
  Frame3D(C, R, cl3DLight, cl3DDkShadow, 1);
  Frame3D(C, R, clBtnHighlight, clBtnShadow, 1);
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(R);
}

} // namespace

void DrawArrowButton(TCanvas* C, TRect R, TArrowDirection Direction, bool Pressed, bool Enabled) {
  // Pressed: a one-pixel shadow frame with the face inside it. R then moves one pixel down and
  // right, so the glyph centred in it is drawn offset.
  if (Pressed) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBtnShadow);
    C->FrameRect(R);
    InflateRect(&R, -1, -1);
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(R);
    OffsetRect(&R, 1, 1);
  } else {
    DrawRaisedFace(C, R);
  }
  DrawArrowGlyph(C, R, Direction, Enabled ? clBtnText : clGrayText);
}

int ThumbPosition(int Offset, int Room, int Min, int MaxPosition) {
  // With no room to travel or no span of positions there is nothing to scale, so the result is
  // Min; this also keeps the division below away from zero.
  if (Room <= 0 || MaxPosition <= Min) return Min;
  const long long Span = static_cast<long long>(MaxPosition) - Min;
  // The 64-bit product keeps Offset * Span from overflowing. Adding Room / 2 rounds to the
  // nearest: with Room 100 and Span 10, Offset 33 gives (330 + 50) / 100 = 3 and Offset 35 gives
  // 4. Clamping Offset pins a drag past either end of the track to Min or MaxPosition.
  const long long Pos =
      Min + (static_cast<long long>(std::clamp(Offset, 0, Room)) * Span + Room / 2) / Room;
  return static_cast<int>(Pos);
}

// ---- TScrollBarModel ----------------------------------------------------------------------------

int TScrollBarModel::MaxPosition() const {
  // Max 100 with PageSize 10 gives 91, so the last page ends at Max. A page larger than the range
  // gives less than Min, and the result is lifted to Min.
  const long long Last = PageSize > 0 ? static_cast<long long>(Max) - PageSize + 1 : Max;
  return static_cast<int>(std::max<long long>(Last, Min));
}

bool TScrollBarModel::Active() const {
  return Enabled && MaxPosition() > Min;
}

int TScrollBarModel::Clamp(int Value) const {
  return std::clamp(Value, Min, MaxPosition());
}

TScrollBarLayout TScrollBarModel::Layout(const TRect& Bounds) const {
  TScrollBarLayout L;
  const bool Vertical = Kind == sbVertical;
  const int Start = Vertical ? Bounds.top : Bounds.left;
  const int End = Vertical ? Bounds.bottom : Bounds.right;
  const int Length = std::max(End - Start, 0);
  // A bar too short for two whole arrows shares its length between them.
  const int Arrow = std::min(ScrollBarSize, Length / 2);
  const auto Span = [&](int From, int To) {
    return Vertical ? Rect(Bounds.left, From, Bounds.right, To)
                    : Rect(From, Bounds.top, To, Bounds.bottom);
  };
  L.LessArrow = Span(Start, Start + Arrow);
  L.MoreArrow = Span(End - Arrow, End);
  L.Track = Span(Start + Arrow, End - Arrow);
  const int Track = std::max(Length - 2 * Arrow, 0);
  if (!Active()) return L;
  const long long Range = static_cast<long long>(Max) - Min + 1;
  // Track 100 with Min 0, Max 99 and PageSize 25 gives Range 100 and a 25-pixel thumb. Without a
  // page the thumb is ScrollBarSize long. Either way it is at least MinThumb.
  int Thumb = PageSize > 0 ? static_cast<int>(Track * static_cast<long long>(PageSize) / Range)
                           : ScrollBarSize;
  Thumb = std::max(Thumb, MinThumb);
  // A thumb that does not fit leaves Thumb empty, so PartAt reports the track as Nowhere and
  // MouseMove requests nothing.
  if (Thumb > Track) return L;
  const int Room = Track - Thumb;
  // Active() guarantees MaxPosition() > Min, so the divisor is not zero. Room 75 with Position 37
  // of MaxPosition 75 puts the thumb 37 pixels into the track.
  const int Offset = static_cast<int>(static_cast<long long>(Room) * (Clamp(Position) - Min) /
                                      (static_cast<long long>(MaxPosition()) - Min));
  L.Thumb = Span(Start + Arrow + Offset, Start + Arrow + Offset + Thumb);
  return L;
}

TScrollPart TScrollBarModel::PartAt(const TRect& Bounds, POINT P) const {
  if (!PtInRect(&Bounds, P)) return TScrollPart::Nowhere;
  const TScrollBarLayout L = Layout(Bounds);
  if (PtInRect(&L.LessArrow, P)) return TScrollPart::LessArrow;
  if (PtInRect(&L.MoreArrow, P)) return TScrollPart::MoreArrow;
  if (!L.Thumb) return TScrollPart::Nowhere;
  const TRect& T = *L.Thumb;
  const int At = Along(Kind, P);
  const int ThumbStart = Kind == sbVertical ? T.top : T.left;
  const int ThumbEnd = Kind == sbVertical ? T.bottom : T.right;
  // Thumb ends are half-open like PtInRect: a point at ThumbEnd already belongs to the page after
  // it.
  if (At < ThumbStart) return TScrollPart::LessPage;
  if (At >= ThumbEnd) return TScrollPart::MorePage;
  return TScrollPart::Thumb;
}

TScrollBarModel::TRequest TScrollBarModel::Step(TScrollCode Code) const {
  // A bar without a page steps a page by LargeChange.
  const int Page = PageSize > 0 ? PageSize : LargeChange;
  switch (Code) {
  case scLineUp:
    return {Code, Clamp(Position - SmallChange)};
  case scLineDown:
    return {Code, Clamp(Position + SmallChange)};
  case scPageUp:
    return {Code, Clamp(Position - Page)};
  case scPageDown:
    return {Code, Clamp(Position + Page)};
  case scTop:
    return {Code, Min};
  case scBottom:
    return {Code, MaxPosition()};
  default:
    // scPosition, scTrack and scEndScroll carry no movement of their own, so they report the
    // current position, clamped.
    return {Code, Clamp(Position)};
  }
}

std::optional<TScrollBarModel::TRequest> TScrollBarModel::MouseDown(const TRect& Bounds, POINT P) {
  if (!Active()) return std::nullopt;
  const TScrollPart Part = PartAt(Bounds, P);
  // FPressed is recorded even as Nowhere; a release then returns nothing, and neither RepeatStep
  // nor TScrollRepeat acts on it.
  FPressed = Part;
  FPointer = P;
  switch (Part) {
  case TScrollPart::LessArrow:
  case TScrollPart::MoreArrow:
  case TScrollPart::LessPage:
  case TScrollPart::MorePage:
    return StepOf(Part);
  case TScrollPart::Thumb: {
    const TRect T = *Layout(Bounds).Thumb;
    // FGrip keeps the point of the thumb that was pressed under the pointer while it drags. The
    // thumb exists here because PartAt just found it.
    FGrip = Along(Kind, P) - (Kind == sbVertical ? T.top : T.left);
    return std::nullopt;
  }
  default:
    return std::nullopt;
  }
}

std::optional<TScrollBarModel::TRequest> TScrollBarModel::MouseMove(const TRect& Bounds, POINT P) {
  FPointer = P;
  if (FPressed != TScrollPart::Thumb) return std::nullopt;
  const TScrollBarLayout L = Layout(Bounds);
  if (!L.Thumb) return std::nullopt;
  const bool Vertical = Kind == sbVertical;
  const int TrackStart = Vertical ? L.Track.top : L.Track.left;
  const int Track = Vertical ? L.Track.bottom - L.Track.top : L.Track.right - L.Track.left;
  const int Thumb = Vertical ? L.Thumb->bottom - L.Thumb->top : L.Thumb->right - L.Thumb->left;
  // With the track starting at 16, FGrip 5 and the pointer at 60, the thumb's start lies 39 pixels
  // into the track, and that offset is scaled over the thumb's free room.
  const int Pos =
      ThumbPosition(Along(Kind, P) - FGrip - TrackStart, Track - Thumb, Min, MaxPosition());
  return TRequest{scTrack, Pos};
}

std::optional<TScrollBarModel::TRequest> TScrollBarModel::RepeatStep(const TRect& Bounds) const {
  // Once the thumb has stepped past the pointer, PartAt no longer returns the pressed page, so a
  // track press stops stepping there.
  if (!Active() || PartAt(Bounds, FPointer) != FPressed) return std::nullopt;
  return StepOf(FPressed);
}

// The step a press on an arrow or on the track asks for; nothing for the other parts.
std::optional<TScrollBarModel::TRequest> TScrollBarModel::StepOf(TScrollPart Part) const {
  switch (Part) {
  case TScrollPart::LessArrow:
    return Step(scLineUp);
  case TScrollPart::MoreArrow:
    return Step(scLineDown);
  case TScrollPart::LessPage:
    return Step(scPageUp);
  case TScrollPart::MorePage:
    return Step(scPageDown);
  default:
    return std::nullopt;
  }
}

std::optional<TScrollBarModel::TRequest> TScrollBarModel::MouseUp() {
  if (FPressed == TScrollPart::Nowhere) return std::nullopt;
  // Clearing the press is what ends TScrollRepeat's timer on its next tick.
  FPressed = TScrollPart::Nowhere;
  return TRequest{scEndScroll, Clamp(Position)};
}

// Arrows, the track in the classic half-tone of highlight and face (the pressed page darker),
// and the thumb.
void TScrollBarModel::Paint(TCanvas* C, const TRect& Bounds) const {
  const TScrollBarLayout L = Layout(Bounds);
  const bool Vertical = Kind == sbVertical;
  const bool Can = Active();
  // The half-tone is a checkerboard chosen by the parity of X + Y. The darkened page, the thumb
  // and the arrows are drawn over it afterwards.
  for (int Y = L.Track.top; Y < L.Track.bottom; ++Y)
    for (int X = L.Track.left; X < L.Track.right; ++X)
      C->SetPixels(X, Y, (X + Y) % 2 == 0 ? clBtnHighlight : clBtnFace);
  if (L.Thumb && (FPressed == TScrollPart::LessPage || FPressed == TScrollPart::MorePage)) {
    // The page the mouse holds shows dark, as the classic bar inverts it.
    TRect Page = L.Track;
    if (FPressed == TScrollPart::LessPage)
      (Vertical ? Page.bottom : Page.right) = Vertical ? L.Thumb->top : L.Thumb->left;
    else
      (Vertical ? Page.top : Page.left) = Vertical ? L.Thumb->bottom : L.Thumb->right;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(cl3DDkShadow);
    C->FillRect(Page);
  }
  if (L.Thumb) DrawRaisedFace(C, *L.Thumb);
  DrawArrowButton(C, L.LessArrow, Vertical ? TArrowDirection::Up : TArrowDirection::Left,
                  FPressed == TScrollPart::LessArrow, Can);
  DrawArrowButton(C, L.MoreArrow, Vertical ? TArrowDirection::Down : TArrowDirection::Right,
                  FPressed == TScrollPart::MoreArrow, Can);
}

// ---- Repeating a held press ---------------------------------------------------------------------

TScrollRepeat::TScrollRepeat() = default;
TScrollRepeat::~TScrollRepeat() = default;

void TScrollRepeat::Start(const TScrollBarModel& Model, std::function<TRect()> Bounds,
                          std::function<void(const TScrollBarModel::TRequest&)> OnStep) {
  const TScrollPart Part = Model.Pressed();
  // A thumb press drags rather than repeats, and a press on no part has nothing to repeat.
  if (Part == TScrollPart::Nowhere || Part == TScrollPart::Thumb) return;
  // The timer is made once and reused; each Start replaces its handler.
  if (!FTimer) FTimer = std::make_unique<TTimer>(nullptr);
  FTimer->SetInterval(FirstDelay);
  // Model is held by reference, so it has to outlive the timer while the timer runs.
  FTimer->OnTimer = [this, &Model, Bounds = std::move(Bounds),
                     OnStep = std::move(OnStep)](TObject*) {
    // The handler stops itself once the model no longer holds a press, for example after MouseUp.
    if (!Model.Pressing()) {
      Stop();
      return;
    }
    // The first tick comes after FirstDelay (250 ms); from then on the interval is RepeatDelay (50
    // ms).
    FTimer->SetInterval(RepeatDelay);
    if (const auto Request = Model.RepeatStep(Bounds())) OnStep(*Request);
  };
  FTimer->SetEnabled(true);
}

void TScrollRepeat::Stop() {
  // Stop only disables the timer; the next Start enables it again.
  if (FTimer) FTimer->SetEnabled(false);
}

} // namespace kv
