/*
 * Tests the colour-triple, colour-set and gradient types for their defaults, change notifications,
 * Assign rules and form text. TKVMouseColors holds one Color/Hover/Down triple. TKVTextColors and
 * TKVBorderColors own several of these triples, and TKVGradient holds two colours and a style.
 * Each type raises OnChange with itself as Sender. A holder component publishes one set of each
 * kind as nested properties, so writing and reading them can go through WriteComponentText and
 * ReadComponentText.
 */
#include "KVTypes.h"
#include "Streaming.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Counts notifications and checks that the value was stored before the set told anyone.
struct TChangeCounter {
  // One counter can serve several objects, so its count keeps adding up across them; the Assign
  // test relies on this when it expects 3 after two destinations.
  int Count = 0;
  TObject* LastSender = nullptr;
  // The handler captures this, so the counter must outlive every OnChange that holds a copy of it.
  TNotifyEvent Handler() {
    return [this](TObject* Sender) {
      ++Count;
      LastSender = Sender;
    };
  }
};

// A plain value of the three colours; the defaulted == lets one EXPECT_EQ compare a whole triple.
struct TTriple {
  TColor Color, Hover, Down;
  bool operator==(const TTriple&) const = default;
};

// Reads only through the getters, so it works on const objects and on the triples that a set hands
// out.
TTriple Of(const TKVMouseColors* M) {
  return {M->Color(), M->HoverColor(), M->DownColor()};
}

// Calls the three setters one after another; each can notify on its own, so callers attach a
// counter only after using this for setup.
void Set(TKVMouseColors* M, TTriple T) {
  M->SetColor(T.Color);
  M->SetHoverColor(T.Hover);
  M->SetDownColor(T.Down);
}

// A component that publishes the sets the way the controls do.
class TColorHolder : public TComponent {
  KV_CLASS(TColorHolder, TComponent)
public:
  using TComponent::TComponent;
  TKVTextColors* TextColors() const { return FText.get(); }
  // Copies into the held object instead of replacing the pointer, so any pointer from TextColors()
  // stays valid; a null argument goes straight to Assign.
  void SetTextColors(TKVTextColors* V) { FText->Assign(V); }
  TKVBorderColors* BorderColors() const { return FBorder.get(); }
  void SetBorderColors(TKVBorderColors* V) { FBorder->Assign(V); }
  TKVGradient* Gradient() const { return FGradient.get(); }
  void SetGradient(TKVGradient* V) { FGradient->Assign(V); }

private:
  // Each set is created with the holder and owned by it, so the getters never return null.
  std::unique_ptr<TKVTextColors> FText = std::make_unique<TKVTextColors>();
  std::unique_ptr<TKVBorderColors> FBorder = std::make_unique<TKVBorderColors>();
  std::unique_ptr<TKVGradient> FGradient = std::make_unique<TKVGradient>();
};

// Runs during static initialisation, before any test, so the holder's class info and the dotted
// paths such as TextColors.Colors.HoverColor exist by the time a test writes or reads text.
const bool Registered = [] {
  using H = TColorHolder;
  RegisterClass<H>()
      .Nested("TextColors", &H::TextColors, &H::SetTextColors)
      .Nested("BorderColors", &H::BorderColors, &H::SetBorderColors)
      .Nested("Gradient", &H::Gradient, &H::SetGradient);
  return true;
}();

} // namespace

// Pins declared positions and names; with one bit per ordinal, 0b101 puts stWholeWord at bit 0 and
// stBackward at bit 2.
TEST(KVTypes, EnumerationsHaveTheirOrdinals) {
  EXPECT_EQ(srMarkedTxt, 2);
  EXPECT_EQ(dsLast, 2);
  EXPECT_EQ(dsModern, 1);
  EXPECT_EQ(stSetSelection, 3);
  EXPECT_EQ(gsHorizCenter, 5);
  EXPECT_EQ(gsNone, 10);
  EXPECT_EQ(tsShadow, 5);
  EXPECT_EQ(flFlat, 1);
  EXPECT_EQ((TRichSearchTypes{stWholeWord, stBackward}).Bits(), 0b101u);
  EXPECT_EQ(EnumToIdent(gsRightTopLeftBottom), "gsRightTopLeftBottom");
  EXPECT_EQ(EnumToIdent(tsHeavyLowered), "tsHeavyLowered");
  EXPECT_EQ(EnumToIdent(srFromCursor), "srFromCursor");
}

