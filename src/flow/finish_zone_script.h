// FinishZoneScript: the finish zone's trigger. Each time the prankster walks in, the controller
// hears of it.
#pragma once

#include "platform/scene/behaviour.h"

namespace prank {

class FinishZoneScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(FinishZoneScript)
  static void Describe(TypeBuilder<FinishZoneScript>& t);

  void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace prank
