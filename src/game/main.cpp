// The game binary: parses the command line and runs the window, the headless game, the live
// control mode, the scene check or the scene formatter, all over the same game code.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "game/game_report.h"
#include "game/level_warnings.h"
#include "game/register_game_types.h"
#include "platform/app/command_line.h"
#include "platform/app/game_host.h"
#include "platform/app/headless_driver.h"
#include "platform/app/window_driver.h"
#include "platform/scenefile/asset_dir.h"
#include "platform/scenefile/scene_check.h"
#include "platform/scenefile/scene_format.h"
#include "platform/services/analytics_stats.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"

int main(int argc, char** argv) {
  using namespace prank;
  const std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "prankster: %s\n", parsed.error.c_str());
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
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

  if (options.format) {
    const std::vector<std::filesystem::path> paths(options.formatPaths.begin(),
                                                   options.formatPaths.end());
    return RunFormat(paths, options.formatCheck);
  }

  RegisterGameTypes();
  // In --control mode standard output carries the answers; the log goes to standard error.
  FILE* logStream = options.control ? stderr : stdout;
  Log::Attach([logStream](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), logStream);
    std::fputc('\n', logStream);
    std::fflush(logStream);
  });

  if (options.check) {
    const std::filesystem::path dir =
        options.checkDir.empty() ? AssetDir() / "scenes" : std::filesystem::path(options.checkDir);
    return RunCheck(dir, std::cout, LevelWarnings);
  }

  LogCapture capture;
  const GameHooks hooks = ShippedGameHooks(capture);

  if (!options.headless) return RunWindowed(options, hooks);

  HostConfig config = ShippedGameConfig(
      options.dataDir,
      {static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)});
  std::unique_ptr<GameHost> host = StartGame(std::move(config), hooks, options.level);
  if (!host) return 1;
  if (options.control) return RunControl(*host, options, hooks, std::cin, std::cout);
  if (options.sheet) return RunSheet(*host, options, hooks);
  if (!options.screenshotFile.empty()) return RunHeadlessScreenshot(*host, options, hooks);
  return RunHeadless(*host, options, hooks);
}
