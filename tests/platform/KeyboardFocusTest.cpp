/*
 * Tests keyboard focus and key routing on a form: tab order across nested panels, the order of
 * focus-change messages, dialog keys, Alt accelerators, key events and KeyPreview. Further tests
 * cover the accelerator, shift-state and cursor-identifier helpers. The KeyboardFocus fixture
 * builds two panels of TDialogProbe buttons, all writing to one shared TEventLog. FormFixture's
 * Key and Type feed keys through the form. Tests then compare the log or the name of the focused
 * control.
 */
#include "support/FormFixture.h"
#include "support/ProbeControls.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kv::backend::KeyModifiers;

// Each constant sets one modifier, with the fields given in the order Shift, Ctrl, Alt.
const KeyModifiers Shift{true, false, false};
const KeyModifiers Ctrl{false, true, false};
const KeyModifiers Alt{false, false, true};

// A control that answers dialog keys and accelerators the way a push button does: Enter when
// it is the default, Escape when it cancels, Alt plus its marked letter.
class TDialogProbe : public TProbe<TCustomControl> {
public:
  using TProbe::TProbe;
  // These choose whether the probe answers Enter or Escape as a dialog key.
  bool IsDefault = false;
  bool IsCancel = false;

  // Setting Result to 1 marks the message as taken, so later controls in the broadcast never see
  // it. Any message the probe does not answer goes on to TProbe::WndProc.
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_DIALOGKEY) {
      const Word K = CharCode(Message);
      // Any Shift, Ctrl or Alt in the key data makes the probe pass the key on.
      if (((K == VK_RETURN && IsDefault) || (K == VK_ESCAPE && IsCancel)) &&
          KeyDataToShiftState(KeyData(Message)).Empty()) {
        Write("dialogkey");
        Message.Result = 1;
        return;
      }
    } else if (Message.Msg == CM_DIALOGCHAR) {
      if (IsAccel(CharCode(Message), Caption()) && Enabled()) {
        Write("accel");
        Message.Result = 1;
        return;
      }
    }
    TProbe::WndProc(Message);
  }
};

class KeyboardFocus : public FormFixture {
protected:
  // Two panels, each with two tab stops; the tab order of the panels runs against their
  // creation order, and so does the order inside the second panel.
  void SetUp() override {
    // Panel2 is moved to tab order 0 and B3 to the front of Panel2, so the Tab cycle runs B3, B4,
    // B1, B2.
    FormFixture::SetUp();
    Panel1 = MakePanel("Panel1", 0);
    Panel2 = MakePanel("Panel2", 1);
    Panel2->SetTabOrder(0);
    B1 = MakeButton("B1", Panel1, 0);
    B2 = MakeButton("B2", Panel1, 1);
    B4 = MakeButton("B4", Panel2, 0);
    B3 = MakeButton("B3", Panel2, 1);
    B3->SetTabOrder(0);
    // Clearing here keeps messages caused by building the controls out of every test's log.
    Log.clear();
  }

  TCustomControl* MakePanel(const String& Name, int Index) {
    auto* P = new TProbeControl(Form, Log, Name);
    P->SetParent(Form);
    // Panels sit side by side, each 200 pixels wide.
    P->SetBounds(Index * 200, 0, 200, 300);
    return P;
  }

  TDialogProbe* MakeButton(const String& Name, TWinControl* Parent, int Index) {
    auto* B = new TDialogProbe(Form, Log, Name);
    B->SetParent(Parent);
    B->SetBounds(10, 10 + Index * 40, 80, 30);
    B->SetTabStop(true);
    // For B1 the caption is "Button &1": the digit after "&" is the accelerator, so Alt+4 reaches
    // B4.
    B->SetCaption("Button &" + Name.substr(1));
    return B;
  }

  String FocusedName() const {
    return Form->FocusedControl() ? Form->FocusedControl()->Name() : String("none");
  }

  TEventLog Log;
  TCustomControl* Panel1 = nullptr;
  TCustomControl* Panel2 = nullptr;
  TDialogProbe *B1 = nullptr, *B2 = nullptr, *B3 = nullptr, *B4 = nullptr;
};

