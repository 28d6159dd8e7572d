#include "Streaming.h"

#include "Ascii.h"
#include "FormParser.h"
#include "Resources.h"
#include "TypInfo.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

using kv::form::At;
using kv::form::TObjectNode;
using kv::form::TPathSegment;
using kv::form::TPos;
using kv::form::TPropNode;
using kv::form::TValue;

namespace {

[[noreturn]] void ReadFail(TPos Pos, const String& What) {
  throw EReadError(At(Pos, What));
}

const TClassInfo* ClassInfoOrFail(TObject* Instance, TPos Pos) {
  const TClassInfo* Info = GetClassInfo(Instance);
  if (Info == nullptr)
    ReadFail(Pos, Format("Class %s is not registered for streaming", Instance->ClassName()));
  return Info;
}

// ---- Paths ----------------------------------------------------------------------------------

// Where a dotted path leads: the object that holds the last property, the property, and the
// component whose event names the path's events are remembered in.
struct TTarget {
  TObject* Object = nullptr;
  const TPropInfo* Prop = nullptr;
  TComponent* Holder = nullptr;
  String HolderPath; // the path relative to Holder
  // The collections whose items hold the target, outermost first (none for most targets).
  std::vector<const TCollection*> Within;
};

// Walks Path from Instance. With ComponentNames, a first part that is no property names a
// component owned by Instance ("KVButton1.Caption" on a form). The reader, which sets many
// properties of one component, hands in the component (Holder, the same object as Instance)
// and its class (Info, which may be nothing) that it has looked up once.
TTarget ResolvePath(TObject* Instance, const std::vector<TPathSegment>& Path, bool ComponentNames,
                    TComponent* Holder = nullptr, const TClassInfo* Info = nullptr) {
  TTarget T;
  T.Object = Instance;
  T.Holder = Holder != nullptr ? Holder : dynamic_cast<TComponent*>(Instance);
  std::size_t I = 0;
  if (ComponentNames && T.Holder != nullptr && Path.size() > 1) {
    const TClassInfo* Own = GetClassInfo(Instance);
    if (Own == nullptr || Own->FindProp(Path[0].Name) == nullptr) {
      if (TComponent* C = T.Holder->FindComponent(Path[0].Name)) {
        T.Object = T.Holder = C;
        I = 1;
      }
    }
  }
  for (; I < Path.size(); ++I) {
    if (I > 0 || Info == nullptr) Info = ClassInfoOrFail(T.Object, Path[I].Pos);
    const TPropInfo* Prop = Info->FindProp(Path[I].Name);
    if (Prop == nullptr)
      ReadFail(Path[I].Pos, Format("Unknown property \"%s\" of %s", Path[I].Name, Info->Name));
    if (!T.HolderPath.empty()) T.HolderPath += '.';
    T.HolderPath += Prop->Name;
    const bool Last = I + 1 == Path.size();
    // "Lines.Strings" is how a string list is written; the list property is the target.
    const bool StringsTail = Prop->Kind == TTypeKind::Strings && I + 2 == Path.size() &&
                             SameText(Path[I + 1].Name, "Strings");
    if (Last || StringsTail) {
      T.Prop = Prop;
      return T;
    }
    if (Prop->Kind != TTypeKind::Class)
      ReadFail(Path[I + 1].Pos,
               Format("Property \"%s\" of %s has no members", Prop->Name, Info->Name));
    TObject* Nested = Prop->GetObj(T.Object);
    if (Nested == nullptr)
      ReadFail(Path[I].Pos,
               Format("Property \"%s\" of %s is not assigned", Prop->Name, Info->Name));
    T.Object = Nested;
  }
  ReadFail(Path.empty() ? TPos{} : Path.back().Pos, "Property name expected");
}

// ---- Designer positions ---------------------------------------------------------------------

// A component with no place of its own on its form (a dialog component) keeps where a designer
// showed it in Left and Top lines, which are no property of its class. Both are packed into
// the 16-bit halves of DesignInfo, so a value that does not fit is refused rather than cut.
enum class TDesignCoord { None, Left, Top };

TDesignCoord DesignCoordOf(const TClassInfo* Info, const TPropNode& Prop) {
  if (Prop.Path.size() != 1) return TDesignCoord::None;
  const String& Name = Prop.Path.front().Name;
  const TDesignCoord Which = SameText(Name, "Left")  ? TDesignCoord::Left
                             : SameText(Name, "Top") ? TDesignCoord::Top
                                                     : TDesignCoord::None;
  if (Which == TDesignCoord::None) return Which;
  return Info != nullptr && Info->FindProp(Name) != nullptr ? TDesignCoord::None : Which;
}

void ReadDesignCoord(TComponent* C, TDesignCoord Which, const TPropNode& Prop) {
  const TValue& V = Prop.Value;
  const String& Name = Prop.Path.front().Name;
  if (V.Kind != TValue::Integer)
    ReadFail(V.Pos,
             Format("Invalid value for \"%s\": integer expected but %s found", Name, V.Describe()));
  if (V.Int < std::numeric_limits<std::int16_t>::min() ||
      V.Int > std::numeric_limits<std::int16_t>::max())
    ReadFail(V.Pos, Format("Value %s for \"%s\" out of range (%d..%d)", IntToStr(V.Int), Name,
                           std::numeric_limits<std::int16_t>::min(),
                           std::numeric_limits<std::int16_t>::max()));
  const auto Half = static_cast<std::uint32_t>(static_cast<std::uint16_t>(V.Int));
  const auto Info = static_cast<std::uint32_t>(C->DesignInfo());
  C->SetDesignInfo(static_cast<std::int32_t>(Which == TDesignCoord::Left
                                                 ? (Info & 0xFFFF0000u) | Half
                                                 : (Info & 0x0000FFFFu) | (Half << 16)));
}

// The designer position of C as Left and Top lines, each written when it is not 0; nothing for
// a component whose class has a Left property of its own.
String DesignPositionLines(TComponent* C, const TClassInfo* Info, int Indent) {
  if (Info->FindProp("Left") != nullptr || Info->FindProp("Top") != nullptr) return String();
  const auto Packed = static_cast<std::uint32_t>(C->DesignInfo());
  const auto Left = static_cast<std::int16_t>(Packed & 0xFFFFu);
  const auto Top = static_cast<std::int16_t>(Packed >> 16);
  const String Pad(static_cast<std::size_t>(Indent), ' ');
  String Lines;
  if (Left != 0) Lines += Pad + "Left = " + IntToStr(Left) + "\n";
  if (Top != 0) Lines += Pad + "Top = " + IntToStr(Top) + "\n";
  return Lines;
}

std::vector<String> SplitPath(const String& Path) {
  std::vector<String> Parts;
  std::size_t Start = 0;
  while (true) {
    const std::size_t Dot = Path.find('.', Start);
    Parts.push_back(Path.substr(Start, Dot - Start));
    if (Dot == String::npos) break;
    Start = Dot + 1;
  }
  return Parts;
}

// ---- Values to text -------------------------------------------------------------------------

String FormatFloat(double V) {
  if (!std::isfinite(V)) return "0";
  char Buffer[64];
  const auto [End, Err] = std::to_chars(Buffer, Buffer + sizeof Buffer, V);
  String Text(Buffer, End);
  if (Text.find_first_of(".e") == String::npos) Text += ".0";
  return Text;
}

String FormatOrd(const TPropInfo& P, long long V) {
  switch (P.Kind) {
  case TTypeKind::Boolean:
    return V ? "True" : "False";
  case TTypeKind::Enumeration: {
    const auto& Names = P.Enum()->Names;
    if (V >= 0 && static_cast<std::size_t>(V) < Names.size())
      return Names[static_cast<std::size_t>(V)];
    return IntToStr(V);
  }
  case TTypeKind::Set: {
    const auto& Names = P.Enum()->Names;
    String Text = "[";
    for (std::size_t I = 0; I < 64; ++I) {
      if ((static_cast<unsigned long long>(V) >> I & 1) == 0) continue;
      if (Text.size() > 1) Text += ", ";
      Text += I < Names.size() ? Names[I] : IntToStr(static_cast<long long>(I));
    }
    return Text + "]";
  }
  case TTypeKind::IdentInteger:
    if (auto Ident = P.ToIdent(V)) return *Ident;
    return IntToStr(V);
  default:
    return IntToStr(V);
  }
}

String ComponentRefText(TComponent* Ref, TComponent* Root) {
  if (Ref == nullptr) return "nil";
  if (Ref == Root || Ref->Owner() == Root || Ref->Owner() == nullptr) return Ref->Name();
  return Ref->Owner()->Name() + "." + Ref->Name();
}

String HexBytes(std::span<const Byte> Bytes) {
  String Text;
  for (Byte B : Bytes) {
    Text += text::HexDigits[B >> 4];
    Text += text::HexDigits[B & 15];
  }
  return Text;
}

// The text of a property value. Indent < 0 keeps it on one line; otherwise lists and binary
// data continue on lines indented by Indent + 2, as the writer lays them out.
String FormatValue(const TTarget& T, TComponent* Root, int Indent) {
  const TPropInfo& P = *T.Prop;
  TObject* O = T.Object;
  const String Inner = Indent < 0 ? String() : "\n" + String(Indent + 2, ' ');
  switch (P.Kind) {
  case TTypeKind::Integer:
  case TTypeKind::Boolean:
  case TTypeKind::Enumeration:
  case TTypeKind::Set:
  case TTypeKind::IdentInteger:
    return FormatOrd(P, P.GetOrd(O));
  case TTypeKind::String:
    return kv::form::QuoteString(P.GetStr(O));
  case TTypeKind::Float:
    return FormatFloat(P.GetFloat(O));
  case TTypeKind::Component:
    return ComponentRefText(dynamic_cast<TComponent*>(P.GetObj(O)), Root);
  case TTypeKind::Method: {
    const String Name = T.Holder ? T.Holder->EventHandlerName(T.HolderPath) : String();
    return Name.empty() ? "nil" : Name;
  }
  case TTypeKind::Strings: {
    const auto* List = dynamic_cast<const TStrings*>(P.GetObj(O));
    String Text = "(";
    for (int I = 0; List && I < List->Count(); ++I)
      Text += (Indent < 0 && I > 0 ? " " : Inner) + kv::form::QuoteString(List->Strings(I));
    return Text + ")";
  }
  case TTypeKind::Binary: {
    const std::vector<Byte> Data = P.WriteData(O);
    String Text = "{";
    for (std::size_t I = 0; I < Data.size(); I += 32) {
      const std::size_t N = std::min<std::size_t>(32, Data.size() - I);
      Text += Inner + HexBytes(std::span<const Byte>(Data).subspan(I, N));
    }
    return Text + "}";
  }
  case TTypeKind::Class:
    break;
  case TTypeKind::Collection:
    throw EReadError(
        Format("Property \"%s\" is a collection; only a form description holds it", P.Name));
  }
  throw EReadError(Format("Property \"%s\" is an object; name one of its members", P.Name));
}

// ---- Text to values -------------------------------------------------------------------------

// How references and handlers get resolved: the reader collects them for the end, a single
// assignment from outside resolves them at once.
struct TResolver {
  std::function<void(const TTarget&, const TValue&)> Reference;
  std::function<void(const TTarget&, const TValue&)> Handler;
  // The items of a collection are about to go: nothing may still wait to be set in them.
  std::function<void(const TCollection&)> ForgetItems;
};

[[noreturn]] void WrongKind(const TPropInfo& P, const TValue& V, const String& Expected) {
  ReadFail(V.Pos, Format("Invalid value for property \"%s\": %s expected but %s found", P.Name,
                         Expected, V.Describe()));
}

long long CheckedInteger(const TPropInfo& P, const TValue& V) {
  long long I = V.Int;
  // $80000008 is the bit pattern of a 32-bit value written in hex.
  if (V.Hex && P.MaxValue == std::numeric_limits<std::int32_t>::max() && I > P.MaxValue &&
      I <= std::numeric_limits<std::uint32_t>::max())
    I = static_cast<std::int32_t>(static_cast<std::uint32_t>(I));
  if (I < P.MinValue || I > P.MaxValue)
    ReadFail(V.Pos, Format("Value %d out of range for property \"%s\" (%d..%d)", V.Int, P.Name,
                           P.MinValue, P.MaxValue));
  return I;
}

int EnumOrdinal(const TPropInfo& P, const TValue& V) {
  const TEnumInfo* Enum = P.Enum();
  const int Ordinal = Enum->IndexOf(V.Text);
  if (Ordinal < 0)
    ReadFail(V.Pos, Format("Unknown value \"%s\" for property \"%s\" of type %s", V.Text, P.Name,
                           Enum->TypeName.empty() ? String("(unregistered)") : Enum->TypeName));
  return Ordinal;
}

// Calls a setter; a complaint of the component becomes a read error at the value.
template <class F> void CallSetter(const TPropInfo& P, const TValue& V, F&& Set) {
  try {
    Set();
  } catch (const EReadError&) {
    throw;
  } catch (const EParserError&) {
    throw;
  } catch (const Exception& E) {
    ReadFail(V.Pos, Format("Error setting property \"%s\": %s", P.Name, E.Message()));
  }
}

void ReadCollection(const TTarget& T, TCollection& List, const TValue& V, const TResolver& Resolve);

void ApplyValue(const TTarget& T, const TValue& V, const TResolver& Resolve) {
  const TPropInfo& P = *T.Prop;
  TObject* O = T.Object;
  switch (P.Kind) {
  case TTypeKind::Integer: {
    if (V.Kind != TValue::Integer) WrongKind(P, V, "integer");
    const long long I = CheckedInteger(P, V);
    return CallSetter(P, V, [&] { P.SetOrd(O, I); });
  }
  case TTypeKind::Boolean: {
    if (V.Kind != TValue::Ident || (!SameText(V.Text, "True") && !SameText(V.Text, "False")))
      WrongKind(P, V, "True or False");
    const bool B = SameText(V.Text, "True");
    return CallSetter(P, V, [&] { P.SetOrd(O, B); });
  }
  case TTypeKind::Enumeration: {
    if (V.Kind != TValue::Ident) WrongKind(P, V, "identifier");
    const int Ordinal = EnumOrdinal(P, V);
    return CallSetter(P, V, [&] { P.SetOrd(O, Ordinal); });
  }
  case TTypeKind::Set: {
    if (V.Kind != TValue::Set) WrongKind(P, V, "set");
    unsigned long long Bits = 0;
    for (const TValue& E : V.Items()) {
      const int Ordinal = P.Enum()->IndexOf(E.Text);
      if (Ordinal < 0 || Ordinal >= 64)
        ReadFail(E.Pos, Format("Invalid set element \"%s\" for property \"%s\"", E.Text, P.Name));
      Bits |= 1ull << Ordinal;
    }
    return CallSetter(P, V, [&] { P.SetOrd(O, static_cast<long long>(Bits)); });
  }
  case TTypeKind::IdentInteger: {
    long long I = 0;
    if (V.Kind == TValue::Integer) {
      I = CheckedInteger(P, V);
    } else if (V.Kind == TValue::Ident) {
      const auto Value = P.FromIdent(V.Text);
      if (!Value)
        ReadFail(V.Pos, Format("Unknown value \"%s\" for property \"%s\"", V.Text, P.Name));
      I = *Value;
    } else {
      WrongKind(P, V, "identifier or integer");
    }
    return CallSetter(P, V, [&] { P.SetOrd(O, I); });
  }
  case TTypeKind::String:
    if (V.Kind != TValue::String) WrongKind(P, V, "string");
    return CallSetter(P, V, [&] { P.SetStr(O, V.Text); });
  case TTypeKind::Float: {
    if (V.Kind != TValue::Float && V.Kind != TValue::Integer) WrongKind(P, V, "number");
    const double D = V.Kind == TValue::Float ? V.Real : static_cast<double>(V.Int);
    return CallSetter(P, V, [&] { P.SetFloat(O, D); });
  }
  case TTypeKind::Component:
    if (V.Kind != TValue::Ident) WrongKind(P, V, "component name");
    if (SameText(V.Text, "nil")) return CallSetter(P, V, [&] { P.SetObj(O, nullptr); });
    return Resolve.Reference(T, V);
  case TTypeKind::Method:
    if (V.Kind != TValue::Ident) WrongKind(P, V, "method name");
    if (SameText(V.Text, "nil")) {
      if (T.Holder) T.Holder->SetEventHandlerName(T.HolderPath, "");
      return P.SetHandler(O, std::any());
    }
    return Resolve.Handler(T, V);
  case TTypeKind::Strings: {
    if (V.Kind != TValue::List) WrongKind(P, V, "list of strings");
    TStringList List;
    for (const TValue& Item : V.Items()) {
      if (Item.Kind != TValue::String) WrongKind(P, Item, "string");
      List.Add(Item.Text);
    }
    return CallSetter(P, V, [&] {
      if (P.SetObj)
        P.SetObj(O, &List);
      else if (auto* Own = dynamic_cast<TStrings*>(P.GetObj(O)))
        Own->Assign(&List);
    });
  }
  case TTypeKind::Binary:
    if (V.Kind != TValue::Binary) WrongKind(P, V, "binary data");
    return CallSetter(P, V, [&] { P.ReadData(O, V.Bytes()); });
  case TTypeKind::Collection: {
    if (V.Kind != TValue::Collection) WrongKind(P, V, "collection");
    auto* List = dynamic_cast<TCollection*>(P.GetObj(O));
    if (List == nullptr) ReadFail(V.Pos, Format("Property \"%s\" is not assigned", P.Name));
    return ReadCollection(T, *List, V, Resolve);
  }
  case TTypeKind::Class:
    ReadFail(V.Pos, Format("Property \"%s\" is an object; set its members", P.Name));
  }
}

// Fills a collection anew with the items written, each item's properties set as a component's
// are. An event or reference inside an item is remembered under the item's place in the holder
// ("Panels[1].OnClick"), so that a writer finds its name again.
void ReadCollection(const TTarget& T, TCollection& List, const TValue& V,
                    const TResolver& Resolve) {
  const TPropInfo& P = *T.Prop;
  if (Resolve.ForgetItems) Resolve.ForgetItems(List);
  List.BeginUpdate();
  struct TEndUpdate {
    TCollection& List;
    ~TEndUpdate() { List.EndUpdate(); }
  } EndUpdate{List};
  CallSetter(P, V, [&] { List.Clear(); });
  int Index = 0;
  for (const kv::form::TCollectionItem& Row : V.Rows()) {
    TCollectionItem* Item = nullptr;
    CallSetter(P, V, [&] { Item = List.Add(); });
    const TClassInfo* Info = ClassInfoOrFail(Item, Row.Pos);
    const String Prefix = T.HolderPath + "[" + IntToStr(Index++) + "].";
    for (const TPropNode& Prop : Row.Props) {
      TTarget Inner = ResolvePath(Item, Prop.Path, false, T.Holder, Info);
      Inner.HolderPath.insert(0, Prefix);
      Inner.Within = T.Within;
      Inner.Within.push_back(&List);
      ApplyValue(Inner, Prop.Value, Resolve);
    }
  }
}

// The component a name refers to, seen from Root: Root itself or one Root owns.
TComponent* FindReference(TComponent* Root, const String& Name) {
  if (Root == nullptr) return nullptr;
  if (SameText(Root->Name(), Name)) return Root;
  return Root->FindComponent(Name);
}

void AssignReference(const TTarget& T, const TValue& V, TComponent* Found) {
  const TPropInfo& P = *T.Prop;
  if (Found == nullptr) ReadFail(V.Pos, Format("Unknown component \"%s\"", V.Text));
  if (!P.AcceptsObject(Found))
    ReadFail(V.Pos, Format("Component \"%s\" is a %s; property \"%s\" needs a %s", V.Text,
                           Found->ClassName(), P.Name, P.ObjClassName));
  // No published reference names its own holder: a form is not its own active control.
  if (Found == T.Holder)
    ReadFail(V.Pos, Format("Component \"%s\" cannot be its own %s", V.Text, P.Name));
  CallSetter(P, V, [&] { P.SetObj(T.Object, Found); });
}

void AssignHandler(const TTarget& T, const TValue& V, TObject* Root) {
  const TPropInfo& P = *T.Prop;
  const TClassInfo* RootInfo = Root ? GetClassInfo(Root) : nullptr;
  const TMethodInfo* M = RootInfo ? RootInfo->FindMethod(V.Text) : nullptr;
  if (M == nullptr)
    ReadFail(V.Pos, Format("Method \"%s\" not found in %s", V.Text,
                           Root ? Root->ClassName() : String("(no root)")));
  if (*M->Signature != *P.EventType)
    ReadFail(V.Pos, Format("Method \"%s\" does not fit event \"%s\"", V.Text, P.Name));
  P.SetHandler(T.Object, M->Bind(Root));
  if (T.Holder) T.Holder->SetEventHandlerName(T.HolderPath, M->Name);
}

} // namespace

