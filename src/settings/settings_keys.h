// The names under which the game stores its progress and settings: every reader and writer of
// a stored value uses these, and stored files from earlier runs rely on the exact texts.
#pragma once

#include <string_view>

namespace prank::settings {

// How many levels there are; written on the first run, and its absence marks that run.
inline constexpr std::string_view kLevelCount = "LevelCount";
// How many times the player has gone through every level.
inline constexpr std::string_view kKrug = "Krug";
// The level to play, 1 to the level count.
inline constexpr std::string_view kLevel = "Level";
// Sound effects on (1) or off (0).
inline constexpr std::string_view kMusic = "Music";
// Haptic impulses on (1) or off (0).
inline constexpr std::string_view kVibrate = "Vibrate";
// The drag hint still waits for the player's first walk (1, the first-run default) or not (0).
inline constexpr std::string_view kDragHint = "DragHint";

}  // namespace prank::settings
