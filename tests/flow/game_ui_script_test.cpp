/*
 * Opens levels through a LevelFixture with chosen preferences and checks the game's screen layer:
 * the defaults written at level start, the widgets that slide in and out, the buttons, and the
 * step to the next level. Stored keys decide much of what is seen, so tests put them in place
 * before Open and read them again after the action. Buttons are tapped with Click once their slide
 * is over, or the handler is called directly and a frame run so that a scene change takes place.
 * Labels, widget positions, recorded feedback and analytics events then show the result.
 */
#include "flow/game_ui_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "flow/controller_script.h"
#include "levels/level_table.h"
#include "platform/services/log.h"
#include "platform/store/file_prefs_store.h"
#include "platform/ui/widgets.h"
#include "settings/settings_keys.h"
#include "support/level_fixture.h"
#include "support/temp_dir.h"
#include "support/vec_checks.h"

namespace prank::test {
namespace {

// The game's number of levels, and the last level's number.
const int kLevels = NumberOfLevels();

void ExpectAt(const SceneObject& o, Vec3 p, const std::string& what, float tol = 0.01f) {
  ExpectNear(o.LocalPosition(), p, tol, what);
}

// The object must carry a TextLabel, since the component pointer is used unchecked. The reference
// points into the widget and is meant for use at once, not for keeping across a scene change.
const std::string& LabelText(const SceneObject& o) {
  return o.GetComponent<TextLabel>()->text;
}

// Writes all five keys, so the level opens as a later run and not as a first one. It has to be
// called before Open; a key that a test wants to be odd, such as the level count, is overwritten
// after this call.
void Store(LevelFixture& level, std::int32_t lvl, std::int32_t krug, std::int32_t music = 1,
           std::int32_t vibrate = 1) {
  level.prefs.SetInt(settings::kLevelCount, kLevels);
  level.prefs.SetInt(settings::kKrug, krug);
  level.prefs.SetInt(settings::kLevel, lvl);
  level.prefs.SetInt(settings::kMusic, music);
  level.prefs.SetInt(settings::kVibrate, vibrate);
}

std::vector<std::string> Statuses(const RecordingAnalytics& a) {
  std::vector<std::string> out;
  for (const auto& e : a.events) {
    const char* status = e.status == ProgressionStatus::Start      ? "start"
                         : e.status == ProgressionStatus::Complete ? "complete"
                                                                   : "fail";
    // The brackets matter: status is a plain character pointer, and adding the std::string made
    // inside them is what gives a string. The result reads like "start 1".
    out.push_back(status + (" " + e.label));
  }
  return out;
}

// ---- Level start ----

TEST(GameUiStart, FirstRunWritesTheDefaultsAndShowsPrankOne) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  const std::map<std::string, std::int32_t> expected{
      {"LevelCount", kLevels}, {"Krug", 0}, {"Level", 1}, {"Music", 1}, {"Vibrate", 1}};
  // The whole map is compared, so an extra key fails the test as surely as a missing one.
  EXPECT_EQ(level.prefs.All(), expected) << "the five first-run defaults";
  EXPECT_EQ(LabelText(level.Obj("Interface/LevelDesc")), "PRANK #1") << "the level label";
  EXPECT_EQ(level.analytics.initializeCount, 1) << "analytics initialised at level start";
  EXPECT_EQ(Statuses(level.analytics), std::vector<std::string>{"start 1"})
      << "the start event carries the stored level";
}

TEST(GameUiStart, LaterRunsKeepTheStoredKeysAndFillOnlyTheMissingOnes) {
  // Stored values are kept as they are, even unusual ones such as "Vibrate" 7. The second and
  // third cases show that missing keys are filled one by one: losing the level count does not send
  // "Krug" or "Level" back to their defaults.
  struct Case {
    const char* what;
    std::map<std::string, std::int32_t> stored;
    std::map<std::string, std::int32_t> expected;
  };
  const Case cases[] = {
      {"all five stored",
       {{"LevelCount", kLevels}, {"Krug", 3}, {"Level", 5}, {"Music", 0}, {"Vibrate", 7}},
       {{"LevelCount", kLevels}, {"Krug", 3}, {"Level", 5}, {"Music", 0}, {"Vibrate", 7}}},
      {"the level count lost",
       {{"Krug", 2}, {"Level", 5}, {"Music", 0}, {"Vibrate", 0}},
       {{"LevelCount", kLevels}, {"Krug", 2}, {"Level", 5}, {"Music", 0}, {"Vibrate", 0}}},
      {"only the level kept",
       {{"Level", 5}},
       {{"LevelCount", kLevels}, {"Krug", 0}, {"Level", 5}, {"Music", 1}, {"Vibrate", 1}}},
  };
  for (const Case& c : cases) {
    LevelFixture level;
    for (const auto& [key, value] : c.stored) level.prefs.SetInt(key, value);
    ASSERT_TRUE(level.Open("5")) << c.what;
    EXPECT_EQ(level.prefs.All(), c.expected) << c.what;
  }
}

// The number of levels is the game's: a stored one that disagrees is set right, and said so,
// before it can steer NEXT.
TEST(GameUiStart, AStoredLevelCountIsTheGamesOwn) {
  struct Case {
    std::int32_t stored;
    std::int32_t from;      // the level NEXT is pressed in
    std::string nextScene;  // and the scene it opens
  };
  // In the first two cases a wrong count would change where NEXT leads. With 3 stored, level 3
  // would look like the last and wrap to 1, yet level 4 must open; with kLevels + 9 stored, the
  // last level would look for a successor instead of wrapping to 1.
  for (const Case& c : {Case{3, 3, "4"}, Case{kLevels + 9, kLevels, "1"}, Case{0, 5, "6"},
                        Case{-1, kLevels, "1"}}) {
    LevelFixture level;
    Store(level, c.from, 0);
    level.prefs.SetInt(settings::kLevelCount, c.stored);
    LogCapture log;
    ASSERT_TRUE(level.Open(std::to_string(c.from))) << c.stored;
    EXPECT_EQ(level.prefs.GetInt(settings::kLevelCount), kLevels) << "stored " << c.stored;
    const std::string count = std::to_string(kLevels);
    const std::string line = "PREFS: the stored LevelCount " + std::to_string(c.stored) +
                             " is not the game's " + count + " levels; it is set to " + count;
    EXPECT_TRUE(log.Contains(line)) << "stored " << c.stored << ": " << line;
    level.Ui().LoadSc();
    level.Frames(1);
    EXPECT_EQ(level.director.ActiveSceneName(), c.nextScene)
        << "stored " << c.stored << ": NEXT in level " << c.from;
  }
}

TEST(GameUiStart, ALevelChosenBeforeTheFirstRunIsKept) {
  LevelFixture level;
  level.prefs.SetInt(settings::kLevel, 6);
  // Scene "1" is opened although level 6 is stored, which separates the two: the label and the key
  // follow the stored level, not the name of the open scene.
  ASSERT_TRUE(level.Open("1"));
  EXPECT_EQ(level.prefs.GetInt(settings::kLevel), 6)
      << "the chosen level survives the first-run defaults";
  EXPECT_EQ(level.prefs.GetInt(settings::kLevelCount), kLevels) << "the other defaults are written";
  EXPECT_EQ(LabelText(level.Obj("Interface/LevelDesc")), "PRANK #6") << "and the label shows it";
}

TEST(GameUiStart, WidgetsWaitOffScreenAndTheLabelSlidesIn) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  GameUIScript& ui = level.Ui();
  EXPECT_TRUE(ui.isGame) << "the stick is live";
  EXPECT_FALSE(ui.inSettings) << "the settings start closed";
  struct Parked {
    const char* path;
    Vec3 at;
  };
  // These places hold just after opening, so the check must come before the first Seconds call.
  // The level label and the settings button then travel 1000 units down, 1800 to 800 and 1850 to
  // 850, while the game-over label stays put.
  for (const Parked& p : {Parked{"Interface/LevelDesc", {0.0f, 1800.0f, 0.0f}},
                          Parked{"Interface/GoDesc", {0.0f, 2300.0f, 0.0f}},
                          Parked{"Interface/GoButton", {0.0f, -1300.0f, 0.0f}},
                          Parked{"Interface/StartPrankButton", {0.0f, -1600.0f, 0.0f}},
                          Parked{"Interface/PrankButton", {0.0f, -1750.0f, 0.0f}},
                          Parked{"Interface/FinishDesc", {0.0f, 2300.0f, 0.0f}},
                          Parked{"Interface/FinishButton", {0.0f, -2400.0f, 0.0f}},
                          Parked{"Interface/SettingButton", {450.0f, 1850.0f, 0.0f}},
                          Parked{"Interface/SettingPanel", {0.0f, 2100.0f, 0.0f}}}) {
    ExpectAt(level.Obj(p.path), p.at, std::string(p.path) + " parked");
  }
  EXPECT_TRUE(level.Obj("Interface/LevelDesc").ActiveSelf()) << "the level label is shown";
  EXPECT_FALSE(level.Obj("Interface/FinishPanel").ActiveSelf()) << "the finish panel is hidden";
  // A copy of the colour, taken before any further time passes. Red, green and blue are the
  // authored values and only alpha is 0; the finish screen later raises alpha and leaves the
  // authored red as it was.
  const Rgba c = level.Obj("Interface/FinishImage").GetComponent<ImageWidget>()->color;
  EXPECT_EQ(c, (Rgba{0.1f, 0.2f, 0.3f, 0.0f})) << "the finish image starts clear in its own colour";
  level.Seconds(1.05f);
  ExpectAt(level.Obj("Interface/LevelDesc"), {0.0f, 800.0f, 0.0f}, "the label slides home in 1 s");
  ExpectAt(level.Obj("Interface/SettingButton"), {450.0f, 850.0f, 0.0f},
           "the settings button slides home in 1 s");
  ExpectAt(level.Obj("Interface/GoDesc"), {0.0f, 2300.0f, 0.0f}, "the game-over label waits");
}

