// Level 11's director on the shipped scene: the horn sliding into the fridge as the door swings
// shut on its hinge, the exact name test, the door swinging open without a jump as the horn
// blares, and the prank button press that stops the horn and leaves the notes on.
#include "levels/level11_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flow/game_ui_script.h"
#include "support/shipped_director.h"
#include "support/vec_checks.h"

namespace prank {
namespace {

using test::ExpectNear;

using Level11Director = test::ShippedDirector<Level11Script, 11>;

// The angle between two orientations, in degrees.
float AngleBetween(glm::quat a, glm::quat b) {
  // The dot product is the cosine of half the angle, so the result is doubled: 0.7071 gives 45,
  // hence 90 degrees. A quaternion and its negative are the same orientation, which abs allows
  // for, and min keeps rounding from handing acos a value above 1, which would give NaN.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

TEST_F(Level11Director, TheHornSlidesIntoTheFridgeAndTheDoorSwingsShut) {
  SceneObject& horn = *director_->horn.Get();
  SceneObject& door = *director_->fridgeDoor.Get();
  const Vec3 spot = director_->fridge->LocalPosition();
  director_->fridgeGlow->SetActive(true);  // as the controller shows it once the horn is taken
  ASSERT_EQ(horn.Parent(), director_->fridge->Parent()) << "copy and spot share a parent";
  director_->PlaceEvent("Horn", "Fridge");
  EXPECT_TRUE(log_.Contains("What = Horn, where = Fridge")) << "the placement line";
  ExpectStagedStart(horn, *director_->hornGlow.Get(), *director_->fridgeGlow.Get(),
                    spot + Vec3{1.5f, 1.8f, -1}, {0.5f, 0.5f, 0.5f});
  EXPECT_NEAR(door.LocalEulerAngles().y, 320.0f, 0.01f) << "the door stands 40 degrees open";

  // World positions are taken while the door still stands open, before a frame runs, to compare
  // with the shut door below.
  const Vec3 hinge = door.Position();
  const Vec3 panelOpen = door.Child(0)->Position();
  Mark();
  RunTo(0.5);
  // Between 320 and 360, the bounds of 325 and 355 rule out both a door that has not started and
  // one that snapped shut.
  const float halfway = door.LocalEulerAngles().y;
  EXPECT_GT(halfway, 325.0f) << "the door is swinging shut";
  EXPECT_LT(halfway, 355.0f) << "over the whole second";
  RunTo(1.1);
  ExpectNear(horn.LocalPosition(), spot + Vec3{-1, 1.8f, -1}, 1e-3f, "inside the fridge after 1 s");
  ExpectNear(horn.LocalScale(), {0, 0, 0}, 0.011f, "shrunk to nothing");
  // The remainder folds a reading of 360 to 0, so that either way of stating the shut angle
  // passes.
  EXPECT_NEAR(std::fmod(door.LocalEulerAngles().y, 360.0f), 0.0f, 0.06f) << "shut at 360";
  ExpectNear(door.Position(), hinge, 1e-4f, "the door turns about its hinge");
  const Vec3 panelShut = door.Child(0)->Position();
  const Vec3 a = panelOpen - hinge;
  const Vec3 b = panelShut - hinge;
  EXPECT_NEAR(Length(a), Length(b), 1e-3f) << "the panel keeps its distance from the hinge";
  EXPECT_GT(Length(Vec3{a.x, 0, a.z}), 0.5f) << "the hinge is at the door's edge, not its middle";
  // Heights are dropped so that the angle is measured in the floor plane. A height shared by both
  // vectors would make the angle between them smaller than the door's turn.
  const Vec3 flatA{a.x, 0, a.z};
  const Vec3 flatB{b.x, 0, b.z};
  // The dot product over the two lengths is the cosine of the swing, about 0.766 for the 40
  // degrees from 320 to 360.
  const float swung = glm::degrees(std::acos(Dot(flatA, flatB) / (Length(flatA) * Length(flatB))));
  EXPECT_NEAR(swung, 40.0f, 0.5f) << "a 40 degree swing";
}

TEST_F(Level11Director, OnlyTheHornAtTheFridgeStagesAnything) {
  // The door's swing is staging peculiar to this level, so its angle is checked on top of what the
  // shared near-miss check covers.
  ExpectNearMissesStageNothing(
      *director_->horn.Get(), "Horn", "Fridge",
      [this](const std::string& what, const std::string& where) {
        EXPECT_NEAR(director_->fridgeDoor->LocalEulerAngles().y, 320.0f, 0.01f)
            << what << " at " << where << " leaves the door alone";
      });
}

TEST_F(Level11Director, TheDoorSwingsOpenWithoutAJumpAndTheHornBlaresUntilThePress) {
  director_->PlaceEvent("Horn", "Fridge");
  Mark();
  // Lets the one-second closing swing finish, so that the opening below starts from a shut door.
  RunTo(1.2);
  SceneObject& door = *director_->fridgeDoor.Get();
  SceneObject& horn = *director_->horn.Get();
  AnimDriver& victim = *director_->victimAnimator.Get();
  AnimDriver& hornDriver = *director_->hornAnimator.Get();
  SceneObject& button = *GameUIScript::Instance()->prankButton.Get();
  // Any pace other than 1 makes the reset visible.
  victim.speed = 0.4f;
  director_->VictimOnFinish();
  Mark();
  EXPECT_FLOAT_EQ(victim.speed, 1.0f) << "the arrival resets the victim's pace";
  EXPECT_TRUE(log_.Contains("Victim on finish")) << "the arrival line";
  EXPECT_FLOAT_EQ(victim.GetFloat("startpickup"), 1.0f) << "the victim reaches for the fridge";

  // Frame by frame across "OpenDoor": the door never turns more than its swing allows a frame.
  glm::quat last = door.Rotation();
  // The largest turn within one frame so far. It is kept across both loops, as is the last
  // orientation, so the pause at 0.45 s for the checks leaves no frame unmeasured.
  float largest = 0.0f;
  while (elapsed_ < 0.45) {
    RunTo(elapsed_ + 1.0 / 60.0);
    // Orientations are compared instead of Euler angles, because 360 and 0 are the same
    // orientation and must not count as a turn.
    largest = std::max(largest, AngleBetween(last, door.Rotation()));
    last = door.Rotation();
  }
  EXPECT_FALSE(director_->notes->ActiveSelf()) << "no notes before 0.5 s";
  EXPECT_FALSE(hornDriver.enabled) << "the horn is still before 0.5 s";
  EXPECT_FALSE(victim.GetBool("defeat")) << "no fright before 0.5 s";
  // Goes on past 1 s, well beyond the half-second swing, so a late jump would be caught too.
  while (elapsed_ < 1.05) {
    RunTo(elapsed_ + 1.0 / 60.0);
    largest = std::max(largest, AngleBetween(last, door.Rotation()));
    last = door.Rotation();
  }
  // A swing of 80 degrees over 30 frames averages about 2.7 a frame, so 6 leaves room for uneven
  // speed. Going the long way from 360 to -80 would be 440 degrees, about 14.7 a frame, and would
  // fail.
  EXPECT_LT(largest, 6.0f) << "no jump from 360 to 0: at most 80 degrees in 0.5 s, per frame";
  // An angle of -80 reads as 280, since -80 + 360 = 280.
  EXPECT_NEAR(door.LocalEulerAngles().y, 280.0f, 0.5f) << "open at -80 after 0.5 s";
  EXPECT_TRUE(director_->notes->ActiveSelf()) << "the notes come at 0.5 s";
  EXPECT_TRUE(hornDriver.enabled) << "with the horn's animation";
  EXPECT_TRUE(victim.GetBool("defeat")) << "and the victim's fright";
  // The expected place is given as plain local numbers, not as an offset from the fridge as in the
  // placement test.
  ExpectNear(horn.LocalPosition(), {-2.57f, 2.43f, 4.54f}, 1e-3f, "the horn's fixed place");
  ExpectNear(horn.LocalScale(), {0.3f, 0.3f, 0.3f}, 1e-3f, "and size");
  // Compared as orientations, since different Euler triples can describe the same turn.
  EXPECT_LT(AngleBetween(horn.LocalRotation(), SceneObject::QuatFromEuler({94, -83, 2})), 0.01f)
      << "and turn";

  RunTo(2.45);
  EXPECT_FALSE(button.ActiveSelf()) << "no prank button before 2.5 s";
  RunTo(2.55);
  EXPECT_TRUE(button.ActiveSelf()) << "the prank button at 2.5 s";

  director_->PrankButtonClick();
  // From here the times count from the press.
  Mark();
  EXPECT_FLOAT_EQ(victim.GetFloat("justaprankbutton"), 1.0f) << "the victim's pranked pose";
  EXPECT_FALSE(hornDriver.enabled) << "the press stops the horn";
  EXPECT_TRUE(director_->notes->ActiveSelf()) << "and leaves the notes on";
  EXPECT_EQ(Shown(director_->playerEmoji), "tongue-eye") << "the player's closing emoji";
  EXPECT_EQ(Shown(director_->victimEmoji), "joytears") << "the victim's closing emoji";
  SceneObject& finish = *GameUIScript::Instance()->finishPanel.Get();
  RunTo(1.9);
  EXPECT_FALSE(finish.ActiveSelf()) << "no finish screen before 2 s";
  RunTo(2.1);
  EXPECT_TRUE(finish.ActiveSelf()) << "the finish screen 2 s after the press";
}

}  // namespace
}  // namespace prank
