// The search and replace dialogs driven through the headless screen: how each style prepares
// the form, what comes back after each way of closing it, the option bits without a control,
// accelerators, the modal window, failures inside the modal loop, the stored properties and a
// few pixels of the forms' look.

#include "KVDialogs.h"
#include "Forms.h"
#include "KVReplace.h"
#include "KVSearch.h"
#include "Streaming.h"
#include "TypInfo.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::EventType;
using kv::backend::KeyModifiers;

// Chooses which of the fixture's two components a table case drives; Dialog and
// TDialogUnderTest::Execute both switch on it.
enum class TKind { Search, Replace };

// A dialog component of either kind behind one call, so a table can run a case on both.
struct TDialogUnderTest {
  TKind Kind;
  // Points at the fixture's search or replace component, and the static_cast in Execute is valid
  // only because Dialog always pairs Kind with the component of the matching class.
  TKVCustomFindDialog* Component;
  // Runs Execute with Find (and Replace for the replace dialog); returns the modal result.
  int Execute(String& Find, String& Replace) const {
    // The search dialog takes only Find, so Replace is left as it was for that kind, which is why
    // the tests check Repl only for the replace kind.
    if (Kind == TKind::Search) return static_cast<TKVSearchDialog*>(Component)->Execute(Find);
    return static_cast<TKVReplaceDialog*>(Component)->Execute(Find, Replace);
  }
};

// Feeds SCOPED_TRACE so that a failure inside a loop over both kinds says which dialog was
// running.
String KindName(TKind Kind) {
  return Kind == TKind::Search ? "search" : "replace";
}

class FindDialogs : public FormFixture {
protected:
  // Every test gets fresh components, created with Form as their owner and not deleted here. The
  // first test relies on a fresh component's style being the one that empties the form.
  void SetUp() override {
    FormFixture::SetUp();
    Search = new TKVSearchDialog(Form);
    Replace = new TKVReplaceDialog(Form);
  }

  TDialogUnderTest Dialog(TKind Kind) {
    // The cast to the common base is needed because the two arms of the conditional have different
    // pointer types.
    return {Kind, Kind == TKind::Search ? static_cast<TKVCustomFindDialog*>(Search) : Replace};
  }

  using TStep = std::function<void(TKVFindForm& Dlg)>;
  // A dialog still open after the last step ends Execute with an error.
  void WhileOpen(std::vector<TStep> Steps) { WhileModal(std::move(Steps)); }
  // Queues a text-input event, which lands in whichever control of the open form has the focus.
  void QueueText(const String& Text) { Queue(Event::TextInput(Text)); }

  // Not owned by the fixture; Form was handed to their constructors as owner.
  TKVSearchDialog* Search = nullptr;
  TKVReplaceDialog* Replace = nullptr;
};

// What the open form shows.
struct TShown {
  String Find, Replacement;
  // The checked state of each radio button and check box at the moment a step ran.
  bool Txt = false, Cursor = false, Marked = false, MatchCase = false, WholeWord = false;
  // Name of the focused control, or empty when none has the focus.
  String Focused;
};

// Snapshots the form from inside a step, because the form exists only while Execute is modal.
TShown Look(TKVFindForm& Dlg) {
  TShown S;
  S.Find = Dlg.FindStrEdit->Text();
  // Only the replace form has a replacement field, so for the search form Replacement stays empty;
  // this is why the empty-style test can expect "" for both kinds.
  if (auto* R = dynamic_cast<TKVReplaceDlg*>(&Dlg)) S.Replacement = R->ReplaceStrEdit->Text();
  S.Txt = Dlg.TxtRBtn->Checked();
  S.Cursor = Dlg.CursorRBtn->Checked();
  S.Marked = Dlg.MarkedRBtn->Checked();
  S.MatchCase = Dlg.MatchCaseCBox->Checked();
  S.WholeWord = Dlg.WholeWordCBox->Checked();
  // The guard keeps Name from being called when no control has the focus.
  S.Focused = Dlg.FocusedControl() ? Dlg.FocusedControl()->Name() : String();
  return S;
}

// ---- How a style prepares the form
// ----------------------------------------------------------------

