// A stand-in for a level's director in tests: the director of every level while it lives, it
// records each placement and arrival the controller hands on, with the game time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "levels/level_script.h"
#include "platform/scene/instance.h"

namespace prank::test {

class RecordingDirector : public LevelScript {
 public:
  PRANK_BEHAVIOUR(RecordingDirector)
  PRANK_INSTANCE(RecordingDirector)
  static void Describe(TypeBuilder<RecordingDirector>& t);

  // Makes the live RecordingDirector the director the controller reaches for every level.
  static void StandInForEveryLevel();

  struct Placement {
    std::string what;
    std::string where;
    double time;
  };

  void OnCreate() override { RegisterSelf(); }
  void PlaceEvent(const std::string& what, const std::string& where) override;
  void VictimOnFinish() override;

  std::vector<Placement> placements;
  std::function<void(const Placement&)> onPlace;  // runs inside PlaceEvent
  std::vector<double> victimOnFinish;
};

}  // namespace prank::test
