// The button driven through the headless backend with real input: pressing, clicking,
// dragging, the drop-down menu, dialog keys, accelerators and focus.

#include "Forms.h"
#include "KVButtons.h"
#include "Menus.h"
#include "ScriptCommands.h"
#include "StdButtons.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::KeyModifiers;
using kv::backend::MouseButton;

// A popup menu standing in for a real one: it records where and for whom it was shown, lets
// pending messages run as a menu's own loop would (so the button's look is painted), and can
// leave input behind for after it closes.
class TStandInMenu : public TComponent, public IPopupMenu {
public:
  using TComponent::TComponent;
  void SetPopupComponent(TComponent* Component) override { PopupComponent = Component; }
  void Popup(int X, int Y) override {
    Shown.push_back(Point(X, Y));
    Application->ProcessMessages();
    if (WhileOpen) WhileOpen();
  }
  TComponent* PopupComponent = nullptr;
  std::vector<TPoint> Shown;
  std::function<void()> WhileOpen;
};

class ButtonInput : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    B = NewButton("KVButton1", 10, 10);
    B->OnClick = [this](TObject* Sender) {
      EXPECT_EQ(Sender, B);
      ++Clicks;
      // The released look is on the surface before the handler runs.
      LeftEdgeAtClick = Form->Surface().At(B->Left(), B->Top() + 12);
    };
    B->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
      Log.push_back(Format("down %d %d,%d%s", static_cast<int>(Button), X, Y,
                           Shift.Contains(ssLeft) ? " left" : ""));
    };
    B->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
      Log.push_back(Format("up %d %d,%d", static_cast<int>(Button), X, Y));
    };
    Park();
  }

  TKVButton* NewButton(const String& Name, int X, int Y) {
    auto* Button = new TKVButton(Form);
    Button->SetName(Name);
    Button->SetParent(Form);
    Button->SetBounds(X, Y, 75, 25);
    Button->SetCaption(Name);
    return Button;
  }

  void Park() { MoveTo(ScreenPoint(Form, 300, 250)); }

  // The left edge tells the looks apart: highlight when released, shadow when pressed.
  TColor LeftEdge() { return Pixel(B->Left(), B->Top() + 12); }

  TKVButton* B = nullptr;
  int Clicks = 0;
  TColor LeftEdgeAtClick = 0;
  std::vector<String> Log;
};

// ---- Pressing and clicking --------------------------------------------------------------------

TEST_F(ButtonInput, ReleaseInsideClicksOnceWithTheReleasedLookPainted) {
  MoveTo(B);
  Press();
  EXPECT_EQ(LeftEdge(), clGray);
  EXPECT_TRUE(B->Focused());
  EXPECT_EQ(Clicks, 0);
  Release();
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(LeftEdgeAtClick, clWhite);
  EXPECT_EQ(LeftEdge(), clWhite);
  EXPECT_EQ(Log, (std::vector<String>{"down 0 37,12 left", "up 0 37,12"}));
}

TEST_F(ButtonInput, ReleaseOutsideGivesNoClickAndTheReleasedLook) {
  MoveTo(B);
  Press();
  MoveTo(ScreenPoint(B, 37, 40));
  Log.clear();
  Release();
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(LeftEdge(), clWhite);
  EXPECT_EQ(Log, (std::vector<String>{"up 0 37,40"}));
}

// Dragging off a held button releases it and dragging back presses it again, both reported
// at 0,0; the release then clicks once.
TEST_F(ButtonInput, DragOffAndBackOn) {
  MoveTo(B);
  Press();
  MoveTo(ScreenPoint(B, 37, 40));
  EXPECT_EQ(LeftEdge(), clWhite);
  MoveTo(ScreenPoint(B, 30, 10));
  EXPECT_EQ(LeftEdge(), clGray);
  Release();
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(
      Log, (std::vector<String>{"down 0 37,12 left", "up 0 0,0", "down 0 0,0 left", "up 0 30,10"}));
}