// Forward from B3 the cycle wraps back to B3 after four Tabs; Shift+Tab walks the same cycle in
// reverse.
TEST_F(KeyboardFocus, TabRunsThroughNestedPanelsInTabOrder) {
  B3->SetFocus();
  std::vector<String> Forward;
  for (int I = 0; I < 4; ++I) {
    Key(VK_TAB);
    Forward.push_back(FocusedName());
  }
  EXPECT_EQ(Forward, (std::vector<String>{"B4", "B1", "B2", "B3"}));
  std::vector<String> Backward;
  for (int I = 0; I < 4; ++I) {
    Key(VK_TAB, Shift);
    Backward.push_back(FocusedName());
  }
  EXPECT_EQ(Backward, (std::vector<String>{"B2", "B1", "B4", "B3"}));
}

TEST_F(KeyboardFocus, TabSkipsControlsThatCannotTakeTheFocus) {
  B1->SetFocus();
  B2->SetEnabled(false);
  B3->SetTabStop(false);
  // B2 is disabled and B3 is no tab stop, so from B1 focus goes to B4.
  Key(VK_TAB);
  EXPECT_EQ(FocusedName(), "B4");
  Panel1->SetVisible(false); // hides B1, which had no focus
  // With B1 hidden too, B4 is the only candidate left, so focus stays.
  Key(VK_TAB);
  EXPECT_EQ(FocusedName(), "B4");
}

// Each control knows its place in the tab order: after every move, removal and return, the
// order each one reports is its place in the order Tab runs through.
TEST_F(KeyboardFocus, TabOrderFollowsMovesRemovalsAndReturns) {
  std::vector<TDialogProbe*> C;
  // C0 to C4 follow B1 and B2 in Panel1, taking orders 2 to 6 as they are made.
  for (int I = 0; I < 5; ++I)
    C.push_back(MakeButton("C" + IntToStr(I), Panel1, I));
  // The steps show that an order past the end, 99, or below zero, -1, both move a control to the
  // end. Removal and freeing close the gap. An order set while parentless is applied when the
  // control rejoins.
  const struct {
    const char* Step;
    std::function<void()> Act;
    std::vector<String> Order; // Panel1's controls in tab order afterwards
  } Steps[] = {
      {"as made", [] {}, {"B1", "B2", "C0", "C1", "C2", "C3", "C4"}},
      {"to the front", [&] { C[3]->SetTabOrder(0); }, {"C3", "B1", "B2", "C0", "C1", "C2", "C4"}},
      {"from the front to the middle",
       [&] { C[3]->SetTabOrder(3); },
       {"B1", "B2", "C0", "C3", "C1", "C2", "C4"}},
      {"beyond the last", [&] { B1->SetTabOrder(99); }, {"B2", "C0", "C3", "C1", "C2", "C4", "B1"}},
      {"below zero", [&] { C[0]->SetTabOrder(-1); }, {"B2", "C3", "C1", "C2", "C4", "B1", "C0"}},
      {"taken away from the middle",
       [&] { C[1]->SetParent(nullptr); },
       {"B2", "C3", "C2", "C4", "B1", "C0"}},
      {"back at the place it asked for",
       [&] {
         C[1]->SetTabOrder(1);
         C[1]->SetParent(Panel1);
       },
       {"B2", "C1", "C3", "C2", "C4", "B1", "C0"}},
      {"freed", [&] { delete C[4]; }, {"B2", "C1", "C3", "C2", "B1", "C0"}},
      {"freed near the front", [&] { delete C[1]; }, {"B2", "C3", "C2", "B1", "C0"}},
  };
  for (const auto& S : Steps) {
    S.Act();
    std::vector<TWinControl*> List;
    Panel1->GetTabOrderList(List);
    std::vector<String> Names;
    for (std::size_t I = 0; I < List.size(); ++I) {
      Names.push_back(List[I]->Name());
      // After every step each control's TabOrder must equal its index in the list.
      EXPECT_EQ(List[I]->TabOrder(), static_cast<int>(I)) << S.Step << ": " << List[I]->Name();
    }
    EXPECT_EQ(Names, S.Order) << S.Step;
  }
}

