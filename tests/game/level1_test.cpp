// Level 1 headless through the same pointer input a player gives: the start level's rules, and
// its recorded scripts (tests/game/level1/) recorded again, replayed at every frame rate and sent
// live. Its win, NEXT and lose runs are rows of the levels' table (level_runs_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

#include "flow/player_script.h"
#include "game/game_report.h"
#include "game/start_level.h"
#include "platform/app/drivers/headless_driver.h"
#include "platform/app/input/input_script.h"
#include "platform/services/log.h"
#include "settings/settings_keys.h"
#include "support/shipped_level.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

// The script paths are joined to this root from the build, so finding them does not depend on the
// folder the tests are run from.
const fs::path kSource = PRANK_SOURCE_DIR;

// One log, one set of hooks and one level serve a whole test. Replay hands the run to RunHeadless
// and keeps only the final report, while Walk steps the frames itself so that it can note the
// prankster's place after each one. Neither clears the log, so a test that looks at one run's
// lines has to clear it first.
class Level1Run : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is read when a report is asked for, not when the hook is set. The lambda holds this,
    // so the hooks must not be used after the fixture is gone.
    hooks_.report = [this](GameHost& h) { return GameReport(h, log_.Lines()); };
    hooks_.findWidget = [](Scene& s, std::string_view n) { return FindWidget(s, n); };
  }

  // A failed open is recorded with EXPECT because ASSERT needs a function that returns void, so
  // the caller still goes on to the host.
  GameHost& Start() {
    EXPECT_TRUE(level_.Open(1));
    return level_.Host();
  }

  // Replays script for seconds of game time and returns the report.
  nlohmann::json Replay(const char* script, double seconds) {
    GameHost& host = Start();
    Options o;
    o.headless = true;
    o.inputFile = (kSource / "tests" / "game" / "level1" / script).string();
    o.seconds = seconds;
    EXPECT_EQ(RunHeadless(host, o, hooks_), 0) << "the replay runs";
    return GameReport(host, log_.Lines());
  }

  // Plays input into a fresh level 1 at the time step dt, recording to record (unless empty);
  // the prankster's place after each frame.
  std::vector<Vec3> Walk(const fs::path& input, const fs::path& record, float dt, double seconds) {
    // The stored data is cleared before the level opens, so that no walk inherits the level or
    // settings an earlier one left behind.
    level_.ClearData();
    GameHost& host = Start();
    Options o;
    o.headless = true;
    o.dt = dt;
    o.inputFile = input.string();
    o.recordFile = record.string();
    ScriptPlayer player(host, hooks_);
    std::string error;
    EXPECT_TRUE(player.Open(o, error)) << error;
    std::vector<Vec3> path;
    const long frames = FramesFor(seconds, o.dt);
    for (long f = 0; f < frames; ++f) {
      // Input goes in before the frame that should react to it. The time is multiplied out from
      // the frame number rather than summed, so rounding errors do not pile up: frame 30 at 60 Hz
      // asks for about 0.5 s.
      player.FeedDue(static_cast<double>(f) * static_cast<double>(o.dt));
      host.Frame(o.dt);
      // Entry f is the place after frame f has run, so front() is already one frame into the walk.
      path.push_back(PlayerScript::Instance()->Object().Position());
    }
    EXPECT_TRUE(player.RecordingWhole()) << "the recording is written";
    return path;
  }

  // Counts the events with this status that are labelled for level 1. The label is compared as
  // text, and each match adds the bool as 1.
  static int Count(const nlohmann::json& report, const char* status) {
    int n = 0;
    for (const auto& e : report["analytics"]) n += e["status"] == status && e["label"] == "1";
    return n;
  }

  LogCapture log_;
  GameHooks hooks_;
  test::ShippedLevel level_;
};