// Each type sets its own defaults; no OnChange is attached at construction.
TEST(KVTypes, ConstructorsSetTheirOwnValues) {
  const TKVMouseColors Mouse;
  EXPECT_EQ(Of(&Mouse), (TTriple{clWindowText, clHighlightText, clGrayText}));
  const TKVTextColors Text;
  EXPECT_EQ(Of(Text.Colors()), (TTriple{clWindowText, clWindowText, clWindowText}));
  EXPECT_EQ(Text.DisabledColor(), clGrayText);
  EXPECT_EQ(Of(Text.LightColors()), (TTriple{clHighlightText, clHighlightText, clHighlightText}));
  EXPECT_EQ(Of(Text.ShadowColors()), (TTriple{clGrayText, clGrayText, clGrayText}));
  const TKVBorderColors Border;
  EXPECT_EQ(Of(Border.LightColors()), (TTriple{clBtnHighlight, clBtnHighlight, clBtnHighlight}));
  EXPECT_EQ(Of(Border.ShadowColors()), (TTriple{clBtnShadow, clBtnShadow, clBtnShadow}));
  EXPECT_EQ(Of(Border.DkShadowColors()), (TTriple{cl3DDkShadow, cl3DDkShadow, cl3DDkShadow}));
  const TKVGradient Gradient;
  EXPECT_EQ(Gradient.BeginColor(), clYellow);
  EXPECT_EQ(Gradient.EndColor(), clRed);
  EXPECT_EQ(Gradient.Style(), gsHorizCenter);
  EXPECT_FALSE(Mouse.OnChange || Text.OnChange || Border.OnChange || Gradient.OnChange);
}

TEST(KVTypes, SettersNotifyOnceAfterStoringAndOnlyOnChange) {
  TKVMouseColors Mouse;
  TKVTextColors Text;
  TKVGradient Gradient;
  struct Case {
    const char* Name;
    TPersistent* Set;
    std::function<void()> Change;   // sets a new value
    std::function<void()> Same;     // sets the value it has
    std::function<bool()> IsStored; // the new value is there
  };
  // The cases run in order on the same three objects; each Same call repeats the value that its
  // own Change just stored.
  const Case Cases[] = {
      {"Color", &Mouse, [&] { Mouse.SetColor(clRed); }, [&] { Mouse.SetColor(clRed); },
       [&] { return Mouse.Color() == clRed; }},
      {"HoverColor", &Mouse, [&] { Mouse.SetHoverColor(clBlue); },
       [&] { Mouse.SetHoverColor(clBlue); }, [&] { return Mouse.HoverColor() == clBlue; }},
      {"DownColor", &Mouse, [&] { Mouse.SetDownColor(clLime); },
       [&] { Mouse.SetDownColor(clLime); }, [&] { return Mouse.DownColor() == clLime; }},
      {"DisabledColor", &Text, [&] { Text.SetDisabledColor(clRed); },
       [&] { Text.SetDisabledColor(clRed); }, [&] { return Text.DisabledColor() == clRed; }},
      {"BeginColor", &Gradient, [&] { Gradient.SetBeginColor(clBlack); },
       [&] { Gradient.SetBeginColor(clBlack); }, [&] { return Gradient.BeginColor() == clBlack; }},
      {"EndColor", &Gradient, [&] { Gradient.SetEndColor(clWhite); },
       [&] { Gradient.SetEndColor(clWhite); }, [&] { return Gradient.EndColor() == clWhite; }},
      {"Style", &Gradient, [&] { Gradient.SetStyle(gsNone); }, [&] { Gradient.SetStyle(gsNone); },
       [&] { return Gradient.Style() == gsNone; }},
  };
  for (const Case& C : Cases) {
    int Count = 0;
    bool StoredFirst = false;
    // The handler checks, inside the notification, that the getter already returns the new value
    // and that the Sender is the object being set.
    const TNotifyEvent Handler = [&](TObject* Sender) {
      ++Count;
      StoredFirst = C.IsStored() && Sender == C.Set;
    };
    // This is reassigned every pass because the previous handler refers to the Count and
    // StoredFirst of a loop pass that has ended.
    Mouse.OnChange = Text.OnChange = Gradient.OnChange = Handler;
    C.Change();
    EXPECT_EQ(Count, 1) << C.Name;
    EXPECT_TRUE(StoredFirst) << C.Name;
    // Setting the value the object already has must not notify, so Count stays 1.
    C.Same();
    EXPECT_EQ(Count, 1) << C.Name;
  }
}