TEST_F(FindDialogs, EmptyStyleClearsEverythingWhateverIsHandedIn) {
  for (const TKind Kind : {TKind::Search, TKind::Replace}) {
    SCOPED_TRACE(KindName(Kind));
    const TDialogUnderTest D = Dialog(Kind);
    // A non-default range and non-default options, so an emptied form proves that the style
    // ignores what was handed in.
    D.Component->SetRange(srMarkedTxt);
    D.Component->SetOptions(TRichSearchTypes{stMatchCase, stWholeWord});
    // Non-empty texts for the same reason: none of them may appear in the form.
    String Find = "needle", Repl = "thread";
    TShown Shown;
    WhileOpen({[&](TKVFindForm& Dlg) {
      Shown = Look(Dlg);
      QueueKey(VK_ESCAPE);
    }});
    // Escape ends the modal loop with mrCancel, yet the write-back below still happens.
    EXPECT_EQ(D.Execute(Find, Repl), mrCancel);
    EXPECT_EQ(Shown.Find, "");
    EXPECT_EQ(Shown.Replacement, "");
    EXPECT_TRUE(Shown.Txt);
    EXPECT_FALSE(Shown.Cursor || Shown.Marked || Shown.MatchCase || Shown.WholeWord);
    EXPECT_EQ(Shown.Focused, "FindStrEdit");
    // Whatever the result, the (emptied) form's state is written back.
    EXPECT_EQ(Find, "");
    if (Kind == TKind::Replace) {
      EXPECT_EQ(Repl, "");
    }
    // Back to the whole-text range, because the emptied form had TxtRBtn checked and the form's
    // state is copied back into the component.
    EXPECT_EQ(D.Component->Range(), srWholeTxt);
    // Both boxes were unchecked, so no option survives.
    EXPECT_EQ(D.Component->Options(), TRichSearchTypes());
  }
}

TEST_F(FindDialogs, CustomAndLastShowWhatIsHandedInWithTheFocusOnTheDefaultButton) {
  // DefaultButton names the control expected to hold the focus on opening; EnterResult is the
  // modal result that Return gives through that button.
  struct TCase {
    TKind Kind;
    TFindDlgStyle Style;
    TSearchRange Range;
    const char* DefaultButton;
    int EnterResult;
  };
  // The search form's default is SearchBtn with mrOk; the replace form's default is ReplaceAllBtn
  // with mrRetry, as the form test checks through ReplaceAllBtn's ModalResult.
  const TCase Cases[] = {
      {TKind::Search, dsCustom, srMarkedTxt, "SearchBtn", mrOk},
      {TKind::Search, dsLast, srFromCursor, "SearchBtn", mrOk},
      {TKind::Search, dsCustom, srWholeTxt, "SearchBtn", mrOk},
      {TKind::Replace, dsCustom, srMarkedTxt, "ReplaceAllBtn", mrRetry},
      {TKind::Replace, dsLast, srWholeTxt, "ReplaceAllBtn", mrRetry},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(KindName(C.Kind) + " " + EnumToIdent(C.Style) + " " + EnumToIdent(C.Range));
    const TDialogUnderTest D = Dialog(C.Kind);
    D.Component->SetStyle(C.Style);
    D.Component->SetRange(C.Range);
    // Only MatchCase is set, so WholeWord must stay unchecked and each box is checked on its own.
    D.Component->SetOptions(TRichSearchTypes{stMatchCase});
    String Find = "abc", Repl = "xyz";
    TShown Shown;
    WhileOpen({[&](TKVFindForm& Dlg) {
      Shown = Look(Dlg);
      QueueKey(VK_RETURN);
    }});
    EXPECT_EQ(D.Execute(Find, Repl), C.EnterResult);
    EXPECT_EQ(Shown.Find, "abc");
    if (C.Kind == TKind::Replace) {
      EXPECT_EQ(Shown.Replacement, "xyz");
    }
    // Exactly one radio button matches the handed-in range; for example, srFromCursor gives false,
    // true, false.
    EXPECT_EQ(Shown.Txt, C.Range == srWholeTxt);
    EXPECT_EQ(Shown.Cursor, C.Range == srFromCursor);
    EXPECT_EQ(Shown.Marked, C.Range == srMarkedTxt);
    EXPECT_TRUE(Shown.MatchCase);
    EXPECT_FALSE(Shown.WholeWord);
    // These styles focus the default button, unlike the empty style, which focuses FindStrEdit.
    EXPECT_EQ(Shown.Focused, C.DefaultButton);
    EXPECT_EQ(Find, "abc");
    EXPECT_EQ(D.Component->Range(), C.Range);
    EXPECT_EQ(D.Component->Options(), TRichSearchTypes{stMatchCase});
  }
}

