// LevelDirector: what the controller asks of the director of the level being played (placements,
// the victim's arrival), and the lookup by level number through which it finds that director.
#pragma once

#include <string>

#include "platform/scene/behaviour.h"

namespace prank {

// The game's levels are numbered 1 to kLevelCount.
inline constexpr int kLevelCount = 11;

class LevelDirector : public Behaviour {
 public:
  // A placement of item `what` at the spot object named `where`.
  virtual void PlaceEvent(const std::string& what, const std::string& where) = 0;
  // The victim stands on its finish spot.
  virtual void VictimOnFinish() = 0;
};

// Answers the live director of level n, or nullptr. The levels sit above this layer, so the
// game's start-up code installs the lookup (RegisterGameTypes); until then there is none.
using LevelDirectorLookup = LevelDirector* (*)(int level);
void SetLevelDirectorLookup(LevelDirectorLookup lookup);

// The live director of level n through the installed lookup; nullptr without a lookup, for a
// level without a director, or when this scene has none.
LevelDirector* LevelDirectorOf(int level);

}  // namespace prank
