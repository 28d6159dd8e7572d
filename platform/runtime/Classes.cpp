/*
 * Implements copying between persistent objects, item collections, the component ownership tree
 * and string lists. Assign goes through the source's AssignTo and ends in AssignError when no
 * class handles the pair. A component keeps its owned list, a name index in capitals and two-way
 * free-notification links, and each insert, rename and removal passes through Insert, Remove and
 * FileName so that the list and the index stay in step. Collections and string lists count nested
 * BeginUpdate calls and report a batch of changes once, at the last EndUpdate. The bulk operations
 * here keep that count balanced even when an exception escapes.
 */
#include "Classes.h"

#include <algorithm>
#include <cctype>

// ---- TPersistent ----------------------------------------------------------------------------

namespace kv {

// A null source goes straight to the error, which does not return; otherwise the source decides,
// and the base AssignTo turns the call back into an error naming both classes.
void TPersistent::Assign(TPersistent* Source) {
  if (Source == nullptr) AssignError(nullptr);
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) {
  Dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* Source) {
  const String SourceName = Source ? Source->ClassName() : String("nil");
  throw EConvertError(Format("Cannot assign a %s to a %s", SourceName, ClassName()));
}

// ---- TCollection ----------------------------------------------------------------------------

int TCollectionItem::Index() const {
  // A linear search by pointer identity; -1 only when the item is no longer in its collection's
  // list.
  for (int I = 0; I < FCollection->Count(); ++I)
    if (FCollection->Items(I) == this) return I;
  return -1;
}

void TCollectionItem::SetIndex(int Value) {
  // Move clamps the target, so SetIndex(99) in a three-item collection puts the item last.
  FCollection->Move(Index(), Value);
}

void TCollectionItem::Changed() {
  FCollection->Changed(this);
}

TCollection::~TCollection() = default;

void TCollection::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError(Format("List index out of bounds (%d)", Index));
}

TCollectionItem* TCollection::Items(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<std::size_t>(Index)].get();
}

TCollectionItem* TCollection::Add() {
  // The factory's raw pointer is taken into a unique_ptr here, so the collection owns and deletes
  // every item it makes.
  FItems.emplace_back(FMakeItem(this));
  Changed(nullptr);
  return FItems.back().get();
}

void TCollection::Delete(int Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
  Changed(nullptr);
}

void TCollection::Clear() {
  // Clearing an empty collection reports no change.
  if (FItems.empty()) return;
  FItems.clear();
  Changed(nullptr);
}

void TCollection::Move(int CurIndex, int NewIndex) {
  CheckIndex(CurIndex);
  // Only the target is clamped; a bad CurIndex raises. Example: Count 3, Move(0, 7) clamps 7 to 2,
  // the item is taken out and inserted at 2, so it ends last.
  NewIndex = std::clamp(NewIndex, 0, Count() - 1);
  if (CurIndex == NewIndex) return;
  auto Item = std::move(FItems[static_cast<std::size_t>(CurIndex)]);
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, std::move(Item));
  Changed(nullptr);
}

void TCollection::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate does nothing, and only the outermost one acts; the
  // pending changes are reported as one change of the whole list (nothing as item), whichever
  // items changed.
  if (FUpdateCount == 0 || --FUpdateCount > 0) return;
  if (FChangedWhileUpdating) {
    FChangedWhileUpdating = false;
    Update(nullptr);
  }
}

void TCollection::Changed(TCollectionItem* Item) {
  // Inside an update only the flag is set, so several changes give a single Update later.
  if (FUpdateCount > 0)
    FChangedWhileUpdating = true;
  else
    Update(Item);
}

