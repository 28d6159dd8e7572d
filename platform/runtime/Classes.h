#pragma once
// The object model: TObject, TPersistent, TComponent with ownership and notification, small
// sets of enumerations, and string lists.

#include "System.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Gives a class its classic name and an `inherited` alias for calling the base version:
//   class TKVGradient : public TPersistent { KV_CLASS(TKVGradient, TPersistent) ... };
#define KV_CLASS(Name, Base)                                                                       \
public:                                                                                            \
  using inherited = Base;                                                                          \
  static constexpr const char* StaticClassName = #Name;                                            \
  ::kv::String ClassName() const override {                                                        \
    return #Name;                                                                                  \
  }                                                                                                \
                                                                                                   \
private:

namespace kv {

class TObject {
public:
  virtual ~TObject() = default;
  virtual String ClassName() const { return "TObject"; }
  // True when this object is a T or derives from it.
  template <class T> bool InheritsFrom() const { return dynamic_cast<const T*>(this) != nullptr; }
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A set of up to 64 values of an enumeration: bit n stands for ordinal n, so Bits() is the
// value a form description or a binary layout stores.
template <class E> class TSet {
  static_assert(std::is_enum_v<E>, "TSet holds values of an enumeration");

public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> Items) {
    for (E Item : Items)
      FBits |= Bit(Item);
  }
  static constexpr TSet FromBits(std::uint64_t Bits) {
    TSet S;
    S.FBits = Bits;
    return S;
  }

  constexpr bool Contains(E Item) const { return (FBits & Bit(Item)) != 0; }
  constexpr TSet& Include(E Item) {
    FBits |= Bit(Item);
    return *this;
  }
  constexpr TSet& Exclude(E Item) {
    FBits &= ~Bit(Item);
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr std::uint64_t Bits() const { return FBits; }

  constexpr TSet operator+(TSet Other) const { return FromBits(FBits | Other.FBits); }
  constexpr TSet operator-(TSet Other) const { return FromBits(FBits & ~Other.FBits); }
  constexpr TSet operator*(TSet Other) const { return FromBits(FBits & Other.FBits); }
  constexpr TSet& operator+=(TSet Other) { return *this = *this + Other; }
  constexpr TSet& operator-=(TSet Other) { return *this = *this - Other; }
  constexpr bool operator==(const TSet&) const = default;

private:
  static constexpr std::uint64_t Bit(E Item) {
    const auto Ordinal = static_cast<unsigned>(Item);
    return Ordinal < 64 ? std::uint64_t{1} << Ordinal : 0;
  }
  std::uint64_t FBits = 0;
};

// An object whose values can be copied from another: Assign asks the source to copy itself
// into this object (AssignTo); a class overrides Assign for the sources it understands and
// hands the rest to its base, which ends in the standard assignment error.
class TPersistent : public TObject {
  KV_CLASS(TPersistent, TObject)
public:
  virtual void Assign(TPersistent* Source);

protected:
  virtual void AssignTo(TPersistent* Dest);
  // Raises EConvertError "Cannot assign a <source class> to a <this class>" ("nil" when there
  // is no source).
  [[noreturn]] void AssignError(TPersistent* Source);
};

class TCollection;

// One entry of a TCollection, made by the collection (Add) and owned by it. Its published
// properties are what a form description writes inside "item ... end"; a setter that changes
// what the collection's owner shows calls Changed.
class TCollectionItem : public TPersistent {
  KV_CLASS(TCollectionItem, TPersistent)
public:
  explicit TCollectionItem(TCollection* Collection) : FCollection(Collection) {}
  TCollectionItem(const TCollectionItem&) = delete;
  TCollectionItem& operator=(const TCollectionItem&) = delete;

  TCollection* Collection() const { return FCollection; }
  // The place in the collection; SetIndex moves the item there (kept inside the list).
  int Index() const;
  void SetIndex(int Value);

protected:
  // Tells the collection that this item changed.
  void Changed();

private:
  TCollection* FCollection;
};

// An ordered list of items of one class, which it makes and deletes itself. A component
// publishes one as a property written "Panels = < item ... end item ... end >"; the empty
// collection is its default and is not written. Every change reaches Update (nothing for a
// change of the whole list), once for a run of changes inside BeginUpdate and EndUpdate.
class TCollection : public TPersistent {
  KV_CLASS(TCollection, TPersistent)
public:
  using TItemFactory = std::function<TCollectionItem*(TCollection*)>;
  explicit TCollection(TItemFactory MakeItem) : FMakeItem(std::move(MakeItem)) {}
  ~TCollection() override;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError for an index out of range.
  TCollectionItem* Items(int Index) const;
  TCollectionItem* Add();
  // Raises EListError for an index out of range.
  void Delete(int Index);
  void Clear();
  // Moves the item at CurIndex to NewIndex (kept inside the list).
  void Move(int CurIndex, int NewIndex);

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  // Copies the items of another collection, item by item through their Assign.
  void Assign(TPersistent* Source) override;

