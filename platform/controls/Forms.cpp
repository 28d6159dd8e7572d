// TCustomForm: construction, the window, showing and closing, modal loops, painting.

#include "Forms.h"

#include "Menus.h"
#include "Streaming.h"
#include "TypInfo.h"
#include "Win32.h"
#include "backend/Backend.h"
#include "backend/Dpi.h"
#include "raster/DeviceContext.h"
#include "raster/Surface.h"

#include <algorithm>

namespace kv {

namespace {

TRect Union(const TRect& A, const TRect& B) {
  if (IsRectEmpty(&A)) return B;
  if (IsRectEmpty(&B)) return A;
  return Rect(std::min(A.left, B.left), std::min(A.top, B.top), std::max(A.right, B.right),
              std::max(A.bottom, B.bottom));
}

kv::backend::WindowKind WindowKindOf(TFormBorderStyle Style) {
  switch (Style) {
  case bsNone:
    return kv::backend::WindowKind::Popup;
  case bsSingle:
  case bsDialog:
    return kv::backend::WindowKind::Dialog;
  case bsToolWindow:
    return kv::backend::WindowKind::ToolWindow;
  case bsSizeToolWin:
    return kv::backend::WindowKind::SizableToolWindow;
  default:
    return kv::backend::WindowKind::Normal;
  }
}

} // namespace

// The classic window metrics, as the window system's decoration table gives them.
TRect FormFrameMargins(TFormBorderStyle Style) {
  return backend::FrameMarginsOf(WindowKindOf(Style));
}

// ---- Construction -------------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner)
    : TScrollingWinControl(AOwner), FCanvas(new TControlCanvas(this)),
      FSurface(std::make_unique<raster::Surface>()) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetVisible(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 320 + 8, 240 + 27);
  Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  Destroying();
  if (OnDestroy) {
    try {
      OnDestroy(this);
    } catch (const std::exception& E) {
      Application->HandleException(E);
    }
  }
  // The menu may outlive the form.
  if (FMenu != nullptr) {
    FMenu->FForm = nullptr;
    FMenu->RemoveFreeNotification(this);
    FMenu = nullptr;
  }
  // The controls need the form while they leave it.
  DestroyComponents();
  while (ControlCount() > 0)
    delete Controls(ControlCount() - 1);
  DestroyHandle();
  Screen->RemoveForm(this);
  std::erase(Application->FModalStack, this);
  std::erase(Application->FReleased, this);
  if (Application->FMainForm == this) Application->FMainForm = nullptr;
  delete FCanvas;
}

void TCustomForm::InitForm() {
  if (FCreated) return;
  FCreated = true;
  InitComponentRes(this);
  DoCreate();
}

// A Scaled form written at another resolution is scaled before its controls' Loaded runs, so
// labels size themselves and splitters find their neighbours in the scaled layout.
void TCustomForm::Loaded() {
  const int Target = Screen->LogicalPixelsPerInch();
  if (FScaled && FPixelsPerInch != Target) {
    ChangeScale(Target, FPixelsPerInch);
    FPixelsPerInch = Target;
  }
  inherited::Loaded();
  if (Visible()) ShowWindow();
}

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

// ---- Properties ---------------------------------------------------------------------------------

void TCustomForm::SetPixelsPerInch(int Value) {
  if (!kv::backend::IsPixelsPerInch(Value))
    throw EInvalidOperation(Format("%d pixels per inch is not a screen resolution", Value));
  FPixelsPerInch = Value;
}

void TCustomForm::ChangeScale(int M, int D) {
  const int L = Left();
  const int T = Top();
  const int W = MulDiv(ClientWidth(), M, D);
  const int H = MulDiv(ClientHeight(), M, D);
  DisableAlign();
  try {
    inherited::ChangeScale(M, D);
    const TRect Frame = WindowMargins();
    SetBounds(L, T, W + Frame.left + Frame.right, H + Frame.top + Frame.bottom);
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
  FTextHeight = MulDiv(FTextHeight, M, D);
}

// The client area keeps its size when the frame changes.
void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  KeepClientSize([&] { FBorderStyle = Value; });
  if (HandleAllocated()) RecreateWnd();
}

