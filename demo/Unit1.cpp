#include "Unit1.h"

#include "TypInfo.h"

String DialogText;
TForm1* Form1 = nullptr;

// The dialog buttons open their dialogs once the form holds the dialog components; until then
// a click on them changes nothing.
void TForm1::KVButton2Click(TObject*) {}

void TForm1::KVButton3Click(TObject*) {}

void TForm1::KVButton4Click(TObject*) {}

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
      .Field("KVLabel1", &TForm1::KVLabel1)
      .Field("KVUrlLabel1", &TForm1::KVUrlLabel1)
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
      .Method("KVButton5Click", &TForm1::KVButton5Click);
  return true;
}();

} // namespace
