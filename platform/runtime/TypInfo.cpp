#include "TypInfo.h"
#include "Ascii.h"

#include <map>
#include <memory>
#include <unordered_map>

namespace kv {

namespace {

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view A, std::string_view B) const {
    // Class names are identifiers: ASCII letters fold without asking the locale.
    const auto Lower = [](char C) { return static_cast<unsigned char>(text::LowerAscii(C)); };
    return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(),
                                        [&](char X, char Y) { return Lower(X) < Lower(Y); });
  }
};

// Entries stay where they are once made, so TClassInfo pointers never dangle.
using ClassTable = std::map<String, std::unique_ptr<TClassInfo>, CaseInsensitiveLess>;

ClassTable& Classes() {
  static ClassTable Table;
  return Table;
}

// Names hashed and compared without case, so that a lookup folds each letter once.
struct CaseInsensitiveHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view S) const {
    std::size_t H = 14695981039346656037ull;
    for (const char C : S)
      H = (H ^ static_cast<unsigned char>(text::LowerAscii(C))) * 1099511628211ull;
    return H;
  }
};

struct CaseInsensitiveEqual {
  using is_transparent = void;
  bool operator()(std::string_view A, std::string_view B) const { return SameText(A, B); }
};

// The same entries as Classes(), found by hashing: a description looks a class up for every
// object and every property it sets. Classes() keeps its order for the walks that need one.
using ClassIndex =
    std::unordered_map<String, const TClassInfo*, CaseInsensitiveHash, CaseInsensitiveEqual>;

ClassIndex& Index() {
  static ClassIndex Table;
  return Table;
}

int Depth(const TClassInfo* Info) {
  int D = 0;
  for (const TClassInfo* C = Info; C != nullptr && D < 64; C = C->Parent())
    ++D;
  return D;
}

const bool BaseClassesRegistered = [] {
  RegisterClass<TPersistent>();
  RegisterClass<TCollectionItem>();
  RegisterClass<TComponent>().Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
  RegisterClass<TStrings>();
  RegisterClass<TStringList>();
  return true;
}();

} // namespace

int TEnumInfo::IndexOf(std::string_view Name) const {
  for (std::size_t I = 0; I < Names.size(); ++I)
    if (SameText(Names[I], Name)) return static_cast<int>(I);
  return -1;
}

bool TPropInfo::IsStored(TObject* Instance) const {
  if (Stored) return Stored(Instance);
  switch (Kind) {
  case TTypeKind::Integer:
  case TTypeKind::Boolean:
  case TTypeKind::Enumeration:
  case TTypeKind::Set:
  case TTypeKind::IdentInteger:
    return !OrdDefault || GetOrd(Instance) != *OrdDefault;
  case TTypeKind::String:
    return !StrDefault || GetStr(Instance) != *StrDefault;
  case TTypeKind::Float:
    return !FloatDefault || GetFloat(Instance) != *FloatDefault;
  case TTypeKind::Component:
    return GetObj(Instance) != nullptr;
  case TTypeKind::Method:
    return IsAssigned(Instance);
  case TTypeKind::Strings: {
    const auto* List = dynamic_cast<const TStrings*>(GetObj(Instance));
    return List != nullptr && List->Count() > 0;
  }
  case TTypeKind::Binary:
    return HasData(Instance);
  case TTypeKind::Collection: {
    const auto* List = dynamic_cast<const TCollection*>(GetObj(Instance));
    return List != nullptr && List->Count() > 0;
  }
  case TTypeKind::Class:
    return true;
  }
  return true;
}

const TClassInfo* TClassInfo::Parent() const {
  if (ParentName.empty()) return nullptr;
  // Registry entries never move, so the one found last stays valid while it bears the name;
  // a base registered later, or a name changed since, is looked up again.
  if (FParentSeen == nullptr || FParentSeen->Name != ParentName)
    FParentSeen = FindClassInfo(ParentName);
  return FParentSeen;
}

bool TClassInfo::InheritsFrom(const TClassInfo* Other) const {
  for (const TClassInfo* C = this; C != nullptr; C = C->Parent())
    if (C == Other) return true;
  return false;
}

std::vector<const TPropInfo*> TClassInfo::AllProps() const {
  std::vector<const TPropInfo*> Result;
  if (const TClassInfo* P = Parent()) Result = P->AllProps();
  for (const TPropInfo& Prop : Props) {
    // A class may re-publish a base property with another default: it takes the base's place,
    // unless it asked for a place of its own.
    auto Same = std::find_if(Result.begin(), Result.end(),
                             [&](const TPropInfo* R) { return SameText(R->Name, Prop.Name); });
    if (Prop.Withdrawn) {
      if (Same != Result.end()) Result.erase(Same);
      continue;
    }
    if (Same != Result.end() && !Prop.OwnPlace) {
      *Same = &Prop;
      continue;
    }
    if (Same != Result.end()) Result.erase(Same);
    Result.push_back(&Prop);
  }
  return Result;
}

std::vector<const TFieldInfo*> TClassInfo::AllFields() const {
  std::vector<const TFieldInfo*> Result;
  if (const TClassInfo* P = Parent()) Result = P->AllFields();
  for (const TFieldInfo& F : Fields)
    Result.push_back(&F);
  return Result;
}

const TPropInfo* TClassInfo::FindProp(std::string_view PropName) const {
  // The length is compared first, inline: a reader asks this for every property it sets, and
  // most names of a control and its bases differ in length from the one asked for.
  for (const TClassInfo* C = this; C != nullptr; C = C->Parent())
    for (const TPropInfo& P : C->Props)
      if (P.Name.size() == PropName.size() && SameText(P.Name, PropName))
        return P.Withdrawn ? nullptr : &P;
  return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view MethodName) const {
  for (const TClassInfo* C = this; C != nullptr; C = C->Parent())
    for (const TMethodInfo& M : C->Methods)
      if (SameText(M.Name, MethodName)) return &M;
  return nullptr;
}

const TClassInfo* FindClassInfo(std::string_view Name) {
  const auto& Table = Index();
  const auto It = Table.find(Name);
  return It == Table.end() ? nullptr : It->second;
}

const TClassInfo* GetClassInfo(const TObject* Instance) {
  if (Instance == nullptr) return nullptr;
  if (const TClassInfo* Exact = FindClassInfo(Instance->ClassName());
      Exact != nullptr && Exact->IsInstance && Exact->IsInstance(Instance))
    return Exact;
  // A class that was not registered itself streams as its nearest registered base.
  const TClassInfo* Best = nullptr;
  int BestDepth = 0;
  for (const auto& [Name, Info] : Classes()) {
    if (!Info->IsInstance || !Info->IsInstance(Instance)) continue;
    const int D = Depth(Info.get());
    if (D > BestDepth) {
      Best = Info.get();
      BestDepth = D;
    }
  }
  return Best;
}

std::vector<const TClassInfo*> RegisteredClasses() {
  std::vector<const TClassInfo*> List;
  List.reserve(Classes().size());
  for (const auto& Entry : Classes())
    List.push_back(Entry.second.get());
  return List;
}

TClassInfo& RegisterClassInfo(const String& Name, const String& ParentName) {
  if (!IsValidIdent(Name))
    throw EInvalidOperation(Format("Class name \"%s\" is not an identifier", Name));
  auto& Slot = Classes()[Name];
  if (!Slot)
    Slot = std::make_unique<TClassInfo>();
  else
    *Slot = TClassInfo();
  Slot->Name = Name;
  Slot->ParentName = ParentName;
  Index().emplace(Name, Slot.get());
  return *Slot;
}

} // namespace kv
