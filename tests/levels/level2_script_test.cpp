// Level 2's director on the shipped level-2 scene: the bucket set on the door in the frame of the
// door's first child, and the arrival: the door swings, the hinge goes, the bucket tips and falls
// onto open floor, the water comes free and pours, and the prank button comes in at once.
#include "levels/level2_script.h"

#include <gtest/gtest.h>

#include "flow/game_ui_script.h"
#include "platform/physics/hinge_joint.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"
#include "support/open_floor.h"
#include "support/shipped_director.h"
#include "support/vec_checks.h"

namespace prank {
namespace {

using test::ExpectNear;

// The layer handed to the open-floor check of the fallen bucket.
constexpr int kFloorLayer = 10;

// Adds the common start of the arrival tests, a bucket already at rest on the door; the slide's
// own test places the bucket itself to see it on the way.
class Level2Director : public test::ShippedDirector<Level2Script, 2> {
 protected:
  // Places the bucket and lets its slide onto the door end.
  void Placed() {
    director_->PlaceEvent("Bucket", "Door");
    // Outlasts the 1 s slide, so the slide no longer moves the bucket when the arrival starts its
    // fall.
    Run(1.1);
  }
};

// All positions here are local to the door's first child, so they hold wherever the door stands in
// the level.
TEST_F(Level2Director, TheBucketSlidesOntoTheDoorInTheFrameOfItsFirstChild) {
  SceneObject& bucket = *director_->bucket.Get();
  SceneObject& leaf = *director_->door->Child(0);
  director_->PlaceEvent("Bucket", "Door");
  EXPECT_TRUE(log_.Contains("What = Bucket, where = Door")) << "the placement line";
  EXPECT_TRUE(bucket.ActiveSelf()) << "the copy shows";
  EXPECT_EQ(bucket.Parent(), &leaf) << "it rides on the door's first child";
  ExpectNear(bucket.LocalPosition(), {-4, 0.2f, 0}, 1e-4f, "starts at (-4, 0.2, 0)");
  EXPECT_FALSE(bucket.Child(0)->GetComponent<AnimDriver>()->enabled) << "its idle animation stops";
  // Euler angles are compared as 270, the same turn as -90.
  ExpectNear(bucket.Child(0)->LocalEulerAngles(), {270, 0, 0}, 1e-3f, "its model turned by -90");
  // A look halfway, strictly between the start at -4 and the end at 0, tells a slide from a jump;
  // 0.6 s more brings the total to 1.1 s.
  Run(0.5);
  EXPECT_GT(bucket.LocalPosition().x, -4.0f) << "on its way";
  EXPECT_LT(bucket.LocalPosition().x, 0.0f) << "not there yet at half a second";
  Run(0.6);
  ExpectNear(bucket.LocalPosition(), {0, 0.55f, 0}, 1e-3f, "on top of the door after 1 s");
}

// First checks what the arrival does within the call itself, then follows the fall in steps that
// add up: about 0.07 s, 0.17 s, 0.57 s and 1.07 s after it.
TEST_F(Level2Director, AtTheArrivalTheDoorSwingsAndTheBucketFallsOntoOpenFloor) {
  Placed();
  SceneObject& bucket = *director_->bucket.Get();
  SceneObject& door = *director_->door.Get();
  // Held from before the arrival, which moves the bucket from this child to the door itself.
  SceneObject& leaf = *door.Child(0);
  AnimDriver& victim = *director_->victimAnimator.Get();
  GameUIScript& ui = *GameUIScript::Instance();
  // Slowed first, so that the return to 1 can be seen.
  victim.speed = 0.4f;

  director_->VictimOnFinish();
  EXPECT_FLOAT_EQ(victim.speed, 1.0f) << "the arrival resets the victim's pace";
  EXPECT_EQ(Shown(director_->victimEmoji), "screaming") << "the victim screams";
  EXPECT_FLOAT_EQ(victim.GetFloat("victimsearching"), 1.0f) << "searching";
  EXPECT_FLOAT_EQ(victim.GetFloat("victimdefeat"), 1.0f) << "and defeated";
  EXPECT_TRUE(ui.prankButton->ActiveSelf()) << "the prank button comes in at the arrival itself";
  EXPECT_EQ(bucket.Parent(), &door) << "the bucket belongs to the door now";
  EXPECT_EQ(director_->water->Parent(), nullptr) << "the water is free of its parent at once";
  EXPECT_FALSE(director_->water->ActiveSelf()) << "but not shown yet";
  // The hinge has to be gone after one frame, not already when the call returns.
  Run(kDt);
  EXPECT_EQ(leaf.GetComponent<HingeJoint>(), nullptr) << "the first child lost its hinge";

  Run(0.05);
  EXPECT_FALSE(director_->water->ActiveSelf()) << "no water before 0.1 s";
  Run(0.1);
  EXPECT_TRUE(director_->water->ActiveSelf()) << "the water pours from 0.1 s";
  Run(0.4);
  EXPECT_NEAR(door.LocalEulerAngles().y, 90.0f, 0.1f) << "the door is open after 0.5 s";
  // The height part of the bucket's turned up axis is the cosine of its tilt: 1 upright, -1 upside
  // down, and below -0.99 within about 8 degrees of fully over.
  EXPECT_LT((bucket.Rotation() * glm::vec3(0, 1, 0)).y, -0.99f) << "the bucket is upside down";
  Run(0.5);
  // The bucket is the door's child by now, so the sum is a place in the door's frame; the door's
  // own local position goes in as plain numbers, not as a change of frame.
  ExpectNear(bucket.LocalPosition(), door.LocalPosition() + Vec3{-1.5f, -3.4f, -2.6f}, 1e-3f,
             "the bucket lands at the door's local position plus (-1.5, -3.4, -2.6)");
  EXPECT_TRUE(
      test::OnOpenFloor(level_.Current(), bucket.Position(), 0.0f, 0.3f, kFloorLayer, &bucket))
      << "the fallen bucket rests on open floor";
  // Used only in the failure message; the distance below is measured from the fixed point (1.35,
  // 3.05).
  const Vec3 victimAt = victim.Object().Position();
  const Vec3 water = director_->water->Position();
  EXPECT_GT(water.y, 2.0f) << "the water pours from above the victim's head";
  // A distance across the floor only, as the height has its own check above.
  EXPECT_LT(std::hypot(water.x - 1.35f, water.z - 3.05f), 0.5f)
      << "over the victim's finish spot (" << victimAt.x << ", " << victimAt.z << ")";
}

// Goes through placement and arrival first, so the press meets the level as it stands in play.
TEST_F(Level2Director, ThePrankButtonClosesTheSceneTwoSecondsLater) {
  Placed();
  director_->VictimOnFinish();
  GameUIScript& ui = *GameUIScript::Instance();
  // No time is run between the arrival and the press, so the door, the bucket and the water are
  // still moving while the two seconds count.
  director_->PrankButtonClick();
  EXPECT_EQ(Shown(director_->playerEmoji), "tongue-eye") << "the player teases";
  EXPECT_EQ(Shown(director_->victimEmoji), "joytears") << "the victim laughs it off";
  EXPECT_FLOAT_EQ(director_->victimAnimator->GetFloat("victimjustaprankbutton"), 1.0f)
      << "the pranked pose";
  Run(1.9);
  EXPECT_FALSE(ui.finishPanel->ActiveSelf()) << "no finish screen before 2 s";
  Run(0.2);
  EXPECT_TRUE(ui.finishPanel->ActiveSelf()) << "the finish screen opens 2 s after the press";
}

}  // namespace
}  // namespace prank
