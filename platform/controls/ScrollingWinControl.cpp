// Scrolling containers: the scroll bars of a container, the container that moves its children
// when they scroll, and the scroll box.

#include "Forms.h"

#include "TypInfo.h"
#include "Win32.h"

#include <algorithm>

namespace kv {

namespace {

// The classic client edge: two rings, sunken.
constexpr int EdgeWidth = 2;
// Increments the wheel scrolls per notch.
constexpr int WheelSteps = 3;

} // namespace

// ---- TControlScrollBar --------------------------------------------------------------------------

TControlScrollBar::TControlScrollBar(TScrollingWinControl* Control, TScrollBarKind Kind)
    : FControl(Control), FModel(Kind) {
  // The model's small step starts at 8.
  FModel.SmallChange = 8;
}

void TControlScrollBar::SetRange(int Value) {
  // A negative range counts as 0, and an unchanged range returns before the bars are laid out
  // again. With AutoScroll on, UpdateScrollBars overwrites FRange from the children, so a range
  // set here lasts only until the next update.
  Value = std::max(Value, 0);
  if (FRange == Value) return;
  FRange = Value;
  FControl->UpdateScrollBars();
}

void TControlScrollBar::SetPosition(int Value) {
  // Goes through ScrollTo, so the value is clamped to the bar's limit and the children move by the
  // change, except while loading.
  FControl->ScrollTo(this, Value);
}

void TControlScrollBar::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  FControl->UpdateScrollBars();
}

void TControlScrollBar::Assign(TPersistent* Source) {
  // Increment, visibility and range are copied before the position, so the position is clamped
  // against the copied range and shown state.
  if (auto* Other = dynamic_cast<TControlScrollBar*>(Source)) {
    SetIncrement(Other->Increment());
    SetVisible(Other->Visible());
    SetRange(Other->Range());
    SetPosition(Other->Position());
    return;
  }
  inherited::Assign(Source);
}

// ---- TScrollingWinControl -----------------------------------------------------------------------

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner)
    : TWinControl(AOwner), FHorzScrollBar(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(this, sbVertical)) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool Value) {
  if (FAutoScroll == Value) return;
  FAutoScroll = Value;
  UpdateScrollBars();
}

TRect TScrollingWinControl::VertScrollBarRect() const {
  // A hidden bar has an empty rectangle. When both bars show, this strip ends ScrollBarSize above
  // the frame's bottom, and PaintScrollBars fills that corner. The max calls keep the rectangle
  // from turning inside out when the frame is smaller than a bar.
  if (!FVertScrollBar->FShows) return TRect{};
  const TRect F = ScrollFrame();
  const int Bottom = F.bottom - (FHorzScrollBar->FShows ? ScrollBarSize : 0);
  return Rect(std::max<int>(F.left, F.right - ScrollBarSize), F.top, F.right,
              std::max<int>(F.top, Bottom));
}

TRect TScrollingWinControl::HorzScrollBarRect() const {
  if (!FHorzScrollBar->FShows) return TRect{};
  const TRect F = ScrollFrame();
  const int Right = F.right - (FVertScrollBar->FShows ? ScrollBarSize : 0);
  return Rect(F.left, std::max<int>(F.top, F.bottom - ScrollBarSize), std::max<int>(F.left, Right),
              F.bottom);
}

TPoint TScrollingWinControl::ChildOrigin() const {
  const TRect F = ScrollFrame();
  return Point(F.left, F.top);
}

TRect TScrollingWinControl::ChildClip() const {
  TRect F = ScrollFrame();
  // Each bar that shows takes its strip off the frame; max keeps the size at zero or more.
  if (FVertScrollBar->FShows) F.right = std::max<int>(F.left, F.right - ScrollBarSize);
  if (FHorzScrollBar->FShows) F.bottom = std::max<int>(F.top, F.bottom - ScrollBarSize);
  return F;
}

void TScrollingWinControl::AdjustClientRect(TRect& R) {
  // R keeps its origin and is cut to the size left for children, so aligned children never reach
  // under a bar.
  const TRect Shown = ChildClip();
  R.right = std::min<int>(R.right, R.left + (Shown.right - Shown.left));
  R.bottom = std::min<int>(R.bottom, R.top + (Shown.bottom - Shown.top));
}

// Showing or hiding a bar changes the room of the aligned children, so they are placed again.
void TScrollingWinControl::AlignControls(TControl* AControl, TRect& R) {
  inherited::AlignControls(AControl, R);
  const bool Vert = FVertScrollBar->FShows, Horz = FHorzScrollBar->FShows;
  UpdateScrollBars();
  // The first pass can change which bars show, and so the room. Aligning again in the new room
  // keeps aligned children from lying under a bar that has just appeared, or short of one that has
  // gone.
  if (Vert != FVertScrollBar->FShows || Horz != FHorzScrollBar->FShows) {
    TRect Again = ClientRect();
    AdjustClientRect(Again);
    inherited::AlignControls(AControl, Again);
  }
}

