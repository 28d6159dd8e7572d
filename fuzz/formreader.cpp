// The form-description reader with arbitrary text: descriptions come from files and from
// whoever edits them. Whatever reads without error must also write, and what was written
// must read back and write the same text again.
#include "KVTypes.h"
#include "Streaming.h"
#include "TypInfo.h"
#include "support/ParentedComponent.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace kv;

namespace {

// Its value names are registered below in declaration order, so each text "fkOne", "fkTwo",
// "fkThree" reads as the enumerator of the same position.
enum TFuzzKind { fkOne, fkTwo, fkThree };

// Declared ahead so TFuzzItem can hold a Buddy pointer to a control defined after it.
class TFuzzControl;

// An item of a collection, with a value, a reference and an event of its own.
class TFuzzItem : public TCollectionItem {
  KV_CLASS(TFuzzItem, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  int Number() const { return FNumber; }
  void SetNumber(int V) { FNumber = V; }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  TFuzzControl* Buddy() const { return FBuddy; }
  // Set by the reader only after every component exists, and never freed before the form.
  void SetBuddy(TFuzzControl* V) { FBuddy = V; }
  // Copies all three fields from another TFuzzItem, the Buddy pointer as it is and without a free
  // notification; any other source goes to the inherited Assign.
  void Assign(TPersistent* Source) override {
    auto* Other = dynamic_cast<TFuzzItem*>(Source);
    if (Other == nullptr) return inherited::Assign(Source);
    FNumber = Other->FNumber;
    FCaption = Other->FCaption;
    FBuddy = Other->FBuddy;
  }
  TNotifyEvent OnClick;

private:
  int FNumber = 0;
  String FCaption;
  TFuzzControl* FBuddy = nullptr;
};

// A control-like class: it has a parent, and it publishes every kind of property.
class TFuzzControl : public TParentedComponent {
  KV_CLASS(TFuzzControl, TParentedComponent)
public:
  using TParentedComponent::TParentedComponent;
  // Clears Buddy when the component it points to is removed, so a buddy freed before this control
  // leaves no dangling pointer; this only happens because SetBuddy asked that buddy for a free
  // notification.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FBuddy) FBuddy = nullptr;
  }

  int Number() const { return FNumber; }
  void SetNumber(int V) { FNumber = V; }
  bool Flag() const { return FFlag; }
  void SetFlag(bool V) { FFlag = V; }
  TFuzzKind Kind() const { return FKind; }
  void SetKind(TFuzzKind V) { FKind = V; }
  TRichSearchTypes Options() const { return FOptions; }
  void SetOptions(TRichSearchTypes V) { FOptions = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  double Ratio() const { return FRatio; }
  void SetRatio(double V) { FRatio = V; }
  TKVTextColors* TextColors() const { return FTextColors.get(); }
  // The nested setters copy into the objects this control owns through Assign instead of keeping
  // the caller's pointer, so ownership never moves; SetLines works the same way.
  void SetTextColors(TKVTextColors* V) { FTextColors->Assign(V); }
  TKVGradient* Gradient() const { return FGradient.get(); }
  void SetGradient(TKVGradient* V) { FGradient->Assign(V); }
  TFuzzControl* Buddy() const { return FBuddy; }
  // Moves the free-notification link from the old buddy to the new one, so Notification above
  // hears of the removal of whichever buddy is current; nullptr only drops the old link.
  void SetBuddy(TFuzzControl* V) {
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = V;
    if (V) V->FreeNotification(this);
  }
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* V) { FLines->Assign(V); }
  const std::vector<Byte>& Data() const { return FData; }
  // The bytes are copied, so the span need not outlive the call.
  void SetData(std::span<const Byte> V) { FData.assign(V.begin(), V.end()); }
  TCollection* Items() const { return FItems.get(); }

