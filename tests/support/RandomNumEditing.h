#pragma once
// Random editing of a numeric edit box through the headless screen, shared by the property test
// and the long run in bench/. Every operation is something a user can do: type any character,
// press Delete or Backspace with any modifiers, paste random text (by Ctrl+V, Shift+Insert or the
// context menu), cut, clear, undo, move the caret or the selection with keys and the mouse. After
// each one the text must be a number of the edit's kind, or still be the text the run started
// from when that was no such number.
//
// Header only and free of GoogleTest, so a program outside the test suite can use it.

#include "Clipbrd.h"
#include "Forms.h"
#include "KVEdits.h"
#include "SysUtils.h"
#include "backend/HeadlessBackend.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <random>
#include <sstream>

using namespace kv;

namespace kv::testing {

class TRandomNumEditing {
public:
  // What a run did, by operation.
  struct TCounts {
    long long Operations = 0;
    long long Typed = 0;
    long long Deletes = 0;
    long long Pastes = 0;
    long long Cuts = 0;
    long long Undos = 0;
    long long Moves = 0;
    long long MenuCommands = 0;
    long long Restarts = 0;
    long long InvalidStarts = 0;
    long long TextChanges = 0;
  };

  TRandomNumEditing(kv::backend::HeadlessBackend& Backend, TKVNumEdit& Edit, std::uint64_t Seed)
      : FBackend(Backend), FEdit(Edit), FRandom(Seed) {}

  // Starts over with a kind, a separator and a starting text (a number or not) of their own.
  void Restart() {
    static constexpr std::array<TNumbers, 6> Kinds = {nRational, nPosFraction, nNegFraction,
                                                      nInteger,  nPosInteger,  nNegInteger};
    FEdit.SetNumbers(Kinds[Below(Kinds.size())]);
    DecimalSeparator = Chance(4) ? ',' : '.';
    // Text set below the numeric edit's own setter, so a run may start from anything.
    const String Start = Chance(3) ? Garbage() : Numberish();
    FEdit.TKVEdit::SetText(Start);
    FStart = FEdit.Text();
    FStartValid = FEdit.IsValidNumber(FStart);
    FLast = FStart;
    ++FCounts.Restarts;
    if (!FStartValid) ++FCounts.InvalidStarts;
  }

  // One random operation, described for a failure message.
  String Step() {
    ++FCounts.Operations;
    String What;
    switch (Below(20)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      What = TypeCharacter();
      break;
    case 6:
    case 7:
      What = DeleteKey();
      break;
    case 8:
    case 9:
    case 10:
      What = Paste();
      break;
    case 11:
      What = Cut();
      break;
    case 12:
      What = Undo();
      break;
    case 13:
      What = MenuCommand();
      break;
    default:
      What = Move();
      break;
    }
    if (FEdit.Text() != FLast) {
      ++FCounts.TextChanges;
      FLast = FEdit.Text();
    }
    return What;
  }

  // Empty while the rule holds; otherwise what breaks it.
  String Violation() const {
    const String Text = FEdit.Text();
    if (FEdit.IsValidNumber(Text) || (!FStartValid && Text == FStart)) return String();
    std::ostringstream Out;
    Out << "text " << Quoted(Text) << " is no number of kind " << static_cast<int>(FEdit.Numbers())
        << " with separator '" << DecimalSeparator << "' (started from " << Quoted(FStart) << ")";
    return Out.str();
  }

  const TCounts& Counts() const { return FCounts; }

private:
  using Mods = kv::backend::KeyModifiers;

  std::size_t Below(std::size_t N) {
    return std::uniform_int_distribution<std::size_t>(0, N - 1)(FRandom);
  }
  bool Chance(std::size_t OneIn) { return Below(OneIn) == 0; }

  static String Quoted(const String& S) {
    std::ostringstream Out;
    Out << '"';
    for (const char C : S.substr(0, 80)) {
      const auto B = static_cast<unsigned char>(C);
      if (B < 0x20 || B >= 0x7F)
        Out << "\\x"
            << "0123456789abcdef"[B >> 4] << "0123456789abcdef"[B & 15];
      else
        Out << C;
    }
    Out << (S.size() > 80 ? "...\"" : "\"");
    return Out.str();
  }

  // Digits, signs and both separators: most of these are numbers of some kind.
  String Numberish() {
    static constexpr char Pieces[] = "0123456789-.,";
    String S;
    for (std::size_t N = Below(9); N > 0; --N)
      S += Pieces[Below(sizeof Pieces - 1)];
    return S;
  }

  // Whatever a clipboard may hold: letters, blanks, line breaks, NUL bytes, invalid UTF-8,
  // digits of other scripts, and now and then a long run.
  String Garbage() {
    static const String Pieces[] = {"a", " ",  "\n",       "\r\n",     String(1, '\0'), "\xff", "+",
                                    "e", "\t", "\xc3\xa9", "\xd9\xa3", "\xef\xbc\x91",  "1",    "-",
                                    ".", ",",  "12",       "\x80"};
    String S;
    for (std::size_t N = Below(6); N > 0; --N)
      S += Pieces[Below(std::size(Pieces))];
    if (Chance(50)) S = String(Below(20000), static_cast<char>('0' + Below(10))) + S;
    return S;
  }

