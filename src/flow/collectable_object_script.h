// CollectableObjectScript: a pick-up item. When the prankster touches it, it reports its name to
// the controller once and switches its trigger volume off.
#pragma once

#include <string>

#include "platform/scene/behaviour.h"

namespace prank {

class CollectableObjectScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(CollectableObjectScript)
  static void Describe(TypeBuilder<CollectableObjectScript>& t);

  void OnTriggerEnter(const Contact& contact) override;

  std::string myName;
};

}  // namespace prank
