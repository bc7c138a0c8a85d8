// Levels 6 and 7 from their scene files to the finish screen, headless, through the pointer
// input a player gives: the scripts in tests/game/level6/ and level7/ (win, NEXT, lose and retry).
#include <gtest/gtest.h>

#include <filesystem>

#include "game/game_report.h"
#include "platform/app/headless_driver.h"
#include "platform/services/log.h"
#include "support/shipped_level.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

struct Level {
  int number;
  const char* placement;  // the placement line of a win
  Vec3 start;             // where the prankster starts
};

class LevelRun : public ::testing::TestWithParam<Level> {
 protected:
  void SetUp() override {
    hooks_.report = [this](GameHost& h) { return GameReport(h, log_.Lines()); };
    hooks_.findWidget = [](Scene& s, std::string_view n) { return FindWidget(s, n); };
  }

  // Replays the level's script (none: the player keeps still) for seconds of game time on a
  // fresh first run; the report.
  nlohmann::json Replay(const char* script, double seconds) {
    EXPECT_TRUE(level_.Open(GetParam().number));
    Options o;
    o.headless = true;
    if (script) {
      o.inputFile = (fs::path(PRANK_SOURCE_DIR) / "tests" / "game" /
                     ("level" + std::to_string(GetParam().number)) / script)
                        .string();
    }
    o.seconds = seconds;
    EXPECT_EQ(RunHeadless(level_.Host(), o, hooks_), 0) << "the replay runs";
    return GameReport(level_.Host(), log_.Lines());
  }
  int Count(const nlohmann::json& report, const char* status) const {
    int n = 0;
    const std::string label = std::to_string(GetParam().number);
    for (const auto& e : report["analytics"]) n += e["status"] == status && e["label"] == label;
    return n;
  }

  LogCapture log_;
  GameHooks hooks_;
  test::ShippedLevel level_;
};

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

TEST_P(LevelRun, TheNextButtonStoresTheNextLevel) {
  const Level& level = GetParam();
  const nlohmann::json report = Replay("win-next.txt", 40.0);
  EXPECT_EQ(report["prefs"]["Level"], level.number + 1) << "LoadSc stored the next level";
  EXPECT_TRUE(log_.Contains("Try to load next scene #" + std::to_string(level.number + 1)))
      << "and asked for its scene";
}

TEST_P(LevelRun, ACarelessPlayerIsSeenAndTheRetryReloadsTheLevel) {
  const Level& level = GetParam();
  const nlohmann::json report = Replay("lose.txt", 20.0);
  EXPECT_TRUE(log_.Contains("Spotted!")) << "the cone saw the prankster";
  EXPECT_EQ(Count(report, "fail"), 1) << "one fail event";
  EXPECT_EQ(Count(report, "start"), 2) << "the retry started the level again";
  EXPECT_EQ(report["scene"], std::to_string(level.number)) << "the same level";
  EXPECT_FALSE(report["screens"]["gameOver"]) << "a fresh attempt";
  EXPECT_EQ(report["prankster"],
            nlohmann::json::array({level.start.x, level.start.y, level.start.z}))
      << "the prankster is back at its start";
}

TEST_P(LevelRun, NoMomentOfTheVictimsRoundSeesThePranksterAtItsStart) {
  const nlohmann::json report = Replay(nullptr, 30.0);
  EXPECT_FALSE(log_.Contains("Spotted!")) << "a player who has not moved yet is never seen";
  EXPECT_FALSE(report["screens"]["gameOver"]) << "no game over after 30 s of standing still";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelRun,
    ::testing::Values(Level{6, "What = Spider, where = Place", {3.8f, 0, -6.0f}},
                      Level{7, "What = CD, where = Place", {-3.8f, 0, -6.0f}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.number); });

}  // namespace
}  // namespace prank
