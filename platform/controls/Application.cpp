// The application object with its message loop, the screen, and the two globals.

#include "Forms.h"

#include "Timers.h"
#include "Win32.h"
#include "backend/Backend.h"
#include "backend/Dpi.h"
#include "raster/Surface.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace kv {

TScreen* Screen = new TScreen(nullptr);
TApplication* Application = new TApplication(nullptr);

namespace {

bool IsInput(kv::backend::EventType Type) {
  using kv::backend::EventType;
  switch (Type) {
  case EventType::MouseMove:
  case EventType::MouseDown:
  case EventType::MouseUp:
  case EventType::MouseWheel:
  case EventType::KeyDown:
  case EventType::KeyUp:
  case EventType::TextInput:
  case EventType::TextEditing:
  case EventType::CloseRequest:
    return true;
  default:
    return false;
  }
}

bool IsKey(kv::backend::EventType Type) {
  using kv::backend::EventType;
  return Type == EventType::KeyDown || Type == EventType::KeyUp || Type == EventType::TextInput ||
         Type == EventType::TextEditing;
}

// Forms go before the window system does at the end of the program: they give back their
// windows.
void DestroyFormsAtExit() {
  if (Application != nullptr) Application->DestroyComponents();
}

} // namespace

// ---- TApplication -------------------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), FIcon(std::make_unique<TIcon>()),
      FHandle(std::make_unique<kv::Window>()) {}

TApplication::~TApplication() {
  Destroying();
  DestroyComponents();
}

void TApplication::Initialize() {
  Backend();
}

kv::backend::Backend& TApplication::Backend() {
  kv::backend::Backend& Current = kv::backend::Current();
  // The backend may have been replaced (tests install their own), so it is told each time.
  Current.SetDeviceScale(Screen->DeviceScale());
  if (!FBackendReady) {
    FBackendReady = true;
    std::atexit(DestroyFormsAtExit);
  }
  return Current;
}

String TApplication::ExeName() const {
  std::error_code Error;
  const auto Path = std::filesystem::read_symlink("/proc/self/exe", Error);
  return Error ? String() : Path.string();
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

void TApplication::HandleException(const std::exception& E) {
  if (OnException) {
    OnException(this, E);
    return;
  }
  std::cerr << (FTitle.empty() ? String("Exception") : FTitle) << ": " << E.what() << '\n';
}

// ---- The loop -----------------------------------------------------------------------------------

void TApplication::Dispatch(const kv::backend::Event& E) {
  try {
    if (OnEvent && OnEvent(E)) return;
    if (E.Type == kv::backend::EventType::Quit) {
      Terminate();
      return;
    }
    // Keys belong to the active form; the window system names it, a pushed event may not.
    TCustomForm* Form = E.Window == kv::backend::NoWindow && IsKey(E.Type)
                            ? Screen->ActiveForm()
                            : Screen->FindForm(E.Window);
    if (Form == nullptr) return;
    // A modal form keeps input to itself.
    if (ModalForm() != nullptr && Form != ModalForm() && IsInput(E.Type)) return;
    Form->DispatchEvent(E);
  } catch (const std::exception& X) {
    HandleException(X);
  }
  DeleteReleasedForms();
}

void TApplication::DeleteReleasedForms() {
  while (!FReleased.empty()) {
    TCustomForm* Form = FReleased.back();
    FReleased.pop_back();
    delete Form;
  }
}

bool TApplication::ProcessMessage() {
  auto E = Backend().PollEvent();
  if (!E) return false;
  Dispatch(*E);
  return true;
}

void TApplication::ProcessMessages() {
  while (ProcessMessage() || FireDueTimers()) {
  }
  PaintAll();
}

void TApplication::HandleMessage() {
  if (ProcessMessage() || FireDueTimers()) return;
  PaintAll();
  if (OnNeedInput && OnNeedInput()) return;
  if (!Backend().Interactive()) return;
  if (auto E = Backend().WaitEvent(WaitLimit())) Dispatch(*E);
}

void TApplication::RunLoop(const std::function<bool()>& Done, bool Nested) {
  while (!Done()) {
    if (ProcessMessage() || FireDueTimers()) continue;
    PaintAll();
    if (Done()) break;
    if (OnNeedInput && OnNeedInput()) continue;
    if (!Backend().Interactive()) {
      if (Nested)
        throw EInvalidOperation("A modal loop is waiting for input, but no more input will come");
      break;
    }
    if (auto E = Backend().WaitEvent(WaitLimit())) Dispatch(*E);
  }
}

// ---- Timers -------------------------------------------------------------------------------------

void TApplication::AddTimer(TTimer* Timer) {
  FTimers.push_back(Timer);
}

void TApplication::RemoveTimer(TTimer* Timer) {
  std::erase(FTimers, Timer);
}

// A handler may free timers or make new ones: the list is walked as it was, and a timer that
// has left it since is passed over.
bool TApplication::FireDueTimers() {
  if (FTimers.empty()) return false;
  const std::uint64_t Now = Backend().Ticks();
  bool Fired = false;
  const std::vector<TTimer*> Timers = FTimers;
  for (TTimer* Timer : Timers) {
    if (std::find(FTimers.begin(), FTimers.end(), Timer) == FTimers.end()) continue;
    try {
      Fired = Timer->FireIfDue(Now) || Fired;
    } catch (const std::exception& E) {
      Fired = true;
      HandleException(E);
    }
  }
  return Fired;
}

int TApplication::WaitLimit() {
  std::uint64_t Next = UINT64_MAX;
  for (const TTimer* Timer : FTimers)
    if (Timer->Running()) Next = std::min(Next, Timer->DueAt());
  if (Next == UINT64_MAX) return kv::backend::Backend::Forever;
  const std::uint64_t Now = Backend().Ticks();
  return Next <= Now ? 0 : static_cast<int>(std::min<std::uint64_t>(Next - Now, INT32_MAX));
}

// Terminate asks the running loop to end; Run takes the request back when it returns.
void TApplication::Run() {
  if (FMainForm != nullptr && !FMainForm->Visible()) FMainForm->Show();
  RunLoop([this] { return FTerminated; }, false);
  FTerminated = false;
}

// A paint handler that raises loses its paint, not the program: the dirty area was taken
// before painting, so the same error does not repeat forever. Each form paints once: painting
// only reads, sizes and layouts are settled when what they depend on changes, so a paint leaves
// nothing new to paint (a control that asks for one from its Paint is caught, see Invalidate).
void TApplication::PaintAll() {
  for (int I = 0; I < Screen->FormCount(); ++I) {
    try {
      Screen->Forms(I)->PaintPending();
    } catch (const std::exception& E) {
      HandleException(E);
    }
  }
}

// ---- TScreen ------------------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner)
    : TComponent(AOwner), FScratch(std::make_unique<raster::Surface>(1, 1)) {}

TScreen::~TScreen() = default;

int TScreen::Width() const {
  return Application->Backend().ScreenSize().cx;
}

int TScreen::Height() const {
  return Application->Backend().ScreenSize().cy;
}

TPoint TScreen::CursorPos() const {
  return Application->Backend().CursorPos();
}

void TScreen::SetCursorPos(const TPoint& P) {
  Application->Backend().SetCursorPos(P);
}

void TScreen::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Application->Backend().SetCursorShape(static_cast<kv::backend::CursorShape>(Value));
}

