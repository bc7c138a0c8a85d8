// The scene-file check (`prankster check [DIR]`): loads every scene of a folder without starting
// it and prints each problem on its own line.
#pragma once

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace prank {

// Checks every "*.json" scene file directly in dir (prefabs are checked through the scenes that
// use them). Returns 0 when all are sound, 1 otherwise. Behaviour classes must be registered.
int RunCheck(const std::filesystem::path& dir, std::ostream& out = std::cout);

// The problems of one scene file (and the prefabs it uses), one line each as RunCheck prints
// them; empty when it is sound.
std::vector<std::string> CheckSceneFile(const std::filesystem::path& file);

}  // namespace prank
