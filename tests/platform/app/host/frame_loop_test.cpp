// FrameLoop: how many fixed steps each shown frame runs at the display rates of phones and
// monitors, through jitter, stalls and pauses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/app/host/frame_loop.h"
#include "platform/app/host/game_host.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

// Feeds made-up frame times to a FrameLoop, so no display or real clock sets the pace, and reads
// back the steps each Advance ran, whether it wants a draw, and the running totals. The fixture
// gives each test its own host over a temporary directory, and the test builds its loops on that
// host. A loop carries unspent time from one Advance to the next, so the order of the calls is
// part of what is tested.
constexpr float kStep = 1.0f / 60.0f;

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostConfig config;
    config.dataDir = (dir_ / "data").string();
    config.sceneDir = dir_.Path();
    std::string error;
    host_ = GameHost::Create(std::move(config), error);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests dereference host_
    // without checking it.
    ASSERT_TRUE(host_) << error;
  }

  // Members are destroyed in reverse order, so the host goes before the directory it was given;
  // keep dir_ first.
  test::TempDir dir_;
  std::unique_ptr<GameHost> host_;
};

struct RateCase {
  const char* name;
  double hz;
  double jitter;       // each frame time is off by up to this share of itself
  int fewestPerFrame;  // steps a frame runs, at least and at most
  int mostPerFrame;
};

// The expected counts follow from the frame length in steps: 24 Hz is 2.5 steps a frame, 2.25 to
// 2.75 with 10 % jitter, so a frame runs 2 or 3.
TEST_F(FrameLoopTest, EveryDisplayRateRunsSixtyStepsASecond) {
  const RateCase cases[] = {
      {"30 Hz", 30.0, 0.0, 2, 2},
      {"60 Hz", 60.0, 0.0, 1, 1},
      {"60 Hz with 2 % jitter", 60.0, 0.02, 1, 1},
      {"59.94 Hz", 59.94, 0.0, 1, 1},
      {"120 Hz", 120.0, 0.0, 0, 1},
      {"144 Hz", 144.0, 0.0, 0, 1},
      {"240 Hz", 240.0, 0.0, 0, 1},
      {"90 Hz with 30 % jitter", 90.0, 0.3, 0, 1},
      {"40 Hz with 30 % jitter", 40.0, 0.3, 1, 2},
      {"24 Hz with 10 % jitter", 24.0, 0.1, 2, 3},
  };
  for (const RateCase& c : cases) {
    FrameLoop loop(*host_, kStep);
    // The fixed seed, set anew for each case, keeps the jitter the same from run to run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> off(-c.jitter, c.jitter);
    double real = 0.0;
    // fewest starts above any count expected here, so the first counted frame replaces it.
    int fewest = 1000, most = 0, drawn = 0, frames = 0;
    while (real < 10.0) {
      const double dt = (1.0 / c.hz) * (1.0 + off(random));
      real += dt;
      const FrameLoop::Frame f = loop.Advance(dt);
      if (frames > 0) {  // the first frame draws whatever it ran
        fewest = std::min(fewest, f.steps);
        most = std::max(most, f.steps);
        EXPECT_EQ(f.draw, f.steps > 0) << c.name << ": a frame is drawn when a step ran";
      }
      drawn += f.draw;
      ++frames;
    }
    // Up to a step of real time may still be waiting in the loop, so the totals can't match
    // exactly; 1.5 steps is 25 ms.
    EXPECT_NEAR(loop.Played(), real, 1.5 * kStep) << c.name << ": the game keeps to real time";
    // The longest frame here is 24 Hz plus 10 %, about 46 ms, far below the quarter second at
    // which time is dropped.
    EXPECT_EQ(loop.Dropped(), 0.0) << c.name << ": no frame is long enough to drop time";
    EXPECT_EQ(fewest, c.fewestPerFrame) << c.name << ": fewest steps in a frame";
    EXPECT_EQ(most, c.mostPerFrame) << c.name << ": most steps in a frame";
    // The one extra allows for the first frame, which may be drawn without a step.
    EXPECT_LE(drawn, loop.Steps() + 1) << c.name << ": no more frames drawn than steps run";
  }
}

