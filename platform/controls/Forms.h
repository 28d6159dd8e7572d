#pragma once
// Forms and the application: top-level windows with their backing surface, the message loop
// that feeds them input and paints them, modal loops, and the screen.
//
// A form owns one surface the size of its client area. Invalidate records dirty rectangles;
// the loop paints them when it runs out of input (or at once through Update, Repaint and
// ProcessMessages), parents before children, and presents the surface through the backend.
// The form also routes input: the mouse to the topmost control under the cursor (or to the
// control that captured it with a press), keys to the focused control after the dialog keys
// (Tab, Enter, Escape, arrows) and accelerators (Alt+letter) had their turn.

#include "Controls.h"
#include "ScrollBars.h"

#include <functional>
#include <memory>
#include <vector>

namespace kv {

namespace raster {
struct Surface;
}
namespace backend {
class Backend;
struct Event;
using WindowId = std::uint32_t;
} // namespace backend

class TApplication;
class TTimer;
class TScreen;
class TMainMenu;

enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};

using TModalResult = int;
enum : TModalResult {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10,
};

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// How far the window frame of a border style reaches beyond the client area on each side.
TRect FormFrameMargins(TFormBorderStyle Style);

class TScrollingWinControl;

// One scroll bar of a scrolling container (a scroll box, a form): the extent of what scrolls
// (Range, in pixels; with the container's AutoScroll the children's extent), how far it is
// scrolled (Position), the step of an arrow (Increment), and whether the bar may show at all
// (Visible). It shows while the range is larger than the container's visible part.
class TControlScrollBar : public TPersistent {
  KV_CLASS(TControlScrollBar, TPersistent)
public:
  TControlScrollBar(TScrollingWinControl* Control, TScrollBarKind Kind);

  TScrollBarKind Kind() const { return FModel.Kind; }
  int Range() const { return FRange; }
  // Sets the range in code; AutoScroll replaces it at the next change of the children.
  void SetRange(int Value);
  int Position() const { return FModel.Position; }
  // Scrolls the container: its children move by the difference.
  void SetPosition(int Value);
  int Increment() const { return FModel.SmallChange; }
  void SetIncrement(int Value) { FModel.SmallChange = std::max(Value, 1); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Whether the bar shows now.
  bool IsScrollBarVisible() const { return FShows; }
  TScrollingWinControl* Control() const { return FControl; }
  void Assign(TPersistent* Source) override;

private:
  friend class TScrollingWinControl;
  TScrollingWinControl* FControl;
  TScrollBarModel FModel;
  int FRange = 0;
  bool FVisible = true;
  bool FShows = false;
};

// A container whose children may reach beyond its visible part: scroll bars appear and scroll
// them, moving the children as the classic containers do (a child's Left and Top are where it
// shows now). With AutoScroll the range follows the children that are not aligned, and a
// control that takes the focus is scrolled into view.
class TScrollingWinControl : public TWinControl {
  KV_CLASS(TScrollingWinControl, TWinControl)
public:
  explicit TScrollingWinControl(TComponent* AOwner);
  ~TScrollingWinControl() override;

  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value);
  TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
  void SetHorzScrollBar(TControlScrollBar* Value) { FHorzScrollBar->Assign(Value); }
  TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
  void SetVertScrollBar(TControlScrollBar* Value) { FVertScrollBar->Assign(Value); }
  // Scrolls so that the control (a child or a deeper descendant) shows whole, if it fits.
  void ScrollInView(TControl* AControl);

  TPoint ChildOrigin() const override;
  TRect ChildClip() const override;
  // Where the bars lie, in the control's own coordinates (empty while a bar is hidden).
  TRect VertScrollBarRect() const;
  TRect HorzScrollBarRect() const;
  void WndProc(TMessage& Message) override;

protected:
  // The part inside the container's border, in its own coordinates, which the bars share with
  // the children.
  virtual TRect ScrollFrame() const { return ClientRect(); }
  void AlignControls(TControl* AControl, TRect& R) override;
  void AdjustClientRect(TRect& R) override;
  void ChildChanged() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // Draws the bars that show, and the corner between two.
  void PaintScrollBars(TCanvas* Canvas) const;
  // Decides which bars show and their ranges from the children and the size.
  void UpdateScrollBars();

private:
  friend class TControlScrollBar;
  void ScrollTo(TControlScrollBar* Bar, int Position);
  TControlScrollBar* BarPressed() const;

