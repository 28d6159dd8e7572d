#pragma once
// The demo's main form: every component of the library on one tool window, the controls in
// their default look on the left, a button per dialog component and a Close button on the
// right. Its layout lives in Unit1.dfm.

#include "ExtCtrls.h"
#include "Forms.h"
#include "KVButtons.h"
#include "KVDialogs.h"
#include "KVEdits.h"
#include "KVLabels.h"
#include "KVMiscCtrl.h"

using namespace kv;

class TForm1 : public TForm {
  KV_CLASS(TForm1, TForm)
public:
  using TForm::TForm;

  // Published fields, bound by name when the form description is read, in the order the
  // form's designer declared them.
  TPanel* Panel1 = nullptr;
  TPanel* Panel2 = nullptr;
  TKVButton* KVButton1 = nullptr;
  TKVGradButton* KVGradButton1 = nullptr;
  TKVNumEdit* KVNumEdit1 = nullptr;
  TKVLabel* KVLabel1 = nullptr;
  TKVUrlLabel* KVUrlLabel1 = nullptr;
  TKVSplitter* KVSplitter1 = nullptr;
  TKVSearchDialog* KVSearchDialog1 = nullptr;
  TKVReplaceDialog* KVReplaceDialog1 = nullptr;
  TKVAboutDialog* KVAboutDialog1 = nullptr;
  TKVLabel* KVLabel2 = nullptr;
  TKVLabel* KVLabel3 = nullptr;
  TKVButton* KVButton2 = nullptr;
  TKVButton* KVButton3 = nullptr;
  TKVButton* KVButton4 = nullptr;
  TKVLabel* KVLabel4 = nullptr;
  TKVLabel* KVLabel5 = nullptr;
  TKVButton* KVButton5 = nullptr;

  // Published methods: the click handlers of the four buttons on the right.
  void KVButton2Click(TObject* Sender);
  void KVButton3Click(TObject* Sender);
  void KVButton4Click(TObject* Sender);
  void KVButton5Click(TObject* Sender);

  // The unit's DialogText, published so that scripts can read what the dialogs wrote back.
  String DialogTextValue() const;
  void SetDialogTextValue(const String& Value);
};

// The one text the demo hands to the search and replace dialogs; it keeps its last value for
// the whole run.
extern String DialogText;

extern TForm1* Form1;
