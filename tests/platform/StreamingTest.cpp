/*
 * Tests reading and writing text form descriptions. The registered test classes are a control with
 * one property of each kind, a nested item, a non-visual dialog, a form with published fields and
 * handler methods, and a button with a named-integer property. All registration runs once during
 * static initialisation, so every test can find classes by name. Most tests read FullForm into a
 * root and then check property values, ownership, parent links, Loaded order, and written text
 * against the input. A table checks each read error's message and that a failed read leaves the
 * root empty; later tests cover limits, property paths and registry lookups.
 */
#include "Streaming.h"
#include "FormParser.h"
#include "Resources.h"
#include "TypInfo.h"
#include "support/ParentedComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>

using namespace kv;

// A small family of classes that uses every kind of property, with parents the way controls
// have them, and a form class with published fields and methods.
namespace {

// Registered as TFruit below, so its values stream as identifiers and TFruits streams as a
// bracketed list of them.
enum TFruit { frApple, frPear, frPlum };
using TFruits = TSet<TFruit>;

// Shared by every test and appended to by each test component's Loaded; the fixtures do not reset
// it, so tests that check it clear it first.
std::vector<String> LoadedLog;

// Nested persistent object streamed as dotted members such as Item.Size; its initial values match
// the registered defaults, so an unchanged item writes nothing.
class TTestItem : public TPersistent {
  KV_CLASS(TTestItem, TPersistent)
public:
  int Size() const { return FSize; }
  void SetSize(int V) { FSize = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  // Copies both fields only from another TTestItem; any other source goes to the base Assign.
  void Assign(TPersistent* Source) override {
    auto* S = dynamic_cast<TTestItem*>(Source);
    if (S == nullptr) return inherited::Assign(Source);
    FSize = S->FSize;
    FColor = S->FColor;
  }

private:
  int FSize = 10;
  TColor FColor = clBtnFace;
};

// Carries one property of each registered kind. Its setters are where the reader's values land,
// and two of them throw so the tests can check how setter errors are reported.
class TTestControl : public TParentedComponent {
  KV_CLASS(TTestControl, TParentedComponent)
public:
  explicit TTestControl(TComponent* AOwner) : TParentedComponent(AOwner) {
    // Counts each change notification of the list, so a test can tell how many times reading Lines
    // changed it; FullForm expects exactly one.
    FLines.OnChange = [this](TObject*) { ++LinesChanges; };
  }

  void Loaded() override {
    inherited::Loaded();
    // Appends " loading" only if csLoading is still set here; the read test expects bare names, so
    // the state must be cleared before Loaded runs.
    LoadedLog.push_back(Name() + (ComponentState().Contains(csLoading) ? " loading" : ""));
  }

  int Count() const { return FCount; }
  void SetCount(int V) {
    // Throws for 13; the reader is expected to report this text inside an "Error setting property"
    // message.
    if (V == 13) throw Exception("13 brings bad luck");
    FCount = V;
  }
  int Width() const { return FWidth; }
  void SetWidth(int V) { FWidth = V; }
  bool Flag() const { return FFlag; }
  void SetFlag(bool V) { FFlag = V; }
  TFruit Fruit() const { return FFruit; }
  void SetFruit(TFruit V) { FFruit = V; }
  TFruits Basket() const { return FBasket; }
  void SetBasket(TFruits V) { FBasket = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  double Ratio() const { return FRatio; }
  void SetRatio(double V) { FRatio = V; }
  // Hands out the embedded item so the reader can set its members in place; the setter copies
  // through Assign rather than taking the pointer.
  TTestItem* Item() const { return const_cast<TTestItem*>(&FItem); }
  void SetItem(TTestItem* V) { FItem.Assign(V); }
  TTestControl* Buddy() const { return FBuddy; }
  void SetBuddy(TTestControl* V) { FBuddy = V; }
  // Same pattern as Item: the reader fills the embedded list, and SetLines copies from another
  // list through Assign.
  TStrings* Lines() const { return const_cast<TStringList*>(&FLines); }
  void SetLines(TStrings* V) { FLines.Assign(V); }
  const std::vector<Byte>& Data() const { return FData; }
  void SetData(std::span<const Byte> V) {
    // Rejects exactly one byte so the error table can check setter failures for binary data; an
    // empty span is accepted and clears the data.
    if (V.size() == 1) throw Exception("one byte is no picture");
    FData.assign(V.begin(), V.end());
  }
  bool Secret() const { return FSecret; }
  void SetSecret(bool V) { FSecret = V; }

  // Plain event slots that the reader binds to form methods by name; a handler assigned in code
  // has no name and is not written.
  TNotifyEvent OnClick;
  std::function<void(TObject*, int)> OnCount;
  int LinesChanges = 0;
  // The static_cast relies on the parent being a TTestControl or a class derived from it; it
  // performs no check.
  TTestControl* Parent() const { return static_cast<TTestControl*>(ParentComponent()); }
  const std::vector<TParentedComponent*>& Controls() const { return Children(); }

private:
  int FCount = 0, FWidth = 0;
  bool FFlag = false, FSecret = false;
  TFruit FFruit = frApple;
  TFruits FBasket;
  TColor FColor = clBtnFace;
  String FCaption;
  double FRatio = 0;
  TTestItem FItem;
  TTestControl* FBuddy = nullptr;
  TStringList FLines;
  std::vector<Byte> FData;
};

// A non-visual component: sits on the form without a parent.
class TTestDialog : public TComponent {
  KV_CLASS(TTestDialog, TComponent)
public:
  using TComponent::TComponent;
  void Loaded() override {
    inherited::Loaded();
    LoadedLog.push_back(Name());
  }
  TTestControl* Target() const { return FTarget; }
  // Moves the free notification from the old target to the new one, so that Notification hears
  // when the current target is destroyed.
  void SetTarget(TTestControl* V) {
    if (FTarget) FTarget->RemoveFreeNotification(this);
    FTarget = V;
    if (V) V->FreeNotification(this);
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    // Only opRemove for the current target clears it; other components going away leave Target
    // alone.
    if (Operation == opRemove && AComponent == FTarget) FTarget = nullptr;
  }

private:
  TTestControl* FTarget = nullptr;
};

// Root class: HasParent false makes it a top-level object. Its registered fields receive the
// components read under matching names, and its registered methods are the handlers that event
// values may name.
class TTestForm : public TTestControl {
  KV_CLASS(TTestForm, TTestControl)
public:
  using TTestControl::TTestControl;
  bool HasParent() const override { return false; }