void TScrollingWinControl::ChildChanged() {
  // A container being destroyed does not recompute its bars while its children leave.
  if (!ComponentState().Contains(csDestroying)) UpdateScrollBars();
}

// With AutoScroll the range reaches the far edge of the furthest child that is not aligned, in
// the scrolled content's coordinates. A bar shows when its range is larger than the room, which
// the other bar narrows when it shows; a position beyond the new range scrolls back.
void TScrollingWinControl::UpdateScrollBars() {
  // FUpdatingBars stops the update from re-entering itself while children are moved. While
  // loading, positions stay as the description gives them.
  if (FUpdatingBars || ComponentState().Contains(csLoading) ||
      ComponentState().Contains(csDestroying))
    return;
  FUpdatingBars = true;
  TControlScrollBar* H = FHorzScrollBar.get();
  TControlScrollBar* V = FVertScrollBar.get();
  if (FAutoScroll) {
    int Right = 0, Bottom = 0;
    for (int I = 0; I < ControlCount(); ++I) {
      const TControl* C = Controls(I);
      if (!C->Visible() || C->Align() != alNone) continue;
      // Left() is where the child shows now, so adding the position gives its place in the
      // scrolled content. For example, a child at Left -50 with width 100, scrolled by 80, reaches
      // 130.
      Right = std::max(Right, C->Left() + C->Width() + H->Position());
      Bottom = std::max(Bottom, C->Top() + C->Height() + V->Position());
    }
    H->FRange = Right;
    V->FRange = Bottom;
  }
  const TRect F = ScrollFrame();
  const int Width = F.right - F.left, Height = F.bottom - F.top;
  bool ShowH = false, ShowV = false;
  // Showing one bar narrows the room of the other. The first pass tests the horizontal bar against
  // the full width; if the vertical bar then shows, the second pass tests it again against Width
  // minus ScrollBarSize, and the vertical test sees the result.
  for (int Pass = 0; Pass < 2; ++Pass) {
    ShowH = H->FVisible && H->FRange > Width - (ShowV ? ScrollBarSize : 0);
    ShowV = V->FVisible && V->FRange > Height - (ShowH ? ScrollBarSize : 0);
  }
  const bool Changed = ShowH != H->FShows || ShowV != V->FShows;
  H->FShows = ShowH;
  V->FShows = ShowV;
  const TRect Shown = ChildClip();
  for (TControlScrollBar* Bar : {H, V}) {
    const int Room = Bar == H ? Shown.right - Shown.left : Shown.bottom - Shown.top;
    Bar->FModel.Enabled = Enabled();
    Bar->FModel.Min = 0;
    // Positions run from 0 to range minus 1. A range of 0 gives Max 0 and a PageSize of 1, and the
    // page is never larger than the range.
    Bar->FModel.Max = std::max(Bar->FRange - 1, 0);
    Bar->FModel.PageSize = std::clamp(Room, 1, std::max(Bar->FRange, 1));
  }
  // The guard is dropped before positions are clamped. A bar that no longer shows has limit 0, so
  // hiding a bar scrolls its children back to the start.
  FUpdatingBars = false;
  for (TControlScrollBar* Bar : {H, V}) {
    const int Limit = Bar->FShows ? Bar->FModel.MaxPosition() : 0;
    if (Bar->Position() > Limit) ScrollTo(Bar, Limit);
  }
  // The container is repainted only when a bar appeared or disappeared.
  if (Changed) Invalidate();
}

