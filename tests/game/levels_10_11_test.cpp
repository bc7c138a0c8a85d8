// Levels 10 and 11 from their scene files to the finish screen and on, headless, through the
// pointer input a player gives: the recorded scripts in tests/game/level10/ and level11/.
#include <gtest/gtest.h>

#include <string>

#include "game/game_report.h"
#include "support/level_run.h"

namespace prank {
namespace {

// One row of expectations per level; the fields from nextLevel on are read only by the test of the
// NEXT button.
struct LevelCase {
  int number;
  const char* placement;  // the placement line the win writes
  int nextLevel;          // stored by NEXT on the finish screen
  int nextKrug;
  const char* nextScene;
};

// The two rows cover both outcomes of NEXT: level 10 steps to 11 with Krug still 0, while level 11
// wraps round to level 1 and Krug becomes 1.
const LevelCase kCases[] = {
    {10, "What = Salt, where = Coffee", 11, 0, "11"},
    {11, "What = Horn, where = Fridge", 1, 1, "1"},
};

// GoogleTest finds this through the argument's namespace and uses it to name the row in its
// messages, so it has to stay in the same namespace as LevelCase.
void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << "level " << c.number;
}

using LevelRun = test::LevelRunOf<LevelCase>;

// The fail count says more than the gameOver flag alone: a retry takes that screen away but leaves
// its event in the count, as the careless player's test shows.
TEST_P(LevelRun, ACarefulPlayerWinsAndSeesTheFinishScreen) {
  const LevelCase& c = GetParam();
  const nlohmann::json report = ReplayPast("win.txt", 2.5);
  EXPECT_EQ(report["scene"], std::to_string(c.number)) << "still in the level";
  EXPECT_TRUE(log_.Contains(c.placement)) << "the item was placed at its spot";
  EXPECT_TRUE(report["screens"]["finish"]) << "the finish screen is shown 2 s after the prank";
  EXPECT_FALSE(report["screens"]["gameOver"]) << "never seen";
  EXPECT_EQ(Count(report, "complete"), 1) << "one complete event for the level";
  EXPECT_EQ(Count(report, "fail"), 0) << "no fail event";
  EXPECT_EQ(report["prefs"]["Level"], c.number) << "the level moves on only with the next button";
}

// Three separate results are compared: the stored level, the stored Krug and the scene that is
// open. For level 11 they are 1, 1 and "1".
TEST_P(LevelRun, TheNextButtonGoesOnToTheNextLevel) {
  const LevelCase& c = GetParam();
  const nlohmann::json report = ReplayPast("win-next.txt", 1.5);
  EXPECT_EQ(report["prefs"]["Level"], c.nextLevel) << "NEXT stored the next level";
  EXPECT_EQ(report["prefs"]["Krug"], c.nextKrug) << "a pass is counted only after the last level";
  EXPECT_EQ(report["scene"], c.nextScene) << "and its scene is open";
}

// A missing game over screen would also fit a run in which nobody was seen. The "Spotted!" line,
// the single fail and the second start together show that the attempt was lost and then begun
// again.
TEST_P(LevelRun, ACarelessPlayerIsSeenAndTheRetryReloadsTheLevel) {
  const nlohmann::json report = ReplayPast("lose.txt", 0.5);
  EXPECT_TRUE(log_.Contains("Spotted!")) << "the cone saw the prankster";
  EXPECT_EQ(Count(report, "fail"), 1) << "one fail event for the level";
  EXPECT_EQ(Count(report, "start"), 2) << "the retry reloaded the level, which reports its start";
  EXPECT_FALSE(report["screens"]["gameOver"]) << "a fresh attempt";
  EXPECT_EQ(report["scene"], std::to_string(GetParam().number)) << "of the same level";
}

// No script is replayed here: the level is opened directly and run without any pointer input.
TEST_P(LevelRun, APranksterWhoKeepsStillAtItsStartIsNeverSeen) {
  ASSERT_TRUE(level_.Open(GetParam().number));
  Options o;
  o.headless = true;
  o.seconds = 40.0;  // more than three rounds of the victim's route
  // The checks below look for things that did not happen, and a run that never got going would
  // pass them, so a non-zero result ends the test first.
  ASSERT_EQ(RunHeadless(level_.Host(), o, hooks_), 0) << "the level runs";
  const nlohmann::json report = GameReport(level_.Host(), log_.Lines());
  EXPECT_FALSE(log_.Contains("Spotted!")) << "no point of the route sees the start";
  EXPECT_FALSE(report["screens"]["gameOver"]) << "the attempt goes on";
}

// Each test above runs once per row, so the four tests and two rows make eight runs; a new level
// needs a row and its own scripts.
INSTANTIATE_TEST_SUITE_P(Levels, LevelRun, ::testing::ValuesIn(kCases), test::LevelName());

}  // namespace
}  // namespace prank