  // Records each sender so a test can check which control fired OnClick.
  void ButtonClick(TObject* Sender) { Clicks.push_back(Sender); }
  void CountChanged(TObject*, int N) { Counted += N; }

  TTestControl* Panel1 = nullptr;
  TTestControl* Button1 = nullptr;
  TTestDialog* Dialog1 = nullptr;
  std::vector<TObject*> Clicks;
  int Counted = 0;
};

// A control that re-publishes its base's event and has a cursor-like property: an integer
// enumeration with names for some values.
enum TTestCursor : short { crDefault = 0, crHand = -21 };

// Re-registers its base's OnClick and adds Cursor, an integer that streams by name where
// CursorToIdent knows one and as a plain number otherwise.
class TTestButton : public TTestControl {
  KV_CLASS(TTestButton, TTestControl)
public:
  using TTestControl::TTestControl;
  TTestCursor Cursor() const { return FCursor; }
  void SetCursor(TTestCursor V) { FCursor = V; }

private:
  TTestCursor FCursor = crDefault;
};

// Maps a value to its name for writing; nullopt makes the value stream as a number, as -5 does in
// the registry test.
std::optional<String> CursorToIdent(long long V) {
  if (V == crHand) return String("crHand");
  if (V == crDefault) return String("crDefault");
  return std::nullopt;
}

// Case-insensitive name lookup for reading; nullopt for an unknown name such as crArrow, which the
// registry test expects to fail with EReadError.
std::optional<long long> IdentToCursor(std::string_view S) {
  if (SameText(S, "crHand")) return crHand;
  if (SameText(S, "crDefault")) return crDefault;
  return std::nullopt;
}

// Runs every registration once during static initialisation, before any test; the bool exists only
// to trigger the lambda. Properties are written in the order they are registered here, which is
// the order FullForm lists them.
const bool Registered = [] {
  RegisterEnum<TFruit>("TFruit", {"frApple", "frPear", "frPlum"});
  RegisterClass<TTestItem>()
      .Integer("Size", &TTestItem::Size, &TTestItem::SetSize, 10)
      .Color("Color", &TTestItem::Color, &TTestItem::SetColor, clBtnFace);
  using C = TTestControl;
  // Width has NoDefault, so it is written even at 0, as the stored-test case shows. Data's stored
  // test writes it only when non-empty. The Stored predicate on Secret writes it only when it is
  // set and the caption is not "hide".
  RegisterClass<C>()
      .Integer("Count", &C::Count, &C::SetCount, 0)
      .Integer("Width", &C::Width, &C::SetWidth, NoDefault)
      .Boolean("Flag", &C::Flag, &C::SetFlag, false)
      .Enum("Fruit", &C::Fruit, &C::SetFruit, frApple)
      .Set("Basket", &C::Basket, &C::SetBasket, TFruits{})
      .Color("Color", &C::Color, &C::SetColor, clBtnFace)
      .Str("Caption", &C::Caption, &C::SetCaption)
      .Float("Ratio", &C::Ratio, &C::SetRatio, 0.0)
      .Nested("Item", &C::Item, &C::SetItem)
      .Component("Buddy", &C::Buddy, &C::SetBuddy)
      .Strings("Lines", &C::Lines, &C::SetLines)
      .Binary(
          "Data", [](C* O) { return !O->Data().empty(); }, &C::Data, &C::SetData)
      .Boolean("Secret", &C::Secret, &C::SetSecret, false)
      .Stored([](C* O) { return O->Secret() && O->Caption() != "hide"; })
      .Event("OnClick", &C::OnClick)
      .Event("OnCount", &C::OnCount);
  // OnClick is registered again with the base's member; the registry test expects this entry to
  // take the base's place in AllProps rather than appear twice.
  RegisterClass<TTestButton>()
      .IdentInt("Cursor", &TTestButton::Cursor, &TTestButton::SetCursor, crDefault, CursorToIdent,
                IdentToCursor)
      .Event("OnClick", &TTestControl::OnClick);
  RegisterClass<TTestDialog>().Component("Target", &TTestDialog::Target, &TTestDialog::SetTarget);
  using F = TTestForm;
  // Fields are the published pointers that the reader sets to the components of the same name.
  // Methods are the handlers that event values may name, and each must match the event's
  // signature.
  RegisterClass<F>()
      .Field("Panel1", &F::Panel1)
      .Field("Button1", &F::Button1)
      .Field("Dialog1", &F::Dialog1)
      .Method("ButtonClick", &F::ButtonClick)
      .Method("CountChanged", &F::CountChanged);
  return true;
}();

// Used both as input and as the expected writer output, so its layout, property order and left-out
// defaults must match what the writer emits exactly. A doubled quote stands for one quote inside a
// string, #8364 is a character code, and Color is kept as a number while clRed is written by name.
const char* const FullForm = R"(object Form1: TTestForm
  Width = 300
  Caption = 'It''s a '#8364' form'
  object Panel1: TTestControl
    Width = 100
    Color = clRed
    object Button1: TTestControl
      Count = -5
      Width = 75
      Flag = True
      Fruit = frPlum
      Basket = [frApple, frPlum]
      Color = 12639424
      Caption = 'Press'
      Ratio = 1.25
      Item.Size = 3
      Item.Color = clWindowText
      Buddy = Panel1
      Lines.Strings = (
        'one'
        'two')
      Data = {
        000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
        2021}
      OnClick = ButtonClick
      OnCount = CountChanged
    end
  end
  object Dialog1: TTestDialog
    Target = Button1
  end
end
)";

} // namespace

TEST(Streaming, ReadsEveryKindOfPropertyIntoAGivenRoot) {
  LoadedLog.clear();
  TTestForm Form(nullptr);
  // Reads into an existing root: the root takes the name Form1 and becomes the owner of every
  // component created.
  ReadComponentText(FullForm, &Form);

  EXPECT_EQ(Form.Name(), "Form1");
  // The doubled quote reads as a single quote, and the character code arrives as its UTF-8 bytes
  // within the caption.
  EXPECT_EQ(Form.Caption(), "It's a \xE2\x82\xAC form");
  ASSERT_NE(Form.Button1, nullptr);
  ASSERT_NE(Form.Panel1, nullptr);
  ASSERT_NE(Form.Dialog1, nullptr);
  TTestControl& B = *Form.Button1;
  EXPECT_EQ(B.Owner(), &Form);
  EXPECT_EQ(B.Parent(), Form.Panel1);
  EXPECT_EQ(Form.Panel1->Parent(), &Form);
  EXPECT_EQ(Form.Dialog1->Owner(), &Form);
  EXPECT_EQ(B.Count(), -5);
  EXPECT_EQ(B.Width(), 75);
  EXPECT_TRUE(B.Flag());
  EXPECT_EQ(B.Fruit(), frPlum);
  EXPECT_EQ(B.Basket(), (TFruits{frApple, frPlum}));
  // The number written for Color reads back equal to clMoneyGreen.
  EXPECT_EQ(B.Color(), clMoneyGreen);
  EXPECT_EQ(B.Caption(), "Press");
  EXPECT_DOUBLE_EQ(B.Ratio(), 1.25);
  EXPECT_EQ(B.Item()->Size(), 3);
  EXPECT_EQ(B.Item()->Color(), clWindowText);
  EXPECT_EQ(B.Buddy(), Form.Panel1);
  EXPECT_EQ(B.Lines()->Text(), "one\ntwo\n");
  // Reading the Lines list changes it once, not once per string.
  EXPECT_EQ(B.LinesChanges, 1);
  // 34 bytes: 32 from the first hex line and 2 from "2021", so the last byte is 0x21.
  ASSERT_EQ(B.Data().size(), 34u);
  EXPECT_EQ(B.Data()[33], 0x21);
  EXPECT_EQ(Form.Dialog1->Target(), &B);
  // After reading, neither csLoading nor csReading may remain on any of the four components.
  for (const TComponent* C :
       std::initializer_list<const TComponent*>{&Form, Form.Panel1, Form.Button1, Form.Dialog1})
    EXPECT_TRUE((C->ComponentState() * TComponentState{csLoading, csReading}).Empty());
  // Root first, then in creation order; each one out of the loading state in its Loaded.
  EXPECT_EQ(LoadedLog, (std::vector<String>{"Form1", "Panel1", "Button1", "Dialog1"}));

  // OnClick was bound to Form's ButtonClick, so calling it records the sender in Form.Clicks; the
  // binding also keeps the handler's name so it can be written back.
  ASSERT_TRUE(B.OnClick);
  B.OnClick(&B);
  ASSERT_EQ(Form.Clicks.size(), 1u);
  EXPECT_EQ(Form.Clicks[0], &B);
  B.OnCount(&B, 4);
  EXPECT_EQ(Form.Counted, 4);
  EXPECT_EQ(B.EventHandlerName("OnClick"), "ButtonClick");
}

TEST(Streaming, WritesWhatDiffersAndReadsBackToTheSameTree) {
  TTestForm Form(nullptr);
  ReadComponentText(FullForm, &Form);
  const String Written = WriteComponentText(&Form);
  // Only values that differ from their defaults are written, in registration order, so the text
  // must equal FullForm byte for byte.
  EXPECT_EQ(Written, FullForm);

  // ReadNew creates the root from the class name in the text and returns it unowned, hence the
  // delete. Buddy must resolve within the copy, not to the original's Panel1.
  auto* Copy = static_cast<TTestForm*>(TReader::ReadNew(Written));
  EXPECT_EQ(WriteComponentText(Copy), Written);
  EXPECT_EQ(Copy->Button1->Buddy(), Copy->Panel1);
  delete Copy;
}

TEST(Streaming, StoredTestAndDefaultsDecideWhatIsWritten) {
  TTestForm Form(nullptr);
  auto* C = new TTestControl(&Form);
  C->SetParentComponent(&Form);
  C->SetName("C1");
  C->SetSecret(true);
  C->SetCaption("hide");        // the stored-test of Secret says no
  C->OnClick = [](TObject*) {}; // assigned in code: no name to write
  // Secret is left out by its stored test and OnClick because it has no name; the other properties
  // are left out because they equal their defaults. Width has no default, so both objects write
  // it, and the unnamed root writes only its class.
  EXPECT_EQ(WriteComponentText(&Form), "object TTestForm\n"
                                       "  Width = 0\n"
                                       "  object C1: TTestControl\n"
                                       "    Width = 0\n"
                                       "    Caption = 'hide'\n"
                                       "  end\n"
                                       "end\n");
}

TEST(Streaming, EmbeddedDescriptionFindsItsForm) {
  LoadedLog.clear();
  TTestForm Form(nullptr);
  // Reads the description embedded for the form's class. A class without one, like the plain
  // TTestControl below, gives false rather than an exception, while ReadComponentRes with an
  // unknown name throws EResNotFound.
  ASSERT_TRUE(InitComponentRes(&Form));
  EXPECT_EQ(Form.Name(), "TestForm1");
  ASSERT_NE(Form.Button1, nullptr);
  EXPECT_EQ(Form.Button1->Caption(), "From a resource");
  EXPECT_EQ(Form.Button1->Parent(), &Form);

  TTestControl NoResource(nullptr);
  EXPECT_FALSE(InitComponentRes(&NoResource));
  EXPECT_THROW(ReadComponentRes("NOSUCHFORM", &Form), EResNotFound);
  EXPECT_EQ(kv::ResourceOrigin("RCDATA", "TTESTFORM"), "TestForm.dfm")
      << "as the build embedded it";
}

// A description with a fault names the file it was made from, else the resource's name.
TEST(Streaming, AnEmbeddedDescriptionsErrorNamesItsFile) {
  static const unsigned char Broken[] = "object F: TTestForm\n  Heigth = 10\nend\n";
  const struct {
    const char* Origin;
    const char* Named;
  } Cases[] = {{"Broken.dfm", "(in Broken.dfm)"}, {"", "(in TBROKENFORM)"}};
  for (const auto& C : Cases) {
    // Registering the same name again in the second pass replaces the first registration, as the
    // differing expected messages show.
    kv::RegisterResource("RCDATA", "TBROKENFORM", Broken, sizeof Broken - 1, C.Origin);
    TTestForm Form(nullptr);
    try {
      ReadComponentRes("TBROKENFORM", &Form);
      ADD_FAILURE() << "a misspelt property was read";
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Message(),
                String("Line 2, column 3: Unknown property \"Heigth\" of TTestForm ") + C.Named);
    }
  }
}

