// The game opens a level only where `prankster check` finds it sound: one validation of the
// built scene (its rigs, its models, objects with one path each) serves both, with the same
// lines.
#include "platform/app/host/game_host.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/scenefile/scene_check.h"
#include "platform/services/log.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

// Builds a small data tree with one broken scene and one sound one, runs the check over it, then
// opens both scenes through a real host and compares what the two report. The check's output is
// kept as text, and each matching log line of the game must be found in it. The sound scene opens
// first, so there is an active scene to stay in when the broken one is refused.
TEST(GameHostScenes, TheGameRefusesWhatTheCheckRefusesWithTheSameLines) {
  struct Case {
    const char* what;
    const char* objects;  // the scene's objects
    const char* says;     // a piece of the problem line
  };
  const Case cases[] = {
      {"an unknown rig",
       R"([{"name": "A", "components": [{"type": "AnimDriver", "rig": "ghost"}]}])",
       "A: AnimDriver.rig: unknown rig \"ghost\""},
      {"two objects with one path",
       R"([{"name": "Room", "children": [{"name": "Wall"}, {"name": "Lamp"}, {"name": "Wall"}]}])",
       "Room/Wall: another object has this path"},
  };
  for (const Case& c : cases) {
    const test::TempDir root;
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "rigs");
    test::WriteText(root / "scenes" / "1.json", std::string("{\"objects\": ") + c.objects + "}");
    test::WriteText(root / "scenes" / "2.json", R"({"objects": [{"name": "Fine"}]})");
    std::ostringstream out;
    // The result covers the whole directory: the sound second scene does not make up for the
    // broken first.
    EXPECT_EQ(RunCheck(root / "scenes", out), 1) << c.what << ": check refuses it\n" << out.str();
    const std::string checked = out.str();

    HostConfig config;
    config.dataDir = (root / "data").string();
    config.sceneDir = root / "scenes";
    config.rigDir = root / "rigs";
    std::string error;
    const std::unique_ptr<GameHost> host = GameHost::Create(std::move(config), error);
    ASSERT_TRUE(host) << error;
    LogCapture log;
    EXPECT_TRUE(host->Director().Open("2")) << c.what << ": a sound level opens";
    EXPECT_FALSE(host->Director().Open("1")) << c.what << ": the game refuses it too";
    EXPECT_EQ(host->Director().ActiveSceneName(), "2") << c.what << ": and stays where it was";
    int said = 0;
    for (const std::string& line : log.Lines()) {
      // rfind with position 0 matches only at the start of the line, so this keeps the scene lines
      // that carry the expected problem.
      if (line.rfind("SCENE: ", 0) != 0 || line.find(c.says) == std::string::npos) continue;
      ++said;
      // Skips the 7 characters of "SCENE: ". The added newline makes the check's line end where
      // the game's does, so a longer line that merely begins the same fails.
      EXPECT_NE(checked.find(line.substr(7) + "\n"), std::string::npos)
          << c.what << ": the game's line is the check's: " << line << "\ncheck:\n"
          << checked;
    }
    // Also catches the case where no line matched, in which the comparison in the loop never ran.
    EXPECT_EQ(said, 1) << c.what << ": the game says why once";
  }
}

}  // namespace
}  // namespace prank
