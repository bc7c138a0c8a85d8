// MeshBounds: the world box around what an object and everything under it draw, whether a
// primitive (its unit shape) or a model's mesh (its own bounds), for tests that check where a
// look lands.
#pragma once

#include <algorithm>
#include <functional>

#include "platform/render/view/mesh_view.h"
#include "platform/scene/scene_object.h"

namespace prank::test {

struct Box3 {
  Vec3 min{1e9f, 1e9f, 1e9f};
  Vec3 max{-1e9f, -1e9f, -1e9f};
  bool Empty() const { return min.x > max.x; }
};

inline Box3 MeshBounds(const SceneObject& root) {
  Box3 box;
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    if (const auto* v = o.GetComponent<MeshView>();
        v && (v->primitive != Primitive::None || v->modelMesh)) {
      const float h = v->primitive == Primitive::Capsule ? 1.0f : 0.5f;
      Vec3 lo{-0.5f, -h, -0.5f}, hi{0.5f, h, 0.5f};
      if (v->primitive == Primitive::Plane) lo.y = hi.y = 0.0f;
      if (v->modelMesh) lo = v->modelMesh->boundsMin, hi = v->modelMesh->boundsMax;
      for (float x : {lo.x, hi.x}) {
        for (float y : {lo.y, hi.y}) {
          for (float z : {lo.z, hi.z}) {
            const Vec3 p = o.TransformPoint({x, y, z});
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y),
                       std::min(box.min.z, p.z)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y),
                       std::max(box.max.z, p.z)};
          }
        }
      }
    }
    for (const SceneObject* c : o.Children()) walk(*c);
  };
  walk(root);
  return box;
}

}  // namespace prank::test
