// The application object with its message loop, the screen, and the two globals.

#include "Forms.h"
#include "backend/Backend.h"
#include "raster/Surface.h"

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
  while (ProcessMessage()) {
  }
  PaintAll();
}

void TApplication::HandleMessage() {
  if (ProcessMessage()) return;
  PaintAll();
  if (OnNeedInput && OnNeedInput()) return;
  if (!Backend().Interactive()) return;
  if (auto E = Backend().WaitEvent()) Dispatch(*E);
}

void TApplication::RunLoop(const std::function<bool()>& Done, bool Nested) {
  while (!Done()) {
    if (ProcessMessage()) continue;
    PaintAll();
    if (Done()) break;
    if (OnNeedInput && OnNeedInput()) continue;
    if (!Backend().Interactive()) {
      if (Nested)
        throw EInvalidOperation("A modal loop is waiting for input, but no more input will come");
      break;
    }
    if (auto E = Backend().WaitEvent()) Dispatch(*E);
  }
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
