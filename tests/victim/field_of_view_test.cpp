// The victim's view cone: the timed search, the reach pulse and the drawn fan.
#include "victim/field_of_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flow/controller_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "support/test_behaviours.h"
#include "victim/enemy_movement_script.h"
#include "victim/problem_fields.h"

namespace prank {
namespace {

// Builds a small physics scene around one view cone and checks what a search lists, how the reach
// moves over game time and which fan of points is drawn. The cone stands at height 1 facing +z;
// tests add targets and walls on separate layers, mostly start the scene, then either call the
// search or draw directly or advance whole frames. Results are read back from the list of visible
// targets, the view radius, the mesh vertices and the captured log. Direct calls keep geometry
// checks independent of timing, while frame stepping covers the search interval, the pulse and the
// draw order.
constexpr float kDt = 1.0f / 60.0f;
constexpr int kTargetLayer = 8;
constexpr int kWallLayer = 9;

class ConeTest : public ::testing::Test {
 protected:
  ConeTest() {
    scene.AddSystem<PhysicsWorld>();
    cone = &scene.CreateObject("Cone");
    cone->SetPosition({0, 1, 0});
    fov = &cone->AddComponent<FieldOfView>();
    fov->viewRadius = 10.0f;
    fov->viewAngle = 90.0f;
    fov->targetMask = LayerSet::Of(kTargetLayer);
    fov->obstacleMask = LayerSet::Of(kWallLayer);
    // Rays per degree: 90 degrees x 0.1 gives 9 steps, so ten rays 10 degrees apart at -45, -35
    // and so on up to 45. Several expected counts and yaws below rest on this spacing.
    fov->meshResolution = 0.1f;
    fov->edgeResolveIterations = 4;
    fov->edgeDstThreshold = 0.5f;
    view = &cone->AddComponent<MeshView>();
    fov->viewMeshFilter = Ref<MeshView>(*view);
  }
  SceneObject& Target(const char* name, Vec3 at) {
    SceneObject& o = scene.CreateObject(name);
    o.SetLayer(kTargetLayer);
    o.SetPosition(at);
    Collider& c = o.AddComponent<Collider>();
    c.shape = ColliderShape::Sphere;
    c.radius = 0.3f;
    return o;
  }
  // A box of the given size centred at `at`, on the wall layer.
  SceneObject& Wall(Vec3 at, Vec3 size) {
    SceneObject& o = scene.CreateObject("Wall");
    o.SetLayer(kWallLayer);
    o.SetPosition(at);
    o.AddComponent<Collider>().size = size;
    return o;
  }
  // Matches by object identity, not by name, so targets that share a name or differ in letter case
  // are still told apart.
  bool Sees(const SceneObject& o) const {
    return std::any_of(fov->visibleTargets.begin(), fov->visibleTargets.end(),
                       [&o](const Ref<SceneObject>& r) { return r.Get() == &o; });
  }
  // The drawn fan's points (without the apex) as yaws in the cone's own space.
  std::vector<float> FanYaws() const {
    std::vector<float> yaws;
    const auto& v = fov->ViewMesh()->Vertices();
    for (std::size_t i = 1; i < v.size(); ++i)
      yaws.push_back(std::atan2(v[i].x, v[i].z) * 57.29578f);
    return yaws;
  }

