#pragma once
// Widget tests with real input: every test gets a fresh headless screen and a shown form at a
// known place; input is pushed into the backend's queue the way a user would make it, at
// controls found by name or pointer, and the loop handles it.
//
//   class MyTest : public FormFixture {};
//   TEST_F(MyTest, ClickFires) {
//     auto* B = new TMyButton(Form);
//     B->SetParent(Form);
//     B->SetName("Button1");
//     Click("Button1");
//     EXPECT_EQ(Pixel(10, 10), clRed);
//   }

#include "Forms.h"
#include "backend/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kv;

// The modifier keys held with a key pushed by Key and QueueKey.
inline constexpr kv::backend::KeyModifiers ShiftKey{true, false, false};
inline constexpr kv::backend::KeyModifiers CtrlKey{false, true, false};
inline constexpr kv::backend::KeyModifiers AltKey{false, false, true};
inline constexpr kv::backend::KeyModifiers CtrlShift{true, true, false};

class FormFixture : public testing::Test {
protected:
  // Where the form's client area starts on the screen, and its size.
  static constexpr int FormLeft = 100;
  static constexpr int FormTop = 80;
  static constexpr int FormClientWidth = 400;
  static constexpr int FormClientHeight = 300;

  void SetUp() override;
  void TearDown() override;

  kv::backend::HeadlessBackend& Headless() { return *FHeadless; }

  // A control of the form (or of any form on the screen) by name; fails the test if absent.
  TControl* Named(const String& Name) const;

  // Screen position of a client point of a control, and of its centre.
  TPoint ScreenPoint(const TControl* C, int X, int Y) const;
  TPoint Centre(const TControl* C) const;

  // Input, pushed and then handled (ProcessMessages). Mouse buttons act at the last position
  // the mouse was moved to.
  void MoveTo(const TPoint& Screen);
  void MoveTo(const TControl* C) { MoveTo(Centre(C)); }
  void MoveTo(const TControl* C, int X, int Y) { MoveTo(ScreenPoint(C, X, Y)); }
  void Press(kv::backend::MouseButton Button = kv::backend::MouseButton::Left);
  void Release(kv::backend::MouseButton Button = kv::backend::MouseButton::Left);
  void DoubleClick(kv::backend::MouseButton Button = kv::backend::MouseButton::Left);
  void Click(const TControl* C, kv::backend::MouseButton Button = kv::backend::MouseButton::Left);
  void Click(const String& Name, kv::backend::MouseButton Button = kv::backend::MouseButton::Left) {
    Click(Named(Name), Button);
  }
  void Key(WORD VK, kv::backend::KeyModifiers Modifiers = {});
  void Type(const String& Utf8);

  // The same, only queued: for input that a nested loop (a modal form) is to handle.
  void Queue(const kv::backend::Event& E) { FHeadless->PushEvent(E); }
  void QueueClick(const TPoint& Screen);
  void QueueKey(WORD VK, kv::backend::KeyModifiers Modifiers = {});

  // Drives an open modal form of class TModal: runs one step each time its loop has handled all
  // the queued input; a step looks at the form and queues the next input. After the last step,
  // or once no such form is open, no more input comes, so a form still open then ends its loop
  // with an error.
  template <class TModal> void WhileModal(std::vector<std::function<void(TModal&)>> Steps) {
    Application->OnNeedInput = [Steps = std::move(Steps), Next = std::size_t{0}]() mutable {
      auto* Open = dynamic_cast<TModal*>(Application->ModalForm());
      if (Open == nullptr || Next >= Steps.size()) return false;
      Steps[Next++](*Open);
      return true;
    };
  }

  void Process() { Application->ProcessMessages(); }

  // A pixel of the form's client area (below its menu bar), after painting what is pending.
  TColor Pixel(int X, int Y);

  TForm* Form = nullptr;

private:
  kv::backend::HeadlessBackend* FHeadless = nullptr;
  TPoint FMouse{};
};