  void Key(WORD VK, Mods M = {}) {
    FBackend.PushEvent(kv::backend::Event::KeyDown(VK, M));
    FBackend.PushEvent(kv::backend::Event::KeyUp(VK, M));
    Application->ProcessMessages();
  }

  Mods AnyMods() {
    const std::size_t Bits = Below(8);
    return Mods{(Bits & 1) != 0, (Bits & 2) != 0, (Bits & 4) != 0};
  }

  String TypeCharacter() {
    ++FCounts.Typed;
    static const String Chars[] = {"0", "1",  "5",        "9",    "-",           ".", ",",
                                   "a", " ",  "+",        "e",    "\xc3\xa9",    "7", "3",
                                   "-", "\t", "\xd9\xa3", "\x7f", "\xef\xbc\x91"};
    const String C = Chars[Below(std::size(Chars))];
    FBackend.PushEvent(kv::backend::Event::TextInput(C));
    Application->ProcessMessages();
    return "type " + Quoted(C);
  }

  String DeleteKey() {
    ++FCounts.Deletes;
    const WORD VK = Chance(2) ? VK_DELETE : VK_BACK;
    const Mods M = Chance(3) ? AnyMods() : Mods{};
    Key(VK, M);
    return String(VK == VK_DELETE ? "Delete" : "Backspace") +
           (M == Mods{} ? "" : " with modifiers");
  }

  String Paste() {
    ++FCounts.Pastes;
    const String Clip = Chance(2) ? Numberish() : Garbage();
    Clipboard()->SetAsText(Clip);
    if (Chance(2)) {
      Key('V', Mods{false, true, false});
      return "Ctrl+V of " + Quoted(Clip);
    }
    Key(VK_INSERT, Mods{true, false, false});
    return "Shift+Insert of " + Quoted(Clip);
  }

  String Cut() {
    ++FCounts.Cuts;
    if (Chance(2)) {
      Key('X', Mods{false, true, false});
      return "Ctrl+X";
    }
    Key(VK_DELETE, Mods{true, false, false});
    return "Shift+Delete";
  }

  String Undo() {
    ++FCounts.Undos;
    Key('Z', Mods{false, true, false});
    return "Ctrl+Z";
  }

  // A command of the edit's context menu, chosen by its accelerator; a disabled one leaves the
  // menu open, which Escape closes.
  String MenuCommand() {
    ++FCounts.MenuCommands;
    static constexpr char Letters[] = "UTPDA";
    const char Letter = Letters[Below(sizeof Letters - 1)];
    if (Letter == 'P') Clipboard()->SetAsText(Chance(2) ? Numberish() : Garbage());
    const TRect R = FEdit.ClientRect();
    const TPoint P = FEdit.ClientToScreen(Point(R.right / 2, R.bottom / 2));
    using kv::backend::Event;
    using kv::backend::MouseButton;
    FBackend.PushEvent(Event::MouseMove(P));
    FBackend.PushEvent(Event::MouseDown(MouseButton::Right, P));
    FBackend.PushEvent(Event::MouseUp(MouseButton::Right, P));
    FBackend.PushEvent(Event::KeyDown(static_cast<WORD>(Letter)));
    FBackend.PushEvent(Event::KeyUp(static_cast<WORD>(Letter)));
    FBackend.PushEvent(Event::KeyDown(VK_ESCAPE));
    FBackend.PushEvent(Event::KeyUp(VK_ESCAPE));
    Application->ProcessMessages();
    return String("context menu ") + Letter;
  }

  String Move() {
    ++FCounts.Moves;
    static constexpr WORD Keys[] = {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, 'A'};
    const WORD VK = Keys[Below(std::size(Keys))];
    if (Chance(5)) {
      // The mouse: a click somewhere in the box, with Shift now and then.
      const TPoint P = FEdit.ClientToScreen(
          Point(static_cast<int>(Below(static_cast<std::size_t>(FEdit.Width()))), 10));
      using kv::backend::Event;
      using kv::backend::MouseButton;
      FBackend.PushEvent(Event::MouseMove(P));
      FBackend.PushEvent(Event::MouseDown(MouseButton::Left, P));
      FBackend.PushEvent(Event::MouseUp(MouseButton::Left, P));
      Application->ProcessMessages();
      return "click";
    }
    const Mods M = VK == 'A' ? Mods{false, true, false} : Mods{Chance(2), Chance(4), false};
    Key(VK, M);
    return "caret key";
  }

  kv::backend::HeadlessBackend& FBackend;
  TKVNumEdit& FEdit;
  std::mt19937_64 FRandom;
  TCounts FCounts;
  String FStart;
  bool FStartValid = true;
  String FLast;
};

} // namespace kv::testing
