/*
 * Implements the four appearance sets and registers them and the unit's enumerations for
 * streaming. Every colour and style setter follows one rule: compare, store, then fire the set's
 * own OnChange with the set as sender, so setting an unchanged value is silent. Assign instead
 * copies all members without per-member events and fires OnChange once at the end. Sets that hold
 * triples copy each triple through that triple's own Assign, and their triple setters always
 * notify. Registration runs once, at static start-up or on the first RegisterKVTypes call,
 * whichever comes first.
 */
#include "KVTypes.h"

#include "TypInfo.h"

namespace kv {

namespace {

// The setter rule of every set: an unchanged value does nothing; a new one is stored and
// then announced.
template <class V>
void UpdateMember(V& Field, V Value, const TNotifyEvent& OnChange, TObject* Sender) {
  // Example: calling SetColor(clRed) twice on a triple returns here the second time, so OnChange
  // fires once for the two calls.
  if (Field == Value) return;
  Field = Value;
  if (OnChange) OnChange(Sender);
}

// Assign copies member by member without notifying; only differing values are written.
template <class V> void CopyMember(V& Field, V Value) {
  // No event is raised here. Assign raises one Changed after all the members, so copying three
  // colours notifies once, not three times.
  if (Field != Value) Field = Value;
}

void CopyTriple(TKVMouseColors& Own, TKVMouseColors* Source) {
  // Assigning a triple to itself is skipped. Otherwise the triple's Assign fires the triple's own
  // OnChange before the owning set fires its own.
  if (&Own != Source) Own.Assign(Source);
}

} // namespace

// ---- TKVMouseColors -------------------------------------------------------------------------

TKVMouseColors::TKVMouseColors()
    : FColor(clWindowText), FHoverColor(clHighlightText), FDownColor(clGrayText) {}

void TKVMouseColors::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TKVMouseColors*>(Source);
  // A source of another class goes to the inherited Assign before any colour is touched.
  if (S == nullptr) return inherited::Assign(Source);
  CopyMember(FColor, S->FColor);
  CopyMember(FHoverColor, S->FHoverColor);
  CopyMember(FDownColor, S->FDownColor);
  // This fires even when every colour already matched the source, because CopyMember reports
  // nothing back.
  Changed();
}

void TKVMouseColors::SetColor(TColor Value) {
  UpdateMember(FColor, Value, OnChange, this);
}

void TKVMouseColors::SetHoverColor(TColor Value) {
  UpdateMember(FHoverColor, Value, OnChange, this);
}

void TKVMouseColors::SetDownColor(TColor Value) {
  UpdateMember(FDownColor, Value, OnChange, this);
}

void TKVMouseColors::Changed() {
  if (OnChange) OnChange(this);
}

// ---- TKVTextColors --------------------------------------------------------------------------

TKVTextColors::TKVTextColors()
    : FColors(std::make_unique<TKVMouseColors>()), FDisabledColor(clGrayText),
      FLightColors(std::make_unique<TKVMouseColors>()),
      FShadowColors(std::make_unique<TKVMouseColors>()) {
  // These setters run before any OnChange can be attached, so they notify no one. They overwrite
  // the triple's own constructor defaults. The streamed defaults registered below are the
  // triple's, so these values differ from them and descriptions store them.
  FColors->SetColor(clWindowText);
  FColors->SetHoverColor(clWindowText);
  FColors->SetDownColor(clWindowText);
  FLightColors->SetColor(clHighlightText);
  FLightColors->SetHoverColor(clHighlightText);
  FLightColors->SetDownColor(clHighlightText);
  FShadowColors->SetColor(clGrayText);
  FShadowColors->SetHoverColor(clGrayText);
  FShadowColors->SetDownColor(clGrayText);
}

TKVTextColors::~TKVTextColors() = default;