TEST_F(FrameLoopTest, AStallCatchesUpAQuarterSecondAndDropsTheRest) {
  FrameLoop loop(*host_, kStep);
  loop.Advance(kStep);
  const FrameLoop::Frame after = loop.Advance(5.0);
  // kStep is a float slightly above 1/60, so the quotient can fall just under 15; rounding keeps
  // 15 where a plain cast could give 14.
  const int most = static_cast<int>(std::lround(FrameLoop::kMaxCatchUp / kStep));
  EXPECT_EQ(after.steps, most) << "a quarter second of steps after a 5 s stall";
  EXPECT_TRUE(after.draw) << "and the frame is drawn";
  EXPECT_NEAR(loop.Dropped(), 5.0 - FrameLoop::kMaxCatchUp, 1e-5) << "the rest is dropped";
  EXPECT_EQ(loop.Advance(kStep).steps, 1) << "and the next frame runs at the usual rate";
}

TEST_F(FrameLoopTest, APausedLoopRunsNothingAndCountsNoTime) {
  FrameLoop loop(*host_, kStep);
  // Leaves half a step waiting in the loop, for the check after the pause.
  loop.Advance(0.5 * kStep);
  loop.SetPaused(true);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(loop.Advance(1.0).steps, 0) << "no step while paused";
  }
  EXPECT_FALSE(loop.Advance(0.1).draw) << "nothing to draw while paused";
  loop.RequestDraw();
  EXPECT_TRUE(loop.Advance(0.1).draw) << "unless the driver asks for it (an uncovered window)";
  loop.SetPaused(false);
  // Had the first half step survived, the two halves would make a whole step here.
  EXPECT_EQ(loop.Advance(0.5 * kStep).steps, 0)
      << "the half step before the pause is not carried over it";
  EXPECT_EQ(loop.Steps(), 0) << "no step ran";
  EXPECT_EQ(loop.Dropped(), 0.0) << "a pause drops nothing it counts as a stall";
}

TEST_F(FrameLoopTest, ClockFaultsCountAsNoTime) {
  FrameLoop loop(*host_, kStep);
  const double inf = std::numeric_limits<double>::infinity();
  // NaN compares false with everything, so a plain test for negative times would let it through.
  for (const double bad : {-1.0, std::nan(""), -inf, 0.0}) {
    EXPECT_EQ(loop.Advance(bad).steps, 0) << "a frame time of " << bad << " runs no step";
  }
  EXPECT_EQ(loop.Advance(inf).steps, 15) << "an endless frame catches up a quarter second";
  EXPECT_EQ(loop.Steps(), 15) << "and nothing else ran";
}

TEST_F(FrameLoopTest, TheNextStepIsDueWhenItsTimeHasCome) {
  FrameLoop loop(*host_, kStep);
  EXPECT_NEAR(loop.UntilNextStep(), kStep, 1e-6) << "a step ahead";
  loop.Advance(0.010);
  EXPECT_NEAR(loop.UntilNextStep(), kStep - 0.010, 1e-6) << "less the time carried";
  // About 6.7 ms remain after the 10 ms. The sum may round to just under a step, yet the step must
  // run, or a driver sleeping this long would wake for nothing.
  loop.Advance(loop.UntilNextStep());
  EXPECT_EQ(loop.Steps(), 1) << "waiting that long runs the step";
}

TEST_F(FrameLoopTest, RunToStepsWithoutADisplay) {
  FrameLoop loop(*host_, 0.25f);
  loop.RunTo(12);
  EXPECT_EQ(loop.Steps(), 12) << "twelve steps";
  EXPECT_DOUBLE_EQ(loop.Played(), 3.0) << "of a quarter second";
  // RunTo takes a total step count, not a number of steps to add, so a total already passed runs
  // nothing.
  loop.RunTo(5);
  EXPECT_EQ(loop.Steps(), 12) << "never backwards";
}

}  // namespace
}  // namespace prank
