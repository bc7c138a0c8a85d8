// The payoff of every level with a victim's bubble: PRANK! pressed the first frame it takes a
// press, and the victim's closing laugh still shows for its full two seconds; a second press on
// the button as it slides away changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/game_report.h"
#include "platform/app/host/event_feeder.h"
#include "platform/app/input/input_script.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_router.h"
#include "presentation/emojis_script.h"
#include "support/shipped_level.h"

namespace prank {
namespace {

// One fixed step for the whole test; the time limits below are given as multiples of it.
constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kLaugh = "joytears";

// The victim's bubble: the shown one that is not over the prankster (a level may swap the
// prefab's for one of its own).
EmojisScript* VictimBubble(Scene& scene) {
  for (const auto& object : scene.Objects()) {
    auto* bubble = object->GetComponent<EmojisScript>();
    // The path tells the two bubbles apart: one anywhere under PlayerObject is the prankster's.
    // The first match wins, and hidden bubbles are passed over, so a prefab's bubble that a level
    // has replaced is not picked.
    if (bubble && object->ActiveInHierarchy() && !object->Path().starts_with("PlayerObject"))
      return bubble;
  }
  return nullptr;
}

// The emoji's name is not compared with the picture directly. The name and picture lists run in
// parallel: if "joytears" is at index 3, the sprite must show the picture named at index 3. The
// loop stops at the shorter list, and an unset sprite or empty picture counts as no laugh.
bool ShowsLaugh(const EmojisScript& bubble) {
  const SceneSprite* sprite = bubble.me.Get();
  if (!sprite || sprite->picture.Empty()) return false;
  for (std::size_t i = 0; i < bubble.emojisName.size() && i < bubble.emojis.size(); ++i) {
    if (bubble.emojisName[i] == kLaugh) return sprite->picture.name == bubble.emojis[i].name;
  }
  return false;
}

class PrankPayoff : public ::testing::TestWithParam<int> {};

// Each pass feeds the script's due events, presses the button if it can, steps one frame and then
// looks at the bubble. Press times are therefore read before the step and laugh times after it.
TEST_P(PrankPayoff, AnEagerPrankPressShowsTheWholeLaughAndASecondPressChangesNothing) {
  const int n = GetParam();
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(n));
  GameHooks hooks;
  hooks.findWidget = [](Scene& s, std::string_view name) { return FindWidget(s, name); };
  InputScript script;
  std::string error;
  const auto path = std::filesystem::path(PRANK_SOURCE_DIR) / "tests" / "game" /
                    ("level" + std::to_string(n)) / "win.txt";
  ASSERT_TRUE(LoadInputScript(path.string(), script, error)) << error;
  EventFeeder feeder(level.Host(), hooks);
  if (script.screen) feeder.ScaleFrom(*script.screen);

  std::size_t next = 0;
  // A negative time means "not yet", and the conditions below test for it by sign.
  double pressed = -1.0, laughFrom = -1.0, laughTo = -1.0;
  bool pressedAgain = false;
  const Vec2 screen{1080.0f, 1920.0f};
  // Stops once the laugh has gone, or after 3600 frames, a minute of play, so a laugh that never
  // comes fails the assertions below instead of hanging.
  for (long f = 0; f < 60 * 60 && laughTo < 0.0; ++f) {
    const double t = level.Host().Director().GameTime();
    // The small allowance keeps an event due right now from slipping a frame through rounding in
    // the summed game time.
    for (; next < script.events.size() && script.events[next].time <= t + 1e-9; ++next) {
      const ScriptEvent& e = script.events[next];
      // The script's own press is dropped, so the first press is the one made below, as early as
      // the button allows.
      if (e.kind == ScriptEvent::Kind::Tap && e.target == "prankButton") continue;
      ASSERT_TRUE(feeder.Feed(e, t, error)) << "level " << n << ": " << error;
    }
    Scene& scene = level.Current();
    if (pressed < 0.0) {
      SceneObject* button = FindWidget(scene, "prankButton");
      if (button && FindTapPoint(scene, *button, screen)) {
        ScriptEvent tap;
        tap.kind = ScriptEvent::Kind::Tap;
        tap.target = "prankButton";
        ASSERT_TRUE(feeder.Feed(tap, t, error)) << "level " << n << ": " << error;
        pressed = t;
      }
    }
    // Half a step of slack keeps rounding from shifting the frame: two steps after the press is
    // too early, three is enough.
    if (pressed >= 0.0 && !pressedAgain && t >= pressed + 2.5 * kDt) {
      // The button slides away with its top still in sight: a finger taps it there again.
      SceneObject* button = FindWidget(scene, "prankButton");
      ScreenRect rect;
      ASSERT_TRUE(button && WidgetScreenRect(*button, screen, rect)) << "level " << n;
      // Screen y grows upwards, so this is 10 pixels below the button's upper edge. With the rect
      // at y -150 and 200 high, the tap lands at y 40, still on screen.
      const Vec2 top{rect.Centre().x, rect.y + rect.h - 10.0f};
      ASSERT_GT(top.y, 0.0f) << "level " << n << ": the button's top is still in sight";
      EXPECT_FALSE(FindTapPoint(scene, *button, screen))
          << "level " << n << ": a button on its way out reports no press taken";
      // Sent as a bare pointer tap at a point, since the button no longer offers a tap point of
      // its own.
      level.Host().Pointers().PushTap(top);
      pressedAgain = true;
    }
    level.Host().Frame(kDt);
    const double now = level.Host().Director().GameTime();
    EmojisScript* bubble = VictimBubble(level.Current());
    ASSERT_NE(bubble, nullptr) << "level " << n << " has a victim's bubble";
    if (pressed < 0.0) continue;
    const bool laughs = ShowsLaugh(*bubble);
    if (laughs && laughFrom < 0.0) laughFrom = now;
    // The first frame without the laugh ends the measurement. Both ends are read after a step, so
    // their difference is the time shown, give or take a frame.
    if (!laughs && laughFrom >= 0.0) laughTo = now;
  }
  ASSERT_GE(pressed, 0.0) << "level " << n << ": the prank button came up";
  ASSERT_GE(laughFrom, 0.0) << "level " << n << ": the victim laughed after PRANK! at " << pressed
                            << " s";
  EXPECT_LT(laughFrom - pressed, 0.1) << "level " << n << ": the laugh follows the press";
  ASSERT_GE(laughTo, 0.0) << "level " << n << ": and the laugh went again";
  EXPECT_NEAR(laughTo - laughFrom, 2.0, 1.5 * kDt)
      << "level " << n << ": the laugh shows its two seconds (from " << laughFrom << " s)";
  // Another second of play lets the finish screen come up, and gives a second finish time to be
  // recorded if the extra tap had counted.
  for (int f = 0; f < 60; ++f) level.Host().Frame(kDt);
  const nlohmann::json report = GameReport(level.Host(), {});
  int completes = 0;
  for (const auto& e : report["analytics"]) completes += e["status"] == "complete";
  EXPECT_EQ(completes, 1) << "level " << n << ": one press, one finish: " << report["analytics"];
  EXPECT_TRUE(report["screens"]["finish"]) << "level " << n << ": the finish screen is up";
}

// Range leaves out its upper end, so this runs levels 2 to 11.
INSTANTIATE_TEST_SUITE_P(Levels, PrankPayoff, ::testing::Range(2, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace prank
