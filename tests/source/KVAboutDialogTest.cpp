// The about box driven through the headless screen: the title-only box of a program without
// version information in both styles, lines hidden with their captions, the comment beside or
// below the button, the two links, the title, the icon, and the form freed on every path.

#include "KVAbout.h"
#include "KVDialogs.h"
#include "KVRoutines.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace kv;

namespace {

using kv::backend::Event;

// What the open about form shows, taken after its first paint.
struct TShown {
  String Caption;
  // The checks on these two read the button's 25-pixel height and an 8-pixel margin into the box:
  // ClientHeight is expected to equal OkTop + 25 + 8.
  int OkTop = 0, ClientHeight = 0;
  bool ProductL = false, VersionL = false, Copyright = false, Homepage = false, Email = false;
  bool Comment = false, Bevel = false;
  String Product, HomepageText, HomepageUrl, EmailText, EmailUrl;
  // Starts true, so when the form never showed and Show returns an empty TShown, the check in
  // LinksAndTitle that expects false fails as well.
  bool EmailNewWindow = true;
  int CommentTop = 0, ProductLeft = 0;
  bool HasIcon = false;
};

// Copies what the dialog's controls show into a TShown. It must run while the form is modal,
// inside the input hook, because Show expects the form freed once Execute returns.
TShown Look(TKVAboutDlg& Dlg) {
  TShown S;
  S.Caption = Dlg.Caption();
  S.OkTop = Dlg.OKBtn->Top();
  S.ClientHeight = Dlg.ClientHeight();
  S.ProductL = Dlg.ProductL->Visible();
  S.VersionL = Dlg.VersionL->Visible() || Dlg.AppVersionL->Visible();
  S.Copyright = Dlg.LegalCopyrightL->Visible() || Dlg.AppCopyrightL->Visible();
  S.Homepage = Dlg.HomepageL->Visible();
  // Each caption label is expected to share visibility with its value label, so only one of each
  // pair is recorded.
  EXPECT_EQ(Dlg.HomepageL->Visible(), Dlg.AppHomepageL->Visible());
  S.Email = Dlg.EmailL->Visible();
  EXPECT_EQ(Dlg.EmailL->Visible(), Dlg.AppEmailL->Visible());
  S.Comment = Dlg.AppCommentL->Visible();
  S.Bevel = Dlg.Bevel1->Visible();
  S.Product = Dlg.AppProductnameL->Caption();
  S.HomepageText = Dlg.AppHomepageL->Caption();
  S.HomepageUrl = Dlg.AppHomepageL->Url();
  S.EmailText = Dlg.AppEmailL->Caption();
  S.EmailUrl = Dlg.AppEmailL->Url();
  S.EmailNewWindow = Dlg.AppEmailL->NewWindow();
  S.CommentTop = Dlg.AppCommentL->Top();
  S.ProductLeft = Dlg.AppProductnameL->Left();
  // True only when the icon image holds a graphic and that graphic is not empty.
  S.HasIcon = Dlg.AppIconImg->Picture()->Graphic() != nullptr &&
              !Dlg.AppIconImg->Picture()->Graphic()->Empty();
  return S;
}

class AboutDialog : public FormFixture {
protected:
  void SetUp() override {
    // The dialog component is created with the fixture's Form as its owner; nothing in this
    // fixture deletes it.
    FormFixture::SetUp();
    About = new TKVAboutDialog(Form);
  }
  void TearDown() override {
    // Cleared before the base teardown, so a hook whose lambda captured a finished test's locals
    // cannot be called later.
    Application->OnNeedInput = nullptr;
    FormFixture::TearDown();
  }

  // Runs Execute, looks at the form once it has painted, then closes it with Enter.
  TShown Show() {
    std::optional<TShown> Shown;
    // The hook runs when the application waits for input. It acts on the first wait while an about
    // form is modal, then queues Enter so that the modal loop ends; it returns true only when it
    // queued those keys.
    Application->OnNeedInput = [&]() {
      auto* Dlg = dynamic_cast<TKVAboutDlg*>(Application->ModalForm());
      // Once Shown holds a value, later waits in the same Execute pass through, so Enter is queued
      // only once.
      if (Dlg == nullptr || Shown) return false;
      EXPECT_EQ(KVAboutDlg, Dlg);
      Shown = Look(*Dlg);
      Queue(Event::KeyDown(VK_RETURN, {}));
      Queue(Event::KeyUp(VK_RETURN, {}));
      return true;
    };
    About->Execute();
    // Reset here because the hook captures the local Shown, which ends when Show returns.
    Application->OnNeedInput = nullptr;
    EXPECT_TRUE(Shown) << "the form was shown";
    EXPECT_EQ(KVAboutDlg, nullptr) << "the form is freed";
    // Gives a default TShown when the form never showed, so the caller's checks fail instead of
    // reading an empty optional.
    return Shown.value_or(TShown{});
  }

