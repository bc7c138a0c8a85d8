#include "levels/level_script.h"

#include <array>

namespace prank {

namespace {
std::array<LevelInstanceGetter, 12>& Getters() {
  static std::array<LevelInstanceGetter, 12> getters{};
  return getters;
}
}  // namespace

LevelScript* LevelScriptInstance(int level) {
  if (level < 1 || level > 11) return nullptr;
  LevelInstanceGetter g = Getters()[static_cast<std::size_t>(level)];
  return g ? g() : nullptr;
}

void SetLevelScriptGetter(int level, LevelInstanceGetter getter) {
  if (level >= 1 && level <= 11) Getters()[static_cast<std::size_t>(level)] = getter;
}

}  // namespace prank