TEST(GameUiStart, ShownPrankNumberCountsOnAcrossPasses) {
  struct Case {
    std::int32_t level, krug, shown;
  };
  // The shown number is level + krug * kLevels. Level 3 in pass 1 shows 3 + kLevels, and the last
  // level in pass 2 shows kLevels + 2 * kLevels = 3 * kLevels.
  for (const Case c :
       {Case{1, 0, 1}, Case{3, 0, 3}, Case{3, 1, 3 + kLevels}, Case{kLevels, 2, 3 * kLevels}}) {
    LevelFixture level;
    Store(level, c.level, c.krug);
    ASSERT_TRUE(level.Open(std::to_string(c.level)));
    const std::string n = std::to_string(c.shown);
    SceneObject& desc = level.Obj("Interface/LevelDesc");
    SceneObject& finish = level.Obj("Interface/FinishDesc");
    EXPECT_EQ(LabelText(desc), "PRANK #" + n) << "level " << c.level << " pass " << c.krug;
    EXPECT_EQ(LabelText(*desc.Child(0)), LabelText(desc)) << "the first child repeats the label";
    EXPECT_EQ(LabelText(finish), "PRANK #" + n + "\nCOMPLETED") << "the finish label";
    EXPECT_EQ(LabelText(*finish.Child(0)), LabelText(finish)) << "and its first child";
    EXPECT_EQ(level.analytics.events.back().label, std::to_string(c.level))
        << "analytics carry the stored level, never the shown number";
  }
}

