// Level 6's director on the shipped level-6 scene: the spider staged on the controller (which
// vanishes at once), the flight of the victim's mount with the spider after it, and the acting.
#include "levels/level6_script.h"

#include "flow/game_ui_script.h"
#include "support/shipped_director.h"
#include "victim/enemy_movement_script.h"

namespace prank::test {
namespace {

// Checks the spider's staging, the flight and chase after the arrival, and the clips that the
// animator parameters select. Tests of the flight go through PlaceAndArrive, record where the
// mount and the spider stand, and then call VictimOnFinish, because both movements are expected as
// offsets from those places. The victim is made of a mount, which travels and turns, and a child
// object carrying the animator, which keeps its local place. Times are counted from the arrival,
// and the run starts about 2.1 s after it.
class Level6Director : public ShippedDirector<Level6Script, 6> {
 protected:
  // The spider placed and settled, the victim halted where it stands as on its arrival.
  void PlaceAndArrive() {
    // Leaves VictimOnFinish to the caller, so that starting positions can be read between the two.
    director_->PlaceEvent("Spider", "Place");
    // Long enough for the spider's drop, which has ended when the staging test looks after the
    // same 1.1 s.
    Run(1.1);
    EnemyMovementScript& victim = *EnemyMovementScript::Instance();
    victim.DisableFOW();
    victim.DisableMovement();
    Run(kDt);
  }
  SceneObject& Spider() { return *director_->spider.Get(); }
  SceneObject& VictimObject() { return director_->victimAnimator->Object(); }
  AnimDriver& Victim() { return *director_->victimAnimator.Get(); }
};

TEST_F(Level6Director, TheControllerVanishesWithTheGlowTheMomentTheSpiderIsPlaced) {
  const Vec3 place = director_->place->LocalPosition();
  // Checked beforehand, since a controller that was already hidden would make the later check pass
  // without the director doing anything.
  ASSERT_TRUE(director_->joystick->ActiveSelf()) << "the controller lies at the spot";
  director_->PlaceEvent("Spider", "Place");
  EXPECT_TRUE(log_.Contains("What = Spider, where = Place")) << "the placement line";
  EXPECT_FALSE(director_->joystick->ActiveSelf()) << "the controller is gone at once";
  EXPECT_FALSE(director_->spiderGlow->ActiveSelf()) << "and so is the spider's glow";
  EXPECT_FALSE(director_->placeGlow->ActiveSelf()) << "the spot's glow goes at the end";
  EXPECT_TRUE(Spider().ActiveSelf()) << "the spider shows";
  // Read before any frame has run, so this is the exact start of the drop: one unit up and at
  // scale zero.
  ExpectNear(Spider().LocalPosition(), place + Vec3{0, 1, 0}, 1e-3f, "one above the spot");
  ExpectNear(Spider().LocalScale(), {0, 0, 0}, 1e-4f, "grown from nothing");
  EXPECT_NEAR(Spider().LocalEulerAngles().y, 270.0f, 1e-3f) << "turned to 270";
  // The spider has two drivers: one on its child for the idle float, and one on itself for the
  // legs. The first stays off, while the second is switched on at the arrival.
  EXPECT_FALSE(Spider().Child(0)->GetComponent<AnimDriver>()->enabled) << "its idle float stops";
  EXPECT_FALSE(Spider().GetComponent<AnimDriver>()->enabled) << "its legs wait for the victim";
  Run(1.1);
  ExpectNear(Spider().LocalPosition(), place, 1e-3f, "dropped onto the controller's place");
  ExpectNear(Spider().LocalScale(), {0.4f, 0.4f, 0.4f}, 0.01f, "at 0.4");
}

TEST_F(Level6Director, TheMountFleesWithTheSpiderAfterItAndTurnsAt5Point3Seconds) {
  PlaceAndArrive();
  SceneObject& mount = *VictimObject().Parent();
  const Vec3 mountFrom = mount.LocalPosition();
  const Vec3 spiderFrom = Spider().LocalPosition();
  // Position and yaw of the body within its mount are kept, so that each row can show that the
  // flight is carried by the mount alone.
  const Vec3 bodyAt = VictimObject().LocalPosition();
  const float bodyYaw = VictimObject().LocalEulerAngles().y;
  GameUIScript& ui = *GameUIScript::Instance();

  director_->VictimOnFinish();
  EXPECT_TRUE(log_.Contains("Victim on finish")) << "the arrival line";
  EXPECT_EQ(Shown(director_->victimEmoji), "think") << "the victim wonders at the spider";
  // Seconds after the arrival: the run, the mount's heading, the spider's own animation.
  struct Row {
    double t;
    bool runFear;
    float mountYaw;
    bool spiderAlive;
    bool prankButton;
  };
  // Rows at 2.05 and 2.15 bracket the start of the run, and those at 5.25 and 5.35 bracket the
  // turn, when the run ends, the spider stops and the button appears.
  const Row rows[] = {{0.0, false, 0, true, false},
                      {2.05, false, 0, true, false},
                      {2.15, true, 208, true, false},
                      {5.25, true, 208, true, false},
                      {5.35, false, 23, false, true}};
  double now = 0.0;
  for (const Row& r : rows) {
    // Advances by the difference between rows, so the steps are 0, 2.05, 0.1, 3.1 and 0.1 s; the
    // rows must stay in order of time.
    Run(r.t - now);
    now = r.t;
    const std::string at = "at " + std::to_string(r.t) + " s";
    EXPECT_EQ(Victim().GetBool("run_fear"), r.runFear) << at << ": run_fear";
    EXPECT_NEAR(mount.LocalEulerAngles().y, r.mountYaw, 1e-3f) << at << ": the mount's heading";
    EXPECT_EQ(Spider().GetComponent<AnimDriver>()->enabled, r.spiderAlive)
        << at << ": the spider's own animation";
    EXPECT_EQ(ui.prankButton->ActiveSelf(), r.prankButton) << at << ": the prank button";
    EXPECT_NEAR(VictimObject().LocalEulerAngles().y, bodyYaw, 1e-3f)
        << at << ": the victim object itself is not turned";
    ExpectNear(VictimObject().LocalPosition(), bodyAt, 1e-4f, at + ": nor moved, its mount is");
    if (r.t == 2.15) {
      EXPECT_EQ(Shown(director_->victimEmoji), "screaming") << "screams";
    }
  }
  // By 5.35 s both movements are over: the mount's ends at 2.1 + 2.5 = 4.6 s and the spider's at
  // 2.1 + 3 = 5.1 s. They share the distance in x but differ in z, so the spider ends beside the
  // mount's path and not on its end point.
  ExpectNear(mount.LocalPosition(), mountFrom + Vec3{4.75f, 0, -2.2f}, 1e-3f, "the mount's run");
  ExpectNear(Spider().LocalPosition(), spiderFrom + Vec3{4.75f, 0, -1.6f}, 1e-3f,
             "the spider's chase");
  EXPECT_FLOAT_EQ(Victim().GetFloat("startprank"), 0.0f) << "startprank ends";
  EXPECT_FLOAT_EQ(Victim().GetFloat("stop_prank"), 1.0f) << "stop_prank takes over";
  EXPECT_FLOAT_EQ(Victim().GetFloat("victimstartwalk"), 0.0f) << "no walk";
  EXPECT_FLOAT_EQ(Victim().GetFloat("victimstopwalk"), 0.0f) << "no stop either";
}

TEST_F(Level6Director, TheRunTakes2Point5SecondsAndTheChase3) {
  PlaceAndArrive();
  SceneObject& mount = *VictimObject().Parent();
  const Vec3 mountFrom = mount.LocalPosition();
  const Vec3 spiderFrom = Spider().LocalPosition();
  director_->VictimOnFinish();
  // The wait before the run plus 2 s of it. The limits below sit just under the full 4.75 units,
  // so they ask that neither has arrived without fixing how the speed changes on the way.
  Run(2.1 + 2.0);
  EXPECT_LT(mount.LocalPosition().x - mountFrom.x, 4.7f) << "the mount is on its way at 2 s";
  EXPECT_LT(Spider().LocalPosition().x - spiderFrom.x, 4.6f) << "so is the spider";
  // Now 2.55 s into the run, between the two arrivals: the mount must be at its target and the
  // spider still short of it. The last 0.5 s brings the time to 3.05 s, just past the spider's
  // end.
  Run(0.55);
  ExpectNear(mount.LocalPosition(), mountFrom + Vec3{4.75f, 0, -2.2f}, 1e-3f,
             "the mount has arrived 2.5 s into the run");
  EXPECT_LT(Spider().LocalPosition().x - spiderFrom.x, 4.74f) << "the spider not yet";
  Run(0.5);
  ExpectNear(Spider().LocalPosition(), spiderFrom + Vec3{4.75f, 0, -1.6f}, 1e-3f,
             "the spider arrives 3 s into the run");
}

TEST_F(Level6Director, EachParameterPutsTheVictimAndTheSpiderInTheirOwnClip) {
  struct Case {
    const char* what;
    float startprank, stopPrank, startWalk, stopWalk;
    bool runFear;
    const char* state;
  };
  // Each row sets all five parameters, so nothing is left over from the row before. The rows also
  // show precedence: with victimstopwalk at 1, startprank gives startle instead of idle, and
  // run_fear wins over both.
  const Case cases[] = {
      {"patrol leg", 0, 0, 1, 0, false, "walk"},
      {"stopping", 0, 0, 0, 1, false, "idle"},
      {"sees the spider", 1, 0, 0, 1, false, "startle"},
      {"runs in fear", 1, 0, 0, 1, true, "run_fear"},
      {"turned to the spider", 0, 1, 0, 0, false, "stop_prank"},
  };
  AnimDriver& v = Victim();
  for (const Case& c : cases) {
    v.SetFloat("startprank", c.startprank);
    v.SetFloat("stop_prank", c.stopPrank);
    v.SetFloat("victimstartwalk", c.startWalk);
    v.SetFloat("victimstopwalk", c.stopWalk);
    v.SetBool("run_fear", c.runFear);
    Run(kDt);
    EXPECT_EQ(StateOf(v), c.state) << c.what;
  }
  // The spider's legs move while its own driver is on and hold still while it is off.
  director_->PlaceEvent("Spider", "Place");
  // The leg is read after the drop, with the spider's own driver still off, so the comparison 0.2
  // s later concerns the leg's pose alone.
  Run(1.1);
  SceneObject& leg = *Spider().FindChild("Body")->FindChild("LegR1");
  const Vec3 still = leg.LocalEulerAngles();
  Run(0.2);
  ExpectNear(leg.LocalEulerAngles(), still, 1e-4f, "a sleeping spider's leg");
  // The arrival is what wakes the spider's driver, so the same leg that was still must now move.
  director_->VictimOnFinish();
  Run(0.1);
  // Two readings 0.1 s apart must differ by more than 1 degree, well above the tolerance allowed
  // to the still leg.
  const Vec3 a = leg.LocalEulerAngles();
  Run(0.1);
  EXPECT_GT(Length(leg.LocalEulerAngles() - a), 1.0f) << "a live spider's leg swings";
}

}  // namespace
}  // namespace prank::test
