// A frame of level 1 in steady state allocates nothing: the victim patrols and turns, its cone
// searches and is redrawn, the rigs are posed and the prankster walks under the stick; the level
// designer's overlay is described anew each frame without allocating either. Every level's win
// script, from the first frame after its load to the finish screen, allocates nothing: pick-ups,
// placements, START PRANK, the prank, the finish screen and the log lines and analytics events
// they write all run on what the load set aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "game/game_report.h"
#include "game/level_overlay.h"
#include "platform/app/drivers/headless_driver.h"
#include "platform/app/host/frame_loop.h"
#include "platform/app/host/script_player.h"
#include "platform/app/input/input_script.h"
#include "platform/render/view/debug_overlay.h"
#include "platform/services/log.h"
#include "support/counting_allocator.h"
#include "support/scripted_play.h"
#include "support/shipped_level.h"

namespace prank {
namespace {

TEST(SteadyFrame, Level1FramesAllocateNothing) {
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(1));
  GameHost& host = level.Host();
  // Hold the stick a little to the left, so the prankster walks along the front wall, away from
  // the victim, the whole time; everything reaches its working size in the first seconds.
  host.Pointers().Push({PointerEvent::Kind::Down, {540, 300}});
  host.Pointers().Push({PointerEvent::Kind::Move, {500, 300}});
  for (int i = 0; i < 240; ++i) host.Frame(1.0f / 60.0f);

  long allocations = 0;
  long mallocs = 0;
  {
    const test::AllocationCount count;
    for (int i = 0; i < 600; ++i) host.Frame(1.0f / 60.0f);  // ten seconds: more than a patrol loop
    allocations = count.Allocations();
    mallocs = count.Mallocs();
  }
  EXPECT_EQ(allocations, 0) << "operator new calls in 600 steady frames of level 1";
  EXPECT_EQ(mallocs, 0)
      << "blocks from the C allocator (Bullet, the C library) in 600 steady frames";
}

TEST(SteadyFrame, TheLevelOverlayIsDescribedEachFrameWithoutAllocating) {
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(1));
  GameHost& host = level.Host();
  DebugOverlay overlay;
  for (int i = 0; i < 120; ++i) host.Frame(1.0f / 60.0f);
  DescribeLevelOverlay(level.Current(), overlay);
  const auto labelled = [&overlay](std::string_view text) {
    return std::any_of(overlay.Labels().begin(), overlay.Labels().end(),
                       [text](const DebugOverlay::Label& l) { return l.Text() == text; });
  };
  EXPECT_TRUE(labelled("waits for Phone")) << "the lamp says what it waits for";
  EXPECT_TRUE(labelled("1") && labelled("2")) << "the route's points are numbered";
  EXPECT_TRUE(labelled("F1")) << "and the finish path's";
  EXPECT_TRUE(labelled("camera finish")) << "the camera's finish point is marked";

  long allocations = 0;
  {
    const test::AllocationCount count;
    for (int i = 0; i < 120; ++i) {
      host.Frame(1.0f / 60.0f);
      DescribeLevelOverlay(level.Current(), overlay);
    }
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0) << "heap allocations while the overlay is described for 120 frames";
}

// The finish screen shows two seconds after the prank press (four in level 1) and slides in; a
// few more seconds cover its tweens and the frames that follow.
constexpr double kAfterLastTap = 7.0;

class SteadyWinScript : public ::testing::TestWithParam<int> {};

TEST_P(SteadyWinScript, AllocatesNothingFromTheFirstFrameToTheFinishScreen) {
  const int number = GetParam();
  // The log lines kept as the game keeps them for its report.
  const LogCapture log{kReportLines};
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(number));
  test::ScriptedPlay play(level, "win.txt", number);
  const double end = play.Length() + kAfterLastTap;

  int frame = 0;
  int firstFrame = -1;
  std::string firstBeat;
  double firstTime = 0.0;
  long allocations = 0;
  long mallocs = 0;
  while (play.Now() < end) {
    const double time = play.Now();
    long news = 0;
    long blocks = 0;
    {
      const test::AllocationCount count;
      play.Frame();
      news = count.Allocations();
      blocks = count.Mallocs();
    }
    if ((news > 0 || blocks > 0) && firstFrame < 0) {
      firstFrame = frame;
      firstTime = time;
      firstBeat = play.LastFed();
    }
    allocations += news;
    mallocs += blocks;
    ++frame;
  }
  const std::string where = firstFrame < 0 ? std::string()
                                           : "; the first in frame " + std::to_string(firstFrame) +
                                                 " (" + std::to_string(firstTime) + " s, after \"" +
                                                 firstBeat + "\")";
  EXPECT_EQ(allocations, 0) << "level " << number << ": operator new calls in " << frame
                            << " frames of the win script" << where;
  EXPECT_EQ(mallocs, 0) << "level " << number << ": blocks from the C allocator in " << frame
                        << " frames of the win script" << where;
  const nlohmann::json report = GameReport(level.Host(), log.Recent(), log.Earlier());
  EXPECT_TRUE(report["screens"]["finish"].get<bool>())
      << "level " << number << ": the win script ends on the finish screen";
}

// The loop the window and the page drive: shown frames at 144 Hz, each running the steps that are
// due and feeding the script's events to them.
TEST_P(SteadyWinScript, TheDriversFrameLoopAllocatesNothingEither) {
  const int number = GetParam();
  const LogCapture log{kReportLines};
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(number));
  GameHooks hooks;
  hooks.findWidget = [](Scene& s, std::string_view n) { return FindWidget(s, n); };
  ScriptPlayer player(level.Host(), hooks);
  Options options;
  options.inputFile =
      std::string(PRANK_SOURCE_DIR) + "/tests/game/level" + std::to_string(number) + "/win.txt";
  std::string error;
  ASSERT_TRUE(player.Open(options, error)) << error;
  InputScript events;
  ASSERT_TRUE(LoadInputScript(options.inputFile, events, error)) << error;
  const double end = events.events.back().time + kAfterLastTap;
  FrameLoop loop(level.Host(), 1.0f / 60.0f, &player);

  int frame = 0;
  int firstFrame = -1;
  long allocations = 0;
  while (loop.Played() < end) {
    long blocks = 0;
    {
      const test::AllocationCount count;
      loop.Advance(1.0 / 144.0);
      blocks = count.Allocations() + count.Mallocs();
    }
    if (blocks > 0 && firstFrame < 0) firstFrame = frame;
    allocations += blocks;
    ++frame;
  }
  EXPECT_EQ(allocations, 0) << "level " << number << ": allocations in " << frame
                            << " shown frames at 144 Hz; the first in frame " << firstFrame << " ("
                            << firstFrame / 144.0 << " s)";
  const nlohmann::json report = GameReport(level.Host(), log.Recent(), log.Earlier());
  EXPECT_TRUE(report["screens"]["finish"].get<bool>())
      << "level " << number << ": the win script ends on the finish screen";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SteadyWinScript, ::testing::Range(1, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace prank
