/*
 * Holds one program-wide function pointer, null until SetLevelDirectorLookup stores it.
 * LevelDirectorOf reads it afresh on each call, so a newly installed lookup takes effect at once.
 */
#include "flow/level_director.h"

namespace prank {

namespace {
LevelDirectorLookup& Lookup() {
  static LevelDirectorLookup lookup = nullptr;
  return lookup;
}
}  // namespace

void SetLevelDirectorLookup(LevelDirectorLookup lookup) {
  Lookup() = lookup;
}

LevelDirector* LevelDirectorOf(int level) {
  const LevelDirectorLookup lookup = Lookup();
  return lookup ? lookup(level) : nullptr;
}

}  // namespace prank