// A right press focuses the button without pressing it and without opening its menu.
TEST_F(ButtonInput, RightPressFocusesOnly) {
  TStandInMenu Menu(nullptr);
  B->SetDropdownMenu(&Menu);
  MoveTo(B);
  Press(MouseButton::Right);
  EXPECT_TRUE(B->Focused());
  EXPECT_EQ(LeftEdge(), clWhite);
  Release(MouseButton::Right);
  EXPECT_EQ(Clicks, 0);
  EXPECT_TRUE(Menu.Shown.empty());
}

// While a click is pending, the next release only clears it: a press in that state stays
// pressed through the release that dragging off gives, until a further release.
TEST_F(ButtonInput, PressWhileAClickIsPending) {
  B->SetFocus();
  Key(VK_RETURN); // clicks; no mouse release follows
  EXPECT_EQ(Clicks, 1);
  MoveTo(B);
  Press();
  MoveTo(ScreenPoint(B, 37, 40));
  EXPECT_EQ(LeftEdge(), clGray) << "the pending click took the release";
  Release();
  EXPECT_EQ(LeftEdge(), clWhite);
  EXPECT_EQ(Clicks, 1);
}

// ---- Drop-down menu ---------------------------------------------------------------------------

TEST_F(ButtonInput, DropdownMenuOpensBelowWhilePressedAndNotTwice) {
  TStandInMenu Menu(nullptr);
  B->SetDropdownMenu(&Menu);
  TColor EdgeWhileOpen = 0;
  Menu.WhileOpen = [&] {
    if (Menu.Shown.size() > 1) return;
    EdgeWhileOpen = Form->Surface().At(B->Left(), B->Top() + 12);
    // The click that closes the menu over the button arrives before the next paint.
    Queue(Event::MouseDown(MouseButton::Left, Centre(B)));
    Queue(Event::MouseUp(MouseButton::Left, Centre(B)));
  };
  MoveTo(B);
  Press();
  ASSERT_EQ(Menu.Shown.size(), 1u);
  EXPECT_EQ(Menu.Shown[0], ScreenPoint(B, 0, 25));
  EXPECT_EQ(Menu.PopupComponent, B);
  EXPECT_EQ(EdgeWhileOpen, clGray) << "pressed while open";
  EXPECT_EQ(Menu.Shown.size(), 1u) << "a press before the next released paint opens nothing";
  EXPECT_EQ(Clicks, 1) << "only the second press clicked";
  EXPECT_EQ(LeftEdge(), clWhite);
  EXPECT_EQ(Log, (std::vector<String>{"down 0 37,12 left", "up 0 37,12", "down 0 37,12 left",
                                      "up 0 37,12"}));
  EXPECT_FALSE(B->ControlState().Contains(csLButtonDown));

  Press();
  EXPECT_EQ(Menu.Shown.size(), 2u) << "after a released paint the menu opens again";
  Release();
}

// A menu command may free the button while the menu is open.
TEST_F(ButtonInput, DropdownMenuMayFreeTheButton) {
  TStandInMenu Menu(nullptr);
  B->SetDropdownMenu(&Menu);
  Menu.WhileOpen = [&] { delete B; };
  MoveTo(ScreenPoint(Form, 47, 22));
  Press();
  Release();
  EXPECT_EQ(Form->FindComponent("KVButton1"), nullptr);
  EXPECT_EQ(Menu.Shown.size(), 1u);
}

TEST_F(ButtonInput, FreedDropdownMenuIsForgotten) {
  auto* Menu = new TStandInMenu(Form);
  B->SetDropdownMenu(Menu);
  delete Menu;
  EXPECT_EQ(B->DropdownMenu(), nullptr);
  MoveTo(B);
  Press();
  Release();
  EXPECT_EQ(Clicks, 1);
}

