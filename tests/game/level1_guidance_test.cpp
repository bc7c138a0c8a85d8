// What level 1 shows a first-time player: the drag hint until the first walk (and never after),
// the goal line through the level's stages, the phone in the prankster's hand while carried, and
// the stick's ring and knob under the finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "flow/guide_script.h"
#include "flow/player_script.h"
#include "flow/target_arrow_script.h"
#include "levels/level_table.h"
#include "platform/services/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/widgets.h"
#include "settings/settings_keys.h"
#include "support/mesh_bounds.h"
#include "support/scripted_play.h"
#include "support/shipped_level.h"
#include "support/vec_checks.h"

namespace prank {
namespace {

// The hand is compared after each frame of the script, so a copy that shows or goes even one frame
// late fails.
TEST(Level1Guidance, TheCarriedPhoneShowsInTheHandExactlyWhileHeld) {
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(1));
  test::ScriptedPlay play(level, "win.txt");
  const Ref<SceneObject> holder(level.Current().Find("PlayerObject/Model/RightHand"));
  ASSERT_TRUE(holder) << "the prankster's hand holder";
  int heldFrames = 0;
  bool placed = false;
  while (play.Now() < 9.0) {
    play.Frame();
    // The holder is asked for again each frame, so its removal in the middle of the run would be
    // caught here before it is used.
    const SceneObject* h = holder.Get();
    ASSERT_NE(h, nullptr) << "the holder lives on";
    const bool holding = !PlayerScript::Instance()->whatInMyHand.empty();
    ASSERT_EQ(h->ActiveInHierarchy(), holding)
        << "at " << play.Now() << " s the copy shows exactly while the hand holds an item";
    heldFrames += holding;
    // The hand is also empty before the pick-up, so an empty hand counts as placed only once
    // something has been held.
    placed = placed || (heldFrames > 0 && !holding);
  }
  EXPECT_GT(heldFrames, 60) << "the phone was carried for more than a second";
  EXPECT_TRUE(placed) << "and the hand emptied at the lamp";
  ASSERT_NE(holder->Parent(), nullptr);
  // Hanging under the rig's hand makes the copy move with the hand's animation.
  EXPECT_EQ(holder->Parent()->Name(), "HandR") << "the holder rides in the rig's right hand";
}

// The longest side of the world box around what the phone's look draws.
float LongSide(const SceneObject& look) {
  // The box lies along the world axes, so a turned phone measures differently from an upright one:
  // 0.30 by 0.15 turned by 45 degrees in its plane spans (0.30 + 0.15) x 0.707, about 0.32. Zero
  // means nothing is drawn.
  const test::Box3 box = test::MeshBounds(look);
  const Vec3 s = box.max - box.min;
  return box.Empty() ? 0.0f : std::max({s.x, s.y, s.z});
}

// Placed on the lamp, the phone reads as a phone, and after PRANK! it flies into the victim's
// hands at that size: it never grows into a slab the size of the victim's chest.
TEST(Level1Guidance, ThePhoneStaysPhoneSizedFromTheLampToTheVictimsHands) {
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(1));
  test::ScriptedPlay play(level, "win.txt");
  const Ref<SceneObject> phone(level.Current().Find("Level/Phone"));
  const Ref<SceneObject> body(level.Current().Find("Level/Phone/Model/Phone"));
  const Ref<SceneObject> victim(level.Current().Find("Victim/Body"));
  ASSERT_TRUE(phone && body && victim) << "the phone's copy, its body and the victim";
  // The height follows the victim's world scale, and so do the limits taken from it: at scale 1 it
  // is 1.9, and 0.15 of that allows a phone of 0.285.
  const float victimHeight = 1.9f * victim->LossyScale().y;
  float onLamp = 0.0f;
  float largest = 0.0f;
  while (play.Now() < 21.0) {
    play.Frame();
    // The phone's copy is hidden until it is placed; those frames would tell nothing about its
    // size.
    if (!phone->ActiveInHierarchy()) continue;
    if (play.Now() < 7.0) {
      // Each frame before 7 s overwrites the last, so what remains is the size at rest and not one
      // from the moment of landing.
      onLamp = LongSide(*body.Get());  // settled on the lamp before START PRANK
    } else {
      largest = std::max(largest, LongSide(*body.Get()));
    }
  }
  // This must stop the test: an onLamp of 0 would pass both upper limits below and leave the later
  // comparison a tolerance of zero.
  ASSERT_GT(onLamp, 0.0f) << "the phone was placed on the lamp";
  EXPECT_LT(onLamp, victimHeight * 0.15f) << "on the lamp the phone is a phone next to the victim";
  EXPECT_LT(onLamp, 0.45f) << "and smaller than the carried item's own look";
  const float inHands = LongSide(*body.Get());
  // The tolerance is 5 % of the lamp size: for 0.20 on the lamp, 0.19 to 0.21 passes.
  EXPECT_NEAR(inHands, onLamp, onLamp * 0.05f)
      << "in the victim's hands after PRANK! the phone is the size it was on the lamp";
  EXPECT_LT(largest, victimHeight * 0.15f) << "and it never grows past a phone on the way";
}