// ---- Reading --------------------------------------------------------------------------------

void TReader::SetState(TComponent* C, TComponentStateItem Item, bool On) {
  if (On)
    C->FComponentState.Include(Item);
  else
    C->FComponentState.Exclude(Item);
}

class TReader::TLoader {
public:
  TLoader(TComponent* Root, bool RootIsNew) : FRoot(Root), FRootIsNew(RootIsNew) {}

  // Reads the tree into the root; on failure destroys what it made and rethrows. The tree is
  // used up on the way: each object's part is freed once its component is read, so a large
  // description and its components do not both stay whole in memory.
  void Run(TObjectNode& Node) {
    try {
      ReadRoot(Node);
      ResolveFixups();
      BindFields();
      for (TComponent* C : FLoadOrder)
        SetState(C, csReading, false);
      for (TComponent* C : FLoadOrder) {
        C->Loaded();
        SetState(C, csLoading, false);
      }
    } catch (...) {
      Undo();
      throw;
    }
  }

private:
  struct TFixup {
    TTarget Target;
    TValue Value;
  };

  void ReadRoot(TObjectNode& Node) {
    const TClassInfo* Info = FindClassInfo(Node.ClassName);
    if (Info == nullptr) ReadFail(Node.ClassPos, Format("Class %s not found", Node.ClassName));
    if (!Info->IsInstance || !Info->IsInstance(FRoot))
      ReadFail(Node.ClassPos, Format("Class %s does not match the root, a %s", Node.ClassName,
                                     FRoot->ClassName()));
    Begin(FRoot);
    ReadBody(FRoot, Node, Node.Name);
  }

