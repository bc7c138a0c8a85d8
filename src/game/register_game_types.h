// Makes every behaviour class of the game known to the scene loader by its class name, and each
// level director reachable by its level number.
#pragma once

namespace prank {

void RegisterGameTypes();

}  // namespace prank
