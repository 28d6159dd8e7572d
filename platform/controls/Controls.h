#pragma once
// Controls: the visual component classes every control derives from.
//   TControl          bounds, parent, caption, font, colour, mouse messages, painting requests
//   TWinControl       a control with a window handle: children, focus, keys, alignment
//   TGraphicControl   a control without a window: paints on its parent's canvas
//   TCustomControl    a windowed control with its own canvas and a Paint method
// Messages reach a control through Perform, which calls the virtual WndProc; a class overrides
// WndProc for the messages it handles, each in a method named after the message, and hands the
// rest to the inherited WndProc.

#include "Classes.h"
#include "Graphics.h"
#include "Messages.h"
#include "VirtualKeys.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Xlib.h makes KeyPress a macro; here it is the library's own, so a program may include both.
#pragma push_macro("KeyPress")
#undef KeyPress

namespace kv {

// A window's border: controls with one (labels, panels, edits) use the first two values, forms
// all of them.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

class TControl;
class TWinControl;
class TCustomForm;

// ---- Input types --------------------------------------------------------------------------

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The shift state of mouse message flags (MK_*).
TShiftState KeysToShiftState(WPARAM Keys);
// The shift state of key data (the LParam of key messages: KF_SHIFTDATA, KF_CTRLDATA,
// KF_ALTDATA).
TShiftState KeyDataToShiftState(LPARAM KeyData);
// Key data for a key message sent with the given modifiers.
LPARAM ShiftStateToKeyData(TShiftState Shift);
// Mouse message flags for the given buttons and modifiers.
WPARAM ShiftStateToKeys(TShiftState Shift);

// The accelerator test: true when Caption marks the character VK with "&" ("&Suchen" matches
// 'S' and 's'). "&&" is a literal ampersand and marks nothing.
bool IsAccel(Word VK, const String& Caption);

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// ---- Cursors --------------------------------------------------------------------------------

using TCursor = std::int16_t;
enum : TCursor {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSize = -22,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crDrag = -12,
  crNoDrop = -13,
  crHSplit = -14,
  crVSplit = -15,
  crMultiDrag = -16,
  crSQLWait = -17,
  crNo = -18,
  crAppStart = -19,
  crHelp = -20,
  crHandPoint = -21,
  crSizeAll = -22,
};

// Cursor identifiers as form descriptions write them ("crHSplit"); other values are numbers.
std::optional<String> CursorToIdent(TCursor Cursor);
std::optional<TCursor> IdentToCursor(std::string_view Ident);

// ---- Layout types -------------------------------------------------------------------------

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TControlStyleItem {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents,
};
using TControlStyle = TSet<TControlStyleItem>;

enum TControlStateItem {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle,
  csDocking,
};
using TControlState = TSet<TControlStateItem>;

// One control's share of an alignment pass: its alignment and current bounds (left, top,
// right, bottom in the parent's client coordinates).
struct TAlignItem {
  TAlign Align = alNone;
  TRect Bounds{};
};

// The classic alignment pass. Controls are placed against the client rectangle in the order
// alTop, alBottom, alLeft, alRight, alClient, each group sorted by position toward its edge
// (the nearer first; on a tie the control that just changed, Changed, goes first, then the
// list order). Each takes its height (top, bottom) or width (left, right) from its bounds and
// the rest of the remaining space; alClient takes what is left. alNone keeps its bounds.
// Returns the new bounds of every item, in the order given.
std::vector<TRect> AlignBounds(const TRect& Client, const std::vector<TAlignItem>& Items,
                               int Changed = -1);

// ---- Menus ----------------------------------------------------------------------------------

// What the control layer needs of a popup menu: menus implement it, and a control's PopupMenu
// (any component implementing it) is popped up on a right-button release.
class IPopupMenu {
public:
  virtual ~IPopupMenu() = default;
  virtual void SetPopupComponent(TComponent* Component) = 0;
  // Shows the menu at a screen point; returns when the menu is closed.
  virtual void Popup(int X, int Y) = 0;
  // Chooses the menu's item whose shortcut the key is; true when there was one.
  virtual bool IsShortCut(Word, TShiftState) { return false; }
};

// ---- Window handles -----------------------------------------------------------------------

struct TCreateParams {
  String Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  HWND WndParent = nullptr;
};

// A window handle: the windowed control it belongs to and the parameters it was made with.
// Its rectangle is the control's part of its top-level form's surface.
struct Window {
  TWinControl* Control = nullptr;
  TCreateParams Params;
  // The control's client rectangle in the client coordinates of its top-level form.
  TRect RectInForm() const;
};

// ---- TControl -------------------------------------------------------------------------------

// The largest position or size a control can have (either sign for positions): what a window
// system can place, small enough that sums of positions cannot overflow.
inline constexpr int MaxControlExtent = 1000000;

class TControl : public TComponent {
  KV_CLASS(TControl, TComponent)
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // Bounds, in the parent's client coordinates.
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value);
  void SetTop(int Value);
  // A class with a rule about its size (the splitter's least thickness) overrides these, so a
  // description, a base pointer and its own code all meet the rule. SetBounds is the unchecked
  // way the alignment pass and the class itself place the control.
  virtual void SetWidth(int Value);
  virtual void SetHeight(int Value);
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Rect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
  void SetBoundsRect(const TRect& R);
  // Scales position, size and font by M / D as a form moving to another screen resolution
  // does, rounding as MulDiv rounds. A class with lengths of its own (a splitter's least size)
  // overrides it, calls the inherited one and scales them too.
  virtual void ChangeScale(int M, int D);
  virtual TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }
  int ClientWidth() const;
  int ClientHeight() const;
  virtual void SetClientWidth(int Value);
  virtual void SetClientHeight(int Value);
  // The screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(const TPoint& P) const;
  TPoint ScreenToClient(const TPoint& P) const;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  TAlign Align() const { return FAlign; }
  // Virtual so that a class refusing some alignments refuses them on every path.
  virtual void SetAlign(TAlign Value);

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible here and in every parent up to the top-level form.
  bool IsShowing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);

  // Caption and Text are one string. Every way of setting it (either setter, a description,
  // WM_SETTEXT) goes through the virtual SetText, so a class that only takes some texts (the
  // numeric edit) judges them all.
  String Caption() const { return FText; }
  void SetCaption(const String& Value) { SetText(Value); }
  virtual String Text() const { return FText; }
  virtual void SetText(const String& Value);

  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);

  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  String Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TComponent* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TComponent* Value);

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState Value) { FControlState = Value; }

  // Painting requests: Invalidate marks the control's area for the next paint; Update paints
  // what is marked in its form now; Repaint does both.
  virtual void Invalidate();
  void Update();
  virtual void Repaint();
  // The form-surface context of this control's client area, for drawing outside a paint
  // (nothing when the control is on no form). The caller owns it.
  std::unique_ptr<kv::DeviceContext> GetDeviceContext() const;

  LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
  virtual void WndProc(TMessage& Message);

  void BringToFront();
  void SendToBack();

  // The control's rectangle in its top-level form's client coordinates.
  TRect RectInForm() const;

  bool HasParent() const override;
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnResize;

  virtual void Click();
  virtual void DblClick();