void TCustomForm::KeepClientSize(const std::function<void()>& Change) {
  const int W = ClientWidth();
  const int H = ClientHeight();
  Change();
  const TRect M = WindowMargins();
  SetBounds(Left(), Top(), W + M.left + M.right, H + M.top + M.bottom);
}

// A menu shows on one form at a time.
void TCustomForm::SetMenu(TMainMenu* Value) {
  if (FMenu == Value) return;
  if (Value != nullptr && Value->FForm != nullptr) Value->FForm->SetMenu(nullptr);
  KeepClientSize([&] {
    if (FMenu != nullptr) {
      FMenu->FForm = nullptr;
      FMenu->RemoveFreeNotification(this);
    }
    FMenu = Value;
    if (Value != nullptr) {
      Value->FForm = this;
      Value->FreeNotification(this);
    }
  });
  InvalidateMenuBar();
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove || AComponent != FMenu) return;
  if (ComponentState().Contains(csDestroying)) {
    FMenu = nullptr;
    return;
  }
  KeepClientSize([&] { FMenu = nullptr; });
}

int TCustomForm::MenuBarHeight() const {
  return FMenu != nullptr ? TMainMenu::BarHeight() : 0;
}

TRect TCustomForm::WindowMargins() const {
  TRect M = FormFrameMargins(FBorderStyle);
  M.top += MenuBarHeight();
  return M;
}

TRect TCustomForm::WindowContent() const {
  const TPoint O = ClientOrigin();
  return Rect(O.x, O.y - MenuBarHeight(), O.x + ClientWidth(), O.y + ClientHeight());
}

void TCustomForm::InvalidateMenuBar() {
  if (FMenu != nullptr) FMenuBarDirty = true;
}

TRect TCustomForm::ClientRect() const {
  const TRect M = WindowMargins();
  return Rect(0, 0, std::max(0, Width() - M.left - M.right),
              std::max(0, Height() - M.top - M.bottom));
}

TPoint TCustomForm::ClientOrigin() const {
  const TRect M = WindowMargins();
  return Point(Left() + M.left, Top() + M.top);
}

void TCustomForm::SetActiveControl(TWinControl* Value) {
  if (FActiveControl == Value) return;
  if (Value != nullptr && GetParentForm(Value) != this)
    throw EInvalidOperation(
        Format("%s is not a control of %s", Value->Name(), Name().empty() ? ClassName() : Name()));
  const bool Loading = ComponentState().Contains(csLoading);
  if (Value != nullptr && !Loading && Visible() && !Value->CanFocus())
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  FActiveControl = Value;
  if (!Loading && FFocusedControl != nullptr) SetFocusedControl(Value ? Value : this);
}

void TCustomForm::FocusControl(TWinControl* Control) {
  if (Control != this && (Control == nullptr || !Control->CanFocus()))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  if (Control != this) FActiveControl = Control;
  if (Visible()) SetFocusedControl(Control);
}

// Moves the focus: CM_EXIT up from the old control to the common parent, then CM_ENTER down to
// the new one, then CM_FOCUSCHANGED to every control of the form. A control that takes the
// focus back while it is being left (CM_EXIT) stops the change.
void TCustomForm::SetFocusedControl(TWinControl* Control) {
  if (Control == FFocusedControl) {
    FFocusTarget = Control;
    return;
  }
  FFocusTarget = Control;
  TControlWatch Old(FFocusedControl);
  TControlWatch New(Control);
  for (TControl* W = Old.Get();
       W != nullptr && !static_cast<TWinControl*>(W)->ContainsControl(New.Get()); W = W->Parent()) {
    W->Perform(CM_EXIT);
    if (FFocusTarget != Control) return;
  }
  if (New.Get() == nullptr) return;
  FFocusedControl = Control;
  if (Control != this) FActiveControl = Control;
  if (Old.Get() != nullptr)
    Old.Get()->Perform(WM_KILLFOCUS, reinterpret_cast<WPARAM>(Control->FHandle.get()));
  if (New.Get() == nullptr) return;
  Control->Perform(WM_SETFOCUS);

  std::vector<TWinControl*> Entered;
  for (TWinControl* W = Control;
       W != nullptr && (Old.Get() == nullptr || !W->ContainsControl(Old.Get())); W = W->Parent())
    Entered.push_back(W);
  for (auto It = Entered.rbegin(); It != Entered.rend() && New.Get() != nullptr; ++It)
    (*It)->Perform(CM_ENTER);
  if (New.Get() != nullptr) Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
}