// Assign notifies even when it changes nothing: the second copy from the same source raises the
// count from 1 to 2.
TEST(KVTypes, AssignCopiesAndNotifiesOnceEvenWhenNothingChanges) {
  TKVMouseColors Dest, Source;
  Set(&Dest, {clRed, clLime, clBlue});
  Set(&Source, {clBlack, clWhite, clWhite}); // hover equal to down still copies all three
  TChangeCounter Counter;
  Dest.OnChange = Counter.Handler();
  Dest.Assign(&Source);
  EXPECT_EQ(Of(&Dest), (TTriple{clBlack, clWhite, clWhite}));
  EXPECT_EQ(Counter.Count, 1);
  Dest.Assign(&Source);
  EXPECT_EQ(Counter.Count, 2);

  TKVGradient G1, G2;
  G2.SetStyle(gsElliptic);
  G2.SetBeginColor(clNavy);
  G1.OnChange = Counter.Handler();
  G1.Assign(&G2);
  EXPECT_EQ(G1.Style(), gsElliptic);
  EXPECT_EQ(G1.BeginColor(), clNavy);
  // G2 keeps its default EndColor, so clRed here matches both the copied value and G1's own
  // default.
  EXPECT_EQ(G1.EndColor(), clRed);
  EXPECT_EQ(Counter.Count, 3);
  EXPECT_EQ(Counter.LastSender, &G1);
}

TEST(KVTypes, AssignOfWholeSetsCopiesEveryTripleAndNotifiesOnce) {
  TKVTextColors Dest, Source;
  Set(Source.Colors(), {clRed, clLime, clBlue});
  Source.SetDisabledColor(clMaroon);
  Set(Source.ShadowColors(), {clGray, clSilver, clTeal});
  TChangeCounter Counter;
  Dest.OnChange = Counter.Handler();
  Dest.Assign(&Source);
  EXPECT_EQ(Of(Dest.Colors()), (TTriple{clRed, clLime, clBlue}));
  EXPECT_EQ(Dest.DisabledColor(), clMaroon);
  EXPECT_EQ(Of(Dest.LightColors()), Of(Source.LightColors()));
  EXPECT_EQ(Of(Dest.ShadowColors()), (TTriple{clGray, clSilver, clTeal}));
  // The destination keeps its own triple objects and receives values, not the source's pointers.
  EXPECT_NE(Dest.Colors(), Source.Colors());
  // Several triples and DisabledColor change, yet the set notifies only once.
  EXPECT_EQ(Counter.Count, 1);

  TKVBorderColors BDest, BSource;
  Set(BSource.DkShadowColors(), {clBlack, clBlack, clNavy});
  BDest.OnChange = Counter.Handler();
  BDest.Assign(&BSource);
  EXPECT_EQ(Of(BDest.DkShadowColors()), (TTriple{clBlack, clBlack, clNavy}));
  EXPECT_EQ(Counter.Count, 2);
}

