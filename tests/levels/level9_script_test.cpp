// Level 9's director on the shipped level-9 scene: the box set down above the spot, the cockroach's
// rise and sink, the victim's three turns and its run to the fixed spot, and the prank's times.
#include "levels/level9_script.h"

#include <gtest/gtest.h>

#include "flow/game_ui_script.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/services/log.h"
#include "presentation/camera_script.h"
#include "presentation/emojis_script.h"
#include "support/shipped_director.h"
#include "support/vec_checks.h"
#include "victim/enemy_movement_script.h"

namespace prank {
namespace {

using test::ExpectNear;

// Follows the shipped level-9 director through the placing of the box and the whole timeline from
// the victim's arrival to the finish screen. The victim is two objects here: the one with the
// animation driver is turned, while its parent, the mount, is moved, so angles are read from the
// first and positions from the second. The times in the long test count from the arrival, and each
// stage starts from the state the one before it left, so its steps cannot be reordered. The last
// test checks that the fixed points lie at floor height.
class Level9Director : public test::ShippedDirector<Level9Script, 9> {
 protected:
  SceneObject& Victim() const { return director_->victimAnimator->Object(); }
  SceneObject& Mount() const { return *Victim().Parent(); }
};

TEST_F(Level9Director, TheBoxComesDownToRestAboveTheSpotAtAFifthOfItsSize) {
  SceneObject& box = *director_->box.Get();
  const Vec3 spot = director_->place->LocalPosition();
  // The checks below compare local positions, which mean the same thing only under a common
  // parent, so the test stops here if that does not hold.
  ASSERT_EQ(box.Parent(), director_->place->Parent()) << "copy and spot share a parent";
  director_->PlaceEvent("Box", "Place");
  EXPECT_TRUE(log_.Contains("What = Box, where = Place")) << "the placement line";
  EXPECT_TRUE(box.ActiveSelf()) << "the copy shows";
  EXPECT_FALSE(director_->boxGlow->ActiveSelf()) << "the box's glow is off";
  EXPECT_FALSE(director_->placeGlow->ActiveSelf()) << "the spot's glow is off";
  EXPECT_FALSE(box.Child(0)->GetComponent<AnimDriver>()->enabled) << "the copy stops bobbing";
  ExpectNear(box.LocalPosition(), spot + Vec3{0, 2, 0}, 1e-4f, "starts 2 above the spot");
  // The box grows while it comes down, from 0 to 0.4, and ends 0.3 above the spot after a drop of
  // 1.7.
  ExpectNear(box.LocalScale(), {0, 0, 0}, 1e-6f, "from nothing");
  ExpectNear(box.LocalEulerAngles(), {0, 270, 0}, 1e-3f, "turned to 270");
  RunGameTime(1.1);
  ExpectNear(box.LocalPosition(), spot + Vec3{0, 0.3f, 0}, 1e-3f, "rests 0.3 above the spot");
  ExpectNear(box.LocalScale(), {0.4f, 0.4f, 0.4f}, 0.011f, "at scale 0.4");

  director_->PlaceEvent("Box", "place");
  EXPECT_TRUE(log_.Contains("What = Box, where = place")) << "a spot in lower case is logged";
  // No frame has run since the second event. Staging again would have put the box back at 2 above
  // the spot, so a height of 0.3 shows that it was left alone.
  ExpectNear(box.LocalPosition(), spot + Vec3{0, 0.3f, 0}, 1e-3f, "and stages nothing again");
}

TEST_F(Level9Director, TheArrivalTheCockroachAndTheRunFollowTheTimeline) {
  SceneObject& roach = *director_->roach.Get();
  AnimDriver& victim = *director_->victimAnimator.Get();
  GameUIScript& ui = *GameUIScript::Instance();
  const Vec3 spot = director_->place->LocalPosition();
  // An unusual pace is set first, so that the return to 1 can be told from a pace that was never
  // changed.
  victim.speed = 0.4f;
  // As on the real arrival, the patrol is over: nothing else turns or moves the victim.
  EnemyMovementScript::Instance()->DisableMovement();

  const double arrival = level_.Current().Clock().gameTime;
  director_->VictimOnFinish();
  EXPECT_TRUE(log_.Contains("Victim on finish")) << "the arrival is logged";
  EXPECT_FLOAT_EQ(victim.speed, 1.0f) << "the victim's pace is reset";
  EXPECT_FLOAT_EQ(victim.GetFloat("startprank"), 1.0f) << "the victim wonders";
  ExpectNear(Victim().LocalEulerAngles(), {0, 270, 0}, 1e-3f, "turned to 270 at once");
  EXPECT_EQ(Shown(director_->victimEmoji), "think") << "and thinks";

  RunToGameTime(arrival + 1.95);
  EXPECT_FALSE(roach.ActiveSelf()) << "no cockroach before 2 s";
  // One frame is added because a cue due at 2 s takes effect on the first frame that reaches that
  // time.
  RunToGameTime(arrival + 2.0 + kDt);
  EXPECT_TRUE(roach.ActiveSelf()) << "the cockroach jumps at 2 s";
  EXPECT_FALSE(roach.Child(0)->GetComponent<AnimDriver>()->enabled)
      << "its first child's driver is off";
  // The cockroach reaches 0.4 in 0.5 s, about 0.013 a frame at 60 frames a second, so it must
  // still be tiny just after it appears.
  EXPECT_LT(roach.LocalScale().x, 0.05f) << "it grows from nothing";

  // The sink starts where the rise has brought it at 2.5 s: the spot plus about 1 unit.
  RunToGameTime(arrival + 2.49);
  const Vec3 risen = roach.LocalPosition();
  EXPECT_NEAR(risen.y, spot.y + 1.0f, 0.05f) << "risen 1 unit in 0.5 s";
  EXPECT_NEAR(roach.LocalScale().x, 0.4f, 0.02f) << "grown to 0.4 in 0.5 s";
  // The mount's place is kept before the run starts, so that the distance it covers can be checked
  // afterwards.
  const Vec3 mountBefore = Mount().LocalPosition();
  RunToGameTime(arrival + 2.5 + kDt);
  EXPECT_TRUE(victim.GetBool("run_fear")) << "the victim runs at 2.5 s";
  ExpectNear(Victim().LocalEulerAngles(), {0, 120, 0}, 1e-3f, "turned to 120 at once");
  EXPECT_EQ(Shown(director_->victimEmoji), "screaming") << "screaming";
  RunToGameTime(arrival + 2.6);
  const auto& sounds = CameraScript::Instance()->audio->History();
  ASSERT_FALSE(sounds.empty()) << "the scream is heard";
  EXPECT_EQ(sounds.back().clip, "shriek") << "as a shriek";
  // Sink and run are over 1 s after they start at 2.5 s, and the extra 0.05 s lets the last frame
  // land. The rise of 1 and the sink of 1 cancel out, which puts the cockroach back on the spot.
  RunToGameTime(arrival + 3.55);
  ExpectNear(roach.LocalPosition(), spot, 0.02f, "sunk back 1 unit in 1 s");
  EXPECT_LT(roach.LocalScale().x, 0.02f) << "shrunk to nothing";
  ExpectNear(Mount().LocalPosition(), {0.5f, 0.6f, -3.5f}, 1e-3f,
             "the mount ran to the fixed spot in its parent's frame");
  // Without this check the test would also pass if the mount had been standing at the fixed spot
  // all along.
  EXPECT_GT(Distance(mountBefore, Mount().LocalPosition()), 1.0f) << "from the finish spot";
  EXPECT_FALSE(ui.prankButton->ActiveSelf()) << "no prank button before 3.7 s";

  RunToGameTime(arrival + 3.7 + kDt);
  EXPECT_TRUE(ui.prankButton->ActiveSelf()) << "the prank button comes in at 3.7 s";
  ExpectNear(Victim().LocalEulerAngles(), {0, 250, 0}, 1e-3f, "turned to 250 at once");
  EXPECT_FLOAT_EQ(victim.GetFloat("stop_prank"), 1.0f) << "the victim stops";
  // This was set to 1 on arrival, so a 0 here shows that the director has cleared it.
  EXPECT_FLOAT_EQ(victim.GetFloat("startprank"), 0.0f) << "and no longer wonders";
  EXPECT_FLOAT_EQ(victim.GetFloat("victimstartwalk"), 0.0f) << "walk parameter cleared";
  EXPECT_FLOAT_EQ(victim.GetFloat("victimstopwalk"), 0.0f) << "stop parameter cleared";
  // The run's flag is still set when stop_prank becomes 1, so whatever picks the victim's clip has
  // to cope with both at once.
  EXPECT_TRUE(victim.GetBool("run_fear")) << "run_fear stays true after the run";

  director_->PrankButtonClick();
  EXPECT_EQ(Shown(director_->victimEmoji), "joytears") << "the victim's closing emoji";
  EXPECT_EQ(Shown(director_->playerEmoji), "tongue-eye") << "the player's closing emoji";
  RunGameTime(1.9);
  EXPECT_FALSE(ui.finishPanel->ActiveSelf()) << "no finish screen before 2 s";
  RunGameTime(0.2);
  EXPECT_TRUE(ui.finishPanel->ActiveSelf()) << "the finish screen opens 2 s after the press";
}

TEST_F(Level9Director, TheFixedPointsOfTheGagLieOnOpenFloorAtStandingHeight) {
  // The run target is in the frame of the mount's parent; in the world it is on the floor.
  const SceneObject& frame = *Mount().Parent();
  // Adding the parent's position to the offset gives the world point only while that parent is
  // neither turned nor scaled. With an offset of 0.6 in height, the parent has to stand at -0.6
  // for the run to end on the floor.
  const Vec3 target = frame.Position() + Vec3{0.5f, 0.6f, -3.5f};
  EXPECT_NEAR(target.y, 0.0f, 1e-4f) << "the run ends standing on the floor";
  EXPECT_NEAR(Mount().Position().y, 0.0f, 1e-4f) << "the mount stands on the floor";
  EXPECT_NEAR(director_->place->Position().y, 0.0f, 1e-4f) << "the spot is on the floor";
}

}  // namespace
}  // namespace prank