// A script names an item of the button's drop-down menu: the button is pressed to open the
// menu, then the item is chosen in it.
TEST_F(ButtonInput, ScriptChoosesAnItemOfTheDropdownMenu) {
  auto* Menu = new TPopupMenu(Form);
  auto* Item = new TMenuItem(Form);
  Item->SetName("MenuSave");
  Item->OnClick = [this](TObject*) { Log.push_back("save"); };
  Menu->Items()->Add(Item);
  B->SetDropdownMenu(Menu);
  Application->OnException = nullptr;
  std::ostringstream Out, Err;
  EXPECT_EQ(script::RunScript(script::ParseScript("click MenuSave\n"), Out, Err), 0) << Err.str();
  EXPECT_EQ(Log, (std::vector<String>{"down 0 37,12 left", "save", "up 0 37,12"}));
  EXPECT_FALSE(Menu->IsOpen());
}

TEST_F(ButtonInput, DropdownMenuMustBeAPopupMenu) {
  TComponent NoMenu(nullptr);
  NoMenu.SetName("NoMenu");
  EXPECT_THROW(B->SetDropdownMenu(&NoMenu), EInvalidOperation);
  EXPECT_EQ(B->DropdownMenu(), nullptr);
}

// ---- Keyboard ---------------------------------------------------------------------------------

class ButtonKeys : public ButtonInput {
protected:
  void SetUp() override {
    ButtonInput::SetUp();
    Other = NewButton("KVButton2", 10, 50);
    Other->OnClick = [this](TObject*) { ++OtherClicks; };
    Plain = new TCustomControl(Form);
    Plain->SetParent(Form);
    Plain->SetBounds(10, 90, 50, 20);
    Plain->SetTabStop(true);
  }
  TKVButton* Other = nullptr;
  int OtherClicks = 0;
  TCustomControl* Plain = nullptr;
};

TEST_F(ButtonKeys, EnterClicksTheFocusedButtonOnly) {
  Other->SetDefault(true);
  B->SetFocus();
  Key(VK_RETURN);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(OtherClicks, 0);
}

TEST_F(ButtonKeys, EnterClicksTheDefaultButtonWhenNoButtonHasTheFocus) {
  Other->SetDefault(true);
  Plain->SetFocus();
  Key(VK_RETURN);
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(OtherClicks, 1);
}

// Both kinds of push button follow one Enter rule on a form that mixes them: the focus on a
// TButton takes Enter from a default TKVButton and the other way round, and with the focus
// elsewhere the default of either kind clicks.
TEST_F(ButtonKeys, EnterFollowsOneRuleAcrossBothKindsOfButton) {
  auto* Standard = new TButton(Form);
  Standard->SetParent(Form);
  Standard->SetBounds(200, 50, 75, 25);
  int StandardClicks = 0;
  Standard->OnClick = [&](TObject*) { ++StandardClicks; };
  struct Case {
    const char* Focus;
    bool KVDefault;
    int Clicks, OtherClicks, StandardClicks;
  };
  for (const Case& C : {Case{"Standard", true, 0, 0, 1}, Case{"KVButton1", false, 1, 0, 0},
                        Case{"Plain", true, 0, 1, 0}, Case{"Plain", false, 0, 0, 1}}) {
    SCOPED_TRACE(std::string(C.Focus) + (C.KVDefault ? ", KV default" : ", standard default"));
    Other->SetDefault(C.KVDefault);
    Standard->SetDefault(!C.KVDefault);
    TWinControl* Focus = std::string(C.Focus) == "Standard" ? static_cast<TWinControl*>(Standard)
                         : std::string(C.Focus) == "Plain"  ? static_cast<TWinControl*>(Plain)
                                                            : static_cast<TWinControl*>(B);
    Focus->SetFocus();
    Clicks = OtherClicks = StandardClicks = 0;
    Key(VK_RETURN);
    EXPECT_EQ(Clicks, C.Clicks);
    EXPECT_EQ(OtherClicks, C.OtherClicks);
    EXPECT_EQ(StandardClicks, C.StandardClicks);
  }
}

