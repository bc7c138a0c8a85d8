/*
 * Records, with its time, each placement and victim finish the level reports, so tests can check
 * them afterwards.
 */
#include "support/recording_director.h"

namespace prank::test {

void RecordingDirector::Describe(TypeBuilder<RecordingDirector>& /*t*/) {}

void RecordingDirector::StandInForEveryLevel() {
  // Instance() is read at lookup time, so this can be installed before any scene exists.
  SetLevelScriptLookup([](int) { return static_cast<LevelScript*>(Instance()); });
  SetLevelDirectorLookup([](int level) -> LevelDirector* { return LevelScriptInstance(level); });
}

void RecordingDirector::PlaceEvent(const std::string& what, const std::string& where) {
  placements.push_back({what, where, Time()});
  // Runs after the entry is stored, so the callback already sees it in placements.
  if (onPlace) onPlace(placements.back());
}

void RecordingDirector::VictimOnFinish() {
  victimOnFinish.push_back(Time());
}

}  // namespace prank::test
