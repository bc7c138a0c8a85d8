// The windowed driver: the game in an SDL window in real time, drawn with OpenGL, played with the
// mouse, a finger, the keys or a pad, with sound and haptics; and the offscreen screenshot and
// contact sheet of a headless run.
#pragma once

#include "platform/app/cli/command_line.h"
#include "platform/app/host/game_hooks.h"

namespace prank {

class GameHost;

// Opens the window on the start level and runs until it is closed (or --seconds, or the
// --screenshot moment). Returns the exit code.
int RunWindowed(const Options& options, const GameHooks& hooks);

// Headless run to options.screenshotAt, then one frame drawn offscreen into the PNG
// options.screenshotFile. Returns the exit code (1 when no offscreen context can be had).
int RunHeadlessScreenshot(GameHost& host, const Options& options, const GameHooks& hooks);

// `prankster sheet`: runs the level (following --input) and draws the frames at the --at times
// offscreen into one contact sheet PNG, -o FILE. Returns the exit code.
int RunSheet(GameHost& host, const Options& options, const GameHooks& hooks);

}  // namespace prank