  void Begin(TComponent* C) {
    SetState(C, csLoading, true);
    SetState(C, csReading, true);
    FLoadOrder.push_back(C);
  }

  void ReadBody(TComponent* C, TObjectNode& Node, const String& Name) {
    try {
      C->SetName(Name);
    } catch (const Exception& E) {
      ReadFail(Node.NamePos, E.Message());
    }
    const TClassInfo* Info = Node.Props.empty() ? nullptr : GetClassInfo(C);
    for (const TPropNode& Prop : Node.Props) {
      if (const TDesignCoord Which = DesignCoordOf(Info, Prop); Which != TDesignCoord::None) {
        ReadDesignCoord(C, Which, Prop);
        continue;
      }
      const TTarget T = ResolvePath(C, Prop.Path, false, C, Info);
      ApplyValue(T, Prop.Value, FResolver);
    }
    // What is deferred keeps copies of its values.
    std::vector<TPropNode>().swap(Node.Props);
    for (TObjectNode& Child : Node.Children) {
      ReadChild(Child, C);
      Child = TObjectNode();
    }
  }

  void ReadChild(TObjectNode& Node, TComponent* Parent) {
    const TClassInfo* Info = FindClassInfo(Node.ClassName);
    if (Info == nullptr) ReadFail(Node.ClassPos, Format("Class %s not found", Node.ClassName));
    TComponent* C = nullptr;
    if (Node.Flavour == TObjectNode::Inherited) {
      // The ancestor made it already; this only changes it.
      C = FRoot->FindComponent(Node.Name);
      if (C == nullptr || !Info->IsInstance(C))
        ReadFail(Node.Pos,
                 Format("No inherited component \"%s\" of class %s", Node.Name, Node.ClassName));
    } else {
      if (!Info->CreateComponent)
        ReadFail(Node.ClassPos,
                 Format("Class %s is not a component that can be created", Node.ClassName));
      C = Info->CreateComponent(FRoot);
      FCreated.push_back(C);
    }
    Begin(C);
    if (C->HasParent()) {
      try {
        C->SetParentComponent(Parent);
      } catch (const Exception& E) {
        ReadFail(Node.Pos, E.Message());
      }
    }
    FPositions.push_back({C, Node.Pos});
    ReadBody(C, Node, Node.Name);
  }