// Enter in the find field clicks the form's default button: "Suchen", but "Alles ersetzen".
TEST_F(FindDialogs, EnterInTheFindFieldGivesTheDefaultButtonsResult) {
  for (const auto& [Kind, Expected] :
       {std::pair{TKind::Search, int(mrOk)}, std::pair{TKind::Replace, int(mrRetry)}}) {
    SCOPED_TRACE(KindName(Kind));
    String Find, Repl;
    // In the default style the find field has the focus, so the typed word goes there before
    // Return clicks the default button.
    WhileOpen({[&](TKVFindForm&) {
      QueueText("word");
      QueueKey(VK_RETURN);
    }});
    EXPECT_EQ(Dialog(Kind).Execute(Find, Repl), Expected);
    EXPECT_EQ(Find, "word");
  }
}

// ---- Closing
// ----------------------------------------------------------------------------------------

TEST_F(FindDialogs, EveryButtonAndEveryWayOfCancellingGivesItsResult) {
  struct TCase {
    TKind Kind;
    const char* Way; // a button's name, "Escape" or "close box"
    int Expected;
  };
  // Each button named here is found with FindComponent and clicked at its centre; Escape and the
  // window's close request are the other two ways of cancelling.
  const TCase Cases[] = {
      {TKind::Search, "SearchBtn", mrOk},      {TKind::Search, "CancelBtn", mrCancel},
      {TKind::Search, "Escape", mrCancel},     {TKind::Search, "close box", mrCancel},
      {TKind::Replace, "ReplaceBtn", mrOk},    {TKind::Replace, "ReplaceAllBtn", mrRetry},
      {TKind::Replace, "CancelBtn", mrCancel}, {TKind::Replace, "Escape", mrCancel},
      {TKind::Replace, "close box", mrCancel},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(KindName(C.Kind) + " " + C.Way);
    String Find, Repl;
    WhileOpen({[&](TKVFindForm& Dlg) {
      // Converted to String so that it can be compared with the two special ways; any other value
      // is taken as a control's name.
      const String Way = C.Way;
      if (Way == "Escape")
        QueueKey(VK_ESCAPE);
      else if (Way == "close box")
        Queue(Event::OfWindow(EventType::CloseRequest, Dlg.WindowId()));
      else
        QueueClick(Centre(static_cast<TControl*>(Dlg.FindComponent(Way))));
    }});
    EXPECT_EQ(Dialog(C.Kind).Execute(Find, Repl), C.Expected);
    // One form left means only the fixture's Form remains, so the dialog form was freed after it
    // closed.
    EXPECT_EQ(Screen->FormCount(), 1) << "the dialog form is freed";
  }
}

TEST_F(FindDialogs, CancellingAfterEditingWritesTheEditsBack) {
  // The fresh component's style empties the form, so "old" never shows and the field ends holding
  // exactly the typed "new".
  String Find = "old", Repl;
  WhileOpen({[&](TKVFindForm& Dlg) {
               QueueText("new");
               QueueClick(Centre(Dlg.CursorRBtn));
               QueueClick(Centre(Dlg.WholeWordCBox));
             },
             [&](TKVFindForm&) { QueueKey(VK_ESCAPE); }});
  EXPECT_EQ(Dialog(TKind::Search).Execute(Find, Repl), mrCancel);
  EXPECT_EQ(Find, "new");
  // The click on CursorRBtn moved the range, and cancelling still copies it back.
  EXPECT_EQ(Search->Range(), srFromCursor);
  // Only WholeWord is set: the empty style had cleared MatchCase, and the click turned WholeWord
  // on.
  EXPECT_EQ(Search->Options(), TRichSearchTypes{stWholeWord});
}

