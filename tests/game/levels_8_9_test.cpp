// Levels 8 and 9's scenes refused by `prankster check` when spoiled, the file, the object and the
// field named; their play-through is the shared level-run suite's (level_runs_test.cpp).
#include <gtest/gtest.h>

#include "game/register_game_types.h"
#include "support/spoiled_scenes.h"

namespace prank {
namespace {

// A row gives a description, the file to spoil, a pattern, its replacement and the text the
// refusal has to contain. Two rows spoil a part of level 9 that is not the director's own object
// reference: the bubble list sits in the victim prefab, yet the error is expected under 9.json,
// the level that uses it.
TEST(Levels8And9Scenes, TheCheckRefusesASpoiledSceneNamingFileObjectAndField) {
  // The game's types are registered first, because the expected lines name their fields, such as
  // Level8Script.zzz.
  RegisterGameTypes();
  // In the "screaming" row, $1 puts back the list up to that name, so ["a", "screaming", "b"]
  // becomes ["a", "b"]. The pattern wants a comma after the name and so would not match it as the
  // last entry. That row's raw string has the delimiter "re" because the pattern itself contains a
  // bracket followed by a quote, which would end a plain one.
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