// Steps the game with no script playing, at 60 frames to the second, so 90 frames are 1.5 s. Tests
// push their pointer events first and then call this to have them handled.
void Frames(test::ShippedLevel& level, int frames) {
  for (int i = 0; i < frames; ++i) level.Host().Frame(1.0f / 60.0f);
}

// The hint is looked up on each call, so this still works after the level has been opened again. A
// missing hint records a failure and counts as not shown.
bool HintShown(test::ShippedLevel& level) {
  const SceneObject* hint = level.Current().Find("Interface/Guide/DragHint");
  EXPECT_NE(hint, nullptr) << "the interface has its drag hint";
  return hint && hint->ActiveInHierarchy();
}

TEST(Level1Guidance, TheDragHintShowsUntilTheFirstWalkAndNeverAgain) {
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(1));
  // The whole map is compared, so a missing key or an additional one fails as well as a wrong
  // value.
  const std::map<std::string, std::int32_t> firstRun{{"LevelCount", NumberOfLevels()},
                                                     {"Krug", 0},
                                                     {"Level", 1},
                                                     {"Music", 1},
                                                     {"Vibrate", 1},
                                                     {"DragHint", 1}};
  EXPECT_EQ(level.Host().Prefs().All(), firstRun)
      << "the five keys with their defaults, and the hint's flag waiting for a first walk";
  Frames(level, 90);
  EXPECT_TRUE(HintShown(level)) << "a first-time player sees the hint";
  const SceneObject* finger = level.Current().Find("Interface/Guide/DragHint/Finger");
  // The position is copied, so the comparison after 20 more frames is with where the finger was.
  const Vec3 a = finger->LocalPosition();
  Frames(level, 20);
  EXPECT_NE(a.x, finger->LocalPosition().x) << "its finger strokes across the screen";

  PointerQueue& pointer = level.Host().Pointers();
  pointer.Push({PointerEvent::Kind::Down, {540, 900}});
  Frames(level, 10);
  EXPECT_TRUE(HintShown(level)) << "a press that does not move is not yet a walk";
  // A move of 100 pixels to the right, and a single frame to act on it: the hint must go and its
  // flag be stored at once.
  pointer.Push({PointerEvent::Kind::Move, {640, 900}});
  Frames(level, 1);
  EXPECT_FALSE(HintShown(level)) << "the first drag takes the hint away";
  EXPECT_EQ(level.Host().Prefs().GetInt(settings::kDragHint), 0) << "and stores that";
  pointer.Push({PointerEvent::Kind::Up, {640, 900}});
  Frames(level, 10);

  ASSERT_TRUE(level.Open(1));  // the game started again on the same data
  // After this same wait the hint was showing in the first run, so its absence now comes from the
  // stored flag and not from looking too early.
  Frames(level, 90);
  EXPECT_FALSE(HintShown(level)) << "a player who has walked never sees the hint again";
}

// The goal line as a list of what it showed, one entry each time it changed ("" when hidden).
std::vector<std::string> GoalLines(test::ShippedLevel& level, const char* script, double until) {
  test::ScriptedPlay play(level, script);
  const Ref<SceneObject> goal(level.Current().Find("Interface/Guide/Goal"));
  const Ref<TextLabel> text(
      level.Current().Find("Interface/Guide/Goal/Text")->GetComponent<TextLabel>());
  // The list starts with the hidden state, so a run that never shows a line returns just {""}.
  std::vector<std::string> shown{""};
  while (play.Now() < until) {
    play.Frame();
    // The label can hold text while its parent is hidden, so the parent's state is asked first.
    const std::string now = goal->ActiveInHierarchy() ? text->text : "";
    if (now != shown.back()) shown.push_back(now);
  }
  return shown;
}

