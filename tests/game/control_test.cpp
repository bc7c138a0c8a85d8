// What a tester or a bot reads from --control and the run report on level 1 (and every shipped
// level's notable objects): one answer per line, widget rectangles where the buttons are drawn,
// the state's fields along a won attempt, and a press right after a button shows.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_report.h"
#include "platform/app/drivers/headless_driver.h"
#include "platform/app/host/event_feeder.h"
#include "platform/services/log.h"
#include "support/shipped_level.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

// PRANK_SOURCE_DIR comes from the build, so the scenes and the input script are found whatever
// directory the test runs from.
const fs::path kSource = PRANK_SOURCE_DIR;
constexpr float kDt = 1.0f / 60.0f;

// Runs whole command scripts through RunControl in memory and hands back the parsed answers, so a
// test can match answer i to command line i. Each call to Session opens its own level, while the
// log and the hooks belong to the fixture and are shared by every session within one test.
class Control : public ::testing::Test {
 protected:
  // The answers of a control session over commands on a fresh level.
  std::vector<nlohmann::json> Session(int level, const std::string& commands,
                                      Vec2 screen = {1080.0f, 1920.0f}) {
    test::ShippedLevel shipped(screen);
    EXPECT_TRUE(shipped.Open(level)) << "level " << level << " opens";
    std::istringstream in(commands);
    std::ostringstream out;
    Options o;
    o.control = o.headless = true;
    EXPECT_EQ(RunControl(shipped.Host(), o, hooks_, in, out), 0) << "the session ends cleanly";
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out.str());
    // Each output line must be a complete JSON document by itself: parse throws on anything else,
    // a stray log line for instance, and the test then fails.
    for (std::string l; std::getline(lines, l);) answers.push_back(nlohmann::json::parse(l));
    return answers;
  }

  // Must stay declared before hooks_, whose initializer uses it; members are constructed in
  // declaration order.
  LogCapture log_;
  GameHooks hooks_ = ShippedGameHooks(log_);
};

TEST_F(Control, EveryLineGetsOneAnswerABlankOneToo) {
  // The ten lines in order are blank, comment, state, spaces, hop, locate, list, step, quit,
  // state. Blank and comment lines are answered too, so index 4 is the unknown command hop and
  // index 5 is locate without a name, the two that must answer ok false. The last state follows
  // quit and gets no answer, which leaves nine.
  const std::vector<nlohmann::json> a =
      Session(1, "\n# a comment\nstate\n   \nhop\nlocate\nlist\nstep 0.5\nquit\nstate\n");
  ASSERT_EQ(a.size(), 9u) << "nine lines up to quit, nine answers; nothing after quit";
  const bool ok[] = {true, true, true, true, false, false, true, true, true};
  for (std::size_t i = 0; i < a.size(); ++i)
    EXPECT_EQ(a[i]["ok"], ok[i]) << "answer " << i << ": " << a[i].dump();
  EXPECT_TRUE(a[2].contains("state")) << "state answers with the state";
  EXPECT_TRUE(a[6]["objects"].is_object()) << "list answers with the objects";
}

TEST_F(Control, LocateAnswersAWidgetsRectangleOnTheScreenItIsDrawnOn) {
  // The settings button is 130 x 130 reference units at (445, 865) from the centre; it slides
  // in during the first second. On a 540 x 960 screen everything is half as large.
  const struct {
    // The rectangle is left, bottom, width and height in screen pixels, with y growing upward. On
    // 1080 x 1920 the centre is (540 + 445, 960 + 865) = (985, 1825), and taking off half of 130
    // gives the corner (920, 1760).
    Vec2 screen;
    std::vector<float> rect;
  } cases[] = {
      {{1080.0f, 1920.0f}, {920.0f, 1760.0f, 130.0f, 130.0f}},
      {{540.0f, 960.0f}, {460.0f, 880.0f, 65.0f, 65.0f}},
  };
  for (const auto& c : cases) {
    // The step of 1.5 s outlasts the slide, so the rectangle is read at rest; a[0] is the answer
    // to that step and the four locates follow as a[1] to a[4].
    const std::vector<nlohmann::json> a =
        Session(1,
                "step 1.5\nlocate settingButton\nlocate Interface/Canvas/SettingButton\n"
                "locate startPrankButton\nlocate PlayerObject\n",
                c.screen);
    ASSERT_EQ(a.size(), 5u) << "five answers";
    const nlohmann::json& button = a[1];
    ASSERT_TRUE(button["rect"].is_array()) << button.dump();
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_NEAR(button["rect"][i].get<float>(), c.rect[i], 0.5f)
          << c.screen.x << " wide: rect[" << i << "] " << button.dump();
    EXPECT_TRUE(button["shown"]) << "on the screen";
    EXPECT_TRUE(button["takesPress"]) << "and pressable";
    EXPECT_EQ(a[2]["rect"], button["rect"]) << "the field name and the path locate alike";
    EXPECT_FALSE(a[3]["shown"]) << "the start-prank button waits below the screen";
    EXPECT_FALSE(a[3]["takesPress"]) << "where no press reaches it";
    const nlohmann::json& player = a[4];
    ASSERT_TRUE(player["screen"].is_array()) << "the camera sees the prankster: " << player.dump();
    const float x = player["screen"][0], y = player["screen"][1];
    EXPECT_TRUE(x >= 0 && x <= c.screen.x && y >= 0 && y <= c.screen.y)
        << "its point lies on the screen: " << player.dump();
  }
}