// ---- Screens and buttons ----

TEST(GameUiScreens, FinishScreenDimsInAndTheNextButtonLeaves) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  level.Seconds(1.0f);
  GameUIScript& ui = level.Ui();
  ImageWidget& image = *level.Obj("Interface/FinishImage").GetComponent<ImageWidget>();
  ui.ShowFinishUI();
  EXPECT_EQ(Statuses(level.analytics).back(), "complete 1") << "the complete event";
  EXPECT_TRUE(level.Obj("Interface/FinishPanel").ActiveSelf()) << "the panel shows";
  level.Seconds(0.6f);
  EXPECT_NEAR(image.color.a, 0.7f, 0.015f) << "the image dims to 0.7 in half a second";
  EXPECT_EQ(image.color.r, 0.1f) << "its colour channels stay as authored";
  ExpectAt(level.Obj("Interface/FinishDesc"), {0.0f, 300.0f, 0.0f}, "finish label in");
  ExpectAt(level.Obj("Interface/FinishButton"), {0.0f, -400.0f, 0.0f}, "next button in");
  level.Seconds(0.5f);
  ExpectAt(level.Obj("Interface/LevelDesc"), {0.0f, 2800.0f, 0.0f}, "level label away in 1 s");

  LogCapture log;
  ASSERT_TRUE(level.Click("Interface/FinishButton"));
  EXPECT_EQ(level.haptics.impulses, std::vector<HapticImpulse>{HapticImpulse::Light})
      << "a light impulse";
  EXPECT_EQ(level.Sounds().back(), "click") << "the click sound";
  level.Seconds(0.55f);
  EXPECT_NEAR(image.color.a, 0.0f, 0.011f) << "the image clears in 0.3 s";
  ExpectAt(level.Obj("Interface/FinishDesc"), {0.0f, 2300.0f, 0.0f}, "finish label away");
  ExpectAt(level.Obj("Interface/FinishButton"), {0.0f, -2400.0f, 0.0f}, "next button away");
  EXPECT_EQ(level.director.ActiveSceneName(), "1") << "still on the finished level";

  level.Seconds(0.5f);  // 1.05 s after the press
  // The times add up from the press: 0.55 + 0.5 = 1.05 s, just short of the 1.1 s at which LoadSc
  // runs, and another 0.1 s passes it. The stored level is the witness, because LoadSc changes it
  // as well as the scene.
  EXPECT_EQ(level.prefs.GetInt(settings::kLevel), 1) << "LoadSc has not run yet";
  level.Seconds(0.1f);
  EXPECT_EQ(level.director.ActiveSceneName(), "2") << "1.1 s after the press the next level";
  EXPECT_EQ(level.prefs.GetInt(settings::kLevel), 2) << "and its number is stored";
  EXPECT_TRUE(log.Contains("LoadSc() level 1 < " + std::to_string(kLevels)))
      << "the progression line";
  EXPECT_TRUE(log.Contains("Try to load next scene #2")) << "the next-scene line";
}

