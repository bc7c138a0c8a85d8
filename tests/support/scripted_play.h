// A recorded level script played frame by frame on the shipped level, so a suite can look at the
// scene after every frame (what the headless driver does in one go).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/game_report.h"
#include "platform/app/host/event_feeder.h"
#include "platform/app/host/game_hooks.h"
#include "platform/app/input/input_script.h"
#include "support/shipped_level.h"

namespace prank::test {

class ScriptedPlay {
 public:
  // The script tests/game/level<number>/<name>, fed to the host of level.
  ScriptedPlay(ShippedLevel& level, const std::string& name, int number = 1) : level_(level) {
    hooks_.findWidget = [](Scene& s, std::string_view n) { return FindWidget(s, n); };
    const std::filesystem::path path = std::filesystem::path(PRANK_SOURCE_DIR) / "tests" / "game" /
                                       ("level" + std::to_string(number)) / name;
    std::string error;
    loaded_ = LoadInputScript(path.string(), script_, error);
    EXPECT_TRUE(loaded_) << error;
    feeder_ = std::make_unique<EventFeeder>(level_.Host(), hooks_);
    if (script_.screen) feeder_->ScaleFrom(*script_.screen);
  }

  // One frame of 1/60 s, after queueing the events that are due by its start.
  void Frame() {
    const double now = level_.Host().Director().GameTime();
    while (next_ < script_.events.size() && script_.events[next_].time <= now + 1e-9) {
      std::string error;
      EXPECT_TRUE(feeder_->Feed(script_.events[next_], now, error)) << error;
      ++next_;
    }
    level_.Host().Frame(1.0f / 60.0f);
  }
  double Now() const { return level_.Host().Director().GameTime(); }
  // Seconds from the script's start to its last event.
  double Length() const { return script_.events.empty() ? 0.0 : script_.events.back().time; }
  // The last event fed so far, as the script has it ("7.3500 tap startPrankButton"); "the start"
  // before the first.
  std::string LastFed() const {
    return next_ == 0 ? std::string("the start") : FormatScriptEvent(script_.events[next_ - 1]);
  }

 private:
  ShippedLevel& level_;
  GameHooks hooks_;
  InputScript script_;
  std::unique_ptr<EventFeeder> feeder_;
  std::size_t next_ = 0;
  bool loaded_ = false;
};

}  // namespace prank::test
