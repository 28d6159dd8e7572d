#pragma once
// KVAbout: the about form that TKVAboutDialog (KVDialogs) shows.
//
// Its layout lives in KVAbout.dfm. FormCreate gives the caption labels their texts from the
// library's text table and copies the application's icon; the setters fill the value lines
// and the two links. The form lays itself out when it is shown and again when a setter changes
// a line while it is showing: lines whose value is empty are hidden with their caption, the rest
// move up, and the head of the box follows DlgStyle. Painting only draws what the layout left.

#include "ExtCtrls.h"
#include "Forms.h"
#include "KVLabels.h"
#include "KVTypes.h"
#include "StdCtrls.h"

namespace kv {

class TKVAboutDlg : public TForm {
  KV_CLASS(TKVAboutDlg, TForm)
public:
  using TForm::TForm;
  ~TKVAboutDlg() override;

  // Published fields, bound by name when the form description is read.
  TBevel* Bevel1 = nullptr;
  TLabel* ProductL = nullptr;
  TLabel* VersionL = nullptr;
  TLabel* HomepageL = nullptr;
  TLabel* EmailL = nullptr;
  TLabel* LegalCopyrightL = nullptr;
  TImage* AppIconImg = nullptr;
  TKVUrlLabel* AppHomepageL = nullptr;
  TKVUrlLabel* AppEmailL = nullptr;
  TLabel* AppCopyrightL = nullptr;
  TKVLabel* AppProductnameL = nullptr;
  TKVLabel* AppVersionL = nullptr;
  TKVLabel* AppCommentL = nullptr;
  TButton* OKBtn = nullptr;

  // The head of the box, set before the form is shown.
  TKVAboutDlgStyle DlgStyle = dsClassic;

  // The published handler, named in the form description.
  void FormCreate(TObject* Sender);

  // An empty title keeps the caption the form has.
  void SetTitle(const String& Value);
  void SetProductName(const String& Value);
  void SetVersion(const String& Value);
  void SetCopyright(const String& Value);
  // Shows Value and links it; raises KVException for an address without a known prefix.
  void SetHomepage(const String& Value);
  // Shows Value and links it as "mailto:" plus Value.
  void SetEmail(const String& Value);
  // Shows Value, wrapped across the width of the form from the label's left edge.
  void SetComment(const String& Value);

protected:
  // Lays the form out before it first paints. The window is already placed, from the size the
  // description gives, so a centred box keeps that place.
  void DoShow() override;

private:
  // Hides the lines without a value, places the rest below the head of the box and fits the
  // form's height to them. Only what differs is set, so running it again changes nothing.
  void LayOut();
  // LayOut when the form is showing; before that DoShow does it once with everything set.
  void LayOutIfShowing();
  // Both lay out the head of the box and return the running position below it.
  int LayoutClassic();
  int LayoutModern();
  // The running position below the head when it has no version line.
  int BelowIcon() const;
};

// The about form while TKVAboutDialog::Execute has it open; nullptr otherwise.
extern TKVAboutDlg* KVAboutDlg;

} // namespace kv