TEST(GameUiScreens, LoadScStepsAndWraps) {
  struct Case {
    std::int32_t from;
    std::int32_t krug;
    std::string scene;
    std::int32_t level, krugAfter;
    std::vector<std::string> lines;
    std::string shown;
  };
  const std::string last = std::to_string(kLevels);
  const std::string beforeLast = std::to_string(kLevels - 1);
  // The progress line appears in both branches, so at the last level it reads "level N < N" with
  // equal numbers and is followed by the reset. A wrap sets the level to 1 and raises "Krug" by
  // one, which is why the shown number continues at 1 + kLevels.
  for (const Case& c :
       {Case{kLevels - 1,
             0,
             last,
             kLevels,
             0,
             {"LoadSc() level " + beforeLast + " < " + last, "Try to load next scene #" + last},
             last},
        Case{kLevels,
             0,
             "1",
             1,
             1,
             {"LoadSc() level " + last + " < " + last, "Level is set back to 1"},
             std::to_string(1 + kLevels)},
        Case{kLevels,
             1,
             "1",
             1,
             2,
             {"LoadSc() level " + last + " < " + last, "Level is set back to 1"},
             std::to_string(1 + 2 * kLevels)}}) {
    LevelFixture level;
    Store(level, c.from, c.krug);
    ASSERT_TRUE(level.Open(std::to_string(c.from)));
    LogCapture log;
    level.Ui().LoadSc();
    // The scene change takes effect by this frame, and what is looked up afterwards belongs to the
    // new scene.
    level.Frames(1);
    EXPECT_EQ(level.director.ActiveSceneName(), c.scene) << "from " << c.from;
    EXPECT_EQ(level.prefs.GetInt(settings::kLevel), c.level) << "from " << c.from;
    EXPECT_EQ(level.prefs.GetInt(settings::kKrug), c.krugAfter) << "from " << c.from;
    for (const auto& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(LabelText(level.Obj("Interface/LevelDesc")), "PRANK #" + c.shown)
        << "the new scene's label";
    EXPECT_EQ(level.analytics.events.back().label, std::to_string(c.level))
        << "the new scene's start event carries the stored level";
    EXPECT_EQ(level.prefs.GetInt(settings::kLevelCount), kLevels)
        << "\"LevelCount\" is never rewritten";
  }
}

// Every prefs file that was ever in place on disk: what a crash at any moment leaves behind.
class FilesOnDisk : public PrefsFileSystem {
 public:
  // One entry for each prefs file put in place, in order, holding the values parsed from it. The
  // number of entries is thus the number of completed writes.
  std::vector<std::map<std::string, std::int32_t>> placed;
  std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    std::string text, reason;
    bool missing = false;
    // The source is read before the base class renames it, because afterwards nothing is left
    // under that path. The text is recorded only if the rename reports no failure and the target
    // is prefs.json, so files moved to other names are not counted.
    ReadAll(from, text, missing);
    const std::string failure = PrefsFileSystem::Rename(from, to);
    if (failure.empty() && to.filename() == "prefs.json") {
      const ParsedPrefs parsed = ParsePrefsText(text);
      placed.emplace_back(parsed.values.begin(), parsed.values.end());
    }
    return failure;
  }
};

