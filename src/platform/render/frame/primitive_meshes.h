// Flat-shaded triangle lists for the primitives objects are built from, and the flattening of a
// DynamicMesh into the same vertex layout. Every triangle winds counter-clockwise around its
// outward normal (right-hand rule on the raw coordinates).
//
// Sizes in the object's local space: Box 1 x 1 x 1 and Sphere 1 across, centred; Cylinder 1
// across and 1 high, centred; Capsule 1 across and 2 high along y; Cone with its base (1 across)
// at y = -0.5 and its tip at y = +0.5; Plane 1 x 1 in x and z at y = 0, facing +y.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/view/dynamic_mesh.h"
#include "platform/render/view/mesh_view.h"

namespace prank {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  float rim;  // 0 at a fan's apex, 1 elsewhere: the view cone's bright edge is where it nears 1
};

// The triangles of a primitive (three vertices each). Primitive::None gives an empty list.
std::vector<MeshVertex> BuildPrimitive(Primitive primitive);

// The triangles of a DynamicMesh with one face normal each; indices out of range are skipped.
// Returns whether a vertex sits at the local origin (the mesh is a fan from there). Reuses out.
bool FlattenDynamicMesh(const DynamicMesh& mesh, std::vector<MeshVertex>& out);

// The indexed form of flat-shaded triangles (each one's three vertices share its normal and
// rim), for drawing with flat lighting taken from each triangle's last vertex: the triangles
// keep their corners' positions in their order, the last corner of each carries that
// triangle's normal and rim, and the other two are any vertex at their place (and rim): about
// one corner a face, where keeping every corner's normal took three, for the same pixels.
void ShareFlatCorners(const std::vector<MeshVertex>& triangles, std::vector<MeshVertex>& corners,
                      std::vector<std::uint32_t>& indices);

}  // namespace prank