  void ResolveFixups() {
    for (const TFixup& F : FReferences) {
      AssignReference(F.Target, F.Value, FindReference(FRoot, F.Value.Text));
      FAssignedReferences.push_back(F.Target);
    }
    for (const TFixup& F : FHandlers)
      AssignHandler(F.Target, F.Value, FRoot);
  }

  void BindFields() {
    const TClassInfo* Info = GetClassInfo(FRoot);
    for (const TFieldInfo* F : Info->AllFields()) {
      TComponent* C = FRoot->FindComponent(F->Name);
      if (C == nullptr) continue;
      if (!F->Set(FRoot, C))
        ReadFail(PositionOf(C), Format("Field \"%s\" of %s is a %s, but the component is a %s",
                                       F->Name, Info->Name, F->ClassName, C->ClassName()));
      FBoundFields.push_back(F);
    }
  }

  TPos PositionOf(TComponent* C) const {
    for (const auto& [Component, Pos] : FPositions)
      if (Component == C) return Pos;
    return TPos{};
  }

  // Takes back what a failed read made; a root handed in keeps its own life.
  void Undo() {
    for (const TFieldInfo* F : FBoundFields)
      F->Set(FRoot, nullptr);
    const auto Survives = [&](TComponent* C) {
      return !FRootIsNew && std::find(FCreated.begin(), FCreated.end(), C) == FCreated.end();
    };
    // What stays must not point at what goes.
    for (const TTarget& T : FAssignedReferences)
      if (Survives(T.Holder)) T.Prop->SetObj(T.Object, nullptr);
    for (TComponent* C : FLoadOrder)
      if (Survives(C)) {
        SetState(C, csReading, false);
        SetState(C, csLoading, false);
      }
    for (auto It = FCreated.rbegin(); It != FCreated.rend(); ++It)
      delete *It;
    if (FRootIsNew) delete FRoot;
  }