TEST(GameUiScreens, AChangeOfSeveralKeysReachesTheDiskInOneWrite) {
  const TempDir dir;
  auto files = std::make_shared<FilesOnDisk>();
  FilePrefsStore store(dir.Path(), files);
  LevelFixture level;
  // The fixture's own store is replaced before Open, so the first-run defaults already go through
  // the file. The store is declared before the level and therefore outlives it.
  level.services.prefs = &store;
  ASSERT_TRUE(level.Open(std::to_string(kLevels)));
  ASSERT_EQ(files->placed.size(), 1u) << "the first run's five defaults: one file";
  EXPECT_EQ(files->placed[0].size(), 5u) << "which holds all five";

  store.SetInt(settings::kLevel, kLevels);
  store.SetInt(settings::kKrug, 4);
  // The two values above may have been written to disk on their own; clearing the list leaves only
  // what LoadSc writes.
  files->placed.clear();
  level.Ui().LoadSc();
  level.Frames(1);
  ASSERT_EQ(level.director.ActiveSceneName(), "1") << "the wrap opened level 1";
  // Two separate writes would leave a moment in which the file disagrees with itself, such as
  // level 1 with the old pass count of 4. A crash there would lose a whole pass from the shown
  // number, so both keys must arrive in one file.
  ASSERT_EQ(files->placed.size(), 1u) << "the wrap: one file";
  EXPECT_EQ(files->placed[0].at("Level"), 1) << "back at level 1";
  EXPECT_EQ(files->placed[0].at("Krug"), 5) << "with the pass counted in the same file";
}

