// A form's menu bar on the headless screen: the window it adds to the form, its classic look,
// opening and choosing by mouse and keyboard, shortcuts, radio groups and form descriptions.

#include "Menus.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::KeyModifiers;
using kv::backend::MouseButton;

class MainMenuTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    Edit = new TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 10, 120, 21);
    Edit->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { EditKeys.push_back(Key); };
    Menu = new TMainMenu(Form);
    // Datei: Neu, a separator, Speichern (Ctrl+S), Zuletzt with Eins and Zwei, a disabled
    // Drucken (Ctrl+P), Beenden. Bearbeiten: Kopieren, the radio items Links and Rechts.
    TMenuItem* File = AddItem(Menu->Items(), "&Datei");
    AddItem(File, "&Neu");
    AddItem(File, "-");
    AddItem(File, "&Speichern")->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
    TMenuItem* Recent = AddItem(File, "&Zuletzt");
    AddItem(Recent, "&Eins");
    AddItem(Recent, "&Zwei");
    TMenuItem* Print = AddItem(File, "&Drucken");
    Print->SetEnabled(false);
    Print->SetShortCut(ShortCut('P', TShiftState{ssCtrl}));
    AddItem(File, "&Beenden");
    TMenuItem* EditMenu = AddItem(Menu->Items(), "&Bearbeiten");
    AddItem(EditMenu, "&Kopieren");
    for (const char* Side : {"&Links", "&Rechts"}) {
      TMenuItem* Item = AddItem(EditMenu, Side);
      Item->SetRadioItem(true);
      Item->SetGroupIndex(1);
      Item->SetAutoCheck(true);
    }
    Form->SetMenu(Menu);
    Form->FocusControl(Edit);
    Process();
  }

  TMenuItem* AddItem(TMenuItem* Parent, const String& Caption) {
    auto* Item = new TMenuItem(Form);
    Item->SetCaption(Caption);
    Item->OnClick = [this](TObject* Sender) {
      Clicked.push_back(static_cast<TMenuItem*>(Sender)->Caption());
    };
    Parent->Add(Item);
    return Item;
  }

  TMenuItem* Item(int Bar, int Index) const { return Menu->Items()->Items(Bar)->Items(Index); }

  // The screen point of a point of the bar.
  TPoint BarPoint(int X, int Y) const {
    const TPoint O = Form->ClientOrigin();
    return Point(O.x + X, O.y - Form->MenuBarHeight() + Y);
  }

  static TPoint CentreOf(const TRect& R) {
    return Point((R.left + R.right) / 2, (R.top + R.bottom) / 2);
  }

  void QueueClick(const TPoint& P) {
    Queue(Event::MouseMove(P));
    Queue(Event::MouseDown(MouseButton::Left, P));
    Queue(Event::MouseUp(MouseButton::Left, P));
  }

  // Runs Steps, one each time the menu's loop has handled all the input; each looks at the
  // open menu and queues more input. The first step's input opens the menu.
  void Drive(std::vector<std::function<void()>> Steps) {
    Application->OnNeedInput = [&Steps, Next = std::size_t{1}]() mutable {
      if (Next >= Steps.size()) return false;
      Steps[Next++]();
      return true;
    };
    Steps.front()();
    Process();
    Application->OnNeedInput = nullptr;
  }

  TEdit* Edit = nullptr;
  TMainMenu* Menu = nullptr;
  std::vector<String> Clicked;
  std::vector<Word> EditKeys;
};

// ---- The window ---------------------------------------------------------------------------------

