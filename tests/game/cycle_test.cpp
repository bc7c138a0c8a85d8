// The whole cycle of the game, headless, from a fresh data folder: every level won through its own
// tests/game/levelN/win.txt and left with NEXT, from level 1 to level 11 and on to level 1 again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/game_report.h"
#include "levels/level_table.h"
#include "platform/app/drivers/headless_driver.h"
#include "platform/app/input/input_script.h"
#include "platform/services/log.h"
#include "platform/ui/widgets.h"
#include "support/shipped_level.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = PRANK_SOURCE_DIR;
// One frame at 60 per second: both the step of the frames run by hand in Next() and the length of
// its one-tap replay.
constexpr float kDt = 1.0f / 60.0f;

fs::path WinScript(int level) {
  return kSource / "tests" / "game" / ("level" + std::to_string(level)) / "win.txt";
}

fs::path SceneFile(int level) {
  return kSource / "assets" / "scenes" / (std::to_string(level) + ".json");
}

// The levels whose scene or win script is not in the tree yet, as "2 (scene, win.txt), 5 (...)".
std::string MissingLevels() {
  std::string missing;
  for (int level = 1; level <= NumberOfLevels(); ++level) {
    std::string what;
    if (!fs::exists(SceneFile(level))) what = "scene";
    // The separator goes in only when the scene is missing too: "scene, win.txt" for both, plain
    // "win.txt" for the script alone.
    if (!fs::exists(WinScript(level))) what += what.empty() ? "win.txt" : ", win.txt";
    if (what.empty()) continue;
    missing += (missing.empty() ? "" : ", ") + std::to_string(level) + " (" + what + ")";
  }
  return missing;
}

// The (status, label) pairs of the analytics log in the data folder, in order.
std::vector<std::string> AnalyticsLog(const fs::path& dataDir) {
  std::vector<std::string> out;
  // If the log was never written the stream fails to open and the loop body never runs, so the
  // result is an empty list and the caller's comparison fails with both lists printed.
  std::ifstream in(dataDir / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    const nlohmann::json e = nlohmann::json::parse(line);
    out.push_back(e["status"].get<std::string>() + " " + e["label"].get<std::string>());
  }
  return out;
}

// One host and one data folder serve the whole test, so the stored level, the pass count and the
// analytics log carry over from each level to the next.
class GameCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    hooks_.report = [this](GameHost& h) { return GameReport(h, log_.Lines()); };
    hooks_.findWidget = [](Scene& s, std::string_view n) { return FindWidget(s, n); };
  }

  // Plays the level's win script on the open scene, to the finish screen.
  ::testing::AssertionResult Win(int level) {
    InputScript script;
    std::string error;
    // Parsed here only to learn when its last event falls; the replay itself is given the path in
    // inputFile.
    if (!LoadInputScript(WinScript(level).string(), script, error)) {
      return ::testing::AssertionFailure() << error;
    }
    Options o;
    o.headless = true;
    o.inputFile = WinScript(level).string();
    // Five seconds past the last event leave time for the finish screen to come up: a last event
    // at 20 s makes a 25 s run, an empty script a 5 s one.
    o.seconds = (script.events.empty() ? 0.0 : script.events.back().time) + 5.0;
    if (RunHeadless(level_.Host(), o, hooks_) != 0) {
      return ::testing::AssertionFailure() << "the replay of level " << level << " did not run";
    }
    // Read after the run, so the finish screen has to be showing at its end; having appeared at
    // some earlier moment is not enough. Next() relies on this for its tap.
    const nlohmann::json report = GameReport(level_.Host(), log_.Lines());
    if (!report["screens"]["finish"].get<bool>()) {
      return ::testing::AssertionFailure()
             << "level " << level << " ends without its finish screen: " << report.dump();
    }
    return ::testing::AssertionSuccess();
  }

  // Taps NEXT and runs frames until another scene has opened (at most 3 s).
  ::testing::AssertionResult Next() {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before RunHeadless reads it.
    std::ofstream(temp_ / "next.txt") << "0 tap finishButton\n";
    Options o;
    o.headless = true;
    o.inputFile = (temp_ / "next.txt").string();
    o.seconds = kDt;
    GameHost& host = level_.Host();
    const std::string from = host.Director().ActiveSceneName();
    // Taken before the tap, since the replay may already change the scene. The pointer is only
    // compared, never dereferenced, because the old scene may be gone by then.
    const Scene* was = host.Director().Current();
    if (RunHeadless(host, o, hooks_) != 0) return ::testing::AssertionFailure() << "no tap";
    // 180 frames of 1/60 s make the 3 s limit; the loop ends at the first frame that brings
    // another scene.
    for (int frame = 0; frame < 180 && host.Director().Current() == was; ++frame) {
      host.Frame(kDt);
    }
    if (host.Director().Current() == was) {
      return ::testing::AssertionFailure() << "NEXT on level " << from << " opened no scene";
    }
    return ::testing::AssertionSuccess();
  }

  LogCapture log_;
  GameHooks hooks_;
  test::ShippedLevel level_;
  test::TempDir temp_;
};

TEST_F(GameCycle, ElevenLevelsWonInTurnLeadBackToLevel1AsPrank12) {
  const std::string missing = MissingLevels();
  if (!missing.empty()) GTEST_SKIP() << "not every level is in the tree yet; missing: " << missing;

  ASSERT_TRUE(level_.Open(0)) << "a fresh data folder opens the stored level";
  std::vector<std::string> expected;
  for (int level = 1; level <= NumberOfLevels(); ++level) {
    // Checks where the previous NEXT led, and on the first pass that a fresh folder starts at
    // level 1. A wrong level stops the test here, before another level's script is played on it.
    ASSERT_EQ(level_.Host().Director().ActiveSceneName(), std::to_string(level))
        << "level " << level << " is the one open";
    ASSERT_TRUE(Win(level));
    ASSERT_TRUE(Next());
    // Both entries are added once the level is won and left, in the order the log should hold
    // them.
    expected.push_back("start " + std::to_string(level));
    expected.push_back("complete " + std::to_string(level));
  }

  GameHost& host = level_.Host();
  EXPECT_EQ(host.Director().ActiveSceneName(), "1") << "after level 11 the game starts over";
  EXPECT_EQ(host.Prefs().GetInt("Level"), 1) << "the stored level is 1 again";
  EXPECT_EQ(host.Prefs().GetInt("Krug"), 1) << "one pass counted";
  host.Frame(kDt);
  const SceneObject* label = FindWidget(*host.Director().Current(), "levelDesc");
  ASSERT_NE(label, nullptr) << "the level label";
  // Eleven pranks in the first pass, so level 1 comes round as 11 + 1 = 12.
  EXPECT_EQ(label->GetComponent<TextLabel>()->text, "PRANK #12")
      << "the first level of the second pass is prank 12";
  // Level 1 is opened again but not won, so it adds a start without a complete: 2 * 11 + 1 = 23
  // entries for eleven levels. The lists are compared whole, so a repeated, lost or misplaced
  // event fails.
  expected.push_back("start 1");
  EXPECT_EQ(AnalyticsLog(level_.DataDir()), expected)
      << "a start and a complete for each of the eleven levels, in order, then level 1's start";
}

}  // namespace
}  // namespace prank