TEST_F(Level1Run, AStoredLevelWithoutASceneStartsOverAtLevel1) {
  // Levels this build can never ship: none of them may keep the game from starting.
  for (const int stored : {12, 0, -4}) {
    log_.Clear();
    // Create is used here instead of Start, so that the stored level can be set before any scene
    // is chosen.
    ASSERT_TRUE(level_.Create());
    GameHost& host = level_.Host();
    host.Prefs().SetInt(settings::kLevel, stored);
    // With 0 no level is asked for and the stored one decides, whereas the next test passes 1 to
    // override it.
    EXPECT_TRUE(OpenStartLevel(host, 0)) << "stored " << stored << ": the game still starts";
    EXPECT_EQ(host.Director().ActiveSceneName(), "1") << "stored " << stored << ": at level 1";
    EXPECT_EQ(host.Prefs().GetInt(settings::kLevel), 1)
        << "stored " << stored << ": the stored level says so, for the controller's dispatch";
    const std::string line = "SCENE: there is no scene for the stored level " +
                             std::to_string(stored) + "; starting at level 1";
    EXPECT_TRUE(log_.Contains(line)) << "said in the log: " << line;
  }
}

TEST_F(Level1Run, ALevelAskedForIsStoredBeforeItOpens) {
  ASSERT_TRUE(level_.Create());
  GameHost& host = level_.Host();
  host.Prefs().SetInt(settings::kLevel, 4);
  EXPECT_TRUE(OpenStartLevel(host, 1)) << "--level 1 opens level 1";
  EXPECT_EQ(host.Prefs().GetInt(settings::kLevel), 1)
      << "over the stored 4, so that the controller reaches level 1's director";
  EXPECT_EQ(host.Director().ActiveSceneName(), "1") << "scene 1 is the one open";
}

TEST_F(Level1Run, ARecordedRunReplaysToTheSameState) {
  const test::TempDir scratch;
  const std::string recorded = (scratch / "rec.txt").string();
  GameHost& host = Start();
  Options o;
  o.headless = true;
  o.inputFile = (kSource / "tests/game/level1/lose.txt").string();
  o.recordFile = recorded;
  o.seconds = 11.0;
  ASSERT_EQ(RunHeadless(host, o, hooks_), 0) << "the recorded run";
  const nlohmann::json first = GameReport(host, log_.Lines());
  // The replay must begin from the same empty data as the recorded run, or the two could differ
  // before any input.
  level_.ClearData();

  GameHost& again = Start();
  o.inputFile = recorded;
  // The options are reused, so the recording has to be switched off here. Otherwise the second run
  // would write to the very file it reads.
  o.recordFile.clear();
  ASSERT_EQ(RunHeadless(again, o, hooks_), 0) << "the replay of the recording";
  const nlohmann::json second = GameReport(again, log_.Lines());
  EXPECT_EQ(second["prankster"], first["prankster"]) << "the prankster ends where it did";
  EXPECT_EQ(second["screens"], first["screens"]) << "the same screens";
  EXPECT_EQ(second["analytics"].size(), first["analytics"].size()) << "the same events";
}