protected:
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void Resize();
  // Runs after SetBounds changed the width or height.
  virtual void SizeChanged();
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Default message handlers, named after their messages.
  void WMMouse(TMessage& Message);
  void WMContextMenu(TMessage& Message);
  void CMMouseEnter(TMessage& Message);
  void CMMouseLeave(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMParentFontChanged(TMessage& Message);
  void CMParentColorChanged(TMessage& Message);
  void CMParentShowHintChanged(TMessage& Message);

  // The parent's font and colour reach a child when it is inserted and when they change.
  void AdoptParentFont();
  void AdoptParentColor();
  // Asks the parent to realign its children after this one's bounds, alignment or visibility
  // changed.
  void RequestAlign();
  // Invalidates this control's area in the parent (its old place before a move).
  void InvalidateArea(const TRect& BoundsInParent);

  TControlStyle FControlStyle;
  TControlState FControlState;

private:
  void FontChanged();
  void SetZOrder(bool TopMost);
  friend class TWinControl;

  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  TWinControl* FParent = nullptr;
  TAlign FAlign = alNone;
  bool FVisible = true;
  bool FEnabled = true;
  String FText;
  TFont* FFont;
  bool FParentFont = true;
  TColor FColor = clWindow;
  bool FParentColor = true;
  TCursor FCursor = crDefault;
  String FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TComponent* FPopupMenu = nullptr;
};

// ---- TWinControl ------------------------------------------------------------------------------

// A control pointer that clears itself when the control is destroyed, or leaves its form, while
// the watch is held: code that calls handlers, which may free controls, keeps its targets in these
// and looks at Get() afterwards. Watches live on the stack for the length of a call.
class TControlWatch {
public:
  explicit TControlWatch(TControl* Control);
  ~TControlWatch();
  TControlWatch(const TControlWatch&) = delete;
  TControlWatch& operator=(const TControlWatch&) = delete;
  TControl* Get() const { return FControl; }

  // Clears every held watch whose control Gone names.
  static void Forget(const std::function<bool(const TControl*)>& Gone);

private:
  TControl* FControl;
};

class TWinControl : public TControl {
  KV_CLASS(TWinControl, TControl)
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // Children in z-order: graphic controls first (they lie under the windowed ones), each group
  // bottom to top.
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  // Whether AControl is this control or lies inside it.
  bool ContainsControl(const TControl* AControl) const;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  // The topmost visible child at a client point; disabled children only when AllowDisabled.
  TControl* ControlAtPos(const TPoint& P, bool AllowDisabled, bool AllowWinControls = true) const;
  // Where the children's coordinates start in this control's own, and the part of it where they
  // show: a control with a border or scroll bars of its own (a scroll box, a scrolling form)
  // keeps its children inside them.
  virtual TPoint ChildOrigin() const { return Point(0, 0); }
  virtual TRect ChildClip() const { return ClientRect(); }

  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  void RecreateWnd();