  // The component that publishes this collection, for messages and for finding the form of
  // component references inside items; may be nothing.
  virtual TPersistent* GetOwner() const { return nullptr; }

protected:
  // One item changed, or the list as a whole (Item is nothing).
  virtual void Update(TCollectionItem* /*Item*/) {}

private:
  friend class TCollectionItem;
  void Changed(TCollectionItem* Item);
  void CheckIndex(int Index) const;

  TItemFactory FMakeItem;
  std::vector<std::unique_ptr<TCollectionItem>> FItems;
  int FUpdateCount = 0;
  bool FChangedWhileUpdating = false;
};

// True for a Pascal identifier: a letter or '_' first, then letters, digits and '_'.
bool IsValidIdent(std::string_view Ident);

enum TOperation { opInsert, opRemove };

enum TComponentStateItem {
  csLoading,    // a form description is being read into it; Loaded ends this
  csReading,    // its own properties are being read
  csWriting,    // it is being written to a form description
  csDestroying, // its destructor has begun
  csDesigning,  // it is being edited in a designer
  csAncestor,
  csUpdating,
  csFixups
};
using TComponentState = TSet<TComponentStateItem>;

class TReader;
class TWriter;
class TComponent;
using TGetChildProc = std::function<void(TComponent* Child)>;

// A component: owned by another component, which deletes it, and owning components itself.
//
// Ownership: `new TX(Owner)` inserts the new component into Owner; deleting a component
// removes it from its owner, deletes what it owns (last created first) and sends
// Notification(this, opRemove) to every component that asked with FreeNotification and to
// its owner (which passes it on to everything it owns). A notification that arrives while
// the sender is being destroyed comes from its TComponent destructor: compare the pointer,
// don't look at its class any more.
//
// Two bulk operations tell only the owner and the components linked by FreeNotification, so
// that their cost grows with the number of components and not with its square: components
// inserted while the owner is being loaded from a form description (the others are being read
// themselves and get their references at the end), and components removed while the owner is
// being destroyed (the others go with it). Whoever holds a pointer to a component asks
// FreeNotification for it, and so always learns of its end.
//
// A descendant whose owned components need the descendant's own parts while they go (a form
// whose controls sit in its control list) calls Destroying() and DestroyComponents() at the
// start of its own destructor.
class TComponent : public TPersistent {
  KV_CLASS(TComponent, TPersistent)
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  // Raises EListError for an index out of range.
  TComponent* Components(int Index) const;
  // The position in the owner's list, -1 without an owner.
  int ComponentIndex() const;
  // The owned component with that name (case ignored), or nullptr.
  TComponent* FindComponent(const String& AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // Deletes every owned component, last created first.
  void DestroyComponents();

  const String& Name() const { return FName; }
  // Raises EComponentError for a name that is not an identifier or that another component of
  // the same owner already has. An empty name is allowed.
  virtual void SetName(const String& NewName);
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }
  // Where a designer shows a component that has no place of its own on its form (a dialog
  // component): Left in the low 16 bits, Top in the high 16 bits. Form descriptions keep it in
  // Left and Top lines, which are no published property of such a component; nothing else at
  // run time looks at it.
  std::int32_t DesignInfo() const { return FDesignInfo; }
  void SetDesignInfo(std::int32_t Value) { FDesignInfo = Value; }

  TComponentState ComponentState() const { return FComponentState; }
  // Marks this component and everything it owns as being designed (or not).
  void SetDesigning(bool Value, bool SetChildren = true);
  // Enters csDestroying here and in everything owned; safe to call more than once.
  void Destroying();

  // Asks to be told with Notification(this, opRemove) when AComponent is destroyed; the
  // link runs both ways, so whichever of the two goes first, the other forgets it.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);
  // Told about components inserted into and removed from this one, and about the destruction
  // of components this one asked FreeNotification of. The base version drops a removed
  // component from the free-notification links and passes the news on to everything owned;
  // an override calls it.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