void TCustomForm::ControlRemoving(TControl* Control) {
  auto* AsWin = dynamic_cast<TWinControl*>(Control);
  const auto Inside = [&](const TControl* C) {
    return C != nullptr && (C == Control || (AsWin != nullptr && AsWin->ContainsControl(C)));
  };
  if (Control != this) {
    if (Inside(FActiveControl)) FActiveControl = nullptr;
    if (Inside(FFocusedControl)) FFocusedControl = Visible() ? this : nullptr;
    if (Inside(FFocusTarget)) FFocusTarget = nullptr;
  }
  if (Inside(FMouseControl)) FMouseControl = nullptr;
  if (Inside(FCaptureControl)) FCaptureControl = nullptr;
  TControlWatch::Forget(Inside);
}

// ---- Window -------------------------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style = WS_CLIPCHILDREN;
  switch (FBorderStyle) {
  case bsNone:
    Params.Style |= WS_POPUP;
    break;
  case bsSingle:
  case bsToolWindow:
    Params.Style |= WS_CAPTION | WS_BORDER | WS_SYSMENU;
    break;
  case bsDialog:
    Params.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
    Params.ExStyle |= WS_EX_DLGMODALFRAME;
    break;
  default:
    Params.Style |= WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;
    break;
  }
  if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin)
    Params.ExStyle |= WS_EX_TOOLWINDOW;
  Params.WndParent = nullptr;
}

void TCustomForm::CreateHandle() {
  inherited::CreateHandle();
  kv::backend::WindowParams Params;
  Params.Kind = WindowKindOf(FBorderStyle);
  Params.Title = Caption();
  Params.Client = WindowContent();
  Params.Owner = OwnerWindow();
  Params.SystemPlaces = FPosition == poDefault || FPosition == poDefaultPosOnly;
  FWindowId = Application->Backend().CreateWindow(Params);
  if (TIcon* Icon = Application->Icon(); !Icon->Empty())
    Application->Backend().SetWindowIcon(
        FWindowId, Icon->Bitmap()->Image(),
        static_cast<kv::raster::Pixel>(ColorToRGB(Icon->Bitmap()->TransparentColor())));
  if (Visible()) Application->Backend().ShowWindow(FWindowId, true);
}

// Every form but the main one belongs to the form shown last before its window was made (the one
// a dialog was opened from), or else to the main form: the window system then keeps it above
// that window.
kv::backend::WindowId TCustomForm::OwnerWindow() const {
  const TCustomForm* Main = Application->MainForm();
  if (Main == this) return kv::backend::NoWindow;
  const auto Usable = [this](const TCustomForm* F) {
    return F != nullptr && F != this && F->FWindowId != kv::backend::NoWindow;
  };
  for (int I = 0; I < Screen->FormCount(); ++I)
    if (const TCustomForm* F = Screen->Forms(I); Usable(F) && F->Visible()) return F->FWindowId;
  return Usable(Main) ? Main->FWindowId : kv::backend::NoWindow;
}

void TCustomForm::DestroyHandle() {
  if (FWindowId != kv::backend::NoWindow) {
    Application->Backend().DestroyWindow(FWindowId);
    FWindowId = kv::backend::NoWindow;
  }
  inherited::DestroyHandle();
}

// A form's surface holds its whole client area, so its size is limited.
void TCustomForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  constexpr int Largest = 8192;
  if (AWidth > Largest || AHeight > Largest)
    throw EInvalidOperation(
        Format("A form of %d x %d pixels is too large (%d at most)", AWidth, AHeight, Largest));
  inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FWindowId != kv::backend::NoWindow) {
    const TRect Client = WindowContent();
    if (Application->Backend().WindowBounds(FWindowId) != Client)
      Application->Backend().SetWindowBounds(FWindowId, Client);
  }
}

void TCustomForm::SizeChanged() {
  // A form that has never been shown or drawn on has no pixels yet: ShowWindow, ContextFor and
  // PaintPending make them at the size of that moment, so a form that is only read (or read
  // before it is shown) does not fill a surface for every size it passes through.
  if (!FSurface->Pixels.empty()) FitSurface();
  FDirty = ClientRect();
  inherited::SizeChanged();
}