TEST(GameUiScreens, TwoLoadsInOneFrameAdvanceOnce) {
  LevelFixture level;
  Store(level, 4, 0);
  ASSERT_TRUE(level.Open("4"));
  level.Ui().LoadSc();
  // The second call comes before any frame has run, while the change to the next scene is still
  // pending. It must not step again, or 4 would become 6.
  level.Ui().LoadSc();
  level.Frames(1);
  EXPECT_EQ(level.prefs.GetInt(settings::kLevel), 5) << "a double press must not skip a level";
  EXPECT_EQ(level.director.ActiveSceneName(), "5") << "the next level opens";
}

TEST(GameUiScreens, GameOverReloadsTheOpenSceneRetryTheStoredOne) {
  LevelFixture level;
  Store(level, 7, 0);
  // The open scene and the stored level differ, 4 against 7, so that the two ways of starting
  // again can be told apart: game over returns to 4, retry goes to 7.
  ASSERT_TRUE(level.Open("4"));
  GameUIScript* first = &level.Ui();
  EXPECT_FALSE(level.Click("Interface/GoButton")) << "the game-over button waits off-screen";
  first->ShowGameOverScreen();
  level.Seconds(1.05f);
  ASSERT_TRUE(level.Click("Interface/GoButton")) << "tap it once it is in";
  EXPECT_EQ(level.haptics.impulses, std::vector<HapticImpulse>{HapticImpulse::Light})
      << "a light impulse";
  EXPECT_EQ(level.Sounds().back(), "click") << "the click sound";
  EXPECT_EQ(level.director.ActiveSceneName(), "4") << "the open scene again, whatever Level";
  EXPECT_NE(&level.Ui(), first) << "a fresh scene was built";
  EXPECT_EQ(level.prefs.GetInt(settings::kLevel), 7) << "a failure never changes a key";

  // The recorders belong to the fixture and outlive the scene, so the game-over tap is still in
  // them and has to be cleared before retry can be shown to add nothing.
  level.haptics.impulses.clear();
  level.audio.played.clear();
  level.Seconds(1.05f);  // the settings button slides in
  ASSERT_TRUE(level.Click("Interface/SettingButton"));
  level.Seconds(0.55f);
  ASSERT_TRUE(level.Click("Interface/SettingPanel/RetryButton"));
  EXPECT_TRUE(level.haptics.impulses.empty()) << "retry gives no impulse";
  EXPECT_TRUE(level.Sounds().empty()) << "and no sound";
  EXPECT_EQ(level.director.ActiveSceneName(), "7") << "retry loads the stored level";
}

TEST(GameUiScreens, ButtonFeedbackFollowsTheSettings) {
  struct Case {
    const char* button;
    // The method that brings the button on screen is called through this pointer, and slide is the
    // wait until it can be tapped: half a second or one second, each plus 0.05 s.
    void (GameUIScript::*bringIn)();
    float slide;
    HapticImpulse impulse;
  };
  for (const Case c :
       {Case{"Interface/StartPrankButton", &GameUIScript::ShowStartPrankButton, 0.55f,
             HapticImpulse::Medium},
        Case{"Interface/PrankButton", &GameUIScript::ShowPrankButton, 1.05f, HapticImpulse::Light},
        Case{"Interface/GoButton", &GameUIScript::ShowGameOverScreen, 1.05f, HapticImpulse::Light},
        Case{"Interface/FinishButton", &GameUIScript::ShowFinishUI, 0.55f, HapticImpulse::Light}}) {
    for (const bool on : {true, false}) {
      LevelFixture level;
      Store(level, 1, 0, on ? 1 : 0, on ? 1 : 0);
      ASSERT_TRUE(level.Open("1"));
      (level.Ui().*c.bringIn)();
      level.Seconds(c.slide);
      ASSERT_TRUE(level.Click(c.button)) << c.button << " is on screen";
      // Whole lists are compared, so each tap must give exactly one impulse and one click, with
      // nothing added by bringing the button in.
      if (on) {
        EXPECT_EQ(level.haptics.impulses, std::vector<HapticImpulse>{c.impulse}) << c.button;
        EXPECT_EQ(level.Sounds(), std::vector<std::string>{"click"}) << c.button;
      } else {
        EXPECT_TRUE(level.haptics.impulses.empty()) << c.button << ": \"Vibrate\" 0";
        EXPECT_TRUE(level.Sounds().empty()) << c.button << ": \"Music\" 0";
      }
    }
  }
}

