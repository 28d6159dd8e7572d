// kvform: checks, normalizes and renders form descriptions.
//
//   kvform check FILE                         "ok", or the error with its line and column
//   kvform normalize FILE                     the description as the library writes it
//   kvform render FILE -o OUT.png [--script S]
//                                             builds the form headless, runs the script if
//                                             one is given, and saves the form's picture
//
// --dpi N reads the description as a screen of N pixels per inch would (24 to 960; without it
// KV_DPI, else 96): a Scaled form written at another resolution is scaled to it, normalize then
// writes it at N, and render draws it at N, device scale included.
//
// With --design every command reads the description as the form designer does, with every
// component in the designing state, so design-time behaviour (a gradient button's presets)
// acts.
//
// Every class of the library is known. The root's own class (a program's TForm1) usually is
// not: it stands in as a plain form that keeps the class name, and the event handlers the
// description names become methods that do nothing.
//
// --help prints the usage on standard output, --version the version.
//
// check accepts only what normalize can write and what the reader takes back, so a form that
// passes check also passes normalize and render. Files must be regular files (a pipe or a
// device is refused before it is read), a description at most 128 MB (TReader::MaxTextSize)
// with at most 131072 components, a script at most 1 MB. Messages show file names and other
// text from files with their control characters escaped.
//
// Exit codes: 0 done, 1 a description that cannot be read (or a file that cannot be written,
// standard output included), 2 wrong usage or a script that cannot run, 3 an expectation of
// the script that failed.

#include "FormParser.h"
#include "FormStandIn.h"
#include "Forms.h"
#include "KVLibrary.h"
#include "ScriptCommands.h"
#include "Streaming.h"
#include "ToolOutput.h"
#include "TypInfo.h"
#include "backend/Dpi.h"
#include "text/Utf8.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <sys/stat.h>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

using namespace kv;

namespace {

// The component tree of a description file, owned by the application. A designer's tree hangs
// from an owner in the designing state, which every component inserted below it takes on.
TComponent* Load(const String& Path, bool Design) {
  // One parse serves the stand-in and the reader: a large description costs it once.
  kv::form::TObjectNode Tree = TReader::Parse(ReadTextFile(Path), Path);
  kv::tools::StandInForUnknownRoot(Tree);
  TComponent* Owner = Application;
  if (Design) {
    Owner = new TComponent(Application);
    Owner->SetDesigning(true);
  }
  return TReader::ReadNew(Tree, Owner, Path);
}

int Check(const String& Path, bool Design) {
  TComponent* Root = Load(Path, Design);
  // What normalize would write must fit the reader's limits too (characters written as codes
  // take more room than they held): check says so now rather than normalize later. Only its
  // size is needed, so the text is not kept.
  try {
    TWriter::WrittenSize(Root);
  } catch (...) {
    delete Root;
    throw;
  }
  delete Root;
  std::cout << "ok\n";
  return 0;
}

int Normalize(const String& Path, bool Design) {
  TComponent* Root = Load(Path, Design);
  const String Text = WriteComponentText(Root);
  delete Root;
  std::cout << Text;
  return 0;
}

int Render(const String& Path, const String& Out, const String& ScriptPath, bool Design) {
  auto* Form = dynamic_cast<TCustomForm*>(Load(Path, Design));
  if (Form == nullptr) throw EReadError(Format("%s describes no form", Path));
  std::vector<kv::script::TCommand> Commands;
  if (!ScriptPath.empty())
    if (const int Code = kv::script::LoadScriptFile(ScriptPath, Commands, std::cerr); Code != 0)
      return Code;
  // The picture is the program's own step, not a line of the script.
  kv::script::TCommand Shot;
  Shot.Kind = kv::script::TCommandKind::Screenshot;
  Shot.Text = Out;
  Commands.push_back(Shot);
  Form->Show();
  const int Code = kv::script::RunScript(Commands, std::cout, std::cerr);
  if (Code == 0) std::cout << "rendered " << text::Printable(Out) << '\n';
  return Code;
}

// A description becomes many small objects, about ten bytes of them for each byte of text, and
// on a fresh heap a good part of reading it goes into the first touch of each new page (in a
// virtual machine twice over). The heap is therefore grown ahead, once, by what the file
// will need, and that stretch is offered to the kernel for large pages; where those are off or
// the stretch cannot be had, nothing changes but the speed. The heap is not handed back to the
// system while the program runs, since a stretch given back and taken again would lose the
// advice.
void PrepareHeapFor(const String& Path) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  struct stat Info {};
  if (stat(Path.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode)) return;
  constexpr std::int64_t LargePage = 2 << 20, Least = 8 << 20, Most = std::int64_t{1} << 30;
  const std::int64_t Ahead = std::clamp<std::int64_t>(std::int64_t{Info.st_size} * 12, Least, Most);
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(Most));
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TOP_PAD, static_cast<int>(Ahead));
  const auto Before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // A block larger than the space left at the top makes the heap grow by the block and the pad.
  // Called through a pointer the compiler cannot see through, which would drop an allocation
  // that is freed unused.
  void* (*volatile Allocate)(std::size_t) = std::malloc;
  void* Probe = Allocate(256 << 10);
  const auto After = reinterpret_cast<std::uintptr_t>(sbrk(0));
  std::free(Probe);
  const std::uintptr_t Begin =
      (Before + LargePage - 1) & ~static_cast<std::uintptr_t>(LargePage - 1);
  if (After > Begin) madvise(reinterpret_cast<void*>(Begin), After - Begin, MADV_HUGEPAGE);
