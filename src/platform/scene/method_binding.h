// A bound handler: a behaviour and one of its parameterless methods from its class table, as a
// button click or a panel event names it ("Object:Class.Method"). Does nothing once the target is
// gone.
#pragma once

#include <vector>

#include "platform/scene/behaviour.h"

namespace prank {

struct MethodBinding {
  Ref<Behaviour> target;
  const MethodInfo* method = nullptr;

  void Invoke() const {
    if (Behaviour* b = target.Get(); b && method) method->call(*b);
  }
};

inline void InvokeAll(const std::vector<MethodBinding>& bindings) {
  // A handler may load a scene or edit widgets, never the list itself during the call.
  for (const MethodBinding& b : bindings) b.Invoke();
}

}  // namespace prank
