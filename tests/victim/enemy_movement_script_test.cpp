// The victim's patrol, its steps to the finish spot, the finish path, the arrival report and the
// two switches that end its part.
#include "victim/enemy_movement_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flow/controller_script.h"
#include "levels/level_script.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs_store.h"
#include "settings/settings_keys.h"
#include "support/recording_director.h"
#include "victim/field_of_view.h"
#include "victim/problem_fields.h"

namespace prank {
namespace {

// Delayed calls take effect on whole frames, so an expected moment is either looked at a little
// more than a frame before and after, or compared within one and a half frames.
constexpr float kDt = 1.0f / 60.0f;
constexpr int kProbeLevel = 11;

// A victim on its own object in scene, driving an animator on that same object.
EnemyMovementScript& AnimatedVictim(Scene& scene) {
  SceneObject& o = scene.CreateObject("Victim");
  AnimDriver& a = o.AddComponent<AnimDriver>();
  EnemyMovementScript& v = o.AddComponent<EnemyMovementScript>();
  v.victimAnimator = Ref<AnimDriver>(a);
  return v;
}

// Sets up a victim whose body and animator sit on a child object: the walk moves the outer object
// and the turn rotates the body, so position and heading are read from different objects. The
// scene is built here but not started, because a test must fill in the route before Start begins
// the first leg. Tests that loop over cases build a scene of their own for each case and take only
// the services from here.
class VictimTest : public ::testing::Test {
 protected:
  VictimTest() {
    test::RecordingDirector::StandInForEveryLevel();
    prefs.SetInt(settings::kLevel, kProbeLevel);
    scene.AddSystem<PhysicsWorld>();
    scene.CreateObject("Controller").AddComponent<ControllerScript>();
    director = &scene.CreateObject("Director").AddComponent<test::RecordingDirector>();
    SceneObject& o = scene.CreateObject("Victim");
    body = &scene.CreateObject("Body", &o);
    anim = &body->AddComponent<AnimDriver>();
    victim = &o.AddComponent<EnemyMovementScript>();
    victim->victimTransform = Ref<SceneObject>(body);
    victim->victimAnimator = Ref<AnimDriver>(anim);
    victim->timeBeforeFinishEvent = 0.5f;
  }
  double Now() const { return scene.Clock().gameTime; }
  // Takes an absolute game time, not a duration, and runs no frame when that time has passed. The
  // slack of 1e-6 keeps a sum of frame times that falls a rounding error short from costing one
  // more frame.
  void RunUntil(double t) {
    while (Now() < t - 1e-6) scene.RunFrame(kDt);
  }
  Vec3 Pos() const { return victim->Object().LocalPosition(); }
  float StopWalk() const { return anim->GetFloat("victimstopwalk"); }
  float StartWalk() const { return anim->GetFloat("victimstartwalk"); }
  // Runs until the victim stands on route point `index` (the leg to it has ended).
  void PatrolTo(std::int32_t index) {
    // The index names a point while the victim is still walking to it, so only index and exact
    // position together mean that the leg is over. The patrol then pauses for 0.1 s, in which the
    // caller can act from a standstill. The wait is bounded by 6000 frames, which is 100 s.
    const Vec3 p = victim->normalPathPoint[static_cast<std::size_t>(index)];
    for (int i = 0; i < 6000 && !(victim->CurrentPos() == index && Pos() == p); ++i) {
      scene.RunFrame(kDt);
    }
    ASSERT_EQ(Pos(), p) << "the patrol reached route point " << index;
  }
  // Frames until `until`, noting each change of the route index with its time.
  std::vector<std::pair<std::int32_t, double>> WatchIndex(double until) {
    // The first entry is the state before any frame, so a list of three entries means two changes.
    std::vector<std::pair<std::int32_t, double>> seen{{victim->CurrentPos(), Now()}};
    while (Now() < until - 1e-6) {
      scene.RunFrame(kDt);
      if (victim->CurrentPos() != seen.back().first) seen.push_back({victim->CurrentPos(), Now()});
    }
    return seen;
  }

