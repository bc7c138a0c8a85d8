// The game's levels by number: each director class on one line of the table in level_table.cpp,
// which registers its type for the scene loader and answers LevelScriptInstance(n).
#pragma once

#include "platform/scene/type_info.h"

namespace prank {

class LevelScript;

struct LevelEntry {
  int level;
  const TypeInfo& (*type)();
  LevelScript* (*instance)();
};

// One line of the table: level n is directed by T.
template <class T>
constexpr LevelEntry Level(int n) {
  return {n, &T::StaticType, [] { return static_cast<LevelScript*>(T::Instance()); }};
}

// Adds every director class to the registry and makes LevelScriptInstance answer from the table.
void RegisterLevels(TypeRegistry& registry);

// How many levels the table holds: they are numbered 1 to LevelCount(), one line each.
int LevelCount();

}  // namespace prank
