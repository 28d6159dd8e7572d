// The events, the queue and the device scale's arithmetic that every backend shares. The SDL
// backend module is built with its own copy of this file, so that it needs nothing from the program
// that loads it.
#include "backend/Backend.h"

#include <algorithm>
#include <limits>

namespace kv::backend {

// Events ------------------------------------------------------------------------------------

namespace {

// Only Type and Screen are set here; every other field keeps its default.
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

// A double click is a MouseDown with a flag, so code that handles MouseDown sees it as a press
// too.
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

// Reuses TextInput for the text and changes only the type.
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
  // A single dirty rectangle covering the whole image.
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
  // Blocks only when nothing is queued; with events waiting it still fetches without delay, then
  // hands out the oldest.
  Fetch(FQueue.empty() ? TimeoutMs : 0);
  return TakeNext();
}

std::optional<Event> Backend::TakeNext() {
  if (FQueue.empty()) return std::nullopt;
  Event E = std::move(FQueue.front());
  FQueue.pop_front();
  // Delivering runs before FHeld is updated, so while it runs the held set is still the one from
  // before this event.
  Delivering(E);
  if (E.Type == EventType::MouseDown)
    FHeld[E.Button] = true;
  else if (E.Type == EventType::MouseUp)
    FHeld[E.Button] = false;
  // Buttons reflects the state after this event: a left MouseDown carries left as held, and its
  // MouseUp no longer does.
  if (IsMouseEvent(E.Type)) E.Buttons = FHeld;
  return E;
}

void Backend::ForgetEvents(WindowId Window) {
  // Queued events addressed to the window are dropped so none is delivered for it afterwards.
  std::erase_if(FQueue, [Window](const Event& E) { return E.Window == Window; });
}

// Device pixels ---------------------------------------------------------------------------

namespace {

// Multiplied in 64 bits and kept in range: a coordinate no window system has stays one.
LONG Times(LONG Logical, int Scale) {
  // Example: the largest LONG times 2 is clamped to the largest LONG instead of wrapping.
  return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(Logical) * Scale,
                                                 std::numeric_limits<LONG>::min(),
                                                 std::numeric_limits<LONG>::max()));
}

// Divisions in 64 bits, rounding towards minus infinity and plus infinity.
LONG Down(LONG Device, int Scale) {
  const long long D = Device;
  // C++ division truncates toward zero, so negatives are handled apart. With Scale 2, -3 gives
  // -((3+1)/2) = -2, where plain division would give -1.
  return static_cast<LONG>(D >= 0 ? D / Scale : -((-D + Scale - 1) / Scale));
}

LONG Ceiling(LONG Device, int Scale) {
  const long long D = Device;
  // With Scale 2, 3 gives (3+1)/2 = 2 and -3 gives -(3/2) = -1.
  return static_cast<LONG>(D >= 0 ? (D + Scale - 1) / Scale : -(-D / Scale));
}

} // namespace

POINT Backend::ToLogical(POINT Device) const {
  return POINT{Down(Device.x, FDeviceScale), Down(Device.y, FDeviceScale)};
}

// A rectangle keeps every device pixel it covered: its far edges round up.
RECT Backend::ToLogical(const RECT& Device) const {
  // Example at scale 2: device {1,1,3,3} becomes {0,0,2,2}, which covers all four device pixels.
  return RECT{Down(Device.left, FDeviceScale), Down(Device.top, FDeviceScale),
              Ceiling(Device.right, FDeviceScale), Ceiling(Device.bottom, FDeviceScale)};
}

POINT Backend::ToDevice(POINT Logical) const {
  return POINT{Times(Logical.x, FDeviceScale), Times(Logical.y, FDeviceScale)};
}

RECT Backend::ToDevice(const RECT& Logical) const {
  return RECT{Times(Logical.left, FDeviceScale), Times(Logical.top, FDeviceScale),
              Times(Logical.right, FDeviceScale), Times(Logical.bottom, FDeviceScale)};
}

Event Backend::ToLogical(Event Device) const {
  // At scale 1 every conversion is the identity, so the event is returned unchanged.
  if (FDeviceScale == 1) return Device;
  Device.Screen = ToLogical(Device.Screen);
  Device.Client = ToLogical(Device.Client);
  // Sizes round down: a 5-pixel-wide client at scale 2 becomes 2 logical pixels, not 3.
  Device.ClientSize =
      SIZE{Down(Device.ClientSize.cx, FDeviceScale), Down(Device.ClientSize.cy, FDeviceScale)};
  return Device;
}

} // namespace kv::backend