  bool FAutoScroll = true;
  std::unique_ptr<TControlScrollBar> FHorzScrollBar;
  std::unique_ptr<TControlScrollBar> FVertScrollBar;
  TScrollRepeat FBarRepeat; // for whichever bar is pressed
  bool FUpdatingBars = false;
};

// A scrolling container with a sunken border (BorderStyle bsSingle) or none.
class TScrollBox : public TScrollingWinControl {
  KV_CLASS(TScrollBox, TScrollingWinControl)
public:
  explicit TScrollBox(TComponent* AOwner);
  ~TScrollBox() override;

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // The visible part for the children: inside the border and the bars.
  TRect ClientRect() const override;
  TCanvas* Canvas() const;

protected:
  TRect ScrollFrame() const override;
  void PaintWindow(HDC DC) override;

private:
  TBorderStyle FBorderStyle = bsSingle;
  mutable TControlCanvas* FCanvas = nullptr;
};

class TCustomForm : public TScrollingWinControl {
  KV_CLASS(TCustomForm, TScrollingWinControl)
public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  // Reads the form description named after the class in capitals (resource "RCDATA"), if the
  // program has one, then fires OnCreate. NewForm and TApplication::CreateForm call it once
  // after construction.
  void InitForm();

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Value);
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // The resolution the form's lengths are meant for. Reading a description sets it to the one
  // it was written at; when the form is Scaled, Loaded then scales the form to the screen's
  // logical resolution (TScreen::LogicalPixelsPerInch) and this holds that.
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value);
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }
  int TextHeight() const { return FTextHeight; }
  void SetTextHeight(int Value) { FTextHeight = Value; }
  TCanvas* Canvas() const { return FCanvas; }
  // The menu bar above the client area. Setting it keeps the client area's size: the window
  // grows or shrinks by the bar.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);
  // The bar's height, 0 without a menu.
  int MenuBarHeight() const;
  // How far the window reaches beyond the client area on each side: the frame, and the menu
  // bar above.
  TRect WindowMargins() const;
  void InvalidateMenuBar();

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // A form scales its client area, its text height and its controls; its place on the screen
  // and its frame stay as they are.
  void ChangeScale(int M, int D) override;
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;

  // The control that has the keyboard focus: a control of this form, the form itself while it
  // is shown with nothing else focused, or nothing while it is hidden.
  TWinControl* FocusedControl() const { return FFocusedControl; }
  // Gives Control the focus; raises EInvalidOperation when it cannot take it.
  void FocusControl(TWinControl* Control);

  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Shows the form and runs a nested loop until ModalResult is set (or the application ends);
  // returns the modal result. Raises EInvalidOperation for a form that is already visible, and
  // in a loop that idles with no input left to come (headless, script exhausted).
  TModalResult ShowModal();
  // Asks OnCloseQuery, then OnClose; hides the form, ends a modal loop with mrCancel, or ends
  // the application when this is its main form.
  void Close();
  // Deletes the form once the current message is handled.
  void Release();
  virtual bool CloseQuery();

  // Painting: the backing surface (device pixels: DeviceScale times the size of the menu bar and
  // the client area below it), the dirty rectangle, and painting what is dirty now.
  const raster::Surface& Surface() const { return *FSurface; }
  void InvalidateFormRect(const TRect& R);
  void PaintPending();
  // Whether a shown form has something dirty that the next PaintPending would paint.
  bool HasPendingPaint() const;
  // True while PaintPending paints the form's controls. Painting only reads, so nothing may
  // ask for another paint then.
  bool Painting() const { return FPainting; }
  std::unique_ptr<kv::DeviceContext> ContextFor(const TRect& RectInForm);
  // GetDC's contexts: while one is out, every presentation shows the whole surface, because
  // its holder may draw at any time (a splitter's drag line); so does the next one after it
  // comes back, for what was drawn just before (the line erased at the end of a drag).
  void NoteContextOut(int Delta) {
    FContextsOut += Delta;
    FPresentAll = true;
  }
  backend::WindowId WindowId() const { return FWindowId; }

  // Input from the backend, in client coordinates of this form.
  void DispatchEvent(const backend::Event& E);
  // The topmost visible, enabled control at a client point (the form itself where no child is).
  TControl* ControlAtFormPoint(const TPoint& P) const;
  TControl* MouseControl() const { return FMouseControl; }
  TControl* CaptureControl() const { return FCaptureControl; }
  void SetCaptureControl(TControl* Control) { FCaptureControl = Control; }

  // Called when Control (and all inside it) leaves the form or is hidden: forgets it as
  // focus, capture, hover and input target.
  void ControlRemoving(TControl* Control);

  void WndProc(TMessage& Message) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateHandle() override;
  void DestroyHandle() override;
  void PaintWindow(HDC DC) override;
  virtual void Paint();
  void Loaded() override;
  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  void SizeChanged() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  void CMDialogKey(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);
  void CMTextChanged(TMessage& Message);