void TCollection::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TCollection*>(Source);
  if (Other == nullptr) return inherited::Assign(Source);
  // Self-assignment returns before Clear, which would otherwise empty the source while copying
  // from it.
  if (Other == this) return;
  // The update makes Clear and every Add one change; the catch ends the update before rethrowing
  // so the count stays balanced.
  BeginUpdate();
  try {
    Clear();
    // Each new item copies its counterpart through Assign, so an item class that overrides neither
    // Assign nor AssignTo raises EConvertError here.
    for (const auto& Item : Other->FItems)
      Add()->Assign(Item.get());
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

bool IsValidIdent(std::string_view Ident) {
  if (Ident.empty()) return false;
  const auto Letter = [](char C) {
    // The cast to unsigned char keeps negative char values out of isalpha and isdigit, where they
    // are undefined.
    return std::isalpha(static_cast<unsigned char>(C)) || C == '_';
  };
  if (!Letter(Ident[0])) return false;
  return std::all_of(Ident.begin() + 1, Ident.end(), [&](char C) {
    return Letter(C) || std::isdigit(static_cast<unsigned char>(C));
  });
}

// ---- TComponent: construction and ownership -------------------------------------------------

TComponent::TComponent(TComponent* AOwner) {
  // The new component's name is still empty, so the rename check in InsertComponent returns at
  // once.
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Order matters: Destroying marks the whole subtree first, so removals below are not passed on
  // to siblings; then free-notification partners are told; then owned components are deleted; last
  // the owner is told through RemoveComponent.
  Destroying();
  NotifyFreeNotifies();
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EListError(Format("List index out of bounds (%d)", Index));
  return FComponents[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const {
  if (FOwner == nullptr) return -1;
  const auto& List = FOwner->FComponents;
  return static_cast<int>(std::find(List.begin(), List.end(), this) - List.begin());
}

TComponent* TComponent::FindComponent(const String& AName) const {
  if (AName.empty()) return nullptr;
  // Names are filed in capitals, so the lookup upper-cases too: "button1" finds "Button1".
  const auto It = FNames.find(UpperCase(AName));
  return It == FNames.end() ? nullptr : It->second;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent == nullptr) throw EComponentError("Cannot insert a nil component");
  // A component sits in at most one owner's list.
  if (AComponent->FOwner != nullptr)
    throw EComponentError(Format("Component \"%s\" already has an owner", AComponent->FName));
  // With an empty current name the check compares the incoming component's name with every name
  // already filed.
  ValidateRename(AComponent, "", AComponent->FName);
  Insert(AComponent);
  // A component inserted into a designed owner becomes designed together with everything it owns.
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  // Null or a component of another owner is ignored; the notification goes out while the component
  // is still in the list and the index.
  if (AComponent == nullptr || AComponent->FOwner != this) return;
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  FileName(AComponent, true);
}

void TComponent::Remove(TComponent* AComponent) {
  // Components mostly go last created first, so the last place is looked at first.
  if (!FComponents.empty() && FComponents.back() == AComponent)
    FComponents.pop_back();
  else
    std::erase(FComponents, AComponent);
  AComponent->FOwner = nullptr;
  FileName(AComponent, false);
}

void TComponent::FileName(TComponent* AComponent, bool Add) {
  // Components without a name are never in the index.
  if (AComponent->FName.empty()) return;
  const String Key = UpperCase(AComponent->FName);
  if (Add) {
    FNames[Key] = AComponent;
  } else if (const auto It = FNames.find(Key); It != FNames.end() && It->second == AComponent) {
    FNames.erase(It);
  }
}

void TComponent::DestroyComponents() {
  // Each component takes itself out of the list as it goes.
  while (!FComponents.empty()) {
    TComponent* Last = FComponents.back();
    delete Last;
    // The destructor has taken it out already; this only guards the loop.
    if (!FComponents.empty() && FComponents.back() == Last) Remove(Last);
  }
}

void TComponent::Destroying() {
  // The flag stops a second call at once, both here and for children already marked.
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* C : FComponents)
    C->Destroying();
}

// ---- Names ----------------------------------------------------------------------------------

void TComponent::SetName(const String& NewName) {
  // A case-only change such as "Edit1" to "EDIT1" goes through and keeps the same index key.
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(Format("Component name \"%s\" is not a valid identifier", NewName));
  // Without an owner ValidateRename gets no component and returns at once, so no uniqueness is
  // checked.
  if (FOwner == nullptr) {
    ValidateRename(nullptr, FName, NewName);
    FName = NewName;
    return;
  }
  FOwner->ValidateRename(this, FName, NewName);
  // The entry is refiled only after validation, so a rejected rename leaves name and index
  // unchanged.
  FOwner->FileName(this, false);
  FName = NewName;
  FOwner->FileName(this, true);
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName,
                                const String& NewName) {
  // An empty new name or a case-only rename is always accepted, and a component may match its own
  // entry.
  if (AComponent == nullptr || NewName.empty() || SameText(CurName, NewName)) return;
  if (TComponent* Other = FindComponent(NewName); Other != nullptr && Other != AComponent)
    throw EComponentError(Format("A component named \"%s\" already exists in \"%s\"", NewName,
                                 FName.empty() ? ClassName() : FName));
}

// ---- State ----------------------------------------------------------------------------------

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value)
    FComponentState.Include(csDesigning);
  else
    FComponentState.Exclude(csDesigning);
  if (SetChildren)
    for (TComponent* C : FComponents)
      C->SetDesigning(Value, true);
}

