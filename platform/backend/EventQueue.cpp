// The events and the queue that every backend shares. The SDL backend module is built with its
// own copy of this file, so that it needs nothing from the program that loads it.
#include "backend/Backend.h"

namespace kv::backend {

// Events ------------------------------------------------------------------------------------

namespace {

Event MouseEvent(EventType Type, POINT Screen) {
  Event E;
  E.Type = Type;
  E.Screen = Screen;
  return E;
}

Event KeyEvent(EventType Type, WORD Key, KeyModifiers Modifiers) {
  Event E;
  E.Type = Type;
  E.Key = Key;
  E.Modifiers = Modifiers;
  return E;
}

} // namespace

Event Event::MouseMove(POINT Screen) {
  return MouseEvent(EventType::MouseMove, Screen);
}

Event Event::MouseDown(MouseButton Button, POINT Screen) {
  Event E = MouseEvent(EventType::MouseDown, Screen);
  E.Button = Button;
  return E;
}

Event Event::MouseDoubleClick(MouseButton Button, POINT Screen) {
  Event E = MouseDown(Button, Screen);
  E.DoubleClick = true;
  return E;
}

Event Event::MouseUp(MouseButton Button, POINT Screen) {
  Event E = MouseEvent(EventType::MouseUp, Screen);
  E.Button = Button;
  return E;
}

Event Event::MouseWheel(int Delta, POINT Screen) {
  Event E = MouseEvent(EventType::MouseWheel, Screen);
  E.WheelDelta = Delta;
  return E;
}

Event Event::KeyDown(WORD Key, KeyModifiers Modifiers) {
  return KeyEvent(EventType::KeyDown, Key, Modifiers);
}

Event Event::KeyUp(WORD Key, KeyModifiers Modifiers) {
  return KeyEvent(EventType::KeyUp, Key, Modifiers);
}

Event Event::TextInput(std::string_view Utf8) {
  Event E;
  E.Type = EventType::TextInput;
  E.Text = String(Utf8);
  return E;
}

Event Event::TextEditing(std::string_view Utf8) {
  Event E = TextInput(Utf8);
  E.Type = EventType::TextEditing;
  return E;
}

Event Event::OfWindow(EventType Type, WindowId Window) {
  Event E;
  E.Type = Type;
  E.Window = Window;
  return E;
}

bool IsMouseEvent(EventType Type) {
  return Type == EventType::MouseMove || Type == EventType::MouseDown ||
         Type == EventType::MouseUp || Type == EventType::MouseWheel;
}

// The queue ---------------------------------------------------------------------------------

void Backend::PresentAll(WindowId Window, const raster::Surface& Image) {
  const RECT Whole{0, 0, Image.Width, Image.Height};
  Present(Window, Image, std::span<const RECT>(&Whole, 1));
}

void Backend::PushEvent(const Event& E) {
  FQueue.push_back(E);
}

std::optional<Event> Backend::PollEvent() {
  Fetch(0);
  return TakeNext();
}

std::optional<Event> Backend::WaitEvent(int TimeoutMs) {
  Fetch(FQueue.empty() ? TimeoutMs : 0);
  return TakeNext();
}

std::optional<Event> Backend::TakeNext() {
  if (FQueue.empty()) return std::nullopt;
  Event E = std::move(FQueue.front());
  FQueue.pop_front();
  Delivering(E);
  if (E.Type == EventType::MouseDown)
    FHeld[E.Button] = true;
  else if (E.Type == EventType::MouseUp)
    FHeld[E.Button] = false;
  if (IsMouseEvent(E.Type)) E.Buttons = FHeld;
  return E;
}

void Backend::ForgetEvents(WindowId Window) {
  std::erase_if(FQueue, [Window](const Event& E) { return E.Window == Window; });
}

} // namespace kv::backend
