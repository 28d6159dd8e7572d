#include "KVMiscCtrl.h"

#include "Forms.h"
#include "TypInfo.h"
#include "Win32.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace kv {

namespace {

// The thinnest a handled splitter may be across.
constexpr int MinHandledThickness = 7;

// Handle lengths stay within this, so that adding ends and margins to them cannot overflow.
constexpr int MaxHandleLength = 1 << 29;

int SaturatedInt(std::int64_t Value) {
  return static_cast<int>(std::clamp<std::int64_t>(Value, INT_MIN, INT_MAX));
}

bool LeftOrTop(TAlign Align) {
  return Align == alLeft || Align == alTop;
}

} // namespace

// ---- Geometry -----------------------------------------------------------------------------------

int SplitterHandleLength(NaturalNumber HandleSize, TKVHandleWidthType WidthType,
                         int ReferenceLength) {
  if (WidthType == hwtPixels) return std::clamp(HandleSize, -MaxHandleLength, MaxHandleLength);
  if (HandleSize == 100) return ReferenceLength;
  // The product in extended precision, then rounded to single precision, as the original
  // arithmetic does; anything short of a pixel still shows one.
  const float Length =
      static_cast<float>(static_cast<long double>(ReferenceLength) * 0.01L * HandleSize);
  if (Length < 1.0F) return 1;
  if (Length >= static_cast<float>(MaxHandleLength)) return MaxHandleLength;
  return static_cast<int>(Length);
}

TSplitterExtent SplitterHandleExtent(THandleAlign HandleAlign, int BarLength, int HandleLength) {
  switch (HandleAlign) {
  case haLeft:
    return {0, HandleLength};
  case haRight:
    return {BarLength - HandleLength, BarLength};
  case haCenter:
    break;
  }
  const int Start = BarLength / 2 - HandleLength / 2;
  return {Start, Start + HandleLength};
}

TSplitterSize SplitterNewSize(TAlign Align, int Extent, int Split, int MinSize, int MaxSize) {
  const std::int64_t Wanted =
      LeftOrTop(Align) ? std::int64_t{Extent} + Split : std::int64_t{Extent} - Split;
  std::int64_t Size = Wanted;
  if (Wanted < MinSize)
    Size = MinSize;
  else if (Wanted > MaxSize)
    Size = MaxSize;
  const std::int64_t Corrected = LeftOrTop(Align) ? std::int64_t{Split} + (Size - Wanted)
                                                  : std::int64_t{Split} + (Wanted - Size);
  return {SaturatedInt(Size), SaturatedInt(Corrected)};
}

// ---- Construction -------------------------------------------------------------------------------

TKVSplitter::TKVSplitter(TComponent* AOwner)
    : TGraphicControl(AOwner), FLeftArrow(std::make_unique<TBitmap>()),
      FRightArrow(std::make_unique<TBitmap>()), FUpArrow(std::make_unique<TBitmap>()),
      FDownArrow(std::make_unique<TBitmap>()) {
  SetAlign(alLeft);
  SetWidth(MinHandledThickness);
  SetCursor(crHSplit);
  FHandled = true;
  FHandleSize = 80;
  FHandleWidthType = hwtPixels;
  FHandleAlign = haCenter;
  FMinSize = 30;
  FResizeStyle = rsPattern;
  FOldSize = -1;
  FLeftArrow->LoadFromResourceName("UPCLICK_LEFT");
  FRightArrow->LoadFromResourceName("UPCLICK_RIGHT");
  FUpArrow->LoadFromResourceName("UPCLICK_UP");
  FDownArrow->LoadFromResourceName("UPCLICK_DOWN");
}

TKVSplitter::~TKVSplitter() {
  // A drag cut short by the splitter's end must not leave its line, its context or its key
  // hook behind.
  StopSizing();
}

// ---- Properties ---------------------------------------------------------------------------------

void TKVSplitter::SetAlign(TAlign Value) {
  if (Value == alNone || Value == alClient)
    throw Exception("Value not allowed for " + ClassName() + " component.");
  TControl::SetAlign(Value);
  SetArrowDirection(ArrowDirectionFor(Value));
}