private:
  friend class TApplication;
  void SetFocusedControl(TWinControl* Control);
  void ShowWindow();
  void HideWindow();
  void PlaceOnFirstShow();
  bool FitSurface();
  backend::WindowId OwnerWindow() const;
  void PaintTree(TWinControl* Control, const TRect& Clip);
  void PaintMenuBar();
  // The window's inside on the screen: the menu bar and the client area.
  TRect WindowContent() const;
  // Keeps the client area's size across a change of the window's margins.
  void KeepClientSize(const std::function<void()>& Change);
  bool MenuKeyDown(const backend::Event& E, LPARAM Data);
  void SetMouseControl(TControl* Control);
  void UpdateCursor();
  void MouseEvent(const backend::Event& E);
  void WheelEvent(const backend::Event& E);
  void KeyDownEvent(const backend::Event& E);
  void KeyUpEvent(const backend::Event& E);
  void TextEvent(const backend::Event& E);
  void CompositionEvent(const backend::Event& E);
  bool IsDialogKey(TWinControl* Target, Word Key, LPARAM Data);

  TFormBorderStyle FBorderStyle = bsSizeable;
  TPosition FPosition = poDesigned;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;
  TWinControl* FFocusTarget = nullptr; // the control a focus change is under way to
  bool FKeyPreview = false;
  TModalResult FModalResult = mrNone;
  bool FModal = false;
  bool FPlaced = false;
  bool FCreated = false;
  int FPixelsPerInch = 96;
  int FTextHeight = 13;
  bool FScaled = true;
  TControlCanvas* FCanvas;
  TMainMenu* FMenu = nullptr;
  bool FMenuBarDirty = false;
  bool FAltAlone = false; // Alt went down and nothing else since: its release selects the bar

  std::unique_ptr<raster::Surface> FSurface;
  int FScale = 1; // device pixels per logical pixel of FSurface
  TRect FDirty{};
  bool FPainting = false;
  bool FPresentAll = false;
  int FContextsOut = 0;
  backend::WindowId FWindowId = 0; // none yet

  TControl* FMouseControl = nullptr;
  TControl* FCaptureControl = nullptr;
};

class TForm : public TCustomForm {
  KV_CLASS(TForm, TCustomForm)
public:
  using TCustomForm::TCustomForm;
};

// Creates a form of class T and reads its form description: the way to make a form whose
// layout lives in a description.
template <class T> T* NewForm(TComponent* Owner) {
  T* Form = new T(Owner);
  try {
    Form->InitForm();
  } catch (...) {
    delete Form;
    throw;
  }
  return Form;
}

class TApplication : public TComponent {
  KV_CLASS(TApplication, TComponent)
public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Chooses the window system (the backend) now rather than at first use.
  void Initialize();
  String Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  // Makes a form owned by the application from its description; the first becomes MainForm.
  template <class T> void CreateForm(T*& Reference) {
    Reference = NewForm<T>(this);
    if (FMainForm == nullptr) FMainForm = Reference;
  }
  TCustomForm* MainForm() const { return FMainForm; }
  // Shows the main form and runs the message loop until Terminate (closing the main form).
  // Without a window system that can produce input (headless), the loop also ends when it
  // runs out of input. Run takes the Terminate request back when it returns, so a later loop
  // (another Run, a modal form) starts afresh.
  void Run();
  // Handles every pending event, then paints.
  void ProcessMessages();
  // Handles one event, or paints and waits for one when there is none.
  void HandleMessage();
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  // Runs the loop until Done returns true. Nested loops (modal forms, menus) raise
  // EInvalidOperation when they idle with no input left to come.
  void RunLoop(const std::function<bool()>& Done, bool Nested);

