// Makes every behaviour class of the game known to the scene loader by its class name, and each
// level director reachable by its level number.
#pragma once

namespace prank {

class TypeRegistry;

// Into the scene loader's registry (TypeRegistry::Get()), or into another one: the field tables
// (`prankster fields`) list the game's classes alone.
void RegisterGameTypes();
void RegisterGameTypes(TypeRegistry& registry);

}  // namespace prank
