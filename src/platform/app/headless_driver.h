// The headless driver: the real game without a window at a fixed time step, fed by an input
// script (--input) or live commands on standard input (--control).
#pragma once

#include <iosfwd>

#include "platform/app/command_line.h"
#include "platform/app/game_hooks.h"

namespace prank {

class GameHost;

// Runs options.seconds of game time (default 30) and writes the report. Returns the exit code.
int RunHeadless(GameHost& host, const Options& options, const GameHooks& hooks);

// Reads one command per line ("down X Y", "move X Y", "up X Y", "tap NAME", "step S", "state",
// "locate PATH", "quit") and answers each with one JSON line. Returns the exit code.
int RunControl(GameHost& host, const Options& options, const GameHooks& hooks, std::istream& in,
               std::ostream& out);

// Writes the report object as JSON; false (with a log line) when the file cannot be written.
bool WriteReport(GameHost& host, const GameHooks& hooks, const std::string& path);

}  // namespace prank