void TCustomForm::CMTextChanged(TMessage&) {
  if (FWindowId != kv::backend::NoWindow)
    Application->Backend().SetWindowTitle(FWindowId, Caption());
}

// ---- Showing and closing ------------------------------------------------------------------------

// A description that makes the form visible shows it once it has been read.
void TCustomForm::CMVisibleChanged(TMessage& Message) {
  if (ComponentState().Contains(csLoading)) return;
  if (Visible())
    ShowWindow();
  else
    HideWindow();
}

void TCustomForm::PlaceOnFirstShow() {
  if (FPlaced) return;
  FPlaced = true;
  int X = Left();
  int Y = Top();
  const auto CentreOn = [&](const TRect& Area) {
    X = Area.left + (Area.right - Area.left - Width()) / 2;
    Y = Area.top + (Area.bottom - Area.top - Height()) / 2;
  };
  const TRect ScreenRect = Rect(0, 0, Screen->Width(), Screen->Height());
  switch (FPosition) {
  case poDefault:
  case poDefaultPosOnly: {
    // The window system's choice: a cascade from the top-left corner.
    const int Step = 24 * (Screen->FormCount() % 8);
    X = 32 + Step;
    Y = 32 + Step;
    break;
  }
  case poScreenCenter:
  case poDesktopCenter:
    CentreOn(ScreenRect);
    break;
  case poMainFormCenter:
  case poOwnerFormCenter: {
    const TCustomForm* Other = FPosition == poOwnerFormCenter
                                   ? dynamic_cast<const TCustomForm*>(Owner())
                                   : Application->MainForm();
    if (Other != nullptr && Other != this)
      CentreOn(Other->BoundsRect());
    else
      CentreOn(ScreenRect);
    break;
  }
  default:
    break;
  }
  SetBounds(X, Y, Width(), Height());
}

void TCustomForm::ShowWindow() {
  PlaceOnFirstShow();
  HandleNeeded();
  FitSurface();
  FDirty = ClientRect();
  Application->Backend().ShowWindow(FWindowId, true);
  Screen->BringToFront(this);
  DoShow();
  if (!Visible() || FFocusedControl != nullptr) return;
  FFocusedControl = this;
  TWinControl* First = FActiveControl && FActiveControl->CanFocus()
                           ? FActiveControl
                           : FindNextControl(nullptr, true, true);
  if (First != nullptr) SetFocusedControl(First);
}

