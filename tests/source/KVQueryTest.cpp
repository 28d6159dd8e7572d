// The input and selection query forms: their descriptions load with a prompt, the input and
// the two buttons, and the small functions that show them return what the user chose.

#include "Forms.h"
#include "KVInputQuery.h"
#include "KVSelectQuery.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace kv;

namespace {

using kv::backend::Event;

// Checks that the input and selection query forms each load with a dialog border, a prompt label
// that focuses their input, and OK and Abbrechen buttons carrying mrOk and mrCancel. It then runs
// KVInputQuery and KVSelectQuery modally, using WhileOpen to queue the typing and the closing key
// while the form is shown. Each case checks what the call returns, the value it writes back, and
// that one form remains on the screen afterwards.
class QueryForms : public FormFixture {
protected:
  void WhileOpen(std::vector<std::function<void(TKVQueryForm&)>> Steps) {
    WhileModal(std::move(Steps));
  }
};

TEST_F(QueryForms, DescriptionsLoadWithPromptInputAndButtons) {
  std::unique_ptr<TKVInputQuery> Input(NewForm<TKVInputQuery>(Application));
  std::unique_ptr<TSelectQuery> Select(NewForm<TSelectQuery>(Application));
  for (TKVQueryForm* Q :
       {static_cast<TKVQueryForm*>(Input.get()), static_cast<TKVQueryForm*>(Select.get())}) {
    SCOPED_TRACE(Q->ClassName());
    EXPECT_EQ(Q->BorderStyle(), bsDialog);
    ASSERT_NE(Q->PromptLabel, nullptr);
    EXPECT_EQ(Q->OKBtn->Caption(), "OK");
    EXPECT_TRUE(Q->OKBtn->Default());
    EXPECT_EQ(Q->OKBtn->ModalResult(), mrOk);
    EXPECT_EQ(Q->CancelBtn->Caption(), "Abbrechen");
    EXPECT_TRUE(Q->CancelBtn->Cancel());
    EXPECT_EQ(Q->CancelBtn->ModalResult(), mrCancel);
  }
  ASSERT_NE(Input->ValueEdit, nullptr);
  EXPECT_EQ(Input->PromptLabel->FocusControl(), Input->ValueEdit);
  ASSERT_NE(Select->ItemsCombo, nullptr);
  EXPECT_EQ(Select->ItemsCombo->Style(), csDropDownList);
  EXPECT_EQ(Select->PromptLabel->FocusControl(), Select->ItemsCombo);
}

TEST_F(QueryForms, InputQueryGivesTheTextOnlyForOK) {
  struct TCase {
    WORD Close;
    bool Expected;
    const char* Value;
  };
  // Return accepts, so the typed text replaces "start"; Escape cancels, so Value keeps "start".
  for (const TCase& C : {TCase{VK_RETURN, true, "typed"}, TCase{VK_ESCAPE, false, "start"}}) {
    String Value = "start";
    String Caption, Prompt, Shown;
    WhileOpen({[&](TKVQueryForm& Q) {
      Caption = Q.Caption();
      Prompt = Q.PromptLabel->Caption();
      // This runs before the queued input is handled, so Shown holds the value passed in.
      Shown = static_cast<TKVInputQuery&>(Q).ValueEdit->Text();
      // The field starts selected, so typing replaces it.
      Queue(Event::TextInput("typed"));
      QueueKey(C.Close);
    }});
    EXPECT_EQ(KVInputQuery("Titel", "Name:", Value), C.Expected);
    EXPECT_EQ(Value, C.Value);
    EXPECT_EQ(Caption, "Titel");
    EXPECT_EQ(Prompt, "Name:");
    EXPECT_EQ(Shown, "start");
    EXPECT_EQ(Screen->FormCount(), 1) << "the query form is freed";
  }
}

TEST_F(QueryForms, SelectQueryGivesTheChosenIndexOnlyForOK) {
  TStringList Items;
  for (const char* S : {"rot", "grün", "blau"})
    Items.Add(S);
  struct TCase {
    std::vector<WORD> Keys;
    bool Expected;
    int Index;
  };
  // Index starts at 1. Down moves it to 2 and Return accepts. F4 opens the list and Home picks 0;
  // the first Return closes the list and the second accepts. Down and then Escape returns false
  // and leaves Index at 1.
  const TCase Cases[] = {
      {{VK_DOWN, VK_RETURN}, true, 2},
      {{VK_F4, VK_HOME, VK_RETURN, VK_RETURN}, true, 0},
      {{VK_DOWN, VK_ESCAPE}, false, 1},
  };
  for (const TCase& C : Cases) {
    int Index = 1;
    WhileOpen({[&](TKVQueryForm&) {
      for (const WORD K : C.Keys)
        QueueKey(K);
    }});
    // The value written back into Index is checked only after the modal call has returned.
    EXPECT_EQ(KVSelectQuery("Farbe", "Welche Farbe?", Items, Index), C.Expected);
    EXPECT_EQ(Index, C.Index);
    EXPECT_EQ(Screen->FormCount(), 1);
  }
}

} // namespace
