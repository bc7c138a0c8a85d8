// Level 5's director on the shipped level-5 scene: the sauce poured over the food, the timeline
// from the arrival (pick up, eat, shock, the run on fire to the two fixed places, the panting).
#include "levels/level5_script.h"

#include <gtest/gtest.h>

#include "flow/game_ui_script.h"
#include "platform/anim/rig_animation_system.h"
#include "presentation/camera_script.h"
#include "presentation/emojis_script.h"
#include "support/open_floor.h"
#include "support/shipped_director.h"
#include "support/vec_checks.h"
#include "victim/enemy_movement_script.h"

namespace prank {
namespace {

using test::ExpectNear;

// Checks the director's reactions to the sauce and to the arrival, then the room its run needs.
// The tests call PlaceEvent and VictimOnFinish directly and advance time with Run, comparing
// objects, animator parameters, bubbles and buttons with the values due at that moment. The patrol
// is halted before each direct arrival, so the victim's movement afterwards is the director's. The
// two run targets are local to the victim's mount, and the timeline, the moved-mount test and the
// floor test share them.
constexpr Vec3 kFirstRun{-2.56f, 0.599f, -2.6f};
// The second leg changes x alone, by 3.56 units from -2.56 to 1.0. The height is the victim's
// standing height in the mount, so the run stays level.
constexpr Vec3 kSecondRun{1.0f, 0.599f, -2.6f};

class Level5Director : public test::ShippedDirector<Level5Script, 5> {
 protected:
  SceneObject& Victim() const { return director_->victimAnimator->Object(); }
  // Gives an empty string while no emoji shows, which the timeline relies on for its quiet rows.
  std::string Bubble() const { return Shown(director_->victimEmoji); }
};

TEST_F(Level5Director, TheBottleTipsOverBehindTheFoodPoursItselfInAndTheSauceShowsOnIt) {
  SceneObject& bottle = *director_->sauce.Get();
  const Vec3 food = director_->food->LocalPosition();
  // Switched on by hand first, so that finding it off after the placement proves the director did
  // it.
  director_->foodGlow->SetActive(true);
  director_->PlaceEvent("Sauce", "Food");
  EXPECT_TRUE(log_.Contains("What = Sauce, where = Food")) << "the placement line";
  EXPECT_TRUE(bottle.ActiveSelf()) << "the bottle's copy shows";
  EXPECT_FALSE(director_->sauceGlow->ActiveSelf()) << "the bottle's glow goes";
  EXPECT_FALSE(director_->foodGlow->ActiveSelf()) << "the food's glow goes";
  EXPECT_TRUE(director_->food->ActiveSelf()) << "the food stays on the table";
  // The angle reads back in the range from 0 to 360, so a tilt of -90 appears as 270.
  EXPECT_NEAR(bottle.Child(0)->LocalEulerAngles().x, 270.0f, 1e-3f) << "tipped over (-90)";
  EXPECT_FALSE(bottle.Child(0)->GetComponent<AnimDriver>()->enabled) << "it stops floating";
  ExpectNear(bottle.LocalPosition(), food + Vec3{0, 0, 1}, 0.05f, "it starts 1 behind the food");
  EXPECT_EQ(bottle.Parent(), director_->food->Parent()) << "copy and spot share a parent";
  // Together with the 0.1 s below this looks at 0.75 s and 0.85 s, either side of the 0.8 s at
  // which the sauce appears.
  Run(0.75);
  EXPECT_FALSE(director_->sauceOnFood->ActiveSelf()) << "no sauce on the food before 0.8 s";
  Run(0.1);
  EXPECT_TRUE(director_->sauceOnFood->ActiveSelf()) << "the sauce lies on the food at 0.8 s";
  EXPECT_EQ(Bubble(), "think") << "and the victim thinks, on its patrol";
  Run(0.3);
  ExpectNear(bottle.LocalPosition(), food, 1e-3f, "the bottle ends in the food");
  EXPECT_LT(bottle.LocalScale().x, 0.02f) << "shrunk to nothing";
}

TEST_F(Level5Director, FromTheArrivalTheVictimEatsIsShockedRunsOnFireAndPantsTillThePress) {
  GameUIScript& ui = *GameUIScript::Instance();
  // The sauce has to be on the food before the arrival, or its disappearance at the eating step
  // could not be seen. The thought it causes starts at 0.8 s and lasts 2 s, so it is over by 2.8
  // s, before the wait below ends.
  director_->PlaceEvent("Sauce", "Food");
  Run(3.0);                                            // the thought at the placement has passed
  EnemyMovementScript::Instance()->DisableFOW();       // the prankster is on the finish zone
  EnemyMovementScript::Instance()->DisableMovement();  // it stands on its finish spot
  director_->VictimOnFinish();
  EXPECT_TRUE(log_.Contains("Victim on finish")) << "the arrival line";
  EXPECT_FLOAT_EQ(director_->victimAnimator->GetFloat("startpickup"), 1.0f)
      << "it picks the food up";
  // Most rows sit 0.05 s to one side of a step, such as 0.95 and 1.05 around the eating at 1 s, so
  // a late or early step fails in a row that names its time.
  const struct {
    double at;  // seconds after the arrival
    bool food;  // the food and the sauce on it are there
    bool fire;
    const char* bubble;     // "" for none (each emoji shows for 2 s)
    const char* parameter;  // set to 1 by now
    // Any negative value skips the check, which leaves the yaw open until the run begins at 3 s.
    float yaw;              // the victim object's local yaw, below 0: not checked
    const Vec3* place;      // the victim object's local position, or not checked
    bool button;
  } timeline[] = {
      {0.95, true, false, "", "startpickup", -1, nullptr, false},
      {1.05, false, false, "", "starteat", -1, nullptr, false},
      {2.05, false, false, "shocked", "startsearching", -1, nullptr, false},
      {3.05, false, true, "overheat", "startrunhot", 215, nullptr, false},
      {5.05, false, true, "", "startrunhot", 215, &kFirstRun, false},
      {5.35, false, true, "", "startrunhot", 90, &kFirstRun, false},
      {7.35, false, true, "", "startrunhot", 90, &kSecondRun, false},
      {7.55, false, true, "", "startrunhot", 90, &kSecondRun, false},
      {7.65, false, true, "", "finishidle", 90, &kSecondRun, true},
  };
  double now = 0.0;
  for (const auto& row : timeline) {
    // The table holds times since the arrival, so the loop runs just the difference: 0.95 s, then
    // 0.1 s, then 1 s. Rows must therefore stay in rising order.
    Run(row.at - now);
    now = row.at;
    const std::string when = "at " + std::to_string(row.at) + " s";
    EXPECT_EQ(director_->food->ActiveSelf(), row.food) << when << ": the food";
    EXPECT_EQ(director_->sauceOnFood->ActiveSelf(), row.food) << when << ": the sauce on it";
    EXPECT_EQ(director_->fire->ActiveSelf(), row.fire) << when << ": the fire";
    EXPECT_EQ(Bubble(), row.bubble) << when << ": the victim's bubble";
    // Looks at the row's own parameter alone; earlier ones may still be 1, as startrunhot is over
    // several rows.
    EXPECT_FLOAT_EQ(director_->victimAnimator->GetFloat(row.parameter), 1.0f)
        << when << ": " << row.parameter;
    if (row.yaw >= 0) {
      EXPECT_NEAR(Victim().LocalEulerAngles().y, row.yaw, 0.01f) << when << ": yaw";
    }
    if (row.place) {
      ExpectNear(Victim().LocalPosition(), *row.place, 1e-3f, when + ": run target");
    }
    EXPECT_EQ(ui.prankButton->ActiveSelf(), row.button) << when << ": the prank button";
  }
  // The log is searched after the whole run, so a sighting at any point since the test began would
  // fail here.
  EXPECT_FALSE(log_.Contains("Spotted!")) << "the cone is gone: nothing turns the running victim";
  const auto& played = CameraScript::Instance()->audio->History();
  // Stops the test when nothing was played, since taking the last element of an empty history is
  // undefined.
  ASSERT_FALSE(played.empty()) << "the flames are heard";
  EXPECT_EQ(played.back().clip, "sizzle") << "as a yelp over a hiss";
  // Checked at 7.65 s, once finishidle is set.
  for (const char* p : {"victimstartwalk", "victimstopwalk", "startpickup"}) {
    EXPECT_FLOAT_EQ(director_->victimAnimator->GetFloat(p), 0.0f) << p << " is reset for the idle";
  }
  director_->PrankButtonClick();
  EXPECT_FALSE(director_->fire->ActiveSelf()) << "the press puts the fire out";
  EXPECT_EQ(Bubble(), "joytears") << "the victim laughs";
  EXPECT_EQ(Shown(director_->playerEmoji), "tongue-eye") << "the player teases";
  Run(1.9);
  EXPECT_FALSE(ui.finishPanel->ActiveSelf()) << "no finish screen before 2 s";
  Run(0.2);
  EXPECT_TRUE(ui.finishPanel->ActiveSelf()) << "the finish screen at 2 s";
}

// Shifts the mount by (-1.5, 0, -2) before the arrival. A run aimed at world positions would then
// end at another local place, while one aimed in the mount's frame still ends at the same local
// target.
TEST_F(Level5Director, TheRunEndsAtTheSameLocalPlaceWhateverTheFinishSpotWas) {
  SceneObject& mount = *Victim().Parent();
  EnemyMovementScript::Instance()->DisableMovement();
  mount.SetLocalPosition(mount.LocalPosition() + Vec3{-1.5f, 0, -2.0f});
  director_->VictimOnFinish();
  Run(7.7);
  ExpectNear(Victim().LocalPosition(), kSecondRun, 1e-3f, "the second leg's end, in the mount");
  // Adding the two positions is valid because the mount is neither turned nor scaled.
  ExpectNear(Victim().Position(), mount.Position() + kSecondRun, 1e-3f, "wherever the mount is");
}

TEST_F(Level5Director, TheVictimStandsAt0599InItsMountAndRunsOverOpenFloor) {
  const EnemyMovementScript& patrol = *EnemyMovementScript::Instance();
  ASSERT_FALSE(patrol.finishPathPoint.empty()) << "the victim has a finish spot";
  // Feet at world height 0 with a local height of 0.599 put the mount itself 0.599 below the
  // floor.
  EXPECT_NEAR(Victim().LocalPosition().y, 0.599f, 1e-4f) << "standing height in the mount";
  EXPECT_NEAR(Victim().Position().y, 0.0f, 1e-4f) << "its feet on the floor";
  // The mount stands on the finish spot at the arrival, square to the room.
  const Vec3 mount = patrol.finishPathPoint.back();
  const Vec3 legs[] = {Victim().LocalPosition(), kFirstRun, kSecondRun};
  for (int leg = 0; leg < 2; ++leg) {
    // Samples lie a tenth of a leg apart. On the second leg that is 0.356 units, so neighbouring
    // circles of radius 0.35 overlap and leave no gap along the line.
    for (float s = 0.0f; s <= 1.0f; s += 0.1f) {
      const Vec3 at = mount + legs[leg] + (legs[leg + 1] - legs[leg]) * s;
      EXPECT_TRUE(test::ClearOfObstacles(S(), at, 0.35f))
          << "leg " << leg + 1 << " is clear at " << s;
    }
  }
  // Each leg ends with the victim standing a moment, arms flailing and flames at its mouth:
  // nothing stands within their reach.
  for (int leg = 1; leg <= 2; ++leg) {
    // Index 0 is where the victim starts, so the wider radius of 0.8 applies to the two run
    // targets alone.
    EXPECT_TRUE(test::ClearOfObstacles(S(), mount + legs[leg], 0.8f))
        << "no furniture within arm's reach where leg " << leg << " ends";
  }
}

TEST_F(Level5Director, EachOfTheVictimsParametersPlaysAPoseOfItsOwn) {
  const RigAnimationSystem& rigs = *S().GetSystem<RigAnimationSystem>();
  EnemyMovementScript::Instance()->DisableMovement();
  AnimDriver& a = *director_->victimAnimator.Get();
  // Cleared because it would win over victimstartwalk, the first case to be tried.
  a.SetFloat("victimstopwalk", 0.0f);
  // Each later parameter wins over the ones before it, as the timeline sets them in turn.
  const struct {
    const char* parameter;
    const char* state;
  } cases[] = {{"victimstartwalk", "walk"},   {"victimstopwalk", "stopwalk"},
               {"startpickup", "pickup"},     {"starteat", "eat"},
               {"startsearching", "shocked"}, {"startrunhot", "runhot"},
               {"finishidle", "finishidle"}};
  a.SetFloat("victimstartwalk", 1.0f);
  for (const auto& c : cases) {
    // The walk is dropped as the stop is raised, while later parameters pile up: when starteat is
    // tried, victimstopwalk and startpickup are still 1. The text is wrapped in a string because
    // comparing two char pointers would compare addresses.
    if (std::string(c.parameter) == "victimstopwalk") a.SetFloat("victimstartwalk", 0.0f);
    a.SetFloat(c.parameter, 1.0f);
    Run(0.1);
    EXPECT_EQ(rigs.StateOf(a), c.state) << c.parameter << " plays its own clip";
  }
}

}  // namespace
}  // namespace prank
