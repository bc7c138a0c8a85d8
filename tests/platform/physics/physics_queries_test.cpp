/*
 * Asks the world which colliders a sphere overlaps and what a ray meets first, and compares the
 * answers with shapes at known places. The shapes hang at y = 10, away from the floor, the wall
 * and the prankster, and have no body, so they stay put. One frame is run after they are placed;
 * later changes of layer or enabled state are followed by a query with no frame between, so the
 * answer must reflect the current state.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

namespace prank::test {
namespace {

// Keeps the order of the hits, so comparing the names also checks the order. The names are copies
// and do not depend on the world's result buffer.
std::vector<std::string> Names(std::span<const OverlapHit> hits) {
  std::vector<std::string> names;
  for (const OverlapHit& h : hits) names.push_back(h.object->Name());
  return names;
}

// Three small spheres high above the room on layers 0, 5 and 31; the one on 5 is a trigger.
struct LayerRoom : Room {
  // The centres are 0.5 apart and the radius is 0.3, so all three lie well within the 1-unit query
  // sphere and only the layers decide what is found.
  LayerRoom() {
    AddSphere("Low", {0, 10, 0}, 0.3f);
    AddSphere("Mid", {0.5f, 10, 0}, 0.3f, true).SetLayer(5);
    AddSphere("Top", {-0.5f, 10, 0}, 0.3f).SetLayer(31);
    Run(1);
  }
};

TEST(SphereOverlapTest, FindsOnlyTheLayersAskedFor) {
  LayerRoom room;
  struct Case {
    LayerSet layers;
    std::vector<std::string> expected;
  };
  // The fourth case joins two masks by hand to show that layers combine; the last is the empty
  // set, which must find nothing even though three spheres are in reach.
  const Case cases[] = {
      {LayerSet::Of(0), {"Low"}},
      {LayerSet::Of(5), {"Mid"}},
      {LayerSet::Of(31), {"Top"}},  // the top bit of the mask
      {{LayerSet::Of(5).mask | LayerSet::Of(31).mask}, {"Mid", "Top"}},
      {LayerSet::All(), {"Low", "Mid", "Top"}},
      {LayerSet{}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(room.world.SphereOverlap({0, 10, 0}, 1.0f, c.layers)), c.expected)
        << "mask " << std::hex << c.layers.mask << ", in creation order, triggers included";
  }
}

TEST(SphereOverlapTest, ReadsTheLayerAnObjectHasNow) {
  LayerRoom room;
  // No frame runs before the query, so an answer based on a layer remembered from the last step
  // would miss this sphere.
  room.scene.FindByName("Low")->SetLayer(31);
  EXPECT_EQ(Names(room.world.SphereOverlap({0, 10, 0}, 1.0f, LayerSet::Of(31))),
            (std::vector<std::string>{"Low", "Top"}))
      << "a layer changed by the game counts at once";
}

TEST(SphereOverlapTest, SkipsSwitchedOffCollidersAndGivesTheCollider) {
  LayerRoom room;
  SceneObject& mid = *room.scene.FindByName("Mid");
  // Two ways to be left out are tried at once: a collider that is off on an active object, and an
  // inactive object whose collider is on.
  mid.GetComponent<Collider>()->SetEnabled(false);
  room.scene.FindByName("Top")->SetActive(false);
  const auto hits = room.world.SphereOverlap({0, 10, 0}, 1.0f, LayerSet::All());
  ASSERT_EQ(Names(hits), std::vector<std::string>{"Low"}) << "off and inactive are not found";
  EXPECT_EQ(hits[0].collider, room.scene.FindByName("Low")->GetComponent<Collider>())
      << "each hit names its collider";

  // The sphere sits inside the capsule at half its height, away from the floor, so the prankster
  // is the only possible hit.
  const auto onPlayer = room.world.SphereOverlap({0, 1, 0}, 0.2f, LayerSet::All());
  ASSERT_EQ(Names(onPlayer), std::vector<std::string>{"PlayerObject"}) << "a body is found too";
  EXPECT_EQ(onPlayer[0].collider, room.capsule) << "by the collider of the body that was met";
}

TEST(SphereOverlapTest, NeedsARealOverlapNotJustTheBoundingBox) {
  Room room;
  // A 2-unit cube turned 45 degrees: its bounding box reaches x = z = 1.41, its face only
  // (x + z) / sqrt(2) = 1.
  SceneObject& cube = room.AddBox("Cube", {0, 10, 0}, {2, 2, 2});
  cube.SetEulerAngles({0, 45, 0});
  room.Run(1);
  // The sphere's centre is at (1 + 1) / sqrt(2) = 1.41 along the face's normal, 0.41 beyond the
  // face; with a radius of 0.2 a gap of 0.21 remains.
  EXPECT_TRUE(room.world.SphereOverlap({1.0f, 10, 1.0f}, 0.2f, LayerSet::All()).empty())
      << "0.21 from the face, inside the bounding box corner: no overlap";
  // Here the centre is at 1.5 / sqrt(2) = 1.06, only 0.06 beyond the face, so the radius of 0.2
  // reaches in.
  EXPECT_EQ(Names(room.world.SphereOverlap({0.75f, 10, 0.75f}, 0.2f, LayerSet::All())),
            std::vector<std::string>{"Cube"})
      << "0.06 into the sphere's reach: overlaps";
}

TEST(SphereOverlapTest, AnswersFromOneReusedBuffer) {
  LayerRoom room;
  // Only the address is kept for comparison; the hits behind it are not read after later queries.
  const OverlapHit* first = room.world.SphereOverlap({0, 10, 0}, 1.0f, LayerSet::All()).data();
  for (int i = 0; i < 20; ++i) room.world.SphereOverlap({0, 10, 0}, 1.0f, LayerSet::All());
  EXPECT_EQ(room.world.SphereOverlap({0, 10, 0}, 1.0f, LayerSet::All()).data(), first)
      << "repeated queries do not allocate a new result";
}

// Two boxes across the ray's path at y = 10: "Near" (layer 7) with its face at x = -0.5 and
// "Far" (layer 0) with its face at x = 1.5. The ray starts at x = -3.
struct RayRoom : Room {
  RayRoom() {
    AddBox("Near", {0, 10, 0}, {1, 1, 1}).SetLayer(7);
    AddBox("Far", {2, 10, 0}, {1, 1, 1});
    Run(1);
  }
  // Along +x the distances are 2.5 to the near face (-0.5 + 3) and 4.5 to the far one (1.5 + 3).
  RayHit Cast(float maxDistance, LayerSet layers) {
    return world.CastRay({-3, 10, 0}, {1, 0, 0}, maxDistance, layers);
  }
};

TEST(CastRayTest, GivesTheNearestHitWithPointAndDistance) {
  RayRoom room;
  const RayHit near = room.Cast(10, LayerSet::All());
  ASSERT_TRUE(near.hit) << "the ray meets the near box";
  EXPECT_EQ(near.object->Name(), "Near") << "the nearest of the two";
  EXPECT_NEAR(near.distance, 2.5f, 1e-3f) << "distance from the origin to the face";
  EXPECT_NEAR(near.point.x, -0.5f, 1e-3f) << "the point on the face";
  EXPECT_NEAR(near.point.y, 10.0f, 1e-3f) << "the point on the ray";

  // The near box is still in the way, so layers must be sorted out before the nearest hit is
  // picked; doing it afterwards would give no hit.
  const RayHit far = room.Cast(10, LayerSet::Of(0));
  ASSERT_TRUE(far.hit) << "past the box on another layer";
  EXPECT_EQ(far.object->Name(), "Far") << "only layer 0 counts";
  EXPECT_NEAR(far.distance, 4.5f, 1e-3f) << "distance to the far face";
}

TEST(CastRayTest, MissesBeyondItsReachAndOnOtherLayers) {
  RayRoom room;
  // Ends 0.1 short of the face, and so does the next cast, which shows that the reach is measured
  // to the surface and not to the centre.
  EXPECT_FALSE(room.Cast(2.4f, LayerSet::All()).hit) << "the near face is 2.5 away";
  EXPECT_FALSE(room.Cast(4.4f, LayerSet::Of(0)).hit) << "the far face is 4.5 away";
  EXPECT_FALSE(room.Cast(10, LayerSet::Of(3)).hit) << "nothing on layer 3";
  EXPECT_FALSE(room.Cast(0, LayerSet::All()).hit) << "a ray of length 0 meets nothing";
  EXPECT_FALSE(room.Cast(10, LayerSet::Of(31)).hit) << "nothing on layer 31 yet";
  // The same cast missed one line earlier; only the layer has changed, and no frame has run.
  room.scene.FindByName("Far")->SetLayer(31);
  EXPECT_TRUE(room.Cast(10, LayerSet::Of(31)).hit) << "layer 31 is found like any other";
}

TEST(CastRayTest, MeetsBodiesAndSkipsSwitchedOffColliders) {
  RayRoom room;
  room.scene.FindByName("Near")->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(room.Cast(10, LayerSet::All()).object->Name(), "Far") << "a collider that is off";

  const RayHit hit = room.world.CastRay({-3, 1, 0}, {1, 0, 0}, 10, LayerSet::All());
  ASSERT_TRUE(hit.hit) << "the ray at waist height meets the prankster";
  EXPECT_EQ(hit.object, &room.player) << "the body's object";
  EXPECT_NEAR(hit.distance, 2.5f, 0.01f) << "the capsule's side at x = -0.5";
  room.capsule->SetEnabled(false);
  // Starting at x = -3, a length of 3.5 ends at x = 0.5, short of the wall at x = 4, so the
  // switched-off capsule is all it could meet.
  EXPECT_FALSE(room.world.CastRay({-3, 1, 0}, {1, 0, 0}, 3.5f, LayerSet::All()).hit)
      << "a body's collider that is off is not met";
}

}  // namespace
}  // namespace prank::test