TEST(Level1Guidance, TheGoalLineFollowsPickUpPlacementAndTheFinishZone) {
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(1));
  const std::vector<std::string> won = GoalLines(level, "win.txt", 12.0);
  EXPECT_EQ(won, (std::vector<std::string>{"", "Grab the phone", "Put it on the lamp",
                                           "Now get out!", ""}))
      << "after the hint: the phone, the lamp, the way out, and nothing on the finish zone";

  ASSERT_TRUE(level.Open(1));
  // The losing script is seen while the placing line is up, so the way out is never named and the
  // list ends one line sooner.
  const std::vector<std::string> seen = GoalLines(level, "lose.txt", 11.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"", "Grab the phone", "Put it on the lamp", ""}))
      << "being seen takes the goal line away";

  ASSERT_TRUE(level.Open(1));
  GuideScript* guide = level.Current().Find("Interface")->GetComponent<GuideScript>();
  ASSERT_NE(guide, nullptr) << "the interface carries the guide";
  // The lines are emptied after the level opens and before its first frame, so the guide has none
  // to show from the start.
  guide->seekLines.clear();
  guide->placeLine.clear();
  guide->exitLine.clear();
  EXPECT_EQ(GoalLines(level, "win.txt", 12.0), std::vector<std::string>{""})
      << "a level that gives no lines shows no goal line";
}

// A widget's centre on the 1080 x 1920 screen, in pixels (z 0).
Vec3 CentreOf(test::ShippedLevel& level, const char* path) {
  // Pointer events use the same pixels, so a test can compare a centre directly with the point it
  // pressed. A widget that is not found records a failure under its path.
  ScreenRect rect;
  const SceneObject* widget = level.Current().Find(path);
  EXPECT_TRUE(widget && WidgetScreenRect(*widget, {1080, 1920}, rect)) << path;
  return {rect.Centre().x, rect.Centre().y, 0.0f};
}

// Reads the image's own alpha and not whether the widget is active. The path must name an object
// that carries an ImageWidget.
float AlphaOf(test::ShippedLevel& level, const char* path) {
  return level.Current().Find(path)->GetComponent<ImageWidget>()->color.a;
}

TEST(Level1Guidance, TheStickShowsWhereTheFingerWentDownAndFadesOnRelease) {
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(1));
  Frames(level, 60);
  const char* ring = "Interface/Guide/StickRing";
  const char* knob = "Interface/Guide/StickKnob";
  EXPECT_FALSE(level.Current().Find(ring)->ActiveInHierarchy()) << "no ring before a press";
  // The capture begins before the first press, so the count at the end covers each fade of the
  // stick in this test.
  LogCapture log;

  PointerQueue& pointer = level.Host().Pointers();
  pointer.Push({PointerEvent::Kind::Down, {300, 600}});
  // Press and move are queued together and handled in one frame: the ring must keep the press
  // point although the finger has already moved on.
  pointer.Push({PointerEvent::Kind::Move, {400, 650}});
  Frames(level, 1);
  test::ExpectNear(CentreOf(level, ring), {300, 600, 0}, 0.5f, "the ring sits at the press point");
  test::ExpectNear(CentreOf(level, knob), {400, 650, 0}, 0.5f, "the knob under the finger");
  const float ringAlpha = AlphaOf(level, ring);
  EXPECT_GT(ringAlpha, 0.05f) << "the ring shows, faintly";
  EXPECT_LT(ringAlpha, 0.4f) << "the ring shows, faintly";

  pointer.Push({PointerEvent::Kind::Move, {700, 650}});  // 400 px: past the stick's 270
  Frames(level, 1);
  // The drag is (400, 50), about 403 pixels long. Cut to 270 in the same direction it puts the
  // knob near (568, 633), which is why x must exceed 560 below.
  const Vec3 k = CentreOf(level, knob);
  EXPECT_NEAR(std::hypot(k.x - 300.0f, k.y - 600.0f), 270.0f, 0.5f)
      << "the knob stops at the stick's reach, a quarter of the screen width";
  EXPECT_GT(k.x, 560.0f) << "in the direction of the drag";

  pointer.Push({PointerEvent::Kind::Up, {700, 650}});
  Frames(level, 2);
  EXPECT_GT(AlphaOf(level, knob), 0.05f) << "the release starts a fade, not a cut";
  // With the two frames above this makes 22 after the release, about 0.37 s, by which time the
  // fade must be over.
  Frames(level, 20);
  EXPECT_LT(AlphaOf(level, ring), 0.01f) << "the ring has faded out";
  EXPECT_LT(AlphaOf(level, knob), 0.01f) << "and the knob";

  pointer.Push({PointerEvent::Kind::Down, {800, 400}});
  Frames(level, 1);
  test::ExpectNear(CentreOf(level, ring), {800, 400, 0}, 0.5f, "the next press moves the ring");
  // The alpha must return to its first value: a press that went on from the faded one would leave
  // the ring invisible.
  EXPECT_FLOAT_EQ(AlphaOf(level, ring), ringAlpha) << "and shows it again as authored";
  EXPECT_EQ(log.Count("from alpha to alpha"), 0) << "the stick's fades write no screen fade line";
}