  TComponent* FRoot;
  bool FRootIsNew;
  std::vector<TComponent*> FCreated;   // made by this read, in creation order
  std::vector<TComponent*> FLoadOrder; // everything read, root first
  std::vector<std::pair<TComponent*, TPos>> FPositions;
  std::vector<TFixup> FReferences, FHandlers;
  std::vector<const TFieldInfo*> FBoundFields;
  std::vector<TTarget> FAssignedReferences;
  TResolver FResolver{[this](const TTarget& T, const TValue& V) {
                        FReferences.push_back({T, V});
                      },
                      [this](const TTarget& T, const TValue& V) {
                        FHandlers.push_back({T, V});
                      },
                      [this](const TCollection& List) { ForgetItems(List); }};

  // Drops what waits to be set in the items of List, which a second value for the same
  // collection is about to replace.
  void ForgetItems(const TCollection& List) {
    const auto InList = [&](const TFixup& F) {
      const auto& Within = F.Target.Within;
      return std::find(Within.begin(), Within.end(), &List) != Within.end();
    };
    std::erase_if(FReferences, InList);
    std::erase_if(FHandlers, InList);
  }
};

namespace {

TObjectNode ParseDescription(const String& Text) {
  if (Text.size() > TReader::MaxTextSize)
    throw EParserError(Format("Form description too large (%u bytes)",
                              static_cast<unsigned long long>(Text.size())));
  return kv::form::ParseObject(Text, TReader::Limits());
}

// Puts the source's name into the message of a read error.
template <class F> void WithSource(const String& SourceName, F&& Read) {
  if (SourceName.empty()) return Read();
  try {
    Read();
  } catch (const EParserError& E) {
    throw EParserError(E.Message() + " (in " + SourceName + ")");
  } catch (const EReadError& E) {
    throw EReadError(E.Message() + " (in " + SourceName + ")");
  }
}

} // namespace

