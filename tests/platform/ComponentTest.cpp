#include "Classes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;

namespace {

// Records what it is told and forgets a watched component when that one goes.
class TWatcher : public TComponent {
  KV_CLASS(TWatcher, TComponent)
public:
  using TComponent::TComponent;
  ~TWatcher() override {
    if (Log) Log->push_back(Name());
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    Events.push_back({AComponent, Operation});
    if (Operation == opRemove && AComponent == Watched) Watched = nullptr;
  }
  std::vector<std::pair<TComponent*, TOperation>> Events;
  TComponent* Watched = nullptr;
  std::vector<String>* Log = nullptr;
};

} // namespace

TEST(Component, OwnerListsAndFreesItsComponentsLastCreatedFirst) {
  std::vector<String> Log;
  auto* Owner = new TWatcher(nullptr);
  Owner->SetName("Owner");
  Owner->Log = &Log;
  for (const char* Name : {"A", "B", "C"}) {
    auto* W = new TWatcher(Owner);
    W->SetName(Name);
    W->Log = &Log;
  }
  ASSERT_EQ(Owner->ComponentCount(), 3);
  EXPECT_EQ(Owner->Components(1)->Name(), "B");
  EXPECT_EQ(Owner->Components(2)->Owner(), Owner);
  EXPECT_EQ(Owner->Components(2)->ComponentIndex(), 2);
  EXPECT_EQ(Owner->FindComponent("b"), Owner->Components(1));
  EXPECT_EQ(Owner->FindComponent("D"), nullptr);
  EXPECT_THROW(Owner->Components(3), EListError);
  EXPECT_THROW(Owner->Components(-1), EListError);

  delete Owner;
  EXPECT_EQ(Log, (std::vector<String>{"Owner", "C", "B", "A"}));
}

TEST(Component, DeletingAComponentTakesItOutOfItsOwnerAndTellsTheOwner) {
  TWatcher Owner(nullptr);
  auto* A = new TComponent(&Owner);
  auto* B = new TComponent(&Owner);
  ASSERT_EQ(Owner.Events.size(), 2u);
  EXPECT_EQ(Owner.Events[1], std::make_pair(B, opInsert));
  delete A;
  EXPECT_EQ(Owner.ComponentCount(), 1);
  EXPECT_EQ(Owner.Components(0), B);
  EXPECT_EQ(Owner.Events.back(), std::make_pair(A, opRemove));
}