TEST(Streaming, FilesRoundTripAndAMissingFileIsAnError) {
  TTestForm Form(nullptr);
  ReadComponentText(FullForm, &Form);
  // The file is removed after the round trip, so the second read meets a missing file and must
  // throw EFOpenError.
  const String Path = String(KV_BINARY_DIR) + "/streaming-test.dfm";
  WriteComponentFile(Path, &Form);
  TTestForm Again(nullptr);
  ReadComponentFile(Path, &Again);
  EXPECT_EQ(WriteComponentText(&Again), FullForm);
  std::remove(Path.c_str());
  EXPECT_THROW(ReadComponentFile(Path, &Again), EFOpenError);
}

TEST(Streaming, InheritedObjectsChangeExistingComponents) {
  TTestForm Form(nullptr);
  ReadComponentText(FullForm, &Form);
  // An inherited object finds the existing component by name and changes it instead of creating
  // one, so the count stays at three.
  ReadComponentText("inherited Form1: TTestForm\n"
                    "  inherited Button1: TTestControl\n"
                    "    Caption = 'Changed'\n"
                    "  end\n"
                    "end\n",
                    &Form);
  EXPECT_EQ(Form.Button1->Caption(), "Changed");
  EXPECT_EQ(Form.ComponentCount(), 3);
}

