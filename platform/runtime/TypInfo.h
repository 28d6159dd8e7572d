#pragma once
// Published properties and the class registry: what form descriptions read and write.
//
// A streamable class registers itself once, from a static object in its own .cpp, listing
// its published properties in published order (the base class's come first on their own):
//
//   static const bool Registered = [] {
//     RegisterEnum<TKVGradientStyle>("TKVGradientStyle", {"gsHorizontal", ...});
//     RegisterClass<TKVGradient>()
//         .Color("BeginColor", &TKVGradient::BeginColor, &TKVGradient::SetBeginColor, clYellow)
//         .Enum("Style", &TKVGradient::Style, &TKVGradient::SetStyle, gsHorizCenter);
//     return true;
//   }();
//
// Getters and setters are anything std::invoke can call with a T* (member function pointers,
// or lambdas taking T*). The last argument is the streamed default: a property equal to it is
// not written; NoDefault means always written. Stored(pred) after a property gives it a
// stored-test (pred called with T*), which decides instead of the default. Unpublished(name)
// takes back a property a base class publishes.
//
// Property kinds:
//   Integer, Boolean, Str, Float            plain values
//   Enum, Set                               values named through RegisterEnum<E>
//   Color, IdentInt                         integers written as identifiers where they have
//                                           one (clBtnFace, crHSplit), else as numbers
//   Nested                                  an owned sub-object, written as dotted paths
//                                           (Font.Height); the setter, if any, copies
//   Component                               a reference to another component, by name
//   Strings                                 a TStrings, written as Lines.Strings = ('a' 'b')
//   Collection                              an owned TCollection, written as
//                                           Panels = < item Width = 50 end >
//   Binary                                  bytes through callbacks, written as {hex}
//   Event                                   a std::function member of any signature
// A form class adds its published methods (event handlers, bound by name to events of the
// same std::function type) and published fields (component pointers filled by name after
// reading):
//   RegisterClass<TForm1>().Field("Panel1", &TForm1::Panel1)
//                          .Method("KVButton2Click", &TForm1::KVButton2Click);
// A class is pulled into a program by its code; Field<C> refers to C's constructor, so a form
// that names its components in fields also pulls in their units and their registration.

#include "Classes.h"
#include "Colors.h"

#include <algorithm>
#include <any>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// ---- Enumerations ---------------------------------------------------------------------------

namespace kv {

// The value names of an enumeration, index = ordinal.
struct TEnumInfo {
  String TypeName;
  std::vector<String> Names;
  // The ordinal of a name (case ignored), or -1.
  int IndexOf(std::string_view Name) const;
};

template <class E> TEnumInfo& EnumInfo() {
  static TEnumInfo Info;
  return Info;
}

template <class E> void RegisterEnum(const String& TypeName, std::vector<String> Names) {
  EnumInfo<E>() = TEnumInfo{TypeName, std::move(Names)};
}

// "gsHorizCenter" for gsHorizCenter; the ordinal as a number when the value has no name.
template <class E> String EnumToIdent(E Value) {
  const auto& Names = EnumInfo<E>().Names;
  const auto Ordinal = static_cast<std::size_t>(Value);
  return Ordinal < Names.size() ? Names[Ordinal] : IntToStr(static_cast<long long>(Ordinal));
}

// ---- Property and class descriptions ---------------------------------------------------------

enum class TTypeKind {
  Integer,
  Boolean,
  Enumeration,
  Set,
  IdentInteger, // colours, cursors, charsets
  String,
  Float,
  Class,     // nested persistent
  Component, // reference to a component
  Method,    // event
  Strings,
  Binary,
  Collection // an owned TCollection, written as < item ... end >
};

inline constexpr std::nullopt_t NoDefault = std::nullopt;

struct TPropInfo {
  String Name;
  TTypeKind Kind = TTypeKind::Integer;