// The children move the other way by as much as the position changed.
void TScrollingWinControl::ScrollTo(TControlScrollBar* Bar, int Position) {
  const int Limit = Bar->FShows ? Bar->FModel.MaxPosition() : 0;
  // A description holds the children where they show at its position: it is taken as it is.
  if (ComponentState().Contains(csLoading)) {
    Bar->FModel.Position = std::max(Position, 0);
    return;
  }
  // max keeps the clamp's upper bound from falling below 0.
  Position = std::clamp(Position, 0, std::max(Limit, 0));
  // Moving from position 30 to 50 gives Delta -20, so each child moves 20 left or up.
  const int Delta = Bar->FModel.Position - Position;
  if (Delta == 0) return;
  Bar->FModel.Position = Position;
  const bool Horizontal = Bar->Kind() == sbHorizontal;
  // Alignment is put off, and FUpdatingBars makes the UpdateScrollBars that each SetBounds can
  // trigger return at once, so the bars are not recomputed halfway through a move.
  DisableAlign();
  FUpdatingBars = true;
  try {
    for (int I = 0; I < ControlCount(); ++I) {
      TControl* C = Controls(I);
      // Aligned children keep their place; only free children scroll.
      if (C->Align() != alNone) continue;
      C->SetBounds(C->Left() + (Horizontal ? Delta : 0), C->Top() + (Horizontal ? 0 : Delta),
                   C->Width(), C->Height());
    }
  } catch (...) {
    // The alignment level and the guard are restored even when a child's SetBounds throws.
    FUpdatingBars = false;
    EnableAlign();
    throw;
  }
  FUpdatingBars = false;
  EnableAlign();
  Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* AControl) {
  // A null control, or one that is not inside this container, leaves the scroll unchanged.
  if (AControl == nullptr || !ContainsControl(AControl)) return;
  // The control's rectangle in this container's children's coordinates.
  TRect R = AControl->BoundsRect();
  // Each parent between the control and this container adds its own place and child origin, so
  // nested controls are measured in this container's children's coordinates.
  for (TWinControl* P = AControl->Parent(); P != nullptr && P != this; P = P->Parent()) {
    const TPoint O = P->ChildOrigin();
    OffsetRect(&R, P->Left() + O.x, P->Top() + O.y);
  }
  const TRect Shown = ChildClip();
  const int Width = Shown.right - Shown.left, Height = Shown.bottom - Shown.top;
  // When the end lies past the room, the view scrolls by the overflow. If the start would then be
  // cut off, the start wins. For example, Pos 10, Start 120, End 150, Room 100 gives 60. For a
  // control wider than the room, with Start -10, End 110 and Room 100, it gives Pos -10.
  const auto Fit = [](TControlScrollBar* Bar, int Start, int End, int Room) {
    int Pos = Bar->Position();
    if (End > Room) Pos += End - Room;
    if (Start - (End > Room ? End - Room : 0) < 0) Pos += Start - (End > Room ? End - Room : 0);
    return Pos;
  };
  ScrollTo(FHorzScrollBar.get(), Fit(FHorzScrollBar.get(), R.left, R.right, Width));
  ScrollTo(FVertScrollBar.get(), Fit(FVertScrollBar.get(), R.top, R.bottom, Height));
}

TControlScrollBar* TScrollingWinControl::BarPressed() const {
  // The vertical bar is asked first.
  if (FVertScrollBar->FModel.Pressing()) return FVertScrollBar.get();
  if (FHorzScrollBar->FModel.Pressing()) return FHorzScrollBar.get();
  return nullptr;
}

void TScrollingWinControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  // Only the left button works the bars.
  if (Button != mbLeft) return;
  const POINT P{X, Y};
  for (TControlScrollBar* Bar : {FVertScrollBar.get(), FHorzScrollBar.get()}) {
    const TRect R = Bar == FVertScrollBar.get() ? VertScrollBarRect() : HorzScrollBarRect();
    // The vertical bar is tested first, and only the first bar under the point takes the press.
    if (!Bar->FShows || !PtInRect(&R, P)) continue;
    if (const auto Request = Bar->FModel.MouseDown(R, P)) ScrollTo(Bar, Request->Pos);
    const bool Vertical = Bar == FVertScrollBar.get();
    // The repeat asks for the bar's rectangle each time, so it follows the layout as the container
    // changes between repeats.
    FBarRepeat.Start(
        Bar->FModel,
        [this, Vertical] { return Vertical ? VertScrollBarRect() : HorzScrollBarRect(); },
        [this, Bar](const TScrollBarModel::TRequest& Request) { ScrollTo(Bar, Request.Pos); });
    Invalidate();
    return;
  }
}

void TScrollingWinControl::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  // Drags go to the pressed bar even after the pointer leaves its rectangle.
  if (TControlScrollBar* Bar = BarPressed()) {
    const TRect R = Bar == FVertScrollBar.get() ? VertScrollBarRect() : HorzScrollBarRect();
    if (const auto Request = Bar->FModel.MouseMove(R, POINT{X, Y})) ScrollTo(Bar, Request->Pos);
  }
}

void TScrollingWinControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // Any repeat stops on release, even when no bar reports a press.
  FBarRepeat.Stop();
  if (TControlScrollBar* Bar = BarPressed()) {
    Bar->FModel.MouseUp();
    Invalidate();
  }
}