  TKVAboutDialog* About = nullptr;
};

TEST_F(AboutDialog, WithoutVersionInformationOnlyTheTitleShows) {
  // The test program carries no version information.
  EXPECT_FALSE(About->HasVersionInfo());
  EXPECT_EQ(About->Homepage(), "");
  EXPECT_EQ(About->Email(), "");
  EXPECT_EQ(About->Info(), "");
  EXPECT_EQ(About->DialogStyle(), dsModern);
  Application->SetTitle("About Test");
  // Created after SetTitle, so the dialog under test is one made after the application title
  // changed; the title then shows as the product name.
  auto* Fresh = new TKVAboutDialog(Form);
  About = Fresh;

  for (const TKVAboutDlgStyle Style : {dsClassic, dsModern}) {
    SCOPED_TRACE(Style == dsClassic ? "classic" : "modern");
    About->SetDialogStyle(Style);
    const TShown S = Show();
    EXPECT_EQ(S.Caption, "Info");
    EXPECT_EQ(S.Product, "About Test");
    EXPECT_EQ(S.OkTop, 56);
    // With no other lines, the button sits at 56 and the client area is 89 high: 56 + 25 + 8.
    EXPECT_EQ(S.ClientHeight, 89);
    EXPECT_EQ(S.ProductL, Style == dsClassic);
    // The product caption label shows only in the classic style, where the name starts at 144; in
    // the modern style the name moves left to 56.
    EXPECT_EQ(S.ProductLeft, Style == dsClassic ? 144 : 56);
    EXPECT_FALSE(S.VersionL);
    EXPECT_FALSE(S.Copyright);
    EXPECT_FALSE(S.Homepage);
    EXPECT_FALSE(S.Email);
    EXPECT_FALSE(S.Comment);
    EXPECT_FALSE(S.Bevel);
  }
}

TEST_F(AboutDialog, EachLineShowsOnlyWithItsValue) {
  struct Case {
    const char* What;
    String Homepage, Email, Info;
    bool Homepage_, Email_, Comment_;
  };
  const Case Cases[] = {
      {"homepage alone", "www.example.org", "", "", true, false, false},
      {"e-mail alone", "", "team@example.org", "", false, true, false},
      {"comment alone", "", "", "A note", false, false, true},
      {"all three", "http://example.org", "team@example.org", "A note", true, true, true},
      {"a secure homepage", "https://example.org", "", "", true, false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // Every case sets all three values, so nothing carries over from the previous case.
    About->SetHomepage(C.Homepage);
    About->SetEmail(C.Email);
    About->SetInfo(C.Info);
    const TShown S = Show();
    EXPECT_EQ(S.Homepage, C.Homepage_);
    EXPECT_EQ(S.Email, C.Email_);
    EXPECT_EQ(S.Comment, C.Comment_);
    EXPECT_EQ(S.Bevel, C.Comment_) << "the etched line goes with the comment";
    // Any extra line makes the box taller than the 89 of the title-only box.
    EXPECT_GT(S.ClientHeight, 89);
  }
}

TEST_F(AboutDialog, CommentBesideOrBelowTheButton) {
  About->SetInfo("Short");
  TShown S = Show();
  EXPECT_EQ(S.OkTop, S.CommentTop) << "a short comment leaves the button beside it";
  EXPECT_EQ(S.ClientHeight, S.OkTop + 25 + 8);

  About->SetInfo("A comment long enough to reach across the whole box, under the button and "
                 "on to a further line");
  S = Show();
  // A long comment wraps, so the button must start more than 13 pixels below the comment's top.
  EXPECT_GT(S.OkTop, S.CommentTop + 13) << "a long comment pushes the button below";
  EXPECT_EQ(S.ClientHeight, S.OkTop + 25 + 8);
}

TEST_F(AboutDialog, LinksAndTitle) {
  About->SetHomepage("www.example.org");
  About->SetEmail("team@example.org");
  About->SetTitle("About the demo");
  TShown S = Show();
  EXPECT_EQ(S.Caption, "About the demo");
  EXPECT_EQ(S.HomepageText, "www.example.org");
  EXPECT_EQ(S.HomepageUrl, "http://www.example.org");
  EXPECT_EQ(S.EmailText, "team@example.org");
  EXPECT_EQ(S.EmailUrl, "mailto:team@example.org");
  EXPECT_FALSE(S.EmailNewWindow) << "e-mail opens through the desktop's opener";
}

TEST_F(AboutDialog, InvalidHomepageRaisesWithTheFormFreed) {
  About->SetHomepage("example.org");
  // Counting the application's components before and after proves the partly built form did not
  // stay behind.
  const int Before = Application->ComponentCount();
  bool Shown = false;
  Application->OnNeedInput = [&]() {
    Shown = true;
    return false;
  };
  try {
    About->Execute();
    ADD_FAILURE() << "Execute returned";
  } catch (const KVException& E) {
    EXPECT_EQ(E.Message(), "'example.org' is not a valid linkaddress.");
  }
  EXPECT_FALSE(Shown);
  EXPECT_EQ(KVAboutDlg, nullptr);
  EXPECT_EQ(Application->ComponentCount(), Before);
  EXPECT_EQ(Application->ModalForm(), nullptr);
}

// The look at a few points: the icon's picture top-left, the etched line above the comment
// (shadow over highlight), the e-mail link in its link colour, the form's face elsewhere.
TEST_F(AboutDialog, LooksAtAFewPoints) {
  // The application icon is saved and restored because the test paints over it. EXPECT does not
  // return early, so the restore after Execute still runs when a check inside the hook fails.
  TIcon Saved;
  Saved.Assign(Application->Icon());
  Application->Icon()->Bitmap()->SetSize(32, 32);
  Application->Icon()->Bitmap()->Canvas()->Brush()->SetColor(clRed);
  Application->Icon()->Bitmap()->Canvas()->FillRect(Rect(0, 0, 32, 32));
  Application->Icon()->Bitmap()->Canvas()->Brush()->SetColor(clLime);
  // The icon is a red 32 x 32 square with a lime 24 x 24 square inset by 4. Drawn at 8, 8, the
  // point 18, 18 falls in the lime part. The point 9, 9 falls in the red border, which shows as
  // the form's face.
  Application->Icon()->Bitmap()->Canvas()->FillRect(Rect(4, 4, 28, 28));
  About->SetEmail("team@example.org");
  About->SetInfo("A note");
  bool Looked = false;
  Application->OnNeedInput = [&]() {
    auto* Dlg = dynamic_cast<TKVAboutDlg*>(Application->ModalForm());
    if (Dlg == nullptr || Looked) return false;
    Looked = true;
    const auto At = [Dlg](int X, int Y) { return static_cast<TColor>(Dlg->Surface().At(X, Y)); };
    // The icon at 8, 8; its bottom-left pixel (red) is the colour left out.
    EXPECT_EQ(At(8 + 10, 8 + 10), clLime);
    EXPECT_EQ(At(8 + 1, 8 + 1), static_cast<TColor>(ColorToRGB(clBtnFace)));
    const int Line = Dlg->Bevel1->Top();
    // The etched line is two rows: shadow on the bevel's top row and highlight one row below.
    EXPECT_EQ(At(20, Line), static_cast<TColor>(ColorToRGB(clBtnShadow)));
    EXPECT_EQ(At(20, Line + 1), static_cast<TColor>(ColorToRGB(clBtnHighlight)));
    // Counts pure blue pixels inside the e-mail label; more than 20 shows the text was drawn in
    // the link colour.
    int Blue = 0;
    const TRect Mail = Dlg->AppEmailL->BoundsRect();
    for (int Y = Mail.top; Y < Mail.bottom; ++Y)
      for (int X = Mail.left; X < Mail.right; ++X)
        Blue += At(X, Y) == clBlue;
    EXPECT_GT(Blue, 20) << "the e-mail address is drawn in the link colour";
    Queue(Event::KeyDown(VK_RETURN, {}));
    Queue(Event::KeyUp(VK_RETURN, {}));
    return true;
  };
  About->Execute();
  Application->Icon()->Assign(&Saved);
  EXPECT_TRUE(Looked);
}

TEST_F(AboutDialog, TheApplicationIconShowsInTheBox) {
  TIcon Saved;
  Saved.Assign(Application->Icon());
  // Only the size of the icon's bitmap is set; the test expects the icon image then to hold a
  // graphic that is not empty.
  Application->Icon()->Bitmap()->SetSize(32, 32);
  const TShown S = Show();
  Application->Icon()->Assign(&Saved);
  EXPECT_TRUE(S.HasIcon);
}

} // namespace
