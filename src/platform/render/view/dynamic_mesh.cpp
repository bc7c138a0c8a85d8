/*
 * Fills the vertex, index and normal arrays and raises the version with each change of contents,
 * which Reserve does not. New vertices or triangles leave the old normals standing, so
 * RecalculateNormals belongs after both.
 */
#include "platform/render/view/dynamic_mesh.h"

namespace prank {

void DynamicMesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  normals_.clear();
  ++version_;
}

void DynamicMesh::Reserve(std::size_t vertices, std::size_t indices) {
  vertices_.reserve(vertices);
  normals_.reserve(vertices);
  triangles_.reserve(indices);
}

void DynamicMesh::SetVertices(const std::vector<Vec3>& vertices) {
  vertices_.assign(vertices.begin(), vertices.end());
  ++version_;
}

void DynamicMesh::SetTriangles(const std::vector<int>& triangles) {
  triangles_.assign(triangles.begin(), triangles.end());
  ++version_;
}

void DynamicMesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vec3{});
  const std::size_t n = vertices_.size();
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const auto ia = static_cast<std::size_t>(triangles_[t]);
    const auto ib = static_cast<std::size_t>(triangles_[t + 1]);
    const auto ic = static_cast<std::size_t>(triangles_[t + 2]);
    // A negative index became a huge unsigned value in the cast, so this one test drops triangles
    // that point outside the vertices at either end.
    if (ia >= n || ib >= n || ic >= n) continue;
    const Vec3 e1 = vertices_[ib] - vertices_[ia];
    const Vec3 e2 = vertices_[ic] - vertices_[ia];
    // Left unnormalised, the cross product is twice the triangle's area long, so larger faces
    // weigh more in the sum.
    const Vec3 face{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z,
                    e1.x * e2.y - e1.y * e2.x};
    normals_[ia] = normals_[ia] + face;
    normals_[ib] = normals_[ib] + face;
    normals_[ic] = normals_[ic] + face;
  }
  for (Vec3& v : normals_) v = Normalized(v);
  ++version_;
}

}  // namespace prank
