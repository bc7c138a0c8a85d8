// DynamicMesh: a triangle mesh filled at run time (the view cone), in the local space of the
// object that shows it. The renderer re-uploads it whenever its version changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/math.h"

namespace prank {

class DynamicMesh {
 public:
  std::string name;

  void Clear();
  // Makes room for up to this many vertices and triangle indices, so that refilling the mesh
  // each frame never allocates.
  void Reserve(std::size_t vertices, std::size_t indices);
  void SetVertices(const std::vector<Vec3>& vertices);
  void SetTriangles(const std::vector<int>& triangles);
  // One normal per vertex: the normalised sum of the face normals around it.
  void RecalculateNormals();

  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<int>& Triangles() const { return triangles_; }
  const std::vector<Vec3>& Normals() const { return normals_; }
  std::uint32_t Version() const { return version_; }

 private:
  // Copies reuse the vectors' capacity, so refilling the mesh each frame allocates nothing once
  // it has reached its largest size.
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vec3> normals_;
  std::uint32_t version_ = 0;
};

}  // namespace prank
