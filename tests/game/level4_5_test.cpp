// Levels 4 and 5 from their scene files to the finish screen, headless, through the pointer input a
// player gives: the scripts in tests/game/level4/ and level5/ replayed from their files.
#include <gtest/gtest.h>

#include "game/game_report.h"
#include "support/level_run.h"

namespace prank {
namespace {

using Level = test::LevelCase;
using LevelRun = test::LevelRun;

// Plays levels 4 and 5 headless from their win, win-next and lose scripts, and checks the report
// and the log that each run leaves. Every test runs once per level, with the level's number,
// placement line and start taken from the parameter. The fixture supplies the replay, the log
// capture and the open level. Two further tests use no script: one checks the stored settings, the
// other a prankster who stands still.
TEST_P(LevelRun, ACarefulPlayerPlacesTheItemPlaysThePrankAndSeesTheFinishScreen) {
  const nlohmann::json report = Replay("win.txt", 40.0);
  const std::string n = std::to_string(GetParam().number);
  EXPECT_EQ(report["scene"], n) << "still in the level";
  EXPECT_TRUE(log_.Contains(GetParam().placement)) << "the item was placed at its spot";
  EXPECT_TRUE(log_.Contains("Victim on finish")) << "the victim reached its finish spot";
  EXPECT_FALSE(log_.Contains("Spotted!")) << "never seen";
  EXPECT_TRUE(report["screens"]["finish"]) << "the finish screen ends the prank";
  EXPECT_EQ(Count(report, "complete"), 1) << "one complete event labelled " << n;
  EXPECT_EQ(Count(report, "fail"), 0) << "no fail event";
  EXPECT_EQ(report["prefs"]["Level"], GetParam().number) << "the level moves on only with NEXT";
}

// The expected number is simply one more, 5 after level 4 and 6 after level 5, which holds because
// neither is the last level.
TEST_P(LevelRun, NextOnTheFinishScreenStoresAndOpensTheNextLevel) {
  const int next = GetParam().number + 1;
  const nlohmann::json report = Replay("win-next.txt", 45.0);
  EXPECT_EQ(report["prefs"]["Level"], next) << "LoadSc stored the next level";
  EXPECT_TRUE(log_.Contains("Try to load next scene #" + std::to_string(next)))
      << "LoadSc ran after the next button";
}

// One replay covers both the loss and the retry. The log still holds the sighting from before the
// reload, while the screens and the prankster's place are those of the new attempt, hence two
// starts but one fail.
TEST_P(LevelRun, ACarelessPlayerIsSeenAndTheRetryStartsTheLevelAfresh) {
  const nlohmann::json seen = Replay("lose.txt", 40.0);
  EXPECT_TRUE(log_.Contains("Spotted!")) << "the cone saw the prankster";
  EXPECT_EQ(Count(seen, "fail"), 1) << "one fail event";
  EXPECT_EQ(Count(seen, "start"), 2) << "the retry reloaded the level, which reports its start";
  EXPECT_EQ(seen["scene"], std::to_string(GetParam().number)) << "the same level";
  EXPECT_FALSE(seen["screens"]["gameOver"]) << "a fresh attempt";
  const Vec3 s = GetParam().start;
  const Vec3 at{seen["prankster"][0], seen["prankster"][1], seen["prankster"][2]};
  EXPECT_LT(Distance(at, s), 0.01f) << "the prankster is back at its start";
}

TEST_P(LevelRun, ALevelChosenOnTheFirstRunIsTheStoredLevelOverTheDefaults) {
  const int n = GetParam().number;
  ASSERT_TRUE(level_.Open(n)) << "level " << n << " opens on a fresh data folder";
  PrefsStore& prefs = level_.Host().Prefs();
  EXPECT_EQ(prefs.GetInt("Level"), n) << "the chosen level is stored, for the director's dispatch";
  EXPECT_EQ(prefs.GetInt("LevelCount"), 11) << "beside the first run's defaults";
  EXPECT_EQ(prefs.GetInt("Music"), 1) << "sound on by default";
  prefs.SetInt("Music", 0);
  // Opened again without clearing the data, so defaults written a second time would turn the music
  // back to 1.
  ASSERT_TRUE(level_.Open(n)) << "the level opens again";
  EXPECT_EQ(level_.Host().Prefs().GetInt("Music"), 0) << "a later run keeps the stored settings";
}

// A null script means no input at all, so only the victim's own movement can bring about a
// sighting.
TEST_P(LevelRun, NoPointOfTheVictimsRouteSeesThePranksterWaitingAtItsStart) {
  // Three times round the route, turns and all, while the prankster stands still.
  const nlohmann::json report = Replay(nullptr, 30.0);
  EXPECT_FALSE(log_.Contains("Spotted!")) << "the start is out of the cone's sweep";
  EXPECT_FALSE(report["screens"]["gameOver"]) << "still playing";
}

// Each row gives the level number, the log line of a correct placement and the prankster's start;
// the start must match the scene, as the retry test allows only 0.01 of distance.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelRun,
    ::testing::Values(Level{4, "What = Balls, where = Place", {-3.8f, 0, -5.8f}},
                      Level{5, "What = Sauce, where = Food", {0.2f, 0, -6.2f}}),
    test::LevelName());

}  // namespace
}  // namespace prank