#else
  (void)Path;
#endif
}

constexpr const char* UsageText =
    "usage: kvform check FILE [--design] [--dpi N]\n"
    "       kvform normalize FILE [--design] [--dpi N]\n"
    "       kvform render FILE -o OUT.png [--script SCRIPT] [--design] [--dpi N]\n"
    "       kvform --help | --version\n";

// A message that names a place in the description also goes out in the form editors and
// build tools jump from, FILE:LINE:COLUMN: before the message itself.
String WithEditorPlace(const String& File, const String& Message) {
  int Line = 0, Column = 0, Length = 0;
  if (std::sscanf(Message.c_str(), "Line %d, column %d:%n", &Line, &Column, &Length) == 2 &&
      Length > 0)
    return Format("%s:%d:%d: %s", File, Line, Column, Message);
  return Message;
}

int Usage() {
  std::cerr << UsageText;
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  const std::vector<String> Args(argv + 1, argv + argc);
  if (Args.size() == 1 && Args[0] == "--help") {
    std::cout << UsageText
              << "\nChecks, normalizes and renders form descriptions. Exit codes: 0 done, 1 a "
                 "description\nthat cannot be read or a file that cannot be written, 2 wrong "
                 "usage or a script that\ncannot run, 3 an expectation of the script that "
                 "failed.\n";
    return std::cout.flush() ? 0 : 1;
  }
  if (Args.size() == 1 && Args[0] == "--version") {
    std::cout << "kvform (KV Library) " KV_VERSION "\n";
    return std::cout.flush() ? 0 : 1;
  }
  if (Args.size() < 2) return Usage();
  const String& Command = Args[0];
  const String& File = Args[1];
  String Out, ScriptPath, Dpi;
  bool Design = false;
  for (std::size_t I = 2; I < Args.size(); ++I) {
    if (Args[I] == "--design") {
      // Given twice is a slip like any other repeated option.
      if (Design) return Usage();
      Design = true;
      continue;
    }
    String* Value = Args[I] == "-o"         ? &Out
                    : Args[I] == "--script" ? &ScriptPath
                    : Args[I] == "--dpi"    ? &Dpi
                                            : nullptr;
    // Each option once, each with a value: an empty one would silently mean no option.
    if (Value == nullptr || I + 1 >= Args.size() || !Value->empty() || Args[I + 1].empty())
      return Usage();
    *Value = Args[++I];
  }
  const std::optional<int> Resolution = kv::backend::ParsePixelsPerInch(Dpi);
  if (!Dpi.empty() && !Resolution) return Usage();
  // The forms are built in memory only, whatever display there is.
  setenv("KV_BACKEND", "headless", 1);
  PrepareHeapFor(File);
  RegisterKVLibrary();
  int Code = 0;
  try {
    Application->Initialize();
    if (Resolution) Screen->SetPixelsPerInch(*Resolution);
    const bool FileOnly = Out.empty() && ScriptPath.empty();
    if (Command == "check" && FileOnly)
      Code = Check(File, Design);
    else if (Command == "normalize" && FileOnly)
      Code = Normalize(File, Design);
    else if (Command == "render" && !Out.empty())
      Code = Render(File, Out, ScriptPath, Design);
    else
      return Usage();
  } catch (const Exception& E) {
    // Messages name files and quote descriptions: nothing in them may steer the terminal, and
    // a zero byte in them is shown, not cut at.
    std::cerr << text::Printable(WithEditorPlace(File, E.Message())) << '\n';
    Code = 1;
  } catch (const std::exception& E) {
    std::cerr << text::Printable(E.what()) << '\n';
    Code = 1;
  }
  // Lost output is a failure: "normalize a.dfm > new && mv new a.dfm" must not lose a form.
  return kv::tools::FinishOutput("kvform", Code, 1);
}