// A description that cannot be read: the error names the line and column, syntax faults raise
// EParserError and the rest EReadError, and nothing half-built stays behind.
namespace {

// Syntax selects which exception type the case must raise; Message is the complete expected text,
// including line and column.
struct FailedReadCase {
  std::string_view Text;
  bool Syntax; // EParserError rather than EReadError
  const char* Message;
};
// Lets gtest show a failing case by its message instead of its raw bytes.
void PrintTo(const FailedReadCase& C, std::ostream* Out) {
  *Out << C.Message;
}

using namespace std::literals;
// Columns count from 1 and point at the offending token; for example, in "  Count = 13" the value
// starts at column 11. 2147483648 parses and then fails the property's range, while the 20-digit
// number already fails in the parser. The case with a zero byte uses a string_view literal so that
// the zero stays part of the text.
const FailedReadCase FailedReads[] = {
    {"object F: TTestForm\n  Caption = 'open\nend", true, "Line 2, column 13: Unterminated string"},
    {"object F: TTestForm\n  object B: TNoSuchClass\n  end\nend", false,
     "Line 2, column 13: Class TNoSuchClass not found"},
    {"object F: TTestForm\n  Colour = clRed\nend", false,
     "Line 2, column 3: Unknown property \"Colour\" of TTestForm"},
    {"object F: TTestForm\n  Item.Weight = 3\nend", false,
     "Line 2, column 8: Unknown property \"Weight\" of TTestItem"},
    {"object F: TTestForm\n  Count = 'many'\nend", false,
     "Line 2, column 11: Invalid value for property \"Count\": integer expected but string "
     "found"},
    {"object F: TTestForm\n  Basket = [frApple, frKiwi]\nend", false,
     "Line 2, column 22: Invalid set element \"frKiwi\" for property \"Basket\""},
    {"object F: TTestForm\n  Fruit = frKiwi\nend", false,
     "Line 2, column 11: Unknown value \"frKiwi\" for property \"Fruit\" of type TFruit"},
    {"object F: TTestForm\n  Count = 2147483648\nend", false,
     "Line 2, column 11: Value 2147483648 out of range for property \"Count\" "
     "(-2147483648..2147483647)"},
    {"object F: TTestForm\n  Count = 99999999999999999999\nend", true,
     "Line 2, column 11: Integer out of range"},
    {"object F: TTestForm\n  Count = 1\n", true,
     "Line 3, column 1: Property name, \"object\" or \"end\" expected but end of text found"},
    {"object F: TTestForm\n  Data = {0A1}\nend", true,
     "Line 2, column 14: Odd number of hexadecimal digits in binary data"},
    {"object F: TTestForm\n  Data = {0AZZ}\nend", true,
     "Line 2, column 13: Invalid character in binary data"},
    {"object F: TTestForm\n  Data = {01}\nend", false,
     "Line 2, column 10: Error setting property \"Data\": one byte is no picture"},
    {"object F: TTestForm\n  Count = 13\nend", false,
     "Line 2, column 11: Error setting property \"Count\": 13 brings bad luck"},
    {"object F: TTestForm\n  Flag = 1\nend", false,
     "Line 2, column 10: Invalid value for property \"Flag\": True or False expected but "
     "integer 1 found"},
    {"object F: TTestForm\n  Buddy = Nobody\nend", false,
     "Line 2, column 11: Unknown component \"Nobody\""},
    {"object F: TTestForm\n  object D: TTestDialog\n  end\n  Buddy = D\nend", false,
     "Line 4, column 11: Component \"D\" is a TTestDialog; property \"Buddy\" needs a "
     "TTestControl"},
    {"object F: TTestForm\n  OnClick = NoSuchHandler\nend", false,
     "Line 2, column 13: Method \"NoSuchHandler\" not found in TTestForm"},
    {"object F: TTestForm\n  OnClick = CountChanged\nend", false,
     "Line 2, column 13: Method \"CountChanged\" does not fit event \"OnClick\""},
    {"object F: TTestForm\n  object Panel1: TTestDialog\n  end\nend", false,
     "Line 2, column 3: Field \"Panel1\" of TTestForm is a TTestControl, but the component "
     "is a TTestDialog"},
    {"object F: TTestForm\n  object A: TTestControl\n  end\n  object a: TTestControl\n  "
     "end\nend",
     false, "Line 4, column 10: A component named \"a\" already exists in \"F\""},
    {"object F: TTestForm\n  object A: TTestControl\n    object 9\n", true,
     "Line 3, column 12: Class name expected but number found"},
    {"object F: TTestForm\n  Item = 3\nend", false,
     "Line 2, column 10: Property \"Item\" is an object; set its members"},
    {"object F: TTestForm\n  Count.Size = 3\nend", false,
     "Line 2, column 9: Property \"Count\" of TTestForm has no members"},
    {"object F: TTestDialog\nend", false,
     "Line 1, column 11: Class TTestDialog does not match the root, a TTestForm"},
    {"object F: TTestForm\nend\nobject G: TTestForm\nend", true,
     "Line 3, column 1: End of text expected but \"object\" found"},
    {"object F: TTestForm\n  Caption = 'a' + 3\nend", true,
     "Line 2, column 19: String expected but number found"},
    {"object F: TTestForm\n  Caption = #55296\nend", true,
     "Line 2, column 13: Character code out of range"},
    {"object F: TTestForm\n  Caption = ~\nend", true, "Line 2, column 13: Invalid character '~'"},
    {"", true, "Line 1, column 1: \"object\" expected but end of text found"},
    {"object F: TTestForm\n  Caption = 'a\xC3('\nend", true,
     "Line 2, column 15: Invalid UTF-8 in string"},
    {"object F: TTestForm\n  Ratio = 1e999\nend", true, "Line 2, column 11: Number out of range"},
    {"object F: TTestForm\n\x00\xFF\nend"sv, true, "Line 2, column 1: Invalid character #0"},
    {"object F: TTestForm\n  Lines.Strings = ('a' 3)\nend", false,
     "Line 2, column 24: Invalid value for property \"Lines\": string expected but integer 3 "
     "found"},
};

class StreamingFailedRead : public testing::TestWithParam<FailedReadCase> {};

// Every case starts from a named root. Whatever stage fails, afterwards the root must hold no
// components, children, field pointers, loading state or Loaded calls.
TEST_P(StreamingFailedRead, NamesTheSpotAndLeavesNothingBehind) {
  const FailedReadCase& C = GetParam();
  LoadedLog.clear();
  TTestForm Form(nullptr);
  Form.SetName("Keep");
  try {
    ReadComponentText(String(C.Text), &Form);
    ADD_FAILURE() << "accepted: " << C.Text;
  } catch (const EParserError& E) {
    EXPECT_TRUE(C.Syntax) << E.Message();
    EXPECT_EQ(E.Message(), C.Message);
  } catch (const EReadError& E) {
    EXPECT_FALSE(C.Syntax) << E.Message();
    EXPECT_EQ(E.Message(), C.Message);
  }
  // Nothing half-built stays: no components, no fields pointing at freed ones, no loading.
  EXPECT_EQ(Form.ComponentCount(), 0) << C.Text;
  EXPECT_TRUE(Form.Controls().empty());
  EXPECT_EQ(Form.Panel1, nullptr);
  EXPECT_EQ(Form.Button1, nullptr);
  EXPECT_FALSE(Form.ComponentState().Contains(csLoading));
  EXPECT_TRUE(LoadedLog.empty());
}

// Each case is named after its message: "Line 2, column 13: Unterminated string" gives
// "L2C13_UnterminatedString".
std::string FailedReadName(const testing::TestParamInfo<FailedReadCase>& Info) {
  const std::string Message = Info.param.Message;
  std::string Name;
  int Line = 0, Column = 0;
  // sscanf leaves Line and Column at 0 if the message lacks the prefix.
  std::sscanf(Message.c_str(), "Line %d, column %d", &Line, &Column);
  Name = "L" + std::to_string(Line) + "C" + std::to_string(Column) + "_";
  bool Upper = true;
  // Takes the text after the first ": ", drops each non-alphanumeric character and capitalises the
  // character after it; for example, "Unterminated string" becomes UnterminatedString.
  for (char Ch : Message.substr(Message.find(": ") + 2)) {
    if (!std::isalnum(static_cast<unsigned char>(Ch))) {
      Upper = true;
      continue;
    }
    Name += Upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(Ch))) : Ch;
    Upper = false;
    // Stops once the name reaches 48 characters, so long messages still give short test names.
    if (Name.size() >= 48) break;
  }
  // The case index keeps the names distinct even if two messages shorten to the same text.
  return Name + "_" + std::to_string(Info.index);
}

} // namespace