kv::form::TLimits TReader::Limits() {
  return {MaxNesting, MaxItems, MaxObjects};
}

void TReader::ReadInto(const String& Text, TComponent* Root, const String& SourceName) {
  if (Root == nullptr) throw EReadError("No root component to read into");
  WithSource(SourceName, [&] {
    TObjectNode Node = ParseDescription(Text);
    TLoader(Root, false).Run(Node);
  });
}

TComponent* TReader::ReadNew(const String& Text, TComponent* Owner, const String& SourceName) {
  TObjectNode Tree = Parse(Text, SourceName);
  return ReadNew(Tree, Owner, SourceName);
}

TObjectNode TReader::Parse(const String& Text, const String& SourceName) {
  TObjectNode Tree;
  WithSource(SourceName, [&] { Tree = ParseDescription(Text); });
  return Tree;
}

TComponent* TReader::ReadNew(TObjectNode& Node, TComponent* Owner, const String& SourceName) {
  TComponent* Root = nullptr;
  WithSource(SourceName, [&] {
    const TClassInfo* Info = FindClassInfo(Node.ClassName);
    if (Info == nullptr) ReadFail(Node.ClassPos, Format("Class %s not found", Node.ClassName));
    if (!Info->CreateComponent)
      ReadFail(Node.ClassPos,
               Format("Class %s is not a component that can be created", Node.ClassName));
    Root = Info->CreateComponent(Owner);
    TLoader(Root, true).Run(Node);
  });
  return Root;
}

// ---- Writing --------------------------------------------------------------------------------

void TWriter::SetState(TComponent* C, TComponentStateItem Item, bool On) {
  if (On)
    C->FComponentState.Include(Item);
  else
    C->FComponentState.Exclude(Item);
}

// Writes a description in pieces of about a chunk each and hands them to a sink, so that only
// the sink decides whether the whole text is ever held. The size limit is checked on the total,
// which is counted to the end so that the message can name it.
class TWriter::TSaver {
public:
  using TSink = std::function<void(std::string_view)>;

  TSaver(TComponent* Root, TSink Sink) : FRoot(Root), FSink(std::move(Sink)) {}

  std::size_t Run() {
    WriteObject(FRoot, 0);
    Flush();
    // Characters that are written as codes take more room than they held; a description the
    // reader would refuse is not written at all.
    if (FWritten > TReader::MaxTextSize)
      throw EWriteError(Format("Form description too large to read back (%u bytes, at most %u)",
                               static_cast<unsigned long long>(FWritten),
                               static_cast<unsigned long long>(TReader::MaxTextSize)));
    return FWritten;
  }

private:
  static constexpr std::size_t ChunkSize = 1u << 16;

  void Flush() {
    FWritten += FOut.size();
    FSink(FOut);
    FOut.clear();
  }

  // Text that ends in a line break.
  void Put(std::string_view Lines) {
    FOut += Lines;
    if (FOut.size() >= ChunkSize) Flush();
  }

  void Line(std::string_view Text) {
    FOut += Text;
    Put("\n");
  }

  void WriteObject(TComponent* C, int Indent) {
    if (Indent / 2 > TReader::MaxNesting)
      throw EWriteError("Component tree nested too deeply to write");
    if (++FObjects > TReader::MaxObjects)
      throw EWriteError(Format("Component tree too large to read back (more than %u objects)",
                               static_cast<unsigned long long>(TReader::MaxObjects)));
    const TClassInfo* Info = GetClassInfo(C);
    if (Info == nullptr)
      throw EWriteError(Format("Class %s is not registered for streaming", C->ClassName()));
    const String Pad(static_cast<std::size_t>(Indent), ' ');
    Line(Pad + "object " + (C->Name().empty() ? String() : C->Name() + ": ") + Info->Name);
    TWriter::SetState(C, csWriting, true);
    try {
      FPath.clear();
      WriteProps(C, Info, C, Indent + 2, 0);
      Put(DesignPositionLines(C, Info, Indent + 2));
    } catch (...) {
      TWriter::SetState(C, csWriting, false);
      throw;
    }
    TWriter::SetState(C, csWriting, false);
    std::vector<TComponent*> Children;
    C->GetChildren([&](TComponent* Child) { Children.push_back(Child); }, FRoot);
    for (TComponent* Child : Children)
      WriteObject(Child, Indent + 2);
    Line(Pad + "end");
  }