// The classic window of 400 x 300 client pixels with a menu bar measures 408 x 346
// (tests/data/classic/commonctrls.txt: the bar is 19 pixels high).
TEST_F(MainMenuTest, TheWindowGrowsByTheBarAndTheClientAreaKeepsItsSize) {
  Form->SetBorderStyle(bsSizeable);
  EXPECT_EQ(Form->MenuBarHeight(), 19);
  EXPECT_EQ(Form->ClientWidth(), 400);
  EXPECT_EQ(Form->ClientHeight(), 300);
  EXPECT_EQ(Form->Width(), 408);
  EXPECT_EQ(Form->Height(), 346);
  const RECT Content = Headless().WindowBounds(Form->WindowId());
  const TPoint O = Form->ClientOrigin();
  EXPECT_EQ(Content, Rect(O.x, O.y - 19, O.x + 400, O.y + 300));
  EXPECT_EQ(Form->Surface().Height, 319);

  // A click in the client area lands where it did without the bar.
  MoveTo(Edit, 5, 5);
  Press();
  Release();
  EXPECT_EQ(Form->FocusedControl(), Edit);

  // The window system's size of the window's inside includes the bar.
  Event Resized = Event::OfWindow(kv::backend::EventType::Resized, Form->WindowId());
  Resized.ClientSize = SIZE{400, 19 + 320};
  Queue(Resized);
  Process();
  EXPECT_EQ(Form->ClientHeight(), 320);
  EXPECT_EQ(Form->ClientOrigin(), O);
  Form->SetClientHeight(300);

  Form->SetMenu(nullptr);
  EXPECT_EQ(Form->Height(), 327);
  EXPECT_EQ(Form->ClientHeight(), 300);
  Form->SetMenu(Menu);
  delete Menu; // the form forgets a menu that goes
  Menu = nullptr;
  EXPECT_EQ(Form->Menu(), nullptr);
  EXPECT_EQ(Form->Height(), 327);
}

// The bar of tests/data/classic/commonctrls.png ("&Datei" and "&Bearbeiten"): 19 rows of the
// menu colour, each item as wide as its caption and 6 pixels either side, the caption's ink from
// row 6 (its capitals' top) and 6 pixels into the item, the accelerator underlined in row 15.
TEST_F(MainMenuTest, TheBarLooksAsTheClassicOne) {
  Process();
  const TColor Text = ColorToRGB(clMenuText);
  const TColor Face = ColorToRGB(clMenu);
  const auto& S = Form->Surface();
  const TMenuLayout L = Menu->BarLayout();
  ASSERT_EQ(L.ItemRects.size(), 2u);
  EXPECT_EQ(L.Size.cy, 19);
  TBitmap Measure;
  for (int I = 0; I < 2; ++I) {
    const TRect R = L.ItemRects[static_cast<std::size_t>(I)];
    const String Caption = Menu->Items()->Items(I)->Caption();
    EXPECT_EQ(R.left, I == 0 ? 0 : L.ItemRects[0].right);
    EXPECT_EQ(R.right - R.left, Measure.Canvas()->TextWidth(Caption.substr(1)) + 12) << Caption;
    EXPECT_EQ(R.top, 0);
    EXPECT_EQ(R.bottom, 19);
    // The ink's box, and the longest run of ink in one row (the underline).
    int Left = R.right, Top = 19, LongestRun = 0, RunRow = -1;
    for (int Y = 0; Y < 19; ++Y) {
      int Run = 0;
      for (int X = R.left; X < R.right; ++X) {
        const auto P = static_cast<TColor>(S.At(X, Y));
        ASSERT_TRUE(P == Text || P == Face) << X << "," << Y;
        Run = P == Text ? Run + 1 : 0;
        if (Run > LongestRun) {
          LongestRun = Run;
          RunRow = Y;
        }
        if (P == Text) {
          Left = std::min(Left, X);
          Top = std::min(Top, Y);
        }
      }
    }
    EXPECT_EQ(Left, R.left + 6) << Caption;
    // The stand-in face's capitals may start a row above the classic face's.
    EXPECT_GE(Top, 5) << Caption;
    EXPECT_LE(Top, 6) << Caption;
    EXPECT_GE(LongestRun, 5) << Caption;
    EXPECT_GE(RunRow, 14) << Caption;
    EXPECT_LE(RunRow, 16) << Caption;
  }
  for (int X = L.Size.cx; X < 400; X += 50)
    EXPECT_EQ(static_cast<TColor>(S.At(X, 9)), Face) << X;
}