  // The order of these three matters: the services point at the prefs and the scene is given the
  // services, so each is built after what it uses and destroyed before it.
  MemoryPrefsStore prefs;
  Services services{.prefs = &prefs};
  Scene scene{"victim", &services};
  test::RecordingDirector* director = nullptr;
  SceneObject* body = nullptr;
  AnimDriver* anim = nullptr;
  EnemyMovementScript* victim = nullptr;
};

TEST(AngleOfRotation, HeadingsOnTheGroundPlane) {
  struct Case {
    const char* what;
    float x1, z1, x2, z2, heading;
  };
  // The heading grows from +z towards +x: from (1, 1) to (3, 3) both differences are 2, which
  // gives 45. Two equal points have no direction between them and give 90.
  const Case cases[] = {
      {"straight ahead on +z gives 360, not 0", 0, 0, 0, 5, 360},
      {"+x", 0, 0, 3, 0, 90},
      {"-z", 0, 0, 0, -2, 180},
      {"-x", 0, 0, -4, 0, 270},
      {"the body's own position", 1, 1, 1, 1, 90},
      {"between +z and +x, away from the origin", 1, 1, 3, 3, 45},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EnemyMovementScript::AngleOfRotation(c.x1, c.z1, c.x2, c.z2), c.heading, 1e-4f)
        << c.what;
  }
}

TEST_F(VictimTest, PatrolLegTimingAnimationAndHeading) {
  victim->normalPathPoint = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
  // A time belongs to the leg that ends on the point with the same index, so the first leg takes 2
  // s and the second 1 s; the first entry counts only when the route comes round to point 0. Over
  // 4 units that makes the animator speed 0.7 x 4 / 2 = 1.4 and then 2.8.
  victim->timeOfNormalPath = {1.0f, 2.0f, 1.0f};
  scene.Start();
  EXPECT_EQ(victim->CurrentPos(), 1) << "the first leg walks to route point 1";
  EXPECT_EQ(StartWalk(), 1.0f) << "walking";
  EXPECT_EQ(StopWalk(), 0.0f) << "walking";
  EXPECT_NEAR(anim->speed, 0.7f * 4.0f / 2.0f, 1e-5f) << "speed 0.7 x distance / T";

  RunUntil(1.0);
  EXPECT_NEAR(Pos().x, 2.0f, 0.05f) << "half way after half the time";
  EXPECT_NEAR(body->EulerAngles().y, 90.0f, 0.5f) << "the body faces +x";
  // The leg starts at 0 with T = 2, so the stop animation is due at 1.9, the arrival at 2.0 and
  // the next leg at 2.1.
  RunUntil(1.88);
  EXPECT_EQ(StopWalk(), 0.0f) << "no stop animation before T - 0.1";
  RunUntil(1.92);
  EXPECT_EQ(StopWalk(), 1.0f) << "stop animation from T - 0.1";
  EXPECT_EQ(StartWalk(), 0.0f) << "walk parameter off with it";
  RunUntil(2.02);
  EXPECT_EQ(Pos(), (Vec3{4, 0, 0})) << "the leg ends on its point after T";
  RunUntil(2.08);
  EXPECT_EQ(victim->CurrentPos(), 1) << "the pause before the next leg";
  RunUntil(2.12);
  EXPECT_EQ(victim->CurrentPos(), 2) << "the next leg starts at T + 0.1";
  EXPECT_EQ(StartWalk(), 1.0f) << "walking again";
  EXPECT_NEAR(anim->speed, 0.7f * 4.0f / 1.0f, 1e-4f) << "the new leg's speed";
  RunUntil(2.8);
  EXPECT_NEAR(body->EulerAngles().y, 0.0f, 0.5f) << "turned to face +z (reported as 0)";
}

TEST_F(VictimTest, PatrolTurnSweepsTheLongWayAndFinishTurnTheShortWay) {
  // From a body yaw of 350 to a heading of 10: the patrol interpolates the plain numbers (through
  // 180), the finish legs take the shorter arc through 0.
  const Vec3 ahead{5.0f * std::sin(10.0f * kDegToRad), 0, 5.0f * std::cos(10.0f * kDegToRad)};
  struct Case {
    const char* what;
    bool finishLeg;
  };
  for (const Case c : {Case{"patrol", false}, Case{"finish leg", true}}) {
    SCOPED_TRACE(c.what);
    Scene local{"turns", &services};
    EnemyMovementScript& v = AnimatedVictim(local);
    SceneObject& b = local.CreateObject("Body", &v.Object());
    b.SetLocalEulerAngles({0, 350, 0});
    v.victimTransform = Ref<SceneObject>(b);
    // For the patrol the target is route point 1. For the finish leg the route is a single point
    // at the origin, where the victim already stands, so the prank sends it straight to the same
    // target. Both legs last 1 s: the patrol leg by its listed time, the finish leg by half of its
    // listed 2 s.
    v.normalPathPoint = c.finishLeg ? std::vector<Vec3>{{0, 0, 0}} : std::vector<Vec3>{{}, ahead};
    v.timeOfNormalPath = c.finishLeg ? std::vector<float>{1.0f} : std::vector<float>{1.0f, 1.0f};
    v.finishPathPoint = {ahead};
    v.timeOfFinishPath = {2.0f};
    local.Start();
    if (c.finishLeg) v.GoToFinishPoint();  // standing on the finish point: the finish leg starts
    while (local.Clock().gameTime < 0.2 - 1e-6) local.RunFrame(kDt);
    // At 0.2 s the turn is half done. Half way between the plain numbers 350 and 10 lies 180,
    // while the shorter arc of 20 degrees crosses 0; there the angle jumps from 360 to 0, so the
    // range accepted for it has two pieces.
    const float mid = b.LocalEulerAngles().y;
    if (c.finishLeg) {
      EXPECT_TRUE(mid >= 349.0f || mid <= 10.5f) << "the short way stays between 350 and 10";
    } else {
      EXPECT_NEAR(mid, 180.0f, 10.0f) << "the long way passes 180 half way through the turn";
    }
    while (local.Clock().gameTime < 0.6) local.RunFrame(kDt);
    EXPECT_NEAR(b.LocalEulerAngles().y, 10.0f, 0.5f) << "both end facing the leg's point";
  }
}

TEST_F(VictimTest, RouteWrapsFromTheLastPointToTheFirst) {
  victim->normalPathPoint = {{0, 0, 0}, {2, 0, 0}};
  victim->timeOfNormalPath = {0.5f, 0.5f};
  scene.Start();
  // The leg to point 1 starts at 0, the one to point 0 at 0.6 and the next to point 1 at 1.2; a
  // further change would come at 1.8. Stopping at 1.25 therefore gives three entries, counting the
  // starting index.
  const auto seen = WatchIndex(1.25);
  ASSERT_EQ(seen.size(), 3u) << "two changes of leg in 1.25 s";
  EXPECT_EQ(seen[1].first, 0) << "after the last point the next leg goes to point 0";
  EXPECT_NEAR(seen[1].second, 0.6, 1.5 * kDt) << "at T + 0.1";
  EXPECT_EQ(seen[2].first, 1) << "and on round the loop";
}

TEST_F(VictimTest, PrankStepsAlongTheRouteToTheFinishPathPoint) {
  struct Case {
    const char* what;
    std::int32_t from;
    std::int32_t numberOfFinishPathPoint;
    std::vector<std::int32_t> steps;
  };
  // numberOfFinishPathPoint counts from 1, so 2 stands for index 1 and 4 for index 3, the last
  // steps listed. The victim moves one index at a time and does not wrap: from 5 it takes four
  // steps back although going on over point 0 would take two.
  const Case cases[] = {
      {"back from 5 to point 2", 5, 2, {4, 3, 2, 1}},
      {"forward from 0 to point 4", 0, 4, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene local{"steps", &services};
    EnemyMovementScript& v = AnimatedVictim(local);
    SceneObject& o = v.Object();
    AnimDriver& a = *v.victimAnimator.Get();
    v.normalPathPoint = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
    // Unequal times show which entry a step uses. The points are 1 apart, so the step to point 4
    // gives a speed of 0.7 / 1.0 = 0.7 and the step to point 3 gives 0.7 / 0.8 = 0.875. The speed
    // comes from the full listed time although the walk takes half of it.
    v.timeOfNormalPath = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.2f};
    v.numberOfFinishPathPoint = c.numberOfFinishPathPoint;
    v.finishPathPoint = {{5, 0, 5}};
    v.timeOfFinishPath = {1.0f};
    local.Start();
    const Vec3 start = v.normalPathPoint[static_cast<std::size_t>(c.from)];
    // Position alone is not enough: the victim stands on point 0 at the start, but its index is
    // then 1, so the case that begins at 0 waits for a full round of the route.
    for (int i = 0; i < 2000 && !(v.CurrentPos() == c.from && o.LocalPosition() == start); ++i) {
      local.RunFrame(kDt);
    }
    ASSERT_EQ(o.LocalPosition(), start) << "the patrol reached the starting point";

    v.GoToFinishPoint();
    // Each step is timed from t. It ends after T / 2, and by T / 2 + 0.3 the next one has begun,
    // which gives the new t. Step 4 with T = 1.0 is over at 0.5, and step 3 is looked at from 0.8
    // on.
    double t = local.Clock().gameTime;
    for (std::int32_t step : c.steps) {
      ASSERT_EQ(v.CurrentPos(), step) << "the next step goes one point towards the finish point";
      ASSERT_FALSE(v.IsFinish()) << "still on the route";
      const float T = v.timeOfNormalPath[static_cast<std::size_t>(step)];
      EXPECT_NEAR(a.speed, 0.7f * 1.0f / T, 1e-4f) << "speed from the listed time";
      while (local.Clock().gameTime < t + T * 0.5 + 1e-6) local.RunFrame(kDt);
      EXPECT_EQ(o.LocalPosition(), v.normalPathPoint[static_cast<std::size_t>(step)])
          << "each step takes half its listed time";
      while (local.Clock().gameTime < t + T * 0.5 + 0.3 - 1e-6) local.RunFrame(kDt);
      t = local.Clock().gameTime;
    }
    EXPECT_TRUE(v.IsFinish()) << "the finish path began on the finish point";
    EXPECT_EQ(v.CurrentPos(), 1) << "the first finish leg is under way";
    for (int i = 0; i < 60; ++i) local.RunFrame(kDt);
    EXPECT_EQ(o.LocalPosition(), (Vec3{5, 0, 5})) << "the finish path is walked";
  }
}

TEST_F(VictimTest, FinishPathLegsPauseAndTheArrivalIsReportedOnce) {
  victim->normalPathPoint = {{0, 0, 0}, {2, 0, 0}};
  victim->timeOfNormalPath = {1.0f, 1.0f};
  victim->numberOfFinishPathPoint = 2;
  victim->finishPathPoint = {{2, 0, 2}, {0, 0, 2}};
  victim->timeOfFinishPath = {1.0f, 2.0f};
  scene.Start();
  PatrolTo(1);
  // From t0 the first leg runs to 0.5, the pause to 0.6 and the second leg to 1.6; the arrival is
  // noted at 1.7 and the report follows at 1.7 + 0.5 = 2.2. No step along the route comes first,
  // because the finish point number 2 is index 1, where the victim stands.
  const double t0 = Now();
  victim->GoToFinishPoint();
  EXPECT_TRUE(victim->IsFinish()) << "standing on the finish point: the finish path starts";
  EXPECT_NEAR(anim->speed, 0.7f * 2.0f / 1.0f, 1e-4f) << "speed from the listed time";
  RunUntil(t0 + 0.52);
  EXPECT_EQ(Pos(), (Vec3{2, 0, 2})) << "the first finish leg takes half its time";
  RunUntil(t0 + 0.58);
  // On the finish path CurrentPos counts the finish legs from 1 and no longer names a route point.
  EXPECT_EQ(victim->CurrentPos(), 1) << "the 0.1 s pause";
  RunUntil(t0 + 0.62);
  EXPECT_EQ(victim->CurrentPos(), 2) << "the second finish leg starts after T/2 + 0.1";
  RunUntil(t0 + 1.2);
  EXPECT_NEAR(body->EulerAngles().y, 270.0f, 0.01f) << "the finish turn faces -x";
  RunUntil(t0 + 1.62);
  EXPECT_EQ(Pos(), (Vec3{0, 0, 2})) << "the second leg takes half its time";
  EXPECT_FALSE(victim->ImOnFinish()) << "not yet arrived";
  RunUntil(t0 + 1.72);
  EXPECT_TRUE(victim->ImOnFinish()) << "arrived 0.1 s after the last leg";
  EXPECT_EQ(StopWalk(), 1.0f) << "the stop animation";
  EXPECT_TRUE(director->victimOnFinish.empty()) << "the report waits timeBeforeFinishEvent";
  RunUntil(t0 + 4.0);
  ASSERT_EQ(director->victimOnFinish.size(), 1u) << "reported exactly once";
  EXPECT_NEAR(director->victimOnFinish[0], t0 + 1.7 + 0.5, 1.5 * kDt)
      << "timeBeforeFinishEvent later";
}

TEST_F(VictimTest, PrankWhileWalkingTowardsTheFinishPointHeadsOffAtOnce) {
  victim->normalPathPoint = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
  victim->timeOfNormalPath = {1.0f, 2.0f, 1.0f};
  victim->numberOfFinishPathPoint = 2;
  victim->finishPathPoint = {{2, 0, -3}};
  victim->timeOfFinishPath = {2.0f};
  scene.Start();
  RunUntil(0.5);
  // After 0.5 s of a 2 s leg over 4 units, x is about 1. The leg already leads to the finish
  // point, so the victim turns off from here without first reaching (4, 0, 0).
  const Vec3 mid = Pos();
  ASSERT_GT(mid.x, 0.5f) << "under way towards point 1";
  victim->GoToFinishPoint();
  EXPECT_TRUE(victim->IsFinish()) << "the finish path begins at once";
  EXPECT_EQ(victim->CurrentPos(), 1) << "the first finish leg has started";
  RunUntil(1.52);
  EXPECT_EQ(Pos(), (Vec3{2, 0, -3})) << "straight from mid-leg to the first finish point";
  // The interrupted patrol leg had its NextMove due at 2.1, so 2.5 is late enough to see whether
  // that call still acts.
  RunUntil(2.5);
  EXPECT_EQ(victim->CurrentPos(), 1) << "the patrol's pending NextMove changed nothing";
  EXPECT_EQ(Pos(), (Vec3{2, 0, -3})) << "and moved nothing";
}

TEST_F(VictimTest, EmptyFinishPathHaltsOnTheFinishPointAndReports) {
  victim->normalPathPoint = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
  victim->timeOfNormalPath = {1.0f, 1.0f, 1.0f};
  // Number 3 is index 2, one step on from point 1. That step takes half of its listed 1 s, the
  // arrival follows at 0.6 and the report at 0.6 + 0.5 = 1.1.
  victim->numberOfFinishPathPoint = 3;
  scene.Start();
  PatrolTo(1);
  const double t0 = Now();
  victim->GoToFinishPoint();
  RunUntil(t0 + 0.52);
  EXPECT_EQ(Pos(), (Vec3{2, 0, 2})) << "stepped to the finish point";
  RunUntil(t0 + 0.62);
  EXPECT_TRUE(victim->ImOnFinish()) << "arrived: there is no finish path to walk";
  EXPECT_EQ(StopWalk(), 1.0f) << "the stop animation";
  RunUntil(t0 + 3.0);
  EXPECT_EQ(Pos(), (Vec3{2, 0, 2})) << "halted on the finish point";
  ASSERT_EQ(director->victimOnFinish.size(), 1u) << "reported once";
  EXPECT_NEAR(director->victimOnFinish[0], t0 + 0.6 + 0.5, 1.5 * kDt)
      << "timeBeforeFinishEvent later";
}

TEST_F(VictimTest, StandingVictimReportsExactlyOnceAndNeverMoves) {
  victim->dontMove = true;
  victim->normalPathPoint = {{3, 0, 3}, {5, 0, 5}};
  victim->timeOfNormalPath = {1.0f, 1.0f};
  victim->numberOfFinishPathPoint = 2;
  victim->finishPathPoint = {{9, 0, 9}};
  victim->timeOfFinishPath = {1.0f};
  victim->Object().SetLocalPosition({1, 0, 1});
  scene.Start();
  RunUntil(1.0);
  EXPECT_EQ(Pos(), (Vec3{1, 0, 1})) << "no patrol";
  EXPECT_FALSE(anim->HasParameter("victimstartwalk")) << "no walk animation";
  // The second call comes while the first report is still pending and must not add another. The
  // one report is due at 1.0 + 0.5 = 1.5.
  victim->GoToFinishPoint();
  victim->GoToFinishPoint();
  RunUntil(1.48);
  EXPECT_TRUE(director->victimOnFinish.empty()) << "the report waits timeBeforeFinishEvent";
  RunUntil(4.0);
  ASSERT_EQ(director->victimOnFinish.size(), 1u) << "reported exactly once";
  EXPECT_NEAR(director->victimOnFinish[0], 1.5, 1.5 * kDt)
      << "timeBeforeFinishEvent after the prank";
  EXPECT_EQ(Pos(), (Vec3{1, 0, 1})) << "never moves";
}

TEST_F(VictimTest, StalePatrolCallsChangeNothing) {
  struct Case {
    const char* what;
    bool prank;  // else the victim is stopped
  };
  for (const Case c : {Case{"after the prank", true}, Case{"after DisableMovement", false}}) {
    SCOPED_TRACE(c.what);
    Scene local{"stale", &services};
    EnemyMovementScript& v = AnimatedVictim(local);
    SceneObject& o = v.Object();
    AnimDriver& a = *v.victimAnimator.Get();
    v.normalPathPoint = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
    v.timeOfNormalPath = {1.0f, 1.0f, 2.0f};
    v.numberOfFinishPathPoint = 3;
    local.Start();
    while (local.Clock().gameTime < 0.5) local.RunFrame(kDt);
    // Pending now: StopWalking at 0.9 and NextMove at 1.1 from the first leg.
    if (c.prank) {
      v.GoToFinishPoint();  // steps to point 2 in 1 s; its check comes at 1.6
    } else {
      v.DisableMovement();
    }
    const Vec3 held = o.LocalPosition();
    while (local.Clock().gameTime < 0.95) local.RunFrame(kDt);
    // By 0.95 the StopWalking due at 0.9 has run. The pranked victim is walking again, so its stop
    // parameter must stay 0; the stopped one has shown the stop animation since DisableMovement.
    EXPECT_EQ(a.GetFloat("victimstopwalk"), c.prank ? 0.0f : 1.0f)
        << "the stale StopWalking left the animation as it was";
    while (local.Clock().gameTime < 1.15) local.RunFrame(kDt);
    // By 1.15 the NextMove due at 1.1 has run. Had it taken a patrol leg, the pranked victim's
    // index would have wrapped from 2 to 0 and the stopped one's would have gone from 1 to 2.
    EXPECT_EQ(v.CurrentPos(), c.prank ? 2 : 1) << "the stale NextMove did not take a patrol leg";
    if (!c.prank) {
      EXPECT_EQ(o.LocalPosition(), held) << "a stopped victim halts at once and stays";
      EXPECT_EQ(a.GetFloat("victimstartwalk"), 0.0f) << "the stop animation";
    }
  }
}

TEST_F(VictimTest, DisableFowRemovesTheConeAndItsVisualAtTheEndOfTheFrame) {
  SceneObject& cone = scene.CreateObject("Cone");
  cone.AddComponent<FieldOfView>();
  SceneObject& visual = scene.CreateObject("ConeVisual");
  victim->fowScript = Ref<SceneObject>(cone);
  victim->fowVisual = Ref<SceneObject>(visual);
  victim->normalPathPoint = {{0, 0, 0}};
  victim->timeOfNormalPath = {1.0f};
  scene.Start();
  victim->DisableFOW();
  // The reference to the cone's object can still be used here. After the frame the test looks
  // objects up by name, because the visual has been destroyed and a reference to it would dangle.
  EXPECT_NE(cone.GetComponent<FieldOfView>(), nullptr) << "the removal waits for the frame's end";
  scene.RunFrame(kDt);
  EXPECT_EQ(scene.FindByName("Cone")->GetComponent<FieldOfView>(), nullptr) << "the cone is gone";
  EXPECT_EQ(scene.FindByName("ConeVisual"), nullptr) << "the drawn cone is destroyed";
  EXPECT_NE(scene.FindByName("Cone"), nullptr) << "the cone's object itself stays";
  victim->DisableFOW();  // both are gone by now
  scene.RunFrame(kDt);
}

TEST_F(VictimTest, SeeingThePranksterTurnsTheBodyTheShortWayAndPopsTheMark) {
  struct Case {
    const char* what;
    float frameYaw;  // the turn of the object the victim stands in
    float bodyYaw;   // where the body looks when it sees
    Vec3 prankster;  // world position, the victim standing at the world origin
  };
  // The prankster's position is in world space while the body's yaw is local. In the frame turned
  // by 90, a body yaw of 0 looks along world +x and the prankster on world +z lies at local 270,
  // so the body has to turn back by 90 and not on by 270. In the second row the heading is about
  // 279.5, some 70 degrees back from 350.
  const Case cases[] = {
      {"right behind it", 0, 0, {0, 0, -3}},
      {"to its left, the body looking past 0", 0, 350, {-3, 0, 0.5f}},
      {"in a frame turned by 90", 90, 0, {0, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene local{"seen", &services};
    SceneObject& frame = local.CreateObject("Frame");
    frame.SetLocalEulerAngles({0, c.frameYaw, 0});
    SceneObject& o = local.CreateObject("Victim", &frame);
    SceneObject& b = local.CreateObject("Body", &o);
    b.SetLocalEulerAngles({0, c.bodyYaw, 0});
    SceneObject& mark = local.CreateObject("Mark", &o);
    mark.SetLocalScale({2, 2, 2});
    mark.SetActive(false);
    EnemyMovementScript& v = o.AddComponent<EnemyMovementScript>();
    v.victimTransform = Ref<SceneObject>(b);
    v.seenMark = Ref<SceneObject>(mark);
    v.dontMove = true;
    local.Start();
    v.DisableMovement();
    v.SeePrankster(c.prankster);
    EXPECT_TRUE(mark.ActiveSelf()) << "the mark shows at once";
    EXPECT_LT(mark.LocalScale().x, 1.0f) << "popping up from small";
    const Vec3 before = b.Forward();
    const Vec3 want = Normalized(Vec3{c.prankster.x, 0, c.prankster.z});
    // The dot product is the cosine of the angle still to turn, so on the short way it must not
    // fall below its first value. From 90 degrees off, the long way would take it down to -1. With
    // the prankster right behind it starts at -1, and both ways round are equally short.
    float least = Dot(before, want);
    while (local.Clock().gameTime < 0.4) {
      local.RunFrame(kDt);
      least = std::min(least, Dot(b.Forward(), want));
    }
    EXPECT_NEAR(Dot(b.Forward(), want), 1.0f, 1e-3f) << "the body faces the prankster";
    EXPECT_GE(least, Dot(before, want) - 1e-3f) << "turning the short way, never further off";
    EXPECT_NEAR(mark.LocalScale().x, 2.0f, 0.03f) << "the mark grows to its authored size";
  }
}

TEST_F(VictimTest, DisableFowWithMissingPiecesDoesNothing) {
  SceneObject& bare = scene.CreateObject("NoCone");
  // This object has no FieldOfView and fowVisual is left unset, so both halves of the removal meet
  // something missing.
  victim->fowScript = Ref<SceneObject>(bare);
  victim->normalPathPoint = {{0, 0, 0}};
  victim->timeOfNormalPath = {1.0f};
  scene.Start();
  victim->DisableFOW();
  victim->DisableFOW();
  scene.RunFrame(kDt);
  EXPECT_NE(scene.FindByName("NoCone"), nullptr) << "an object without a cone is left alone";
}

TEST_F(VictimTest, VictimWithoutBodyOrAnimatorStillWalks) {
  victim->victimTransform.Reset();
  victim->victimAnimator.Reset();
  victim->normalPathPoint = {{0, 0, 0}, {1, 0, 0}};
  victim->timeOfNormalPath = {0.5f, 0.5f};
  scene.Start();
  RunUntil(0.55);
  EXPECT_EQ(Pos(), (Vec3{1, 0, 0})) << "the walk does not need the body or the animator";
  // No check follows these calls: getting to the end of the test shows that stopping and the prank
  // also do without body and animator.
  victim->DisableMovement();
  victim->GoToFinishPoint();
  scene.RunFrame(kDt);
}

TEST_F(VictimTest, RouteDataOutsideItsLimitsTakesNoStep) {
  struct Case {
    const char* what;
    std::vector<Vec3> points;
    std::vector<float> times;
    std::int32_t finishIndex;
  };
  // In the second row the first leg goes to point 1 and needs the time at index 1, which a list of
  // one entry lacks. Finish numbers count from 1, so 0 names no route point, and neither does 5 on
  // a route of two.
  const Case cases[] = {
      {"no route at all", {}, {}, 1},
      {"fewer times than points", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0.3f}, 2},
      {"finish point past the route", {{0, 0, 0}, {1, 0, 0}}, {0.3f, 0.3f}, 5},
      {"finish point 0", {{0, 0, 0}, {1, 0, 0}}, {0.3f, 0.3f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene local{"bad", &services};
    EnemyMovementScript& v = AnimatedVictim(local);
    v.Object().SetLocalPosition({7, 0, 7});
    v.normalPathPoint = c.points;
    v.timeOfNormalPath = c.times;
    v.numberOfFinishPathPoint = c.finishIndex;
    local.Start();
    for (int i = 0; i < 30; ++i) local.RunFrame(kDt);
    v.GoToFinishPoint();
    for (int i = 0; i < 90; ++i) local.RunFrame(kDt);
    // For an empty route count - 1 is -1, so the upper limit is raised to 0 and the index has to
    // stay at 0.
    const std::int32_t count = static_cast<std::int32_t>(c.points.size());
    EXPECT_TRUE(v.CurrentPos() >= 0 && v.CurrentPos() <= std::max(count - 1, 0))
        << "the route index never leaves the route";
  }
}

TEST(EnemyMovementScriptTable, LevelDataLimits) {
  struct Case {
    const char* what;
    std::vector<Vec3> points;
    std::vector<float> times;
    std::int32_t finishIndex;
    std::vector<Vec3> finish;
    std::vector<float> finishTimes;
    float wait;                       // timeBeforeFinishEvent
    std::vector<std::string> fields;  // fields the check must name
  };
  const std::vector<Vec3> two{{0, 0, 0}, {1, 0, 0}};
  // Two points allow the finish numbers 1 and 2; without a route even 1 is out of range, so that
  // row names two fields. A route time below 0.1 is reported: the stop animation is due at T -
  // 0.1, which for 0.05 would lie before the leg's start. Finish times and the wait before the
  // report are refused at 0 as well as below it.
  const Case cases[] = {
      {"good data", two, {1, 1}, 2, {{1, 0, 1}}, {1}, 0.5f, {}},
      {"no route", {}, {}, 1, {}, {}, 0.5f, {"normalPathPoint", "numberOfFinishPathPoint"}},
      {"too few route times", two, {1}, 1, {}, {}, 0.5f, {"timeOfNormalPath"}},
      {"too few finish times", two, {1, 1}, 1, {{1, 0, 1}}, {}, 0.5f, {"timeOfFinishPath"}},
      {"finish point 0", two, {1, 1}, 0, {}, {}, 0.5f, {"numberOfFinishPathPoint"}},
      {"finish point past the route", two, {1, 1}, 3, {}, {}, 0.5f, {"numberOfFinishPathPoint"}},
      {"route time below 0.1", two, {1, 0.05f}, 1, {}, {}, 0.5f, {"timeOfNormalPath"}},
      {"finish time 0", two, {1, 1}, 1, {{1, 0, 1}}, {0}, 0.5f, {"timeOfFinishPath"}},
      {"finish time -1", two, {1, 1}, 1, {{1, 0, 1}}, {-1}, 0.5f, {"timeOfFinishPath"}},
      {"route time -1", two, {-1, 1}, 1, {}, {}, 0.5f, {"timeOfNormalPath"}},
      {"wait before the report -1", two, {1, 1}, 1, {}, {}, -1.0f, {"timeBeforeFinishEvent"}},
      {"no wait before the report", two, {1, 1}, 1, {}, {}, 0.0f, {"timeBeforeFinishEvent"}},
  };
  // The scene is never started, as the check needs only the fields. One script serves all rows, so
  // each row sets all six fields again and nothing is left over from the row before.
  Scene scene("check");
  EnemyMovementScript& e = scene.CreateObject("V").AddComponent<EnemyMovementScript>();
  for (const Case& c : cases) {
    e.normalPathPoint = c.points;
    e.timeOfNormalPath = c.times;
    e.numberOfFinishPathPoint = c.finishIndex;
    e.finishPathPoint = c.finish;
    e.timeOfFinishPath = c.finishTimes;
    e.timeBeforeFinishEvent = c.wait;
    EXPECT_EQ(test::ProblemFields(e), c.fields) << c.what;
  }
}

}  // namespace
}  // namespace prank