void TComponent::Loaded() {
  FComponentState.Exclude(csLoading);
}

// ---- Notification ---------------------------------------------------------------------------

void TComponent::FreeNotification(TComponent* AComponent) {
  // Null and self-links are ignored.
  if (AComponent == nullptr || AComponent == this) return;
  FFreeNotifies.Add(AComponent);
  // Both sides record the link so whichever is destroyed first can unlink the other.
  AComponent->FFreeNotifies.Add(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr) return;
  FFreeNotifies.Remove(AComponent);
  AComponent->FFreeNotifies.Remove(this);
}

void TComponent::TLinks::Add(TComponent* C) {
  // try_emplace adds only when absent, so linking twice keeps one entry at its first place.
  if (FPlace.try_emplace(C, FItems.size()).second) FItems.push_back(C);
}

void TComponent::TLinks::Remove(TComponent* C) {
  const auto It = FPlace.find(C);
  if (It == FPlace.end()) return;
  // The last link takes the place of the one that goes.
  const std::size_t Place = It->second;
  FPlace.erase(It);
  // Example: items A, B, C with A at place 0; removing A pops C, writes it to place 0 and sets its
  // place to 0, giving C, B. Removing the last item itself just pops it.
  TComponent* Moved = FItems.back();
  FItems.pop_back();
  if (Moved == C) return;
  FItems[Place] = Moved;
  FPlace[Moved] = Place;
}

bool TComponent::PassesNewsOn(TOperation Operation) const {
  return Operation == opInsert ? !FComponentState.Contains(csLoading)
                               : !FComponentState.Contains(csDestroying);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // The removed component is unlinked first, even when the news is not passed on, so no link
  // outlives it.
  if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
  if (!PassesNewsOn(Operation)) return;
  // A handler may delete components of this list; walking by index from the end stays
  // within the list whatever it does.
  for (std::size_t I = FComponents.size(); I-- > 0;)
    if (I < FComponents.size()) FComponents[I]->Notification(AComponent, Operation);
}

void TComponent::NotifyFreeNotifies() {
  while (!FFreeNotifies.Empty()) {
    // The loop takes the last link each time because RemoveFreeNotification shrinks the set and a
    // handler may change it.
    TComponent* Other = FFreeNotifies.Last();
    // Unlink first, so an override that skips the base version still forgets us.
    RemoveFreeNotification(Other);
    Other->Notification(this, opRemove);
  }
}

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Only the root lists owned components, so a call with another root adds nothing.
  if (Root != this) return;
  for (TComponent* C : FComponents)
    if (!C->HasParent()) Proc(C);
}

String TComponent::EventHandlerName(const String& PropPath) const {
  const auto It = FEventHandlerNames.find(PropPath);
  return It == FEventHandlerNames.end() ? String() : It->second;
}

