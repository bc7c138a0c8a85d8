// PlaceableObjectScript: a placement spot. It accepts the prankster's held item when that item is
// the one it waits for, empties the hand and reports the placement to the controller.
#pragma once

#include <string>

#include "platform/scene/behaviour.h"

namespace prank {

class PlaceableObjectScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(PlaceableObjectScript)
  static void Describe(TypeBuilder<PlaceableObjectScript>& t);

  void OnTriggerEnter(const Contact& contact) override;
  void OnCollisionEnter(const Contact& contact) override;

  std::string whatImWaitingFor;

 private:
  void TryPlace();
};

}  // namespace prank
