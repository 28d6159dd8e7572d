#pragma once
// The object model: TObject, TPersistent and the notification event.

#include "System.h"

#include <functional>

// Gives a class its classic name and an `inherited` alias for calling the base version:
//   class TKVGradient : public TPersistent { KV_CLASS(TKVGradient, TPersistent) ... };
#define KV_CLASS(Name, Base)                                                                       \
public:                                                                                            \
  using inherited = Base;                                                                          \
  static constexpr const char* StaticClassName = #Name;                                            \
  String ClassName() const override {                                                              \
    return #Name;                                                                                  \
  }                                                                                                \
                                                                                                   \
private:

class TObject {
public:
  virtual ~TObject() = default;
  virtual String ClassName() const { return "TObject"; }
  // True when this object is a T or derives from it.
  template <class T> bool InheritsFrom() const { return dynamic_cast<const T*>(this) != nullptr; }
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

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