  String ExeName() const;
  TIcon* Icon() const { return FIcon.get(); }
  HWND Handle() const { return FHandle.get(); }

  backend::Backend& Backend();
  // Every exception a handler raises during the loop comes here: OnException when assigned,
  // otherwise the message goes to the standard error stream.
  void HandleException(const std::exception& E);
  std::function<void(TObject* Sender, const std::exception& E)> OnException;
  // Asked for more input when the event queue is empty (a script runner pushes its next
  // events here); returns false when it has none.
  std::function<bool()> OnNeedInput;
  // Sees every event first (a popup menu's own window); returns true when it took the event.
  std::function<bool(const backend::Event& E)> OnEvent;

  // Timers (Timers.h) enter and leave the loop's list here; the loop runs those that are due.
  void AddTimer(TTimer* Timer);
  void RemoveTimer(TTimer* Timer);

  // Painting of every form.
  void PaintAll();
  // The form that input may reach while a modal loop runs (nothing: every form).
  TCustomForm* ModalForm() const { return FModalStack.empty() ? nullptr : FModalStack.back(); }

  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TCustomForm;
  bool ProcessMessage();
  // Runs the timers that are due; true when one ran.
  bool FireDueTimers();
  // How long the loop may wait for input before a timer is due (Forever without one).
  int WaitLimit();
  void Dispatch(const backend::Event& E);
  void DeleteReleasedForms();

  String FTitle;
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  std::unique_ptr<TIcon> FIcon;
  std::unique_ptr<kv::Window> FHandle;
  std::vector<TCustomForm*> FModalStack;
  std::vector<TCustomForm*> FReleased;
  std::vector<TTimer*> FTimers;
  bool FBackendReady = false;
};

class TScreen : public TComponent {
  KV_CLASS(TScreen, TComponent)
public:
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;

  int Width() const;
  int Height() const;
  TPoint CursorPos() const;
  void SetCursorPos(const TPoint& P);
  // A cursor for the whole application (crDefault: each control's own).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  // Forms, the most recently shown first.
  int FormCount() const { return static_cast<int>(FForms.size()); }
  TCustomForm* Forms(int Index) const;
  TCustomForm* ActiveForm() const;
  TCustomForm* FindForm(backend::WindowId Window) const;

  // The screen's resolution: KV_DPI when set, otherwise what the window system says (X11:
  // the Xft.dpi resource), otherwise 96. Read once, at first use.
  int PixelsPerInch() const;
  // For tools and tests that work at a chosen resolution (kvform --dpi); forms loaded later
  // scale to it.
  void SetPixelsPerInch(int Value);
  // How many device pixels one logical pixel covers on each axis: the whole part of
  // PixelsPerInch / 96 from 192 on, otherwise 1. Forms draw at this multiple and programs
  // never see it.
  int DeviceScale() const;
  // The resolution forms are scaled to when they load: what is left of PixelsPerInch once the
  // device scale has done its part (144 at 144 dpi, 96 at 192, 120 at 240).
  int LogicalPixelsPerInch() const;

  // A surface for contexts that belong to no window (GetDC(nullptr)): text is measured on it.
  raster::Surface& ScratchSurface() { return *FScratch; }

private:
  friend class TCustomForm;
  friend class TApplication;
  void AddForm(TCustomForm* Form);
  void RemoveForm(TCustomForm* Form);
  void BringToFront(TCustomForm* Form);

  TCursor FCursor = crDefault;
  mutable int FPixelsPerInch = 0; // not read yet
  std::vector<TCustomForm*> FForms;
  std::unique_ptr<raster::Surface> FScratch;
};

extern TApplication* Application;
extern TScreen* Screen;

} // namespace kv