void TCustomForm::HideWindow() {
  if (FWindowId != kv::backend::NoWindow) Application->Backend().ShowWindow(FWindowId, false);
  ControlRemoving(this);
  if (FFocusedControl != nullptr) {
    TControlWatch Old(FFocusedControl);
    FFocusedControl = nullptr;
    if (Old.Get() != nullptr && Old.Get() != this) Old.Get()->Perform(WM_KILLFOCUS);
  }
  DoHide();
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

bool TCustomForm::CloseQuery() {
  bool CanClose = true;
  if (OnCloseQuery) OnCloseQuery(this, CanClose);
  return CanClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

void TCustomForm::Close() {
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction Action = caHide;
  DoClose(Action);
  if (Action == caNone) return;
  if (Application->MainForm() == this) {
    Application->Terminate();
  } else if (Action == caFree) {
    Release();
  } else {
    Hide();
  }
}

void TCustomForm::Release() {
  if (std::find(Application->FReleased.begin(), Application->FReleased.end(), this) ==
      Application->FReleased.end())
    Application->FReleased.push_back(this);
}

TModalResult TCustomForm::ShowModal() {
  if (Visible() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
  FModal = true;
  FModalResult = mrNone;
  Application->FModalStack.push_back(this);
  const auto Finish = [this] {
    std::erase(Application->FModalStack, this);
    FModal = false;
    Hide();
  };
  // The loop ends once a modal result is set and the form agrees to close.
  const auto Closed = [this] {
    if (Application->Terminated()) return true;
    if (FModalResult == mrNone) return false;
    TCloseAction Action = caHide;
    if (CloseQuery())
      DoClose(Action);
    else
      Action = caNone;
    if (Action == caNone) FModalResult = mrNone;
    return Action != caNone;
  };
  try {
    Show();
    Application->RunLoop(Closed, true);
  } catch (...) {
    Finish();
    throw;
  }
  Finish();
  return FModalResult;
}

// ---- Painting -----------------------------------------------------------------------------------

// The surface holds the menu bar and the client area below it in device pixels, at the screen's
// device scale of the moment.
bool TCustomForm::FitSurface() {
  const int Scale = Screen->DeviceScale();
  const int W = ClientWidth() * Scale;
  const int H = (MenuBarHeight() + ClientHeight()) * Scale;
  if (FSurface->Width == W && FSurface->Height == H && FScale == Scale) return false;
  FScale = Scale;
  FSurface->Resize(W, H, ColorToRGB(Color()));
  InvalidateMenuBar();
  return true;
}

void TCustomForm::InvalidateFormRect(const TRect& R) {
  const TRect Clipped = Intersection(R, ClientRect());
  if (!IsRectEmpty(&Clipped)) FDirty = Union(FDirty, Clipped);
}

std::unique_ptr<kv::DeviceContext> TCustomForm::ContextFor(const TRect& RectInForm) {
  if (FitSurface()) FDirty = ClientRect();
  auto DC = std::make_unique<kv::DeviceContext>(kv::DeviceContext::On(*FSurface, FScale));
  const int Bar = MenuBarHeight();
  DC->Origin = Point(RectInForm.left, RectInForm.top + Bar);
  DC->Clip = Intersection(RectInForm, ClientRect());
  OffsetRect(&DC->Clip, 0, Bar);
  // Drawing outside a paint reaches the screen with the next presentation.
  FPresentAll = true;
  return DC;
}

void TCustomForm::PaintPending() {
  if (!Visible() || FWindowId == kv::backend::NoWindow) return;
  if (FitSurface()) FDirty = ClientRect();
  if (IsRectEmpty(&FDirty) && !FPresentAll && FContextsOut == 0 && !FMenuBarDirty) return;
  // What changes on the surface: the dirty part of the client area below the bar, and the bar.
  TRect Dirty = FDirty;
  FDirty = TRect{};
  TRect Changed = Dirty;
  OffsetRect(&Changed, 0, MenuBarHeight());
  if (FMenuBarDirty) {
    FMenuBarDirty = false;
    PaintMenuBar();
    Changed = Union(Changed, Rect(0, 0, ClientWidth(), MenuBarHeight()));
  }
  if (!IsRectEmpty(&Dirty)) {
    FPainting = true;
    try {
      PaintTree(this, Dirty);
    } catch (...) {
      FPainting = false;
      throw;
    }
    FPainting = false;
  }
  auto& Backend = Application->Backend();
  if (FPresentAll || FContextsOut > 0) {
    FPresentAll = false;
    Backend.PresentAll(FWindowId, *FSurface);
  } else {
    Backend.Present(FWindowId, *FSurface, std::span<const RECT>(&Changed, 1));
  }
}

void TCustomForm::PaintMenuBar() {
  if (FMenu == nullptr) return;
  kv::DeviceContext DC = kv::DeviceContext::On(*FSurface, FScale);
  DC.Clip = Rect(0, 0, ClientWidth(), MenuBarHeight());
  TCanvas Canvas;
  Canvas.SetHandle(&DC);
  try {
    FMenu->PaintBar(&Canvas, ClientWidth());
  } catch (...) {
    Canvas.SetHandle(nullptr);
    throw;
  }
  Canvas.SetHandle(nullptr);
}

bool TCustomForm::HasPendingPaint() const {
  return Visible() && FWindowId != kv::backend::NoWindow &&
         (!IsRectEmpty(&FDirty) || FMenuBarDirty);
}

// Parents paint before their children: background, own face, graphic children, then each
// windowed child inside what is left of the dirty rectangle.
void TCustomForm::PaintTree(TWinControl* Control, const TRect& Clip) {
  if (!Control->Visible()) return;
  const TRect Area = Intersection(Control->RectInForm(), Clip);
  if (IsRectEmpty(&Area)) return;
  const TRect Own = Control->RectInForm();
  // The client area lies below the menu bar on the surface.
  const int Bar = MenuBarHeight();
  const auto Context = [&] {
    kv::DeviceContext DC = kv::DeviceContext::On(*FSurface, FScale);
    DC.Origin = Point(Own.left, Own.top + Bar);
    DC.Clip = Area;
    OffsetRect(&DC.Clip, 0, Bar);
    return DC;
  };
  kv::DeviceContext EraseDC = Context();
  Control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&EraseDC));
  kv::DeviceContext PaintDC = Context();
  Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&PaintDC));
  // Children show only where their parent keeps them (inside its border and scroll bars).
  TRect Shown = Control->ChildClip();
  OffsetRect(&Shown, Own.left, Own.top);
  const TRect ChildArea = Intersection(Area, Shown);
  for (int I = 0; I < Control->ControlCount(); ++I)
    if (auto* W = dynamic_cast<TWinControl*>(Control->Controls(I))) PaintTree(W, ChildArea);
}

