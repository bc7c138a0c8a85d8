// Level 4's director on the shipped level-4 scene: the bag tipped out at the spot, the balls that
// scatter 0.8 s later wherever the victim is, the slide and fall at the arrival, and the prank.
#include "levels/level4_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flow/game_ui_script.h"
#include "platform/anim/rig_animation_system.h"
#include "platform/physics/collider.h"
#include "presentation/camera_script.h"
#include "presentation/emojis_script.h"
#include "support/open_floor.h"
#include "support/shipped_director.h"
#include "support/vec_checks.h"
#include "victim/enemy_movement_script.h"

namespace prank {
namespace {

using test::ExpectNear;

class Level4Director : public test::ShippedDirector<Level4Script, 4> {
 protected:
  // The animator sits on the victim object itself, which hangs under a mount. The slide moves this
  // object inside the mount, so tests that follow it compare local positions.
  SceneObject& Victim() const { return director_->victimAnimator->Object(); }
};

TEST_F(Level4Director, TheBagTipsOverBehindTheSpotAndSinksIntoItWhileTheWholeSpotGoes) {
  SceneObject& bag = *director_->balls.Get();
  const Vec3 spot = director_->place->LocalPosition();
  // The glow is lit first so that the later check can tell whether PlaceEvent touched it. Were it
  // dark already, finding it lit or unlit would prove nothing.
  director_->placeGlow->SetActive(true);  // as the controller leaves it while the bag is in hand
  director_->PlaceEvent("Balls", "Place");
  EXPECT_TRUE(log_.Contains("What = Balls, where = Place")) << "the placement line";
  EXPECT_TRUE(bag.ActiveSelf()) << "the bag's copy shows";
  EXPECT_FALSE(director_->ballsGlow->ActiveSelf()) << "the bag's glow goes";
  EXPECT_FALSE(director_->place->ActiveSelf()) << "the whole spot object goes, not only a glow";
  EXPECT_TRUE(director_->placeGlow->ActiveSelf())
      << "the spot's glow is the controller's to switch";
  EXPECT_FALSE(bag.Child(0)->GetComponent<AnimDriver>()->enabled) << "the bag stops floating";
  // Euler angles read back in the range 0 to 360, so a tilt of -90 shows as -90 + 360 = 270. The
  // tilt sits on the bag's first child, while the shift and the scale are on the bag itself.
  EXPECT_NEAR(bag.Child(0)->LocalEulerAngles().x, 270.0f, 1e-3f) << "tipped over (-90)";
  // No frame has run since PlaceEvent, so the starting pose must be set inside the call. The local
  // positions of bag and spot can be compared only because the two share a parent, which is
  // checked below.
  ExpectNear(bag.LocalPosition(), spot + Vec3{0, 0, 1}, 0.05f, "it starts 1 behind the spot");
  EXPECT_NEAR(bag.LocalScale().x, 1.0f, 0.05f) << "at full size";
  EXPECT_EQ(bag.Parent(), director_->place->Parent()) << "copy and spot share a parent";
  Run(1.1);
  ExpectNear(bag.LocalPosition(), spot, 1e-3f, "it ends in the spot");
  EXPECT_LT(bag.LocalScale().x, 0.02f) << "shrunk to nothing";
}

TEST_F(Level4Director, TheBallsScatterAndTheVictimThinks08SecondsLaterWhereverItIs) {
  Run(2.3);  // the victim is somewhere along its lane
  EnemyMovementScript& patrol = *EnemyMovementScript::Instance();
  const Vec3 atPlacement = patrol.Object().Position();
  director_->PlaceEvent("Balls", "Place");
  // The two runs bracket the 0.8 s delay: nothing may have happened at 0.75 s, and everything must
  // have happened at 0.75 + 0.1 = 0.85 s.
  Run(0.75);
  EXPECT_FALSE(director_->dropBalls->ActiveSelf()) << "not yet at 0.75 s";
  EXPECT_NE(Shown(director_->victimEmoji), "think") << "no thought yet";
  Run(0.1);
  EXPECT_TRUE(director_->dropBalls->ActiveSelf()) << "the balls lie scattered at 0.8 s";
  EXPECT_EQ(Shown(director_->victimEmoji), "think") << "the victim thinks";
  // Over the 0.85 s since the placement this asks for an average of about 0.6 units a second, so a
  // victim halted by the placement would fail here.
  EXPECT_GT(Distance(patrol.Object().Position(), atPlacement), 0.5f)
      << "while it walks on along its route";
  Run(0.1);
  const auto& played = CameraScript::Instance()->audio->History();
  // This has to be an ASSERT, because back() on an empty history is undefined behaviour. The check
  // after it also requires that no other clip was played later than the bounce.
  ASSERT_FALSE(played.empty()) << "the spill is heard";
  EXPECT_EQ(played.back().clip, "bounce") << "as balls bouncing over the floor";
}

TEST_F(Level4Director, TheArrivingVictimSlides15AlongItsMountsBackThenFallsAndThePrankFollows) {
  GameUIScript& ui = *GameUIScript::Instance();
  // With the patrol halted, the slide is the only thing that can move the victim. The arrival is
  // then called directly, so the test need not wait for the walk to end.
  EnemyMovementScript::Instance()->DisableMovement();  // it stands on its finish spot
  const SceneObject* mount = Victim().Parent();
  const Vec3 start = Victim().LocalPosition();
  const Vec3 startWorld = Victim().Position();
  director_->VictimOnFinish();
  EXPECT_TRUE(log_.Contains("Victim on finish")) << "the arrival line";
  EXPECT_EQ(Shown(director_->victimEmoji), "screaming") << "it screams";
  EXPECT_FLOAT_EQ(director_->victimAnimator->GetFloat("startslide"), 1.0f) << "the slide pose";
  // The slide covers 1.5 units in 1 s, so the row at 0.5 s expects 0.75. The rows at 1.05 and 1.15
  // s bracket a short pause: the victim lies still at 1.5 in both, but only the second has the
  // fall and the button.
  const struct {
    double at;     // seconds after the arrival
    float slid;    // units along the mount's -z
    bool button;   // the prank button is in
    float fallen;  // "startfallafterslide"
  } timeline[] = {{0.5, 0.75f, false, 0.0f},
                  {1.0, 1.5f, false, 0.0f},
                  {1.05, 1.5f, false, 0.0f},
                  {1.15, 1.5f, true, 1.0f}};
  double now = 0.0;
  for (const auto& row : timeline) {
    // Row times count from the arrival while Run takes a duration, so only the difference is run.
    // The second row, for example, runs 1.0 - 0.5 = 0.5 s.
    Run(row.at - now);
    now = row.at;
    const std::string when = "at " + std::to_string(row.at) + " s";
    ExpectNear(Victim().LocalPosition(), start + Vec3{0, 0, -row.slid}, 0.03f,
               when + ": slid linearly along the mount's -z");
    EXPECT_EQ(ui.prankButton->ActiveSelf(), row.button) << when << ": the prank button";
    EXPECT_FLOAT_EQ(director_->victimAnimator->GetFloat("startfallafterslide"), row.fallen)
        << when << ": the fall";
  }
  // The local offsets checked above mean a slide only while the parent stays the same. After a
  // change of parent they would be measured in another frame.
  EXPECT_EQ(Victim().Parent(), mount) << "the victim keeps its mount";
  EXPECT_NEAR(startWorld.z - Victim().Position().z, 1.5f, 0.03f)
      << "the mount is square to the room: the slide goes 1.5 towards the camera";
}

TEST_F(Level4Director, EachOfTheVictimsParametersPlaysAPoseOfItsOwn) {
  const RigAnimationSystem& rigs = *S().GetSystem<RigAnimationSystem>();
  AnimDriver& a = *director_->victimAnimator.Get();
  const struct {
    const char* parameter;
    const char* state;
  } cases[] = {
      {"victimstartwalk", "walk"}, {"startslide", "slide"}, {"startfallafterslide", "fall"}};
  // The parameters are not cleared between rows, so each one must also win over those before it.
  // In the last row all three are at 1 and the state still has to be the fall.
  for (const auto& c : cases) {
    a.SetFloat(c.parameter, 1.0f);
    Run(0.1);
    EXPECT_EQ(rigs.StateOf(a), c.state) << c.parameter << " plays its own clip";
  }
}

TEST_F(Level4Director, TheTapeCrossIsMoreThanASecondsWalkFromTheBag) {
  // The bag reaches the prankster's hand a second after it is touched, and the cross only notices
  // a prankster stepping onto it: a shorter walk at full stick would arrive empty-handed.
  constexpr float kFullStick = 5.0f;  // units a second, the stick dragged to its radius
  constexpr float kPrankster = 0.4f;  // the prankster's radius
  const SceneObject& bag = *S().Find("Level/BallsItem");
  const Collider& reach = *bag.GetComponent<Collider>();
  ASSERT_EQ(reach.shape, ColliderShape::Sphere) << "the bag is taken on touching its sphere";
  const Collider& cross = *director_->place->GetComponent<Collider>();
  ASSERT_EQ(cross.shape, ColliderShape::Box) << "the cross is stepped onto through its box";
  // Adding the collider's centre straight to the object's position is right for a cross that is
  // neither turned nor scaled. If the scene changes that, the box has to be transformed here.
  const Vec3 c = director_->place->Position() + cross.center;
  const Vec3 half = cross.size * 0.5f;
  const Vec3 b = bag.Position();
  // This is the gap along one axis to the nearest face of the box, and 0 when the bag lies within
  // the box's span. With a half width of 0.5, a centre distance of 3 gives 2.5, and one of 0.3
  // gives 0.
  const float dx = std::max(std::fabs(b.x - c.x) - half.x, 0.0f);
  const float dz = std::max(std::fabs(b.z - c.z) - half.z, 0.0f);
  // From the centre where the bag is touched to the centre where the cross is stepped onto.
  const float walk = std::hypot(dx, dz) - reach.radius - 2.0f * kPrankster;
  EXPECT_GT(walk / kFullStick, 1.0f) << "seconds from the bag to the cross: " << walk / kFullStick;
}

TEST_F(Level4Director, TheSlideRunsOverTheScatteredBallsOnOpenFloor) {
  const EnemyMovementScript& patrol = *EnemyMovementScript::Instance();
  ASSERT_FALSE(patrol.finishPathPoint.empty()) << "the victim has a finish spot";
  const Vec3 finish = patrol.finishPathPoint.back();
  const Vec3 balls = director_->dropBalls->Position();
  // Steps of 0.25 are exact in binary, so the loop does reach 1.5 and tests seven places, both
  // ends of the slide included.
  for (float s = 0.0f; s <= 1.5f; s += 0.25f) {
    const Vec3 at = finish + Vec3{0, 0, -s};
    EXPECT_TRUE(test::ClearOfObstacles(S(), at, 0.35f)) << "the slide is clear " << s << " in";
    // Only the floor distance counts, so the height of the balls does not matter. Both ends of a
    // 1.5 slide must lie within 1.3 of the balls, which keeps them near its middle and not just at
    // one end.
    EXPECT_LT(std::hypot(at.x - balls.x, at.z - balls.z), 1.3f)
        << "and among the spilled balls " << s << " in";
  }
}

}  // namespace
}  // namespace prank