void TKVTextColors::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TKVTextColors*>(Source);
  if (S == nullptr) return inherited::Assign(Source);
  // Each triple is copied into the set's own object and never shared, so the source keeps its
  // pointers.
  CopyTriple(*FColors, S->FColors.get());
  CopyMember(FDisabledColor, S->FDisabledColor);
  CopyTriple(*FLightColors, S->FLightColors.get());
  CopyTriple(*FShadowColors, S->FShadowColors.get());
  Changed();
}

void TKVTextColors::SetTriple(TKVMouseColors& Own, TKVMouseColors* Value) {
  // Handing a set its own triple back, as in SetColors(Colors()), does nothing and raises no
  // event.
  if (&Own == Value) return;
  Own.Assign(Value);
  // Unlike the colour setters, there is no equality test here, so assigning a triple with the same
  // three colours still notifies.
  Changed();
}

void TKVTextColors::SetColors(TKVMouseColors* Value) {
  SetTriple(*FColors, Value);
}

void TKVTextColors::SetDisabledColor(TColor Value) {
  UpdateMember(FDisabledColor, Value, OnChange, this);
}

void TKVTextColors::SetLightColors(TKVMouseColors* Value) {
  SetTriple(*FLightColors, Value);
}

void TKVTextColors::SetShadowColors(TKVMouseColors* Value) {
  SetTriple(*FShadowColors, Value);
}

void TKVTextColors::Changed() {
  if (OnChange) OnChange(this);
}

// ---- TKVBorderColors ------------------------------------------------------------------------

TKVBorderColors::TKVBorderColors()
    : FLightColors(std::make_unique<TKVMouseColors>()),
      FShadowColors(std::make_unique<TKVMouseColors>()),
      FDkShadowColors(std::make_unique<TKVMouseColors>()) {
  FLightColors->SetColor(clBtnHighlight);
  FLightColors->SetHoverColor(clBtnHighlight);
  FLightColors->SetDownColor(clBtnHighlight);
  FShadowColors->SetColor(clBtnShadow);
  FShadowColors->SetHoverColor(clBtnShadow);
  FShadowColors->SetDownColor(clBtnShadow);
  FDkShadowColors->SetColor(cl3DDkShadow);
  FDkShadowColors->SetHoverColor(cl3DDkShadow);
  FDkShadowColors->SetDownColor(cl3DDkShadow);
}

TKVBorderColors::~TKVBorderColors() = default;

void TKVBorderColors::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TKVBorderColors*>(Source);
  if (S == nullptr) return inherited::Assign(Source);
  CopyTriple(*FLightColors, S->FLightColors.get());
  CopyTriple(*FShadowColors, S->FShadowColors.get());
  CopyTriple(*FDkShadowColors, S->FDkShadowColors.get());
  Changed();
}

void TKVBorderColors::SetTriple(TKVMouseColors& Own, TKVMouseColors* Value) {
  if (&Own == Value) return;
  Own.Assign(Value);
  Changed();
}

void TKVBorderColors::SetLightColors(TKVMouseColors* Value) {
  SetTriple(*FLightColors, Value);
}

void TKVBorderColors::SetShadowColors(TKVMouseColors* Value) {
  SetTriple(*FShadowColors, Value);
}

void TKVBorderColors::SetDkShadowColors(TKVMouseColors* Value) {
  SetTriple(*FDkShadowColors, Value);
}

void TKVBorderColors::Changed() {
  if (OnChange) OnChange(this);
}

// ---- TKVGradient ----------------------------------------------------------------------------

TKVGradient::TKVGradient() : FBeginColor(clYellow), FEndColor(clRed), FStyle(gsHorizCenter) {}

void TKVGradient::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TKVGradient*>(Source);
  if (S == nullptr) return inherited::Assign(Source);
  CopyMember(FBeginColor, S->FBeginColor);
  CopyMember(FEndColor, S->FEndColor);
  CopyMember(FStyle, S->FStyle);
  Changed();
}

void TKVGradient::SetBeginColor(TColor Value) {
  UpdateMember(FBeginColor, Value, OnChange, this);
}

