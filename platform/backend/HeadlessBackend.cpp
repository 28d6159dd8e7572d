// The virtual screen: bookkeeping of windows, mouse routing as a window system does it, and
// the pictures tests compare.
#include "backend/HeadlessBackend.h"

#include "Colors.h"
#include "raster/Png.h"
#include "raster/Raster.h"
#include "text/TextEngine.h"

#include <algorithm>
#include <utility>

namespace kv::backend {

namespace {

bool Contains(const RECT& R, POINT P) {
  return P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
}

RECT Bounds(const raster::Surface& S) {
  return RECT{0, 0, S.Width, S.Height};
}

void Fill(raster::Surface& Target, const RECT& Area, raster::Pixel Color) {
  raster::FillBox(Target, Bounds(Target), raster::Box{Area.left, Area.top, Area.right, Area.bottom},
                  Color);
}

// Copies Area of Source to the same-sized area at Destination + Offset, clipped to both.
void Copy(raster::Surface& Destination, POINT Offset, const raster::Surface& Source,
          const RECT& Area) {
  if (Area.right <= Area.left || Area.bottom <= Area.top) return;
  raster::Blit(Destination, Bounds(Destination), Area.left + Offset.x, Area.top + Offset.y,
               Area.right - Area.left, Area.bottom - Area.top, Source, Area.left, Area.top,
               raster::Rop::Copy);
}

// A raised edge two pixels wide, as the classic window frame draws it.
void RaisedEdge(raster::Surface& Target, RECT R) {
  const raster::Pixel Rings[2][2] = {{ColorToRGB(cl3DLight), ColorToRGB(cl3DDkShadow)},
                                     {ColorToRGB(clBtnHighlight), ColorToRGB(clBtnShadow)}};
  for (const auto& Ring : Rings) {
    if (R.right - R.left < 2 || R.bottom - R.top < 2) return;
    Fill(Target, RECT{R.left, R.bottom - 1, R.right, R.bottom}, Ring[1]);
    Fill(Target, RECT{R.right - 1, R.top, R.right, R.bottom}, Ring[1]);
    Fill(Target, RECT{R.left, R.top, R.right - 1, R.top + 1}, Ring[0]);
    Fill(Target, RECT{R.left, R.top, R.left + 1, R.bottom - 1}, Ring[0]);
    R = RECT{R.left + 1, R.top + 1, R.right - 1, R.bottom - 1};
  }
}

SIZE SizeOf(const RECT& R) {
  return SIZE{std::max(R.right - R.left, 0), std::max(R.bottom - R.top, 0)};
}

} // namespace

// Windows ----------------------------------------------------------------------------------

WindowId HeadlessBackend::CreateWindow(const WindowParams& Params) {
  const WindowId Id = FNextId++;
  Window& W = FWindows[Id];
  W.Kind = Params.Kind;
  W.Owner = Params.Owner;
  W.Title = Params.Title;
  FZOrder.push_back(Id);
  SetWindowBounds(Id, Params.Client);
  return Id;
}

void HeadlessBackend::DestroyWindow(WindowId Id) {
  Find(Id);
  FWindows.erase(Id);
  std::erase(FZOrder, Id);
  ForgetEvents(Id);
  if (FCapture == Id) FCapture = NoWindow;
}

void HeadlessBackend::ShowWindow(WindowId Id, bool Visible) {
  Find(Id).Visible = Visible;
  if (Visible) {
    // Showing brings a window to the top, as it would come up on a desktop.
    std::erase(FZOrder, Id);
    FZOrder.push_back(Id);
  }
}

void HeadlessBackend::SetWindowTitle(WindowId Id, const String& Title) {
  Find(Id).Title = Title;
}

void HeadlessBackend::SetWindowBounds(WindowId Id, const RECT& Client) {
  Window& W = Find(Id);
  const SIZE Size = SizeOf(Client);
  W.Client = RECT{Client.left, Client.top, Client.left + Size.cx, Client.top + Size.cy};
  const RECT Device = ToDevice(RECT{0, 0, Size.cx, Size.cy});
  if (W.Image.Width != Device.right || W.Image.Height != Device.bottom)
    W.Image.Resize(Device.right, Device.bottom, 0x000000);
}

RECT HeadlessBackend::WindowBounds(WindowId Id) const {
  return Find(Id).Client;
}

RECT HeadlessBackend::FrameMargins(WindowId Id) const {
  return FrameMarginsOf(Find(Id).Kind);
}

void HeadlessBackend::Present(WindowId Id, const raster::Surface& Image,
                              std::span<const RECT> Dirty) {
  Window& W = Find(Id);
  // The device scale may have changed since the window was sized.
  if (W.Image.Width != Image.Width || W.Image.Height != Image.Height)
    W.Image.Resize(Image.Width, Image.Height, 0x000000);
  for (const RECT& R : Dirty)
    Copy(W.Image, POINT{0, 0}, Image, ToDevice(R));
}

bool HeadlessBackend::WindowVisible(WindowId Id) const {
  return Find(Id).Visible;
}

String HeadlessBackend::WindowTitle(WindowId Id) const {
  return Find(Id).Title;
}

WindowKind HeadlessBackend::KindOf(WindowId Id) const {
  return Find(Id).Kind;
}

WindowId HeadlessBackend::OwnerOf(WindowId Id) const {
  return Find(Id).Owner;
}

WindowId HeadlessBackend::WindowAt(POINT Screen) const {
  for (auto It = FZOrder.rbegin(); It != FZOrder.rend(); ++It) {
    const Window& W = Find(*It);
    if (W.Visible && Contains(OuterRect(W), Screen)) return *It;
  }
  return NoWindow;
}

const HeadlessBackend::Window& HeadlessBackend::Find(WindowId Id) const {
  const auto It = FWindows.find(Id);
  if (It == FWindows.end())
    throw EInvalidOperation(Format("The headless backend has no window %u", Id));
  return It->second;
}

HeadlessBackend::Window& HeadlessBackend::Find(WindowId Id) {
  return const_cast<Window&>(std::as_const(*this).Find(Id));
}

RECT HeadlessBackend::OuterRect(const Window& W) const {
  const RECT M = FrameMarginsOf(W.Kind);
  return RECT{W.Client.left - M.left, W.Client.top - M.top, W.Client.right + M.right,
              W.Client.bottom + M.bottom};
}

// The window that would have the focus on a desktop: the topmost visible one that is not a
// popup. Its title bar is drawn active.
WindowId HeadlessBackend::ActiveWindow() const {
  for (auto It = FZOrder.rbegin(); It != FZOrder.rend(); ++It) {
    const Window& W = Find(*It);
    if (W.Visible && W.Kind != WindowKind::Popup) return *It;
  }
  return NoWindow;
}

// Input ------------------------------------------------------------------------------------

void HeadlessBackend::Fetch(int TimeoutMs) {
  // Nothing else can fill the queue, so a wait would last exactly as long as it was allowed to.
  if (TimeoutMs > 0) FClock += static_cast<std::uint64_t>(TimeoutMs);
}

void HeadlessBackend::Delivering(Event& E) {
  if (!IsMouseEvent(E.Type)) return;
  FCursor = E.Screen;
  // The window that has the mouse while no button is held keeps it until all are released.
  const bool Captured = HeldButtons().Any();
  if (E.Window == NoWindow) E.Window = Captured ? FCapture : WindowAt(E.Screen);
  if (!Captured) FCapture = E.Window;
  if (const auto It = FWindows.find(E.Window); It != FWindows.end())
    E.Client = POINT{E.Screen.x - It->second.Client.left, E.Screen.y - It->second.Client.top};
}

// Screen and pictures ----------------------------------------------------------------------

void HeadlessBackend::SetScreenSize(SIZE Size) {
  constexpr int Largest = 16384;
  if (Size.cx <= 0 || Size.cy <= 0 || Size.cx > Largest || Size.cy > Largest)
    throw EInvalidOperation(
        Format("A headless screen of %dx%d pixels is not possible", Size.cx, Size.cy));
  FScreenSize = Size;
}

raster::Surface HeadlessBackend::CaptureWindow(WindowId Id) const {
  return Find(Id).Image;
}

// At a device scale the frames and title bars are drawn at logical size and magnified, and each
// window's client area is put over them as presented, in device pixels.
raster::Surface HeadlessBackend::CaptureScreen() const {
  raster::Surface Screen(FScreenSize.cx, FScreenSize.cy, ColorToRGB(clBackground));
  raster::Surface Device;
  const int Scale = DeviceScale();
  if (Scale > 1) Device.Resize(FScreenSize.cx * Scale, FScreenSize.cy * Scale);
  const WindowId Active = ActiveWindow();
  for (WindowId Id : FZOrder) {
    const Window& W = Find(Id);
    if (!W.Visible) continue;
    DrawDecoration(Screen, W, Id == Active);
    if (Scale > 1) continue;
    Copy(Screen, POINT{W.Client.left, W.Client.top}, W.Image, Bounds(W.Image));
  }
  if (Scale == 1) return Screen;
  raster::StretchBlit(Device, Bounds(Device), raster::Box{0, 0, Device.Width, Device.Height},
                      Screen, raster::Box{0, 0, Screen.Width, Screen.Height});
  for (WindowId Id : FZOrder) {
    const Window& W = Find(Id);
    if (W.Visible)
      Copy(Device, POINT{W.Client.left * Scale, W.Client.top * Scale}, W.Image, Bounds(W.Image));
  }
  return Device;
}

void HeadlessBackend::DrawDecoration(raster::Surface& Screen, const Window& W, bool Active) const {
  const Decoration D = DecorationOf(W.Kind);
  if (D.Frame == 0) return;
  const RECT Outer = OuterRect(W);
  Fill(Screen, Outer, ColorToRGB(clBtnFace));
  RaisedEdge(Screen, Outer);
  const RECT Band{Outer.left + D.Frame, Outer.top + D.Frame, Outer.right - D.Frame,
                  Outer.top + D.Frame + D.Caption};
  Fill(Screen, Band, ColorToRGB(Active ? clActiveCaption : clInactiveCaption));

  text::FontSpec Font;
  Font.Bold = true;
  const int TextTop = Band.top + (D.Caption - text::GetMetrics(Font).Height) / 2;
  const RECT TextClip =
      Intersection(RECT{Band.left + 2, Band.top, Band.right - 2, Band.bottom}, Bounds(Screen));
  text::DrawLine(Screen, TextClip, Band.left + 2, TextTop, Font, W.Title,
                 ColorToRGB(Active ? clCaptionText : clInactiveCaptionText));
}

void HeadlessBackend::SaveWindowShot(WindowId Id, const String& Path) const {
  raster::WritePng(CaptureWindow(Id), Path);
}

void HeadlessBackend::SaveScreenShot(const String& Path) const {
  raster::WritePng(CaptureScreen(), Path);
}

HeadlessBackend* CurrentHeadless() {
  return dynamic_cast<HeadlessBackend*>(&Current());
}

} // namespace kv::backend