TEST(Level1Guidance, AnArrowAtTheScreensEdgePointsToAnOffScreenTarget) {
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(1));
  Frames(level, 90);  // the camera has swept in
  const Ref<SceneObject> arrow(level.Current().Find("Interface/Guide/TargetArrow"));
  ASSERT_TRUE(arrow) << "the interface has its arrow";
  EXPECT_FALSE(arrow->ActiveInHierarchy()) << "level 1's phone is on screen: no arrow";

  SceneObject& camera = *level.Current().MainCamera();
  // Both shifts start from this saved position, so the second case stands at -9 and not back at
  // the middle, and the last step can restore the view.
  const Vec3 placed = camera.Position();
  struct Case {
    Vec3 cameraShift;
    const char* glyph;
    bool leftEdge;
  };
  // Moving the camera to +9 leaves the phone off the left side, and to -9 off the right, so the
  // arrow must change both its glyph and its edge.
  for (const Case& c : {Case{{9, 0, 0}, "↙", true}, Case{{-9, 0, 0}, "→", false}}) {
    camera.SetPosition(placed + c.cameraShift);
    Frames(level, 1);
    ASSERT_TRUE(arrow->ActiveInHierarchy()) << c.glyph << ": the phone's glow is off screen";
    const TextLabel* glyph =
        level.Current().Find("Interface/Guide/TargetArrow/Glyph")->GetComponent<TextLabel>();
    EXPECT_EQ(glyph->text, c.glyph) << "the arrow points the way";
    const Vec3 at = CentreOf(level, "Interface/Guide/TargetArrow");
    // 90 and 990 lie equally far in from the sides of a screen 1080 wide.
    EXPECT_NEAR(at.x, c.leftEdge ? 90.0f : 990.0f, 1.0f) << c.glyph << ": inside the screen's edge";
  }
  camera.SetPosition(placed);
  Frames(level, 1);
  EXPECT_FALSE(arrow->ActiveInHierarchy()) << "back on screen, the arrow goes";
}

TEST(Level1Guidance, TheArrowGlyphFollowsTheDirection) {
  // y points up. The first eight cases are the main directions; the last two lie between them and
  // must go to the nearest: (5, 1) is about 11 degrees off right, and (-1, -5) as far off straight
  // down. Lengths differ too, since only the direction may count.
  const struct {
    Vec2 d;
    const char* glyph;
  } cases[] = {{{1, 0}, "→"},   {{1, 1}, "↗"},  {{0, 1}, "↑"},  {{-1, 1}, "↖"}, {{-1, 0}, "←"},
               {{-1, -1}, "↙"}, {{0, -1}, "↓"}, {{1, -1}, "↘"}, {{5, 1}, "→"},  {{-1, -5}, "↓"}};
  for (const auto& c : cases) {
    // GlyphFor's result is compared as text; comparing the pointers would say nothing about the
    // characters.
    EXPECT_STREQ(TargetArrowScript::GlyphFor(c.d), c.glyph) << c.d.x << ", " << c.d.y;
  }
}

}  // namespace
}  // namespace prank
