// The game's command line: window or headless run, level, time step, input scripts, reports,
// screenshots, the scene check, the scene formatter and the field tables. A wrong value is a
// clear error (exit code 2).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/math.h"

namespace prank {

// The shortest fixed time step a run may take, and the most frames one run (or one --control
// step) may take: 10 million, 46 hours of game time at 1/60 s.
inline constexpr double kMinTimeStep = 1e-4;
inline constexpr long kMaxFrames = 10'000'000;

// Frames needed to cover seconds of game time at dt (rounded to the nearest whole frame), or -1
// when that is more than kMaxFrames.
long FramesFor(double seconds, float dt);

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool control = false;      // headless, driven by commands on standard input
  bool check = false;        // `prankster check [DIR]`
  std::string checkDir;      // empty: the asset scenes
  bool format = false;       // `prankster fmt [--check] PATH...`
  bool formatCheck = false;  // only name the files not in the scene file style
  std::vector<std::string> formatPaths;
  bool fields = false;       // `prankster fields [--check] FILE`
  bool fieldsCheck = false;  // only say whether FILE's field tables are out of date
  std::string fieldsFile;
  int level = 0;                  // 0: the stored level
  std::optional<double> seconds;  // game time to run; headless default 30
  float dt = 1.0f / 60.0f;
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::string inputFile;
  std::string recordFile;
  std::string reportFile;
  std::string dataDir;
  std::string screenshotFile;
  std::optional<double> screenshotAt;
  bool watch = false;    // --watch: the window rebuilds the level whenever one of its files changes
  bool overlay = false;  // --overlay: screenshots and sheets show the level designer's overlay
  bool stats = false;    // `prankster stats [--json] [--data-dir DIR]...`
  bool statsJson = false;
  std::vector<std::string> statsDirs;  // empty: the data folder a run would use
  bool sheet = false;                  // `prankster sheet`: a contact sheet of the run
  std::vector<double> sheetTimes;      // --at T1,T2,...: the frames' game times, in order
  std::string sheetFile;               // -o FILE
  int sheetColumns = 4;                // --columns N
  int sheetCellWidth = 270;            // --cell W: pixels a frame is scaled to
  bool playtest = false;               // `prankster playtest --level N [--tries K]`
  int playtestTries = 5;               // --tries K: attempts the bot plays
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is sound
};

// levelCount: the game's levels are numbered 1 to levelCount (the engine does not know them; the
// game passes the size of its level table). --level takes those numbers only.
ParseResult ParseCommandLine(const std::vector<std::string>& args, int levelCount);
std::string UsageText(int levelCount);

}  // namespace prank
