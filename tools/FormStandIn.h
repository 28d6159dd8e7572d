#pragma once
// What the tools do for a description whose root class they do not have: a program's TForm1
// stands in as a plain form that keeps the class name, and the event handlers the description
// names become methods that do nothing. The form checker and the designer share it.

#include "FormParser.h"
#include "Forms.h"
#include "TypInfo.h"

#include <any>

namespace kv::tools {

// The stand-in for a form class this program does not have.
class TDescribedForm : public TForm {
  KV_CLASS(TDescribedForm, TForm)
public:
  using TForm::TForm;
};

// The property a path of an object of class Info leads to, or nothing.
inline const TPropInfo* PropAt(const TClassInfo* Info,
                               const std::vector<kv::form::TPathSegment>& Path) {
  for (std::size_t I = 0; Info != nullptr && I < Path.size(); ++I) {
    const TPropInfo* P = Info->FindProp(Path[I].Name);
    if (P == nullptr || I + 1 == Path.size()) return P;
    if (P->Kind != TTypeKind::Class) return nullptr;
    Info = FindClassInfo(P->ObjClassName);
  }
  return nullptr;
}

// Gives a stand-in a method that does nothing, named Name, for the event P; false when the
// class has a method of that name already.
inline bool AddNoOpHandler(TClassInfo& StandIn, const String& Name, const TPropInfo& P) {
  if (P.Kind != TTypeKind::Method || !P.NoOpHandler || StandIn.FindMethod(Name) != nullptr)
    return false;
  StandIn.Methods.push_back(
      TMethodInfo{Name, P.EventType, [&P](TObject*) { return P.NoOpHandler(); }});
  return true;
}

// Gives the stand-in a method for every handler the description assigns to an event.
inline void AddHandlers(TClassInfo& StandIn, const kv::form::TObjectNode& Node, bool IsRoot) {
  const TClassInfo* Info = IsRoot ? &StandIn : FindClassInfo(Node.ClassName);
  for (const kv::form::TPropNode& Prop : Node.Props) {
    // Only a name can be a handler: the property is looked up for names alone, which in a large
    // form spares a look-up for almost every property.
    const kv::form::TValue& V = Prop.Value;
    if (V.Kind != kv::form::TValue::Ident || SameText(V.Text, "nil")) continue;
    if (const TPropInfo* P = PropAt(Info, Prop.Path)) AddNoOpHandler(StandIn, V.Text, *P);
  }
  for (const kv::form::TObjectNode& Child : Node.Children)
    AddHandlers(StandIn, Child, false);
}

// The root classes this program stands in for.
inline std::vector<String>& StandInClassNames() {
  static std::vector<String> Names;
  return Names;
}

inline bool IsStandIn(const String& ClassName) {
  for (const String& Name : StandInClassNames())
    if (SameText(Name, ClassName)) return true;
  return false;
}

// Registers a stand-in for a root class that is not registered: a form class of that name whose
// instances are TDescribedForm. A stand-in registered for an earlier description learns the
// handlers of this one.
inline TClassInfo& StandInForm(const String& ClassName) {
  if (IsStandIn(ClassName)) return *const_cast<TClassInfo*>(FindClassInfo(ClassName));
  TClassInfo& Info = RegisterClassInfo(ClassName, TForm::StaticClassName);
  Info.CreateComponent = [](TComponent* Owner) -> TComponent* { return new TDescribedForm(Owner); };
  Info.IsInstance = [](const TObject* O) {
    return dynamic_cast<const TDescribedForm*>(O) != nullptr;
  };
  StandInClassNames().push_back(ClassName);
  return Info;
}

inline void StandInForUnknownRoot(const kv::form::TObjectNode& Root) {
  if (FindClassInfo(Root.ClassName) != nullptr && !IsStandIn(Root.ClassName)) return;
  AddHandlers(StandInForm(Root.ClassName), Root, true);
}

} // namespace kv::tools