  // Integer, Boolean, Enumeration, Set (bits), IdentInteger.
  std::function<long long(TObject*)> GetOrd;
  std::function<void(TObject*, long long)> SetOrd;
  std::optional<long long> OrdDefault;
  long long MinValue = 0, MaxValue = 0;
  const TEnumInfo* (*Enum)() = nullptr; // value names of Enumeration and Set
  std::function<std::optional<String>(long long)> ToIdent;
  std::function<std::optional<long long>(std::string_view)> FromIdent;

  // String.
  std::function<String(TObject*)> GetStr;
  std::function<void(TObject*, const String&)> SetStr;
  std::optional<String> StrDefault;

  // Float.
  std::function<double(TObject*)> GetFloat;
  std::function<void(TObject*, double)> SetFloat;
  std::optional<double> FloatDefault;

  // Class, Component, Strings, Collection: the object; SetObj may be empty for a nested object.
  std::function<TObject*(TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;
  String ObjClassName;                               // the declared class, for messages
  std::function<bool(const TObject*)> AcceptsObject; // a Component value of the right class?

  // Method: the std::function member behind the event.
  const std::type_info* EventType = nullptr;
  std::function<bool(TObject*)> IsAssigned;
  std::function<void(TObject*, const std::any&)> SetHandler; // empty any clears
  // A handler of the event's type that does nothing, for tools that read descriptions of forms
  // whose code they do not have.
  std::function<std::any()> NoOpHandler;

  // Binary.
  std::function<bool(TObject*)> HasData;
  std::function<std::vector<Byte>(TObject*)> WriteData;
  std::function<void(TObject*, std::span<const Byte>)> ReadData;

  // A stored-test replaces the comparison with the default.
  std::function<bool(TObject*)> Stored;
  // A re-published property that moves to its new place in the published order instead of
  // keeping its base's (InOwnPlace).
  bool OwnPlace = false;
  // A base property this class does not publish (Unpublished): descriptions of the class
  // cannot name it and writers leave it out.
  bool Withdrawn = false;

  // Whether a writer stores this property of Instance (not for Class, which nests).
  bool IsStored(TObject* Instance) const;
};

// A published method of a form class: Bind(Root) gives a std::function (inside an any) that
// calls it on Root.
struct TMethodInfo {
  String Name;
  const std::type_info* Signature = nullptr;
  std::function<std::any(TObject* Root)> Bind;
};

// A published field of a form class: a component pointer filled by name.
struct TFieldInfo {
  String Name;
  String ClassName;
  // Stores Value (nullptr clears); false when Value is not of the field's class.
  std::function<bool(TObject* Root, TComponent* Value)> Set;
  std::function<TComponent*(TObject* Root)> Get;
};

class TClassInfo {
public:
  String Name;
  String ParentName;
  std::function<TComponent*(TComponent* Owner)> CreateComponent; // components
  std::function<TPersistent*()> CreatePersistent;                // other persistents
  std::function<bool(const TObject*)> IsInstance;
  std::vector<TPropInfo> Props; // own properties only, published order
  std::vector<TMethodInfo> Methods;
  std::vector<TFieldInfo> Fields;