// Runs NamesTheSpotAndLeavesNothingBehind once for each entry of FailedReads, named by
// FailedReadName.
INSTANTIATE_TEST_SUITE_P(Table, StreamingFailedRead, testing::ValuesIn(FailedReads),
                         FailedReadName);

TEST(Streaming, DeepNestingAndHugeInputAreRefused) {
  String Deep;
  // 200 nested object headers go deeper than the reader allows, so the parse fails.
  for (int I = 0; I < 200; ++I)
    Deep += "object A: TTestControl\n";
  EXPECT_THROW(TReader::ReadNew(Deep), EParserError);
  // 100000 opening parentheses must be refused as a parse error, like nested objects.
  String DeepList = "object F: TTestForm\n  Lines.Strings = " + String(100000, '(');
  EXPECT_THROW(TReader::ReadNew(DeepList), EParserError);
  // One byte over MaxTextSize is refused even though the text is only spaces.
  const String Huge(TReader::MaxTextSize + 1, ' ');
  EXPECT_THROW(TReader::ReadNew(Huge), EParserError);
  // The parser also counts what it builds: many small properties cannot eat the memory.
  const String Many = "object F: TTestForm\n  Count = 1\n  Item.Size = 2\nend";
  // The second limit counts objects, properties and values: four fit, but with three the parse
  // fails at the last value.
  EXPECT_NO_THROW(kv::form::ParseObject(Many, {8, 4}));
  try {
    kv::form::ParseObject(Many, {8, 3});
    ADD_FAILURE() << "more than three items accepted";
  } catch (const EParserError& E) {
    EXPECT_EQ(E.Message(), "Line 3, column 15: More than 3 objects, properties and values");
  }
  // The count of components has no bound of its own: the size and item limits bound it.
  String Crowd = "object F: TTestForm\n";
  for (int I = 0; I < 5000; ++I)
    Crowd += "object D" + IntToStr(I) + ": TTestDialog end\n";
  TTestForm Form(nullptr);
  ReadComponentText(Crowd + "end", &Form);
  EXPECT_EQ(Form.ComponentCount(), 5000);
}

