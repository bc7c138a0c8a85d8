// A level whose scene is missing or broken never costs the player progress: NEXT from the level
// before it says so on the finish screen and keeps the progress, --level refuses it without
// storing it, and the next start opens the level the player had reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/game_ui_script.h"
#include "game/game_report.h"
#include "game/register_game_types.h"
#include "game/start_level.h"
#include "platform/app/drivers/headless_driver.h"
#include "platform/app/host/game_host.h"
#include "platform/services/log.h"
#include "platform/ui/widgets.h"
#include "settings/settings_keys.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = PRANK_SOURCE_DIR;

// The shipped scenes with level 5's scene spoiled (none: removed), and a data folder.
class SpoiledLevel5 {
 public:
  explicit SpoiledLevel5(const char* spoiled) {
    fs::copy(kSource / "assets" / "scenes", dir_ / "scenes", fs::copy_options::recursive);
    fs::remove(dir_ / "scenes" / "5.json");
    if (spoiled) test::WriteText(dir_ / "scenes" / "5.json", spoiled);
    RegisterGameTypes();
  }
  // A host over those scenes and the data folder, as a start of the game makes it.
  std::unique_ptr<GameHost> Start() const {
    HostConfig config;
    config.dataDir = (dir_ / "data").string();
    config.sceneDir = dir_ / "scenes";
    config.rigDir = kSource / "assets" / "rigs";
    std::string error;
    std::unique_ptr<GameHost> host = GameHost::Create(std::move(config), error);
    EXPECT_TRUE(host) << error;
    return host;
  }

 private:
  test::TempDir dir_;
};

std::string FinishText() {
  const GameUIScript* ui = GameUIScript::Instance();
  const SceneObject* label = ui ? ui->finishDesc.Get() : nullptr;
  const TextLabel* text = label ? label->GetComponent<TextLabel>() : nullptr;
  return text ? text->text : "";
}

TEST(LevelTable, ALevelThatCannotOpenKeepsTheProgressBeforeIt) {
  struct Case {
    const char* what;
    const char* scene5;  // the spoiled scene file (null: none)
  };
  for (const Case c :
       {Case{"level 5 missing", nullptr}, Case{"level 5 broken", "{\"objects\": 7}"}}) {
    LogCapture log;
    const SpoiledLevel5 folder(c.scene5);
    {
      std::unique_ptr<GameHost> host = folder.Start();
      ASSERT_TRUE(host && OpenStartLevel(*host, 4)) << c.what << ": level 4 opens";
      GameHooks hooks;
      hooks.findWidget = [](Scene& s, std::string_view n) { return FindWidget(s, n); };
      Options o;
      o.inputFile = (kSource / "tests/game/level4/win-next.txt").string();
      o.seconds = 47.0;
      ASSERT_EQ(RunHeadless(*host, o, hooks), 0) << c.what << ": the win and NEXT play";
      EXPECT_TRUE(log.Contains("Try to load next scene #5")) << c.what << ": NEXT was pressed";
      EXPECT_EQ(host->Director().ActiveSceneName(), "4") << c.what << ": level 4 stays open";
      EXPECT_EQ(host->Prefs().GetInt(settings::kLevel), 4) << c.what << ": the progress is kept";
      const nlohmann::json report = GameReport(*host, {});
      EXPECT_TRUE(report["screens"]["finish"]) << c.what << ": the finish screen is back";
      EXPECT_EQ(FinishText(), "NEXT PRANK\nWILL NOT OPEN") << c.what << ": saying why";

      EXPECT_FALSE(OpenStartLevel(*host, 5)) << c.what << ": --level 5 fails";
      EXPECT_EQ(host->Prefs().GetInt(settings::kLevel), 4) << c.what << ": and stores nothing";
    }
    std::unique_ptr<GameHost> again = folder.Start();
    ASSERT_TRUE(again && OpenStartLevel(*again, 0)) << c.what << ": the next start";
    EXPECT_EQ(again->Director().ActiveSceneName(), "4") << c.what << ": opens level 4 again";
  }
}

}  // namespace
}  // namespace prank
