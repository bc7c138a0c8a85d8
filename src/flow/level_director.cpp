/*
 * Keeps one program-wide roster, built on first use, so a lookup before any install finds a count
 * of zero and returns nullptr.
 */
#include "flow/level_director.h"

namespace prank {

namespace {
LevelRoster& Roster() {
  static LevelRoster roster;
  return roster;
}
}  // namespace

void InstallLevels(const LevelRoster& roster) {
  Roster() = roster;
}

const LevelRoster& InstalledLevels() {
  return Roster();
}

LevelDirector* LevelDirectorOf(int level) {
  const LevelRoster& roster = Roster();
  if (level < 1 || level > roster.count || !roster.director) return nullptr;
  return roster.director(level);
}

}  // namespace prank
