// Keys and a pad on level 1, headless, through the same router as the pointer: a held direction
// walks the prankster as a drag of full deflection does, letting go stops it, Confirm is the
// shown button (NEXT on the finish screen), Back opens and closes the settings, and a recording
// of walks replays to the same place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/game_ui_script.h"
#include "flow/player_script.h"
#include "game/game_report.h"
#include "platform/app/drivers/headless_driver.h"
#include "platform/services/log.h"
#include "support/shipped_level.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = PRANK_SOURCE_DIR;
constexpr float kDt = 1.0f / 60.0f;

class DesktopControls : public ::testing::Test {
 protected:
  // Plays the script text on a fresh level 1 for `seconds`, calling sample(time) after each frame.
  template <class Sample>
  void Play(const std::string& text, double seconds, Sample sample,
            const std::string& record = {}) {
    const fs::path file = scratch_ / ("script-" + std::to_string(++scripts_) + ".txt");
    test::WriteText(file, text);
    level_.ClearData();
    ASSERT_TRUE(level_.Open(1));
    ScriptPlayer player(level_.Host(), hooks_);
    Options o;
    o.inputFile = file.string();
    o.recordFile = record;
    std::string error;
    ASSERT_TRUE(player.Open(o, error)) << error;
    const long frames = std::lround(seconds / kDt);
    for (long f = 0; f < frames; ++f) {
      player.FeedDue(static_cast<double>(f) * kDt);
      level_.Host().Frame(kDt);
      sample(static_cast<double>(f + 1) * kDt);
    }
  }

  static Vec3 Prankster() { return PlayerScript::Instance()->Object().Position(); }

  // Where the prankster stands a fifth of a second into the walk, at 1 s when it is let go, and
  // half a second and a second after that.
  struct Walked {
    Vec3 early{};
    Vec3 walking{};
    Vec3 settled{};
    Vec3 stopped{};
  };
  Walked Walk(const std::string& text) {
    Walked w;
    Play(text, 2.0, [&w](double t) {
      if (std::fabs(t - 0.2) < 1e-6) w.early = Prankster();
      if (std::fabs(t - 1.0) < 1e-6) w.walking = Prankster();
      if (std::fabs(t - 1.5) < 1e-6) w.settled = Prankster();
      if (std::fabs(t - 2.0) < 1e-6) w.stopped = Prankster();
    });
    return w;
  }

  LogCapture log_;
  GameHooks hooks_ = ShippedGameHooks(log_);
  test::ShippedLevel level_;
  test::TempDir scratch_;
  int scripts_ = 0;
};

TEST_F(DesktopControls, AHeldDirectionWalksLikeADragOfFullDeflectionAndLettingGoStops) {
  // The stick's radius is a quarter of the 1080-pixel width: 270 pixels is full deflection.
  const struct {
    const char* why;
    const char* drag;
    const char* keys;
  } cases[] = {
      {"to the right", "0 down 540 900\n0 move 810 900\n1.0 up 810 900\n",
       "0 walk 1 0\n1.0 walk 0 0\n"},
      {"up and to the right, a diagonal of length 1",
       "0 down 540 900\n0 move 730.92 1090.92\n1.0 up 730.92 1090.92\n",
       "0 walk 0.7071 0.7071\n1.0 walk 0 0\n"},
  };
  Vec3 start{};
  Play("", kDt, [&start](double) { start = Prankster(); });
  float straight = 0.0f;
  for (const auto& c : cases) {
    const Walked drag = Walk(c.drag);
    const Walked keys = Walk(c.keys);
    EXPECT_LT(Distance(keys.walking, drag.walking), 1e-3f)
        << c.why << ": the keys walk where the drag did";
    EXPECT_GT(Distance(keys.walking, start), 1.0f) << c.why << ": and that is a walk";
    EXPECT_LT(Distance(keys.stopped, keys.settled), 0.1f)
        << c.why << ": letting go stops the prankster (half a second of walking is 2 m)";
    EXPECT_LT(Distance(keys.stopped, drag.stopped), 1e-3f) << c.why << ": where the drag stopped";
    const float walked = Distance(keys.early, start);  // before any wall is reached
    if (straight == 0.0f) straight = walked;
    EXPECT_NEAR(walked, straight, straight * 0.05f)
        << c.why << ": a diagonal is no faster than a straight walk";
  }
}

TEST_F(DesktopControls, ConfirmOnTheFinishScreenIsNext) {
  std::string win = test::ReadText(kSource / "tests/game/level1/win-next.txt");
  const std::string tap = "tap finishButton";
  const std::size_t at = win.find(tap);
  ASSERT_NE(at, std::string::npos) << "the win script ends with NEXT";
  win.replace(at, tap.size(), "confirm");
  Play(win, 24.5, [](double) {});
  EXPECT_EQ(level_.Host().Prefs().GetInt("Level"), 2) << "the confirm pressed NEXT";
  EXPECT_TRUE(log_.Contains("Try to load next scene #2")) << "and the next level was asked for";
}

TEST_F(DesktopControls, BackOpensAndClosesTheSettingsAndConfirmLeavesThemAlone) {
  bool openAfterFirst = false;
  bool openAfterConfirm = false;
  bool openAfterSecond = true;
  Play("2.0 back\n2.5 confirm\n3.0 back\n", 4.0, [&](double t) {
    const bool open = GameUIScript::Instance()->inSettings;
    if (std::fabs(t - 2.4) < 1e-6) openAfterFirst = open;
    if (std::fabs(t - 2.9) < 1e-6) openAfterConfirm = open;
    if (std::fabs(t - 4.0) < 1e-6) openAfterSecond = open;
  });
  EXPECT_TRUE(openAfterFirst) << "Esc opens the settings";
  EXPECT_TRUE(openAfterConfirm) << "no confirm button is shown: Space changes nothing";
  EXPECT_FALSE(openAfterSecond) << "Esc again closes them";
}

TEST_F(DesktopControls, ARecordingOfWalksReplaysToTheSamePlace) {
  const std::string recorded = (scratch_ / "walks.txt").string();
  Vec3 first{};
  Play(
      "0.2 walk 0 1\n0.7 walk 0.6 0.8\n1.3 walk 0 0\n1.5 walk -1 0\n2.1 walk 0 0\n", 3.0,
      [&first](double) { first = Prankster(); }, recorded);
  const std::string text = test::ReadText(recorded);
  EXPECT_NE(text.find(" walk 0.6 0.8\n"), std::string::npos)
      << "the recording keeps the walks: " << text;
  Vec3 second{};
  Play(text, 3.0, [&second](double) { second = Prankster(); });
  EXPECT_LT(Distance(first, second), 1e-4f) << "the replay of the recording ends where it did";
}

}  // namespace
}  // namespace prank