  Scene scene{"cone"};
  // These pointers borrow from the scene. Once the cone component is removed, fov must not be used
  // any more; look the component up through cone instead.
  SceneObject* cone = nullptr;
  FieldOfView* fov = nullptr;
  MeshView* view = nullptr;
};

// ---- the search ----

TEST_F(ConeTest, ExactlyHalfTheViewAngleOffTheAxisIsNotSeen) {
  SceneObject& t = Target("PlayerObject", {4, 1, 4});
  scene.Start();
  // The angle is measured rather than written as 45, because the edge case needs exact equality
  // and the computed value may be off by a rounding step. Doubling and halving a float of this
  // size are exact, so alpha * 2 halves back to alpha.
  const float alpha = AngleBetween(cone->Forward(), Normalized(t.Position() - cone->Position()));
  struct Case {
    const char* what;
    float viewAngle;
    bool seen;
  };
  const Case cases[] = {
      {"exactly on the edge", alpha * 2.0f, false},
      {"just inside", alpha * 2.0f + 0.01f, true},
  };
  for (const Case& c : cases) {
    fov->viewAngle = c.viewAngle;
    fov->FindVisibleTargets();
    EXPECT_EQ(Sees(t), c.seen) << c.what;
  }
}

TEST_F(ConeTest, ObstaclesHideOnlyWhenBetweenTheEyeAndTheTarget) {
  struct Case {
    const char* what;
    float wallZ;
    bool seen;
  };
  const Case cases[] = {{"wall between", 2.5f, false}, {"wall beyond", 8.0f, true}};
  for (const Case& c : cases) {
    // A fresh scene for each case keeps the wall of the first case from hiding the target in the
    // second.
    Scene local("walls");
    local.AddSystem<PhysicsWorld>();
    SceneObject& eye = local.CreateObject("Cone");
    eye.SetPosition({0, 1, 0});
    FieldOfView& f = eye.AddComponent<FieldOfView>();
    f.viewRadius = 10.0f;
    f.targetMask = LayerSet::Of(kTargetLayer);
    f.obstacleMask = LayerSet::Of(kWallLayer);
    SceneObject& t = local.CreateObject("Chair");
    t.SetLayer(kTargetLayer);
    t.SetPosition({0, 1, 5});
    t.AddComponent<Collider>().shape = ColliderShape::Sphere;
    SceneObject& w = local.CreateObject("Wall");
    w.SetLayer(kWallLayer);
    // The target is 5 away and the reach is 10, so the wall at 8 is within reach but behind the
    // target. An obstacle ray as long as the reach would hit it and wrongly hide the target; the
    // ray has to end at the target.
    w.SetPosition({0, 1, c.wallZ});
    w.AddComponent<Collider>().size = {4, 4, 0.2f};
    local.Start();
    f.FindVisibleTargets();
    EXPECT_EQ(f.visibleTargets.size(), c.seen ? 1u : 0u) << c.what;
  }
}

TEST_F(ConeTest, VerticalOffsetCountsInTheAngleTest) {
  SceneObject& t = Target("Lamp", {0, 4, 3});  // 45 degrees above the axis, straight ahead
  scene.Start();
  // Half of 80 is 40, below the 45 degrees of elevation; half of 100 is 50, above it. A test on
  // yaw alone would measure 0 degrees and see the lamp both times.
  fov->viewAngle = 80.0f;
  fov->FindVisibleTargets();
  EXPECT_FALSE(Sees(t)) << "45 degrees up is outside a cone of 80";
  fov->viewAngle = 100.0f;
  fov->FindVisibleTargets();
  EXPECT_TRUE(Sees(t)) << "and inside a cone of 100";
}

TEST_F(ConeTest, TargetAtTheApexIsSeen) {
  Wall({0, 1, 0}, {3, 3, 3});  // even an obstacle around the eye does not hide what sits on it
  // Eye and target coincide, so the offset has zero length and gives no direction to measure an
  // angle from. This pins the outcome of that degenerate case.
  SceneObject& t = Target("PlayerObject", {0, 1, 0});
  scene.Start();
  fov->FindVisibleTargets();
  EXPECT_TRUE(Sees(t)) << "a target on the apex passes the angle test and its ray meets nothing";
}

TEST_F(ConeTest, OnlyThePlayerObjectRaisesTheAlarm) {
  LogCapture log;
  SceneObject& chair = Target("Chair", {0, 1, 4});
  SceneObject& sneaky = Target("playerobject", {1, 1, 4});
  scene.Start();
  fov->FindVisibleTargets();
  EXPECT_TRUE(Sees(chair)) << "other objects on the target layers are listed";
  EXPECT_TRUE(Sees(sneaky)) << "a name in other letter case is listed too";
  EXPECT_EQ(log.Count("Spotted!"), 0) << "but raise no alarm";
  Target("PlayerObject", {-1, 1, 4});
  fov->FindVisibleTargets();
  EXPECT_EQ(log.Count("Spotted!"), 1) << "the player object does, without a controller too";
  // Two targets from the first search and three from the second would make five if the list were
  // appended to instead of cleared.
  EXPECT_EQ(fov->visibleTargets.size(), 3u) << "the list is rebuilt on each search";
}

TEST_F(ConeTest, NothingIsDetectedBeforeTheFirstSearchAt0_2s) {
  LogCapture log;
  Target("PlayerObject", {0, 1, 4});
  scene.Start();
  // Eleven frames of 1/60 s reach about 0.183 s, just short of the interval; the twelfth brings
  // the clock to 0.2 s.
  for (int i = 0; i < 11; ++i) scene.RunFrame(kDt);
  EXPECT_EQ(log.Count("Spotted!"), 0) << "no search in the first 0.2 s";
  EXPECT_TRUE(fov->visibleTargets.empty()) << "nothing listed yet";
  scene.RunFrame(kDt);
  EXPECT_EQ(log.Count("Spotted!"), 1) << "the first search comes at 0.2 s";
  for (int i = 0; i < 12; ++i) scene.RunFrame(kDt);
  EXPECT_EQ(log.Count("Spotted!"), 2) << "and then every 0.2 s while nothing removes the cone";
}

TEST_F(ConeTest, SpotFinishesThePassAndNoFurtherPassFollows) {
  LogCapture log;
  scene.CreateObject("Controller").AddComponent<ControllerScript>();
  EnemyMovementScript& victim = scene.CreateObject("Victim").AddComponent<EnemyMovementScript>();
  // This link ties the victim to the cone, so that a spot can stop the victim and take the cone
  // away.
  victim.fowScript = Ref<SceneObject>(*cone);
  victim.normalPathPoint = {{0, 0, 0}};
  victim.timeOfNormalPath = {1.0f};
  // Two player objects: the second is tested after the first has raised the alarm.
  Target("PlayerObject", {0, 1, 4});
  Target("PlayerObject", {1, 1, 4});
  scene.Start();
  // Twelve frames reach the first search at 0.2 s and no later one, so both log entries must come
  // from the same pass.
  for (int i = 0; i < 12; ++i) scene.RunFrame(kDt);
  EXPECT_EQ(log.Count("Spotted!"), 2) << "the pass went on after the first spot";
  // The lookup goes through the cone object, which outlives its component; the fixture's fov
  // pointer is stale from here on.
  EXPECT_EQ(cone->GetComponent<FieldOfView>(), nullptr) << "the cone was removed at frame end";
  EXPECT_TRUE(victim.IsFinish()) << "the victim was stopped";
  // Sixty frames are one second, time for about five more searches if the cone were still active.
  for (int i = 0; i < 60; ++i) scene.RunFrame(kDt);
  EXPECT_EQ(log.Count("Spotted!"), 2) << "no further pass";
}

// ---- the reach pulse ----

TEST_F(ConeTest, ReachPulsesBetweenMinAndMax) {
  scene.Start();
  fov->EnableDynamicRadius(1.0f, 7.0f);
  EXPECT_EQ(fov->viewRadius, 1.0f) << "the reach jumps to the minimum at once";
  EXPECT_EQ(fov->minRadius, 1.0f) << "min kept";
  EXPECT_EQ(fov->maxRadius, 7.0f) << "max kept";
  // Steps whole frames until the game clock reaches t, an absolute time, so calls must come in
  // increasing order. The 1e-6 margin avoids an extra frame when summed frame times fall just
  // short of t.
  auto runTo = [&](double t) {
    while (scene.Clock().gameTime < t - 1e-6) scene.RunFrame(kDt);
  };
  // Half of the 3 s climb from 1 to 7 gives 1 + 6 x 0.5 = 4. At an even pace one frame moves the
  // reach by about 0.033, so the tolerance of 0.1 covers about three frames.
  runTo(1.5);
  EXPECT_NEAR(fov->viewRadius, 4.0f, 0.1f) << "half way after 1.5 s";
  runTo(3.0);
  EXPECT_NEAR(fov->viewRadius, 7.0f, 0.1f) << "about 7 after 3 s";
  // The climb ends at 3.0 s and the hold lasts until 3.3 s. The comparison is exact here because
  // the reach must rest on the limit itself, not merely near it.
  runTo(3.25);
  EXPECT_EQ(fov->viewRadius, 7.0f) << "holds on the maximum";
  runTo(3.35);
  EXPECT_LT(fov->viewRadius, 7.0f) << "shrinks again from 3.3 s";
  // The hold ends at 3.3 s and the way down takes another 3 s, which gives 6.3 s; a second hold
  // then runs until 6.6 s.
  runTo(6.3);
  EXPECT_NEAR(fov->viewRadius, 1.0f, 0.1f) << "about 1 at 6.3 s";
  runTo(6.55);
  EXPECT_EQ(fov->viewRadius, 1.0f) << "holds on the minimum";
  runTo(6.65);
  EXPECT_GT(fov->viewRadius, 1.0f) << "grows again from 6.6 s";
}

// ---- the drawn fan ----

TEST_F(ConeTest, OpenFanHasOneVertexPerRayPlusTheApex) {
  scene.Start();
  ASSERT_NE(fov->ViewMesh(), nullptr) << "the mesh exists from level start";
  EXPECT_EQ(fov->ViewMesh()->name, "View Mesh") << "named";
  EXPECT_EQ(view->mesh, fov->ViewMesh()) << "shown by the cone's mesh view";
  scene.RunFrame(kDt);
  const auto& v = fov->ViewMesh()->Vertices();
  ASSERT_EQ(v.size(), 11u) << "stepCount 9: ten rays, ten points and the apex";
  EXPECT_EQ(v[0], (Vec3{0, 0, 0})) << "the apex in the cone's own space";
  for (std::size_t i = 1; i < v.size(); ++i) {
    EXPECT_NEAR(Length(v[i]), 10.0f, 1e-3f) << "point " << i << " lies on the reach";
    // The cone stands at height 1, so points left in world space would show y = 1 here.
    EXPECT_NEAR(v[i].y, 0.0f, 1e-4f) << "level with the apex";
  }
  const std::vector<float> yaws = FanYaws();
  EXPECT_NEAR(yaws.front(), -45.0f, 1e-3f) << "from the left edge";
  EXPECT_NEAR(yaws.back(), 45.0f, 1e-3f) << "to the right edge";
  EXPECT_TRUE(std::is_sorted(yaws.begin(), yaws.end())) << "in order of increasing yaw";
  const auto& tri = fov->ViewMesh()->Triangles();
  // Ten points make nine neighbouring pairs, each closed by the apex: 9 x 3 = 27 indices. The last
  // triangle is 0, 9, 10, which ends on the last of the eleven vertices.
  ASSERT_EQ(tri.size(), 27u) << "nine triangles";
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(tri[i * 3], 0) << "every triangle starts at the apex";
    EXPECT_EQ(tri[i * 3 + 1], static_cast<int>(i + 1)) << "then point i";
    EXPECT_EQ(tri[i * 3 + 2], static_cast<int>(i + 2)) << "then point i + 1";
  }
}

TEST_F(ConeTest, StepCountRoundsHalvesToEven) {
  struct Case {
    float viewAngle;
    float resolution;
    // A drawn fan has steps + 2 vertices: one more ray than steps, plus the apex. So 5 x 0.5 = 2.5
    // rounds to 2 and gives 4, where rounding halves up would give 5. With 90 x 0.001 = 0.09 the
    // count is 0 and even the apex is absent.
    std::size_t vertices;
  };
  // 2.5 -> 2, 3.5 -> 4, 3 -> 3; a step count of 0 (outside the level limits) draws nothing.
  const Case cases[] = {{5, 0.5f, 4}, {7, 0.5f, 6}, {10, 0.3f, 5}, {90, 0.001f, 0}};
  scene.Start();
  for (const Case& c : cases) {
    fov->viewAngle = c.viewAngle;
    fov->meshResolution = c.resolution;
    fov->DrawFieldOfView();
    EXPECT_EQ(fov->ViewMesh()->Vertices().size(), c.vertices)
        << c.viewAngle << " x " << c.resolution;
  }
}

TEST_F(ConeTest, WallEndsAddBisectedEdgePoints) {
  // A wall 3 ahead from x = -0.31 to x = 1.85: its ends lie at yaws -5.9 and 31.66, clear of
  // every bisection ray by more than the box's rounding.
  Wall({0.77f, 1, 3.05f}, {2.16f, 2, 0.1f});
  const float leftEnd = std::atan2(-0.31f, 3.0f) * 57.29578f;
  const float rightEnd = std::atan2(1.85f, 3.0f) * 57.29578f;
  scene.Start();
  struct Case {
    int iterations;
    std::size_t points;  // rays plus edge points
    // The left end lies between the rays at -15 and -5. Bisection tries -10, -7.5 and -6.25, which
    // all miss, and only the fourth try at -5.625 hits, so three steps yield one point and four
    // yield two. On the right, between 25 and 35, 30 hits and 32.5 misses, so both sides are found
    // early.
    int nearLeft, nearRight;
  };
  // Bisecting 10 degrees: with 3 steps every ray near the left end missed (one side only).
  const Case cases[] = {{0, 10, 0, 0}, {3, 13, 1, 2}, {4, 14, 2, 2}};
  for (const Case& c : cases) {
    fov->edgeResolveIterations = c.iterations;
    fov->DrawFieldOfView();
    const std::vector<float> yaws = FanYaws();
    EXPECT_EQ(yaws.size(), c.points) << c.iterations << " iterations";
    // Each step halves the 10 degree gap, so the final bracket holding the wall end is 10 / 2^n
    // wide: 1.25 degrees after three steps, 0.625 after four. An edge point further away than that
    // did not close in on the end.
    const float window = 10.0f / static_cast<float>(1 << c.iterations);
    int left = 0, right = 0;
    for (float y : yaws) {
      // Regular rays sit at 5 plus a multiple of 10, so their remainder is about 0, while 31.25
      // leaves -3.75. They must be skipped, or with 0 iterations the 10 degree window would count
      // the rays at -15 and -5 as edge points.
      const bool ray = std::abs(std::remainder(y - 5.0f, 10.0f)) < 1e-3f;
      if (ray) continue;
      if (std::abs(y - leftEnd) <= window) ++left;
      if (std::abs(y - rightEnd) <= window) ++right;
    }
    EXPECT_EQ(left, c.nearLeft) << c.iterations << " iterations: points by the left end";
    EXPECT_EQ(right, c.nearRight) << c.iterations << " iterations: points by the right end";
    EXPECT_TRUE(std::is_sorted(yaws.begin(), yaws.end())) << "edge points keep the yaw order";
  }
}

TEST_F(ConeTest, DistanceDifferenceOfExactlyTheThresholdIsNoEdge) {
  Wall({0, 1, 3.05f}, {20, 2, 0.1f});  // across the whole cone
  cone->SetEulerAngles({0, 10, 0});    // rays at -15 ... 35: one widest gap, between 25 and 35
  fov->viewAngle = 50.0f;
  fov->meshResolution = 0.1f;
  fov->edgeResolveIterations = 2;
  scene.Start();
  const float yaw = cone->EulerAngles().y;
  const float start = yaw + 50.0f * -0.5f;
  // With the start at 10 - 25 = -15, these are the rays at yaws 25 and 35. They meet the wall face
  // at about 3.31 and 3.66, a gap of 0.35; the next widest, between 15 and 25, is about 0.20 and
  // stays below both thresholds used here.
  const float gap =
      std::abs(fov->ViewCast(start + 10.0f * 4).dst - fov->ViewCast(start + 10.0f * 5).dst);
  ASSERT_GT(gap, 0.3f) << "the wall makes the distances differ";
  fov->edgeDstThreshold = gap;
  fov->DrawFieldOfView();
  EXPECT_EQ(fov->ViewMesh()->Vertices().size(), 7u) << "six rays and no edge at the threshold";
  // The next float below the gap is the smallest possible change, so the two draws together pin a
  // strict greater-than comparison.
  fov->edgeDstThreshold = std::nextafter(gap, 0.0f);
  fov->DrawFieldOfView();
  EXPECT_GT(fov->ViewMesh()->Vertices().size(), 7u) << "just above the threshold it is an edge";
}

TEST_F(ConeTest, FanTurnsWithTheObjectInTheSameFrame) {
  // The near face is at x = 8. Facing +z, the rightmost ray at 45 degrees ends at x = 7.07 and
  // stays clear of it.
  Wall({8.05f, 1, 0}, {0.1f, 2, 30});  // on the +x side, out of reach of the fan facing +z
  test::Probe& turner = cone->AddComponent<test::Probe>();
  scene.Start();
  scene.RunFrame(kDt);
  for (std::size_t i = 1; i < fov->ViewMesh()->Vertices().size(); ++i) {
    ASSERT_NEAR(Length(fov->ViewMesh()->Vertices()[i]), 10.0f, 1e-3f) << "facing +z: open fan";
  }
  // The turn happens during the frame's update, so the fan matches it only if drawing comes after
  // the updates; drawn earlier, it would still be open at length 10.
  turner.onUpdate = [](test::Probe& p) { p.Object().SetEulerAngles({0, 90, 0}); };
  scene.RunFrame(kDt);
  const auto& v = fov->ViewMesh()->Vertices();
  float nearest = 100.0f;
  for (std::size_t i = 1; i < v.size(); ++i) nearest = std::min(nearest, Length(v[i]));
  // An even number of rays leaves none on the axis. The closest pair lies 5 degrees to either side
  // and meets the wall at 8 / cos 5, about 8.03.
  EXPECT_NEAR(nearest, 8.0f / std::cos(5.0f * kDegToRad), 1e-2f)
      << "the fan drawn after this frame's turn stops at the wall";
}

TEST_F(ConeTest, DirectionsOfYaws) {
  cone->SetEulerAngles({0, 30, 0});
  struct Case {
    float angle;
    bool global;
    Vec3 dir;
  };
  // A global angle ignores the object's yaw of 30, while a local one adds it: 60 + 30 = 90 points
  // along +x and -30 + 30 = 0 along +z.
  const Case cases[] = {
      {0, true, {0, 0, 1}}, {90, true, {1, 0, 0}}, {60, false, {1, 0, 0}}, {-30, false, {0, 0, 1}}};
  for (const Case& c : cases) {
    const Vec3 d = fov->DirFromAngle(c.angle, c.global);
    EXPECT_NEAR(d.x, c.dir.x, 1e-5f) << c.angle << (c.global ? " global" : " local");
    EXPECT_NEAR(d.y, 0.0f, 1e-6f) << "horizontal";
    EXPECT_NEAR(d.z, c.dir.z, 1e-5f) << c.angle << (c.global ? " global" : " local");
  }
}

TEST(FieldOfViewTable, LevelDataLimits) {
  struct Case {
    const char* what;
    float angle, resolution, radius;
    std::int32_t iterations;
    std::vector<std::string> fields;
  };
  // The field lists are compared in order. An angle of -10 is reported twice because -10 x 0.1
  // also makes the step count negative; 90 x 0.005 = 0.45 rounds to 0 steps, so there the
  // resolution alone is at fault.
  const Case cases[] = {
      {"good data", 90, 0.1f, 5, 4, {}},
      {"angle above 360", 400, 0.1f, 5, 4, {"viewAngle"}},
      {"negative angle", -10, 0.1f, 5, 4, {"viewAngle", "meshResolution"}},
      {"too coarse to step", 90, 0.005f, 5, 4, {"meshResolution"}},
      {"negative iterations", 90, 0.1f, 5, -1, {"edgeResolveIterations"}},
      {"negative reach", 90, 0.1f, -1, 4, {"viewRadius"}},
  };
  Scene scene("check");
  FieldOfView& f = scene.CreateObject("C").AddComponent<FieldOfView>();
  // One component serves all cases, so each case sets all four fields and no bad value carries
  // over to the next.
  for (const Case& c : cases) {
    f.viewAngle = c.angle;
    f.meshResolution = c.resolution;
    f.viewRadius = c.radius;
    f.edgeResolveIterations = c.iterations;
    EXPECT_EQ(test::ProblemFields(f), c.fields) << c.what;
  }
}

}  // namespace
}  // namespace prank
