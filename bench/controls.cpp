// The memo and the list box with a hundred thousand lines and items on the headless screen:
// what a keystroke costs a user, repaint included. Typing stays well under a millisecond because
// an edit changes one line and repaints the rows that show; the list box paints only its
// visible rows.

#include "Forms.h"
#include "StdCtrls.h"
#include "backend/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace kv;

namespace {

using kv::backend::Event;

constexpr int Lines = 100000;

// A shown form on a fresh headless screen with one control of class T, focused.
template <class T> T* ShownControl(TForm*& Form, int Width, int Height) {
  kv::backend::Install(std::make_unique<kv::backend::HeadlessBackend>());
  Form = new TForm(nullptr);
  Form->SetBounds(100, 80, Width + 40, Height + 40);
  auto* Control = new T(Form);
  Control->SetParent(Form);
  Control->SetBounds(10, 10, Width, Height);
  Form->Show();
  Control->SetFocus();
  Application->ProcessMessages();
  return Control;
}

String NotesText() {
  String Text;
  for (int I = 0; I < Lines; ++I)
    Text += "Line " + std::to_string(I) + " of the notes, with a few words to wrap\n";
  return Text;
}

void Keystroke(const Event& E) {
  Application->Backend().PushEvent(E);
  Application->ProcessMessages();
}

// Typing a character and taking it back with Backspace in the middle of the text, each handled
// and painted: items are keystrokes.
void BM_MemoTyping(benchmark::State& State) {
  TForm* Form = nullptr;
  auto* Memo = ShownControl<TMemo>(Form, 300, 200);
  Memo->SetWordWrap(State.range(0) != 0);
  Memo->SetScrollBars(ssVertical);
  Memo->SetText(NotesText());
  Memo->SetCaretPos(Point(10, Lines / 2));
  Application->ProcessMessages();
  for (auto _ : State) {
    Keystroke(Event::TextInput("x"));
    Keystroke(Event::KeyDown(VK_BACK));
  }
  State.SetItemsProcessed(State.iterations() * 2);
  delete Form;
}
BENCHMARK(BM_MemoTyping)->Arg(1)->Arg(0)->ArgName("WordWrap")->Unit(benchmark::kMicrosecond);

// Moving the caret a row down and up again.
void BM_MemoCaretDownUp(benchmark::State& State) {
  TForm* Form = nullptr;
  auto* Memo = ShownControl<TMemo>(Form, 300, 200);
  Memo->SetScrollBars(ssVertical);
  Memo->SetText(NotesText());
  Memo->SetCaretPos(Point(10, Lines / 2));
  Application->ProcessMessages();
  for (auto _ : State) {
    Keystroke(Event::KeyDown(VK_DOWN));
    Keystroke(Event::KeyDown(VK_UP));
  }
  State.SetItemsProcessed(State.iterations() * 2);
  delete Form;
}
BENCHMARK(BM_MemoCaretDownUp)->Unit(benchmark::kMicrosecond);

// Setting the whole text and painting it once: the lines are wrapped and counted once.
void BM_MemoLoad(benchmark::State& State) {
  TForm* Form = nullptr;
  auto* Memo = ShownControl<TMemo>(Form, 300, 200);
  Memo->SetScrollBars(ssVertical);
  const String Text = NotesText();
  for (auto _ : State) {
    Memo->SetText(Text);
    Application->ProcessMessages();
  }
  delete Form;
}
BENCHMARK(BM_MemoLoad)->Unit(benchmark::kMillisecond);

// Selecting the next item and the one before, and jumping to the ends, in a list of a hundred
// thousand items: each key handled and painted.
void BM_ListBoxKeys(benchmark::State& State) {
  TForm* Form = nullptr;
  auto* List = ShownControl<TListBox>(Form, 200, 300);
  List->Items()->BeginUpdate();
  for (int I = 0; I < Lines; ++I)
    List->Items()->Add("Item " + std::to_string(I));
  List->Items()->EndUpdate();
  List->SetItemIndex(Lines / 2);
  Application->ProcessMessages();
  const WORD Keys[] = {VK_DOWN, VK_UP, VK_END, VK_HOME};
  for (auto _ : State)
    for (WORD Key : Keys)
      Keystroke(Event::KeyDown(Key));
  State.SetItemsProcessed(State.iterations() * 4);
  delete Form;
}
BENCHMARK(BM_ListBoxKeys)->Unit(benchmark::kMicrosecond);

// Turning the wheel over the list: three rows a notch, down and up.
void BM_ListBoxWheel(benchmark::State& State) {
  TForm* Form = nullptr;
  auto* List = ShownControl<TListBox>(Form, 200, 300);
  for (int I = 0; I < Lines; ++I)
    List->Items()->Add("Item " + std::to_string(I));
  List->SetTopIndex(Lines / 2);
  Application->ProcessMessages();
  const TPoint Centre = List->ClientToScreen(Point(100, 150));
  for (auto _ : State) {
    Keystroke(Event::MouseWheel(-120, POINT{Centre.x, Centre.y}));
    Keystroke(Event::MouseWheel(120, POINT{Centre.x, Centre.y}));
  }
  State.SetItemsProcessed(State.iterations() * 2);
  delete Form;
}
BENCHMARK(BM_ListBoxWheel)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
