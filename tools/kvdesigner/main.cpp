// kvdesigner: the visual form designer.
//
//   kvdesigner [FILE.dfm] [--plugin LIB.so]... [--script SCRIPT | --screenshot OUT.png]
//   kvdesigner --help | --version
//
// Opens FILE (or a new form) in the designing state beside the designer's window. --plugin
// loads a shared library whose classes register themselves when it loads (a static object in
// it calls RegisterClass<T>()); they appear in the palette's group of user components.
// --script drives the designer as the script says (headless unless KV_BACKEND names another
// backend); when its commands are over the designer closes as its window does, so a form with
// unsaved changes asks first: a script that leaves such a form answers by closing the designer
// itself (Ctrl+Q) and choosing in SaveChangesDialog. --screenshot draws the designed form after
// its first paint into OUT.png and ends.

#include "DesignerForm.h"
#include "KVLibrary.h"
#include "ScriptCommands.h"
#include "ToolOutput.h"

#include <cstdlib>
#include <dlfcn.h>
#include <iostream>
#include <optional>

using namespace kv;

namespace {

struct TOptions {
  String File;
  String Script;
  String Screenshot;
  std::vector<String> Plugins;
};

constexpr const char* UsageText =
    "usage: kvdesigner [FILE.dfm] [--plugin LIB.so]... [--script SCRIPT | --screenshot OUT.png]\n"
    "       kvdesigner --help | --version\n";

int Usage() {
  std::cerr << UsageText;
  return kv::script::ecScriptError;
}

bool ParseOptions(const std::vector<String>& Args, TOptions& Options) {
  for (std::size_t I = 0; I < Args.size(); ++I) {
    const String& Arg = Args[I];
    if (Arg == "--plugin" && I + 1 < Args.size() && !Args[I + 1].empty()) {
      Options.Plugins.push_back(Args[++I]);
      continue;
    }
    String* Value = Arg == "--script"       ? &Options.Script
                    : Arg == "--screenshot" ? &Options.Screenshot
                                            : nullptr;
    if (Value == nullptr) {
      // The one argument that is no option is the file; a second one is a slip.
      if (Arg.empty() || Arg[0] == '-' || !Options.File.empty()) return false;
      Options.File = Arg;
      continue;
    }
    // Each option once, each with a value: an empty one would silently mean no option.
    if (I + 1 >= Args.size() || !Value->empty() || Args[I + 1].empty()) return false;
    *Value = Args[++I];
  }
  return Options.Script.empty() || Options.Screenshot.empty();
}

// Loads the plug-ins; their classes register themselves as they load.
bool LoadPlugins(const std::vector<String>& Plugins) {
  for (const String& Path : Plugins)
    if (dlopen(Path.c_str(), RTLD_NOW | RTLD_GLOBAL) == nullptr) {
      const char* Error = dlerror();
      std::cerr << "kvdesigner: " << kv::tools::Escaped(Error ? Error : Path.c_str()) << '\n';
      return false;
    }
  return true;
}

// The end of a script closes the designer as its window's close box would. Headless, nothing is
// left to answer the question about unsaved changes, so the run fails and names it.
int FinishScript(kv::designer::TDesignerForm& Designer) {
  if (Designer.Closed()) return kv::script::ecDone;
  const String Question = Designer.SaveChangesQuestion();
  try {
    Designer.Close();
  } catch (const EInvalidOperation&) {
    std::cerr << "kvdesigner: the script ended while the designer asks \""
              << kv::tools::Escaped(Question) << "\"\n";
    return kv::script::ecStarved;
  }
  return kv::script::ecDone;
}

} // namespace

int main(int argc, char** argv) {
  const std::vector<String> Args(argv + 1, argv + argc);
  if (Args.size() == 1 && Args[0] == "--help") {
    std::cout << UsageText
              << "\nDesigns forms: places components from the palette on the form, moves and "
                 "sizes them,\nsets their properties in the inspector and saves the form's "
                 "description. Exit codes:\n0 done, 1 the program could not go on, 2 wrong usage "
                 "or a script that cannot run,\n3 an expectation of the script that failed, 4 "
                 "the script's commands were not all run.\n";
    return kv::tools::FinishOutput("kvdesigner", 0, 1);
  }
  if (Args.size() == 1 && Args[0] == "--version") {
    std::cout << "kvdesigner (KV Library) " KV_VERSION "\n";
    return kv::tools::FinishOutput("kvdesigner", 0, 1);
  }
  TOptions Options;
  if (!ParseOptions(Args, Options)) return Usage();
  if (!Options.Script.empty() || !Options.Screenshot.empty()) setenv("KV_BACKEND", "headless", 0);

  RegisterKVLibrary();
  kv::designer::NoteBuiltInClasses();
  if (!LoadPlugins(Options.Plugins)) return 1;
  try {
    Application->Initialize();
    Application->SetTitle("KV Designer");
    kv::designer::TDesignerForm* Designer = nullptr;
    Application->CreateForm(Designer);
    Designer->Show();
    if (Options.File.empty())
      Designer->NewFile();
    else if (!Designer->OpenFile(Options.File)) {
      // A description that cannot be read opens nothing: the message says why, with its line.
      std::cerr << "kvdesigner: " << kv::tools::Escaped(Designer->StatusText()) << '\n';
      Designer->NewFile();
      if (!Options.Screenshot.empty()) return 1;
    }
    if (!Options.Script.empty()) {
      const int Code = kv::script::RunScriptFile(Options.Script);
      return Code == kv::script::ecDone ? FinishScript(*Designer) : Code;
    }
    if (!Options.Screenshot.empty()) {
      kv::script::TCommand Shot;
      Shot.Kind = kv::script::TCommandKind::Screenshot;
      Shot.Text = Options.Screenshot;
      return kv::script::RunScript({Shot}, std::cout, std::cerr,
                                   kv::script::TAfterScript::EndProgram);
    }
    Application->Run();
  } catch (const std::exception& E) {
    std::cerr << "kvdesigner: " << kv::tools::Escaped(E.what()) << '\n';
    return 1;
  }
  return 0;
}
