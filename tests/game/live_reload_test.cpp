// Live reload on a copy of the shipped scenes: a broken scene file is refused with the check's
// lines and the running level goes on; a sound one rebuilds the level from disk; writing a file
// is noticed.
#include "platform/app/host/live_reload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/player_script.h"
#include "game/register_game_types.h"
#include "game/start_level.h"
#include "platform/app/host/game_host.h"
#include "platform/scenefile/scene_check.h"
#include "platform/services/log.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = PRANK_SOURCE_DIR;

// The steps share one LiveReload and one file on disk, so their order matters: each write is
// followed by Changed() before Reload() is asked for, and each check reads the file as the latest
// write left it.
TEST(LiveReload, KeepsTheRunningLevelForABrokenFileAndRebuildsItFromASoundOne) {
  const test::TempDir dir;
  // The test rewrites a scene file, so it works on a copy; the rigs are only read and come from
  // the source tree.
  fs::copy(kSource / "assets/scenes", dir / "scenes", fs::copy_options::recursive);
  RegisterGameTypes();
  HostConfig config = ShippedGameConfig((dir / "data").string(), {1080.0f, 1920.0f});
  config.sceneDir = dir / "scenes";
  config.rigDir = kSource / "assets/rigs";
  std::string error;
  std::unique_ptr<GameHost> host = GameHost::Create(std::move(config), error);
  ASSERT_TRUE(host) << error;
  ASSERT_TRUE(OpenStartLevel(*host, 1)) << "level 1 opens from the copy";
  for (int i = 0; i < 30; ++i) host->Frame(1.0f / 60.0f);
  LogCapture log;
  LiveReload reload(*host);
  EXPECT_FALSE(reload.Changed()) << "the first look only takes note of the files";

  const fs::path file = dir / "scenes/1.json";
  const std::string sound = test::ReadText(file);
  // This must match the file to the letter, line break and indent included, since it is searched
  // for as plain text. The assertion below also guards the replace calls: std::string::replace
  // throws when given npos.
  const std::string start =
      "\"prefab\": \"player\",\n      \"transform\": {\"position\": [-1.8, 0, -4.2]}";
  ASSERT_NE(sound.find(start), std::string::npos) << "level 1 places its prankster";
  std::string broken = sound;
  // Only the prefab's name goes wrong. The text keeps its JSON form, so the refusal has to come
  // from looking up the prefab and not from parsing.
  broken.replace(broken.find(start), start.size(),
                 "\"prefab\": \"no-such-prefab\", \"transform\": {\"position\": [-1.8, 0, -4.2]}");
  test::WriteText(file, broken);
  EXPECT_TRUE(reload.Changed()) << "writing the scene file is noticed";
  const Scene* running = host->Director().Current();
  EXPECT_FALSE(reload.Reload()) << "the broken file is refused";
  // CheckSceneFile reads the file again, so this comparison has to come before the sound text is
  // written.
  EXPECT_EQ(reload.Problems(), CheckSceneFile(file)) << "with the lines the check prints";
  ASSERT_FALSE(reload.Problems().empty()) << "at least one";
  EXPECT_NE(reload.Problems()[0].find("no-such-prefab"), std::string::npos)
      << "naming what is wrong: " << reload.Problems()[0];
  EXPECT_TRUE(log.Contains("RELOAD: " + reload.Problems()[0])) << "the log has them too";
  EXPECT_EQ(host->Director().Current(), running) << "the running level is kept";
  const double before = host->Director().GameTime();
  host->Frame(1.0f / 60.0f);
  EXPECT_GT(host->Director().GameTime(), before) << "and goes on";

  // Built from the sound text, where the search still finds its match. The prankster moves from x
  // -1.8, z -4.2 to x -1.0, z -3.5, far beyond the 0.001 tolerance below, so a level left as it
  // was would fail.
  std::string moved = sound;
  moved.replace(moved.find(start), start.size(),
                "\"prefab\": \"player\", \"transform\": {\"position\": [-1.0, 0, -3.5]}");
  test::WriteText(file, moved);
  EXPECT_TRUE(reload.Changed()) << "the fix is noticed";
  EXPECT_FALSE(reload.Changed()) << "once";
  ASSERT_TRUE(reload.Reload()) << "the sound file rebuilds the level";
  EXPECT_TRUE(reload.Problems().empty()) << "without problems";
  EXPECT_EQ(host->Director().Current()->Name(), "1") << "the same level";
  const Vec3 p = PlayerScript::Instance()->Object().Position();
  EXPECT_NEAR(p.x, -1.0f, 1e-3f) << "the prankster starts where the file now puts it";
  EXPECT_NEAR(p.z, -3.5f, 1e-3f) << "the prankster starts where the file now puts it";
}

}  // namespace
}  // namespace prank