// Resting on a bar item raises it; its open drop-down sinks it, and opens below it.
TEST_F(MainMenuTest, HotAndOpenItemsAndTheDropDown) {
  const TRect Bar = Menu->BarItemScreenBounds(0);
  const auto FormPixel = [&](int X, int Y) {
    return static_cast<TColor>(Form->Surface().At(X - Bar.left, Y - Bar.top));
  };
  MoveTo(CentreOf(Bar));
  Process();
  EXPECT_EQ(Menu->BarLook(), TBarLook::Raised);
  EXPECT_EQ(FormPixel(Bar.left, Bar.top), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(FormPixel(Bar.right - 1, Bar.bottom - 1), ColorToRGB(clBtnShadow));

  kv::raster::Surface Shot;
  TRect Drop{}, Save{};
  TBarLook Look{};
  Drive({[&] { QueueClick(CentreOf(Bar)); },
         [&] {
           Look = Menu->BarLook();
           Drop = Headless().WindowBounds(Menu->ItemWindow(Item(0, 0)));
           Save = Menu->ItemScreenBounds(Item(0, 2));
           Shot = Headless().CaptureScreen();
           QueueClick(CentreOf(Menu->BarItemScreenBounds(1)));
         },
         [&] { QueueClick(CentreOf(Menu->BarItemScreenBounds(1))); }});
  EXPECT_EQ(Look, TBarLook::Sunken);
  EXPECT_EQ(Drop.left, Bar.left);
  EXPECT_EQ(Drop.top, Bar.bottom);
  ASSERT_GT(Shot.Width, 0);
  const auto ShotPixel = [&](int X, int Y) { return static_cast<TColor>(Shot.At(X, Y)); };
  EXPECT_EQ(ShotPixel(Bar.left, Bar.top), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ShotPixel(Bar.right - 1, Bar.bottom - 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(ShotPixel(Drop.left, Drop.top), ColorToRGB(cl3DLight));
  EXPECT_EQ(ShotPixel(Drop.right - 1, Drop.bottom - 1), ColorToRGB(cl3DDkShadow));
  // "Ctrl+S" ends where the arrow column begins.
  int RightmostInk = 0;
  for (int X = Save.left; X < Save.right; ++X)
    for (int Y = Save.top; Y < Save.bottom; ++Y)
      if (Shot.At(X, Y) == ColorToRGB(clMenuText)) RightmostInk = X;
  EXPECT_GE(RightmostInk, Save.right - MenuMetrics::RightMargin - 2);
  EXPECT_LT(RightmostInk, Save.right - MenuMetrics::RightMargin);
  EXPECT_TRUE(Clicked.empty()); // the second click on the open item closed the menu
  EXPECT_FALSE(Menu->IsOpen());
  // The mouse rests on the item: it is raised again.
  EXPECT_EQ(Menu->BarSelected(), 1);
  EXPECT_EQ(Menu->BarLook(), TBarLook::Raised);
}

// ---- Mouse --------------------------------------------------------------------------------------

TEST_F(MainMenuTest, TheMouseFollowsTheBarOpensSubMenusAndChooses) {
  bool SwitchedOver = false, SubMenuOpen = false;
  Drive({[&] { QueueClick(CentreOf(Menu->BarItemScreenBounds(0))); },
         [&] { Queue(Event::MouseMove(CentreOf(Menu->BarItemScreenBounds(1)))); },
         [&] {
           SwitchedOver = Menu->IsItemShown(Item(1, 0)) && !Menu->IsItemShown(Item(0, 0));
           Queue(Event::MouseMove(CentreOf(Menu->BarItemScreenBounds(0))));
         },
         [&] { Queue(Event::MouseMove(CentreOf(Menu->ItemScreenBounds(Item(0, 3))))); },
         [&] {
           SubMenuOpen = Menu->IsItemShown(Item(0, 3)->Items(1));
           QueueClick(CentreOf(Menu->ItemScreenBounds(Item(0, 3)->Items(1))));
         }});
  EXPECT_TRUE(SwitchedOver);
  EXPECT_TRUE(SubMenuOpen);
  EXPECT_EQ(Clicked, std::vector<String>{"&Zwei"});
  EXPECT_FALSE(Menu->IsOpen());
}

// ---- Keyboard -----------------------------------------------------------------------------------

struct TStroke {
  Word Key;
  KeyModifiers Modifiers;
};

struct KeyCase {
  const char* Name;
  std::vector<TStroke> Strokes;
  std::vector<String> Clicked;
};

const std::vector<KeyCase> KeyCases = {
    {"AltAloneThenDownAndEnter", {{VK_MENU, {}}, {VK_DOWN, {}}, {VK_RETURN, {}}}, {"&Neu"}},
    {"F10RightDownEnter",
     {{VK_F10, {}}, {VK_RIGHT, {}}, {VK_DOWN, {}}, {VK_RETURN, {}}},
     {"&Kopieren"}},
    {"AltLetterThenItemLetter", {{'D', AltKey}, {'S', {}}}, {"&Speichern"}},
    {"UpGoesRoundToTheLast", {{'D', AltKey}, {VK_UP, {}}, {VK_RETURN, {}}}, {"&Beenden"}},
    {"SeparatorAndDisabledItemsAreSkipped",
     {{'D', AltKey}, {VK_DOWN, {}}, {VK_DOWN, {}}, {VK_DOWN, {}}, {VK_RETURN, {}}},
     {"&Beenden"}},
    {"LetterOpensSubMenu", {{'D', AltKey}, {'Z', {}}, {VK_DOWN, {}}, {VK_RETURN, {}}}, {"&Zwei"}},
    {"LeftClosesTheSubMenuOnly",
     {{'D', AltKey}, {'Z', {}}, {VK_LEFT, {}}, {VK_UP, {}}, {VK_RETURN, {}}},
     {"&Speichern"}},
    {"RightOnAPlainItemMovesAlongTheBar",
     {{'D', AltKey}, {VK_RIGHT, {}}, {VK_RETURN, {}}},
     {"&Kopieren"}},
    {"LeftGoesRoundTheBar", {{'D', AltKey}, {VK_LEFT, {}}, {VK_RETURN, {}}}, {"&Kopieren"}},
    {"EscapeClosesOneLevelAtATime",
     {{'D', AltKey}, {'Z', {}}, {VK_ESCAPE, {}}, {VK_ESCAPE, {}}, {VK_ESCAPE, {}}},
     {}},
    {"AltClosesEverything", {{'D', AltKey}, {'Z', {}}, {VK_MENU, {}}}, {}},
    {"ShortCutInsideAnOpenMenuIsNoShortCut",
     {{'B', AltKey}, {'S', CtrlKey}, {VK_ESCAPE, {}}, {VK_ESCAPE, {}}},
     {}},
};

class MainMenuKeys : public MainMenuTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(MainMenuKeys, ChooseTheExpectedItem) {
  for (const TStroke& S : GetParam().Strokes) {
    Queue(Event::KeyDown(S.Key, S.Modifiers));
    Queue(Event::KeyUp(S.Key, S.Modifiers));
  }
  Process();
  EXPECT_EQ(Clicked, GetParam().Clicked);
  EXPECT_FALSE(Menu->IsOpen());
  EXPECT_EQ(Menu->BarLook(), TBarLook::Plain);
  // The keys belonged to the menu: the focused edit heard none but the first Alt.
  for (const Word Key : EditKeys)
    EXPECT_EQ(Key, VK_MENU);
}

INSTANTIATE_TEST_SUITE_P(Table, MainMenuKeys, testing::ValuesIn(KeyCases),
                         [](const auto& Info) { return String(Info.param.Name); });

// The shortcuts of the form's menu and of the focused control's popup menu come before the
// control; a disabled item's shortcut is the control's key.
TEST_F(MainMenuTest, ShortCutsWorkAnywhereOnTheForm) {
  auto* Popup = new TPopupMenu(Form);
  auto* Mark = new TMenuItem(Form);
  Mark->SetShortCut(TextToShortCut("Ctrl+K"));
  Mark->OnClick = [this](TObject*) { Clicked.push_back("Mark"); };
  Popup->Items()->Add(Mark);
  Edit->SetPopupMenu(Popup);
  const struct {
    Word Key;
    std::vector<String> Clicked;
    bool EditHears;
  } Cases[] = {
      {'S', {"&Speichern"}, false},
      {'K', {"Mark"}, false},
      {'P', {}, true},
  };
  for (const auto& C : Cases) {
    Clicked.clear();
    EditKeys.clear();
    Key(C.Key, CtrlKey);
    EXPECT_EQ(Clicked, C.Clicked) << char(C.Key);
    EXPECT_EQ(EditKeys.size() == 1, C.EditHears) << char(C.Key);
  }
}

// ---- Items --------------------------------------------------------------------------------------

TEST_F(MainMenuTest, RadioItemsOfAGroupCheckOneAtATime) {
  TMenuItem* Links = Item(1, 1);
  TMenuItem* Rechts = Item(1, 2);
  // A radio item of another group, and one of the same group under another parent, stay.
  TMenuItem* Other = AddItem(Menu->Items()->Items(1), "Other");
  Other->SetRadioItem(true);
  Other->SetGroupIndex(2);
  Other->SetChecked(true);
  TMenuItem* Elsewhere = AddItem(Item(0, 3), "Elsewhere");
  Elsewhere->SetRadioItem(true);
  Elsewhere->SetGroupIndex(1);
  Elsewhere->SetChecked(true);
  Links->SetChecked(true);
  Rechts->Click(); // AutoCheck
  EXPECT_FALSE(Links->Checked());
  EXPECT_TRUE(Rechts->Checked());
  Rechts->Click(); // a radio item stays checked
  EXPECT_TRUE(Rechts->Checked());
  EXPECT_TRUE(Other->Checked());
  EXPECT_TRUE(Elsewhere->Checked());
  // AutoCheck toggles a plain item; without it Click leaves Checked alone.
  TMenuItem* Neu = Item(0, 0);
  Neu->SetAutoCheck(true);
  Neu->Click();
  EXPECT_TRUE(Neu->Checked());
  Neu->Click();
  EXPECT_FALSE(Neu->Checked());
  Item(0, 2)->Click();
  EXPECT_FALSE(Item(0, 2)->Checked());
}

TEST(ShortCuts, TextAndNumbersBothWays) {
  const struct {
    TShortCut ShortCut;
    const char* Text;
  } Cases[] = {
      {16467, "Ctrl+S"},
      {scShift | scCtrl | VK_F1, "Shift+Ctrl+F1"},
      {VK_DELETE, "Del"},
      {scAlt | '0', "Alt+0"},
      {scCtrl | VK_RETURN, "Ctrl+Enter"},
      {scShift | VK_PRIOR, "Shift+PgUp"},
      {VK_F1 + 11, "F12"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ShortCutToText(C.ShortCut), C.Text);
    EXPECT_EQ(TextToShortCut(C.Text), C.ShortCut) << C.Text;
  }
  EXPECT_EQ(ShortCut('S', TShiftState{ssCtrl}), 16467);
  EXPECT_EQ(TextToShortCut("ctrl+s"), 16467);
  EXPECT_EQ(TextToShortCut("Ctrl+"), scNone);
  EXPECT_EQ(TextToShortCut("Ctrl+Nothing"), scNone);
  EXPECT_EQ(ShortCutToText(scCtrl | 0x87), "");
  EXPECT_EQ(ShortCutToText(scNone), "");
}

// ---- Form descriptions --------------------------------------------------------------------------

TEST_F(MainMenuTest, AFormDescriptionNamesItsMenuAndItemsKeepTheirShortCuts) {
  const String Text = "object MenuForm: TForm\n"
                      "  ClientHeight = 120\n"
                      "  ClientWidth = 200\n"
                      "  Menu = MainMenu1\n"
                      "  object MainMenu1: TMainMenu\n"
                      "    object File1: TMenuItem\n"
                      "      Caption = '&File'\n"
                      "      object Save1: TMenuItem\n"
                      "        Caption = '&Save'\n"
                      "        GroupIndex = 2\n"
                      "        RadioItem = True\n"
                      "        ShortCut = 16467\n"
                      "      end\n"
                      "    end\n"
                      "  end\n"
                      "end\n";
  TForm Read(nullptr);
  ReadComponentText(Text, &Read);
  auto* Main = dynamic_cast<TMainMenu*>(Read.FindComponent("MainMenu1"));
  ASSERT_NE(Main, nullptr);
  EXPECT_EQ(Read.Menu(), Main);
  EXPECT_EQ(Read.ClientHeight(), 120);
  EXPECT_EQ(Read.Height(),
            120 + 19 + FormFrameMargins(bsSizeable).top + FormFrameMargins(bsSizeable).bottom);
  EXPECT_EQ(ShortCutToText(Main->Items()->Items(0)->Items(0)->ShortCut()), "Ctrl+S");
  const String Written = WriteComponentText(&Read);
  EXPECT_NE(Written.find("  Menu = MainMenu1\n"), String::npos) << Written;
  EXPECT_NE(Written.find("        ShortCut = 16467\n"), String::npos) << Written;
  TForm Again(nullptr);
  ReadComponentText(Written, &Again);
  EXPECT_EQ(WriteComponentText(&Again), Written);
}

} // namespace
