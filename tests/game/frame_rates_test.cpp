// Every level played through the frame loop as displays of 30 to 240 Hz, and jittery ones with
// stalls, show it: the same fixed steps run, so each win script wins and ends in the very state
// of the headless run, and a walk covers the same way at every rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/app/drivers/headless_driver.h"
#include "platform/app/host/frame_loop.h"
#include "support/level_run.h"
#include "support/level_runs.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// A display: its frames come every 1/hz seconds, or, when jittery, anywhere from 1/165 to 1/50 s
// with a stall of 0.2 to 0.6 s every 150 frames.
struct Display {
  const char* name;
  double hz;
  bool jittery;
};
constexpr Display kDisplays[] = {
    {"30 Hz", 30.0, false},   {"60 Hz", 60.0, false},   {"120 Hz", 120.0, false},
    {"144 Hz", 144.0, false}, {"240 Hz", 240.0, false}, {"jittery", 0.0, true},
};

class DisplayClock {
 public:
  explicit DisplayClock(const Display& d) : display_(d), random_(23) {}
  double Next() {
    if (!display_.jittery) return 1.0 / display_.hz;
    if (++frames_ % 150 == 0) return std::uniform_real_distribution<double>(0.2, 0.6)(random_);
    return std::uniform_real_distribution<double>(1.0 / 165.0, 1.0 / 50.0)(random_);
  }

 private:
  Display display_;
  std::mt19937 random_;
  long frames_ = 0;
};

// What must come out the same however the frames were shown.
nlohmann::json Outcome(const nlohmann::json& report) {
  nlohmann::json j;
  for (const char* key : {"scene", "time", "prefs", "analytics", "log", "prankster", "victim",
                          "screens", "held", "placed"}) {
    j[key] = report[key];
  }
  return j;
}

struct RateCase {
  int number;
  test::Moment finished;  // the win script shows the finish screen by then
};
inline void PrintTo(const RateCase& c, std::ostream* os) {
  *os << "level " << c.number;
}

std::vector<RateCase> AllLevels() {
  std::vector<RateCase> cases;
  for (const test::LevelRunCase& row : test::kLevelRuns)
    cases.push_back({row.number, row.finished});
  return cases;
}

// Plays a level through the frame loop, shown by a display.
template <class Base>
class LoopRun : public Base {
 protected:
  using Base::hooks_;
  using Base::level_;
  using Base::log_;

  // Opens the level on a fresh first run and plays the script (none: no input) through the loop.
  FrameLoop& Start(const char* script) {
    level_.Close();
    level_.ClearData();
    log_.Clear();
    EXPECT_TRUE(level_.Open(this->Number())) << "level " << this->Number() << " opens";
    player_ = std::make_unique<ScriptPlayer>(level_.Host(), hooks_);
    Options o;
    if (script) o.inputFile = script;
    std::string error;
    EXPECT_TRUE(player_->Open(o, error)) << error;
    loop_ = std::make_unique<FrameLoop>(level_.Host(), kStep, player_.get());
    return *loop_;
  }
  // Shows frames of the display until `seconds` of game time have run; the steps that took.
  long ShowUntil(FrameLoop& loop, const Display& d, double seconds) {
    DisplayClock clock(d);
    while (loop.Played() < seconds - 1e-9) loop.Advance(clock.Next());
    return loop.Steps();
  }
  nlohmann::json Report() { return GameReport(level_.Host(), log_.Lines()); }

  std::unique_ptr<ScriptPlayer> player_;
  std::unique_ptr<FrameLoop> loop_;
};

using FrameRates = LoopRun<test::LevelRunOf<RateCase>>;

TEST_P(FrameRates, TheWinScriptWinsAlikeOnEveryDisplay) {
  const double seconds = SecondsTo("win.txt", GetParam().finished);
  std::map<long, std::vector<std::pair<std::string, nlohmann::json>>> shown;  // by steps run
  for (const Display& d : kDisplays) {
    FrameLoop& loop = Start(Script("win.txt").c_str());
    const long steps = ShowUntil(loop, d, seconds);
    const nlohmann::json report = Report();
    EXPECT_TRUE(report["screens"]["finish"]) << d.name << ": the finish screen is shown";
    EXPECT_EQ(Count(report, "complete"), 1) << d.name << ": the level is complete";
    EXPECT_EQ(Count(report, "fail"), 0) << d.name << ": never seen";
    if (d.jittery) {
      EXPECT_GT(loop.Dropped(), 0.0) << "the stalls dropped time";
    }
    shown[steps].emplace_back(d.name, Outcome(report));
  }
  // The same run without a display, compared at each number of steps a display ended on.
  FrameLoop& loop = Start(Script("win.txt").c_str());
  for (const auto& [steps, runs] : shown) {
    loop.RunTo(steps);
    const nlohmann::json headless = Outcome(Report());
    for (const auto& [name, outcome] : runs) {
      EXPECT_TRUE(outcome == headless)
          << name << ": after " << steps << " steps the state differs from the headless run's:\n"
          << outcome.dump() << "\nagainst\n"
          << headless.dump();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, FrameRates, ::testing::ValuesIn(AllLevels()),
                         test::LevelName());

// A second of walking right covers the same way at every display rate.
using WalkRates = LoopRun<test::LevelRunAt<1>>;

TEST_F(WalkRates, ASecondOfWalkingCoversTheSameWay) {
  const test::TempDir scratch;
  test::WriteText(scratch / "walk.txt", "0.5 walk 1 0\n1.5 walk 0 0\n");
  std::vector<std::pair<std::string, double>> ways;
  for (const Display& d : kDisplays) {
    FrameLoop& loop = Start((scratch / "walk.txt").c_str());
    const nlohmann::json before = Report()["prankster"];
    ShowUntil(loop, d, 2.0);
    loop.RunTo(150);  // the same step for all: past the overshoot of the last frame shown
    const nlohmann::json after = Report()["prankster"];
    const double dx = after[0].get<double>() - before[0].get<double>();
    const double dz = after[2].get<double>() - before[2].get<double>();
    ways.emplace_back(d.name, std::hypot(dx, dz));
  }
  ASSERT_GT(ways.front().second, 3.0) << "the walk goes some metres";
  for (const auto& [name, way] : ways) {
    EXPECT_EQ(way, ways.front().second)
        << name << " walks " << way << " m against " << ways.front().second << " m at 30 Hz";
  }
}

}  // namespace
}  // namespace prank
