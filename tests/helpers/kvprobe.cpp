// A small program that holds a real window in a given state, for the black-box tests that
// check what happens to a program in that state (tests/cli/sdl_lost_display.sh).
//
//   kvprobe loop    a window and the application's message loop
//   kvprobe modal   a second window shown modally over the first
//   kvprobe menu    a popup menu open over the window
//   kvprobe kinds   beside the (sizeable) window a dialog box and a tool window, not modal
//   kvprobe combo   a combo box of three items at 20, 20 of the window's client area (140 wide)
//   kvprobe script FORM SCRIPT
//                   the form of a description file, driven by a script on whichever backend
//                   runs; what the script prints comes out as it runs (so its last print
//                   tells a test that it is through), then the user takes over; exits with
//                   the script's code when it fails
//
// It prints "ready MODE" once the state is reached and the program waits for input.

#include "Forms.h"
#include "Menus.h"
#include "StandardClasses.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "script/ScriptCommands.h"

#include <iostream>

using namespace kv;

namespace {

int Usage() {
  std::cerr << "usage: kvprobe loop|modal|menu|kinds|combo\n"
               "       kvprobe script FORM SCRIPT\n";
  return 2;
}

int RunDescribedForm(const String& FormPath, const String& ScriptPath) {
  std::vector<kv::script::TCommand> Commands;
  if (const int Code = kv::script::LoadScriptFile(ScriptPath, Commands, std::cerr); Code != 0)
    return Code;
  RegisterPlatformClasses();
  Application->Initialize();
  auto* Form = dynamic_cast<TCustomForm*>(TReader::ReadNew(ReadTextFile(FormPath), Application));
  if (Form == nullptr) {
    std::cerr << "kvprobe: " << FormPath << " describes no form\n";
    return 1;
  }
  Form->Show();
  Application->ProcessMessages();
  return kv::script::RunScript(Commands, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 4 && String(argv[1]) == "script") {
    try {
      return RunDescribedForm(argv[2], argv[3]);
    } catch (const std::exception& E) {
      std::cerr << "kvprobe: " << E.what() << '\n';
      return 1;
    }
  }
  const String Mode = argc == 2 ? argv[1] : "";
  if (Mode != "loop" && Mode != "modal" && Mode != "menu" && Mode != "kinds" && Mode != "combo")
    return Usage();
  const auto Ready = [&Mode](TObject*) { std::cout << "ready " << Mode << std::endl; };
  try {
    Application->Initialize();
    TForm* Main = nullptr;
    Application->CreateForm(Main);
    Main->SetCaption("KV probe");
    Main->SetBounds(100, 100, 320, 200);
    Main->Show();
    Application->ProcessMessages();
    if (Mode == "modal") {
      auto* Dialog = NewForm<TForm>(Application);
      Dialog->SetCaption("KV probe dialog");
      Dialog->SetBounds(150, 150, 200, 120);
      Dialog->OnShow = Ready;
      Dialog->ShowModal();
    } else if (Mode == "menu") {
      auto* Menu = new TPopupMenu(Main);
      auto* Item = new TMenuItem(Menu);
      Item->SetCaption("Item");
      Menu->Items()->Add(Item);
      Menu->OnPopup = Ready;
      Menu->Popup(160, 160);
    } else if (Mode == "combo") {
      auto* Combo = new TComboBox(Main);
      Combo->SetParent(Main);
      Combo->SetBounds(20, 20, 140, 21);
      for (const char* Item : {"One", "Two", "Three"})
        Combo->Items()->Add(Item);
      Combo->SetItemIndex(0);
      Application->ProcessMessages();
      Ready(Main);
    } else if (Mode == "kinds") {
      const auto Show = [](TFormBorderStyle Style, const char* Caption, int Left) {
        auto* Form = NewForm<TForm>(Application);
        Form->SetBorderStyle(Style);
        Form->SetCaption(Caption);
        Form->SetBounds(Left, 400, 200, 120);
        Form->Show();
      };
      Show(bsDialog, "KV probe dialog box", 100);
      Show(bsToolWindow, "KV probe tool window", 400);
      Application->ProcessMessages();
      Ready(Main);
    } else {
      Ready(Main); // the window is painted; the loop waits for input next
    }
    Application->Run();
  } catch (const std::exception& E) {
    std::cerr << "kvprobe: " << E.what() << '\n';
    return 1;
  }
  return 0;
}
