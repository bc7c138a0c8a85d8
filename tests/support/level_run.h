// LevelRun: the fixture of the suites that play a shipped level from its input scripts
// (tests/game/levelN/), headless on a fresh first run, and read the run's report.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/math.h"
#include "game/game_report.h"
#include "platform/app/headless_driver.h"
#include "platform/app/input_script.h"
#include "platform/services/log.h"
#include "support/shipped_level.h"

namespace prank::test {

// What most level-run suites need of a level; a suite that needs more gives its own case type
// to LevelRunOf, with the level in a field `number`.
struct LevelCase {
  int number;
  const char* placement;  // the placement line of a win
  Vec3 start;             // where the prankster starts
};

inline void PrintTo(const LevelCase& level, std::ostream* os) {
  *os << "level " << level.number;
}

// The name of a level's instance of the suite's tests: Level4 for level 4.
struct LevelName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return "Level" + std::to_string(info.param.number);
  }
};

template <class Case>
class LevelRunOf : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    hooks_.report = [this](GameHost& h) { return GameReport(h, log_.Lines()); };
    hooks_.findWidget = [](Scene& s, std::string_view n) { return FindWidget(s, n); };
  }

  int Number() const { return this->GetParam().number; }
  // The level's input script of that name.
  std::filesystem::path Script(const char* name) const {
    return std::filesystem::path(PRANK_SOURCE_DIR) / "tests" / "game" /
           ("level" + std::to_string(Number())) / name;
  }
  // Seconds from the start of the level's script to its last event.
  double Length(const char* name) const {
    InputScript script;
    std::string error;
    EXPECT_TRUE(LoadInputScript(Script(name).string(), script, error)) << error;
    return script.events.empty() ? 0.0 : script.events.back().time;
  }

  // Replays the level's script (none: the player keeps still) for seconds of game time on a
  // fresh first run; the report.
  nlohmann::json Replay(const char* script, double seconds) {
    EXPECT_TRUE(level_.Open(Number())) << "level " << Number() << " opens";
    Options o;
    o.headless = true;
    if (script) o.inputFile = Script(script).string();
    o.seconds = seconds;
    EXPECT_EQ(RunHeadless(level_.Host(), o, hooks_), 0)
        << "the replay of " << (script ? script : "no input") << " runs";
    return GameReport(level_.Host(), log_.Lines());
  }
  // Replays the script on a fresh first run until `after` seconds past its last event.
  nlohmann::json ReplayPast(const char* script, double after) {
    return Replay(script, Length(script) + after);
  }
  // The analytics events of this level with that status.
  int Count(const nlohmann::json& report, const char* status) const {
    int n = 0;
    const std::string label = std::to_string(Number());
    for (const auto& e : report["analytics"]) n += e["status"] == status && e["label"] == label;
    return n;
  }

  LogCapture log_;
  GameHooks hooks_;
  ShippedLevel level_;
};

using LevelRun = LevelRunOf<LevelCase>;

}  // namespace prank::test
