#pragma once
// The classic scroll bar, its look and its behaviour, apart from any control: the TScrollBar
// control, the bars of a list box and a memo, and those of a scrolling container (a scroll box,
// a form with AutoScroll) all keep a TScrollBarModel and let it lay out, hit-test, follow the
// mouse and paint.
//
// A bar has two arrow buttons at its ends and a track between them; the thumb in the track is
// as long as the page is of the whole range (never shorter than MinThumb), and where the track
// is too short for it there is no thumb. A bar whose range is no larger than its page, or that
// is disabled, shows grey arrows and no thumb and takes no input.

#include "Controls.h"

#include <functional>
#include <memory>
#include <optional>

namespace kv {

enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollCode {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll
};
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

// The classic width of a vertical bar and height of a horizontal one, and the length of its
// arrow buttons.
inline constexpr int ScrollBarSize = 16;
// The shortest thumb.
inline constexpr int MinThumb = 8;

// The parts of a bar under the mouse.
enum class TScrollPart { Nowhere, LessArrow, MoreArrow, LessPage, MorePage, Thumb };

// Where the parts of a bar lie, in the coordinates of its bounds.
struct TScrollBarLayout {
  TRect LessArrow{}; // up or left
  TRect MoreArrow{}; // down or right
  TRect Track{};     // between the arrows
  std::optional<TRect> Thumb;
};

// A bar's values and the press the mouse holds on it. Positions run from Min to the largest
// position, Max - PageSize + 1 when there is a page (Max when PageSize is 0), as classic bars
// count them.
class TScrollBarModel {
public:
  explicit TScrollBarModel(TScrollBarKind Kind = sbVertical) : Kind(Kind) {}

  TScrollBarKind Kind;
  int Min = 0;
  int Max = 100;
  int PageSize = 0;
  int Position = 0;
  int SmallChange = 1;
  int LargeChange = 1; // used when PageSize is 0
  bool Enabled = true;

  int MaxPosition() const;
  // Whether the bar can move: enabled with a range larger than its page.
  bool Active() const;
  // The position clamped to the range.
  int Clamp(int Value) const;
  TScrollBarLayout Layout(const TRect& Bounds) const;
  TScrollPart PartAt(const TRect& Bounds, POINT P) const;

  // The mouse on the bar: a press returns what it asks for (a step, a page, the start of a
  // drag), a move while the thumb is held the position the thumb was dragged to, and a
  // release ends the press with scEndScroll (nothing when the bar held no press). Scroll
  // positions come back clamped; the caller stores them in Position when it agrees.
  struct TRequest {
    TScrollCode Code;
    int Pos;
  };
  std::optional<TRequest> MouseDown(const TRect& Bounds, POINT P);
  std::optional<TRequest> MouseMove(const TRect& Bounds, POINT P);
  std::optional<TRequest> MouseUp();
  // The step a press still held on an arrow or on the track asks for again (TScrollRepeat), or
  // nothing while the pointer is off the part pressed; the track's steps end once the thumb has
  // come to the pointer.
  std::optional<TRequest> RepeatStep(const TRect& Bounds) const;
  // The position a key or a wheel turn asks for.
  TRequest Step(TScrollCode Code) const;
  bool Pressing() const { return FPressed != TScrollPart::Nowhere; }
  TScrollPart Pressed() const { return FPressed; }

  void Paint(TCanvas* Canvas, const TRect& Bounds) const;

private:
  std::optional<TRequest> StepOf(TScrollPart Part) const;

  TScrollPart FPressed = TScrollPart::Nowhere;
  int FGrip = 0;    // where on the thumb the press was, along the bar
  POINT FPointer{}; // where the pointer was last, while a press lasts
};

// Holding the mouse on an arrow or on the track repeats its step, as classic bars do: first
// after a pause, then steadily, for as long as the press lasts. A control that keeps a bar
// keeps one of these beside it and starts it after every press the bar takes.
class TTimer;
class TScrollRepeat {
public:
  // The pause before the first repeat and the time between the next ones, in milliseconds.
  static constexpr int FirstDelay = 250;
  static constexpr int RepeatDelay = 50;

  TScrollRepeat();
  ~TScrollRepeat();
  TScrollRepeat(const TScrollRepeat&) = delete;
  TScrollRepeat& operator=(const TScrollRepeat&) = delete;

  // After Model took a press: on an arrow or the track, its step repeats through OnStep, on
  // the bar that Bounds gives at each step, until Stop; any other press starts nothing.
  void Start(const TScrollBarModel& Model, std::function<TRect()> Bounds,
             std::function<void(const TScrollBarModel::TRequest&)> OnStep);
  void Stop();

private:
  std::unique_ptr<TTimer> FTimer;
};

// The position a thumb stands for when it starts Offset pixels into a track along which it can
// travel Room pixels, rounded to the nearest.
int ThumbPosition(int Offset, int Room, int Min, int MaxPosition);

// A classic arrow button: a raised face with a small solid triangle, or pressed, a flat face
// with the triangle a pixel down and right; grey when disabled. Scroll bars and the combo
// box's button share it.
enum class TArrowDirection { Up, Down, Left, Right };
void DrawArrowButton(TCanvas* Canvas, TRect R, TArrowDirection Direction, bool Pressed,
                     bool Enabled);

} // namespace kv