// The bits without a control pass through untouched, whatever the style and the boxes do.
TEST_F(FindDialogs, BackwardAndSetSelectionSurviveEveryDialog) {
  // Neither bit has a check box on the form, so only the component's stored value can carry them
  // through.
  const TRichSearchTypes Hidden{stBackward, stSetSelection};
  struct TCase {
    TKind Kind;
    TFindDlgStyle Style;
    bool ToggleBoxes;
    TRichSearchTypes Expected;
  };
  // Worked cases: with dsCustom, MatchCase shows checked and the two clicks flip it off and
  // WholeWord on. With dsEmpty, both boxes start unchecked and the clicks turn both on. Without
  // clicks, dsLast keeps MatchCase and dsEmpty keeps nothing but the hidden bits.
  const TCase Cases[] = {
      {TKind::Search, dsEmpty, false, Hidden},
      {TKind::Search, dsCustom, true, Hidden + TRichSearchTypes{stWholeWord}},
      {TKind::Replace, dsEmpty, true, Hidden + TRichSearchTypes{stMatchCase, stWholeWord}},
      {TKind::Replace, dsLast, false, Hidden + TRichSearchTypes{stMatchCase}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(KindName(C.Kind) + " " + EnumToIdent(C.Style));
    const TDialogUnderTest D = Dialog(C.Kind);
    D.Component->SetStyle(C.Style);
    D.Component->SetOptions(Hidden + TRichSearchTypes{stMatchCase});
    String Find, Repl;
    WhileOpen({[&](TKVFindForm& Dlg) {
                 // Cases without toggling queue nothing in this step.
                 if (!C.ToggleBoxes) return;
                 QueueClick(Centre(Dlg.MatchCaseCBox));
                 QueueClick(Centre(Dlg.WholeWordCBox));
               },
               [&](TKVFindForm& Dlg) { QueueClick(Centre(Dlg.CancelBtn)); }});
    // The modal result does not matter here; only the options written back are checked.
    D.Execute(Find, Repl);
    EXPECT_EQ(D.Component->Options(), C.Expected);
  }
}

TEST_F(FindDialogs, OneVariableAsBothTextsEndsAsTheReplacement) {
  String Text = "start";
  WhileOpen({[&](TKVFindForm&) {
               QueueText("find");
               QueueKey('D', AltKey); // "Ersetzen &durch:" takes the focus to the replacement field
               QueueText("replacement");
             },
             [&](TKVFindForm& Dlg) {
               // The find field still holds "find" after the focus moved, so the two fields were
               // edited apart.
               EXPECT_EQ(Dlg.FindStrEdit->Text(), "find");
               QueueKey(VK_RETURN);
             }});
  // Return clicks the default button, ReplaceAll, even with the focus in the replacement field.
  EXPECT_EQ(Replace->Execute(Text, Text), mrRetry);
  // Both references name one variable, so whichever text is written back last wins; here that is
  // the replacement.
  EXPECT_EQ(Text, "replacement");
}

// ---- Keyboard and window
// ----------------------------------------------------------------------------

TEST_F(FindDialogs, LabelAcceleratorsFocusTheirFields) {
  // The custom style opens the replace form with the focus on its default button.
  Replace->SetStyle(dsCustom);
  std::vector<String> Focus;
  // Records the focused control's name at each step; this requires that some control has the
  // focus.
  const auto Record = [&](TKVFindForm& Dlg) { Focus.push_back(Dlg.FocusedControl()->Name()); };
  WhileOpen({[&](TKVFindForm& Dlg) {
               Record(Dlg);
               QueueKey('D', AltKey);
             },
             [&](TKVFindForm& Dlg) {
               Record(Dlg);
               QueueKey('N', AltKey);
             },
             [&](TKVFindForm& Dlg) {
               Record(Dlg);
               QueueKey(VK_ESCAPE);
             }});
  String Find, Repl;
  Replace->Execute(Find, Repl);
  // The first entry is the default button on opening. Alt+D then moves to the replacement field,
  // and Alt+N to the find field labelled "Suchen &nach:".
  EXPECT_EQ(Focus, (std::vector<String>{"ReplaceAllBtn", "ReplaceStrEdit", "FindStrEdit"}));
}

TEST_F(FindDialogs, TheFormIsAFixedDialogWindowThatKeepsInputFromTheMainForm) {
  auto* Behind = new TButton(Form);
  Behind->SetParent(Form);
  Behind->SetBounds(10, 10, 75, 25);
  int BehindClicks = 0;
  // Counts clicks that reach the main form's button while the dialog is open.
  Behind->OnClick = [&](TObject*) { ++BehindClicks; };
  // These are captured inside the step, because the dialog's window exists only during Execute.
  kv::backend::WindowKind Kind{};
  kv::backend::WindowId Owner = kv::backend::NoWindow;
  TFormBorderStyle Border{};
  WhileOpen({[&](TKVFindForm& Dlg) {
               Kind = Headless().KindOf(Dlg.WindowId());
               Owner = Headless().OwnerOf(Dlg.WindowId());
               Border = Dlg.BorderStyle();
               // A click on the main form while the dialog is modal must not reach Behind.
               QueueClick(Centre(Behind));
             },
             [&](TKVFindForm&) { QueueKey(VK_ESCAPE); }});
  String Find;
  Search->Execute(Find);
  EXPECT_EQ(Kind, kv::backend::WindowKind::Dialog);
  EXPECT_EQ(Owner, Form->WindowId()) << "the dialog belongs to the window it came from";
  EXPECT_EQ(Border, bsDialog);
  EXPECT_EQ(BehindClicks, 0);
}

// ---- Failures inside the modal loop
// -----------------------------------------------------------------

TEST_F(FindDialogs, AnExceptionInsideTheModalLoopFreesTheFormAndWritesNothingBack) {
  for (const TKind Kind : {TKind::Search, TKind::Replace}) {
    SCOPED_TRACE(KindName(Kind));
    const TDialogUnderTest D = Dialog(Kind);
    // The custom style shows the handed-in texts and range, so a write-back would be visible in
    // the checks below.
    D.Component->SetStyle(dsCustom);
    D.Component->SetRange(srMarkedTxt);
    String Find = "keep", Repl = "also";
    WhileOpen({[&](TKVFindForm&) {
                 QueueText("changed");
                 QueueKey(VK_HOME);
               },
               [&](TKVFindForm&) -> void { throw std::runtime_error("caller gives up"); }});
    EXPECT_THROW(D.Execute(Find, Repl), std::runtime_error);
    EXPECT_EQ(Screen->FormCount(), 1);
    // No modal form remains registered after the unwinding.
    EXPECT_EQ(Application->ModalForm(), nullptr);
    // Unlike any way of closing, a failure writes back neither text nor range.
    EXPECT_EQ(Find, "keep");
    EXPECT_EQ(Repl, "also");
    EXPECT_EQ(D.Component->Range(), srMarkedTxt);
  }
}

// Headless, a dialog left waiting with no input to come is an error, not a hang.
TEST_F(FindDialogs, ADialogWithNoInputLeftRaisesAndIsFreed) {
  String Find = "x";
  // No steps were queued, so the modal loop has no input to wait for.
  EXPECT_THROW(Search->Execute(Find), EInvalidOperation);
  EXPECT_EQ(Screen->FormCount(), 1);
  // As with an exception from a step, Find keeps its value.
  EXPECT_EQ(Find, "x");
}

// ---- The forms
// ----------------------------------------------------------------------------------------

TEST_F(FindDialogs, FormsHaveTheirControlsAtTheirPlacesWithTheTableTexts) {
  struct TPlace {
    const char* Name;
    int Left, Top, Width, Height;
    const char* Caption; // nullptr: no caption to check
  };
  const std::vector<TPlace> Common = {
      {"Label1", 8, 12, 67, 13, "Suchen &nach:"},
      {"FindStrEdit", 88, 8, 190, 21, nullptr},
      {"TxtRBtn", 8, 15, 113, 17, "Im gesamten Text"},
      {"CursorRBtn", 8, 31, 113, 17, "Ab Cursur"},
      {"MarkedRBtn", 8, 47, 113, 17, "Nur in Markierung"},
  };
  const std::vector<TPlace> SearchOnly = {
      {"MatchCaseCBox", 8, 67, 137, 17, "Groß-/kleinschreibung"},
      {"WholeWordCBox", 8, 83, 137, 17, "Nur ganze Wörter"},
      {"GroupBox1", 150, 32, 130, 68, "Optionen"},
      {"SearchBtn", 288, 8, 75, 25, "&Suchen"},
      {"CancelBtn", 288, 40, 75, 25, "A&bbrechen"},
  };
  const std::vector<TPlace> ReplaceOnly = {
      {"Label2", 8, 44, 74, 13, "Ersetzen &durch:"},
      {"ReplaceStrEdit", 88, 40, 190, 21, nullptr},
      {"MatchCaseCBox", 8, 99, 137, 17, "Groß-/kleinschreibung"},
      {"WholeWordCBox", 8, 115, 137, 17, "Nur ganze Wörter"},
      {"GroupBox1", 150, 64, 130, 68, "Optionen"},
      {"ReplaceBtn", 288, 8, 75, 25, "&Ersetzen"},
      {"ReplaceAllBtn", 288, 40, 75, 25, "&Alles ersetzen"},
      {"CancelBtn", 288, 72, 75, 25, "A&bbrechen"},
  };
  // An ASSERT inside the lambda returns only from the lambda, so a missing control ends the checks
  // of that list but not the test.
  const auto Check = [](TCustomForm* F, const std::vector<TPlace>& Places) {
    for (const TPlace& P : Places) {
      SCOPED_TRACE(P.Name);
      auto* C = dynamic_cast<TControl*>(F->FindComponent(P.Name));
      ASSERT_NE(C, nullptr);
      EXPECT_EQ(C->Left(), P.Left);
      EXPECT_EQ(C->Top(), P.Top);
      // A label sizes itself to its caption in the font at hand; the other controls keep their
      // stored size.
      if (dynamic_cast<TLabel*>(C) == nullptr) {
        EXPECT_EQ(C->Width(), P.Width);
        EXPECT_EQ(C->Height(), P.Height);
      }
      if (P.Caption) {
        EXPECT_EQ(C->Caption(), P.Caption);
      }
    }
  };
  // The forms are created directly rather than through Execute, and unique_ptr frees them.
  std::unique_ptr<TKVSearchDlg> S(NewForm<TKVSearchDlg>(Application));
  EXPECT_EQ(S->Caption(), "Suchen");
  EXPECT_EQ(S->ClientWidth(), 372);
  EXPECT_EQ(S->ClientHeight(), 105);
  // The search form starts on FindStrEdit, while the replace form sets no active control, as
  // checked further down.
  EXPECT_EQ(S->ActiveControl(), S->FindStrEdit);
  Check(S.get(), Common);
  Check(S.get(), SearchOnly);
  EXPECT_TRUE(S->SearchBtn->Default());
  EXPECT_TRUE(S->CancelBtn->Cancel());
  std::unique_ptr<TKVReplaceDlg> R(NewForm<TKVReplaceDlg>(Application));
  EXPECT_EQ(R->Caption(), "Ersetzen");
  // The replace form is taller by the extra row that holds Label2 and ReplaceStrEdit.
  EXPECT_EQ(R->ClientHeight(), 137);
  EXPECT_EQ(R->ActiveControl(), nullptr);
  Check(R.get(), Common);
  Check(R.get(), ReplaceOnly);
  EXPECT_FALSE(R->ReplaceBtn->Default());
  EXPECT_TRUE(R->ReplaceAllBtn->Default());
  EXPECT_EQ(R->ReplaceAllBtn->ModalResult(), mrRetry);
}

// The group box's etched frame, the marks of the checked radio button and check box against
// unchecked ones, and the default button's black outer ring against the cancel button's white.
TEST_F(FindDialogs, FormPixelsShowFrameMarksAndTheDefaultButton) {
  // These settings leave one checked and one unchecked control of each sort: MarkedRBtn against
  // TxtRBtn, and MatchCaseCBox against WholeWordCBox.
  Search->SetStyle(dsCustom);
  Search->SetRange(srMarkedTxt);
  Search->SetOptions(TRichSearchTypes{stMatchCase});
  std::vector<std::pair<String, std::uint32_t>> Seen;
  WhileOpen({[&](TKVFindForm& Dlg) {
    const auto& S = Dlg.Surface();
    // Records each sample as a name and a pixel in order; the comparison with Expected is of whole
    // vectors, so the order of the calls matters.
    const auto At = [&](const char* What, int X, int Y) { Seen.push_back({What, S.At(X, Y)}); };
    const TRect G = Dlg.GroupBox1->BoundsRect();
    // Right of the caption, which stands on the top edge.
    At("group top shadow", G.left + 100, G.top + 6);
    // One row below the shadow line sits its highlight, which together give the etched edge.
    At("group top light", G.left + 100, G.top + 7);
    At("group left shadow", G.left, G.top + 40);
    // The same shadow and highlight pair on the left edge, side by side.
    At("group left light", G.left + 1, G.top + 40);
    // MarkOrigin is taken in the button's own coordinates; converting it to screen and then to the
    // form's client coordinates puts it in the Surface's coordinates.
    const auto Mark = [&](TMarkButton* B) { return B->ClientToScreen(B->MarkOrigin()); };
    const TPoint Marked = Dlg.ScreenToClient(Mark(Dlg.MarkedRBtn));
    const TPoint Txt = Dlg.ScreenToClient(Mark(Dlg.TxtRBtn));
    At("radio dot", Marked.x + 5, Marked.y + 5);
    At("radio empty", Txt.x + 5, Txt.y + 5);
    const TPoint Checked = Dlg.ScreenToClient(Mark(Dlg.MatchCaseCBox));
    const TPoint Unchecked = Dlg.ScreenToClient(Mark(Dlg.WholeWordCBox));
    At("tick", Checked.x + 3, Checked.y + 5);
    At("no tick", Unchecked.x + 3, Unchecked.y + 5);
    // The static_cast holds because this test opens the search dialog, whose form class is
    // TKVSearchDlg.
    auto* Dflt = static_cast<TKVSearchDlg&>(Dlg).SearchBtn;
    // Row 12 is about the vertical middle of a button 25 pixels high, clear of its caption.
    At("default outer ring", Dflt->Left(), Dflt->Top() + 12);
    At("default inner ring", Dflt->Left() + 1, Dflt->Top() + 12);
    At("cancel outer ring", Dlg.CancelBtn->Left(), Dlg.CancelBtn->Top() + 12);
    QueueKey(VK_ESCAPE);
  }});
  String Find;
  Search->Execute(Find);
  const std::vector<std::pair<String, std::uint32_t>> Expected = {
      {"group top shadow", ColorToRGB(clBtnShadow)},
      {"group top light", ColorToRGB(clBtnHighlight)},
      {"group left shadow", ColorToRGB(clBtnShadow)},
      {"group left light", ColorToRGB(clBtnHighlight)},
      {"radio dot", ColorToRGB(clWindowText)},
      {"radio empty", ColorToRGB(clWindow)},
      {"tick", ColorToRGB(clWindowText)},
      {"no tick", ColorToRGB(clWindow)},
      {"default outer ring", ColorToRGB(clWindowFrame)},
      {"default inner ring", ColorToRGB(clBtnHighlight)},
      {"cancel outer ring", ColorToRGB(clBtnHighlight)},
  };
  EXPECT_EQ(Seen, Expected);
}

// ---- Stored properties
// ------------------------------------------------------------------------------

TEST_F(FindDialogs, StoredPropertiesRoundTripAndDefaultsAreLeftOut) {
  // A fresh, unnamed component writes only its class, because every property holds its default.
  EXPECT_EQ(WriteComponentText(Search), "object TKVSearchDialog\nend\n");
  Replace->SetName("R");
  Replace->SetStyle(dsLast);
  Replace->SetRange(srFromCursor);
  // stBackward has no control on either form, yet it is stored and read back like any other
  // option.
  Replace->SetOptions(TRichSearchTypes{stWholeWord, stBackward});
  const String Text = WriteComponentText(Replace);
  EXPECT_EQ(Text, "object R: TKVReplaceDialog\n  Style = dsLast\n  Range = srFromCursor\n"
                  "  Options = [stWholeWord, stBackward]\nend\n");
  // Reads a new component from the written text, and unique_ptr owns it.
  std::unique_ptr<TComponent> Back(TReader::ReadNew(Text));
  auto* R = dynamic_cast<TKVReplaceDialog*>(Back.get());
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->Style(), dsLast);
  EXPECT_EQ(R->Range(), srFromCursor);
  EXPECT_EQ(R->Options(), (TRichSearchTypes{stWholeWord, stBackward}));
}

TEST_F(FindDialogs, ValuesOutsideTheirEnumerationsAreRefusedWithTheLine) {
  // Each text breaks a different rule: an unknown style identifier, a number where an identifier
  // is expected, an unknown set element, and a range identifier that is not a member of the
  // enumeration.
  const char* Bad[] = {
      "object D: TKVSearchDialog\n  Style = dsNever\nend\n",
      "object D: TKVSearchDialog\n  Range = 1\nend\n",
      "object D: TKVSearchDialog\n  Options = [stMatchCase, stEverything]\nend\n",
      "object D: TKVSearchDialog\n  Range = srWholeText\nend\n",
  };
  for (const char* Text : Bad) {
    SCOPED_TRACE(Text);
    try {
      std::unique_ptr<TComponent> C(TReader::ReadNew(Text));
      // Reached only if reading succeeded; the unique_ptr still frees what was read.
      ADD_FAILURE() << "read without complaint";
    } catch (const EReadError& E) {
      // Every bad property stands on the second line, so the message must name that line.
      EXPECT_NE(E.Message().find("Line 2"), String::npos) << E.Message();
    }
  }
}

} // namespace
