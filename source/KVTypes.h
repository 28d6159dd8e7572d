#pragma once
// The appearance types the library's controls and dialog components publish: colour triples
// by mouse state, text and border colour sets built from them, gradient settings, and the
// enumerations of the controls and dialogs.
//
// A control creates its sets, owns them for life and points their OnChange at its repaint.
// The sets know nothing of their owner. Streamed defaults and constructor values differ on
// purpose (a text set's triples start at their owner's colours, not the triple's defaults),
// so form descriptions store those members explicitly.

#include "Classes.h"
#include "Colors.h"

#include <memory>

namespace kv {

enum TSearchRange { srWholeTxt, srFromCursor, srMarkedTxt };
enum TFindDlgStyle { dsEmpty, dsCustom, dsLast };
enum TKVAboutDlgStyle { dsClassic, dsModern };
enum TRichSearchType { stWholeWord, stMatchCase, stBackward, stSetSelection };
using TRichSearchTypes = TSet<TRichSearchType>;
enum TKVGradientStyle {
  gsHorizontal,
  gsVertical,
  gsElliptic,
  gsRectangle,
  gsVertCenter,
  gsHorizCenter,
  gsLeftTop,
  gsRightTop,
  gsLeftTopRightBottom,
  gsRightTopLeftBottom,
  gsNone
};
enum TKVTextStyle { tsNone, tsRaised, tsHeavyRaised, tsLowered, tsHeavyLowered, tsShadow };
enum TKVFrameLayout { flNormal, flFlat };

// The colours of one element in the normal, hover and pressed states.
class TKVMouseColors : public TPersistent {
  KV_CLASS(TKVMouseColors, TPersistent)
public:
  TKVMouseColors();

  // Copies the three colours of another TKVMouseColors and notifies once; anything else
  // raises the assignment error and changes nothing.
  void Assign(TPersistent* Source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TColor HoverColor() const { return FHoverColor; }
  void SetHoverColor(TColor Value);
  TColor DownColor() const { return FDownColor; }
  void SetDownColor(TColor Value);

  TNotifyEvent OnChange;

private:
  void SetMember(TColor& Field, TColor Value);
  void Changed();

  TColor FColor, FHoverColor, FDownColor;
};

// The colours of a text and of its light and shadow embossing copies.
class TKVTextColors : public TPersistent {
  KV_CLASS(TKVTextColors, TPersistent)
public:
  TKVTextColors();
  ~TKVTextColors() override;

  void Assign(TPersistent* Source) override;

  // The triples belong to the set; their setters copy from the triple handed in, which stays
  // with the caller.
  TKVMouseColors* Colors() const { return FColors.get(); }
  void SetColors(TKVMouseColors* Value);
  TColor DisabledColor() const { return FDisabledColor; }
  void SetDisabledColor(TColor Value);
  TKVMouseColors* LightColors() const { return FLightColors.get(); }
  void SetLightColors(TKVMouseColors* Value);
  TKVMouseColors* ShadowColors() const { return FShadowColors.get(); }
  void SetShadowColors(TKVMouseColors* Value);

  TNotifyEvent OnChange;

private:
  void SetTriple(TKVMouseColors& Own, TKVMouseColors* Value);
  void Changed();

  // Declared in this order so they go in the reverse one: shadow, light, text colours.
  std::unique_ptr<TKVMouseColors> FColors;
  TColor FDisabledColor;
  std::unique_ptr<TKVMouseColors> FLightColors;
  std::unique_ptr<TKVMouseColors> FShadowColors;
};

// The colours of a 3D frame: highlight, shadow and dark outer shadow edges.
class TKVBorderColors : public TPersistent {
  KV_CLASS(TKVBorderColors, TPersistent)
public:
  TKVBorderColors();
  ~TKVBorderColors() override;

  void Assign(TPersistent* Source) override;

  TKVMouseColors* LightColors() const { return FLightColors.get(); }
  void SetLightColors(TKVMouseColors* Value);
  TKVMouseColors* ShadowColors() const { return FShadowColors.get(); }
  void SetShadowColors(TKVMouseColors* Value);
  TKVMouseColors* DkShadowColors() const { return FDkShadowColors.get(); }
  void SetDkShadowColors(TKVMouseColors* Value);

  TNotifyEvent OnChange;

private:
  void SetTriple(TKVMouseColors& Own, TKVMouseColors* Value);
  void Changed();

  // Declared in this order so they go in the reverse one: dark shadow, shadow, light.
  std::unique_ptr<TKVMouseColors> FLightColors;
  std::unique_ptr<TKVMouseColors> FShadowColors;
  std::unique_ptr<TKVMouseColors> FDkShadowColors;
};

// The two colours and the shape of a gradient.
class TKVGradient : public TPersistent {
  KV_CLASS(TKVGradient, TPersistent)
public:
  TKVGradient();

  void Assign(TPersistent* Source) override;

  TColor BeginColor() const { return FBeginColor; }
  void SetBeginColor(TColor Value);
  TColor EndColor() const { return FEndColor; }
  void SetEndColor(TColor Value);
  TKVGradientStyle Style() const { return FStyle; }
  void SetStyle(TKVGradientStyle Value);

  TNotifyEvent OnChange;

private:
  void Changed();

  TColor FBeginColor, FEndColor;
  TKVGradientStyle FStyle;
};

// Registers the classes and enumerations of this unit for form descriptions; programs that read
// descriptions naming them without using them in code call it at start-up (it may run again).
void RegisterKVTypes();

} // namespace kv