// A long random walk at times and pixels that fall between frames and between tenths: its
// recording replays the same run frame by frame, and recording that replay gives the same file.
TEST_F(Level1Run, ARandomWalkRecordingReplaysExactlyAndRecordsTheSameFileAgain) {
  const test::TempDir scratch;
  // The fixed seed makes a failure repeatable: with the same standard library, each run of the
  // test builds the same script.
  std::mt19937 random(20261224u);
  // A frame at 60 Hz lasts about 0.0167 s, so some pauses put several events into one frame and
  // others leave up to three frames without one.
  std::uniform_real_distribution<double> pause(0.0003, 0.06);
  std::uniform_real_distribution<float> x(0.0f, 1080.0f);
  std::uniform_real_distribution<float> y(0.0f, 1920.0f);
  std::string script = "# screen 1080x1920\n";
  double t = 0.0;
  bool down = false;
  for (int i = 0; i < 600; ++i) {
    t += pause(random);
    ScriptEvent e;
    e.time = t;
    // The pointer state keeps the script well formed. Event 0 is a press although 0 divides by 97,
    // because nothing is down yet; event 97 lifts, 98 presses again, and so on. The last lift is
    // event 582, so the script ends with the pointer still held.
    e.kind = !down ? ScriptEvent::Kind::Down
                   : (i % 97 == 0 ? ScriptEvent::Kind::Up : ScriptEvent::Kind::Move);
    down = e.kind != ScriptEvent::Kind::Up;
    // Braces evaluate from left to right, so x is drawn before y and the sequence stays fixed.
    e.position = {x(random), y(random)};
    script += FormatScriptEvent(e) + "\n";
  }
  test::WriteText(scratch / "walk.txt", script);
  // Half a second past the last event lets its effect show in the compared frames.
  const double seconds = t + 0.5;

  // Plays input into a fresh level 1, recording to record; the prankster's place each frame.
  auto play = [&](const fs::path& input, const fs::path& record) {
    return Walk(input, record, 1.0f / 60.0f, seconds);
  };

  const std::vector<Vec3> original = play(scratch / "walk.txt", scratch / "rec1.txt");
  const std::vector<Vec3> replayed = play(scratch / "rec1.txt", scratch / "rec2.txt");
  const std::vector<Vec3> again = play(scratch / "rec2.txt", scratch / "rec3.txt");
  ASSERT_EQ(replayed.size(), original.size()) << "as many frames";
  // The size stands for "no difference". The loop stops at the first frame that differs, so the
  // message names where the runs part, and the size check above keeps the index within both paths.
  std::size_t firstDiff = original.size();
  for (std::size_t f = 0; f < original.size() && firstDiff == original.size(); ++f) {
    if (!(replayed[f] == original[f])) firstDiff = f;
  }
  EXPECT_EQ(firstDiff, original.size())
      << "the replay of the recording leaves the run at frame " << firstDiff;
  EXPECT_TRUE(again == original) << "the replay of the replay's recording too";
  const std::string rec1 = test::ReadText(scratch / "rec1.txt");
  EXPECT_EQ(std::count(rec1.begin(), rec1.end(), '\n'), 602) << "every event and the header";
  // Compared through EXPECT_TRUE so that a failure does not print two whole recordings.
  EXPECT_TRUE(test::ReadText(scratch / "rec2.txt") == rec1)
      << "recording the replay gives the file";
  EXPECT_TRUE(test::ReadText(scratch / "rec3.txt") == rec1) << "and again, with no drift";
}

// The same timed drag, its events between frames, ends in the same place at every frame rate
// (within 2 % of the way it went at 60 Hz), and win.txt wins at each.
TEST_F(Level1Run, TheWalkIsTheSameAtEveryFrameRate) {
  const test::TempDir scratch;
  // No event falls on a frame boundary at any of the rates below: the press at 0.23 s is frame 6.9
  // at 30 Hz, 13.8 at 60, 27.6 at 120 and 33.12 at 144.
  test::WriteText(scratch / "drag.txt",
                  "# screen 1080x1920\n0.23 down 540 900\n0.51 move 640 900\n0.87 move 700 930\n"
                  "1.33 move 660 870\n1.91 up 660 870\n");
  const float rates[] = {30.0f, 60.0f, 120.0f, 144.0f};
  // The place after the first frame, well before the press at 0.23 s, serves as the start.
  const Vec3 start = Walk(scratch / "drag.txt", "", 1.0f / 60.0f, 0.1).front();
  const Vec3 atSixty = Walk(scratch / "drag.txt", "", 1.0f / 60.0f, 3.0).back();
  // This is the straight line from start to end, not the length of the path. At the least way
  // allowed, 3, the tolerance below is 0.06.
  const float way = Length(atSixty - start);
  ASSERT_GT(way, 3.0f) << "the drag walks some metres";
  for (const float rate : rates) {
    const Vec3 end = Walk(scratch / "drag.txt", "", 1.0f / rate, 3.0).back();
    EXPECT_LE(Length(end - atSixty), 0.02f * way)
        << rate << " Hz ends at " << end.x << ", " << end.z << " against " << atSixty.x << ", "
        << atSixty.z;
    // Drops the lines of the drag, so the report covers the win run alone.
    log_.Clear();
    Walk(kSource / "tests/game/level1/win.txt", "", 1.0f / rate, 30.0);
    // Walk leaves its level open, which is why the host can still be reported on after it returns.
    const nlohmann::json report = GameReport(level_.Host(), log_.Lines());
    EXPECT_TRUE(report["screens"]["finish"]) << rate << " Hz: win.txt reaches the finish screen";
    EXPECT_EQ(Count(report, "complete"), 1) << rate << " Hz: and completes the level";
  }
}