TEST(KVTypes, AssignFromNilOrAnotherClassRaisesAndChangesNothing) {
  TKVMouseColors Mouse;
  TKVTextColors Text;
  TKVBorderColors Border;
  TKVGradient Gradient;
  Set(&Mouse, {clRed, clLime, clBlue});
  Gradient.SetStyle(gsVertical);
  struct Case {
    TPersistent* Dest;
    TPersistent* Source;
    const char* Message;
  };
  // Messages follow "Cannot assign a <source class> to a <destination class>", with "nil" for
  // null; Text.Colors() is a TKVMouseColors, so a set refuses one of its own member triples.
  const Case Cases[] = {
      {&Gradient, &Mouse, "Cannot assign a TKVMouseColors to a TKVGradient"},
      {&Gradient, nullptr, "Cannot assign a nil to a TKVGradient"},
      {&Mouse, &Gradient, "Cannot assign a TKVGradient to a TKVMouseColors"},
      {&Mouse, nullptr, "Cannot assign a nil to a TKVMouseColors"},
      {&Text, &Border, "Cannot assign a TKVBorderColors to a TKVTextColors"},
      {&Text, Text.Colors(), "Cannot assign a TKVMouseColors to a TKVTextColors"},
      {&Border, &Text, "Cannot assign a TKVTextColors to a TKVBorderColors"},
      {&Border, nullptr, "Cannot assign a nil to a TKVBorderColors"},
  };
  TChangeCounter Counter;
  Mouse.OnChange = Text.OnChange = Border.OnChange = Gradient.OnChange = Counter.Handler();
  for (const Case& C : Cases) {
    try {
      C.Dest->Assign(C.Source);
      ADD_FAILURE() << "no error for: " << C.Message;
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
  EXPECT_EQ(Counter.Count, 0);
  EXPECT_EQ(Of(&Mouse), (TTriple{clRed, clLime, clBlue}));
  EXPECT_EQ(Gradient.Style(), gsVertical);
  EXPECT_EQ(Gradient.BeginColor(), clYellow);
  EXPECT_EQ(Of(Text.Colors()), (TTriple{clWindowText, clWindowText, clWindowText}));
  EXPECT_EQ(Of(Border.LightColors()), (TTriple{clBtnHighlight, clBtnHighlight, clBtnHighlight}));
}

// The nested setters copy into the triple the set already owns, notify the owning set once, and
// raise EConvertError on null without touching the values.
TEST(KVTypes, NestedTripleSettersCopyKeepTheirObjectAndNotifyOnce) {
  TKVTextColors Text;
  TKVBorderColors Border;
  TChangeCounter Counter;
  Text.OnChange = Border.OnChange = Counter.Handler();
  TKVMouseColors Mine;
  Set(&Mine, {clRed, clLime, clBlue});
  TChangeCounter MineCounter;
  Mine.OnChange = MineCounter.Handler();

  struct Case {
    const char* Name;
    std::function<void(TKVMouseColors*)> Setter;
    std::function<TKVMouseColors*()> Getter;
  };
  const Case Cases[] = {
      {"Text.Colors", [&](auto* V) { Text.SetColors(V); }, [&] { return Text.Colors(); }},
      {"Text.LightColors", [&](auto* V) { Text.SetLightColors(V); },
       [&] { return Text.LightColors(); }},
      {"Text.ShadowColors", [&](auto* V) { Text.SetShadowColors(V); },
       [&] { return Text.ShadowColors(); }},
      {"Border.LightColors", [&](auto* V) { Border.SetLightColors(V); },
       [&] { return Border.LightColors(); }},
      {"Border.ShadowColors", [&](auto* V) { Border.SetShadowColors(V); },
       [&] { return Border.ShadowColors(); }},
      {"Border.DkShadowColors", [&](auto* V) { Border.SetDkShadowColors(V); },
       [&] { return Border.DkShadowColors(); }},
  };
  for (const Case& C : Cases) {
    // Own and Before are taken per case because Counter is shared by Text and Border.
    TKVMouseColors* Own = C.Getter();
    const int Before = Counter.Count;
    C.Setter(&Mine);
    EXPECT_EQ(C.Getter(), Own) << C.Name;
    EXPECT_EQ(Of(Own), Of(&Mine)) << C.Name;
    EXPECT_EQ(Counter.Count, Before + 1) << C.Name;
    C.Setter(Own); // its own triple: nothing happens
    EXPECT_EQ(Counter.Count, Before + 1) << C.Name;
    const TTriple Kept = Of(Own);
    EXPECT_THROW(C.Setter(nullptr), EConvertError) << C.Name;
    EXPECT_EQ(Of(Own), Kept) << C.Name;
    EXPECT_EQ(Counter.Count, Before + 1) << C.Name;
  }
  EXPECT_EQ(Of(&Mine), (TTriple{clRed, clLime, clBlue}));
  // Mine is only read from, so its own handler never fires.
  EXPECT_EQ(MineCounter.Count, 0);
}

TEST(KVTypes, ChangingATripleInsideASetTellsNobody) {
  TKVTextColors Text;
  TChangeCounter Counter;
  Text.OnChange = Counter.Handler();
  // The set does not wire its member triples to its own OnChange, so editing a triple directly
  // reaches no one.
  Text.LightColors()->SetDownColor(clRed);
  EXPECT_EQ(Text.LightColors()->DownColor(), clRed);
  EXPECT_EQ(Counter.Count, 0);
  EXPECT_FALSE(Text.Colors()->OnChange);
}

// Members are compared with TKVMouseColors' defaults (clWindowText, clHighlightText, clGrayText),
// not with the set's. For example, TextColors.Colors.Color equals the triple default clWindowText
// and is left out, while HoverColor and DownColor differ from it and are written. Unchanged
// DisabledColor and Gradient write nothing.
TEST(KVTypes, UnchangedSetsWriteExactlyTheMembersThatDifferFromTheTripleDefaults) {
  TColorHolder Holder(nullptr);
  Holder.SetName("Holder");
  EXPECT_EQ(WriteComponentText(&Holder), "object Holder: TColorHolder\n"
                                         "  TextColors.Colors.HoverColor = clWindowText\n"
                                         "  TextColors.Colors.DownColor = clWindowText\n"
                                         "  TextColors.LightColors.Color = clHighlightText\n"
                                         "  TextColors.LightColors.DownColor = clHighlightText\n"
                                         "  TextColors.ShadowColors.Color = clGrayText\n"
                                         "  TextColors.ShadowColors.HoverColor = clGrayText\n"
                                         "  BorderColors.LightColors.Color = clBtnHighlight\n"
                                         "  BorderColors.LightColors.HoverColor = clBtnHighlight\n"
                                         "  BorderColors.LightColors.DownColor = clBtnHighlight\n"
                                         "  BorderColors.ShadowColors.Color = clBtnShadow\n"
                                         "  BorderColors.ShadowColors.HoverColor = clBtnShadow\n"
                                         "  BorderColors.ShadowColors.DownColor = clBtnShadow\n"
                                         "  BorderColors.DkShadowColors.Color = cl3DDkShadow\n"
                                         "  BorderColors.DkShadowColors.HoverColor = cl3DDkShadow\n"
                                         "  BorderColors.DkShadowColors.DownColor = cl3DDkShadow\n"
                                         "end\n");
}

TEST(KVTypes, ReadingBackRestoresEveryValue) {
  TColorHolder Holder(nullptr);
  Holder.SetName("Holder");
  Set(Holder.TextColors()->Colors(), {clBlue, clRed, clWindowText});
  Holder.TextColors()->SetDisabledColor(clMoneyGreen);
  // These equal the defaults already there, so nothing changes.
  Set(Holder.TextColors()->LightColors(), {clHighlightText, clHighlightText, clHighlightText});
  Set(Holder.BorderColors()->DkShadowColors(), {clBlack, clGray, clSilver});
  Holder.Gradient()->SetBeginColor(clAqua);
  Holder.Gradient()->SetStyle(gsRightTopLeftBottom);
  const String Text = WriteComponentText(&Holder);
  EXPECT_NE(Text.find("  Gradient.Style = gsRightTopLeftBottom\n"), String::npos);
  // EndColor is still at its default clRed, so no line is written for it.
  EXPECT_EQ(Text.find("Gradient.EndColor"), String::npos);

  TColorHolder Copy(nullptr);
  TChangeCounter Counter;
  // The counter is attached before reading, so any notification the reader triggers is counted.
  Copy.TextColors()->OnChange = Counter.Handler();
  ReadComponentText(Text, &Copy);
  EXPECT_EQ(Of(Copy.TextColors()->Colors()), (TTriple{clBlue, clRed, clWindowText}));
  EXPECT_EQ(Copy.TextColors()->DisabledColor(), clMoneyGreen);
  EXPECT_EQ(Of(Copy.TextColors()->LightColors()), Of(Holder.TextColors()->LightColors()));
  EXPECT_EQ(Of(Copy.TextColors()->ShadowColors()), Of(Holder.TextColors()->ShadowColors()));
  EXPECT_EQ(Of(Copy.BorderColors()->LightColors()), Of(Holder.BorderColors()->LightColors()));
  EXPECT_EQ(Of(Copy.BorderColors()->DkShadowColors()), (TTriple{clBlack, clGray, clSilver}));
  EXPECT_EQ(Copy.Gradient()->BeginColor(), clAqua);
  EXPECT_EQ(Copy.Gradient()->EndColor(), clRed);
  EXPECT_EQ(Copy.Gradient()->Style(), gsRightTopLeftBottom);
  // Members go in one by one through their setters: only the text set's own member notifies.
  EXPECT_EQ(Counter.Count, 1);
  // Writing the copy again gives the same text, so no value was lost or added on the way.
  EXPECT_EQ(WriteComponentText(&Copy), Text);
}

TEST(KVTypes, AnUnchangedGradientWritesNothing) {
  TColorHolder Holder(nullptr);
  const String Text = WriteComponentText(&Holder);
  EXPECT_EQ(Text.find("Gradient"), String::npos);
  // GetPropText reads a dotted path even when the value was left out of the written text.
  EXPECT_EQ(GetPropText(&Holder, "Gradient.Style"), "gsHorizCenter");
  EXPECT_EQ(GetPropText(&Holder, "TextColors.Colors.HoverColor"), "clWindowText");
}
