/*
 * Installs a level table whose lookup ignores the level number, and appends the calls it receives
 * to vectors.
 */
#include "support/recording_director.h"

#include "levels/level_table.h"

namespace prank::test {

void RecordingDirector::Describe(TypeBuilder<RecordingDirector>& /*t*/) {}

void RecordingDirector::StandInForEveryLevel() {
  // Instance() is read at each lookup, not captured here.
  InstallLevels({NumberOfLevels(), [](int) { return static_cast<LevelDirector*>(Instance()); }});
}

void RecordingDirector::PlaceEvent(const std::string& what, const std::string& where) {
  placements.push_back({what, where, Time()});
  if (onPlace) onPlace(placements.back());
}

void RecordingDirector::VictimOnFinish() {
  victimOnFinish.push_back(Time());
}

}  // namespace prank::test