TKVSplitter::TArrowDirection TKVSplitter::ArrowDirectionFor(TAlign Value) {
  switch (Value) {
  case alTop:
    return adUp;
  case alBottom:
    return adDown;
  case alRight:
    return adRight;
  default:
    return adLeft;
  }
}

void TKVSplitter::SetArrowDirection(TArrowDirection Value) {
  FArrowDirection = Value;
  Invalidate();
}

void TKVSplitter::SetHandled(bool Value) {
  FHandled = Value;
  if (!Vertical() && Height() < MinHandledThickness) TControl::SetHeight(MinHandledThickness);
  if (Vertical() && Width() < MinHandledThickness) TControl::SetWidth(MinHandledThickness);
  Repaint();
}

void TKVSplitter::SetHandleSize(NaturalNumber Value) {
  if (FHandleSize == Value) return;
  FHandleSize = Value;
  Invalidate();
}

void TKVSplitter::SetHandleWidthType(TKVHandleWidthType Value) {
  if (FHandleWidthType == Value) return;
  FHandleWidthType = Value;
  if (Value == hwtPercentage && FHandleSize > 100) FHandleSize = 100;
  if (FHandled) Invalidate();
}

void TKVSplitter::SetHandleAlign(THandleAlign Value) {
  if (FHandleAlign == Value) return;
  FHandleAlign = Value;
  Invalidate();
}

void TKVSplitter::SetWidth(int Value) {
  if (FHandled && Vertical() && Value < MinHandledThickness)
    throw Exception(
        Format("Min. width for a handled TKVSplitter component is %d", MinHandledThickness));
  TControl::SetWidth(Value);
}

void TKVSplitter::SetHeight(int Value) {
  if (FHandled && !Vertical() && Value < MinHandledThickness)
    throw Exception(
        Format("Min. height for a handled TKVSplitter component is %d", MinHandledThickness));
  TControl::SetHeight(Value);
}

// ---- Neighbours ---------------------------------------------------------------------------------

void TKVSplitter::Loaded() {
  inherited::Loaded();
  FLoaded = true;
  FSavedCursor = Cursor();
  FindNeighbours();
}

void TKVSplitter::FindNeighbours() {
  FPrevControl = FindNeighbour(Vertical() ? alLeft : alTop);
  FNextControl = FindNeighbour(Vertical() ? alRight : alBottom);
  Watch(FPrevControl);
  Watch(FNextControl);
}

// The first visible, enabled sibling that covers the pixel just beyond the splitter on Side.
// A sibling collapsed to nothing on the splitter's aligned side is widened by a pixel toward
// that side, so that it is still found.
TControl* TKVSplitter::FindNeighbour(TAlign Side) const {
  if (Parent() == nullptr) return nullptr;
  TPoint Probe = Point(Left(), Top());
  switch (Side) {
  case alLeft:
    Probe.x -= 1;
    break;
  case alRight:
    Probe.x += Width();
    break;
  case alTop:
    Probe.y -= 1;
    break;
  default:
    Probe.y += Height();
    break;
  }
  const bool TowardStart = LeftOrTop(Align());
  for (int I = 0; I < Parent()->ControlCount(); ++I) {
    TControl* C = Parent()->Controls(I);
    if (!C->Visible() || !C->Enabled()) continue;
    TRect R = C->BoundsRect();
    if (R.right == R.left) {
      if (TowardStart)
        --R.left;
      else
        ++R.right;
    }
    if (R.bottom == R.top) {
      if (TowardStart)
        --R.top;
      else
        ++R.bottom;
    }
    if (PtInRect(&R, Probe)) return C;
  }
  return nullptr;
}

// The splitter keeps pointers to controls it does not own; it hears when one is freed.
void TKVSplitter::Watch(TControl* Control) {
  if (Control != nullptr) Control->FreeNotification(this);
}