TEST_F(KeyboardFocus, ShowingTheFormFocusesTheFirstTabStop) {
  auto* Other = new TForm(nullptr);
  auto* C = new TDialogProbe(Other, Log, "C");
  C->SetParent(Other);
  C->SetTabStop(true);
  // Show focuses the first tab stop and makes it both the focused and the active control.
  Other->Show();
  EXPECT_EQ(Other->FocusedControl(), C);
  EXPECT_EQ(Other->ActiveControl(), C);
}

// Leaving sends CM_EXIT up to the common parent, entering CM_ENTER down from it, then every
// control hears CM_FOCUSCHANGED with the new control.
TEST_F(KeyboardFocus, FocusChangeMessagesRunInOrder) {
  B1->SetFocus();
  Log.clear();
  B4->SetFocus();
  // CM_EXIT climbs from B1 to Panel1 but not to the form, the common parent; killfocus comes
  // before setfocus; CM_ENTER then runs from Panel2 down to B4. CM_FOCUSCHANGED reaches every
  // control in creation order, not tab order.
  const TEventLog Expected{"B1 cm-exit",
                           "Panel1 cm-exit",
                           "B1 killfocus",
                           "B4 setfocus",
                           "Panel2 cm-enter",
                           "B4 cm-enter",
                           "Panel1 focus-changed B4",
                           "B1 focus-changed B4",
                           "B2 focus-changed B4",
                           "Panel2 focus-changed B4",
                           "B4 focus-changed B4",
                           "B3 focus-changed B4"};
  EXPECT_EQ(Log, Expected);
  EXPECT_TRUE(B4->Focused());
  EXPECT_EQ(Form->ActiveControl(), B4);
}

TEST_F(KeyboardFocus, AControlTakingTheFocusBackOnExitKeepsIt) {
  B1->SetFocus();
  // Re-focusing B1 inside its own OnExit wins over the Tab move in progress.
  B1->OnExit = [this](TObject*) { B1->SetFocus(); };
  Key(VK_TAB);
  EXPECT_EQ(FocusedName(), "B1");
}

TEST_F(KeyboardFocus, FocusingAHiddenOrDisabledControlRaises) {
  B2->SetEnabled(false);
  EXPECT_THROW(B2->SetFocus(), EInvalidOperation);
  // Loose has no parent, so it cannot take the focus.
  auto* Loose = new TCustomControl(Form);
  EXPECT_THROW(Loose->SetFocus(), EInvalidOperation);
  delete Loose;
}

TEST_F(KeyboardFocus, EnterAndEscapeGoToTheControlsUntilOneTakesThem) {
  B1->SetFocus();
  B3->IsDefault = true; // after B4 in the broadcast (z-order), so it never hears of it
  B4->IsDefault = true;
  B2->IsCancel = true;
  Log.clear();
  // Enter reaches B4, Escape reaches B2, and Shift+Enter is taken by no one; the log shows only
  // the answers.
  Key(VK_RETURN);
  Key(VK_ESCAPE);
  Key(VK_RETURN, Shift); // the probes want no modifiers
  EXPECT_EQ(Log, (TEventLog{"B4 dialogkey", "B2 dialogkey"}));
}

TEST_F(KeyboardFocus, AltWithTheMarkedLetterReachesTheAccelerator) {
  B1->SetFocus();
  Log.clear();
  // 'B' marks no caption, since each caption marks the digit after "&"; '4' reaches B4 until it is
  // disabled.
  Key('B', Alt);
  Key('4', Alt);
  B4->SetEnabled(false);
  Key('4', Alt);
  Key('4'); // without Alt it is an ordinary key
  EXPECT_EQ(Log, (TEventLog{"B4 accel"}));
}

