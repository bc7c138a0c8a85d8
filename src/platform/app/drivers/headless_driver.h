// The headless driver: the real game without a window at a fixed time step, fed by an input
// script (--input) or live commands on standard input (--control).
#pragma once

#include <iosfwd>

#include "platform/app/cli/command_line.h"
#include "platform/app/host/frame_loop.h"
#include "platform/app/host/game_hooks.h"
#include "platform/app/host/script_player.h"

namespace prank {

class GameHost;

// Runs options.seconds of game time (default 30) and writes the report. Returns the exit code.
int RunHeadless(GameHost& host, const Options& options, const GameHooks& hooks);

// Reads one command per line ("down X Y", "move X Y", "up X Y", "tap NAME", "walk DX DY",
// "confirm", "back", "step S", "state", "locate PATH", "list", "quit") and answers every line,
// a blank one too, with one JSON line (docs/control.md). Returns the exit code.
int RunControl(GameHost& host, const Options& options, const GameHooks& hooks, std::istream& in,
               std::ostream& out);

// Writes the report object as JSON; false (with a line on the log and on standard error) when
// the file cannot be written fully.
bool WriteReport(GameHost& host, const GameHooks& hooks, const std::string& path);

}  // namespace prank