  // Runs once after a form description has been read, when every property and reference is
  // in place. The base version leaves the loading state; an override calls it first.
  virtual void Loaded();

  // Controls live in a parent as well as in an owner; the reader sets the parent through
  // these, the writer nests children by GetChildren. A plain component has no parent.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* /*Value*/) {}
  // Calls Proc for each child to write inside this component's description, in writing
  // order. The base version lists, when this is Root, the owned components without a parent
  // (dialog components on a form); a control adds the controls it contains.
  virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);

  // The name of the published method assigned to an event property (path relative to this
  // component, "OnClick"), remembered so a form description can name it again; empty when
  // the event was assigned in code or not at all.
  String EventHandlerName(const String& PropPath) const;
  void SetEventHandlerName(const String& PropPath, const String& MethodName);

protected:
  // Checks a rename of AComponent (owned here) before it happens; raises EComponentError.
  virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);

  TComponentState FComponentState;

private:
  friend class TReader;
  friend class TWriter;
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  // Adds an owned component to the name index, or takes it out.
  void FileName(TComponent* AComponent, bool Add);
  void NotifyFreeNotifies();
  // Whether news of one owned component is passed on to the others (see the class comment).
  bool PassesNewsOn(TOperation Operation) const;

  // The components linked to this one by FreeNotification. A popup menu that every control of
  // a big form names has many, so linking and unlinking find their place through an index.
  class TLinks {
  public:
    bool Empty() const { return FItems.empty(); }
    TComponent* Last() const { return FItems.back(); }
    void Add(TComponent* C);
    void Remove(TComponent* C);

  private:
    std::vector<TComponent*> FItems;
    std::unordered_map<TComponent*, std::size_t> FPlace;
  };

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  // The named components of FComponents by their name in capitals, so finding one by name or
  // checking that a name is free costs the same however many there are.
  std::unordered_map<String, TComponent*> FNames;
  TLinks FFreeNotifies;
  String FName;
  int FTag = 0;
  std::int32_t FDesignInfo = 0;
  std::map<String, String> FEventHandlerNames;
};

// An ordered list of strings. TStrings is the interface controls publish (Lines, Items);
// TStringList keeps the strings.
class TStrings : public TPersistent {
  KV_CLASS(TStrings, TPersistent)
public:
  virtual int Count() const = 0;
  // Raises EListError for an index out of range.
  virtual String Strings(int Index) const = 0;
  virtual void SetStrings(int Index, const String& S) = 0;
  String operator[](int Index) const { return Strings(Index); }
  virtual int Add(const String& S);
  virtual void Insert(int Index, const String& S) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;
  void AddStrings(const TStrings& Other);
  // Index of the first string equal to S (case ignored), or -1.
  virtual int IndexOf(const String& S) const;

  // Every string followed by a line break ("\n"). SetText splits at CR LF, LF or CR.
  String Text() const;
  void SetText(const String& Value);
  // Strings separated by commas, quoted with '"' where they hold spaces, commas or quotes.
  String CommaText() const;
  void SetCommaText(const String& Value);

  // Changes between BeginUpdate and EndUpdate notify once, at the last EndUpdate.
  void BeginUpdate();
  void EndUpdate();

  void Assign(TPersistent* Source) override;
  bool Equals(const TStrings& Other) const;

protected:
  virtual void SetUpdateState(bool /*Updating*/) {}
  int UpdateCount() const { return FUpdateCount; }

private:
  int FUpdateCount = 0;
};

class TStringList : public TStrings {
  KV_CLASS(TStringList, TStrings)
public:
  TStringList() = default;

  int Count() const override { return static_cast<int>(FList.size()); }
  String Strings(int Index) const override;
  void SetStrings(int Index, const String& S) override;
  int Add(const String& S) override;
  void Insert(int Index, const String& S) override;
  void Delete(int Index) override;
  void Clear() override;
  int IndexOf(const String& S) const override;

  // A sorted list keeps its strings in order (case ignored): Add puts a string where it
  // belongs and Insert or SetStrings raise EListError.
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);

  TNotifyEvent OnChange;   // after every change
  TNotifyEvent OnChanging; // before every change

protected:
  void SetUpdateState(bool Updating) override;

private:
  void Changing();
  void Changed();
  void CheckIndex(int Index, int Limit) const;
  // The index a sorted list puts S at, and whether S is there already.
  int SortedIndexOf(const String& S, bool& Found) const;

  std::vector<String> FList;
  bool FSorted = false;
};

} // namespace kv