  TNotifyEvent OnClick;

private:
  int FNumber = 0;
  bool FFlag = false;
  TFuzzKind FKind = fkOne;
  TRichSearchTypes FOptions;
  TColor FColor = clBtnFace;
  String FCaption;
  double FRatio = 0;
  // These objects exist from construction on, so the getters never return null and the setters can
  // always Assign into them.
  std::unique_ptr<TKVTextColors> FTextColors = std::make_unique<TKVTextColors>();
  std::unique_ptr<TKVGradient> FGradient = std::make_unique<TKVGradient>();
  TFuzzControl* FBuddy = nullptr;
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  std::vector<Byte> FData;
  // The factory makes a TFuzzItem for each new item, so items read for "Items" have the item class
  // registered below.
  std::unique_ptr<TCollection> FItems = std::make_unique<TCollection>(
      [](TCollection* C) -> TCollectionItem* { return new TFuzzItem(C); });
};

class TFuzzForm : public TFuzzControl {
  KV_CLASS(TFuzzForm, TFuzzControl)
public:
  using TFuzzControl::TFuzzControl;
  bool HasParent() const override { return false; }
  void Clicked(TObject*) {}
  TFuzzControl* Button1 = nullptr;
};

// Runs once during static initialization, before any input, through a lambda invoked at once; the
// bool only exists to force that call.
const bool Registered = [] {
  RegisterEnum<TFuzzKind>("TFuzzKind", {"fkOne", "fkTwo", "fkThree"});
  RegisterClass<TFuzzItem>()
      .Integer("Number", &TFuzzItem::Number, &TFuzzItem::SetNumber, 0)
      .Str("Caption", &TFuzzItem::Caption, &TFuzzItem::SetCaption)
      .Component("Buddy", &TFuzzItem::Buddy, &TFuzzItem::SetBuddy)
      .Event("OnClick", &TFuzzItem::OnClick);
  using C = TFuzzControl;
  // One property of each kind the registration offers, so a single description can reach every
  // reading and writing path; the Binary predicate treats Data as worth storing only when it holds
  // bytes.
  RegisterClass<C>()
      .Integer("Number", &C::Number, &C::SetNumber, 0)
      .Boolean("Flag", &C::Flag, &C::SetFlag, false)
      .Enum("Kind", &C::Kind, &C::SetKind, fkOne)
      .Set("Options", &C::Options, &C::SetOptions, TRichSearchTypes{})
      .Color("Color", &C::Color, &C::SetColor, clBtnFace)
      .Str("Caption", &C::Caption, &C::SetCaption)
      .Float("Ratio", &C::Ratio, &C::SetRatio, 0.0)
      .Nested("TextColors", &C::TextColors, &C::SetTextColors)
      .Nested("Gradient", &C::Gradient, &C::SetGradient)
      .Component("Buddy", &C::Buddy, &C::SetBuddy)
      .Strings("Lines", &C::Lines, &C::SetLines)
      .Binary(
          "Data", [](C* O) { return !O->Data().empty(); }, &C::Data, &C::SetData)
      .Collection("Items", &C::Items)
      .Event("OnClick", &C::OnClick);
  RegisterClass<TFuzzForm>()
      .Field("Button1", &TFuzzForm::Button1)
      .Method("Clicked", &TFuzzForm::Clicked);
  return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // The bytes become text unchanged, zero bytes and invalid UTF-8 included.
  const String Text(reinterpret_cast<const char*>(Data), Size);
  try {
    // A fresh form for each read; parser and read errors are expected outcomes caught below, while
    // any other exception escapes to the fuzzer as a finding.
    TFuzzForm Form(nullptr);
    TReader::ReadInto(Text, &Form);
    const String Once = TWriter::Write(&Form);
    TFuzzForm Again(nullptr);
    TReader::ReadInto(Once, &Again);
    const String Twice = TWriter::Write(&Again);
    // The written text is compared with itself after a round trip, not with the input: input with
    // other spacing may read fine yet write differently, but Once must be a fixed point.
    if (Twice != Once) {
      std::fprintf(stderr, "Written:\n%s\nRead back and written:\n%s\n", Once.c_str(),
                   Twice.c_str());
      std::abort();
    }
  } catch (const EParserError&) {
  } catch (const EReadError&) {
  }
  // The same text with the root made by class name, owned by another component.
  try {
    // The root is made inside Owner; Owner goes out of scope when the try block ends, whether or
    // not ReadNew throws.
    TComponent Owner(nullptr);
    TReader::ReadNew(Text, &Owner);
  } catch (const EParserError&) {
  } catch (const EReadError&) {
  }
  // Always 0; findings come only from abort, crashes or sanitizer reports.
  return 0;
}