// Takes every path from one session's list and locates it in a second, fresh session, so a path
// has to name the same object each time the level is opened, not just within the run that reported
// it.
TEST_F(Control, ListNamesEveryShippedLevelsObjectsByPathsThatLocateFinds) {
  std::vector<int> levels;
  for (const auto& entry : fs::directory_iterator(kSource / "assets/scenes")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".json" && !stem.empty() && std::isdigit(stem[0]))
      levels.push_back(std::stoi(stem));
  }
  // With no levels the loop below would check nothing and still pass.
  ASSERT_FALSE(levels.empty()) << "the shipped levels are found";
  for (const int level : levels) {
    const std::vector<nlohmann::json> listed = Session(level, "list\n");
    ASSERT_EQ(listed.size(), 1u) << "level " << level;
    const nlohmann::json& o = listed[0]["objects"];
    std::vector<std::string> paths;
    for (const char* role : {"player", "victim", "victimBody", "cone", "finishZone"}) {
      ASSERT_TRUE(o[role].is_string()) << "level " << level << " names its " << role;
      paths.push_back(o[role]);
    }
    ASSERT_FALSE(o["items"].empty()) << "level " << level << " has items";
    ASSERT_FALSE(o["spots"].empty()) << "level " << level << " has placement spots";
    for (const auto& item : o["items"]) paths.push_back(item["path"]);
    for (const auto& spot : o["spots"]) {
      EXPECT_FALSE(spot["waitsFor"].get<std::string>().empty())
          << "level " << level << ": a spot waits for an item";
      paths.push_back(spot["path"]);
    }
    paths.push_back(o["widgets"]["startPrankButton"]);
    std::string locates;
    for (const std::string& p : paths) locates += "locate " + p + "\n";
    const std::vector<nlohmann::json> found = Session(level, locates);
    // Answers come in command order, so found[i] belongs to paths[i]; the sizes must agree before
    // the loop indexes both.
    ASSERT_EQ(found.size(), paths.size()) << "one answer per locate";
    for (std::size_t i = 0; i < paths.size(); ++i)
      EXPECT_EQ(found[i]["path"], paths[i]) << "level " << level << ": " << found[i].dump();
  }
}

TEST_F(Control, APressHeldOnTheSlidingRetryButtonIsTaken) {
  // Level 7: walked into the cone, seen before 2.1 s; TRY AGAIN is then still sliding up into
  // place, and a press on it is held for 50 or 100 ms while it moves on under the finger.
  for (const char* held : {"0.05", "0.1"}) {
    // The log outlives each session, so without this the second round could also count the level
    // openings of the first.
    log_.Clear();
    // Ten commands give ten answers: a[3] is the button just before the press, a[6] the button
    // after the hold, and a[9] the final state. The finger goes down and up at the same point,
    // (540, 117), so only the button moves.
    const std::vector<nlohmann::json> a =
        Session(7, std::string("walk 0.6 0.8\nstep 2.1\nwalk 0 0\nlocate goButton\n"
                               "down 540 117\nstep ") +
                       held + "\nlocate goButton\nup 540 117\nstep 1\nstate\n");
    ASSERT_EQ(a.size(), 10u) << "one answer per line";
    const nlohmann::json& before = a[3];
    ASSERT_TRUE(before["takesPress"])
        << "the button reports that it takes a press: " << before.dump();
    EXPECT_NEAR(before["centre"][1].get<float>(), 117.0f, 20.0f)
        << "and the press lands on it: " << before.dump();
    // The centre must have risen above y = 217 by the time of release, which makes sure the case
    // really has a button that moved away during the press.
    EXPECT_GT(a[6]["centre"][1].get<float>() - 117.0f, 100.0f)
        << "held " << held << " s, the button has slid from under the finger: " << a[6].dump();
    const nlohmann::json& s = a[9]["state"];
    EXPECT_FALSE(s["screens"]["gameOver"]) << "held " << held << " s: the retry reopened the "
                                           << "level: " << s["screens"].dump();
    // Two openings are expected: the one that started the session and the one made by the retry. A
    // count of one would mean that the press was lost.
    int opened = 0;
    for (const auto& line : s["log"]) opened += line == "SCENE: opened \"7\"";
    EXPECT_EQ(opened, 2) << "held " << held << " s: the level opened again: " << s["log"].dump();
  }
}