  int TabOrder() const;
  void SetTabOrder(int Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  // This control's windowed descendants in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  // The next control in tab order after CurControl that can take the focus (from the start
  // when CurControl is nothing); only tab stops when CheckTabStop.
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop) const;
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

  // Alignment passes wait while DisableAlign calls outnumber EnableAlign calls; the last
  // EnableAlign runs the pass that was held back.
  void DisableAlign();
  void EnableAlign();
  void Realign() { AlignFor(nullptr); }
  // Scales this control and everything inside it by M / D (ChangeScale), then realigns once.
  void ScaleBy(int M, int D);
  void ChangeScale(int M, int D) override;
  // Realigns the children after Changed (or nothing in particular) moved, resized, appeared
  // or changed its alignment.
  void AlignFor(TControl* Changed);

  // Sends a message to every child until one sets a non-zero result.
  void Broadcast(TMessage& Message);
  // Sends a message to every child.
  void NotifyControls(UINT Msg);

  void WndProc(TMessage& Message) override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

protected:
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateHandle();
  virtual void DestroyHandle();
  // Places the aligned children in R, the client area they share.
  virtual void AlignControls(TControl* AControl, TRect& R);
  // The client area that aligned children share.
  virtual void AdjustClientRect(TRect& /*R*/) {}
  // A child that is not aligned moved, resized, appeared, hid or went away: a container that
  // follows all its children (a scrolling one) hears of it.
  virtual void ChildChanged() {}

  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void DoEnter();
  virtual void DoExit();
  void Loaded() override;
  void SizeChanged() override;

  // Paints the window's own face on DC (its background is already erased).
  virtual void PaintWindow(HDC /*DC*/) {}
  // Paints the graphic children on DC, the context of this control's client area.
  void PaintControls(HDC DC);

  void WMPaint(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMKey(TMessage& Message);
  void WMChar(TMessage& Message);
  void WMSetFocus(TMessage& /*Message*/) {}
  void WMKillFocus(TMessage& /*Message*/) {}
  void CMDialogKey(TMessage& Message) { Broadcast(Message); }
  void CMDialogChar(TMessage& Message) { Broadcast(Message); }
  void CMFocusChanged(TMessage& Message) { Broadcast(Message); }
  void CMEnter(TMessage& /*Message*/) { DoEnter(); }
  void CMExit(TMessage& /*Message*/) { DoExit(); }

private:
  friend class TControl;
  friend class TCustomForm;
  void InsertIntoTabList();
  void RemoveFromTabList();
  static void NumberTabList(std::vector<TWinControl*>& List, int From, int To);

  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  std::unique_ptr<kv::Window> FHandle;
  bool FTabStop = false;
  int FAlignLevel = 0;
  bool FAlignPending = false;
  bool FAligning = false;
  int FWantedTabOrder = -1;
  // Where the control last stood in its parent's tab list; checked against the list when asked.
  int FTabIndex = -1;
};

// ---- Canvases -------------------------------------------------------------------------------

// The canvas of a control: during a paint it draws on the context the paint hands in; outside
// one it asks the control's form for a context on the control's area.
class TControlCanvas : public TCanvas {
  KV_CLASS(TControlCanvas, TCanvas)
public:
  explicit TControlCanvas(TControl* Control);
  ~TControlCanvas() override;
  // Runs Paint with this canvas on DC and lets go of DC afterwards, also when Paint raises.
  void PaintOn(HDC DC, const std::function<void()>& Paint);
  // Lets go of the context made outside a paint.
  void FreeHandle();

protected:
  void CreateHandle() override;

private:
  TControl* FControl;
  std::unique_ptr<kv::DeviceContext> FOwnContext;
};

// ---- TGraphicControl and TCustomControl -----------------------------------------------------

// A control without a window: it paints with its Canvas on the parent's surface, during the
// parent's paint.
class TGraphicControl : public TControl {
  KV_CLASS(TGraphicControl, TControl)
public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  // Made on first use: most controls of a large form are never painted or drawn on.
  TControlCanvas* Canvas() const;
  void WndProc(TMessage& Message) override;

protected:
  virtual void Paint() {}

private:
  mutable TControlCanvas* FCanvas = nullptr;
};

// A windowed control that draws itself: Paint draws on Canvas, which covers the client area.
class TCustomControl : public TWinControl {
  KV_CLASS(TCustomControl, TWinControl)
public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  // Made on first use: most controls of a large form are never painted or drawn on.
  TControlCanvas* Canvas() const;

protected:
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;

private:
  mutable TControlCanvas* FCanvas = nullptr;
};

// The form a control sits on, or nothing.
TCustomForm* GetParentForm(const TControl* Control);
// The same, raising EInvalidOperation when there is none.
TCustomForm* ValidParentForm(const TControl* Control);
// The control whose window this is (nothing for no handle).
TWinControl* FindControl(HWND Handle);

} // namespace kv

#pragma pop_macro("KeyPress")