  // The registered base class, or nullptr.
  const TClassInfo* Parent() const;
  bool InheritsFrom(const TClassInfo* Other) const;
  // Every published property, the base class's first.
  std::vector<const TPropInfo*> AllProps() const;
  std::vector<const TFieldInfo*> AllFields() const;
  // Searches this class and its bases; names compare without case.
  const TPropInfo* FindProp(std::string_view PropName) const;
  const TMethodInfo* FindMethod(std::string_view MethodName) const;

private:
  // The base class Parent() found last: property lookups walk the bases for every value a
  // description sets, and asking the registry each time made them its busiest caller.
  mutable const TClassInfo* FParentSeen = nullptr;
};

// The registered class of that name (case ignored), or nullptr.
const TClassInfo* FindClassInfo(std::string_view Name);
// The most derived registered class of an instance, or nullptr.
const TClassInfo* GetClassInfo(const TObject* Instance);
// Creates (or replaces) the entry of a class; RegisterClass<T> fills it.
TClassInfo& RegisterClassInfo(const String& Name, const String& ParentName);
// Every registered class, ordered by name (case ignored): what a designer offers to place.
std::vector<const TClassInfo*> RegisteredClasses();

// ---- Registration ---------------------------------------------------------------------------

template <class T> class TClassRegistrar {
  // The type a getter returns, without reference or const.
  template <class G> using ValueOf = std::decay_t<std::invoke_result_t<G, T*>>;
  template <class S> struct ElementOfSet;
  template <class E> struct ElementOfSet<TSet<E>> { using Type = E; };
  template <class S> using ElementOf = typename ElementOfSet<S>::Type;
  // The range of an integral or enumeration type, as the reader checks values against it.
  template <class V> static constexpr std::pair<long long, long long> RangeOf() {
    if constexpr (std::is_enum_v<V>) {
      return RangeOf<std::underlying_type_t<V>>();
    } else {
      static_assert(std::is_integral_v<V>, "an integer property needs an integral getter");
      return {static_cast<long long>(std::numeric_limits<V>::min()),
              static_cast<long long>(std::min<unsigned long long>(
                  std::numeric_limits<V>::max(), std::numeric_limits<long long>::max()))};
    }
  }

public:
  explicit TClassRegistrar(TClassInfo& Info) : FInfo(Info) {}

  template <class G, class S>
  TClassRegistrar& Integer(const char* Name, G Get, S Set, std::optional<long long> Default = 0) {
    auto& P = AddOrd(Name, TTypeKind::Integer, Get, Set, Default);
    std::tie(P.MinValue, P.MaxValue) = RangeOf<ValueOf<G>>();
    return *this;
  }

  template <class G, class S>
  TClassRegistrar& Boolean(const char* Name, G Get, S Set, std::optional<bool> Default = false) {
    auto& P = AddOrd(Name, TTypeKind::Boolean, Get, Set, Default);
    P.MaxValue = 1;
    return *this;
  }

  template <class G, class S>
  TClassRegistrar& Enum(const char* Name, G Get, S Set, std::optional<ValueOf<G>> Default) {
    using E = ValueOf<G>;
    static_assert(std::is_enum_v<E>, "Enum needs a getter of an enumeration");
    auto& P = AddOrd(Name, TTypeKind::Enumeration, Get, Set, Default);
    P.Enum = [] { return static_cast<const TEnumInfo*>(&EnumInfo<E>()); };
    return *this;
  }

  template <class G, class S>
  TClassRegistrar& Set(const char* Name, G Get, S Set, std::optional<ValueOf<G>> Default) {
    using V = ValueOf<G>;
    auto& P = Add(Name, TTypeKind::Set);
    P.GetOrd = [Get](TObject* O) {
      return static_cast<long long>(std::invoke(Get, Self(O)).Bits());
    };
    P.SetOrd = [Set](TObject* O, long long Bits) {
      std::invoke(Set, Self(O), V::FromBits(static_cast<std::uint64_t>(Bits)));
    };
    if (Default) P.OrdDefault = static_cast<long long>(Default->Bits());
    P.Enum = [] { return static_cast<const TEnumInfo*>(&EnumInfo<ElementOf<V>>()); };
    return *this;
  }

  template <class G, class S>
  TClassRegistrar& Color(const char* Name, G Get, S Set, std::optional<TColor> Default) {
    return IdentInt(
        Name, Get, Set, Default, [](long long V) { return ColorToIdent(static_cast<TColor>(V)); },
        [](std::string_view Ident) -> std::optional<long long> {
          if (auto C = IdentToColor(Ident)) return *C;
          return std::nullopt;
        });
  }

  // An integer that has identifiers for some values: ToIdent gives the identifier of a value
  // (or nothing), FromIdent the value of an identifier (or nothing).
  template <class G, class S, class ToI, class FromI>
  TClassRegistrar& IdentInt(const char* Name, G Get, S Set, std::optional<long long> Default,
                            ToI ToIdent, FromI FromIdent) {
    auto& P = AddOrd(Name, TTypeKind::IdentInteger, Get, Set, Default);
    std::tie(P.MinValue, P.MaxValue) = RangeOf<ValueOf<G>>();
    P.ToIdent = [ToIdent](long long V) -> std::optional<String> {
      auto R = ToIdent(V);
      if (!R) return std::nullopt;
      return String(*R);
    };
    P.FromIdent = [FromIdent](std::string_view I) -> std::optional<long long> {
      auto R = FromIdent(I);
      if (!R) return std::nullopt;
      return static_cast<long long>(*R);
    };
    return *this;
  }

  template <class G, class S>
  TClassRegistrar& Str(const char* Name, G Get, S Set, std::optional<String> Default = String()) {
    auto& P = Add(Name, TTypeKind::String);
    P.GetStr = [Get](TObject* O) { return String(std::invoke(Get, Self(O))); };
    P.SetStr = [Set](TObject* O, const String& V) { std::invoke(Set, Self(O), V); };
    P.StrDefault = std::move(Default);
    return *this;
  }

  template <class G, class S>
  TClassRegistrar& Float(const char* Name, G Get, S Set, std::optional<double> Default = 0.0) {
    using V = ValueOf<G>;
    auto& P = Add(Name, TTypeKind::Float);
    P.GetFloat = [Get](TObject* O) { return static_cast<double>(std::invoke(Get, Self(O))); };
    P.SetFloat = [Set](TObject* O, double V2) { std::invoke(Set, Self(O), static_cast<V>(V2)); };
    P.FloatDefault = Default;
    return *this;
  }

  // An owned sub-object, written property by property as Name.Prop. A setter, when given,
  // copies from the object handed in (programmatic use; the reader sets members one by one).
  template <class G> TClassRegistrar& Nested(const char* Name, G Get) {
    using P = std::remove_pointer_t<ValueOf<G>>;
    auto& Info = Add(Name, TTypeKind::Class);
    Info.GetObj = [Get](TObject* O) -> TObject* { return std::invoke(Get, Self(O)); };
    Info.ObjClassName = P::StaticClassName;
    return *this;
  }
  template <class G, class S> TClassRegistrar& Nested(const char* Name, G Get, S Set) {
    using P = std::remove_pointer_t<ValueOf<G>>;
    Nested(Name, Get);
    FInfo.Props.back().SetObj = [Set](TObject* O, TObject* V) {
      std::invoke(Set, Self(O), dynamic_cast<P*>(V));
    };
    return *this;
  }

  // A reference to another component (nil by default); written as its name. Of narrows the
  // class a description may name where the getter's type is wider (a control keeps its popup
  // menu as a TComponent, so that its unit need not know menus).
  template <class Of = void, class G, class S>
  TClassRegistrar& Component(const char* Name, G Get, S Set) {
    using C = std::remove_pointer_t<ValueOf<G>>;
    using Accepted = std::conditional_t<std::is_void_v<Of>, C, Of>;
    static_assert(std::is_base_of_v<C, Accepted>, "Of narrows the getter's class");
    auto& P = Add(Name, TTypeKind::Component);
    P.GetObj = [Get](TObject* O) -> TObject* { return std::invoke(Get, Self(O)); };
    P.SetObj = [Set](TObject* O, TObject* V) { std::invoke(Set, Self(O), dynamic_cast<C*>(V)); };
    P.ObjClassName = Accepted::StaticClassName;
    P.AcceptsObject = [](const TObject* V) { return dynamic_cast<const Accepted*>(V) != nullptr; };
    return *this;
  }

  // A string list published by the class; the setter copies (Assign).
  template <class G, class S> TClassRegistrar& Strings(const char* Name, G Get, S Set) {
    auto& P = Add(Name, TTypeKind::Strings);
    P.GetObj = [Get](TObject* O) -> TObject* { return std::invoke(Get, Self(O)); };
    P.SetObj = [Set](TObject* O, TObject* V) {
      std::invoke(Set, Self(O), dynamic_cast<TStrings*>(V));
    };
    P.ObjClassName = "TStrings";
    return *this;
  }

  // A collection the class owns and never replaces; reading a description fills it anew with
  // the items written, each made by the collection.
  template <class G> TClassRegistrar& Collection(const char* Name, G Get) {
    using C = std::remove_pointer_t<ValueOf<G>>;
    static_assert(std::is_base_of_v<TCollection, C>, "Collection needs a getter of a collection");
    auto& P = Add(Name, TTypeKind::Collection);
    P.GetObj = [Get](TObject* O) -> TObject* { return std::invoke(Get, Self(O)); };
    P.ObjClassName = C::StaticClassName;
    return *this;
  }

  // Bytes of the class's own making: HasData says whether to write, Write gives them, Read
  // takes them back (and raises an Exception for data it cannot use).
  template <class H, class W, class R>
  TClassRegistrar& Binary(const char* Name, H HasData, W Write, R Read) {
    auto& P = Add(Name, TTypeKind::Binary);
    P.HasData = [HasData](TObject* O) { return static_cast<bool>(std::invoke(HasData, Self(O))); };
    P.WriteData = [Write](TObject* O) { return std::vector<Byte>(std::invoke(Write, Self(O))); };
    P.ReadData = [Read](TObject* O, std::span<const Byte> D) { std::invoke(Read, Self(O), D); };
    return *this;
  }

  // An event: a public std::function member (of T or a base of T).
  template <class Sig, class Base>
  TClassRegistrar& Event(const char* Name, std::function<Sig> Base::*Member) {
    static_assert(std::is_base_of_v<Base, T>);
    auto& P = Add(Name, TTypeKind::Method);
    P.EventType = &typeid(std::function<Sig>);
    P.IsAssigned = [Member](TObject* O) { return static_cast<bool>(Self(O)->*Member); };
    P.SetHandler = [Member](TObject* O, const std::any& Handler) {
      if (!Handler.has_value())
        Self(O)->*Member = nullptr;
      else
        Self(O)->*Member = std::any_cast<const std::function<Sig>&>(Handler);
    };
    P.NoOpHandler = [] { return std::any(std::function<Sig>(TNoOp<Sig>())); };
    return *this;
  }

  // A published method (event handler) of a form class.
  template <class R, class Base, class... Args>
  TClassRegistrar& Method(const char* Name, R (Base::*Handler)(Args...)) {
    static_assert(std::is_base_of_v<Base, T>);
    using F = std::function<R(Args...)>;
    FInfo.Methods.push_back(TMethodInfo{Name, &typeid(F), [Handler](TObject* Root) {
                                          T* Form = Self(Root);
                                          return std::any(F([Form, Handler](Args... A) {
                                            return (Form->*Handler)(std::forward<Args>(A)...);
                                          }));
                                        }});
    return *this;
  }

  // A published field of a form class: filled with the owned component of the same name.
  template <class C, class Base> TClassRegistrar& Field(const char* Name, C* Base::*Member) {
    static_assert(std::is_base_of_v<TComponent, C>, "a published field holds a component");
    static_assert(std::is_base_of_v<Base, T>);
    // Naming the constructor links C's unit, and with it C's registration, into the program.
    [[maybe_unused]] static constexpr auto Create = [](TComponent* Owner) -> TComponent* {
      if constexpr (std::is_constructible_v<C, TComponent*> && !std::is_abstract_v<C>)
        return new C(Owner);
      else
        return nullptr;
    };
    [[maybe_unused]] static volatile auto KeepCreate = +Create;
    FInfo.Fields.push_back(
        TFieldInfo{Name, C::StaticClassName,
                   [Member](TObject* Root, TComponent* Value) {
                     C* Typed = dynamic_cast<C*>(Value);
                     if (Value != nullptr && Typed == nullptr) return false;
                     Self(Root)->*Member = Typed;
                     return true;
                   },
                   [Member](TObject* Root) -> TComponent* { return Self(Root)->*Member; }});
    return *this;
  }

  // A stored-test for the property registered last.
  template <class P> TClassRegistrar& Stored(P Pred) {
    if (FInfo.Props.empty()) throw EInvalidOperation("Stored() needs a property before it");
    FInfo.Props.back().Stored = [Pred](TObject* O) {
      return static_cast<bool>(std::invoke(Pred, Self(O)));
    };
    return *this;
  }

  // The property registered last, re-published from a base, takes its place in this class's
  // order rather than its base's: for a property whose setter depends on values published
  // before it here, so that reading what was written sets them first.
  TClassRegistrar& InOwnPlace() {
    if (FInfo.Props.empty()) throw EInvalidOperation("InOwnPlace() needs a property before it");
    FInfo.Props.back().OwnPlace = true;
    return *this;
  }

  // Takes back a property that a base class publishes and this class does not have in its
  // classic form (the edit has Text, not Caption). Its setter stays callable from code.
  TClassRegistrar& Unpublished(const char* Name) {
    Add(Name, TTypeKind::Integer).Withdrawn = true;
    return *this;
  }

private:
  static T* Self(TObject* O) { return static_cast<T*>(O); }

  template <class Sig> struct TNoOp;
  template <class R, class... A> struct TNoOp<R(A...)> {
    R operator()(A...) const { return R(); }
  };

  TPropInfo& Add(const char* Name, TTypeKind Kind) {
    if (!IsValidIdent(Name))
      throw EInvalidOperation(Format("Property name \"%s\" is not an identifier", Name));
    TPropInfo P;
    P.Name = Name;
    P.Kind = Kind;
    FInfo.Props.push_back(std::move(P));
    return FInfo.Props.back();
  }

  template <class G, class S, class D>
  TPropInfo& AddOrd(const char* Name, TTypeKind Kind, G Get, S Set, const std::optional<D>& Def) {
    using V = ValueOf<G>;
    auto& P = Add(Name, Kind);
    P.GetOrd = [Get](TObject* O) { return static_cast<long long>(std::invoke(Get, Self(O))); };
    P.SetOrd = [Set](TObject* O, long long Value) {
      std::invoke(Set, Self(O), static_cast<V>(Value));
    };
    if (Def) P.OrdDefault = static_cast<long long>(*Def);
    return P;
  }

  TClassInfo& FInfo;
};

// Registers T under its class name (KV_CLASS) with its base as parent, and with a factory
// when T can be made: T(TComponent* Owner) for components, T() for other persistents.
template <class T> TClassRegistrar<T> RegisterClass() {
  String ParentName;
  if constexpr (requires { T::inherited::StaticClassName; })
    ParentName = T::inherited::StaticClassName;
  TClassInfo& Info = RegisterClassInfo(T::StaticClassName, ParentName);
  if constexpr (std::is_base_of_v<TComponent, T>) {
    if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>)
      Info.CreateComponent = [](TComponent* Owner) -> TComponent* { return new T(Owner); };
  } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    Info.CreatePersistent = []() -> TPersistent* { return new T(); };
  }
  Info.IsInstance = [](const TObject* O) { return dynamic_cast<const T*>(O) != nullptr; };
  return TClassRegistrar<T>(Info);
}

// ---- Access by path -------------------------------------------------------------------------

// The value of a published property as a form description writes it ("clBtnFace",
// "[stWholeWord]", "'text'"). Path is dotted through nested objects ("TextColors.Colors.Color");
// on a component, a first part that is no property names an owned component
// ("KVButton1.Caption" on a form). Raises EReadError for an unknown path.
String GetPropText(TObject* Instance, const String& Path);
// Sets a published property from text as a form description holds it. Component references
// resolve among the owner's components, event handlers among the owner's published methods.
// Raises EReadError or EParserError for an unknown path or a value of the wrong kind.
void SetPropText(TObject* Instance, const String& Path, const String& Value);

} // namespace kv
