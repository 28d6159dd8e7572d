#include "KVAbout.h"

#include "KVStrRes.h"
#include "TypInfo.h"

namespace kv {

TKVAboutDlg* KVAboutDlg = nullptr;

TKVAboutDlg::~TKVAboutDlg() {
  // The global is cleared only while it still names this form, so destroying some other instance
  // leaves the open dialog's pointer intact.
  if (KVAboutDlg == this) KVAboutDlg = nullptr;
}

// The stored form carries the same texts; setting them from the table is what lets a translated
// table change every dialog at once.
void TKVAboutDlg::FormCreate(TObject*) {
  ProductL->SetCaption(KVText(SKVProductNameLabel));
  VersionL->SetCaption(KVText(SKVVersionLabel));
  LegalCopyrightL->SetCaption(KVText(SKVCopyrightLabel));
  HomepageL->SetCaption(KVText(SKVHomepageLabel));
  EmailL->SetCaption(KVText(SKVEmailLabel));
  OKBtn->SetCaption(KVText(SKVOKButton));
  SetTitle(KVText(SKVAboutCaption));
  AppIconImg->Picture()->Assign(Application->Icon());
}

void TKVAboutDlg::SetTitle(const String& Value) {
  if (!Value.empty() && Value != Caption()) SetCaption(Value);
}

namespace {

// Sets a value line; true when the caption changed.
bool SetLine(TControl* Line, const String& Value) {
  // Returning false for unchanged text is what lets each setter skip the layout pass.
  if (Value == Line->Caption()) return false;
  Line->SetCaption(Value);
  return true;
}

} // namespace

void TKVAboutDlg::SetProductName(const String& Value) {
  if (SetLine(AppProductnameL, Value)) LayOutIfShowing();
}

void TKVAboutDlg::SetVersion(const String& Value) {
  if (SetLine(AppVersionL, Value)) LayOutIfShowing();
}

void TKVAboutDlg::SetCopyright(const String& Value) {
  if (SetLine(AppCopyrightL, Value)) LayOutIfShowing();
}

void TKVAboutDlg::SetHomepage(const String& Value) {
  if (!SetLine(AppHomepageL, Value)) return;
  // The link is read back from the caption just set, so link and shown text stay equal.
  AppHomepageL->SetUrl(AppHomepageL->Caption());
  LayOutIfShowing();
}

void TKVAboutDlg::SetEmail(const String& Value) {
  if (!SetLine(AppEmailL, Value)) return;
  AppEmailL->SetUrl("mailto:" + AppEmailL->Caption());
  LayOutIfShowing();
}

// The label wraps at its width and takes the height of its lines.
void TKVAboutDlg::SetComment(const String& Value) {
  if (!SetLine(AppCommentL, Value)) return;
  // The label runs to the form's right client edge: with ClientWidth 400 and Left 56 it becomes
  // 344 wide.
  AppCommentL->SetWidth(ClientWidth() - AppCommentL->Left());
  LayOutIfShowing();
}

// ---- Layout -------------------------------------------------------------------------------------

int TKVAboutDlg::BelowIcon() const {
  // With the icon at top 8 and 32 high, the running position is 48.
  return AppIconImg->Top() + AppIconImg->Height() + 8;
}

// Bold captions at x 56, the plain values beside them at x 144.
int TKVAboutDlg::LayoutClassic() {
  AppProductnameL->SetParentFont(true);
  AppProductnameL->SetTextStyle(tsNone);
  ProductL->SetVisible(true);
  AppVersionL->SetTextStyle(tsNone);

  ProductL->SetTop(8);
  AppProductnameL->SetTop(8);
  int Y = 8 + AppProductnameL->Height() + 8;
  AppProductnameL->SetLeft(144);

  // LayOut has already set the value line's visibility, so its caption simply copies it.
  VersionL->SetVisible(AppVersionL->Visible());
  if (!AppVersionL->Visible()) return BelowIcon();
  VersionL->SetTop(Y);
  AppVersionL->SetTop(Y);
  Y = AppVersionL->Top() + AppVersionL->Height() + 8;
  AppVersionL->SetLeft(144);
  return Y;
}

// No captions: the product name large at x 56, the version right-aligned under it.
int TKVAboutDlg::LayoutModern() {
  AppProductnameL->SetTextStyle(tsHeavyRaised);
  // The size is set only when it differs, so a repeated layout leaves the font untouched.
  if (AppProductnameL->Font()->Size() != 12) AppProductnameL->Font()->SetSize(12);
  ProductL->SetVisible(false);
  AppVersionL->SetTextStyle(tsHeavyLowered);

  AppProductnameL->SetTop(16);
  int Y = 16 + AppProductnameL->Height() + 1;
  AppProductnameL->SetLeft(56);

  VersionL->SetVisible(false);
  if (!AppVersionL->Visible()) return BelowIcon();
  AppVersionL->SetTop(Y);
  Y = AppVersionL->Top() + AppVersionL->Height() + 8;
  // The right edges meet: with the product name at left 56 and 120 wide, a 40-wide version starts
  // at 136.
  AppVersionL->SetLeft(AppProductnameL->Left() + AppProductnameL->Width() - AppVersionL->Width());
  return Y;
}

void TKVAboutDlg::DoShow() {
  LayOut();
  inherited::DoShow();
}

void TKVAboutDlg::LayOutIfShowing() {
  if (Visible()) LayOut();
}

void TKVAboutDlg::LayOut() {
  // Visibility must be settled here, since both head layouts and every block below read it.
  AppVersionL->SetVisible(!AppVersionL->Caption().empty());
  AppCopyrightL->SetVisible(!AppCopyrightL->Caption().empty());
  LegalCopyrightL->SetVisible(AppCopyrightL->Visible());
  AppHomepageL->SetVisible(!AppHomepageL->Caption().empty());
  HomepageL->SetVisible(AppHomepageL->Visible());
  AppEmailL->SetVisible(!AppEmailL->Caption().empty());
  EmailL->SetVisible(AppEmailL->Visible());
  AppCommentL->SetVisible(!AppCommentL->Caption().empty());
  Bevel1->SetVisible(AppCommentL->Visible());

  int Y = DlgStyle == dsClassic ? LayoutClassic() : LayoutModern();
  if (AppCopyrightL->Visible()) {
    LegalCopyrightL->SetTop(Y);
    AppCopyrightL->SetTop(Y);
    Y += LegalCopyrightL->Height() + 8;
  }
  if (AppHomepageL->Visible()) {
    HomepageL->SetTop(Y);
    AppHomepageL->SetTop(Y);
    Y += HomepageL->Height() + 3;
  }
  if (AppEmailL->Visible()) {
    EmailL->SetTop(Y);
    AppEmailL->SetTop(Y);
    Y += EmailL->Height();
  }
  if (Bevel1->Visible()) {
    Y += 8;
    Bevel1->SetTop(Y);
    Y += Bevel1->Height() + 8;
  }
  if (AppCommentL->Visible()) {
    AppCommentL->SetTop(Y);
    // A comment that reaches the button pushes it below; a short one leaves it beside.
    if (AppCommentL->Left() + AppCommentL->Width() + 8 >= OKBtn->Left())
      Y += AppCommentL->Height() + 8;
  } else {
    // Without a comment, an 8-pixel gap separates the last line from the button.
    Y += 8;
  }
  OKBtn->SetTop(Y);
  // The client height is the button's bottom plus an 8-pixel margin, set only when it differs.
  if (ClientHeight() != Y + OKBtn->Height() + 8) SetClientHeight(Y + OKBtn->Height() + 8);
}

// ---- Published fields and methods ---------------------------------------------------------------

namespace {

// This runs during static initialisation; the field names and the handler name must match those in
// the form description for binding by name.
const bool Registered = [] {
  RegisterKVLabels();
  RegisterClass<TKVAboutDlg>()
      .Field("Bevel1", &TKVAboutDlg::Bevel1)
      .Field("ProductL", &TKVAboutDlg::ProductL)
      .Field("VersionL", &TKVAboutDlg::VersionL)
      .Field("HomepageL", &TKVAboutDlg::HomepageL)
      .Field("EmailL", &TKVAboutDlg::EmailL)
      .Field("LegalCopyrightL", &TKVAboutDlg::LegalCopyrightL)
      .Field("AppIconImg", &TKVAboutDlg::AppIconImg)
      .Field("AppHomepageL", &TKVAboutDlg::AppHomepageL)
      .Field("AppEmailL", &TKVAboutDlg::AppEmailL)
      .Field("AppCopyrightL", &TKVAboutDlg::AppCopyrightL)
      .Field("AppProductnameL", &TKVAboutDlg::AppProductnameL)
      .Field("AppVersionL", &TKVAboutDlg::AppVersionL)
      .Field("AppCommentL", &TKVAboutDlg::AppCommentL)
      .Field("OKBtn", &TKVAboutDlg::OKBtn)
      .Method("FormCreate", &TKVAboutDlg::FormCreate);
  return true;
}();

} // namespace

} // namespace kv