TEST(GameUiScreens, PrankButtonComesAndGoes) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  SceneObject& button = level.Obj("Interface/PrankButton");
  EXPECT_FALSE(button.ActiveSelf()) << "authored hidden";
  level.Ui().ShowPrankButton();
  EXPECT_TRUE(button.ActiveSelf()) << "shown when called for";
  level.Seconds(1.05f);
  ExpectAt(button, {0.0f, -750.0f, 0.0f}, "slides home in 1 s");
  ASSERT_TRUE(level.Click("Interface/PrankButton"));
  level.Seconds(1.05f);
  ExpectAt(button, {0.0f, -1750.0f, 0.0f}, "slides away in 1 s");
  EXPECT_TRUE(button.ActiveSelf()) << "a widget sent away stays shown";
}

// ---- Settings ----

TEST(GameUiSettings, PanelOpensAndClosesOnce) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  level.Seconds(1.0f);
  GameUIScript& ui = level.Ui();
  SceneObject& panel = level.Obj("Interface/SettingPanel");
  ButtonWidget& button = *level.Obj("Interface/SettingButton").GetComponent<ButtonWidget>();
  ASSERT_TRUE(level.Click("Interface/SettingButton"));
  EXPECT_TRUE(ui.inSettings) << "open";
  EXPECT_FALSE(button.interactable) << "the settings button is blocked while open";
  // Opening does not slide the panel from where it was parked at 2100. It is first set to 1100, so
  // the way home to 100 is 1000 units in half a second.
  ExpectAt(panel, {0.0f, 1100.0f, 0.0f}, "the panel starts just above the screen", 0.5f);
  EXPECT_EQ(ui.soundText->text, "ON") << "the labels are brought up to date";
  EXPECT_EQ(ui.soundText->alignment, TextAlign::MiddleLeft) << "ON sits on the left";
  level.Seconds(0.55f);
  ExpectAt(panel, {0.0f, 100.0f, 0.0f}, "the panel slides home in half a second");
  ExpectAt(level.Obj("Interface/SettingPanel/SoundSwitch/Knob"), {40.0f, 0.0f, 0.0f},
           "a knob authored at -40 slides right when on");

  ui.SettingButtonClick();
  level.Seconds(0.55f);
  ExpectAt(panel, {0.0f, 100.0f, 0.0f}, "a second open changes nothing");

  ASSERT_TRUE(level.Click("Interface/SettingPanel/CloseButton"));
  EXPECT_FALSE(ui.inSettings) << "closed";
  EXPECT_TRUE(button.interactable) << "the settings button works again";
  level.Seconds(0.55f);
  ExpectAt(panel, {0.0f, 2100.0f, 0.0f}, "the panel parks above the screen");
  EXPECT_TRUE(panel.ActiveSelf()) << "and stays shown there";
  ui.CloseSettingsClick();
  EXPECT_TRUE(button.interactable) << "a second close changes nothing";
  EXPECT_TRUE(level.haptics.impulses.empty()) << "settings give no impulse";
  EXPECT_TRUE(level.Sounds().empty()) << "and no sound";
}

