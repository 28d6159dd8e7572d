// The demo window as a whole: every component of its description in order with its parent, the
// form class's published fields and handlers in their declared order, the tab order forwards and
// backwards, Escape from every control, and the about box behind "AboutDialog".

#include "KVAbout.h"
#include "TypInfo.h"
#include "Unit1.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::KeyModifiers;

class DemoComplete : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    MoveTo(Point(5, 5));
    // As the program does: the title first, then the form, whose about component takes the
    // title as its product name when the program has no version information.
    SavedTitle = Application->Title();
    Application->SetTitle("KV Library Demo");
    Application->CreateForm(Demo);
    Demo->Show();
    Process();
  }
  void TearDown() override {
    Application->OnNeedInput = nullptr;
    Application->SetTitle(SavedTitle);
    FormFixture::TearDown();
  }

  // The name of the control that has the focus, or "" when none of the demo's has.
  String FocusedName() const {
    for (int I = 0; I < Demo->ComponentCount(); ++I)
      if (auto* W = dynamic_cast<TWinControl*>(Demo->Components(I)); W && W->Focused())
        return W->Name();
    return "";
  }

  TForm1* Demo = nullptr;
  String SavedTitle;
};

TEST_F(DemoComplete, DescriptionHoldsEveryComponentInOrder) {
  struct Part {
    const char* Name;
    const char* Class;
    const char* Parent; // "" for the non-visual dialog components
  };
  const Part Parts[] = {
      {"KVSplitter1", "TKVSplitter", "Form1"},
      {"Panel1", "TPanel", "Form1"},
      {"KVLabel1", "TKVLabel", "Panel1"},
      {"KVUrlLabel1", "TKVUrlLabel", "Panel1"},
      {"KVLabel2", "TKVLabel", "Panel1"},
      {"KVLabel4", "TKVLabel", "Panel1"},
      {"KVLabel5", "TKVLabel", "Panel1"},
      {"KVButton1", "TKVButton", "Panel1"},
      {"KVGradButton1", "TKVGradButton", "Panel1"},
      {"KVNumEdit1", "TKVNumEdit", "Panel1"},
      {"Panel2", "TPanel", "Form1"},
      {"KVLabel3", "TKVLabel", "Panel2"},
      {"KVButton2", "TKVButton", "Panel2"},
      {"KVButton3", "TKVButton", "Panel2"},
      {"KVButton4", "TKVButton", "Panel2"},
      {"KVButton5", "TKVButton", "Panel2"},
      {"KVSearchDialog1", "TKVSearchDialog", ""},
      {"KVReplaceDialog1", "TKVReplaceDialog", ""},
      {"KVAboutDialog1", "TKVAboutDialog", ""},
  };
  ASSERT_EQ(Demo->ComponentCount(), static_cast<int>(std::size(Parts)));
  for (int I = 0; I < Demo->ComponentCount(); ++I) {
    const Part& P = Parts[I];
    const TComponent* C = Demo->Components(I);
    EXPECT_EQ(C->Name(), P.Name) << "component " << I;
    EXPECT_EQ(C->ClassName(), P.Class) << P.Name;
    const auto* Control = dynamic_cast<const TControl*>(C);
    EXPECT_EQ(Control ? Control->Parent()->Name() : String(), P.Parent) << P.Name;
  }
  // The about component sits under the other two in the designer and stores nothing else, so
  // its lines come from the program's version information.
  EXPECT_EQ(Demo->KVAboutDialog1->DesignInfo(), (112 << 16) | 208);
  EXPECT_EQ(Demo->KVAboutDialog1->Title(), "");
  EXPECT_EQ(Demo->KVAboutDialog1->DialogStyle(), dsModern);
}