// What the writer writes, the reader reads, right up to each of the reader's limits; past
// them the writer refuses instead of writing what cannot be read back.
TEST(Streaming, WrittenDescriptionsReadBackAtTheLimits) {
  // Controls nested as deep as the reader allows, each with a property of its own.
  const auto Nest = [](TTestControl* Root, int Depth) {
    // Each new control is owned by the root but parented by the previous one, so the chain is
    // Depth deep; its Lines list adds one more level inside each object.
    TTestControl* Parent = Root;
    for (int I = 1; I <= Depth; ++I) {
      auto* C = new TTestControl(Root);
      C->SetName("P" + IntToStr(I));
      C->SetParentComponent(Parent);
      C->SetCaption("level " + IntToStr(I));
      C->Lines()->Add("a list nests one level deeper");
      Parent = C;
    }
  };
  {
    TTestForm Form(nullptr);
    // At exactly MaxNesting the written text must read back and rewrite identically; one level
    // more and the writer refuses with EWriteError.
    Nest(&Form, TReader::MaxNesting);
    const String Text = WriteComponentText(&Form);
    TTestForm Again(nullptr);
    ASSERT_NO_THROW(ReadComponentText(Text, &Again));
    EXPECT_EQ(WriteComponentText(&Again), Text);
  }
  {
    TTestForm Form(nullptr);
    Nest(&Form, TReader::MaxNesting + 1);
    EXPECT_THROW(WriteComponentText(&Form), EWriteError);
  }
  // A caption of control characters is written as character codes, which take twice the
  // room: one that still fits reads back, one that would pass the size limit is refused.
  const auto CaptionText = [](std::size_t Length) {
    // Each \x01 is written as a two-byte character code, so the written caption is twice its
    // length in characters.
    return "object F: TTestForm\n  Width = 1\n  Caption = '" + String(Length, '\x01') + "'\nend\n";
  };
  {
    TTestForm Form(nullptr);
    // MaxTextSize/2 - 64 characters write as MaxTextSize - 128 bytes of codes, leaving room for
    // the surrounding lines.
    ReadComponentText(CaptionText(TReader::MaxTextSize / 2 - 64), &Form);
    const String Text = WriteComponentText(&Form);
    EXPECT_LE(Text.size(), TReader::MaxTextSize);
    // The size alone, for a tool that checks a form without keeping its text, is the same.
    EXPECT_EQ(TWriter::WrittenSize(&Form), Text.size());
    TTestForm Again(nullptr);
    ReadComponentText(Text, &Again);
    EXPECT_EQ(Again.Caption(), Form.Caption());
  }
  {
    const std::size_t Length = TReader::MaxTextSize / 2;
    const String Text = CaptionText(Length);
    TTestForm Form(nullptr);
    ReadComponentText(Text, &Form);
    // Each character takes two bytes instead of one, and the quotes go.
    const std::size_t WrittenSize = Text.size() + Length - 2;
    // Both the full write and the size-only computation must raise the same error with the same
    // sizes.
    for (const auto& Write : {std::function<void()>([&] { WriteComponentText(&Form); }),
                              std::function<void()>([&] { TWriter::WrittenSize(&Form); })}) {
      try {
        Write();
        ADD_FAILURE() << "a description past the size limit was written";
      } catch (const EWriteError& E) {
        EXPECT_EQ(E.Message(),
                  Format("Form description too large to read back (%u bytes, at most %u)",
                         static_cast<unsigned long long>(WrittenSize),
                         static_cast<unsigned long long>(TReader::MaxTextSize)));
      }
    }
  }
}

