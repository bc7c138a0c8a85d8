// Level 8's director on the shipped level-8 scene: the cone's reach pulse from the level's start
// (also for a second, unregistered director), the glue's staging, the timeline that runs from
// the start-prank press, and the lane north past the sleeper that the prankster fits through.
#include "levels/level8_script.h"

#include <gtest/gtest.h>

#include "flow/game_ui_script.h"
#include "platform/physics/collider.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/services/log.h"
#include "presentation/camera_script.h"
#include "presentation/emojis_script.h"
#include "support/open_floor.h"
#include "support/shipped_director.h"
#include "support/vec_checks.h"
#include "victim/field_of_view.h"

namespace prank {
namespace {

using test::ExpectNear;

// Checks the shipped level-8 director against its timetable, from the pulsing cone to the finish
// screen, and measures the walkway in the same scene. RunToGameTime goes on to a moment of the
// game clock while RunGameTime adds a length of time, and mixing them up shifts every later check.
// Tests that follow an event therefore note the clock at the event and add to it. The director's
// events are called directly, and the results are read from the objects it refers to, the log and
// the sound history.
constexpr int kFloorLayer = 10;

using Level8Director = test::ShippedDirector<Level8Script, 8>;

TEST_F(Level8Director, TheReachPulsesFromNothingAtTheLevelStart) {
  FieldOfView& cone = *director_->fowScript.Get();
  EXPECT_FLOAT_EQ(cone.viewRadius, 0.0f) << "the reach is 0 before the first frame";
  struct Sample {
    double at;
    float reach;
    const char* what;
  };
  // A cycle is 3 s up, 0.3 s held, 3 s down and 0.3 s held, 6.6 s in all. The samples at 3.15 and
  // 6.45 s fall in the middle of the holds, and 8.1 and 9.75 s are 1.5 and 3.15 s into the second
  // cycle.
  const Sample samples[] = {
      {1.5, 2.75f, "half way up"},       {3.15, 5.5f, "held at the top"},
      {4.8, 2.75f, "half way down"},     {6.45, 0.0f, "held at the bottom"},
      {8.1, 2.75f, "up again, cycle 2"}, {9.75, 5.5f, "the top of cycle 2"},
  };
  for (const Sample& s : samples) {
    RunToGameTime(s.at);
    EXPECT_NEAR(cone.viewRadius, s.reach, 0.1f) << s.what << " at " << s.at << " s";
  }
}

TEST_F(Level8Director, AtTheBottomOfThePulseTheVictimSeesNothingRightBeforeIt) {
  const SceneObject& cone = director_->fowScript->Object();
  SceneObject& player = *level_.Current().Find("PlayerObject");
  // One step in front of the victim's eyes, in the middle of the cone, as the reach runs out.
  const Vec3 inFront = cone.Position() + cone.Forward() * 1.0f;
  // At 6.2 s the shrink has 0.1 s left and a steady pulse is down to about 0.18, already short of
  // the player's place 1 unit away. Moving the player in any earlier could have it seen during the
  // shrink.
  RunToGameTime(6.2);
  // Only the x and z of the point are used; the player is put at floor height, not at the height
  // of the cone.
  player.SetPosition({inFront.x, 0.0f, inFront.z});
  // The new rise begins at 6.6 s, so the reach is only about 0.09 here. It passes 1 unit near 7.15
  // s, and by 7.6 s it is about 1.8, enough to see the player.
  RunToGameTime(6.65);
  EXPECT_FALSE(log_.Contains("Spotted!")) << "a reach of 0 sees nothing, even right in front";
  RunToGameTime(7.6);
  EXPECT_TRUE(log_.Contains("Spotted!")) << "once the reach has grown past it, it is seen";
}

TEST_F(Level8Director, ASecondUnregisteredDirectorStillPulsesTheConeItNames) {
  Scene& scene = level_.Current();
  // The first director is brought to the middle of its rise, so a cone that starts from 0 later
  // shows that the second one keeps its own time.
  RunToGameTime(1.5);
  FieldOfView& other = scene.CreateObject("OtherCone").AddComponent<FieldOfView>();
  // A start value of 4 is neither end of the pulse, so the change to 0 must be the director's
  // work.
  other.viewRadius = 4.0f;
  auto& second = scene.CreateObject("Extra").AddComponent<Level8Script>();
  // The cone is named after the component has been added but before the next frame, which is early
  // enough for the pulse to take it up.
  second.fowScript = Ref<FieldOfView>(other);
  EXPECT_TRUE(log_.Contains("Warning: multiple Extra (Level8Script) in scene!"))
      << "the second director is warned about";
  // The warning is checked before this frame, so it has to come with the adding of the component.
  // The 0.05 allowed below leaves room for the first frame's growth, about 0.03 at 60 frames a
  // second.
  level_.Host().Frame(kDt);
  EXPECT_EQ(Level8Script::Instance(), director_) << "the first stays registered";
  EXPECT_NEAR(other.viewRadius, 0.0f, 0.05f) << "its cone starts from nothing";
  // This moment lies in the hold at the top, from 3.0 to 3.3 s, where the reach stands still, so
  // the tolerance can be tight.
  RunGameTime(3.05);
  EXPECT_NEAR(other.viewRadius, 5.5f, 0.01f) << "and reaches 5.5 three seconds later";
}

TEST_F(Level8Director, TheGlueDropsIntoTheSpotAndItsSpreadShowsAndStays) {
  SceneObject& glue = *director_->glue.Get();
  const Vec3 spot = director_->place->LocalPosition();
  director_->PlaceEvent("Glue", "Place");
  EXPECT_TRUE(log_.Contains("What = Glue, where = Place")) << "the placement line";
  EXPECT_TRUE(glue.ActiveSelf()) << "the copy shows";
  EXPECT_FALSE(director_->glueGlow->ActiveSelf()) << "the glue's glow is off";
  EXPECT_FALSE(director_->placeGlow->ActiveSelf()) << "the spot's glow is off";
  EXPECT_TRUE(director_->glueParticle->ActiveSelf()) << "the spread glue shows at once";
  EXPECT_FALSE(glue.Child(0)->GetComponent<AnimDriver>()->enabled) << "the copy stops bobbing";
  ExpectNear(glue.LocalPosition(), spot + Vec3{0, 1, 0}, 1e-4f, "starts 1 above the spot");
  ExpectNear(glue.LocalScale(), {0.6f, 0.6f, 0.6f}, 1e-4f, "at scale 0.6");
  ExpectNear(glue.LocalEulerAngles(), {0, 270, 0}, 1e-3f, "turned to 270");
  // The pose above is checked with no frame run, so PlaceEvent must set it at once. From there the
  // copy sinks 1 unit and shrinks from 0.6 to nothing within this wait.
  RunGameTime(1.1);
  ExpectNear(glue.LocalPosition(), spot, 1e-3f, "ends on the spot");
  ExpectNear(glue.LocalScale(), {0, 0, 0}, 0.011f, "shrunk to nothing");
  RunGameTime(10.0);
  EXPECT_TRUE(director_->glueParticle->ActiveSelf()) << "the spread glue stays";
}

TEST_F(Level8Director, TheSceneRunsFromTheStartPrankPressWhateverTheVictimDoes) {
  AnimDriver& victim = *director_->victimAnimator.Get();
  GameUIScript& ui = *GameUIScript::Instance();
  director_->VictimOnFinish();
  EXPECT_TRUE(log_.Contains("Victim on finish")) << "the arrival is only logged";
  EXPECT_TRUE(director_->zzz->ActiveSelf()) << "the arrival wakes nobody";

  const double press = level_.Current().Clock().gameTime;
  director_->StartPrankButtonClick();
  struct Beat {
    double after;  // seconds after the press
    bool sleeping, woken, fallen, prankButton;
    const char* emoji;  // the victim's bubble, where the beat shows one
  };
  // The beats lie 0.1 s either side of 2, 3.5 and 5.5 s, when the victim wakes, falls and the
  // button comes in. A null emoji means that the bubble is not looked at, not that it has to be
  // empty.
  const Beat beats[] = {
      {1.9, true, false, false, false, nullptr}, {2.1, false, true, false, false, nullptr},
      {3.4, false, true, false, false, nullptr}, {3.6, false, true, true, false, "astonished"},
      {5.4, false, true, true, false, nullptr},  {5.6, false, true, true, true, nullptr},
  };
  for (const Beat& b : beats) {
    RunToGameTime(press + b.after);
    EXPECT_EQ(director_->zzz->ActiveSelf(), b.sleeping) << "sleep effect at s = " << b.after;
    EXPECT_EQ(victim.GetFloat("startwakeup") > 0.5f, b.woken) << "awake at s = " << b.after;
    EXPECT_EQ(victim.GetBool("fall"), b.fallen) << "fallen at s = " << b.after;
    EXPECT_EQ(ui.prankButton->ActiveSelf(), b.prankButton) << "prank button at s = " << b.after;
    if (b.emoji) {
      EXPECT_EQ(Shown(director_->victimEmoji), b.emoji) << "bubble at s = " << b.after;
    }
  }

  director_->PrankButtonClick();
  // The last sound is read after the press, so it must still be the thud: a sound added to this
  // history by the button or the press would fail the test. The assertion on an empty history has
  // to come first, because back() needs an element.
  const auto& sounds = CameraScript::Instance()->audio->History();
  ASSERT_FALSE(sounds.empty()) << "the fall is heard";
  EXPECT_EQ(sounds.back().clip, "thud") << "as a thud";

  EXPECT_EQ(Shown(director_->victimEmoji), "joytears") << "the victim's closing emoji";
  EXPECT_EQ(Shown(director_->playerEmoji), "tongue-eye") << "the player's closing emoji";
  RunGameTime(1.9);
  EXPECT_FALSE(ui.finishPanel->ActiveSelf()) << "no finish screen before 2 s";
  RunGameTime(0.2);
  EXPECT_TRUE(ui.finishPanel->ActiveSelf()) << "the finish screen opens 2 s after the press";
}

// The one way north past the sleeper's fan that keeps out of his face runs between the desk and the
// pouf: a prankster steering up it does not catch on either corner.
TEST_F(Level8Director, TheLaneBetweenTheDeskAndThePoufIsWideEnoughToWalkUp) {
  Scene& scene = level_.Current();
  const SceneObject* desk = scene.Find("Level/Desk");
  const SceneObject* pouf = scene.Find("Level/Pouf");
  ASSERT_TRUE(desk && pouf) << "the desk and the pouf are in the room";
  // An edge is the centre plus or minus half the collider's width: a desk at x 1 that is 2 wide
  // would end at x 2. This takes the colliders to be centred on their objects, unscaled and not
  // turned.
  const float deskEast = desk->Position().x + desk->GetComponent<Collider>()->size.x / 2;
  const float poufWest = pouf->Position().x - pouf->GetComponent<Collider>()->size.x / 2;
  ASSERT_LT(deskEast, poufWest) << "the desk stands west of the pouf";
  const float lane = (deskEast + poufWest) / 2;
  // The prankster's own width (0.4 each side) and a little room to steer.
  constexpr float kHalfWidth = 0.55f;
  // Three points along the desk's z are tried, so that a corner jutting into the lane before or
  // after its middle is noticed too.
  for (const float dz : {-0.8f, 0.0f, 0.8f}) {
    const Vec3 p{lane, 0, desk->Position().z + dz};
    EXPECT_TRUE(test::OnOpenFloor(scene, p, 0.0f, kHalfWidth, kFloorLayer))
        << "the lane at z " << p.z;
  }
}

}  // namespace
}  // namespace prank
