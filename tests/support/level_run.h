// LevelRun: the fixture of the suites that play a shipped level from its input scripts
// (tests/game/levelN/), headless on a fresh first run, and read the run's report.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/math.h"
#include "game/game_report.h"
#include "platform/app/headless_driver.h"
#include "platform/services/log.h"
#include "support/shipped_level.h"

namespace prank::test {

struct LevelCase {
  int number;
  const char* placement;  // the placement line of a win
  Vec3 start;             // where the prankster starts
};

class LevelRun : public ::testing::TestWithParam<LevelCase> {
 protected:
  void SetUp() override {
    hooks_.report = [this](GameHost& h) { return GameReport(h, log_.Lines()); };
    hooks_.findWidget = [](Scene& s, std::string_view n) { return FindWidget(s, n); };
  }

  // Replays the level's script (none: the player keeps still) for seconds of game time on a
  // fresh first run; the report.
  nlohmann::json Replay(const char* script, double seconds) {
    EXPECT_TRUE(level_.Open(GetParam().number));
    Options o;
    o.headless = true;
    if (script) {
      o.inputFile = (std::filesystem::path(PRANK_SOURCE_DIR) / "tests" / "game" /
                     ("level" + std::to_string(GetParam().number)) / script)
                        .string();
    }
    o.seconds = seconds;
    EXPECT_EQ(RunHeadless(level_.Host(), o, hooks_), 0) << "the replay runs";
    return GameReport(level_.Host(), log_.Lines());
  }
  // The analytics events of this level with that status.
  int Count(const nlohmann::json& report, const char* status) const {
    int n = 0;
    const std::string label = std::to_string(GetParam().number);
    for (const auto& e : report["analytics"]) n += e["status"] == status && e["label"] == label;
    return n;
  }

  LogCapture log_;
  GameHooks hooks_;
  ShippedLevel level_;
};

}  // namespace prank::test