TEST(Streaming, AByteOrderMarkIsSkipped) {
  TTestForm Form(nullptr);
  // The three leading bytes are a UTF-8 byte order mark, which the reader skips.
  ReadComponentText("\xEF\xBB\xBFobject F: TTestForm\n  Caption = 'x'\nend", &Form);
  EXPECT_EQ(Form.Caption(), "x");
  // Columns still count from the first character after the mark.
  try {
    // The mark is not counted, so the stray character is reported at column 1.
    ReadComponentText("\xEF\xBB\xBF~", &Form);
    FAIL();
  } catch (const EParserError& E) {
    EXPECT_EQ(E.Message(), "Line 1, column 1: Invalid character '~'");
  }
}

TEST(Streaming, ReadNewCreatesTheRootByClassNameAndCleansUpOnError) {
  TComponent Owner(nullptr);
  // With an owner given, the created root belongs to it.
  TComponent* Root = TReader::ReadNew("object X: TTestControl\n  Count = 3\nend", &Owner);
  EXPECT_EQ(Root->Owner(), &Owner);
  EXPECT_EQ(static_cast<TTestControl*>(Root)->Count(), 3);
  // The failed read removes its half-built root, so Owner still holds only X.
  EXPECT_THROW(TReader::ReadNew("object Y: TTestControl\n  Count = x\nend", &Owner), EReadError);
  EXPECT_EQ(Owner.ComponentCount(), 1);
  // TTestItem is not a component, so it cannot be created as a root.
  EXPECT_THROW(TReader::ReadNew("object Y: TTestItem\nend", &Owner), EReadError);
}

TEST(Streaming, ErrorsNameTheirSource) {
  TTestForm Form(nullptr);
  try {
    // The third argument names the source, which is appended to the message in parentheses.
    TReader::ReadInto("object F: TTestForm\n  X = 1\nend", &Form, "Unit1.dfm");
    FAIL();
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), "Line 2, column 3: Unknown property \"X\" of TTestForm (in Unit1.dfm)");
  }
}

// A tool that looks at the tree before reading it parses once: the two steps read what the
// text reads, use the tree up, and report syntax errors as reading the text does.
TEST(Streaming, AParsedTreeReadsLikeItsText) {
  kv::form::TObjectNode Tree = TReader::Parse(FullForm);
  ASSERT_EQ(Tree.ClassName, "TTestForm");
  // Reading from the parsed tree uses it up: afterwards the root's property list and its first
  // child's property list are empty.
  auto* Form = static_cast<TTestForm*>(TReader::ReadNew(Tree, nullptr));
  EXPECT_EQ(WriteComponentText(Form), FullForm);
  EXPECT_EQ(Form->Button1->Buddy(), Form->Panel1);
  EXPECT_TRUE(Tree.Props.empty());
  EXPECT_TRUE(Tree.Children.empty() || Tree.Children.front().Props.empty());
  delete Form;

  // A syntax fault must give the same message whether it comes from Parse or from reading the
  // text.
  const String Broken = "object F: TTestForm\n  X = ~\nend";
  String FromText, FromParse;
  try {
    TReader::ReadNew(Broken, nullptr, "Unit1.dfm");
  } catch (const EParserError& E) {
    FromText = E.Message();
  }
  try {
    TReader::Parse(Broken, "Unit1.dfm");
  } catch (const EParserError& E) {
    FromParse = E.Message();
  }
  EXPECT_EQ(FromParse, "Line 2, column 7: Invalid character '~' (in Unit1.dfm)");
  EXPECT_EQ(FromParse, FromText);
}

TEST(Streaming, ReferencesLetGoOfDestroyedComponents) {
  TTestForm Form(nullptr);
  ReadComponentText(FullForm, &Form);
  TTestControl* Button = Form.Button1;
  // Deleting Button1 sends Dialog1 its free notification, so Target becomes nullptr instead of
  // pointing at freed memory.
  delete Button;
  EXPECT_EQ(Form.Dialog1->Target(), nullptr);
}

