// Where a level's fixed positions land: on open floor, at the standing height, inside the room.
// A prop or character set down at a point must not stand inside furniture or a wall.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/layer_set.h"
#include "platform/scene/scene.h"

namespace prank::test {

// Solid colliders (not triggers, not on floorLayer, not on ignore's tree) that a sphere of radius
// at centre (lifted by radius off the floor) would overlap; "" when there are none.
inline std::string SolidsAt(Scene& scene, Vec3 floorPoint, float radius, int floorLayer,
                            const SceneObject* ignore = nullptr) {
  std::string names;
  const Vec3 centre = floorPoint + Vec3{0, radius + 0.05f, 0};
  for (const OverlapHit& hit : SphereOverlap(scene, centre, radius, LayerSet::All())) {
    if (!hit.collider || hit.collider->isTrigger || !hit.object) continue;
    if (hit.object->Layer() == floorLayer) continue;
    bool mine = false;
    for (const SceneObject* o = hit.object; o; o = o->Parent()) mine = mine || o == ignore;
    if (!mine) names += (names.empty() ? "" : ", ") + hit.object->Name();
  }
  return names;
}

// floorPoint stands on open floor: at floorHeight, with no solid within radius.
inline ::testing::AssertionResult OnOpenFloor(Scene& scene, Vec3 floorPoint, float floorHeight,
                                              float radius, int floorLayer,
                                              const SceneObject* ignore = nullptr) {
  if (std::abs(floorPoint.y - floorHeight) > 0.05f) {
    return ::testing::AssertionFailure()
           << "at height " << floorPoint.y << ", not on the floor at " << floorHeight;
  }
  const std::string solids = SolidsAt(scene, floorPoint, radius, floorLayer, ignore);
  if (!solids.empty()) {
    return ::testing::AssertionFailure()
           << "(" << floorPoint.x << ", " << floorPoint.z << ") is inside " << solids;
  }
  return ::testing::AssertionSuccess();
}

// A body of `radius` standing with its feet at `at` is clear of every obstacle of the shipped
// scenes (their obstacle layer; the floor lies on a layer of its own).
inline bool ClearOfObstacles(Scene& scene, Vec3 at, float radius) {
  constexpr int kObstacle = 9;
  const Vec3 centre = at + Vec3{0, radius + 0.05f, 0};
  return SphereOverlap(scene, centre, radius, LayerSet::Of(kObstacle)).empty();
}

}  // namespace prank::test
