// The demo's search and replace buttons: the dialog components in the form description with
// their designer positions, and DialogText going through both dialogs.

#include "KVSearch.h"
#include "Streaming.h"
#include "TypInfo.h"
#include "Unit1.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::KeyModifiers;

// Each test opens its own TForm1, and DialogText is cleared both before and after it, so a value
// one test leaves cannot reach the next.
class DemoDialogsTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    DialogText.clear();
    Demo = NewForm<TForm1>(nullptr);
    Demo->Show();
    Process();
  }
  void TearDown() override {
    DialogText.clear();
    FormFixture::TearDown();
  }

  // Passes the steps to WhileModal, typed on TKVFindForm, which is the form both the search and
  // the replace dialogs show in these tests.
  void WhileOpen(std::vector<std::function<void(TKVFindForm&)>> Steps) {
    WhileModal(std::move(Steps));
  }

  TForm1* Demo = nullptr;
};

TEST_F(DemoDialogsTest, DialogComponentsSitAtTheirDesignerPositions) {
  ASSERT_NE(Demo->KVSearchDialog1, nullptr);
  ASSERT_NE(Demo->KVReplaceDialog1, nullptr);
  // DesignInfo holds Top in the high 16 bits and Left in the low ones: (48 << 16) | 208 is Top 48,
  // Left 208, as the streamed text below also shows.
  EXPECT_EQ(Demo->KVSearchDialog1->DesignInfo(), (48 << 16) | 208);
  EXPECT_EQ(Demo->KVReplaceDialog1->DesignInfo(), (80 << 16) | 208);
  for (TKVCustomFindDialog* D : {static_cast<TKVCustomFindDialog*>(Demo->KVSearchDialog1),
                                 static_cast<TKVCustomFindDialog*>(Demo->KVReplaceDialog1)}) {
    EXPECT_EQ(D->Style(), dsEmpty);
    EXPECT_EQ(D->Range(), srWholeTxt);
    EXPECT_EQ(D->Options(), TRichSearchTypes());
  }
  const String Text = WriteComponentText(Demo);
  EXPECT_NE(Text.find("  object KVSearchDialog1: TKVSearchDialog\n    Left = 208\n    Top = 48\n"
                      "  end\n"),
            String::npos)
      << Text;
}

// Every click opens the dialog reset whatever DialogText holds; the search text comes back.
TEST_F(DemoDialogsTest, SearchButtonRunsTheSearchDialogOnDialogText) {
  DialogText = "before";
  String Shown = "?";
  // Shown records the edit's text on opening, which must be empty even though DialogText held
  // "before".
  WhileOpen({[&](TKVFindForm& Dlg) {
    Shown = Dlg.FindStrEdit->Text();
    Queue(Event::TextInput("found"));
    QueueKey(VK_RETURN);
  }});
  Click(Demo->KVButton2);
  EXPECT_EQ(Shown, "");
  EXPECT_EQ(DialogText, "found");
  // Read as a published property, the string value comes back quoted.
  EXPECT_EQ(GetPropText(Demo, "DialogText"), "'found'");
}

TEST_F(DemoDialogsTest, ReplaceButtonLeavesTheReplacementInDialogText) {
  DialogText = "before";
  WhileOpen({[&](TKVFindForm&) {
    Queue(Event::TextInput("search"));
    // The text typed after Alt+D is what ends up in DialogText.
    QueueKey('D', KeyModifiers{false, false, true});
    Queue(Event::TextInput("replace"));
    // Closing with Escape still leaves the replacement in DialogText.
    QueueKey(VK_ESCAPE);
  }});
  Click(Demo->KVButton3);
  EXPECT_EQ(DialogText, "replace");
}

} // namespace