TEST(PropertyPath, GetsAndSetsAsTheDescriptionSpellsIt) {
  TTestForm Form(nullptr);
  ReadComponentText(FullForm, &Form);
  struct Case {
    const char* Path;
    const char* Text;
  };
  // Each value comes back in description syntax: names where the value has one, strings quoted
  // with codes, lists in parentheses, and an unset event as nil.
  const Case Reads[] = {
      {"Button1.Count", "-5"},
      {"Button1.Fruit", "frPlum"},
      {"Button1.Basket", "[frApple, frPlum]"},
      {"Button1.Color", "12639424"},
      {"Panel1.Color", "clRed"},
      {"Button1.Item.Color", "clWindowText"},
      {"Button1.Caption", "'Press'"},
      {"Caption", "'It''s a '#8364' form'"},
      {"Button1.Buddy", "Panel1"},
      {"Button1.Lines", "('one' 'two')"},
      {"Button1.Flag", "True"},
      {"Button1.Ratio", "1.25"},
      {"Button1.OnClick", "ButtonClick"},
      {"Panel1.OnClick", "nil"},
      {"Dialog1.Target", "Button1"},
  };
  for (const Case& C : Reads)
    EXPECT_EQ(GetPropText(&Form, C.Path), C.Text) << C.Path;

  // "$10" is hexadecimal for 16, "'a' + 'b'" joins two strings, and nil clears a reference.
  const Case Writes[] = {
      {"Button1.Count", "$10"},    {"Button1.Color", "clBtnFace"},    {"Button1.Item.Size", "7"},
      {"Button1.Basket", "[]"},    {"Button1.Caption", "'a' + 'b'"},  {"Button1.Buddy", "nil"},
      {"Panel1.Buddy", "Button1"}, {"Panel1.OnClick", "ButtonClick"}, {"Button1.Lines", "('x')"},
  };
  for (const Case& C : Writes)
    SetPropText(&Form, C.Path, C.Text);
  EXPECT_EQ(Form.Button1->Count(), 16);
  EXPECT_EQ(Form.Button1->Color(), clBtnFace);
  EXPECT_EQ(Form.Button1->Item()->Size(), 7);
  EXPECT_TRUE(Form.Button1->Basket().Empty());
  EXPECT_EQ(Form.Button1->Caption(), "ab");
  EXPECT_EQ(Form.Button1->Buddy(), nullptr);
  EXPECT_EQ(Form.Panel1->Buddy(), Form.Button1);
  EXPECT_EQ(GetPropText(Form.Panel1, "OnClick"), "ButtonClick");
  EXPECT_EQ(Form.Button1->Lines()->Text(), "x\n");
  // A component's own path resolves names through its owner.
  SetPropText(Form.Button1, "Buddy", "Panel1");
  EXPECT_EQ(Form.Button1->Buddy(), Form.Panel1);

  // A missing property, an object-valued path, an empty segment, a wrongly typed value and an
  // unknown handler raise EReadError; extra tokens after the value are a syntax error.
  EXPECT_THROW(GetPropText(&Form, "Button1.Nothing"), EReadError);
  EXPECT_THROW(GetPropText(&Form, "Button1.Item"), EReadError);
  EXPECT_THROW(GetPropText(&Form, "Button1..Count"), EReadError);
  EXPECT_THROW(SetPropText(&Form, "Button1.Count", "'x'"), EReadError);
  EXPECT_THROW(SetPropText(&Form, "Button1.Count", "1 2"), EParserError);
  EXPECT_THROW(SetPropText(&Form, "Button1.OnClick", "Nope"), EReadError);
}

TEST(Registry, InheritedPropertiesComeFirstAndClassesAreFoundByName) {
  // Class lookup ignores case, as property lookup does below.
  const TClassInfo* Form = FindClassInfo("ttestform");
  ASSERT_NE(Form, nullptr);
  EXPECT_EQ(Form->Parent(), FindClassInfo("TTestControl"));
  const auto Props = Form->AllProps();
  ASSERT_GE(Props.size(), 2u);
  // AllProps lists inherited properties first: Tag from a base class, then Count, the first
  // property TTestControl registered.
  EXPECT_EQ(Props[0]->Name, "Tag");
  EXPECT_EQ(Props[1]->Name, "Count");
  EXPECT_NE(Form->FindProp("caption"), nullptr);
  EXPECT_EQ(Form->FindProp("Nothing"), nullptr);
  TTestForm F(nullptr);
  EXPECT_EQ(GetClassInfo(&F), Form);
  EXPECT_EQ(FindClassInfo("TNoSuchClass"), nullptr);
}

TEST(Registry, RepublishedEventsAndIntegerEnumerationsStream) {
  TTestForm Form(nullptr);
  // crHand is read by name; -5 is read as a plain number, since no name matches it.
  ReadComponentText("object F: TTestForm\n"
                    "  object B: TTestButton\n"
                    "    Cursor = crHand\n"
                    "    OnClick = ButtonClick\n"
                    "  end\n"
                    "  object C: TTestButton\n"
                    "    Cursor = -5\n"
                    "  end\n"
                    "end\n",
                    &Form);
  auto* B = static_cast<TTestButton*>(Form.FindComponent("B"));
  EXPECT_EQ(B->Cursor(), crHand);
  ASSERT_TRUE(B->OnClick);
  B->OnClick(B);
  EXPECT_EQ(Form.Clicks.size(), 1u);
  // A value without a name is given back as a number.
  EXPECT_EQ(GetPropText(&Form, "C.Cursor"), "-5");
  // The re-published event takes its base's place instead of appearing twice.
  const auto Props = FindClassInfo("TTestButton")->AllProps();
  EXPECT_EQ(std::count_if(Props.begin(), Props.end(),
                          [](const TPropInfo* P) { return P->Name == "OnClick"; }),
            1);
  // 40000 is beyond a short's range, and crArrow has no name mapping; both fail as read errors.
  EXPECT_THROW(SetPropText(&Form, "C.Cursor", "40000"), EReadError); // beyond a short
  EXPECT_THROW(SetPropText(&Form, "C.Cursor", "crArrow"), EReadError);
}
