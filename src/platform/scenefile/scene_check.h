// The scene-file check (`prankster check [DIR]`): loads every scene of a folder without starting
// it and prints each problem on its own line.
#pragma once

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace prank {

class Scene;

// Lines of what a sound scene holds that is likely wrong (given by the game), one per warning.
using SceneWarnings = std::function<std::vector<std::string>(const Scene&)>;

// Checks every "*.json" scene file directly in dir (prefabs are checked through the scenes that
// use them); the rigs that animation drivers name are read from the "rigs" folder beside dir.
// Returns 0 when all are sound, 1 otherwise. Behaviour classes must be registered. Each sound
// scene's warnings are printed as "FILE: warning: ..." and never fail the check. With a
// levelCount the folder must hold the game's levels and nothing else: "1.json" to
// "<levelCount>.json", each one there (a level missing would stop the game at the one before).
int RunCheck(const std::filesystem::path& dir, std::ostream& out = std::cout,
             const SceneWarnings& warnings = {}, int levelCount = 0);

// The problems of one scene file (and the prefabs it uses), one line each as RunCheck prints
// them; empty when it is sound. The rigs are left to the caller, who knows the game's rig folder.
std::vector<std::string> CheckSceneFile(const std::filesystem::path& file,
                                        std::vector<std::string>* warningLines = nullptr,
                                        const SceneWarnings& warnings = {});

}  // namespace prank
