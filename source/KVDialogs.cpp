/*
 * Builds the search, replace and about components on top of their dialog forms. Search and replace
 * each pass two lambdas to the shared Run template. Run brackets them with Prepare and TakeBack,
 * so Style, Range and Options travel the same way for both. The about component gathers its
 * strings once in its constructor. All four classes are registered for form descriptions at
 * start-up.
 */
#include "KVDialogs.h"

#include "Forms.h"
#include "KVAbout.h"
#include "KVReplace.h"
#include "KVRoutines.h"
#include "KVSearch.h"
#include "TypInfo.h"

#include <algorithm>
#include <memory>
#include <string_view>

// ---- TKVCustomFindDialog ------------------------------------------------------------------------

namespace kv {

TKVCustomFindDialog::TKVCustomFindDialog(TComponent* AOwner) : TComponent(AOwner) {}

void TKVCustomFindDialog::Prepare(TKVFindForm* Form) {
  Form->SetDlgStyle(FStyle);
  Form->SetRange(FRange);
  Form->SetOptions(FOptions);
}

void TKVCustomFindDialog::TakeBack(TKVFindForm* Form) {
  FRange = Form->Range();
  FOptions = Form->Options();
}

template <class TDlg, class F, class W>
int TKVCustomFindDialog::Run(TDlg* Form, F Fill, W WriteBack) {
  // The guard frees the form however Execute ends; an exception skips the copying back.
  const std::unique_ptr<TDlg> Guard(Form);
  Prepare(Form);
  Fill(Form);
  // ShowModal returns only after the form has closed, so TakeBack and WriteBack read what the user
  // left in it.
  const int Result = Form->ShowModal();
  // Runs for every modal result, mrCancel included, so a cancelled dialog still overwrites Range,
  // Options and the caller's texts.
  TakeBack(Form);
  WriteBack(Form);
  return Result;
}

// ---- TKVSearchDialog ----------------------------------------------------------------------------

int TKVSearchDialog::Execute(String& FindText) {
  // Run owns the new form from here on; both lambdas capture FindText by reference, so the
  // caller's string changes only after ShowModal.
  return Run(
      NewForm<TKVSearchDlg>(Application),
      [&](TKVSearchDlg* Form) { Form->FindStrEdit->SetText(FindText); },
      [&](TKVSearchDlg* Form) { FindText = Form->FindStrEdit->Text(); });
}

// ---- TKVReplaceDialog ---------------------------------------------------------------------------

int TKVReplaceDialog::Execute(String& FindText, String& ReplaceText) {
  return Run(
      NewForm<TKVReplaceDlg>(Application),
      [&](TKVReplaceDlg* Form) {
        Form->FindStrEdit->SetText(FindText);
        Form->ReplaceStrEdit->SetText(ReplaceText);
      },
      [&](TKVReplaceDlg* Form) {
        FindText = Form->FindStrEdit->Text();
        ReplaceText = Form->ReplaceStrEdit->Text();
      });
}

// ---- TKVAboutDialog -----------------------------------------------------------------------------

TKVAboutDialog::TKVAboutDialog(TComponent* AOwner)
    : TComponent(AOwner), FVersionInfo(new TStringList) {
  // ReadVersionInfo fills FVersionInfo so that Line can find each entry at its key's position in
  // VersionKeys. A KVException leaves FHasVersionInfo false, so every Line below yields an empty
  // string.
  try {
    ReadVersionInfo(Application->ExeName(), FVersionInfo);
  } catch (const KVException&) {
    // A program without (readable) version information gets the title-only box.
    FHasVersionInfo = false;
  } catch (...) {
    // The constructor has not finished, so the destructor will not run for this object; the list
    // must be freed here before the exception leaves.
    delete FVersionInfo;
    throw;
  }
  // A line of ReadVersionInfo by its key.
  auto Line = [this](std::string_view Key) {
    // Index is the key's position in VersionKeys; a position at or past Count, for example 5 when
    // only 3 lines were read, gives an empty string.
    const auto Index = std::find(VersionKeys.begin(), VersionKeys.end(), Key) - VersionKeys.begin();
    return FHasVersionInfo && Index < FVersionInfo->Count()
               ? FVersionInfo->Strings(static_cast<int>(Index))
               : String();
  };
  // An empty ProductName falls back to the application title; Line runs twice here, once for the
  // test and once for the value.
  FProductName = Line("ProductName").empty() ? Application->Title() : Line("ProductName");
  FVersion = Line("ProductVersion");
  FCopyright = Line("LegalCopyright");
  FHomepage = Line("Homepage");
  FEmail = Line("E-mail");
  FInfo = Line("Comments");
}

TKVAboutDialog::~TKVAboutDialog() {
  delete FVersionInfo;
}

void TKVAboutDialog::Execute() {
  // The guard frees the form however Execute ends, also when a setter refuses a value.
  const std::unique_ptr<TKVAboutDlg> Form(NewForm<TKVAboutDlg>(Application));
  KVAboutDlg = Form.get();
  Form->SetTitle(FTitle);
  Form->SetProductName(FProductName);
  Form->SetVersion(FVersion);
  Form->SetCopyright(FCopyright);
  Form->SetHomepage(FHomepage);
  Form->SetEmail(FEmail);
  Form->SetComment(FInfo);
  Form->DlgStyle = FDialogStyle;
  Form->SetPosition(poScreenCenter);
  Form->ShowModal();
}

// ---- Published properties -----------------------------------------------------------------------

void RegisterKVDialogs() {
  // The static local runs the lambda only on the first call, so start-up and any later call by a
  // program register each class once.
  static const bool Done = [] {
    RegisterKVTypes();
    // The last argument of each property is its default, the same as the field initialisers:
    // dsEmpty, srWholeTxt and an empty option set.
    RegisterClass<TKVCustomFindDialog>()
        .Enum("Style", &TKVCustomFindDialog::Style, &TKVCustomFindDialog::SetStyle, dsEmpty)
        .Enum("Range", &TKVCustomFindDialog::Range, &TKVCustomFindDialog::SetRange, srWholeTxt)
        .Set("Options", &TKVCustomFindDialog::Options, &TKVCustomFindDialog::SetOptions,
             TRichSearchTypes());
    RegisterClass<TKVSearchDialog>();
    RegisterClass<TKVReplaceDialog>();
    RegisterClass<TKVAboutDialog>()
        .Str("Title", &TKVAboutDialog::Title, &TKVAboutDialog::SetTitle)
        .Str("Homepage", &TKVAboutDialog::Homepage, &TKVAboutDialog::SetHomepage)
        .Str("Email", &TKVAboutDialog::Email, &TKVAboutDialog::SetEmail)
        .Str("Info", &TKVAboutDialog::Info, &TKVAboutDialog::SetInfo)
        .Enum("DialogStyle", &TKVAboutDialog::DialogStyle, &TKVAboutDialog::SetDialogStyle,
              dsModern);
    return true;
  }();
  (void)Done;
}

namespace {
// Initialising this namespace-scope constant calls RegisterKVDialogs during static initialisation,
// before main runs.
const bool RegisteredAtStartUp = (RegisterKVDialogs(), true);
} // namespace

} // namespace kv