void TCustomForm::PaintWindow(HDC DC) {
  FCanvas->PaintOn(DC, [this] {
    Paint();
    PaintScrollBars(FCanvas);
  });
}

void TCustomForm::Paint() {
  if (OnPaint) OnPaint(this);
}

// ---- Messages -----------------------------------------------------------------------------------

void TCustomForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case CM_DIALOGKEY:
    CMDialogKey(Message);
    break;
  case CM_VISIBLECHANGED:
    CMVisibleChanged(Message);
    break;
  case CM_TEXTCHANGED:
    CMTextChanged(Message);
    break;
  case WM_CLOSE:
    Close();
    break;
  default:
    inherited::WndProc(Message);
    break;
  }
}

// Tab and Shift+Tab move through the tab order of the whole form, arrows among the focused
// control's siblings; other dialog keys go to every control until one takes them.
void TCustomForm::CMDialogKey(TMessage& Message) {
  const TShiftState Shift = KeyDataToShiftState(KeyData(Message));
  const Word Key = CharCode(Message);
  if (Key == VK_TAB && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl)) {
    SelectNext(FActiveControl, !Shift.Contains(ssShift), true);
    Message.Result = 1;
    return;
  }
  if ((Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN) &&
      FActiveControl != nullptr && FActiveControl->Parent() != nullptr) {
    FActiveControl->Parent()->SelectNext(FActiveControl, Key == VK_RIGHT || Key == VK_DOWN, false);
    Message.Result = 1;
    return;
  }
  // A control that holds the mouse hears the key first: Escape ends a drag under way before a
  // Cancel button elsewhere on the form can take it.
  if (FCaptureControl != nullptr && FCaptureControl != this) {
    Message.Result = FCaptureControl->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam);
    if (Message.Result != 0) return;
  }
  Broadcast(Message);
}

// ---- Published properties -------------------------------------------------------------------

namespace {

const bool Registered = [] {
  RegisterEnum<TFormBorderStyle>("TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable",
                                                      "bsDialog", "bsToolWindow", "bsSizeToolWin"});
  RegisterEnum<TPosition>("TPosition", {"poDesigned", "poDefault", "poDefaultPosOnly",
                                        "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter",
                                        "poMainFormCenter", "poOwnerFormCenter"});
  RegisterClass<TCustomForm>()
      .Component("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
      .Boolean("AutoScroll", &TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll, true)
      .Enum("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, bsSizeable)
      .Integer("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight, NoDefault)
      .Integer("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth, NoDefault)
      .Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
      .Component("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
      .Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition, poDesigned)
      .Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch,
               NoDefault)
      .Boolean("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled, true)
      .Integer("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight, NoDefault)
      .Nested("HorzScrollBar", &TCustomForm::HorzScrollBar, &TCustomForm::SetHorzScrollBar)
      .Nested("VertScrollBar", &TCustomForm::VertScrollBar, &TCustomForm::SetVertScrollBar)
      .Event("OnClose", &TCustomForm::OnClose)
      .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
      .Event("OnCreate", &TCustomForm::OnCreate)
      .Event("OnDestroy", &TCustomForm::OnDestroy)
      .Event("OnHide", &TCustomForm::OnHide)
      .Event("OnPaint", &TCustomForm::OnPaint)
      .Event("OnShow", &TCustomForm::OnShow);
  RegisterClass<TForm>();
  return true;
}();

} // namespace

} // namespace kv
