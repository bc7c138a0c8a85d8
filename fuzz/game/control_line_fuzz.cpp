// Fuzzes --control sessions against the real game on level 1: any lines get one JSON answer
// each. A line "T command" of an input script is sent as a step to T and the command, so every
// level's scripts are sessions too. One game serves every run, going on from where the last left
// it; a run steps at most a quarter second of game time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/game_report.h"
#include "game/register_game_types.h"
#include "game/start_level.h"
#include "platform/app/cli/command_line.h"
#include "platform/app/drivers/headless_driver.h"
#include "platform/app/host/game_host.h"
#include "platform/services/log.h"

namespace {

struct Game {
  prank::LogCapture log;
  prank::GameHooks hooks;
  prank::Options options;
  std::unique_ptr<prank::GameHost> host;

  Game() {
    prank::RegisterGameTypes();
    hooks.openStartScene = prank::OpenStartLevel;
    hooks.report = [this](prank::GameHost& h) { return prank::GameReport(h, log.Lines()); };
    hooks.findWidget = [](prank::Scene& s, std::string_view n) { return prank::FindWidget(s, n); };
    prank::HostConfig config = prank::ShippedGameConfig(PRANK_FUZZ_DATA_DIR, {1080.0f, 1920.0f});
    host = prank::StartGame(std::move(config), hooks, 1);
    options.control = options.headless = true;
    if (!host) std::abort();
  }
};

constexpr double kMostRun = 0.25;

// The session as the control mode reads it: timed script lines become a step and the command,
// and the steps are cut to a quarter second in all.
std::string Session(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string out;
  double at = 0.0, run = 0.0;
  auto step = [&out, &run](double s) {
    s = std::min(s, kMostRun - run);
    run += s;
    out += "step " + std::to_string(s) + "\n";
  };
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string first;
    double s = 0;
    if (words >> first && prank::ParseNumber(first, s) && s >= at) {
      step(s - at);
      at = s;
      std::getline(words >> std::ws, line);
      words = std::istringstream(line);
      words >> first;
    }
    std::string seconds;
    if (first == "step" && words >> seconds && prank::ParseNumber(seconds, s) && s >= 0) {
      step(s);
      continue;
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Never destroyed: the routine pools the scene returns its routines to are statics of their
  // own, gone by the time a static game would go.
  static Game& game = *new Game;
  game.log.Clear();
  std::istringstream in(Session(std::string_view(reinterpret_cast<const char*>(data), size)));
  std::ostringstream out;
  prank::RunControl(*game.host, game.options, game.hooks, in, out);
  std::istringstream answers(out.str());
  for (std::string line; std::getline(answers, line);) {
    if (!nlohmann::json::accept(line)) std::abort();  // every answer is one line of JSON
  }
  return 0;
}
