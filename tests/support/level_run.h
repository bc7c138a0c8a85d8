// LevelRunOf, LevelRunAt: the fixtures of the suites that play a shipped level from its input
// scripts (tests/game/levelN/), headless on a fresh first run, and read the run's report.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/math.h"
#include "game/game_report.h"
#include "platform/app/drivers/headless_driver.h"
#include "platform/app/input/input_script.h"
#include "platform/services/log.h"
#include "support/shipped_level.h"

namespace prank::test {

// A moment of a replay: seconds of game time from the start, or seconds past the script's last
// event (for a moment that follows the script's last tap however the script is re-recorded).
struct Moment {
  double seconds;
  bool pastScript = false;
};
constexpr Moment At(double seconds) {
  return {seconds, false};
}
constexpr Moment Past(double seconds) {
  return {seconds, true};
}

// The name of a level's instance of the suite's tests: Level4 for level 4.
struct LevelName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return "Level" + std::to_string(info.param.number);
  }
};

// What the level-run fixtures share over the test base they stand on; Number() is the level.
template <class Base>
class LevelRunBase : public Base {
 protected:
  void SetUp() override {
    hooks_.report = [this](GameHost& h) { return GameReport(h, log_.Lines()); };
    hooks_.findWidget = [](Scene& s, std::string_view n) { return FindWidget(s, n); };
  }

  virtual int Number() const = 0;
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
  // The seconds of game time from the start of the script's replay to the moment.
  double SecondsTo(const char* script, Moment moment) const {
    return moment.pastScript ? Length(script) + moment.seconds : moment.seconds;
  }
  // Replays the script on a fresh first run until the moment.
  nlohmann::json ReplayTo(const char* script, Moment moment) {
    return Replay(script, SecondsTo(script, moment));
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

// A suite parameterised by its own case type, with the level in a field `number`; instantiate it
// with LevelName() so that its runs are named Level4, Level5.
template <class Case>
class LevelRunOf : public LevelRunBase<::testing::TestWithParam<Case>> {
 protected:
  int Number() const override { return this->GetParam().number; }
};

// A suite of one level's own checks, as plain tests.
template <int kLevel>
class LevelRunAt : public LevelRunBase<::testing::Test> {
 protected:
  int Number() const override { return kLevel; }
};

}  // namespace prank::test