int TScreen::PixelsPerInch() const {
  if (FPixelsPerInch != 0) return FPixelsPerInch;
  if (const auto Chosen = kv::backend::PixelsPerInchFromEnvironment()) {
    FPixelsPerInch = *Chosen;
  } else {
    // Not Application->Backend(), which asks for the device scale and so for this.
    const int Said = kv::backend::Current().PixelsPerInch();
    FPixelsPerInch = kv::backend::IsPixelsPerInch(Said) ? Said : kv::backend::DefaultPixelsPerInch;
  }
  SetBitmapDeviceScale(DeviceScale());
  return FPixelsPerInch;
}

void TScreen::SetPixelsPerInch(int Value) {
  if (!kv::backend::IsPixelsPerInch(Value))
    throw EInvalidOperation(Format("%d pixels per inch is not a screen resolution", Value));
  FPixelsPerInch = Value;
  SetBitmapDeviceScale(DeviceScale());
  kv::backend::Current().SetDeviceScale(DeviceScale());
}

// Only whole multiples keep every line of a frame the same width, so the device scale starts at
// twice the classic resolution and the classic scaling does the rest.
int TScreen::DeviceScale() const {
  return std::max(1, PixelsPerInch() / kv::backend::DefaultPixelsPerInch);
}

int TScreen::LogicalPixelsPerInch() const {
  return MulDiv(PixelsPerInch(), 1, DeviceScale());
}

TCustomForm* TScreen::Forms(int Index) const {
  if (Index < 0 || Index >= FormCount())
    throw EListError(Format("Form index out of bounds (%d)", Index));
  return FForms[Index];
}

TCustomForm* TScreen::ActiveForm() const {
  if (TCustomForm* Modal = Application->ModalForm()) return Modal;
  for (TCustomForm* Form : FForms)
    if (Form->Visible()) return Form;
  return nullptr;
}

TCustomForm* TScreen::FindForm(kv::backend::WindowId Window) const {
  if (Window == kv::backend::NoWindow) return nullptr;
  for (TCustomForm* Form : FForms)
    if (Form->WindowId() == Window) return Form;
  return nullptr;
}

void TScreen::AddForm(TCustomForm* Form) {
  FForms.push_back(Form);
}

void TScreen::RemoveForm(TCustomForm* Form) {
  std::erase(FForms, Form);
}

void TScreen::BringToFront(TCustomForm* Form) {
  std::erase(FForms, Form);
  FForms.insert(FForms.begin(), Form);
}

} // namespace kv
