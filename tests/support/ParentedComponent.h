#pragma once
// A component with a parent and children, as controls have, without the control machinery: the
// streaming tests and the form-reader fuzz target build their published test classes on it.

#include "Classes.h"
#include "TypInfo.h"

#include <algorithm>
#include <vector>

using namespace kv;

class TParentedComponent : public TComponent {
  KV_CLASS(TParentedComponent, TComponent)
public:
  using TComponent::TComponent;
  ~TParentedComponent() override {
    Destroying();
    DestroyComponents();
    for (TParentedComponent* C : FChildren)
      C->FParent = nullptr;
    if (FParent) std::erase(FParent->FChildren, this);
  }

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return FParent; }
  void SetParentComponent(TComponent* Value) override {
    auto* P = dynamic_cast<TParentedComponent*>(Value);
    if (Value != nullptr && P == nullptr) throw EInvalidOperation("Parent must be a control");
    if (FParent) std::erase(FParent->FChildren, this);
    FParent = P;
    if (P) P->FChildren.push_back(this);
  }
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    for (TParentedComponent* C : FChildren)
      if (C->Owner() == Root) Proc(C);
    inherited::GetChildren(Proc, Root);
  }

  TParentedComponent* ParentComponent() const { return FParent; }
  const std::vector<TParentedComponent*>& Children() const { return FChildren; }

private:
  TParentedComponent* FParent = nullptr;
  std::vector<TParentedComponent*> FChildren;
};

// Registered so that the classes built on it inherit TComponent's published properties.
inline const bool ParentedComponentRegistered = (RegisterClass<TParentedComponent>(), true);