void TKVGradient::SetEndColor(TColor Value) {
  UpdateMember(FEndColor, Value, OnChange, this);
}

void TKVGradient::SetStyle(TKVGradientStyle Value) {
  UpdateMember(FStyle, Value, OnChange, this);
}

void TKVGradient::Changed() {
  if (OnChange) OnChange(this);
}

// ---- Streaming ------------------------------------------------------------------------------

namespace {

bool RegisterOnce() {
  // Each list spells its enumerators in declaration order. A new enumerator needs its name
  // inserted at the same place.
  RegisterEnum<TSearchRange>("TSearchRange", {"srWholeTxt", "srFromCursor", "srMarkedTxt"});
  RegisterEnum<TFindDlgStyle>("TFindDlgStyle", {"dsEmpty", "dsCustom", "dsLast"});
  RegisterEnum<TKVAboutDlgStyle>("TKVAboutDlgStyle", {"dsClassic", "dsModern"});
  RegisterEnum<TRichSearchType>("TRichSearchType",
                                {"stWholeWord", "stMatchCase", "stBackward", "stSetSelection"});
  RegisterEnum<TKVGradientStyle>("TKVGradientStyle",
                                 {"gsHorizontal", "gsVertical", "gsElliptic", "gsRectangle",
                                  "gsVertCenter", "gsHorizCenter", "gsLeftTop", "gsRightTop",
                                  "gsLeftTopRightBottom", "gsRightTopLeftBottom", "gsNone"});
  RegisterEnum<TKVTextStyle>("TKVTextStyle", {"tsNone", "tsRaised", "tsHeavyRaised", "tsLowered",
                                              "tsHeavyLowered", "tsShadow"});
  RegisterEnum<TKVFrameLayout>("TKVFrameLayout", {"flNormal", "flFlat"});

  using M = TKVMouseColors;
  // The last argument of each entry is the default streamed for that property. For triples and
  // gradients it matches the constructor.
  RegisterClass<M>()
      .Color("Color", &M::Color, &M::SetColor, clWindowText)
      .Color("HoverColor", &M::HoverColor, &M::SetHoverColor, clHighlightText)
      .Color("DownColor", &M::DownColor, &M::SetDownColor, clGrayText);
  using T = TKVTextColors;
  // Each nested entry pairs a triple's getter with its setter. That setter copies through
  // SetTriple, so a triple handed in is never adopted.
  RegisterClass<T>()
      .Nested("Colors", &T::Colors, &T::SetColors)
      .Color("DisabledColor", &T::DisabledColor, &T::SetDisabledColor, clGrayText)
      .Nested("LightColors", &T::LightColors, &T::SetLightColors)
      .Nested("ShadowColors", &T::ShadowColors, &T::SetShadowColors);
  using B = TKVBorderColors;
  RegisterClass<B>()
      .Nested("LightColors", &B::LightColors, &B::SetLightColors)
      .Nested("ShadowColors", &B::ShadowColors, &B::SetShadowColors)
      .Nested("DkShadowColors", &B::DkShadowColors, &B::SetDkShadowColors);
  using G = TKVGradient;
  RegisterClass<G>()
      .Color("BeginColor", &G::BeginColor, &G::SetBeginColor, clYellow)
      .Color("EndColor", &G::EndColor, &G::SetEndColor, clRed)
      .Enum("Style", &G::Style, &G::SetStyle, gsHorizCenter);
  return true;
}

} // namespace

void RegisterKVTypes() {
  // A function-local static is initialised once, even when first calls run concurrently, so every
  // later call skips RegisterOnce.
  static const bool Done = RegisterOnce();
  (void)Done;
}

namespace {
// This runs during this unit's static initialisation. If another unit's start-up code calls
// RegisterKVTypes first, that is fine, because the static above makes this call do nothing.
const bool RegisteredAtStartUp = (RegisterKVTypes(), true);
} // namespace

} // namespace kv