// The wheel scrolls vertically, or sideways when only the horizontal bar shows.
void TScrollingWinControl::WndProc(TMessage& Message) {
  // A positive delta scrolls toward 0. One notch of WHEEL_DELTA moves 3 × Increment, so 24 with
  // the default increment of 8.
  if (Message.Msg == WM_MOUSEWHEEL) {
    TControlScrollBar* Bar = FVertScrollBar->FShows   ? FVertScrollBar.get()
                             : FHorzScrollBar->FShows ? FHorzScrollBar.get()
                                                      : nullptr;
    if (Bar == nullptr) return inherited::WndProc(Message);
    ScrollTo(Bar,
             Bar->Position() - WheelDelta(Message) / WHEEL_DELTA * WheelSteps * Bar->Increment());
    // A handled wheel message is marked with Result 1 and is not passed on.
    Message.Result = 1;
    return;
  }
  // The bars follow the container's Enabled state.
  if (Message.Msg == CM_ENABLEDCHANGED) UpdateScrollBars();
  // The control that takes the focus comes into view, as the classic containers scroll to it.
  if (Message.Msg == CM_FOCUSCHANGED && FAutoScroll) {
    // CM_FOCUSCHANGED carries the focused control in LParam.
    auto* Focused = reinterpret_cast<TControl*>(Message.LParam);
    if (Focused != nullptr && Focused != this && ContainsControl(Focused)) ScrollInView(Focused);
  }
  inherited::WndProc(Message);
}

void TScrollingWinControl::PaintScrollBars(TCanvas* C) const {
  if (FVertScrollBar->FShows) FVertScrollBar->FModel.Paint(C, VertScrollBarRect());
  if (FHorzScrollBar->FShows) FHorzScrollBar->FModel.Paint(C, HorzScrollBarRect());
  // With both bars showing, the corner square between them is filled with the button face colour.
  if (FVertScrollBar->FShows && FHorzScrollBar->FShows) {
    const TRect V = VertScrollBarRect(), H = HorzScrollBarRect();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(Rect(V.left, H.top, V.right, H.bottom));
  }
}

// ---- TScrollBox ---------------------------------------------------------------------------------

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // A new scroll box is 185 by 41 pixels.
  SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox() {
  // The canvas is made only when it is first asked for, and this box deletes it.
  delete FCanvas;
}

TCanvas* TScrollBox::Canvas() const {
  // The const_cast ties the canvas, made lazily from a const getter, to this control.
  if (FCanvas == nullptr) FCanvas = new TControlCanvas(const_cast<TScrollBox*>(this));
  return FCanvas;
}

void TScrollBox::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border changes the frame, so the children are aligned again and the bars recomputed.
  Realign();
  UpdateScrollBars();
  Invalidate();
}

TRect TScrollBox::ScrollFrame() const {
  // With bsSingle and a width of 185, the frame runs from 2 to 183. max keeps right from falling
  // below left on a tiny box.
  const int Edge = FBorderStyle == bsSingle ? EdgeWidth : 0;
  return Rect(Edge, Edge, std::max(Edge, Width() - Edge), std::max(Edge, Height() - Edge));
}

TRect TScrollBox::ClientRect() const {
  const TRect Shown = ChildClip();
  // Its size is what the children have left after the border and the bars, with its origin at 0,0.
  return Rect(0, 0, Shown.right - Shown.left, Shown.bottom - Shown.top);
}

void TScrollBox::PaintWindow(HDC DC) {
  FCanvas = static_cast<TControlCanvas*>(Canvas());
  FCanvas->PaintOn(DC, [this] {
    if (FBorderStyle == bsSingle) {
      TRect R = Rect(0, 0, Width(), Height());
      // Two one-pixel rings make the sunken edge that EdgeWidth allows for.
      Frame3D(FCanvas, R, clBtnShadow, clBtnHighlight, 1);
      Frame3D(FCanvas, R, cl3DDkShadow, cl3DLight, 1);
    }
    PaintScrollBars(FCanvas);
  });
}

// ---- Published properties -----------------------------------------------------------------------

namespace {

const bool Registered = [] {
  // Registration runs once, during static initialisation. The defaults given here are the values a
  // description leaves out.
  RegisterClass<TControlScrollBar>()
      .Integer("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement, 8)
      .Integer("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange, 0)
      // With AutoScroll the children give the range: a description need not hold it.
      .Stored([](TControlScrollBar* B) { return !B->Control()->AutoScroll(); })
      .Integer("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition, 0)
      .Boolean("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible, true);
  RegisterClass<TScrollingWinControl>();
  RegisterClass<TScrollBox>()
      .Boolean("AutoScroll", &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll, true)
      .Enum("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle, bsSingle)
      .Nested("HorzScrollBar", &TScrollBox::HorzScrollBar, &TScrollBox::SetHorzScrollBar)
      .Boolean("TabStop", &TScrollBox::TabStop, &TScrollBox::SetTabStop, false)
      .Nested("VertScrollBar", &TScrollBox::VertScrollBar, &TScrollBox::SetVertScrollBar);
  return true;
}();

} // namespace

} // namespace kv