// A button that counts the focus announcements reaching it.
class TAnnounceCounter : public TKVButton {
public:
  using TKVButton::TKVButton;
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_FOCUSCHANGED) ++Announced;
    TKVButton::WndProc(Message);
  }
  int Announced = 0;
};

// Setting Default announces the form's active control again, also when the value did not
// change, and every button takes its part in Enter from that.
TEST_F(ButtonKeys, SettingDefaultReannouncesTheFocus) {
  auto* Counter = new TAnnounceCounter(Form);
  Counter->SetParent(Form);
  Counter->SetBounds(200, 10, 75, 25);
  Plain->SetFocus();
  const int Before = Counter->Announced;
  Other->SetDefault(true);
  Other->SetDefault(true);
  EXPECT_EQ(Counter->Announced, Before + 2);
  Key(VK_RETURN);
  EXPECT_EQ(OtherClicks, 1);
  Other->SetDefault(false);
  Key(VK_RETURN);
  EXPECT_EQ(OtherClicks, 1);
}

// Without a window handle (while a form description is read) Default announces nothing.
TEST(KVButtonDefault, NoAnnouncementWithoutAHandle) {
  TAnnounceCounter Loose(nullptr);
  Loose.SetDefault(true);
  EXPECT_TRUE(Loose.Default());
  EXPECT_EQ(Loose.Announced, 0);
}

TEST_F(ButtonKeys, EscapeClicksTheCancelButtonWhereverTheFocusIs) {
  Other->SetCancel(true);
  for (TWinControl* Focus : {static_cast<TWinControl*>(B), static_cast<TWinControl*>(Plain)}) {
    Focus->SetFocus();
    Key(VK_ESCAPE);
  }
  EXPECT_EQ(OtherClicks, 2);
  EXPECT_EQ(Clicks, 0);
}

struct ModifierCase {
  const char* Name;
  KeyModifiers Modifiers;
};

class ButtonKeyModifiers : public ButtonKeys, public testing::WithParamInterface<ModifierCase> {};

