// The game binary: parses the command line and runs the window, the headless game, the live
// control mode, the scene check or the scene formatter, all over the same game code.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "game/game_report.h"
#include "game/level_warnings.h"
#include "game/playtest.h"
#include "game/register_game_types.h"
#include "levels/level_table.h"
#include "platform/app/cli/command_line.h"
#include "platform/app/drivers/headless_driver.h"
#include "platform/app/drivers/window_driver.h"
#include "platform/app/host/game_host.h"
#include "platform/scenefile/asset_dir.h"
#include "platform/scenefile/field_table.h"
#include "platform/scenefile/scene_check.h"
#include "platform/scenefile/scene_format.h"
#include "platform/services/analytics_stats.h"
#include "platform/services/log.h"
#include "platform/services/process_heap.h"
#include "platform/store/data_dir.h"

namespace {

using namespace prank;

// Whatever a run has built, so that the last resort in main can still write the report.
struct Run {
  Options options;
  LogCapture capture{kReportLines};
  GameHooks hooks;
  std::unique_ptr<GameHost> host;
};

int RunGame(Run& run, const std::vector<std::string>& args) {
  ParseResult parsed = ParseCommandLine(args, NumberOfLevels());
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "prankster: %s\n", parsed.error.c_str());
    return 2;
  }
  run.options = parsed.options;
  const Options& options = run.options;
  if (options.help) {
    std::fputs(UsageText(NumberOfLevels()).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("prankster %s\n", PRANK_VERSION);
    return 0;
  }

  if (options.stats) {
    std::vector<std::filesystem::path> folders(options.statsDirs.begin(), options.statsDirs.end());
    if (folders.empty()) {
      const DataDirResult dir = ResolveDataDir(std::nullopt);
      if (!dir.Ok()) {
        std::fprintf(stderr, "prankster: %s\n", dir.error.c_str());
        return 1;
      }
      folders.push_back(dir.path);
    }
    return RunStats(folders, options.statsJson, std::cout, std::cerr);
  }

  if (options.fields) {
    TypeRegistry game;
    RegisterGameTypes(game);
    return RunFieldTables(game, options.fieldsFile, options.fieldsCheck);
  }

  if (options.format) {
    const std::vector<std::filesystem::path> paths(options.formatPaths.begin(),
                                                   options.formatPaths.end());
    return RunFormat(paths, options.formatCheck);
  }

  // The bot's report is the output; the game's log lines stay in each attempt's capture.
  if (options.playtest) {
    PlaytestOptions playtest;
    playtest.level = options.level;
    playtest.tries = options.playtestTries;
    return RunPlaytest(playtest, std::cout);
  }

  // In --control mode standard output carries the answers; the log goes to standard error.
  FILE* logStream = options.control ? stderr : stdout;
  Log::Attach([logStream](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), logStream);
    std::fputc('\n', logStream);
    std::fflush(logStream);
  });

  if (options.check) {
    RegisterGameTypes();
    const std::filesystem::path dir =
        options.checkDir.empty() ? AssetDir() / "scenes" : std::filesystem::path(options.checkDir);
    return RunCheck(dir, std::cout, LevelWarnings, NumberOfLevels());
  }

  run.hooks = ShippedGameHooks(run.capture);
  const GameHooks& hooks = run.hooks;

  if (!options.headless) return RunWindowed(options, hooks);

  HostConfig config = ShippedGameConfig(
      options.dataDir,
      {static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)});
  run.host = StartGame(std::move(config), hooks, options.level);
  if (!run.host) return 1;
  GameHost& host = *run.host;
  if (options.control) return RunControl(host, options, hooks, std::cin, std::cout);
  if (options.sheet) return RunSheet(host, options, hooks);
  if (!options.screenshotFile.empty()) return RunHeadlessScreenshot(host, options, hooks);
  return RunHeadless(host, options, hooks);
}

// One line on standard error, whatever the message holds.
void ReportFailure(std::string what) {
  std::replace(what.begin(), what.end(), '\n', ' ');
  std::fprintf(stderr, "prankster: stopped by an unexpected error: %s\n", what.c_str());
}

}  // namespace

// No exception leaves the game: the last resort reports it as one line, writes the report when
// one was asked for and the game got that far, and exits with 70.
int main(int argc, char** argv) {
  constexpr int kInternalError = 70;
  prank::TuneHeapForSoftwareGl();  // before any thread takes memory
  // The window's class and app id are the launcher entry's id, so that a desktop shows the entry's
  // name and icon for the running game (a value already in the environment is kept).
  ::setenv("SDL_VIDEO_X11_WMCLASS", PRANK_APP_ID, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", PRANK_APP_ID, 0);
  Run run;
  try {
    return RunGame(run, std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    ReportFailure(e.what());
  } catch (...) {
    ReportFailure("an exception that is not a std::exception");
  }
  try {
    if (run.host && !run.options.reportFile.empty())
      WriteReport(*run.host, run.hooks, run.options.reportFile);
  } catch (...) {
    std::fputs("prankster: the report could not be written either\n", stderr);
  }
  return kInternalError;
}
