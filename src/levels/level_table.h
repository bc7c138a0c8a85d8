// The game's levels by number: each director class on one line of the table in level_table.cpp,
// which registers its type for the scene loader and is the director of level n for the flow.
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

// Adds every director class to the registry and installs the table as the flow's levels
// (InstallLevels): LevelDirectorOf(n) answers the live director of line n.
void RegisterLevels(TypeRegistry& registry);

// How many levels the game has, one line of the table each: they are numbered 1 to
// NumberOfLevels(). (The stored "LevelCount" is set to it.)
int NumberOfLevels();

}  // namespace prank
