// Transform reporting and re-parenting of scene objects.
#include "platform/scene/scene_object.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "support/vec_checks.h"

namespace prank {
namespace {

using test::ExpectNear;

// Checks the angles a scene object reports and how its world pose relates to its parent. Angles
// are written and read back, then compared with the expected values on a circle. The later tests
// set a pose, change the parent or the view direction, and read the result in world space, where
// yaw 0 looks along positive z.
struct EulerCase {
  Vec3 written;
  Vec3 reported;
};

TEST(SceneObjectEuler, ReportsEachAngleInZeroTo360) {
  // Whole turns drop out and negatives wrap upwards: -90 gives 270, 765 gives 45, and exactly 360
  // or -360 gives 0.
  const EulerCase cases[] = {
      {{0, -90, 0}, {0, 270, 0}}, {{0, 360, 0}, {0, 0, 0}},   {{0, 720 + 45, 0}, {0, 45, 0}},
      {{-30, 0, 0}, {330, 0, 0}}, {{40, 0, 0}, {40, 0, 0}},   {{10, 20, 30}, {10, 20, 30}},
      {{0, -360, 0}, {0, 0, 0}},  {{0, 0, -10}, {0, 0, 350}},
  };
  Scene scene("euler");
  SceneObject& o = scene.CreateObject("o");
  for (const EulerCase& c : cases) {
    o.SetLocalEulerAngles(c.written);
    const Vec3 r = o.LocalEulerAngles();
    // The range needs its own check, because the comparison on the circle would also accept -90
    // where 270 is expected.
    for (float v : {r.x, r.y, r.z}) {
      EXPECT_GE(v, 0.0f) << "reported angles are never negative";
      EXPECT_LT(v, 360.0f) << "reported angles stay below 360";
    }
    // 0 and 359.99.. are the same angle; compare on the circle.
    auto circ = [](float a, float b) {
      // For 0 against 359.9995 the plain difference is 359.9995, and the way round the other side
      // is 0.0005, which passes the 1e-3 limit.
      float d = std::fmod(std::abs(a - b), 360.0f);
      return std::min(d, 360.0f - d);
    };
    EXPECT_LT(circ(r.x, c.reported.x), 1e-3f) << "x written " << c.written.x;
    EXPECT_LT(circ(r.y, c.reported.y), 1e-3f) << "y written " << c.written.y;
    EXPECT_LT(circ(r.z, c.reported.z), 1e-3f) << "z written " << c.written.z;
  }
}

TEST(SceneObjectEuler, YawZeroLooksAlongZAndNinetyAlongX) {
  Scene scene("yaw");
  SceneObject& o = scene.CreateObject("o");
  ExpectNear(o.Forward(), {0, 0, 1}, 1e-6f, "yaw 0 forward");
  o.SetEulerAngles({0, 90, 0});
  ExpectNear(o.Forward(), {1, 0, 0}, 1e-6f, "yaw 90 forward");
  o.SetEulerAngles({40, 0, 0});
  EXPECT_LT(o.Forward().y, 0.0f) << "a positive x angle tilts the view down";
}

TEST(SceneObjectHierarchy, ReparentingKeepsTheWorldPose) {
  Scene scene("parenting");
  SceneObject& parent = scene.CreateObject("parent");
  // The parent is moved, turned and scaled so that keeping the world pose forces new local values
  // on the child; its local scale, for one, has to become 0.5.
  parent.SetLocalPosition({5, 1, -2});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  SceneObject& child = scene.CreateObject("child");
  child.SetPosition({1, 2, 3});
  child.SetEulerAngles({0, 30, 0});

  child.SetParent(&parent);
  ExpectNear(child.Position(), {1, 2, 3}, 1e-4f, "world position after re-parenting");
  ExpectNear(child.EulerAngles(), {0, 30, 0}, 1e-3f, "world angles after re-parenting");
  ExpectNear(child.LossyScale(), {1, 1, 1}, 1e-5f, "world scale after re-parenting");
  EXPECT_EQ(child.Path(), "parent/child") << "path names the new parent";

  // Re-parenting fixes the world pose only at that moment. Afterwards the local pose is what
  // stays, so moving the parent moves the child.
  parent.SetLocalPosition({0, 0, 0});
  ExpectNear(child.Position(), parent.TransformPoint(child.LocalPosition()), 1e-4f,
             "child follows its parent");

  child.SetParent(nullptr);
  EXPECT_EQ(parent.Children().size(), 0u) << "the old parent lets go of the child";
  ExpectNear(child.LocalEulerAngles(), child.EulerAngles(), 1e-4f,
             "a root's local and world angles agree");
}

TEST(SceneObjectHierarchy, LookAtPointsForwardAtTheTarget) {
  Scene scene("look");
  SceneObject& o = scene.CreateObject("o");
  o.SetPosition({1, 2, 3});
  // The target lies 10 units away along negative z, from 3 to -7, so the object has to make a half
  // turn from its starting direction.
  o.LookAt({1, 2, -7});
  ExpectNear(o.Forward(), {0, 0, -1}, 1e-5f, "forward points at the target");
  ExpectNear(o.Up(), {0, 1, 0}, 1e-5f, "up stays up");
}

}  // namespace
}  // namespace prank
