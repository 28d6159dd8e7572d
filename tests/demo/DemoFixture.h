#pragma once
// The demo's window, opened headless for a test: the mouse starts away from every control, so
// each shows its normal look.

#include "Unit1.h"
#include "support/FormFixture.h"

using namespace kv;

class DemoFixture : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    MoveTo(Point(5, 5));
    Application->CreateForm(Demo);
    Demo->Show();
    Process();
  }

  // The window's pixel at a point of its client area, once pending paints are done.
  TColor DemoPixel(int X, int Y) {
    Process();
    return static_cast<TColor>(Demo->Surface().At(X, Y));
  }
  TColor DemoPixel(const TPoint& P) { return DemoPixel(P.x, P.y); }

  TForm1* Demo = nullptr;
};
