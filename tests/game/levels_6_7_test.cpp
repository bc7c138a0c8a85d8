// Levels 6 and 7 from their scene files to the finish screen, headless, through the pointer
// input a player gives: the scripts in tests/game/level6/ and level7/ (win, NEXT, lose and retry).
#include <gtest/gtest.h>

#include "game/game_report.h"
#include "support/level_run.h"

namespace prank {
namespace {

using Level = test::LevelCase;
using LevelRun = test::LevelRun;

// The gameOver flag tells only how the run ended, while the log keeps a sighting from any moment
// of it, so both are checked.
TEST_P(LevelRun, ACarefulPlayerWinsAndSeesTheFinishScreen) {
  const Level& level = GetParam();
  const nlohmann::json report = Replay("win.txt", 30.0);
  EXPECT_EQ(report["scene"], std::to_string(level.number)) << "still in the level";
  EXPECT_TRUE(log_.Contains(level.placement)) << "the item was placed at its spot";
  EXPECT_TRUE(report["screens"]["finish"]) << "the prank played to the finish screen";
  EXPECT_FALSE(report["screens"]["gameOver"]) << "never seen";
  EXPECT_FALSE(log_.Contains("Spotted!")) << "the cone never saw the prankster";
  EXPECT_EQ(Count(report, "complete"), 1) << "one complete event";
  EXPECT_EQ(report["prefs"]["Level"], level.number) << "the level moves on only with NEXT";
}

// The expected number is the level's own plus one: 7 after level 6, 8 after level 7. That sum
// would not hold for a level whose NEXT wraps round to the first. The scene is checked by the
// logged request, not by what is open at the end.
TEST_P(LevelRun, TheNextButtonStoresTheNextLevel) {
  const Level& level = GetParam();
  const nlohmann::json report = Replay("win-next.txt", 40.0);
  EXPECT_EQ(report["prefs"]["Level"], level.number + 1) << "LoadSc stored the next level";
  EXPECT_TRUE(log_.Contains("Try to load next scene #" + std::to_string(level.number + 1)))
      << "and asked for its scene";
}

// The start count is 2 because the first opening reports one and the retry another.
TEST_P(LevelRun, ACarelessPlayerIsSeenAndTheRetryReloadsTheLevel) {
  const Level& level = GetParam();
  const nlohmann::json report = Replay("lose.txt", 20.0);
  EXPECT_TRUE(log_.Contains("Spotted!")) << "the cone saw the prankster";
  EXPECT_EQ(Count(report, "fail"), 1) << "one fail event";
  EXPECT_EQ(Count(report, "start"), 2) << "the retry started the level again";
  EXPECT_EQ(report["scene"], std::to_string(level.number)) << "the same level";
  EXPECT_FALSE(report["screens"]["gameOver"]) << "a fresh attempt";
  // The position is compared exactly, with no tolerance, so the report has to be taken before the
  // prankster moves in the new attempt.
  EXPECT_EQ(report["prankster"],
            nlohmann::json::array({level.start.x, level.start.y, level.start.z}))
      << "the prankster is back at its start";
}

// With nullptr in place of a script name there is no input to replay, so the prankster stays where
// the level puts it for the 30 s.
TEST_P(LevelRun, NoMomentOfTheVictimsRoundSeesThePranksterAtItsStart) {
  const nlohmann::json report = Replay(nullptr, 30.0);
  EXPECT_FALSE(log_.Contains("Spotted!")) << "a player who has not moved yet is never seen";
  EXPECT_FALSE(report["screens"]["gameOver"]) << "no game over after 30 s of standing still";
}

// Each row holds the number, the placement line the win has to log and the start position the
// retry has to restore. The starts mirror each other in x, 3.8 and -3.8, so a row must be changed
// along with its scene's prankster position.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelRun,
    ::testing::Values(Level{6, "What = Spider, where = Place", {3.8f, 0, -6.0f}},
                      Level{7, "What = CD, where = Place", {-3.8f, 0, -6.0f}}),
    test::LevelName());

}  // namespace
}  // namespace prank
