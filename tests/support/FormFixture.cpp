/*
 * Sets up a headless backend with one shown form whose client area sits at a known screen place,
 * and turns test input into backend events. The mouse helpers keep the last position in FMouse,
 * and Press, Release and DoubleClick act there, so MoveTo (or Click, which calls it) has to come
 * first. Most helpers push events and then run the loop through Process; QueueClick and QueueKey
 * only push. TearDown deletes every form on the screen and clears the application's handlers
 * before it removes the backend.
 */
#include "support/FormFixture.h"

#include <memory>

using kv::backend::Event;
using kv::backend::MouseButton;

void FormFixture::SetUp() {
  auto Backend = std::make_unique<kv::backend::HeadlessBackend>();
  FHeadless = Backend.get();
  kv::backend::Install(std::move(Backend));
  // A handler's exception inside the loop is a test failure, not a line on stderr.
  Application->OnException = [](TObject*, const std::exception& E) {
    ADD_FAILURE() << "exception in the message loop: " << E.what();
  };
  Form = new TForm(nullptr);
  Form->SetName("TestForm");
  Form->SetBorderStyle(bsSingle);
  // The frame margins of a bsSingle border are subtracted so that the client area, not the outer
  // frame, starts at FormLeft,FormTop with FormClientWidth by FormClientHeight; with a left margin
  // of 4, for example, the form's left edge is 96.
  const TRect M = FormFrameMargins(bsSingle);
  Form->SetBounds(FormLeft - M.left, FormTop - M.top, FormClientWidth + M.left + M.right,
                  FormClientHeight + M.top + M.bottom);
  Form->Show();
  Process();
}

void FormFixture::TearDown() {
  // Always deletes the first form, so the loop relies on each deleted form leaving Screen's list;
  // it ends when the count reaches zero.
  while (Screen->FormCount() > 0)
    delete Screen->Forms(0);
  Form = nullptr;
  Application->OnException = nullptr;
  Application->OnNeedInput = nullptr;
  Application->OnEvent = nullptr;
  kv::backend::Install(nullptr);
  FHeadless = nullptr;
}

// Form names are matched first, then the components each form owns; when nothing matches, the
// failure is reported and Form is returned so the caller still gets a control.
TControl* FormFixture::Named(const String& Name) const {
  for (int I = 0; I < Screen->FormCount(); ++I) {
    TCustomForm* F = Screen->Forms(I);
    if (SameText(F->Name(), Name)) return F;
    if (auto* C = dynamic_cast<TControl*>(F->FindComponent(Name))) return C;
  }
  ADD_FAILURE() << "no control named " << Name;
  return Form;
}

TPoint FormFixture::ScreenPoint(const TControl* C, int X, int Y) const {
  return C->ClientToScreen(Point(X, Y));
}

TPoint FormFixture::Centre(const TControl* C) const {
  const TRect R = C->ClientRect();
  // Integer halves of the client rectangle: a 100 by 20 control gives the client point 50,10, then
  // converted to the screen.
  return ScreenPoint(C, (R.left + R.right) / 2, (R.top + R.bottom) / 2);
}

void FormFixture::MoveTo(const TPoint& Screen) {
  FMouse = Screen;
  FHeadless->PushEvent(Event::MouseMove(Screen));
  Process();
}

void FormFixture::Press(MouseButton Button) {
  FHeadless->PushEvent(Event::MouseDown(Button, FMouse));
  Process();
}

void FormFixture::Release(MouseButton Button) {
  FHeadless->PushEvent(Event::MouseUp(Button, FMouse));
  Process();
}

// Pushes the whole platform sequence of down, up, double click and up, then handles it in one
// Process call.
void FormFixture::DoubleClick(MouseButton Button) {
  FHeadless->PushEvent(Event::MouseDown(Button, FMouse));
  FHeadless->PushEvent(Event::MouseUp(Button, FMouse));
  FHeadless->PushEvent(Event::MouseDoubleClick(Button, FMouse));
  FHeadless->PushEvent(Event::MouseUp(Button, FMouse));
  Process();
}

void FormFixture::Click(const TControl* C, MouseButton Button) {
  MoveTo(C);
  Press(Button);
  Release(Button);
}

// Does not update FMouse, so a later Press or Release still acts at the position of the last
// MoveTo.
void FormFixture::QueueClick(const TPoint& Screen) {
  FHeadless->PushEvent(Event::MouseMove(Screen));
  FHeadless->PushEvent(Event::MouseDown(MouseButton::Left, Screen));
  FHeadless->PushEvent(Event::MouseUp(MouseButton::Left, Screen));
}

void FormFixture::QueueKey(WORD VK, kv::backend::KeyModifiers Modifiers) {
  FHeadless->PushEvent(Event::KeyDown(VK, Modifiers));
  FHeadless->PushEvent(Event::KeyUp(VK, Modifiers));
}

void FormFixture::Key(WORD VK, kv::backend::KeyModifiers Modifiers) {
  QueueKey(VK, Modifiers);
  Process();
}

void FormFixture::Type(const String& Utf8) {
  FHeadless->PushEvent(Event::TextInput(Utf8));
  Process();
}

TColor FormFixture::Pixel(int X, int Y) {
  Process();
  // The surface holds the menu bar above the client area.
  const auto& S = Form->Surface();
  // Surface rows start above the client area, so Y is shifted by the menu bar height; a point
  // outside the surface fails the test and yields clNone.
  const int SurfaceY = Y + Form->MenuBarHeight();
  if (!S.Contains(X, SurfaceY)) {
    ADD_FAILURE() << "pixel " << X << "," << Y << " is outside the form";
    return clNone;
  }
  return static_cast<TColor>(S.At(X, SurfaceY));
}