void TKVSplitter::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove || AComponent == nullptr) return;
  if (AComponent == FHookedControl) {
    FHookedControl = nullptr;
    FSavedKeyDown = nullptr;
  }
  if (AComponent == FSizedControl) StopSizing();
  if (AComponent == FPrevControl) FPrevControl = nullptr;
  if (AComponent == FNextControl) FNextControl = nullptr;
}

// ---- Handle -------------------------------------------------------------------------------------

int TKVSplitter::HandleLength() const {
  int Reference = 0;
  if (Parent() != nullptr)
    Reference = Vertical() ? Parent()->ClientHeight() : Parent()->ClientWidth();
  return SplitterHandleLength(FHandleSize, FHandleWidthType, Reference);
}

TSplitterExtent TKVSplitter::HandleExtent() const {
  return SplitterHandleExtent(FHandleAlign, Vertical() ? ClientHeight() : ClientWidth(),
                              HandleLength());
}

// Judged from the handle's place now and the position of the last mouse move.
bool TKVSplitter::MouseOverHandle() const {
  if (!FHandled) return false;
  const TSplitterExtent Extent = HandleExtent();
  const TRect R = Vertical() ? Rect(0, Extent.Start, Width(), Extent.End)
                             : Rect(Extent.Start, 0, Extent.End, Height());
  return PtInRect(&R, FMousePos);
}

// ---- Dragging -----------------------------------------------------------------------------------

void TKVSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // A press while a drag is still under way (its release went elsewhere) ends that drag
  // first, so that no line, context or hook of it is left behind.
  if (FSizedControl != nullptr) EndSizing();
  if (!FLoaded) FindNeighbours();
  TControl* Sized = LeftOrTop(Align()) ? FPrevControl : FNextControl;
  FDownPos = Point(X, Y);
  // Only a neighbour that still shares the splitter's parent is resized.
  if (Sized == nullptr || Parent() == nullptr || Sized->Parent() != Parent()) return;
  // A splitter on no form raises here, before it holds anything.
  TCustomForm* Form = ValidParentForm(this);
  FSizedControl = Sized;
  FMaxSize = MaxNeighbourSize();
  const TSplitterSize Start = CalcNewSize(X, Y);
  FNewSize = Start.Size;
  FSplit = Start.Split;
  AcquireLineDC();
  HookKeys(Form->ActiveControl());
  if (ShowsLine()) ToggleDragLine();
}

// The neighbour may grow until what is left of the parent beside the aligned controls is
// MinSize.
int TKVSplitter::MaxNeighbourSize() const {
  const bool Across = Vertical();
  std::int64_t Max =
      std::int64_t{Across ? Parent()->ClientWidth() : Parent()->ClientHeight()} - FMinSize;
  for (int I = 0; I < Parent()->ControlCount(); ++I) {
    const TControl* C = Parent()->Controls(I);
    if (Across && (C->Align() == alLeft || C->Align() == alRight)) Max -= C->Width();
    if (!Across && (C->Align() == alTop || C->Align() == alBottom)) Max -= C->Height();
  }
  Max += Across ? FSizedControl->Width() : FSizedControl->Height();
  return SaturatedInt(Max);
}

TSplitterSize TKVSplitter::CalcNewSize(int X, int Y) const {
  const int Split = Vertical() ? X - FDownPos.x : Y - FDownPos.y;
  const int Extent = Vertical() ? FSizedControl->Width() : FSizedControl->Height();
  return SplitterNewSize(Align(), Extent, Split, FMinSize, FMaxSize);
}

void TKVSplitter::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  SetCursor(MouseOverHandle() ? TCursor{crDefault} : FSavedCursor);
  FMousePos = Point(X, Y);
  if (!Shift.Contains(ssLeft) || FSizedControl == nullptr) return;
  TSplitterSize Next = CalcNewSize(X, Y);
  if (!AcceptNewSize(Next.Size)) return;
  // OnCanResize may have ended the drag.
  if (FSizedControl == nullptr) return;
  if (FLineVisible) ToggleDragLine();
  FNewSize = Next.Size;
  FSplit = Next.Split;
  if (FResizeStyle == rsUpdate) ApplyNewSize();
  if (ShowsLine() && FSizedControl != nullptr) ToggleDragLine();
}