TEST(Component, NamesAreIdentifiersAndUniqueWithinTheOwner) {
  TComponent Owner(nullptr);
  auto* A = new TComponent(&Owner);
  auto* B = new TComponent(&Owner);
  A->SetName("Button1");
  struct Case {
    const char* Name;
    const char* Message;
  };
  const Case Bad[] = {
      {"1Button", "Component name \"1Button\" is not a valid identifier"},
      {"Has Space", "Component name \"Has Space\" is not a valid identifier"},
      {"Ä", "Component name \"Ä\" is not a valid identifier"},
      {"BUTTON1", "A component named \"BUTTON1\" already exists in \"TComponent\""},
  };
  for (const Case& C : Bad) {
    try {
      B->SetName(C.Name);
      ADD_FAILURE() << C.Name << " was accepted";
    } catch (const EComponentError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    EXPECT_EQ(B->Name(), "");
  }
  A->SetName("BUTTON1"); // a component may change the case of its own name
  B->SetName("_Button2");
  B->SetName("");
  EXPECT_EQ(A->Name(), "BUTTON1");

  // Inserting a component whose name is taken fails and leaves it without owner.
  TComponent Stray(nullptr);
  Stray.SetName("button1");
  EXPECT_THROW(Owner.InsertComponent(&Stray), EComponentError);
  EXPECT_EQ(Stray.Owner(), nullptr);
  EXPECT_EQ(Owner.ComponentCount(), 2);
}

TEST(Component, MovingBetweenOwners) {
  TComponent First(nullptr), Second(nullptr);
  auto* C = new TComponent(&First);
  EXPECT_THROW(Second.InsertComponent(C), EComponentError); // already owned
  First.RemoveComponent(C);
  Second.InsertComponent(C);
  EXPECT_EQ(C->Owner(), &Second);
  EXPECT_EQ(First.ComponentCount(), 0);
  EXPECT_EQ(Second.ComponentCount(), 1);
}

TEST(Component, FreeNotificationWorksWhicheverGoesFirst) {
  // The watched one goes first: the watcher hears of it and drops its pointer.
  {
    TWatcher Watcher(nullptr);
    auto* Watched = new TComponent(nullptr);
    Watched->FreeNotification(&Watcher);
    Watcher.Watched = Watched;
    delete Watched;
    EXPECT_EQ(Watcher.Watched, nullptr);
    ASSERT_EQ(Watcher.Events.size(), 1u);
    EXPECT_EQ(Watcher.Events[0], std::make_pair(Watched, opRemove));
  }
  // The watcher goes first: the watched one forgets it and later notifies nobody.
  {
    auto* Watcher = new TWatcher(nullptr);
    TWatcher Watched(nullptr);
    Watched.FreeNotification(Watcher);
    delete Watcher; // ASan reports it if Watched still calls it below
  }
  // Asked and withdrawn: no notification.
  {
    TWatcher Watcher(nullptr);
    auto* Watched = new TComponent(nullptr);
    Watched->FreeNotification(&Watcher);
    Watched->FreeNotification(&Watcher); // asking twice links once
    Watched->RemoveFreeNotification(&Watcher);
    delete Watched;
    EXPECT_TRUE(Watcher.Events.empty());
  }
}

TEST(Component, OwnedComponentsHearOfEachOthersRemoval) {
  TComponent Owner(nullptr);
  auto* Listener = new TWatcher(&Owner);
  auto* Other = new TComponent(&Owner);
  delete Other;
  ASSERT_FALSE(Listener->Events.empty());
  EXPECT_EQ(Listener->Events.back(), std::make_pair(Other, opRemove));
}

TEST(Component, RenamingKeepsThePlaceAndFreesTheOldName) {
  TComponent Owner(nullptr);
  auto* A = new TComponent(&Owner);
  auto* B = new TComponent(&Owner);
  A->SetName("First");
  B->SetName("Second");
  A->SetName("Renamed");
  EXPECT_EQ(Owner.Components(0), A); // a new name does not move it
  EXPECT_EQ(Owner.FindComponent("renamed"), A);
  EXPECT_EQ(Owner.FindComponent("First"), nullptr);
  B->SetName("first"); // the old name is free again
  EXPECT_EQ(Owner.FindComponent("FIRST"), B);
  delete B;
  EXPECT_EQ(Owner.FindComponent("first"), nullptr);
  auto* C = new TComponent(&Owner);
  EXPECT_NO_THROW(C->SetName("First"));
  // Taken out and put into another owner, a component takes its name along.
  TComponent Other(nullptr);
  Owner.RemoveComponent(A);
  EXPECT_EQ(Owner.FindComponent("Renamed"), nullptr);
  Other.InsertComponent(A);
  EXPECT_EQ(Other.FindComponent("RENAMED"), A);
}

TEST(Component, EveryLinkedComponentHearsOfTheEndWhileItsOwnerGoes) {
  // The owner is destroyed: components go last created first, and those that hold a
  // reference hear of the end of what they refer to, whichever order the two are in.
  auto* Owner = new TComponent(nullptr);
  auto* Early = new TWatcher(Owner);
  auto* Shared = new TComponent(Owner);
  std::vector<TWatcher*> Watchers;
  for (int I = 0; I < 3; ++I) {
    auto* W = new TWatcher(Owner);
    Shared->FreeNotification(W);
    W->Watched = Shared;
    Watchers.push_back(W);
  }
  auto* Late = new TComponent(Owner);
  Late->FreeNotification(Early);
  Early->Watched = Late;
  TWatcher Outside(nullptr); // watches from another owner
  Shared->FreeNotification(&Outside);
  Outside.Watched = Shared;
  delete Owner; // ASan reports any notification sent to a freed watcher
  EXPECT_EQ(Outside.Watched, nullptr);
  ASSERT_EQ(Outside.Events.size(), 1u);
  EXPECT_EQ(Outside.Events[0], std::make_pair(Shared, opRemove));
}

TEST(Component, ManyLinksToOneComponentComeAndGo) {
  TComponent Owner(nullptr);
  auto* Menu = new TComponent(&Owner);
  std::vector<TWatcher*> Watchers;
  for (int I = 0; I < 6; ++I) {
    auto* W = new TWatcher(&Owner);
    Menu->FreeNotification(W);
    W->Watched = Menu;
    Watchers.push_back(W);
  }
  // Links withdrawn from the middle and the ends; the rest still hear.
  for (int I : {0, 3, 5}) {
    Menu->RemoveFreeNotification(Watchers[static_cast<std::size_t>(I)]);
    Watchers[static_cast<std::size_t>(I)]->Watched = nullptr;
  }
  delete Watchers[1];
  delete Menu;
  for (int I : {2, 4})
    EXPECT_EQ(Watchers[static_cast<std::size_t>(I)]->Watched, nullptr) << I;
}

TEST(Component, DesigningAndDestroyingStatesReachOwnedComponents) {
  TComponent Owner(nullptr);
  auto* Child = new TComponent(&Owner);
  Owner.SetDesigning(true);
  EXPECT_TRUE(Child->ComponentState().Contains(csDesigning));
  auto* Late = new TComponent(&Owner); // inserted into a designed owner
  EXPECT_TRUE(Late->ComponentState().Contains(csDesigning));
  Owner.SetDesigning(false);
  EXPECT_FALSE(Child->ComponentState().Contains(csDesigning));
  Owner.Destroying();
  EXPECT_TRUE(Late->ComponentState().Contains(csDestroying));
}

TEST(Set, BitsFollowOrdinals) {
  TComponentState S{csLoading, csDestroying};
  EXPECT_EQ(S.Bits(), 0b1001u);
  EXPECT_TRUE(S.Contains(csDestroying));
  EXPECT_FALSE(S.Contains(csReading));
  S.Include(csReading).Exclude(csLoading);
  EXPECT_EQ(S, (TComponentState{csReading, csDestroying}));
  EXPECT_EQ(S + TComponentState{csLoading}, (TComponentState{csLoading, csReading, csDestroying}));
  EXPECT_EQ(S - TComponentState{csReading}, TComponentState{csDestroying});
  EXPECT_EQ(S * (TComponentState{csReading, csWriting}), TComponentState{csReading});
  EXPECT_TRUE(TComponentState().Empty());
}
