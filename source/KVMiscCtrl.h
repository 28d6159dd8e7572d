#pragma once
// KVMiscCtrl: the splitter bar.
//
// TKVSplitter lies between two controls of one parent, aligned to one of its edges. Dragging
// it with the left button resizes the neighbour on its aligned side (the one to its left for
// alLeft, above for alTop, to its right for alRight, below for alBottom). A click on its handle,
// the raised grip in the middle of the bar, collapses that neighbour to nothing, and the next
// click brings the old size back; the two arrows on the handle point the way a click moves it.
//
// While a drag is under way the splitter shows, as ResizeStyle says, an inverted line where the
// new edge will be (rsLine solid, rsPattern in a halftone pattern), the new sizes at once
// (rsUpdate), or nothing (rsNone). The line is drawn and erased by inverting the parent's pixels
// in place on a context of the parent held for the drag, so nothing repaints until the release.
// Escape ends a drag without applying it. OnCanResize may veto or correct each new size,
// OnMoved hears of every applied size and of the end of every drag, and OnPaint draws over the
// bar.
//
// Neighbours are found once, when the form description has been read. A splitter made in code
// has none of its own: it looks for them each time a drag starts, so it works once it is
// aligned into a parent that has some. The splitter watches its neighbours and the control whose
// keys it hooks during a drag, and forgets each that is freed.

#include "Controls.h"
#include "Graphics.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

// A count from 1 up; the setters of the properties of this type do not check it.
using NaturalNumber = int;

using TCanResizeEvent = std::function<void(TObject* Sender, int& NewSize, bool& Accept)>;

enum TResizeStyle : std::uint8_t { rsNone, rsLine, rsUpdate, rsPattern };
// On a splitter aligned left or right, haLeft is the top end of the bar and haRight the bottom.
enum THandleAlign : std::uint8_t { haLeft, haCenter, haRight };
enum TKVHandleWidthType : std::uint8_t { hwtPixels, hwtPercentage };

// ---- Geometry -------------------------------------------------------------------------------

// The handle's length in pixels: HandleSize itself, or HandleSize percent of ReferenceLength
// (the parent's client length along the bar), at least 1. Lengths are kept within +-2^29, far
// beyond any bar, so the arithmetic of the handle's extent cannot overflow.
int SplitterHandleLength(NaturalNumber HandleSize, TKVHandleWidthType WidthType,
                         int ReferenceLength);

// Where a handle of HandleLength pixels lies along a bar of BarLength pixels: from Start up to
// End (exclusive). A handle longer than the bar reaches beyond its ends.
struct TSplitterExtent {
  int Start = 0;
  int End = 0;
  friend bool operator==(const TSplitterExtent&, const TSplitterExtent&) = default;
};
TSplitterExtent SplitterHandleExtent(THandleAlign HandleAlign, int BarLength, int HandleLength);

// The size a drag asks of the neighbour: its Extent (width or height) when the drag began plus
// the Split the mouse has moved (minus, for a right or bottom neighbour), held within MinSize
// (tested first) and MaxSize. When the size was held, Split is corrected to the place where the
// held size puts the edge.
struct TSplitterSize {
  int Size = 0;
  int Split = 0;
  friend bool operator==(const TSplitterSize&, const TSplitterSize&) = default;
};
TSplitterSize SplitterNewSize(TAlign Align, int Extent, int Split, int MinSize, int MaxSize);

// ---- TKVSplitter ----------------------------------------------------------------------------

class TKVSplitter : public TGraphicControl {
  KV_CLASS(TKVSplitter, TGraphicControl)
public:
  explicit TKVSplitter(TComponent* AOwner);
  ~TKVSplitter() override;

  // ---- Published properties ----
  // alNone and alClient are refused with an Exception; the alignment is then unchanged.
  void SetAlign(TAlign Value) override;
  // Setting it, to either value, widens a bar thinner than 7 pixels across to 7.
  bool Handled() const { return FHandled; }
  void SetHandled(bool Value);
  // Pixels or percent, as HandleWidthType says; not limited to 100 here.
  NaturalNumber HandleSize() const { return FHandleSize; }
  void SetHandleSize(NaturalNumber Value);
  TKVHandleWidthType HandleWidthType() const { return FHandleWidthType; }
  // Switching to percent brings a HandleSize above 100 down to 100.
  void SetHandleWidthType(TKVHandleWidthType Value);
  THandleAlign HandleAlign() const { return FHandleAlign; }
  void SetHandleAlign(THandleAlign Value);
  NaturalNumber MinSize() const { return FMinSize; }
  void SetMinSize(NaturalNumber Value) { FMinSize = Value; }
  TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(TResizeStyle Value) { FResizeStyle = Value; }
  // A handled splitter is at least 7 pixels across: a width (left or right) or height (top or
  // bottom) below that raises an Exception and changes nothing.
  void SetWidth(int Value) override;
  void SetHeight(int Value) override;

