/*
 * Answers a level number with its director through one replaceable function pointer; a number
 * outside 1 to kLevelCount, or no pointer set, gives nullptr.
 */
#include "levels/level_script.h"

namespace prank {

namespace {
LevelScriptLookup& Lookup() {
  static LevelScriptLookup lookup = nullptr;
  return lookup;
}
}  // namespace

LevelScript* LevelScriptInstance(int level) {
  if (level < 1 || level > kLevelCount) return nullptr;
  LevelScriptLookup lookup = Lookup();
  return lookup ? lookup(level) : nullptr;
}

void SetLevelScriptLookup(LevelScriptLookup lookup) {
  Lookup() = lookup;
}

}  // namespace prank