// Shift, Ctrl or Alt with Enter or Escape is no dialog key for the buttons.
TEST_P(ButtonKeyModifiers, NoDialogKeyClickWithModifiers) {
  Other->SetCancel(true);
  Other->SetDefault(true);
  Plain->SetFocus();
  Key(VK_RETURN, GetParam().Modifiers);
  Key(VK_ESCAPE, GetParam().Modifiers);
  EXPECT_EQ(OtherClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(KVButton, ButtonKeyModifiers,
                         testing::Values(ModifierCase{"Shift", {true, false, false}},
                                         ModifierCase{"Ctrl", {false, true, false}},
                                         ModifierCase{"Alt", {false, false, true}}),
                         [](const auto& Info) { return String(Info.param.Name); });

// A button that cannot take the focus takes no dialog key.
TEST_F(ButtonKeys, NoDialogKeyClickWhenTheButtonCannotFocus) {
  Other->SetCancel(true);
  Other->SetDefault(true);
  Plain->SetFocus();
  Other->SetEnabled(false);
  Key(VK_ESCAPE);
  Key(VK_RETURN);
  Other->SetEnabled(true);
  Other->SetVisible(false);
  Key(VK_ESCAPE);
  EXPECT_EQ(OtherClicks, 0);
}

// Carriage return as a typed character clicks, unless OnKeyPress changed it.
TEST_F(ButtonKeys, CarriageReturnKeyPressClicks) {
  B->SetFocus();
  Type("\r");
  EXPECT_EQ(Clicks, 1);
  Type(" ");
  EXPECT_EQ(Clicks, 1) << "Space does nothing";
  B->OnKeyPress = [](TObject*, char& Key) {
    if (Key == '\r') Key = 'x';
  };
  Type("\r");
  EXPECT_EQ(Clicks, 1);
}

TEST_F(ButtonKeys, AcceleratorClicksOnlyAnEnabledButton) {
  Other->SetCaption("&Go");
  Plain->SetFocus();
  Key('G', {false, false, true});
  EXPECT_EQ(OtherClicks, 1);
  Other->SetEnabled(false);
  Key('G', {false, false, true});
  EXPECT_EQ(OtherClicks, 1);
  Other->SetEnabled(true);
  Key('O', {false, false, true});
  EXPECT_EQ(OtherClicks, 1) << "only the marked letter";
}

// ---- Properties -------------------------------------------------------------------------------

// A border needs at least 5 pixels of face on each side, judged at the size of the moment.
TEST_F(ButtonInput, BorderWidthLimitFollowsTheSizeAtTheTime) {
  const struct {
    int Width, Height, Value, Expected;
  } Cases[] = {
      {75, 25, 7, 7},  {75, 25, 8, 1},    {75, 25, 0, 0},   {24, 100, 7, 7},
      {23, 100, 7, 1}, {100, 40, 15, 15}, {100, 40, 16, 1}, {75, 25, -3, -3},
  };
  for (const auto& C : Cases) {
    B->SetBorderWidth(1);
    B->SetBounds(10, 10, C.Width, C.Height);
    B->SetBorderWidth(C.Value);
    EXPECT_EQ(B->BorderWidth(), C.Expected) << C.Width << "x" << C.Height << " " << C.Value;
  }
  B->SetBounds(10, 10, 100, 40);
  B->SetBorderWidth(10);
  B->SetBounds(10, 10, 75, 25);
  EXPECT_EQ(B->BorderWidth(), 10) << "a later resize keeps the width";
}

TEST_F(ButtonInput, FontColourAndTextColourFollowEachOther) {
  B->Font()->SetColor(clRed);
  EXPECT_EQ(B->TextColors()->Colors()->Color(), clRed);
  TKVTextColors Source;
  Source.Colors()->SetColor(clBlue);
  B->SetTextColors(&Source);
  EXPECT_EQ(B->Font()->Color(), clBlue);
  EXPECT_EQ(B->TextColors()->Colors()->Color(), clBlue);
  EXPECT_NE(B->TextColors(), &Source);
}

TEST_F(ButtonInput, ColourSetsRefuseNilAndKeepTheirColours) {
  EXPECT_THROW(B->SetColors(nullptr), EConvertError);
  EXPECT_THROW(B->SetTextColors(nullptr), EConvertError);
  EXPECT_THROW(B->SetBorderColors(nullptr), EConvertError);
  EXPECT_EQ(B->Colors()->Color(), static_cast<TColor>(0xC0DCC0));
  EXPECT_EQ(B->Font()->Color(), clWindowText);
}

// The three Show flags change nothing on the screen until something repaints the button.
TEST_F(ButtonInput, ShowFlagsWaitForTheNextRepaint) {
  MoveTo(B);
  const TColor Hovered = Pixel(B->Left() + 5, B->Top() + 5);
  B->SetShowHoverColors(false);
  EXPECT_EQ(Pixel(B->Left() + 5, B->Top() + 5), Hovered);
  B->Invalidate();
  EXPECT_EQ(Pixel(B->Left() + 5, B->Top() + 5), static_cast<TColor>(0xC0DCC0));
}

// Entering and leaving fire the button's own events; crossing repaints only when the hover
// look painted last is wrong now.
TEST_F(ButtonInput, MouseEnterAndLeaveEvents) {
  std::vector<String> Events;
  B->OnMouseEnter = [&](TObject* Sender) { Events.push_back(Sender == B ? "enter" : "?"); };
  B->OnMouseLeave = [&](TObject* Sender) { Events.push_back(Sender == B ? "leave" : "?"); };
  MoveTo(B);
  EXPECT_EQ(Pixel(B->Left() + 5, B->Top() + 5), static_cast<TColor>(0xC8D0D4));
  Park();
  EXPECT_EQ(Pixel(B->Left() + 5, B->Top() + 5), static_cast<TColor>(0xC0DCC0));
  EXPECT_EQ(Events, (std::vector<String>{"enter", "leave"}));
}

} // namespace