// The focused control gets key-down, the character and key-up; Enter, Escape, Backspace, Tab
// and Ctrl+letter bring their characters along when no dialog handling took them.
TEST_F(KeyboardFocus, KeysAndCharactersReachTheFocusedControl) {
  B2->SetFocus();
  std::vector<String> Keys;
  // Enter gives down 13, press 13, up 13. Ctrl+V gives down 86 with ctrl, character 22 and up 86,
  // since V is the 22nd letter. Type sends characters only, without down or up.
  B2->OnKeyDown = [&](TObject*, Word& K, TShiftState S) {
    Keys.push_back(Format("down %d%s", K, S.Contains(ssCtrl) ? " ctrl" : ""));
  };
  B2->OnKeyPress = [&](TObject*, char& C) { Keys.push_back(Format("press %d", int(C))); };
  B2->OnKeyUp = [&](TObject*, Word& K, TShiftState) { Keys.push_back(Format("up %d", K)); };
  Key(VK_RETURN);
  Key('V', Ctrl);
  Type("ab");
  EXPECT_EQ(Keys, (std::vector<String>{"down 13", "press 13", "up 13", "down 86 ctrl", "press 22",
                                       "up 86", "press 97", "press 98"}));
}

TEST_F(KeyboardFocus, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst) {
  B1->SetFocus();
  Form->SetKeyPreview(true);
  std::vector<String> Seen;
  // With KeyPreview the form sees each character first: setting it to 0 swallows it, and changing
  // it passes the new character on, so 'x' never reaches B1 and 'a' arrives as 'b'.
  Form->OnKeyPress = [&](TObject*, char& C) {
    Seen.push_back(String("form ") + C);
    if (C == 'x') C = 0;
    if (C == 'a') C = 'b';
  };
  B1->OnKeyPress = [&](TObject*, char& C) { Seen.push_back(String("B1 ") + C); };
  Type("xa");
  EXPECT_EQ(Seen, (std::vector<String>{"form x", "form a", "B1 b"}));
}

TEST_F(KeyboardFocus, ArrowKeysMoveAmongSiblings) {
  B1->SetFocus();
  // Down arrow moves to the next sibling in Panel1 and wraps from B2 back to B1.
  Key(VK_DOWN);
  EXPECT_EQ(FocusedName(), "B2");
  Key(VK_DOWN);
  EXPECT_EQ(FocusedName(), "B1");
}

struct AccelCase {
  Word Key;
  const char* Caption;
  bool Expected;
};

TEST(Accelerators, IsAccelMatchesTheMarkedCharacterIgnoringCase) {
  // "&&" is a literal ampersand, so "&&Suchen" marks nothing while "&&&Suchen" marks S; a trailing
  // "&" marks nothing.
  const AccelCase Cases[] = {
      {'S', "&Suchen", true},     {'s', "&Suchen", true}, {'B', "A&bbrechen", true},
      {'A', "A&bbrechen", false}, {'S', "Suchen", false}, {'S', "&&Suchen", false},
      {'S', "&&&Suchen", true},   {'X', "Text&", false},  {'1', "Option &1", true},
  };
  for (const AccelCase& C : Cases)
    EXPECT_EQ(IsAccel(C.Key, C.Caption), C.Expected) << C.Caption << " / " << char(C.Key);
}

TEST(ShiftStates, KeyDataAndMouseFlagsCarryTheModifiers) {
  const TShiftState All{ssShift, ssCtrl, ssAlt};
  EXPECT_EQ(KeyDataToShiftState(ShiftStateToKeyData(All)), All);
  EXPECT_TRUE(KeyDataToShiftState(0).Empty());
  // The Alt flag alone in the key data gives just ssAlt.
  EXPECT_EQ(KeyDataToShiftState(KF_ALTDATA), TShiftState{ssAlt});
  const TShiftState Mouse{ssShift, ssLeft, ssMiddle};
  EXPECT_EQ(KeysToShiftState(ShiftStateToKeys(Mouse)), Mouse);
  // MK flags map onto both button and modifier states.
  EXPECT_EQ(KeysToShiftState(MK_LBUTTON | MK_CONTROL), (TShiftState{ssLeft, ssCtrl}));
}

TEST(Cursors, IdentifiersRoundTrip) {
  EXPECT_EQ(CursorToIdent(crHSplit), "crHSplit");
  // Identifier lookup ignores case; unknown values and names give an empty optional.
  EXPECT_EQ(IdentToCursor("crhandpoint"), crHandPoint);
  EXPECT_EQ(crHandPoint, -21);
  EXPECT_EQ(crIBeam, -4);
  EXPECT_FALSE(CursorToIdent(5).has_value());
  EXPECT_FALSE(IdentToCursor("crNothing").has_value());
}

} // namespace
