// The Instance convention: a class with one live object per level keeps it in a static Ref.
// A destroyed holder counts as none, so the next scene's object registers in its place.
#pragma once

#include <string>

#include "platform/scene/behaviour.h"
#include "platform/services/log.h"

namespace prank {

// Stores self in slot unless slot holds a live object; then the first stays and the log gets
// "Warning: multiple Name (ClassName) in scene!". Returns whether self was registered.
template <class T>
bool RegisterInstance(Ref<T>& slot, T& self) {
  if (T* held = slot.Get(); held && held != &self) {
    Log::Write("Warning: multiple " + self.TextForm() + " in scene!");
    return false;
  }
  slot = Ref<T>(self);
  return true;
}

}  // namespace prank

// Declares T::Instance() (the registered live object or nullptr) and T::RegisterSelf().
#define PRANK_INSTANCE(Class)                               \
  static Class* Instance() {                                \
    return instanceSlot_.Get();                             \
  }                                                         \
  bool RegisterSelf() {                                     \
    return ::prank::RegisterInstance(instanceSlot_, *this); \
  }                                                         \
  static inline ::prank::Ref<Class> instanceSlot_;
