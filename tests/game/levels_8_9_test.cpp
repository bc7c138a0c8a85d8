// Levels 8 and 9 from their scene files to the finish screen, headless, through a player's own
// stick and button input (tests/game/level8/, level9/), and their scenes refused when spoiled.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "game/game_report.h"
#include "game/register_game_types.h"
#include "support/level_run.h"
#include "support/spoiled_scenes.h"

namespace prank {
namespace {

struct LevelRuns {
  int number;
  const char* placement;       // the matching placement line
  double finishAt;             // game time by which the win script shows the finish screen
  double nextAt;               // ... by which the win-next script has stored the next level
  double seenAt;               // ... by which the lose script has been seen
  double retriedAt;            // ... by which its retry has reopened the level
  std::array<float, 3> start;  // the prankster's start
};

const LevelRuns kRuns[] = {
    {8, "What = Glue, where = Place", 24.5, 25.3, 4.0, 6.4, {3.6f, 0.0f, -5.6f}},
    {9, "What = Box, where = Place", 27.5, 28.6, 9.5, 11.5, {-4.2f, 0.0f, -5.9f}},
};

void PrintTo(const LevelRuns& r, std::ostream* os) {
  *os << "level " << r.number;
}

using Levels8And9Run = test::LevelRunOf<LevelRuns>;

TEST_P(Levels8And9Run, ACarefulPlayerWinsAndSeesTheFinishScreen) {
  const LevelRuns& r = GetParam();
  const nlohmann::json done = Replay("win.txt", r.finishAt);
  EXPECT_EQ(done["scene"], std::to_string(r.number)) << "still in the level";
  EXPECT_TRUE(log_.Contains(r.placement)) << "the item was placed at its spot";
  EXPECT_TRUE(log_.Contains("Victim on finish")) << "the victim reached its finish spot";
  EXPECT_FALSE(done["screens"]["gameOver"]) << "never seen";
  EXPECT_TRUE(done["screens"]["finish"]) << "the finish screen follows the prank button";
  EXPECT_EQ(Count(done, "complete"), 1) << "one complete event for the level";
  EXPECT_EQ(done["prefs"]["Level"], r.number) << "the level moves on only with the next button";
  EXPECT_EQ(done["analytics"][0],
            (nlohmann::json{{"label", std::to_string(r.number)}, {"status", "start"}}))
      << "a first run that asks for the level starts it, not level 1";
}

TEST_P(Levels8And9Run, TheNextButtonStoresTheNextLevel) {
  const LevelRuns& r = GetParam();
  const nlohmann::json after = Replay("win-next.txt", r.nextAt);
  EXPECT_EQ(after["prefs"]["Level"], r.number + 1) << "LoadSc stored the next level";
  EXPECT_TRUE(log_.Contains("Try to load next scene #" + std::to_string(r.number + 1)))
      << "LoadSc asked for the next level's scene";
}

TEST_P(Levels8And9Run, ACarelessPlayerIsSeenAndTheRetryReloadsTheLevel) {
  const LevelRuns& r = GetParam();
  const nlohmann::json seen = Replay("lose.txt", r.seenAt);
  EXPECT_TRUE(log_.Contains("Spotted!")) << "the cone saw the prankster";
  EXPECT_TRUE(seen["screens"]["gameOver"]) << "the game-over screen is shown";
  EXPECT_EQ(Count(seen, "fail"), 1) << "one fail event for the level";
  level_.Close();

  log_.Clear();
  const nlohmann::json retried = Replay("lose.txt", r.retriedAt);
  EXPECT_EQ(retried["scene"], std::to_string(r.number)) << "the retry reopens the level";
  EXPECT_FALSE(retried["screens"]["gameOver"]) << "a fresh attempt";
  EXPECT_EQ(Count(retried, "start"), 2) << "the reloaded level reports its start again";
  EXPECT_EQ(retried["prankster"], nlohmann::json::array({r.start[0], r.start[1], r.start[2]}))
      << "the prankster is back at its start";
}

TEST_P(Levels8And9Run, NoMomentOfTheVictimsRoundSeesThePrankstersStart) {
  const LevelRuns& r = GetParam();
  ASSERT_TRUE(level_.Open(r.number));
  // Two of level 9's rounds (10.8 s each) and three of level 8's reach pulses (6.6 s each).
  for (int i = 0; i < 22 * 60; ++i) level_.Host().Frame(1.0f / 60.0f);
  EXPECT_FALSE(log_.Contains("Spotted!")) << "a player who waits at the start is never seen";
}

INSTANTIATE_TEST_SUITE_P(Shipped, Levels8And9Run, ::testing::ValuesIn(kRuns), test::LevelName());

TEST(Levels8And9Scenes, TheCheckRefusesASpoiledSceneNamingFileObjectAndField) {
  RegisterGameTypes();
  test::ExpectEachRefused({
      {"level 8 without its sleep effect", "8.json", R"("zzz":\s*"[^"]*")", R"("zzz": null)",
       "8.json: Director: Level8Script.zzz: must name an object of the scene"},
      {"level 8 without the cone to pulse", "8.json", R"("fowScript":\s*"Victim/Body/Cone")",
       R"("fowScript": null)", "8.json: Director: Level8Script.fowScript"},
      {"level 8's glue copy without its driver", "8.json", R"("glue":\s*"Level/Glue")",
       R"("glue": "Level/GlueParticle")", "8.json: Director: Level8Script.glue"},
      {"level 9's cockroach without its driver", "9.json", R"("roach":\s*"Level/Roach")",
       R"("roach": "Level/Place")", "9.json: Director: Level9Script.roach"},
      {"level 9's victim driver names an object without one", "9.json",
       R"("victimAnimator":\s*"VictimFrame/Victim/Body")", R"("victimAnimator": "VictimFrame")",
       "9.json: Director: Level9Script.victimAnimator"},
      {"level 9's victim cannot scream", "prefabs/victim.json",
       R"re(("emojisName":\s*\[[^\]]*)"screaming",\s*)re", "$1",
       "9.json: Director: Level9Script.victimEmoji: the bubble's emojisName lacks \"screaming\""},
      {"level 9's victim reports at once", "9.json", R"("timeBeforeFinishEvent":\s*0\.8)",
       R"("timeBeforeFinishEvent": 0)",
       "9.json: VictimFrame/Victim: EnemyMovementScript.timeBeforeFinishEvent"},
  });
}

}  // namespace
}  // namespace prank