  // Writes the properties of O, which FPath leads to from Holder ("" for Holder itself, else
  // the path with a dot at its end). FPath is one buffer for the whole description, grown and
  // cut back as the writer goes in and out of nested objects.
  void WriteProps(TObject* O, const TClassInfo* Info, TComponent* Holder, int Indent, int Depth) {
    // The path of a property here has Depth + 1 parts, and the reader takes MaxNesting.
    if (Depth >= TReader::MaxNesting)
      throw EWriteError(Format("Nested properties too deep at %s", FPath));
    const std::size_t Prefix = FPath.size();
    for (const TPropInfo* P : PropsOf(Info)) {
      if (P->Kind == TTypeKind::Class) {
        // Asked before the object is: a getter may make its object on first use, which an
        // object that is not written does not need.
        if (P->Stored && !P->Stored(O)) continue;
        TObject* Nested = P->GetObj(O);
        if (Nested == nullptr) continue;
        if (const TClassInfo* NestedInfo = GetClassInfo(Nested)) {
          FPath.append(P->Name).append(1, '.');
          WriteProps(Nested, NestedInfo, Holder, Indent, Depth + 1);
          FPath.resize(Prefix);
        }
        continue;
      }
      if (!P->IsStored(O)) continue;
      if (P->Kind == TTypeKind::Collection) {
        WriteCollection(*P, dynamic_cast<TCollection*>(P->GetObj(O)), Holder, Indent, Depth);
        continue;
      }
      FPath += P->Name;
      // Only an event's value is found by its path; the others need no copy of it.
      const bool IsEvent = P->Kind == TTypeKind::Method;
      const TTarget T{O, P, Holder, IsEvent ? FItemPath + FPath : String(), {}};
      // An event assigned in code has no name to write.
      if (!IsEvent || !Holder->EventHandlerName(T.HolderPath).empty()) {
        FOut.append(static_cast<std::size_t>(Indent), ' ');
        FOut += FPath;
        if (P->Kind == TTypeKind::Strings) FOut += ".Strings";
        FOut += " = ";
        Line(FormatValue(T, FRoot, Indent));
      }
      FPath.resize(Prefix);
    }
  }

  // Writes a collection as its items, each "item" with its properties relative to the item
  // inside and "end", the last followed by the collection's closing '>'. An item's events are
  // known to the holder under the item's place ("Panels[1].OnClick").
  void WriteCollection(const TPropInfo& P, TCollection* List, TComponent* Holder, int Indent,
                       int Depth) {
    FOut.append(static_cast<std::size_t>(Indent), ' ');
    FOut += FPath;
    FOut += P.Name;
    if (List == nullptr || List->Count() == 0) return Line(" = <>");
    Line(" = <");
    const String Pad(static_cast<std::size_t>(Indent + 2), ' ');
    const String SavedPath = FPath, SavedItemPath = FItemPath;
    for (int I = 0; I < List->Count(); ++I) {
      TCollectionItem* Item = List->Items(I);
      const TClassInfo* Info = GetClassInfo(Item);
      if (Info == nullptr)
        throw EWriteError(Format("Class %s is not registered for streaming", Item->ClassName()));
      Line(Pad + "item");
      FItemPath = SavedItemPath + SavedPath + P.Name + "[" + IntToStr(I) + "].";
      FPath.clear();
      WriteProps(Item, Info, Holder, Indent + 4, Depth + 1);
      FPath = SavedPath;
      FItemPath = SavedItemPath;
      Line(Pad + (I + 1 == List->Count() ? "end>" : "end"));
    }
  }

  // The published properties of a class in the order they are written. Working them out
  // takes a pass over the class and all its bases, and a form holds many objects of the same
  // few classes, so each class is worked out once for the whole description.
  const std::vector<const TPropInfo*>& PropsOf(const TClassInfo* Info) {
    auto It = FPropsOf.find(Info);
    if (It == FPropsOf.end()) It = FPropsOf.emplace(Info, Info->AllProps()).first;
    return It->second;
  }

  TComponent* FRoot;
  TSink FSink;
  String FOut;
  String FPath;
  // Where the collection item being written sits in its holder ("Panels[1]."), else nothing.
  String FItemPath;
  std::size_t FWritten = 0;
  std::size_t FObjects = 0;
  std::unordered_map<const TClassInfo*, std::vector<const TPropInfo*>> FPropsOf;
};

String TWriter::Write(TComponent* Root) {
  if (Root == nullptr) throw EWriteError("No component to write");
  String Text;
  // Past the limit the text is of no use: it is counted but no longer kept.
  TSaver(Root, [&](std::string_view Piece) {
    if (Text.size() + Piece.size() <= TReader::MaxTextSize)
      Text += Piece;
    else
      String().swap(Text);
  }).Run();
  return Text;
}

std::size_t TWriter::WrittenSize(TComponent* Root) {
  if (Root == nullptr) throw EWriteError("No component to write");
  return TSaver(Root, [](std::string_view) {}).Run();
}

// ---- Files and resources --------------------------------------------------------------------

namespace {

String FileError(int Error) {
  switch (Error) {
  case ENOENT:
  case ENOTDIR:
    return "not found";
  case EACCES:
  case EPERM:
    return "permission denied";
  case EISDIR:
    return "it is a folder";
  default:
    return std::strerror(Error);
  }
}

} // namespace

