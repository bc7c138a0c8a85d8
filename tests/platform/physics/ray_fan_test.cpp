// The ray fan against the world's own ray test: the same hits, at the same distances, on the
// same objects, for random rays among random boxes and spheres and for every kind of collider.
#include "platform/physics/ray_fan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "platform/physics/physics_fixture.h"

namespace prank::test {
namespace {

// Bullet's own ray test stops once it is within a centimetre or two of the surface, so it also
// meets rays that pass that close by a shape.
constexpr float kDistanceTolerance = 0.02f;

Vec3 RandomUnit(std::mt19937& rng) {
  std::normal_distribution<float> n;
  for (;;) {
    const Vec3 v{n(rng), n(rng), n(rng)};
    if (Length(v) > 1e-3f) return Normalized(v);
  }
}

// The clutter's shape on an object, grown (or shrunk) by pad on every side.
FanTarget ShapeOf(const SceneObject& o, float pad) {
  FanTarget t;
  const Collider& c = *o.GetComponent<Collider>();
  t.centre = o.Position();
  t.axis[0] = o.Right();
  t.axis[1] = o.Up();
  t.axis[2] = o.Forward();
  t.kind = c.shape == ColliderShape::Box      ? FanTarget::Kind::Box
           : c.shape == ColliderShape::Sphere ? FanTarget::Kind::Sphere
                                              : FanTarget::Kind::Capsule;
  t.halfExtents = c.size * 0.5f + Vec3{pad, pad, pad};
  t.radius = c.radius + pad;
  t.halfSegment = std::max(0.0f, c.height * 0.5f - c.radius);
  return t;
}

float Fraction(const FanTarget& t, Vec3 from, Vec3 delta) {
  switch (t.kind) {
    case FanTarget::Kind::Box:
      return RayBoxFraction(t, from, delta);
    case FanTarget::Kind::Sphere:
      return RaySphereFraction(t, from, delta);
    default:
      return RayCapsuleFraction(t, from, delta);
  }
}

// Whether p lies inside the shape.
bool Contains(const FanTarget& t, Vec3 p) {
  const Vec3 rel = p - t.centre;
  if (t.kind == FanTarget::Kind::Sphere) return Length(rel) <= t.radius;
  if (t.kind == FanTarget::Kind::Capsule) {
    const float along = std::clamp(Dot(rel, t.axis[1]), -t.halfSegment, t.halfSegment);
    return Length(rel - t.axis[1] * along) <= t.radius;
  }
  return std::abs(Dot(rel, t.axis[0])) <= t.halfExtents.x &&
         std::abs(Dot(rel, t.axis[1])) <= t.halfExtents.y &&
         std::abs(Dot(rel, t.axis[2])) <= t.halfExtents.z;
}

// Ten turned boxes, four spheres and four turned capsules inside a 10-unit cube, on layer 3.
struct Clutter {
  explicit Clutter(unsigned seed) : rng(seed) {
    std::uniform_real_distribution<float> place(-5.0f, 5.0f);
    std::uniform_real_distribution<float> size(0.2f, 3.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    for (int i = 0; i < 10; ++i) {
      SceneObject& box =
          room.AddBox("Box" + std::to_string(i), {place(rng), place(rng) + 5.0f, place(rng)},
                      {size(rng), size(rng), size(rng)});
      box.SetEulerAngles({angle(rng), angle(rng), angle(rng)});
      box.SetLayer(3);
    }
    for (int i = 0; i < 4; ++i) {
      room.AddSphere("Ball" + std::to_string(i), {place(rng), place(rng) + 5.0f, place(rng)},
                     size(rng) * 0.5f)
          .SetLayer(3);
    }
    for (int i = 0; i < 4; ++i) {
      SceneObject& pole = room.scene.CreateObject("Pole" + std::to_string(i));
      pole.SetPosition({place(rng), place(rng) + 5.0f, place(rng)});
      pole.SetEulerAngles({angle(rng), angle(rng), angle(rng)});
      pole.SetLayer(3);
      Collider& c = pole.AddComponent<Collider>();
      c.shape = ColliderShape::Capsule;
      c.radius = size(rng) * 0.3f;
      c.height = 2.0f * c.radius + size(rng);
    }
    room.Run(1);
  }
  // A fan's origin (a cone's eye) is never on a shape's face: within the tolerance of one, the
  // two tests may disagree about rays starting there.
  bool OnSomeFace(Vec3 p) const {
    for (const auto& o : room.scene.Objects()) {
      if (o->Layer() != 3) continue;
      if (Contains(ShapeOf(*o, kDistanceTolerance), p) &&
          !Contains(ShapeOf(*o, -kDistanceTolerance), p)) {
        return true;
      }
    }
    return false;
  }
  Room room;
  std::mt19937 rng;
};

TEST(RayFanTest, RandomRaysMeetWhatTheWorldsRayTestMeets) {
  int hits = 0;
  int differ = 0;
  int rays = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    Clutter clutter(seed);
    std::mt19937& rng = clutter.rng;
    std::uniform_real_distribution<float> place(-6.0f, 6.0f);
    std::uniform_real_distribution<float> reach(0.5f, 12.0f);
    for (int f = 0; f < 20; ++f) {
      const Vec3 origin{place(rng), place(rng) + 5.0f, place(rng)};
      if (clutter.OnSomeFace(origin)) continue;
      const float r = reach(rng);
      RayFan fan;
      fan.Gather(clutter.room.scene, origin, r, LayerSet::Of(3));
      for (int k = 0; k < 25; ++k) {
        const Vec3 dir = RandomUnit(rng);
        const float len = r * std::uniform_real_distribution<float>(0.1f, 1.0f)(rng);
        const RayHit world = clutter.room.world.CastRay(origin, dir, len, LayerSet::Of(3));
        const RayHit mine = fan.Cast(dir, len);
        ++rays;
        const std::string what = "seed " + std::to_string(seed) + " origin " +
                                 std::to_string(origin.x) + "," + std::to_string(origin.y) + "," +
                                 std::to_string(origin.z) + " dir " + std::to_string(dir.x) + "," +
                                 std::to_string(dir.y) + "," + std::to_string(dir.z) + " len " +
                                 std::to_string(len);
        // The exact answer, shape by shape, without the fan's gathering.
        const Vec3 delta = dir * len;
        float nearest = 1.0f;
        const SceneObject* first = nullptr;
        for (const auto& o : clutter.room.scene.Objects()) {
          if (o->Layer() != 3) continue;
          const float f = Fraction(ShapeOf(*o, 0.0f), origin, delta);
          if (f < nearest) {
            nearest = f;
            first = o.get();
          }
        }
        ASSERT_EQ(mine.hit, first != nullptr) << what;
        if (mine.hit) {
          EXPECT_EQ(mine.object, first) << what;
          EXPECT_NEAR(mine.distance, nearest * len, 1e-4f) << what;
          EXPECT_TRUE(Contains(ShapeOf(*first, 1e-3f), mine.point) &&
                      !Contains(ShapeOf(*first, -1e-3f), mine.point))
              << what << ": the fan's point is not on " << first->Name() << "'s surface";
        }
        // Bullet's test converges from outside to within its tolerance of the surface; near an
        // edge or a corner it may stop early, far off the shape, and count as a hit.
        const bool agree =
            mine.hit == world.hit &&
            (!mine.hit || (mine.object == world.object &&
                           std::abs(mine.distance - world.distance) <= kDistanceTolerance));
        if (mine.hit) ++hits;
        if (!agree) ++differ;
      }
    }
  }
  EXPECT_GT(hits, 500) << "the random rays must meet shapes often enough to compare";
  EXPECT_LT(differ, rays / 50) << "Bullet's ray test differs from the exact answer on " << differ
                               << " of " << rays << " rays";
}

// Every kind of collider the world's ray test meets, the fan meets the same way: the
// prankster's capsule on its body, a box body's part, a trigger, and not a switched-off one.
TEST(RayFanTest, MeetsEveryKindOfColliderAsTheWorldDoes) {
  Room room;
  room.AddBoxBody("Crate", {-2, 0.5f, 2}, {1, 1, 1});
  room.AddBox("Zone", {0, 1, -2}, {1, 2, 1}, true);
  room.AddBox("Off", {-2, 1, -2}, {1, 2, 1}).GetComponent<Collider>()->SetEnabled(false);
  room.Run(1);
  const Vec3 eye{-4, 1, 0};
  struct Case {
    Vec3 towards;
    const char* met;  // nullptr: nothing
  };
  const Case cases[] = {
      {{0, 1, 0}, "PlayerObject"},  // the capsule of the prankster's body
      {{-2, 0.5f, 2}, "Crate"},     // a part of a body's compound
      {{0, 1, -2}, "Zone"},         // a trigger blocks a ray as the world's test has it
      {{-2, 1, -2}, nullptr},       // switched off; the floor is too far below
      {{4, 2, 2}, "Wall"},          // past the prankster to the wall behind
  };
  RayFan fan;
  fan.Gather(room.scene, eye, 9.0f, LayerSet::All());
  for (const Case& c : cases) {
    const Vec3 dir = Normalized(c.towards - eye);
    const RayHit world = room.world.CastRay(eye, dir, 9.0f, LayerSet::All());
    const RayHit mine = fan.Cast(dir, 9.0f);
    const std::string name = c.met ? c.met : "nothing";
    ASSERT_EQ(mine.hit, c.met != nullptr) << "towards " << name;
    ASSERT_EQ(world.hit, mine.hit) << "towards " << name;
    if (!c.met) continue;
    EXPECT_EQ(world.object->Name(), c.met) << "the world's test, towards " << name;
    EXPECT_EQ(mine.object, world.object) << "towards " << name;
    EXPECT_NEAR(mine.distance, world.distance, kDistanceTolerance) << "towards " << name;
  }
  RayFan below;
  below.Gather(room.scene, eye, 9.0f, LayerSet::Of(7));
  EXPECT_FALSE(below.Cast({1, 0, 0}, 9.0f).hit) << "a fan on a layer nothing is on meets nothing";
}

}  // namespace
}  // namespace prank::test
