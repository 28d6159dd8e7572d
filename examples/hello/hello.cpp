// A first program with the KV Library: a form described in MainForm.dfm, with a button whose
// click handler changes a label.
//
//   hello                 shows the window
//   hello --script FILE   drives it with a script instead (headless unless KV_BACKEND=sdl)

#include <kvlib/Forms.h>
#include <kvlib/KVButtons.h>
#include <kvlib/Script.h>
#include <kvlib/StdCtrls.h>
#include <kvlib/TypInfo.h>

#include <cstdlib>
#include <iostream>
#include <string>

using namespace kv;

class TMainForm : public TForm {
  KV_CLASS(TMainForm, TForm)
public:
  using TForm::TForm;

  // Bound by name when the description is read.
  TLabel* Greeting = nullptr;
  TKVButton* SayHello = nullptr;

  void SayHelloClick(TObject*) { Greeting->SetCaption("Hello, world!"); }
};

// Tells the form reader about the class, its fields and its handler.
static const bool Registered = [] {
  RegisterClass<TMainForm>()
      .Field("Greeting", &TMainForm::Greeting)
      .Field("SayHello", &TMainForm::SayHello)
      .Method("SayHelloClick", &TMainForm::SayHelloClick);
  return true;
}();

int main(int argc, char** argv) {
  const bool Scripted = argc == 3 && std::string(argv[1]) == "--script";
  if (Scripted) setenv("KV_BACKEND", "headless", 0);
  Application->Initialize();
  TMainForm* MainForm = nullptr;
  try {
    Application->CreateForm(MainForm);
  } catch (const Exception& E) {
    // A fault in the description names its file, line and column:
    //   Line 12, column 5: Unknown property "Captoin" of TLabel (in MainForm.dfm)
    std::cerr << E.Message() << '\n';
    return 1;
  }
  if (Scripted) return script::RunScriptFile(argv[2]);
  Application->Run();
  return 0;
}
