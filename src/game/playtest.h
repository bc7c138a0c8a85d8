// `prankster playtest`: plays a level with the play-testing bot over the control protocol, a few
// attempts from different start delays, and tells a designer whether the level is fair.
#pragma once

#include <iosfwd>

namespace prank {

struct PlaytestOptions {
  int level = 1;
  int tries = 5;
  double giveUpAfter = 90.0;  // seconds of an attempt before the bot gives up
};

// Prints one line an attempt and a summary to out. Returns 0 when at least one attempt won,
// 1 when none did (the level is too hard for the bot), 2 when the level cannot be played at all.
int RunPlaytest(const PlaytestOptions& options, std::ostream& out);

}  // namespace prank
