// LevelDirector: what the controller asks of the director of the level being played (placements,
// the victim's arrival), and the game's levels as the level table installs them for the flow.
#pragma once

#include <string>

#include "platform/scene/behaviour.h"

namespace prank {

class LevelDirector : public Behaviour {
 public:
  // A placement of item `what` at the spot object named `where`.
  virtual void PlaceEvent(const std::string& what, const std::string& where) = 0;
  // The victim stands on its finish spot.
  virtual void VictimOnFinish() = 0;
};

// The game's levels, numbered 1 to count, and the live director of each (nullptr when this
// scene has none). The levels sit above this layer, so the level table installs its roster
// (RegisterLevels); until then there are no levels.
struct LevelRoster {
  int count = 0;
  LevelDirector* (*director)(int level) = nullptr;
};
void InstallLevels(const LevelRoster& roster);
const LevelRoster& InstalledLevels();

// The live director of level n through the installed roster; nullptr outside 1 to its count, for
// a level without a director, or when this scene has none.
LevelDirector* LevelDirectorOf(int level);

}  // namespace prank