void TComponent::SetEventHandlerName(const String& PropPath, const String& MethodName) {
  // An empty method name erases the entry, so EventHandlerName then gives the empty string as for
  // an unassigned event.
  if (MethodName.empty())
    FEventHandlerNames.erase(PropPath);
  else
    FEventHandlerNames[PropPath] = MethodName;
}

// ---- TStrings -------------------------------------------------------------------------------

int TStrings::Add(const String& S) {
  // The index is taken before Insert, which appends at the end; TStringList overrides this for
  // sorted lists.
  const int Index = Count();
  Insert(Index, S);
  return Index;
}

void TStrings::AddStrings(const TStrings& Other) {
  BeginUpdate();
  try {
    for (int I = 0; I < Other.Count(); ++I)
      Add(Other.Strings(I));
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

int TStrings::IndexOf(const String& S) const {
  // Case is ignored through SameText, whereas Equals compares exactly.
  for (int I = 0; I < Count(); ++I)
    if (SameText(Strings(I), S)) return I;
  return -1;
}

String TStrings::Text() const {
  // Every string gets its own "\n": "a", "b" give "a\nb\n", and an empty list gives the empty
  // string.
  String Result;
  for (int I = 0; I < Count(); ++I)
    Result += Strings(I) + '\n';
  return Result;
}

void TStrings::SetText(const String& Value) {
  BeginUpdate();
  try {
    Clear();
    std::size_t Start = 0;
    // Example: "a\r\nb\n\nc" gives "a", "b", "", "c"; a final line break adds no empty string,
    // since the loop ends when Start reaches the size.
    while (Start < Value.size()) {
      std::size_t End = Value.find_first_of("\r\n", Start);
      if (End == String::npos) End = Value.size();
      Add(Value.substr(Start, End - Start));
      // CR LF counts as one break; a lone CR or LF ends a line by itself.
      if (End < Value.size() && Value[End] == '\r' && End + 1 < Value.size() &&
          Value[End + 1] == '\n')
        ++End;
      Start = End + 1;
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

String TStrings::CommaText() const {
  String Result;
  for (int I = 0; I < Count(); ++I) {
    const String S = Strings(I);
    if (I > 0) Result += ',';
    // Empty strings are quoted too, so they survive a round trip; inner quotes are doubled: a"b
    // becomes "a""b".
    if (S.empty() || S.find_first_of(" ,\"\t") != String::npos) {
      Result += '"';
      for (char C : S) {
        if (C == '"') Result += '"';
        Result += C;
      }
      Result += '"';
    } else {
      Result += S;
    }
  }
  return Result;
}

void TStrings::SetCommaText(const String& Value) {
  BeginUpdate();
  try {
    Clear();
    std::size_t P = 0;
    const auto SkipBlanks = [&] {
      while (P < Value.size() && (Value[P] == ' ' || Value[P] == '\t'))
        ++P;
    };
    SkipBlanks();
    while (P < Value.size()) {
      String Item;
      // Inside quotes a doubled quote gives one quote and a single quote ends the item; an
      // unclosed quote takes the rest of the text.
      if (Value[P] == '"') {
        ++P;
        while (P < Value.size()) {
          if (Value[P] == '"') {
            if (P + 1 < Value.size() && Value[P + 1] == '"') {
              Item += '"';
              P += 2;
              continue;
            }
            ++P;
            break;
          }
          Item += Value[P++];
        }
      } else {
        // An unquoted item ends at a comma or a space, so "a b" reads as the two strings "a" and
        // "b".
        while (P < Value.size() && Value[P] != ',' && Value[P] != ' ')
          Item += Value[P++];
      }
      Add(Item);
      SkipBlanks();
      if (P < Value.size() && Value[P] == ',') {
        ++P;
        SkipBlanks();
        // A trailing comma means a final empty string: "a," gives "a" and "".
        if (P == Value.size()) Add("");
      }
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// The first BeginUpdate announces the change to come (OnChanging) before it counts, and the
// last EndUpdate reports it (OnChange) after: a batch is one change to those who listen.
void TStrings::BeginUpdate() {
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TStrings*>(Source)) {
    if (Other == this) return;
    BeginUpdate();
    try {
      Clear();
      AddStrings(*Other);
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
    return;
  }
  inherited::Assign(Source);
}

bool TStrings::Equals(const TStrings& Other) const {
  if (Count() != Other.Count()) return false;
  for (int I = 0; I < Count(); ++I)
    if (Strings(I) != Other.Strings(I)) return false;
  return true;
}

// ---- TStringList ----------------------------------------------------------------------------

void TStringList::CheckIndex(int Index, int Limit) const {
  if (Index < 0 || Index >= Limit) throw EListError(Format("List index out of bounds (%d)", Index));
}

String TStringList::Strings(int Index) const {
  CheckIndex(Index, Count());
  return FList[static_cast<std::size_t>(Index)];
}

void TStringList::SetStrings(int Index, const String& S) {
  // In a sorted list the order decides positions, so setting or inserting at an index raises.
  if (FSorted) throw EListError("Operation not allowed on sorted list");
  CheckIndex(Index, Count());
  Changing();
  FList[static_cast<std::size_t>(Index)] = S;
  Changed();
}

int TStringList::Add(const String& S) {
  if (!FSorted) return inherited::Add(S);
  bool Found = false;
  // Found is ignored: duplicates are allowed and a new one goes before the equal strings already
  // there.
  const int Index = SortedIndexOf(S, Found);
  Changing();
  FList.insert(FList.begin() + Index, S);
  Changed();
  return Index;
}

void TStringList::Insert(int Index, const String& S) {
  if (FSorted) throw EListError("Operation not allowed on sorted list");
  // The limit Count() + 1 allows inserting at the end.
  CheckIndex(Index, Count() + 1);
  Changing();
  FList.insert(FList.begin() + Index, S);
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index, Count());
  Changing();
  FList.erase(FList.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  Changing();
  FList.clear();
  Changed();
}

int TStringList::IndexOf(const String& S) const {
  if (!FSorted) return inherited::IndexOf(S);
  bool Found = false;
  const int Index = SortedIndexOf(S, Found);
  return Found ? Index : -1;
}

namespace {
// Bytes are compared after tolower; on an equal prefix the shorter sorts first. Example: "abc" and
// "ABD" give 'c' - 'd' = -1; "ab" and "abc" give 2 - 3 = -1.
int CompareText(const String& A, const String& B) {
  const std::size_t N = std::min(A.size(), B.size());
  for (std::size_t I = 0; I < N; ++I) {
    const int CA = std::tolower(static_cast<unsigned char>(A[I]));
    const int CB = std::tolower(static_cast<unsigned char>(B[I]));
    if (CA != CB) return CA - CB;
  }
  return static_cast<int>(A.size()) - static_cast<int>(B.size());
}
} // namespace

int TStringList::SortedIndexOf(const String& S, bool& Found) const {
  // lower_bound finds the first string not below S in the same order the list is sorted by, so the
  // insert position keeps it sorted.
  const auto It =
      std::lower_bound(FList.begin(), FList.end(), S,
                       [](const String& A, const String& B) { return CompareText(A, B) < 0; });
  Found = It != FList.end() && CompareText(*It, S) == 0;
  return static_cast<int>(It - FList.begin());
}

void TStringList::SetSorted(bool Value) {
  // Turning sorting off keeps the present order and fires no event; turning it on sorts stably, so
  // strings equal but for case keep their order.
  if (FSorted == Value) return;
  if (Value) {
    Changing();
    std::stable_sort(FList.begin(), FList.end(),
                     [](const String& A, const String& B) { return CompareText(A, B) < 0; });
    Changed();
  }
  FSorted = Value;
}

void TStringList::Changing() {
  // Events fire only outside an update.
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::SetUpdateState(bool Updating) {
  // BeginUpdate calls this while its count is still 0, so OnChanging fires; EndUpdate brings the
  // count to 0 first, so OnChange fires once for the batch.
  if (Updating)
    Changing();
  else
    Changed();
}

} // namespace kv
