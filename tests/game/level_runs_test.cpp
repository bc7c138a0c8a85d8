// Every level from its scene file to the finish screen and on, headless, through the pointer input
// a player gives: each level's scripts in tests/game/levelN/ (win, NEXT, lose and retry).
#include <gtest/gtest.h>

#include <string>

#include "flow/controller_script.h"
#include "flow/player_script.h"
#include "game/game_report.h"
#include "levels/level_table.h"
#include "platform/store/prefs_store.h"
#include "support/level_run.h"
#include "support/level_runs.h"
#include "support/scripted_play.h"
#include "support/vec_checks.h"

namespace prank {
namespace {

using test::LevelRunCase;
using LevelRuns = test::LevelRunOf<LevelRunCase>;

TEST_P(LevelRuns, ACarefulPlayerWinsAndSeesTheFinishScreen) {
  const LevelRunCase& level = GetParam();
  const std::string n = std::to_string(level.number);
  const nlohmann::json report = ReplayTo("win.txt", level.finished);
  EXPECT_EQ(report["scene"], n) << "still in the level";
  EXPECT_TRUE(log_.Contains(level.placement)) << "the item was taken and placed at its spot";
  // Levels 2 and 10 have no such line in the table, and a null pointer skips the check for them.
  if (level.victimOnFinish) {
    EXPECT_TRUE(log_.Contains(level.victimOnFinish)) << "the victim reached its finish spot";
  }
  EXPECT_FALSE(log_.Contains("Spotted!")) << "the cone never saw the prankster";
  EXPECT_EQ(log_.Count("from alpha to alpha"), 1)
      << "one screen fade, the finish screen's: the stick's presses and releases write none";
  EXPECT_FALSE(report["screens"]["gameOver"]) << "never seen";
  EXPECT_TRUE(report["screens"]["finish"]) << "the finish screen follows the prank button";
  EXPECT_EQ(Count(report, "complete"), 1) << "one complete event labelled " << n;
  EXPECT_EQ(Count(report, "fail"), 0) << "no fail event";
  EXPECT_EQ(report["prefs"]["Level"], level.number)
      << "the level moves on only with the next button";
  // The whole object is compared, so an extra field in the event would fail too.
  EXPECT_EQ(report["analytics"][0], (nlohmann::json{{"label", n}, {"status", "start"}}))
      << "a first run that asks for the level starts it, not level 1";
}

TEST_P(LevelRuns, TheWinScriptWalksTheSamePathAndWinsOnEveryScreenShape) {
  const LevelRunCase& level = GetParam();
  // Stays null until the first shape has been played. That run's end place then becomes the
  // measure for the other shapes.
  nlohmann::json first;
  for (const Vec2 screen : test::kReplayScreens) {
    const std::string shape = test::ScreenName(screen);
    level_.SetScreenSize(screen);
    // Each shape starts as a first run with an empty log; otherwise the placement line of the
    // shape before could satisfy the check for this one.
    level_.ClearData();
    log_.Clear();
    const nlohmann::json report = ReplayTo("win.txt", level.finished);
    EXPECT_TRUE(log_.Contains(level.placement)) << shape << "the item was placed at its spot";
    EXPECT_FALSE(log_.Contains("Spotted!")) << shape << "the cone never saw the prankster";
    EXPECT_TRUE(report["screens"]["finish"]) << shape << "the finish screen is up";
    const nlohmann::json& at = report["prankster"];
    // The three coordinates are indexed below, so a report without them has to stop the test here.
    ASSERT_TRUE(at.is_array() && at.size() == 3) << shape << "the report places the prankster";
    if (first.is_null()) {
      first = at;
      continue;
    }
    EXPECT_TRUE(test::Near({at[0], at[1], at[2]}, {first[0], first[1], first[2]}, 0.05f))
        << shape << "the prankster ends where it does on the tall phone: " << at.dump()
        << " against " << first.dump();
  }
}

TEST_P(LevelRuns, TheNextButtonGoesOnToTheNextLevel) {
  const LevelRunCase& level = GetParam();
  const nlohmann::json report = ReplayTo("win-next.txt", level.next);
  EXPECT_EQ(report["prefs"]["Level"], level.nextLevel) << "LoadSc stored the next level";
  // The table expects 0 for levels 2 to 10 and 1 for level 11, whose NEXT leads back to level 1.
  EXPECT_EQ(report["prefs"]["Krug"], level.nextKrug)
      << "a pass is counted only after the last level";
  EXPECT_TRUE(log_.Contains(level.nextLine)) << "LoadSc ran after the next button";
  EXPECT_EQ(report["scene"], std::to_string(level.nextLevel))
      << "and the next level's scene is open";
}

TEST_P(LevelRuns, ACarelessPlayerIsSeenAndTheRetryReopensTheLevel) {
  const LevelRunCase& level = GetParam();
  // This run stops before the script's retry tap, while the game-over screen is still up. The
  // second run needs a later moment, so it plays the script again from the start.
  const nlohmann::json seen = ReplayTo("lose.txt", level.seen);
  EXPECT_TRUE(log_.Contains("Spotted!")) << "the cone saw the prankster";
  EXPECT_TRUE(seen["screens"]["gameOver"]) << "the game-over screen is shown";
  EXPECT_EQ(Count(seen, "fail"), 1) << "one fail event for the level";
  level_.Close();

  // The same script again on a fresh first run, on past its retry tap.
  level_.ClearData();
  // Without this the first run's "Spotted!" would still be in the log and the check after the
  // second run could not fail.
  log_.Clear();
  const nlohmann::json retried = ReplayTo("lose.txt", level.retried);
  EXPECT_TRUE(log_.Contains("Spotted!")) << "the cone saw the prankster before the retry";
  EXPECT_EQ(Count(retried, "fail"), 1) << "one fail event, the retry adding none";
  EXPECT_EQ(retried["scene"], std::to_string(level.number)) << "the retry reopens the level";
  EXPECT_FALSE(retried["screens"]["gameOver"]) << "a fresh attempt";
  // One start comes from opening the level and one from the retry.
  EXPECT_EQ(Count(retried, "start"), 2) << "the reopened level reports its start again";
  const nlohmann::json& at = retried["prankster"];
  ASSERT_TRUE(at.is_array() && at.size() == 3) << "the report places the prankster";
  // Levels 2 to 5 allow 1e-4 on each axis, while levels 6 to 11 have a tolerance of 0 and must
  // match exactly.
  EXPECT_TRUE(test::Near({at[0], at[1], at[2]}, level.start, level.startTolerance))
      << "the prankster is back at its start";
}

TEST_P(LevelRuns, WhatTheHandHoldsWhenSeenItStillHoldsAfter) {
  // Level 11's lose run touches the horn a moment before the victim looks: seen, it must not
  // arrive in the hand a second later.
  const LevelRunCase& level = GetParam();
  ASSERT_TRUE(level_.Open(level.number));
  // The script is played one frame at a time here, because a report at the end would miss a hand
  // that changed and changed back.
  test::ScriptedPlay play(level_, "lose.txt", level.number);
  const double until = SecondsTo("lose.txt", level.seen);
  bool seen = false;
  std::string heldWhenSeen;
  while (play.Now() < until) {
    play.Frame();
    // Both instances are fetched anew after each frame, so no pointer is kept across a frame that
    // might replace the scene's objects.
    const ControllerScript* controller = ControllerScript::Instance();
    const PlayerScript* player = PlayerScript::Instance();
    ASSERT_TRUE(controller && player) << "the level has its controller and prankster";
    // The frame that first shows the prankster as spotted sets what the hand holds. Comparing
    // starts with the frame after it, and the first change ends the test with its time.
    if (!seen && controller->Spotted()) {
      seen = true;
      heldWhenSeen = player->whatInMyHand;
    } else if (seen) {
      ASSERT_EQ(player->whatInMyHand, heldWhenSeen)
          << "the hand changed " << play.Now() << " s into the run, after the victim saw";
    }
  }
  // Guards against an empty pass: if the prankster were never spotted, the loop would have
  // compared nothing.
  EXPECT_TRUE(seen) << "the lose run is seen";
}

TEST_P(LevelRuns, APranksterWaitingAtTheStartIsNeverSeen) {
  // A null script means no input at all, so the prankster stays put while the victim makes its
  // rounds for the time given in the table.
  const nlohmann::json report = Replay(nullptr, GetParam().stillSeconds);
  EXPECT_FALSE(log_.Contains("Spotted!")) << "no point of the victim's round sees the start";
  EXPECT_FALSE(report["screens"]["gameOver"]) << "the attempt goes on";
}

TEST_P(LevelRuns, ALevelChosenOnTheFirstRunIsTheStoredLevelOverTheDefaults) {
  const int n = GetParam().number;
  ASSERT_TRUE(level_.Open(n)) << "level " << n << " opens on a fresh data folder";
  PrefsStore& prefs = level_.Host().Prefs();
  EXPECT_EQ(prefs.GetInt("Level"), n) << "the chosen level is stored, for the director's dispatch";
  EXPECT_EQ(prefs.GetInt("LevelCount"), NumberOfLevels()) << "beside the first run's defaults";
  EXPECT_EQ(prefs.GetInt("Music"), 1) << "sound on by default";
  // The value is set to the opposite of the default, so defaults written again on the second
  // opening would show. The data is deliberately not cleared in between.
  prefs.SetInt("Music", 0);
  ASSERT_TRUE(level_.Open(n)) << "the level opens again";
  // The store is fetched through the host again, since the reference above was taken before the
  // level was reopened.
  EXPECT_EQ(level_.Host().Prefs().GetInt("Music"), 0) << "a later run keeps the stored settings";
}

// Each test above runs once for each of the ten rows, so a row added to the table is played by all
// of them.
INSTANTIATE_TEST_SUITE_P(Levels, LevelRuns, ::testing::ValuesIn(test::kLevelRuns),
                         test::LevelName());

}  // namespace
}  // namespace prank