TEST_F(Level1Run, LiveCommandsReachTheSameStateAsTheScript) {
  const nlohmann::json replayed = Replay("lose.txt", 11.0);
  level_.Close();

  // The same events sent live, each after stepping to its time.
  InputScript script;
  std::string error;
  ASSERT_TRUE(LoadInputScript((kSource / "tests/game/level1/lose.txt").string(), script, error))
      << error;
  std::ostringstream commands;
  double now = 0.0;
  for (const ScriptEvent& e : script.events) {
    // Events are taken to be in order of time, so the first one past the replay's length ends the
    // loop.
    if (e.time > 11.0) break;
    // Events at the same time share one step. Now moves only when a step is written, so a gap too
    // small to step is carried into the next one and the steps still add up to 11 s.
    if (e.time > now + 1e-9) {
      commands << "step " << (e.time - now) << "\n";
      now = e.time;
    }
    ScriptEvent live = e;
    live.time = 0;
    std::string line = FormatScriptEvent(live);
    // A live command has no time, so the first word is cut off: "0 down 540 900" becomes "down 540
    // 900".
    commands << line.substr(line.find(' ') + 1) << "\n";
  }
  // The last step fills up to 11 s, the length of the replay. Three commands that must be refused
  // come before state, so the comparison also shows that they left the game as it was.
  commands << "step " << (11.0 - now) << "\n"
           << "locate Nowhere/At/All\nhop 1 2\nstep -3\nstate\n";
  GameHost& host = Start();
  std::istringstream in(commands.str());
  std::ostringstream out;
  Options o;
  o.control = o.headless = true;
  ASSERT_EQ(RunControl(host, o, hooks_, in, out), 0) << "the control session ends cleanly";

  std::vector<nlohmann::json> answers;
  std::istringstream lines(out.str());
  // Each line of output has to be a JSON document of its own, since parse throws on anything else
  // and fails the test.
  for (std::string l; std::getline(lines, l);) answers.push_back(nlohmann::json::parse(l));
  ASSERT_GE(answers.size(), 4u) << "one answer per command";
  const nlohmann::json& state = answers.back()["state"];
  EXPECT_EQ(state["prankster"], replayed["prankster"])
      << "the prankster stands where the replay left it";
  EXPECT_EQ(state["victim"], replayed["victim"]) << "the victim too";
  EXPECT_EQ(state["screens"], replayed["screens"]) << "the same screens are shown";
  // Counted from the end, because the number of steps and pointer events before depends on the
  // script: locate is fourth from last, then hop, the negative step and state.
  const auto& bad = answers[answers.size() - 4];
  EXPECT_FALSE(bad["ok"]) << "locate of a missing object is an error: " << bad.dump();
  EXPECT_FALSE(answers[answers.size() - 3]["ok"]) << "an unknown command is an error";
  EXPECT_FALSE(answers[answers.size() - 2]["ok"]) << "a negative step is an error";
}

}  // namespace
}  // namespace prank
