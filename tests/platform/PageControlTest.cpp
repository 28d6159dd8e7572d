// The page control: the classic tab look (as the classic platform draws a 170 x 100 tab control
// with the tabs "Eins", "Zwei" and "Drei", tests/data/classic/commonctrls.png at 220,10 of its
// client area), changing pages by mouse, keys and script, scrolling tabs, the pages' list, and
// descriptions with pages and status bar panels.

#include "PageControl.h"
#include "ComCtrls.h"
#include "ScriptCommands.h"
#include "StdEdit.h"
#include "Streaming.h"
#include "TypInfo.h"
#include "support/FormFixture.h"

#include <memory>
#include <sstream>

using namespace kv;

namespace {

class PageControlTest : public FormFixture {
protected:
  TPageControl* NewPages(int Width = 170, std::vector<String> Captions = {"Eins", "Zwei", "Drei"},
                         const String& Name = "PageControl1",
                         const String& SheetName = "TabSheet") {
    auto* P = new TPageControl(Form);
    P->SetParent(Form);
    P->SetName(Name);
    P->SetBounds(220, 10, Width, 100);
    for (std::size_t I = 0; I < Captions.size(); ++I) {
      auto* Sheet = new TTabSheet(Form);
      Sheet->SetName(SheetName + IntToStr(static_cast<long long>(I + 1)));
      Sheet->SetCaption(Captions[I]);
      Sheet->SetPageControl(P);
    }
    P->OnChanging = [this, P](TObject*, bool& Allow) {
      Log += Format("changing from %d;", P->ActivePageIndex());
      Allow = AllowChange;
    };
    P->OnChange = [this, P](TObject*) { Log += Format("change to %d;", P->ActivePageIndex()); };
    return P;
  }
  TColor At(TPageControl* P, int X, int Y) { return Pixel(P->Left() + X, P->Top() + Y); }
  int CountColour(TPageControl* P, const TRect& R, TColor Colour) {
    int Count = 0;
    for (int Y = R.top; Y < R.bottom; ++Y)
      for (int X = R.left; X < R.right; ++X)
        Count += At(P, X, Y) == static_cast<TColor>(ColorToRGB(Colour)) ? 1 : 0;
    return Count;
  }

