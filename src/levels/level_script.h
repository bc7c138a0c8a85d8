// LevelScript: what every level's director offers the controller (placements and the victim's
// arrival), and how the controller finds the director of level n (1 to 11) through its Instance.
#pragma once

#include <string>

#include "platform/scene/behaviour.h"

namespace prank {

class LevelScript : public Behaviour {
 public:
  // A placement of item `what` at the spot object named `where`.
  virtual void PlaceEvent(const std::string& what, const std::string& where) = 0;
  // The victim stands on its finish spot.
  virtual void VictimOnFinish() = 0;
};

// The registered live director of level n, or nullptr (no such level, or none in this scene).
LevelScript* LevelScriptInstance(int level);

// Each level class makes its Instance reachable here once (at program start-up, see
// level_scripts.cpp); levels without a class answer nullptr.
using LevelInstanceGetter = LevelScript* (*)();
void SetLevelScriptGetter(int level, LevelInstanceGetter getter);

}  // namespace prank
