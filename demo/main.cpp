// The demo program.
//
//   kvdemo                      shows the demo window; without a display it draws the window
//                               headless into kvdemo.png instead
//   kvdemo --script FILE        runs a script on the window (headless unless KV_BACKEND=sdl)
//   kvdemo --screenshot FILE    saves the window's client area after its first paint, then ends
//   kvdemo --help, --version    the usage, the version

#include "Forms.h"
#include "Resources.h"
#include "ScriptCommands.h"
#include "Unit1.h"

#include <cstdlib>
#include <iostream>
#include <optional>

using namespace kv;

namespace {

struct TOptions {
  String Script;
  String Screenshot;
};

constexpr const char* UsageText =
    "usage: kvdemo [--script FILE | --screenshot FILE]\n       kvdemo --help | --version\n";

int Usage() {
  std::cerr << UsageText;
  return kv::script::ecScriptError;
}

// --help and --version: what they print goes to standard output. Nothing when Arg is neither.
std::optional<int> AnswerInfoOption(const String& Arg) {
  if (Arg == "--help")
    std::cout << UsageText
              << "\nShows every component of the KV Library on one window. Without a display it "
                 "draws\nthe window into kvdemo.png. Exit codes: 0 done, 1 the program could not "
                 "go on, 2 wrong\nusage or a script that cannot run, 3 an expectation of the "
                 "script that failed, 4 the\nscript's commands were not all run (a window still "
                 "waiting for input when the\nscript is over, or the program ended before the "
                 "script did), 64 KV_BACKEND names no\nbackend, 69 KV_BACKEND=sdl and no window "
                 "can open.\n";
  else if (Arg == "--version")
    std::cout << "kvdemo (KV Library) " KV_VERSION "\n";
  else
    return std::nullopt;
  return std::cout.flush() ? 0 : 1;
}

bool ParseOptions(int argc, char** argv, TOptions& Options) {
  for (int I = 1; I < argc; ++I) {
    const String Arg = argv[I];
    String* Value = Arg == "--script"       ? &Options.Script
                    : Arg == "--screenshot" ? &Options.Screenshot
                                            : nullptr;
    // Each option once, each with a value: an empty one would silently mean no option.
    if (Value == nullptr || I + 1 >= argc || !Value->empty() || *argv[I + 1] == '\0') return false;
    *Value = argv[++I];
  }
  return Options.Script.empty() || Options.Screenshot.empty();
}

// The demo's own icon (resources/mainicon.png, compiled into the program) goes into
// Application.Icon, which the windows and the about box show.
void LoadDemoIcon() {
  const auto Data = kv::FindResource("ICON", "MAINICON");
  if (!Data) throw EResNotFound("Resource MAINICON not found");
  Application->Icon()->LoadFromBytes(*Data);
}

// Runs the loop until the window has been painted once, saves it, and ends.
int SaveFirstPaint(const String& Path) {
  kv::script::TCommand Shot;
  Shot.Kind = kv::script::TCommandKind::Screenshot;
  Shot.Text = Path;
  return kv::script::RunScript({Shot}, std::cout, std::cerr, kv::script::TAfterScript::EndProgram);
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 2)
    if (const auto Code = AnswerInfoOption(argv[1])) return *Code;
  TOptions Options;
  if (!ParseOptions(argc, argv, Options)) return Usage();
  // A script runs headless unless a window system was asked for by name.
  if (!Options.Script.empty()) setenv("KV_BACKEND", "headless", 0);

  try {
    Application->Initialize();
    Application->SetTitle("KV Library Demo");
    LoadDemoIcon();
    Application->CreateForm(Form1);
    if (!Options.Script.empty()) return kv::script::RunScriptFile(Options.Script);
    if (!Options.Screenshot.empty()) return SaveFirstPaint(Options.Screenshot);
    if (!Application->Backend().Interactive()) {
      const String Path = "kvdemo.png";
      const int Code = SaveFirstPaint(Path);
      if (Code == 0)
        std::cout << "No display: the demo window was drawn headless into " << Path << std::endl;
      if (!std::cout) {
        std::cerr << "kvdemo: the output cannot be written\n";
        return 1;
      }
      return Code;
    }
    Application->Run();
  } catch (const std::exception& E) {
    std::cerr << "kvdemo: " << E.what() << '\n';
    return 1;
  }
  return 0;
}