  String Log;
  bool AllowChange = true;
};

TEST_F(PageControlTest, LooksAsTheClassicTabsDo) {
  TPageControl* P = NewPages();
  ASSERT_EQ(P->TabHeight(), 17) << "the default font's line and four pixels";
  EXPECT_EQ(P->TabRect(0), Rect(2, 2, 56, 19));
  EXPECT_EQ(P->TabRect(1), Rect(56, 2, 110, 19));
  EXPECT_EQ(P->TabRect(2), Rect(110, 2, 164, 19));
  EXPECT_EQ(P->ActiveTabRect(), Rect(0, 0, 58, 20));
  EXPECT_EQ(P->DisplayRect(), Rect(2, 21, 168, 98));
  EXPECT_EQ(P->Pages(0)->BoundsRect(), P->DisplayRect());
  EXPECT_FALSE(P->ShowsScrollArrows());
  const struct {
    int X, Y;
    TColor Expected;
  } Points[] = {
      // The active tab, two pixels larger and open to the page.
      {0, 0, clBtnFace},
      {1, 1, clBtnHighlight},
      {2, 0, clBtnHighlight},
      {55, 0, clBtnHighlight},
      {56, 0, clBtnFace},
      {0, 2, clBtnHighlight},
      {56, 1, cl3DDkShadow},
      {56, 2, clBtnShadow},
      {57, 2, cl3DDkShadow},
      {0, 19, clBtnHighlight},
      {1, 19, clBtnFace},
      {30, 19, clBtnFace},
      {56, 19, clBtnShadow},
      {57, 19, cl3DDkShadow},
      // The other tabs, their left edges under the active one.
      {58, 2, clBtnHighlight},
      {107, 2, clBtnHighlight},
      {108, 2, clBtnFace},
      {108, 3, cl3DDkShadow},
      {108, 4, clBtnShadow},
      {109, 4, cl3DDkShadow},
      {109, 3, clBtnFace},
      {110, 3, clBtnFace},
      {111, 3, clBtnHighlight},
      {110, 4, clBtnHighlight},
      {110, 18, clBtnHighlight},
      {112, 2, clBtnHighlight},
      {163, 18, cl3DDkShadow},
      {164, 10, clBtnFace},
      // The page's frame.
      {58, 19, clBtnHighlight},
      {168, 19, clBtnHighlight},
      {169, 19, cl3DDkShadow},
      {168, 20, clBtnShadow},
      {167, 20, cl3DLight},
      {0, 50, clBtnHighlight},
      {1, 50, cl3DLight},
      {168, 50, clBtnShadow},
      {169, 50, cl3DDkShadow},
      {0, 98, clBtnHighlight},
      {1, 98, clBtnShadow},
      {0, 99, cl3DDkShadow},
      {169, 99, cl3DDkShadow},
  };
  for (const auto& Pt : Points)
    EXPECT_EQ(At(P, Pt.X, Pt.Y), static_cast<TColor>(ColorToRGB(Pt.Expected)))
        << Pt.X << "," << Pt.Y;
  // The captions are centred in their tabs, the active one a pixel higher.
  const auto HasText = [&](int Left, int Right, int Top, int Bottom) {
    return CountColour(P, Rect(Left, Top, Right, Bottom), clWindowText) > 0;
  };
  EXPECT_TRUE(HasText(60, 106, 5, 16));
  EXPECT_FALSE(HasText(58, 66, 3, 18)) << "Zwei stands in the middle";
  EXPECT_TRUE(HasText(3, 55, 2, 15));
  EXPECT_FALSE(HasText(3, 55, 15, 19));
}

TEST_F(PageControlTest, MouseKeysAndEventsChangePages) {
  TPageControl* P = NewPages();
  auto* Edit = new TEdit(Form);
  Edit->SetParent(P->Pages(0));
  auto* Second = new TEdit(Form);
  Second->SetParent(P->Pages(1));
  EXPECT_TRUE(P->Pages(0)->Visible());
  EXPECT_FALSE(P->Pages(1)->Visible());

  // A click on a tab: OnChanging first, then the page, then OnChange; the focus on the tabs.
  MoveTo(P, 80, 10);
  Press();
  Release();
  EXPECT_EQ(P->ActivePage(), P->Pages(1));
  EXPECT_TRUE(P->Focused());
  EXPECT_EQ(Log, "changing from 0;change to 1;");
  EXPECT_FALSE(P->Pages(0)->Visible());
  EXPECT_TRUE(P->Pages(1)->Visible());

  // Left and Right with the focus on the tabs stop at the ends.
  Log.clear();
  for (const WORD K : {VK_RIGHT, VK_RIGHT, VK_LEFT, VK_LEFT, VK_LEFT})
    Key(K);
  EXPECT_EQ(P->ActivePageIndex(), 0);
  EXPECT_EQ(Log, "changing from 1;change to 2;changing from 2;change to 1;changing from 1;"
                 "change to 0;");

  // Ctrl+Tab from a control on a page goes round, and the focus goes to the new page.
  Edit->SetFocus();
  Log.clear();
  Key(VK_TAB, {.Ctrl = true});
  EXPECT_EQ(P->ActivePageIndex(), 1);
  EXPECT_TRUE(Second->Focused());
  Key(VK_TAB, {.Shift = true, .Ctrl = true});
  EXPECT_TRUE(Edit->Focused());
  Key(VK_TAB, {.Shift = true, .Ctrl = true});
  EXPECT_EQ(P->ActivePageIndex(), 2);
  EXPECT_TRUE(P->Focused()) << "a page without controls leaves the focus on the tabs";
  Key(VK_TAB, {.Ctrl = true});
  EXPECT_EQ(P->ActivePageIndex(), 0);
  // A hidden tab is passed over, and OnChanging may refuse.
  P->Pages(1)->SetTabVisible(false);
  Key(VK_TAB, {.Ctrl = true});
  EXPECT_EQ(P->ActivePageIndex(), 2);
  AllowChange = false;
  Log.clear();
  Key(VK_TAB, {.Ctrl = true});
  EXPECT_EQ(P->ActivePageIndex(), 2);
  EXPECT_EQ(Log, "changing from 2;");
  // From code, no event fires.
  Log.clear();
  P->SetActivePageIndex(0);
  EXPECT_EQ(Log, "");
}

TEST_F(PageControlTest, TabsThatDoNotFitScroll) {
  TPageControl* P = NewPages(170, {"Eins", "Zwei", "Drei", "Vier"});
  ASSERT_TRUE(P->ShowsScrollArrows());
  EXPECT_EQ(P->ScrollArrowRect(false), Rect(138, 2, 154, 18));
  EXPECT_EQ(P->ScrollArrowRect(true), Rect(154, 2, 170, 18));
  // The right button can scroll, the left one cannot yet: black arrow against grey.
  const TRect Less = P->ScrollArrowRect(false), More = P->ScrollArrowRect(true);
  EXPECT_GT(CountColour(P, More, clBtnText), 0);
  EXPECT_EQ(CountColour(P, Less, clBtnText), 0);
  EXPECT_GT(CountColour(P, Less, clGrayText), 0);
  EXPECT_EQ(P->PageIndexAt(150, 10), -1) << "the arrows cover the tab under them";
  MoveTo(P, 162, 10);
  Press();
  Release();
  EXPECT_EQ(P->FirstTabIndex(), 1);
  EXPECT_EQ(P->TabRect(0), TRect{});
  EXPECT_EQ(P->TabRect(1), Rect(2, 2, 56, 19));
  EXPECT_GT(CountColour(P, Less, clBtnText), 0);
  EXPECT_EQ(P->ActivePageIndex(), 0) << "scrolling leaves the page";
  // Going to a page scrolls its tab into sight.
  P->SetActivePageIndex(3);
  EXPECT_EQ(P->FirstTabIndex(), 2);
  EXPECT_LE(P->TabRect(3).right, 138);
  P->SetActivePageIndex(0);
  EXPECT_EQ(P->FirstTabIndex(), 0);
  // Wide enough, the arrows go.
  P->SetWidth(300);
  EXPECT_FALSE(P->ShowsScrollArrows());
}

TEST_F(PageControlTest, PagesComeGoAndMove) {
  TPageControl* P = NewPages();
  TTabSheet* First = P->Pages(0);
  TTabSheet* Third = P->Pages(2);
  EXPECT_EQ(P->PageCount(), 3);
  EXPECT_THROW(P->Pages(3), EListError);
  EXPECT_THROW(P->SetActivePageIndex(5), EListError);
  Third->SetPageIndex(0);
  EXPECT_EQ(P->Pages(0), Third);
  EXPECT_EQ(First->PageIndex(), 1);
  // The page after the active one that goes takes its place.
  P->SetActivePage(First);
  delete First;
  EXPECT_EQ(P->PageCount(), 2);
  EXPECT_EQ(P->ActivePageIndex(), 1);
  EXPECT_TRUE(P->ActivePage()->Visible());
  // A page of another control cannot be made active; one moved over can.
  TPageControl* Other = NewPages(170, {"X"}, "PageControl2", "OtherSheet");
  EXPECT_THROW(P->SetActivePage(Other->Pages(0)), EInvalidOperation);
  TTabSheet* Moved = Other->Pages(0);
  Moved->SetPageControl(P);
  EXPECT_EQ(Other->PageCount(), 0);
  EXPECT_EQ(Other->ActivePage(), nullptr);
  P->SetActivePage(Moved);
  EXPECT_EQ(Moved->PageIndex(), 2);
  // The page control goes with its pages; the form must not keep them.
  delete P;
  EXPECT_EQ(Form->FindComponent("TabSheet3"), nullptr);
}

TEST_F(PageControlTest, ScriptsClickAndPressKeys) {
  NewPages();
  Application->OnException = nullptr;
  std::ostringstream Out, Err;
  EXPECT_EQ(script::RunScript(script::ParseScript("click PageControl1 80 10\n"
                                                  "expect PageControl1.ActivePage TabSheet2\n"
                                                  "key Ctrl+Tab\n"
                                                  "expect PageControl1.ActivePage TabSheet3\n"
                                                  "key Left\n"
                                                  "expect PageControl1.ActivePage TabSheet2\n"),
                              Out, Err),
            0)
      << Err.str();
}

// A form with a page control of three pages, one of its tabs hidden and the second active, and a
// status bar with panels, written, read back and written again.
class PagesDescribedForm : public TForm {
  KV_CLASS(PagesDescribedForm, TForm)
public:
  using TForm::TForm;
};

const bool PagesFormRegistered = [] {
  RegisterClass<PagesDescribedForm>();
  return true;
}();

TEST_F(PageControlTest, DescriptionsKeepPagesAndPanels) {
  const String Text = "object Form2: PagesDescribedForm\n"
                      "  object PageControl1: TPageControl\n"
                      "    Left = 8\n"
                      "    Top = 8\n"
                      "    Width = 200\n"
                      "    Height = 120\n"
                      "    ActivePage = TabSheet2\n"
                      "    object TabSheet1: TTabSheet\n"
                      "      Caption = 'Eins'\n"
                      "    end\n"
                      "    object TabSheet2: TTabSheet\n"
                      "      Caption = 'Zwei'\n"
                      "      object Edit1: TEdit\n"
                      "      end\n"
                      "    end\n"
                      "    object TabSheet3: TTabSheet\n"
                      "      Caption = 'Drei'\n"
                      "      TabVisible = False\n"
                      "    end\n"
                      "  end\n"
                      "  object StatusBar1: TStatusBar\n"
                      "    Panels = <\n"
                      "      item\n"
                      "        Text = 'Zeile 1'\n"
                      "        Width = 100\n"
                      "      end\n"
                      "      item\n"
                      "        Alignment = taCenter\n"
                      "        Bevel = pbRaised\n"
                      "      end\n"
                      "      item\n"
                      "      end>\n"
                      "  end\n"
                      "end\n";
  std::unique_ptr<TComponent> Read(TReader::ReadNew(Text));
  auto* Pages = static_cast<TPageControl*>(Read->FindComponent("PageControl1"));
  ASSERT_NE(Pages, nullptr);
  EXPECT_EQ(Pages->PageCount(), 3);
  EXPECT_EQ(Pages->ActivePageIndex(), 1);
  EXPECT_FALSE(Pages->Pages(0)->Visible());
  EXPECT_TRUE(Pages->Pages(1)->Visible());
  EXPECT_FALSE(Pages->Pages(2)->TabVisible());
  EXPECT_EQ(Pages->Pages(1)->BoundsRect(), Pages->DisplayRect());
  auto* Bar = static_cast<TStatusBar*>(Read->FindComponent("StatusBar1"));
  ASSERT_EQ(Bar->PanelCount(), 3);
  EXPECT_EQ(Bar->Panels(0)->Text(), "Zeile 1");
  EXPECT_EQ(Bar->Panels(0)->Width(), 100);
  EXPECT_EQ(Bar->Panels(1)->Alignment(), taCenter);
  EXPECT_EQ(Bar->Panels(1)->Bevel(), pbRaised);
  EXPECT_EQ(Bar->Panels(2)->Width(), 50);

  const String Once = WriteComponentText(Read.get());
  EXPECT_NE(Once.find("    ActivePage = TabSheet2\n"), String::npos) << Once;
  EXPECT_NE(Once.find("    Panels = <\n      item\n        Text = 'Zeile 1'\n        Width = 100\n"
                      "      end\n      item\n        Alignment = taCenter\n        Bevel = "
                      "pbRaised\n      end\n      item\n      end>\n"),
            String::npos)
      << Once;
  EXPECT_EQ(Once.find("\n      Visible = "), String::npos) << "the page control shows its pages";
  EXPECT_EQ(Once.find("PageIndex"), String::npos);
  std::unique_ptr<TComponent> Again(TReader::ReadNew(Once));
  EXPECT_EQ(WriteComponentText(Again.get()), Once);

  // Without panels, the status bar writes none; reading "<>" empties the collection.
  Bar->ClearPanels();
  EXPECT_EQ(WriteComponentText(Read.get()).find("Panels"), String::npos);
  SetPropText(Again.get(), "StatusBar1.Panels", "<>");
  EXPECT_EQ(static_cast<TStatusBar*>(Again->FindComponent("StatusBar1"))->PanelCount(), 0);
}

TEST_F(PageControlTest, BadDescriptionsNameLineAndProperty) {
  const struct {
    const char* Body;
    const char* Message;
  } Cases[] = {
      {"  Panels = <\n    item\n      Colour = 1\n    end>\n",
       "Line 4, column 7: Unknown property \"Colour\" of TStatusPanel"},
      {"  Panels = <\n    item\n      Width = 'wide'\n    end>\n",
       "Line 4, column 15: Invalid value for property \"Width\": integer expected"},
      {"  Panels = <\n    item\n      Bevel = pbDeep\n    end>\n",
       "Line 4, column 15: Unknown value \"pbDeep\""},
      {"  Panels = 5\n", "Line 2, column 12: Invalid value for property \"Panels\": collection"},
      {"  SimpleText = <>\n", "Line 2, column 16: Invalid value for property \"SimpleText\""},
  };
  for (const auto& C : Cases) {
    const String Text = String("object StatusBar1: TStatusBar\n") + C.Body + "end\n";
    try {
      std::unique_ptr<TComponent> Read(TReader::ReadNew(Text, nullptr, "bar.dfm"));
      ADD_FAILURE() << "read without error: " << C.Body;
    } catch (const EReadError& E) {
      EXPECT_NE(E.Message().find(C.Message), String::npos) << E.Message();
      EXPECT_NE(E.Message().find("(in bar.dfm)"), String::npos) << E.Message();
    }
  }
  // The active page must be a page, and a page of this control.
  const String NotAPage = "object Form2: PagesDescribedForm\n"
                          "  object PageControl1: TPageControl\n"
                          "    ActivePage = Edit1\n"
                          "  end\n"
                          "  object Edit1: TEdit\n"
                          "  end\n"
                          "end\n";
  EXPECT_THROW(std::unique_ptr<TComponent>(TReader::ReadNew(NotAPage)), EReadError);
}

} // namespace