TEST_F(DemoComplete, FieldsAndHandlersInTheirDeclaredOrder) {
  const TClassInfo* Info = FindClassInfo("TForm1");
  ASSERT_NE(Info, nullptr);
  std::vector<String> Fields, Methods;
  for (const TFieldInfo& F : Info->Fields)
    Fields.push_back(F.Name);
  for (const TMethodInfo& M : Info->Methods)
    Methods.push_back(M.Name);
  EXPECT_EQ(Fields, (std::vector<String>{"Panel1", "Panel2", "KVButton1", "KVGradButton1",
                                         "KVNumEdit1", "KVLabel1", "KVUrlLabel1", "KVSplitter1",
                                         "KVSearchDialog1", "KVReplaceDialog1", "KVAboutDialog1",
                                         "KVLabel2", "KVLabel3", "KVButton2", "KVButton3",
                                         "KVButton4", "KVLabel4", "KVLabel5", "KVButton5"}));
  EXPECT_EQ(Methods, (std::vector<String>{"KVButton2Click", "KVButton3Click", "KVButton4Click",
                                          "KVButton5Click"}));
  // Every field is bound to the component of its name.
  for (const TFieldInfo& F : Info->Fields)
    EXPECT_EQ(F.Get(Demo), Demo->FindComponent(F.Name)) << F.Name;
}

// Tab runs through the buttons and the edit of the left panel, then the four buttons of the
// right one, and round again; Shift+Tab runs the other way. The labels and the splitter are
// never among the stops.
TEST_F(DemoComplete, TabOrderForwardsAndBackwards) {
  const std::vector<String> Forwards = {"KVButton1", "KVGradButton1", "KVNumEdit1", "KVButton2",
                                        "KVButton3", "KVButton4",     "KVButton5"};
  ASSERT_EQ(FocusedName(), "KVButton1") << "the first tab stop has the focus when the window opens";
  for (std::size_t I = 1; I <= Forwards.size(); ++I) {
    Key(VK_TAB);
    EXPECT_EQ(FocusedName(), Forwards[I % Forwards.size()]) << "Tab number " << I;
  }
  for (std::size_t I = 1; I <= Forwards.size(); ++I) {
    Key(VK_TAB, {true, false, false});
    EXPECT_EQ(FocusedName(), Forwards[(Forwards.size() - I) % Forwards.size()])
        << "Shift+Tab number " << I;
  }
}

// Escape clicks "Close" wherever the focus is, but not with Shift, Ctrl or Alt held.
TEST_F(DemoComplete, EscapeFromEveryControlEndsTheProgram) {
  for (const KeyModifiers M : {KeyModifiers{true, false, false}, KeyModifiers{false, true, false},
                               KeyModifiers{false, false, true}}) {
    Key(VK_ESCAPE, M);
    EXPECT_FALSE(Application->Terminated()) << M.Shift << M.Ctrl << M.Alt;
  }
  for (TWinControl* W : std::initializer_list<TWinControl*>{
           Demo->KVButton1, Demo->KVGradButton1, Demo->KVNumEdit1, Demo->KVButton2, Demo->KVButton3,
           Demo->KVButton4, Demo->KVButton5}) {
    W->SetFocus();
    Process();
    Key(VK_ESCAPE);
    EXPECT_TRUE(Application->Terminated()) << W->Name();
    Application->Run(); // takes the request back
  }
}

// "AboutDialog" opens the about box over the demo; this test program carries no version
// information, so the box shows the title-only look with the application's title.
TEST_F(DemoComplete, AboutButtonShowsTheAboutBox) {
  std::optional<String> Product;
  Application->OnNeedInput = [&]() {
    auto* Dlg = dynamic_cast<TKVAboutDlg*>(Application->ModalForm());
    if (Dlg == nullptr || Product) return false;
    Product = Dlg->AppProductnameL->Caption();
    EXPECT_EQ(Dlg->Caption(), "Info");
    EXPECT_EQ(Dlg->Position(), poScreenCenter);
    Queue(Event::KeyDown(VK_ESCAPE));
    Queue(Event::KeyUp(VK_ESCAPE));
    return true;
  };
  Click(Demo->KVButton4);
  Application->OnNeedInput = nullptr;
  EXPECT_EQ(Product.value_or("not shown"), "KV Library Demo");
  EXPECT_EQ(KVAboutDlg, nullptr) << "the form is freed";
  EXPECT_FALSE(Application->Terminated()) << "Escape closed the box, not the demo";
}

} // namespace