bool TKVSplitter::CanResize(int& NewSize) {
  bool Accept = true;
  if (OnCanResize) OnCanResize(this, NewSize, Accept);
  return Accept;
}

bool TKVSplitter::AcceptNewSize(int& NewSize) {
  const bool Accepted = CanResize(NewSize);
  if (Accepted && NewSize <= FMinSize) NewSize = FMinSize;
  return Accepted;
}

void TKVSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (FSizedControl == nullptr) return;
  if (FLineVisible) ToggleDragLine();
  // A release over the handle collapses the neighbour, or brings its size back, whatever the
  // drag asked for.
  if (MouseOverHandle()) {
    if (FOldSize == -1) {
      FNewSize = 0;
      FRestoreSize = Vertical() ? FSizedControl->Width() : FSizedControl->Height();
    } else if (FOldSize > 0) {
      FNewSize = 0;
      FRestoreSize = FOldSize;
    } else {
      FNewSize = FRestoreSize;
    }
    static constexpr TArrowDirection Flipped[] = {adRight, adLeft, adDown, adUp};
    SetArrowDirection(Flipped[FArrowDirection]);
  }
  try {
    ApplyNewSize();
  } catch (...) {
    EndSizing();
    throw;
  }
  EndSizing();
}

// The neighbour takes the new size; the positions written here only order the splitter and
// its neighbour for the alignment pass, which places every aligned control edge to edge.
void TKVSplitter::ApplyNewSize() {
  if (FNewSize == FOldSize) return;
  switch (Align()) {
  case alLeft:
    FSizedControl->SetWidth(FNewSize);
    PlaceAfterNeighbour();
    break;
  case alTop:
    FSizedControl->SetHeight(FNewSize);
    PlaceAfterNeighbour();
    break;
  default:
    PlaceBeforeNeighbour();
    break;
  }
  Update();
  if (OnMoved) OnMoved(this);
  if (FOldSize == 0) SetArrowDirection(ArrowDirectionFor(Align()));
  FOldSize = FNewSize;
}

// After a left or top neighbour: one pixel past its far edge.
void TKVSplitter::PlaceAfterNeighbour() {
  // The neighbour's own handlers (OnResize) may have freed it.
  if (FSizedControl == nullptr) return;
  if (Vertical())
    TControl::SetLeft(SaturatedInt(std::int64_t{FSizedControl->Width()} + 1));
  else
    TControl::SetTop(SaturatedInt(std::int64_t{FSizedControl->Height()} + 1));
}

// Before a right or bottom neighbour: the neighbour keeps its far edge and grows toward the
// splitter, which then takes the neighbour's old start and the neighbour a pixel beyond it.
void TKVSplitter::PlaceBeforeNeighbour() {
  TWinControl* Container = Parent();
  const bool Across = Vertical();
  Container->DisableAlign();
  try {
    TControl* N = FSizedControl;
    if (Across) {
      N->SetLeft(SaturatedInt(std::int64_t{N->Left()} + N->Width() - FNewSize));
      if (FSizedControl != nullptr) N->SetWidth(FNewSize);
    } else {
      N->SetTop(SaturatedInt(std::int64_t{N->Top()} + N->Height() - FNewSize));
      if (FSizedControl != nullptr) N->SetHeight(FNewSize);
    }
  } catch (...) {
    Container->EnableAlign();
    throw;
  }
  Container->EnableAlign();
  TControl* N = FSizedControl;
  if (N == nullptr || (Across ? N->Width() : N->Height()) == 0) return;
  if (Across) {
    TControl::SetLeft(N->Left());
    if (FSizedControl != nullptr) N->SetLeft(SaturatedInt(std::int64_t{Left()} + 1));
  } else {
    TControl::SetTop(N->Top());
    if (FSizedControl != nullptr) N->SetTop(SaturatedInt(std::int64_t{Top()} + 1));
  }
}