TEST(GameUiSettings, SwitchesToggleTheStore) {
  LevelFixture level;
  // Only 1 counts as on, so 5 is a stored value that reads as off. A toggle goes by that reading
  // and writes 1, rather than turning any non-zero value into 0.
  Store(level, 1, 0, 5, 1);
  ASSERT_TRUE(level.Open("1"));
  level.Seconds(1.05f);  // the settings button slides in
  GameUIScript& ui = level.Ui();
  SceneObject& soundKnob = level.Obj("Interface/SettingPanel/SoundSwitch/Knob");
  SceneObject& vibrateKnob = level.Obj("Interface/SettingPanel/VibrateSwitch/Knob");
  ASSERT_TRUE(level.Click("Interface/SettingButton"));
  level.Seconds(0.35f);
  EXPECT_EQ(ui.soundText->text, "OFF") << "a stored \"Music\" of 5 reads as off";
  EXPECT_EQ(ui.soundText->alignment, TextAlign::MiddleRight) << "OFF sits on the right";
  ExpectAt(soundKnob, {-40.0f, 0.0f, 0.0f}, "the off knob sits left");
  ExpectAt(vibrateKnob, {40.0f, 0.0f, 0.0f}, "the vibration knob is on");

  ASSERT_TRUE(level.Click("Interface/SettingPanel/SoundSwitch"));
  EXPECT_EQ(level.prefs.GetInt(settings::kMusic), 1) << "one toggle from 5 makes it 1";
  EXPECT_EQ(ui.soundText->text, "ON") << "the label follows";
  level.Seconds(0.35f);
  ExpectAt(soundKnob, {40.0f, 0.0f, 0.0f}, "the knob slides right in 0.3 s");

  // Two taps without a wait between them: the store changes at the tap, 1 to 0 to 1, and does not
  // wait for the knob to finish sliding.
  ASSERT_TRUE(level.Click("Interface/SettingPanel/SoundSwitch"));
  ASSERT_TRUE(level.Click("Interface/SettingPanel/SoundSwitch"));
  EXPECT_EQ(level.prefs.GetInt(settings::kMusic), 1) << "two toggles return to 1";

  ASSERT_TRUE(level.Click("Interface/SettingPanel/VibrateSwitch"));
  EXPECT_EQ(level.prefs.GetInt(settings::kVibrate), 0) << "vibration off";
  EXPECT_EQ(ui.vibrateText->text, "OFF") << "its label follows";
  level.Seconds(0.35f);
  ExpectAt(vibrateKnob, {-40.0f, 0.0f, 0.0f}, "its knob slides left");
  // The level was opened with vibration on and switched off afterwards, so the silent tap shows
  // that the value is not remembered from level start.
  ui.ShowPrankButton();
  level.Seconds(1.05f);
  ASSERT_TRUE(level.Click("Interface/PrankButton"));
  EXPECT_TRUE(level.haptics.impulses.empty()) << "\"Vibrate\" is read at the moment of use";
}

TEST(GameUiSettings, ToggleDuringASlideStillTravelsAllTheWay) {
  LevelFixture level;
  ASSERT_TRUE(level.Open("1"));
  SceneObject& knob = level.Obj("Interface/SettingPanel/SoundSwitch/Knob");
  level.Seconds(1.05f);  // the settings button slides in
  ASSERT_TRUE(level.Click("Interface/SettingButton"));
  level.Seconds(0.35f);
  ASSERT_TRUE(level.Click("Interface/SettingPanel/SoundSwitch"));  // off: towards -40
  level.Seconds(0.15f);                                            // half way, near 0
  // The second tap finds the knob near the middle. Its target has to be the fixed end at 40; one
  // worked out from the present position, such as its mirror image, would stay near 0.
  ASSERT_TRUE(level.Click("Interface/SettingPanel/SoundSwitch"));  // on again
  level.Seconds(0.35f);
  ExpectAt(knob, {40.0f, 0.0f, 0.0f}, "the knob reaches the end of its track");
  level.Click("Interface/SettingPanel/SoundSwitch");
  level.Seconds(0.35f);
  ExpectAt(knob, {-40.0f, 0.0f, 0.0f}, "and the other end");
}

}  // namespace
}  // namespace prank::test
