// A component of one's own for the form designer: a lamp that is lit or not, in a colour.
//
// The class registers itself, with its published properties, when the library that holds it
// loads; the designer shows every registered class in its palette, so loading this library is
// all it takes:
//
//   kvdesigner --plugin ./libkvlamp.so MyForm.dfm
//
// The library links nothing of the KV Library itself: it uses the designer's own copy, whose
// names the designer exports to the libraries it loads. CMakeLists.txt beside this file builds
// it against an installed KV Library with kv_designer_plugin, and gives it its palette icon
// (palette_TLamp.png, found by the class's name). A program that uses the lamp compiles this
// file into itself, and the same registration lets its form descriptions name TLamp.

#include <kvlib/Controls.h>
#include <kvlib/Graphics.h>
#include <kvlib/TypInfo.h>

using namespace kv;

class TLamp : public TGraphicControl {
  KV_CLASS(TLamp, TGraphicControl)
public:
  explicit TLamp(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 24, 24); }

  bool Lit() const { return FLit; }
  void SetLit(bool Value) {
    if (Value == FLit) return;
    FLit = Value;
    Invalidate();
  }
  TColor LampColor() const { return FLampColor; }
  void SetLampColor(TColor Value) {
    if (Value == FLampColor) return;
    FLampColor = Value;
    Invalidate();
  }

protected:
  void Paint() override {
    TCanvas* C = Canvas();
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetColor(FLit ? FLampColor : clGray);
    C->Ellipse(0, 0, Width(), Height());
  }

private:
  bool FLit = false;
  TColor FLampColor = clYellow;
};

namespace {

const bool Registered = [] {
  // The bounds, the hint and the other properties of every control come from TControl.
  RegisterClass<TLamp>()
      .Boolean("Lit", &TLamp::Lit, &TLamp::SetLit, false)
      .Color("LampColor", &TLamp::LampColor, &TLamp::SetLampColor, clYellow);
  return true;
}();

} // namespace
