#pragma once
// Input events made from a stream of bytes, for the fuzz target that feeds a form and for the
// soak program: mouse moves over the topmost form (and a little beyond its edges), presses,
// releases and double clicks of every button, the wheel, keys with modifiers (held, released or
// struck), and typed text, ASCII and not. Where the bytes come from (a fuzzer's data, a seeded
// generator) is the caller's business; nothing is kept per event.

#include "Forms.h"
#include "VirtualKeys.h"
#include "backend/Backend.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

using namespace kv;

namespace kv::testing {

class TRandomInput {
public:
  using TByteSource = std::function<std::uint8_t()>;
  explicit TRandomInput(TByteSource NextByte) : FNext(std::move(NextByte)) {}

  // The next event, aimed at the topmost visible form.
  backend::Event Next() {
    using backend::Event;
    // Bytes are taken in a fixed order, never inside one call's arguments, whose order of
    // evaluation C++ leaves open: a seed gives the same events with every compiler.
    const std::uint8_t Kind = FNext() % 16;
    if (Kind < 4) return Event::MouseMove(Point());
    if (Kind < 9) {
      const backend::MouseButton B = Button();
      const POINT P = Point();
      return Kind < 6    ? Event::MouseDown(B, P)
             : Kind == 6 ? Event::MouseDoubleClick(B, P)
                         : Event::MouseUp(B, P);
    }
    if (Kind == 9) {
      const int Delta = (static_cast<int>(FNext()) - 128) * 15;
      return Event::MouseWheel(Delta, Point());
    }
    if (Kind < 14) {
      const WORD K = Key();
      const backend::KeyModifiers M = Modifiers();
      return Kind < 13 ? Event::KeyDown(K, M) : Event::KeyUp(K, M);
    }
    return Event::TextInput(Text());
  }

private:
  // A point on the topmost form's window, up to 16 pixels beyond each edge; anywhere on the
  // screen when no form is shown.
  POINT Point() {
    RECT Area{0, 0, 1024, 768};
    if (TCustomForm* Form = Screen->ActiveForm(); Form != nullptr && Form->Visible())
      Area = Application->Backend().WindowBounds(Form->WindowId());
    const int Width = Area.right - Area.left + 32;
    const int Height = Area.bottom - Area.top + 32;
    const int X = Area.left - 16 + static_cast<int>(Word() % static_cast<unsigned>(Width));
    const int Y = Area.top - 16 + static_cast<int>(Word() % static_cast<unsigned>(Height));

    return POINT{X, Y};
  }

  unsigned Word() {
    const unsigned High = FNext();
    return High << 8 | FNext();
  }

  backend::MouseButton Button() {
    const std::uint8_t B = FNext() % 8;
    return B < 6    ? backend::MouseButton::Left
           : B == 6 ? backend::MouseButton::Right
                    : backend::MouseButton::Middle;
  }

  // The keys controls and forms react to, and a few they do not.
  WORD Key() {
    static constexpr std::array<WORD, 40> Keys{
        VK_TAB,   VK_RETURN, VK_ESCAPE, VK_SPACE,   VK_BACK, VK_DELETE, VK_INSERT, VK_LEFT,
        VK_RIGHT, VK_UP,     VK_DOWN,   VK_HOME,    VK_END,  VK_PRIOR,  VK_NEXT,   VK_F1,
        VK_F4,    VK_F10,    'A',       'C',        'V',     'X',       'Z',       'M',
        'S',      'E',       'R',       'B',        'K',     'O',       '0',       '1',
        '5',      '9',       VK_SHIFT,  VK_CONTROL, VK_MENU, 'Q',       'L',       VK_APPS};
    return Keys[FNext() % Keys.size()];
  }

  backend::KeyModifiers Modifiers() {
    const std::uint8_t M = FNext();
    // Mostly no modifier, so that plain keys and typing are common.
    if (M < 128) return {};
    return backend::KeyModifiers{(M & 1) != 0, (M & 2) != 0, (M & 4) != 0};
  }

  // One to four pieces of text: digits and signs a numeric edit weighs, letters, and
  // characters of two, three and four bytes.
  String Text() {
    static constexpr std::array<std::string_view, 16> Pieces{"0",
                                                             "7",
                                                             "-",
                                                             "+",
                                                             ".",
                                                             ",",
                                                             "e",
                                                             "E",
                                                             "a",
                                                             "Z",
                                                             " ",
                                                             "\xC3\xA4",
                                                             "\xE2\x82\xAC",
                                                             "\xF0\x9F\x98\x80",
                                                             "#",
                                                             "&"};
    String T;
    const int Count = 1 + FNext() % 4;
    for (int I = 0; I < Count; ++I)
      T += Pieces[FNext() % Pieces.size()];
    return T;
  }

  TByteSource FNext;
};

} // namespace kv::testing