void TKVSplitter::EndSizing() {
  StopSizing();
  if (OnMoved) OnMoved(this);
}

void TKVSplitter::StopSizing() {
  if (FSizedControl == nullptr) return;
  if (FLineVisible) ToggleDragLine();
  FSizedControl = nullptr;
  ReleaseLineDC();
  UnhookKeys();
}

// ---- The drag line ------------------------------------------------------------------------------

void TKVSplitter::AcquireLineDC() {
  FLineDC =
      GetDCEx(Parent()->Handle(), nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
}

void TKVSplitter::ReleaseLineDC() {
  if (FLineDC == nullptr) return;
  ReleaseDC(Parent() != nullptr ? Parent()->Handle() : nullptr, FLineDC);
  FLineDC = nullptr;
}

// Inverts the line's pixels on the parent: the first call draws it where the drag has come
// to, the second inverts the very same pixels back.
void TKVSplitter::ToggleDragLine() {
  FLineVisible = !FLineVisible;
  if (FLineDC == nullptr) return;
  if (FLineVisible) {
    const int X = Vertical() ? Left() + FSplit : Left();
    const int Y = Vertical() ? Top() : Top() + FSplit;
    FLineRect = Rect(X, Y, X + Width(), Y + Height());
    // rsPattern lets the parent show through every other pixel; rsLine inverts them all.
    FLineDC->Brush.Color = 0xFFFFFF;
    FLineDC->Brush.Style =
        FResizeStyle == rsPattern ? kv::BrushStyle::Halftone : kv::BrushStyle::Solid;
  }
  PatBlt(FLineDC, FLineRect.left, FLineRect.top, FLineRect.right - FLineRect.left,
         FLineRect.bottom - FLineRect.top, PATINVERT);
}

// ---- Escape -------------------------------------------------------------------------------------

// The focused control's key-down handler is borrowed for the drag, so that Escape reaches the
// splitter, which has no focus of its own.
void TKVSplitter::HookKeys(TWinControl* Control) {
  if (Control == nullptr) return;
  FHookedControl = Control;
  Watch(Control);
  FSavedKeyDown = Control->OnKeyDown;
  Control->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
    HookedKeyDown(Sender, Key, Shift);
  };
}

void TKVSplitter::UnhookKeys() {
  if (FHookedControl == nullptr) return;
  FHookedControl->OnKeyDown = FSavedKeyDown;
  FHookedControl = nullptr;
}

void TKVSplitter::HookedKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE) {
    EndSizing();
    return;
  }
  // A copy, so that the handler may end the drag (and with it the hook) while it runs.
  if (const TKeyEvent Saved = FSavedKeyDown) Saved(Sender, Key, Shift);
}

void TKVSplitter::WndProc(TMessage& Message) {
  // Escape as a dialog key: the form offers it to the control that holds the mouse first, so
  // a Cancel button does not close the form in the middle of a drag.
  if (Message.Msg == CM_DIALOGKEY && CharCode(Message) == VK_ESCAPE && FSizedControl != nullptr) {
    EndSizing();
    Message.Result = 1;
    return;
  }
  inherited::WndProc(Message);
  // Hidden, the splitter hears no more of the mouse: the drag ends here.
  if (Message.Msg == CM_VISIBLECHANGED && !Visible() && FSizedControl != nullptr) EndSizing();
}

void TKVSplitter::SetParent(TWinControl* AParent) {
  if (AParent != Parent() && FSizedControl != nullptr) EndSizing();
  inherited::SetParent(AParent);
}

// ---- Painting -----------------------------------------------------------------------------------

TBitmap* TKVSplitter::ArrowBitmap() const {
  switch (FArrowDirection) {
  case adLeft:
    return FLeftArrow.get();
  case adRight:
    return FRightArrow.get();
  case adUp:
    return FUpArrow.get();
  case adDown:
    break;
  }
  return FDownArrow.get();
}