// The won attempt of level 1 frame by frame, its report sampled at each frame.
class WonAttempt : public Control {
 protected:
  // A fatal failure here keeps the test body from running on a level that did not open.
  void SetUp() override { ASSERT_TRUE(level_.Open(1)); }

  nlohmann::json Report() { return GameReport(level_.Host(), log_.Lines()); }

  test::ShippedLevel level_;
};

// Plays the recorded input at 60 frames a second for 12 s, 720 frames, and keeps two snapshots:
// the first frame with the button shown, and the frame right after the press.
TEST_F(WonAttempt, TheStateFollowsTheItemTheVictimAndTheButtons) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(LoadInputScript((kSource / "tests/game/level1/win.txt").string(), script, error))
      << error;
  EventFeeder feeder(level_.Host(), hooks_);
  // Lives outside the frame loop so each script event is passed once; a skipped tap moves it on as
  // well.
  std::size_t next = 0;
  bool heldPhone = false;
  nlohmann::json whenShown;
  nlohmann::json afterPress;
  for (long f = 0; f < 60 * 12; ++f) {
    // Computed from the frame number, so rounding does not pile up over the run; the 1e-6 below
    // absorbs what remains when an event falls on a frame.
    const double t = static_cast<double>(f) * kDt;
    // The script's own taps are left out: the press comes the frame the button shows.
    for (; next < script.events.size() && script.events[next].time <= t + 1e-6; ++next) {
      if (script.events[next].kind != ScriptEvent::Kind::Tap) {
        ASSERT_TRUE(feeder.Feed(script.events[next], t, error)) << error;
      }
    }
    // Events due by t are fed first, so this frame already sees them; the report is taken after
    // it.
    level_.Host().Frame(kDt);
    const nlohmann::json r = Report();
    heldPhone = heldPhone || r["held"] == "Phone";
    // Runs once, as whenShown is then set. The tap goes in after this frame has run, so the next
    // one is the first that can act on it, and the else branch samples exactly that frame.
    if (whenShown.is_null() && r["screens"]["startPrankButton"]) {
      whenShown = r;
      ScriptEvent tap;
      tap.kind = ScriptEvent::Kind::Tap;
      tap.target = "startPrankButton";
      ASSERT_TRUE(feeder.Feed(tap, t, error)) << "the tap is taken at once: " << error;
    } else if (!whenShown.is_null() && afterPress.is_null()) {
      afterPress = r;
    }
  }
  EXPECT_TRUE(heldPhone) << "the phone was held on the way to the lamp";
  ASSERT_FALSE(whenShown.is_null()) << "the start-prank button showed";
  EXPECT_EQ(whenShown["placed"], nlohmann::json::parse(R"([{"item":"Phone","spot":"Lamp"}])"))
      << "the phone is placed at the lamp";
  EXPECT_TRUE(whenShown["held"].is_null()) << "and the hand is empty";
  EXPECT_EQ(whenShown["victimDoing"], "patrolling") << "the victim patrols until the prank";
  // Guards the loop, which would otherwise pass without a check if the button were absent from the
  // list.
  bool listed = false;
  for (const auto& b : whenShown["buttons"]) {
    if (b["widget"] != "startPrankButton") continue;
    listed = true;
    EXPECT_TRUE(b["takesPress"]) << "a shown button takes a press: " << b.dump();
  }
  EXPECT_TRUE(listed) << "the shown buttons include it: " << whenShown["buttons"].dump();
  EXPECT_EQ(afterPress["victimDoing"], "walkingToFinish")
      << "the press right after it showed started the prank: the victim walks to its spot";
  const nlohmann::json end = Report();
  EXPECT_EQ(end["victimDoing"], "standing") << "by the end it stands on its spot";
  EXPECT_TRUE(end["victimFacing"]["heading"].is_number()) << "and faces somewhere";
  EXPECT_FALSE(end["settingsOpen"]) << "the settings stayed shut";
}

}  // namespace
}  // namespace prank
