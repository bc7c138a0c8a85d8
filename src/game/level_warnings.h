// Warnings for level designers from `prankster check`: places in a level's data that are legal
// but likely wrong (the victim's route looking at the prankster's start, an item, a spot or the
// finish zone off the floor or inside furniture). They never fail the check.
#pragma once

#include <string>
#include <vector>

namespace prank {

class Scene;

// One line per warning, "OBJECT: what is likely wrong", for a loaded (not started) level scene.
std::vector<std::string> LevelWarnings(const Scene& scene);

}  // namespace prank