  TCanResizeEvent OnCanResize;
  TNotifyEvent OnMoved;
  TNotifyEvent OnPaint;

  // Whether a drag is under way.
  bool Sizing() const { return FSizedControl != nullptr; }

  // Leaving the parent ends a drag under way, whose line lies on the old parent.
  void SetParent(TWinControl* AParent) override;
  void WndProc(TMessage& Message) override;

protected:
  void Loaded() override;
  void Paint() override;
  // Asks OnCanResize about NewSize, which it may change; false vetoes it.
  virtual bool CanResize(int& NewSize);
  // CanResize, then a size at or below MinSize becomes MinSize.
  virtual bool AcceptNewSize(int& NewSize);
  // Ends a drag (erasing its line, letting go of the parent's context and of the hooked keys),
  // then fires OnMoved, which it does whether or not a drag was under way.
  virtual void EndSizing();
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // The way the arrows on the handle point, and with it whether the bar stands (left, right)
  // or lies (up, down).
  enum TArrowDirection : std::uint8_t { adLeft, adRight, adUp, adDown };

  bool Vertical() const { return Align() == alLeft || Align() == alRight; }
  static TArrowDirection ArrowDirectionFor(TAlign Value);
  void SetArrowDirection(TArrowDirection Value);
  TBitmap* ArrowBitmap() const;

  void FindNeighbours();
  TControl* FindNeighbour(TAlign Side) const;
  void Watch(TControl* Control);
  int HandleLength() const;
  // Where the handle lies along the bar: from the top for a standing bar, from the left for a
  // lying one. Worked out from the current alignment, size and handle settings whenever it is
  // needed, so painting and the hit test always agree and painting stores nothing.
  TSplitterExtent HandleExtent() const;
  bool MouseOverHandle() const;

  int MaxNeighbourSize() const;
  TSplitterSize CalcNewSize(int X, int Y) const;
  void ApplyNewSize();
  void PlaceAfterNeighbour();
  void PlaceBeforeNeighbour();

  bool ShowsLine() const { return FResizeStyle == rsLine || FResizeStyle == rsPattern; }
  void AcquireLineDC();
  void ReleaseLineDC();
  void ToggleDragLine();
  void HookKeys(TWinControl* Control);
  void UnhookKeys();
  void HookedKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  // Ends a drag without a word to anyone: for a splitter or neighbour on its way out.
  void StopSizing();

  TPoint FMousePos{};
  std::unique_ptr<TBitmap> FLeftArrow;
  std::unique_ptr<TBitmap> FRightArrow;
  std::unique_ptr<TBitmap> FUpArrow;
  std::unique_ptr<TBitmap> FDownArrow;
  TControl* FPrevControl = nullptr;
  TControl* FNextControl = nullptr;
  int FRestoreSize = 0;
  TCursor FSavedCursor = crDefault;
  TWinControl* FHookedControl = nullptr;
  bool FHandled = false;
  NaturalNumber FHandleSize = 0;
  TKVHandleWidthType FHandleWidthType = hwtPixels;
  THandleAlign FHandleAlign = haLeft;
  TControl* FSizedControl = nullptr;
  TPoint FDownPos{};
  HDC FLineDC = nullptr;
  bool FLineVisible = false;
  // Where the visible line was drawn, in the parent's client coordinates, so that erasing it
  // inverts exactly those pixels again whatever moved since.
  TRect FLineRect{};
  NaturalNumber FMinSize = 0;
  int FMaxSize = 0;
  int FNewSize = 0;
  TKeyEvent FSavedKeyDown;
  int FOldSize = 0;
  TResizeStyle FResizeStyle = rsNone;
  int FSplit = 0;
  TArrowDirection FArrowDirection = adLeft;
  // Set once the form description has been read; a splitter made in code never has it.
  bool FLoaded = false;
};

// Registers the splitter and its types for programs that read descriptions naming them.
void RegisterKVMiscCtrl();

} // namespace kv
