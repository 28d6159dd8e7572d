#include "Unit1.h"

#include "TypInfo.h"

using namespace kv;

String DialogText;
TForm1* Form1 = nullptr;

// The search text the user leaves in the dialog comes back in DialogText; the modal result is of
// no interest to the demo.
void TForm1::KVButton2Click(TObject*) {
  KVSearchDialog1->Execute(DialogText);
}

// The one variable goes in as both texts, so it ends up holding the replacement text.
void TForm1::KVButton3Click(TObject*) {
  KVReplaceDialog1->Execute(DialogText, DialogText);
}

// The about box fills itself from the program's version information.
void TForm1::KVButton4Click(TObject*) {
  KVAboutDialog1->Execute();
}

String TForm1::DialogTextValue() const {
  return DialogText;
}

void TForm1::SetDialogTextValue(const String& Value) {
  DialogText = Value;
}

// Closing the main form ends the program.
void TForm1::KVButton5Click(TObject*) {
  Close();
}

namespace {

const bool Registered = [] {
  RegisterClass<TForm1>()
      .Field("Panel1", &TForm1::Panel1)
      .Field("Panel2", &TForm1::Panel2)
      .Field("KVButton1", &TForm1::KVButton1)
      .Field("KVGradButton1", &TForm1::KVGradButton1)
      .Field("KVNumEdit1", &TForm1::KVNumEdit1)
      .Field("KVLabel1", &TForm1::KVLabel1)
      .Field("KVUrlLabel1", &TForm1::KVUrlLabel1)
      .Field("KVSplitter1", &TForm1::KVSplitter1)
      .Field("KVSearchDialog1", &TForm1::KVSearchDialog1)
      .Field("KVReplaceDialog1", &TForm1::KVReplaceDialog1)
      .Field("KVAboutDialog1", &TForm1::KVAboutDialog1)
      .Field("KVLabel2", &TForm1::KVLabel2)
      .Field("KVLabel3", &TForm1::KVLabel3)
      .Field("KVButton2", &TForm1::KVButton2)
      .Field("KVButton3", &TForm1::KVButton3)
      .Field("KVButton4", &TForm1::KVButton4)
      .Field("KVLabel4", &TForm1::KVLabel4)
      .Field("KVLabel5", &TForm1::KVLabel5)
      .Field("KVButton5", &TForm1::KVButton5)
      .Method("KVButton2Click", &TForm1::KVButton2Click)
      .Method("KVButton3Click", &TForm1::KVButton3Click)
      .Method("KVButton4Click", &TForm1::KVButton4Click)
      .Method("KVButton5Click", &TForm1::KVButton5Click)
      .Str("DialogText", &TForm1::DialogTextValue, &TForm1::SetDialogTextValue)
      .Stored([](TForm1*) { return false; });
  return true;
}();

} // namespace
