// The level a run of the game starts in: the one asked for, else the stored "Level", and level 1
// when this build has no scene for the stored one.
#pragma once

namespace prank {

class GameHost;

// Opens the level to play: level > 0 is stored under "Level" (as a level select would) once its
// scene has been built; 0 opens the stored level (1 on the first run), or level 1 (stored) when
// the stored level has no scene in this build. False, storing nothing, if the scene to open is
// missing or broken.
bool OpenStartLevel(GameHost& host, int level);

}  // namespace prank