String ReadTextFile(const String& FileName, std::size_t Limit) {
  // The system would read the name only up to a zero byte: another file.
  if (FileName.find('\0') != String::npos)
    throw EFOpenError(Format("Cannot open file \"%s\": its name holds a zero byte", FileName));
  // Opened without waiting, so that a pipe without a writer does not hold the caller here.
  const int Handle = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (Handle < 0)
    throw EFOpenError(Format("Cannot open file \"%s\": %s", FileName, FileError(errno)));
  struct Closer {
    int Handle;
    ~Closer() { ::close(Handle); }
  } Close{Handle};
  struct stat Info {};
  if (::fstat(Handle, &Info) != 0)
    throw EFOpenError(Format("Cannot open file \"%s\": %s", FileName, FileError(errno)));
  if (S_ISDIR(Info.st_mode))
    throw EFOpenError(Format("Cannot open file \"%s\": it is a folder", FileName));
  if (!S_ISREG(Info.st_mode))
    throw EFOpenError(Format("Cannot open file \"%s\": it is not a regular file", FileName));
  String Text;
  // Room for the size the file claims, within the limit, so that a large description is not
  // copied over and over as it grows; the limit still counts what is really read.
  Text.reserve(
      std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(Info.st_size, 0)), Limit));
  char Buffer[1 << 16];
  while (true) {
    const ssize_t Got = ::read(Handle, Buffer, sizeof Buffer);
    if (Got < 0 && errno == EINTR) continue;
    if (Got < 0)
      throw EFOpenError(Format("Cannot read file \"%s\": %s", FileName, FileError(errno)));
    if (Got == 0) break;
    if (static_cast<std::size_t>(Got) > Limit - Text.size())
      throw EFOpenError(Format("Cannot read file \"%s\": it is larger than %u bytes", FileName,
                               static_cast<unsigned long long>(Limit)));
    Text.append(Buffer, static_cast<std::size_t>(Got));
  }
  return Text;
}

void ReadComponentFile(const String& FileName, TComponent* Root) {
  TReader::ReadInto(ReadTextFile(FileName), Root, FileName);
}

void WriteComponentFile(const String& FileName, TComponent* Root) {
  const String Text = TWriter::Write(Root);
  std::ofstream Out(FileName, std::ios::binary);
  if (!Out) throw EFOpenError(Format("Cannot create file \"%s\"", FileName));
  Out << Text;
  if (!Out) throw EWriteError(Format("Cannot write file \"%s\"", FileName));
}

void ReadComponentRes(const String& ResName, TComponent* Root) {
  const auto Data = kv::FindResource("RCDATA", ResName);
  if (!Data) throw EResNotFound(Format("Resource %s not found", ResName));
  // A read error names the description's file where the build recorded it.
  const String Origin = kv::ResourceOrigin("RCDATA", ResName);
  TReader::ReadInto(String(reinterpret_cast<const char*>(Data->data()), Data->size()), Root,
                    Origin.empty() ? ResName : Origin);
}

bool InitComponentRes(TComponent* Root) {
  const String ResName = UpperCase(Root->ClassName());
  if (!kv::FindResource("RCDATA", ResName)) return false;
  ReadComponentRes(ResName, Root);
  return true;
}

// ---- Access by path -------------------------------------------------------------------------

namespace {

TTarget ResolveText(TObject* Instance, const String& Path) {
  if (Instance == nullptr) throw EReadError("No object to look up \"" + Path + "\" in");
  // The path comes from no description: its errors name no line and column.
  std::vector<TPathSegment> Segments;
  for (String& Name : SplitPath(Path)) {
    if (!IsValidIdent(Name)) throw EReadError(Format("Invalid property path \"%s\"", Path));
    Segments.push_back({std::move(Name), TPos{0, 0}});
  }
  return ResolvePath(Instance, Segments, true);
}

// Where names in a value set from outside are looked up: the object asked, the component
// that holds the property, and that component's owner.
std::vector<TComponent*> LookupRoots(TObject* Instance, const TTarget& T) {
  std::vector<TComponent*> Roots;
  for (TComponent* C :
       {dynamic_cast<TComponent*>(Instance), T.Holder, T.Holder ? T.Holder->Owner() : nullptr})
    if (C != nullptr && std::find(Roots.begin(), Roots.end(), C) == Roots.end()) Roots.push_back(C);
  return Roots;
}

} // namespace

String GetPropText(TObject* Instance, const String& Path) {
  const TTarget T = ResolveText(Instance, Path);
  TComponent* Root = T.Holder ? (T.Holder->Owner() ? T.Holder->Owner() : T.Holder) : nullptr;
  return FormatValue(T, Root, -1);
}

void SetPropText(TObject* Instance, const String& Path, const String& Value) {
  const TTarget T = ResolveText(Instance, Path);
  const TValue V = kv::form::ParseValue(Value, TReader::Limits());
  const auto Roots = LookupRoots(Instance, T);
  TResolver Resolve{[&](const TTarget& Target, const TValue& Ref) {
                      TComponent* Found = nullptr;
                      for (TComponent* R : Roots)
                        if ((Found = FindReference(R, Ref.Text)) != nullptr) break;
                      AssignReference(Target, Ref, Found);
                    },
                    [&](const TTarget& Target, const TValue& Handler) {
                      for (TComponent* R : Roots) {
                        const TClassInfo* Info = GetClassInfo(R);
                        if (Info && Info->FindMethod(Handler.Text))
                          return AssignHandler(Target, Handler, R);
                      }
                      AssignHandler(Target, Handler, Roots.empty() ? nullptr : Roots.back());
                    },
                    // Set from outside, references and handlers are in place at once.
                    nullptr};
  ApplyValue(T, V, Resolve);
}

} // namespace kv
