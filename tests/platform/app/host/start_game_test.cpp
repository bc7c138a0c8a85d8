// StartGame: the engine opens the first scene of a run only through the game's hook, with the
// --level number as given, and stops cleanly when the game gives none or it fails.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/app/host/game_host.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

TEST(StartGame, TheGameOpensTheFirstScene) {
  struct Case {
    const char* what;
    bool withHook;
    bool hookOpens;
    bool started;
  };
  for (const Case c :
       {Case{"a hook that opens", true, true, true}, Case{"a hook that fails", true, false, false},
        Case{"no hook", false, false, false}}) {
    test::TempDir dir;
    HostConfig config;
    config.dataDir = (dir / "data").string();
    config.sceneDir = dir.Path();
    std::optional<int> asked;
    GameHooks hooks;
    if (c.withHook) {
      hooks.openStartScene = [&asked, &c](GameHost&, int level) {
        asked = level;
        return c.hookOpens;
      };
    }
    const std::unique_ptr<GameHost> host = StartGame(std::move(config), hooks, 7);
    EXPECT_EQ(host != nullptr, c.started) << c.what;
    if (c.withHook) {
      EXPECT_EQ(asked, std::optional<int>(7)) << c.what << ": the hook gets the --level number";
    }
  }
}

TEST(StartGame, TheGamePreparesItsScenesBeforeTheFirstOpens) {
  test::TempDir dir;
  HostConfig config;
  config.dataDir = (dir / "data").string();
  config.sceneDir = dir.Path();
  std::vector<std::string> calls;
  GameHooks hooks;
  hooks.prepareScenes = [&calls] { calls.push_back("prepare"); };
  hooks.openStartScene = [&calls](GameHost&, int) {
    calls.push_back("open");
    return true;
  };
  EXPECT_TRUE(StartGame(std::move(config), hooks, 0)) << "the game starts";
  EXPECT_EQ(calls, (std::vector<std::string>{"prepare", "open"}))
      << "the scene types are made known once, before the first scene opens";
}

}  // namespace
}  // namespace prank
