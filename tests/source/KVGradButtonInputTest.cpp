// The gradient button driven through the headless backend: the colours exchanged for exactly
// as long as a left press lasts, and left alone by every other way of clicking.

#include "Forms.h"
#include "KVButtons.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::KeyModifiers;
using kv::backend::MouseButton;

// The order of the colours as a word: "yellow-red" before and after a press.
String Order(const TKVGradient* G) {
  const auto Name = [](TColor C) {
    return C == clYellow ? String("yellow") : C == clRed ? String("red") : IntToStr(C);
  };
  return Name(G->BeginColor()) + "-" + Name(G->EndColor());
}

class TStandInMenu : public TComponent, public IPopupMenu {
public:
  using TComponent::TComponent;
  void SetPopupComponent(TComponent*) override {}
  void Popup(int, int) override {
    Application->ProcessMessages();
    if (WhileOpen) WhileOpen();
  }
  std::function<void()> WhileOpen;
};

class GradButtonInput : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    B = new TKVGradButton(Form);
    B->SetName("KVGradButton1");
    B->SetParent(Form);
    B->SetBounds(10, 10, 75, 25);
    B->SetCaption("&Gradient");
    B->OnClick = [this](TObject*) { Log.push_back("click " + Order(B->Gradient())); };
    B->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
      Log.push_back("down " + Order(B->Gradient()));
    };
    B->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
      Log.push_back("up " + Order(B->Gradient()));
    };
    MoveTo(ScreenPoint(Form, 300, 250));
  }

  // Column 1 of the face, inside the frame: band 1 of the centre ramp.
  TColor NearLeftEdge() { return Pixel(B->Left() + 1, B->Top() + 12); }

  TKVGradButton* B = nullptr;
  std::vector<String> Log;
};

// The pressed button shows the reversed ramp, and OnMouseDown comes before the exchange; the
// click handler already sees the colours back in their order.
TEST_F(GradButtonInput, ExchangedWhilePressedRestoredBeforeTheClick) {
  MoveTo(B);
  Press();
  EXPECT_EQ(Order(B->Gradient()), "red-yellow");
  EXPECT_EQ(NearLeftEdge(), static_cast<TColor>(0x0006FF)) << "red turning yellow";
  Release();
  EXPECT_EQ(Order(B->Gradient()), "yellow-red");
  EXPECT_EQ(NearLeftEdge(), static_cast<TColor>(0x00F9FF)) << "yellow turning red";
  EXPECT_EQ(Log, (std::vector<String>{"down yellow-red", "click yellow-red", "up yellow-red"}));
}

TEST_F(GradButtonInput, ReleaseOutsideAndDraggingOffRestore) {
  MoveTo(B);
  Press();
  MoveTo(ScreenPoint(B, 37, 40));
  EXPECT_EQ(Order(B->Gradient()), "yellow-red") << "dragged off";
  MoveTo(ScreenPoint(B, 30, 10));
  EXPECT_EQ(Order(B->Gradient()), "red-yellow") << "dragged back on";
  MoveTo(ScreenPoint(B, 37, 40));
  Release();
  EXPECT_EQ(Order(B->Gradient()), "yellow-red");
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "click yellow-red"), 0);
  EXPECT_EQ(NearLeftEdge(), static_cast<TColor>(0x00F9FF));
}

// Enter on the focused button, Escape on a cancel button and the accelerator all click a
// released button: nothing is exchanged, before or during OnClick.
TEST_F(GradButtonInput, KeyboardClicksLeaveTheColoursAlone) {
  B->SetCancel(true);
  B->SetFocus();
  Key(VK_RETURN);
  Key(VK_ESCAPE);
  Key('G', KeyModifiers{.Alt = true});
  EXPECT_EQ(Log, std::vector<String>(3, "click yellow-red"));
  EXPECT_EQ(Order(B->Gradient()), "yellow-red");
}

// No exchange without SwapColors, without a gradient, or for the right and middle buttons,
// which do not press the button.
TEST_F(GradButtonInput, PressesThatExchangeNothing) {
  struct Case {
    const char* Name;
    bool Swap;
    TKVGradientStyle Style;
    MouseButton Button;
  };
  const Case Cases[] = {{"SwapColors False", false, gsHorizCenter, MouseButton::Left},
                        {"gsNone", true, gsNone, MouseButton::Left},
                        {"right button", true, gsHorizCenter, MouseButton::Right},
                        {"middle button", true, gsHorizCenter, MouseButton::Middle}};
  for (const Case& C : Cases) {
    B->SetSwapColors(C.Swap);
    B->Gradient()->SetStyle(C.Style);
    MoveTo(B);
    Press(C.Button);
    EXPECT_EQ(Order(B->Gradient()), "yellow-red") << C.Name;
    Release(C.Button);
    EXPECT_EQ(Order(B->Gradient()), "yellow-red") << C.Name;
  }
}

// With gsNone the pressed face is the plain down colour.
TEST_F(GradButtonInput, WithoutGradientThePressedFaceIsTheDownColour) {
  B->Gradient()->SetStyle(gsNone);
  B->Colors()->SetDownColor(clAqua);
  MoveTo(B);
  Press();
  EXPECT_EQ(Pixel(B->Left() + 5, B->Top() + 5), clAqua);
  Release();
}

// A handler that turns SwapColors off or the gradient to gsNone during the press must not leave
// the ramp reversed for good: the release undoes exactly what the press did.
TEST_F(GradButtonInput, ChangesDuringThePressStillRestore) {
  const std::vector<std::function<void()>> Changes = {[this] { B->SetSwapColors(false); },
                                                      [this] { B->Gradient()->SetStyle(gsNone); }};
  for (const auto& Change : Changes) {
    B->SetSwapColors(true);
    B->Gradient()->SetStyle(gsHorizCenter);
    MoveTo(B);
    Press();
    Change();
    Release();
    EXPECT_EQ(Order(B->Gradient()), "yellow-red");
  }
  // And the other way round: turned on during a press that exchanged nothing.
  B->Gradient()->SetStyle(gsHorizCenter);
  MoveTo(B);
  Press();
  B->SetSwapColors(true);
  MoveTo(ScreenPoint(B, 37, 40));
  Release();
  EXPECT_EQ(Order(B->Gradient()), "yellow-red");
}

// The drop-down menu opens on the reversed ramp and the colours come back when it closes.
TEST_F(GradButtonInput, DropdownMenuClosingRestores) {
  TStandInMenu Menu(nullptr);
  B->SetDropdownMenu(&Menu);
  String WhileOpen;
  Menu.WhileOpen = [&] { WhileOpen = Order(B->Gradient()); };
  MoveTo(B);
  Press();
  Release();
  EXPECT_EQ(WhileOpen, "red-yellow");
  EXPECT_EQ(Order(B->Gradient()), "yellow-red");
}

} // namespace
