// VictimListener: what the victim and its cone report to the level's referee (the prankster was
// seen; the victim stands on its finish spot), reached through its Instance.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/instance.h"

namespace prank {

// The referee registers itself here as well as under its own class (ControllerScript does, in
// its OnCreate); with none registered the reports go nowhere.
class VictimListener : public Behaviour {
 public:
  PRANK_INSTANCE(VictimListener)

  // The cone saw the prankster.
  virtual void PlayerWasSpotted() = 0;
  // The victim stands on its finish spot and has waited its timeBeforeFinishEvent there.
  virtual void SendToDirectorThatVictimOnFinish() = 0;
};

}  // namespace prank