void TKVSplitter::Paint() {
  TCanvas* C = Canvas();
  C->Pen()->SetColor(Color());
  C->Pen()->SetStyle(psSolid);
  C->Brush()->SetColor(Color());
  C->Pen()->SetMode(pmCopy);
  C->FillRect(ClientRect());
  C->Pen()->SetColor(clBtnShadow);

  const int W = Width();
  const int H = Height();
  const TSplitterExtent Extent = HandleExtent();

  if (FHandled) {
    TBitmap* Arrow = ArrowBitmap();
    if (FArrowDirection == adLeft || FArrowDirection == adRight) {
      const int T = Extent.Start, B = Extent.End;
      C->Polyline(
          {Point(0, B - 1), Point(0, T), Point(W - 1, T), Point(W - 1, B - 1), Point(0, B - 1)});
      C->Pen()->SetColor(clBtnHighlight);
      C->Polyline({Point(W - 2, T + 1), Point(1, T + 1), Point(1, B - 1)});
      C->Draw(2, T + 4, Arrow);
      C->Draw(2, B - Arrow->Height() - 4, Arrow);
    } else {
      const int L = Extent.Start, R = Extent.End;
      C->Polygon(
          {Point(R - 1, 0), Point(L, 0), Point(L, H - 1), Point(R - 1, H - 1), Point(R - 1, 0)});
      C->Pen()->SetColor(clBtnHighlight);
      C->Polyline({Point(L + 1, H - 2), Point(L + 1, 1), Point(R - 1, 1)});
      C->Draw(L + 4, 2, Arrow);
      C->Draw(R - Arrow->Width() - 4, 2, Arrow);
    }
  }

  if (ComponentState().Contains(csDesigning)) {
    C->Pen()->SetStyle(psDot);
    C->Pen()->SetMode(pmXor);
    C->Pen()->SetColor(static_cast<TColor>(0x00FFD8CE));
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(0, 0, ClientWidth(), ClientHeight());
  }

  if (OnPaint) OnPaint(this);
}

// ---- Published properties -------------------------------------------------------------------

namespace {

bool RegisterOnce() {
  RegisterEnum<TResizeStyle>("TResizeStyle", {"rsNone", "rsLine", "rsUpdate", "rsPattern"});
  RegisterEnum<THandleAlign>("THandleAlign", {"haLeft", "haCenter", "haRight"});
  RegisterEnum<TKVHandleWidthType>("TKVHandleWidthType", {"hwtPixels", "hwtPercentage"});
  using S = TKVSplitter;
  // Align, Width and Height come in this class's own order: the thickness checks depend on
  // Align and Handled, so a description must set those first to read back what it stored.
  RegisterClass<S>()
      .Enum("Align", &S::Align, &S::SetAlign, alLeft)
      .InOwnPlace()
      .Boolean("Handled", &S::Handled, &S::SetHandled, true)
      .Integer("HandleSize", &S::HandleSize, &S::SetHandleSize, 80)
      .Enum("HandleWidthType", &S::HandleWidthType, &S::SetHandleWidthType, hwtPixels)
      .Enum("HandleAlign", &S::HandleAlign, &S::SetHandleAlign, haCenter)
      .Integer("MinSize", &S::MinSize, &S::SetMinSize, 30)
      .Enum("ResizeStyle", &S::ResizeStyle, &S::SetResizeStyle, rsPattern)
      .Integer("Width", &S::Width, &S::SetWidth, NoDefault)
      .InOwnPlace()
      .Event("OnCanResize", &S::OnCanResize)
      .Event("OnMoved", &S::OnMoved)
      .Event("OnPaint", &S::OnPaint)
      .Integer("Height", &S::Height, &S::SetHeight, NoDefault)
      .InOwnPlace();
  return true;
}

} // namespace

void RegisterKVMiscCtrl() {
  static const bool Done = RegisterOnce();
  (void)Done;
}

namespace {
const bool RegisteredAtStartUp = (RegisterKVMiscCtrl(), true);
} // namespace

} // namespace kv
