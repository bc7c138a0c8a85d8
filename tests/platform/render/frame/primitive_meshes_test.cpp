// Primitive meshes: closed, outward-facing, of the documented size; dynamic meshes flattened
// with one normal per face and their apex marked.
#include "platform/render/frame/primitive_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

namespace prank {
namespace {

TEST(PrimitiveMeshes, EachIsOutwardFacingAndFitsItsDocumentedSize) {
  struct Case {
    Primitive p;
    const char* name;
    glm::vec3 half;  // half extents
    bool closed;
  };
  const Case cases[] = {{Primitive::Box, "box", {0.5f, 0.5f, 0.5f}, true},
                        {Primitive::Sphere, "sphere", {0.5f, 0.5f, 0.5f}, true},
                        {Primitive::Capsule, "capsule", {0.5f, 1.0f, 0.5f}, true},
                        {Primitive::Cylinder, "cylinder", {0.5f, 0.5f, 0.5f}, true},
                        {Primitive::Cone, "cone", {0.5f, 0.5f, 0.5f}, true},
                        {Primitive::Plane, "plane", {0.5f, 0.0f, 0.5f}, false}};
  for (const Case& c : cases) {
    const std::vector<MeshVertex> v = BuildPrimitive(c.p);
    ASSERT_FALSE(v.empty()) << c.name;
    ASSERT_EQ(v.size() % 3, 0u) << c.name << " is a list of triangles";
    glm::vec3 lo(1e9f), hi(-1e9f);
    double signedVolume = 0.0;
    for (std::size_t i = 0; i < v.size(); i += 3) {
      const glm::vec3 a = v[i].position, b = v[i + 1].position, d = v[i + 2].position;
      const glm::vec3 n = glm::cross(b - a, d - a);
      ASSERT_GT(glm::length(n), 0.0f) << c.name << ": no degenerate triangles";
      EXPECT_GT(glm::dot(glm::normalize(n), v[i].normal), 0.999f)
          << c.name << ": the stored normal is the face's own (flat shading)";
      signedVolume += glm::dot(a, glm::cross(b, d)) / 6.0;
      for (int k = 0; k < 3; ++k) {
        lo = glm::min(lo, v[i + k].position);
        hi = glm::max(hi, v[i + k].position);
      }
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(hi[axis], c.half[axis], 1e-4f) << c.name << " extent on axis " << axis;
      EXPECT_NEAR(lo[axis], -c.half[axis], 1e-4f) << c.name << " extent on axis " << axis;
    }
    if (c.closed) {
      // Counter-clockwise around outward normals encloses a positive volume.
      EXPECT_GT(signedVolume, 0.1) << c.name << " winds outward";
    } else {
      EXPECT_GT(v[0].normal.y, 0.99f) << "the plane faces up";
    }
  }
  EXPECT_TRUE(BuildPrimitive(Primitive::None).empty()) << "None has no mesh";
}

TEST(PrimitiveMeshes, SphereVolumeIsCloseToTheRealOne) {
  const std::vector<MeshVertex> v = BuildPrimitive(Primitive::Sphere);
  double vol = 0.0;
  for (std::size_t i = 0; i < v.size(); i += 3)
    vol += glm::dot(v[i].position, glm::cross(v[i + 1].position, v[i + 2].position)) / 6.0;
  const double exact = 4.0 / 3.0 * 3.14159265 * 0.125;
  // 8 bands of 12 faces: the polyhedron falls about 8 % short of the true sphere.
  EXPECT_NEAR(vol, exact, exact * 0.10) << "a low-poly sphere of diameter 1";
}

TEST(PrimitiveMeshes, DynamicMeshIsFlattenedWithFaceNormalsAndItsApexMarked) {
  DynamicMesh mesh;
  // A fan from the origin, wound as the view cone is: clockwise seen from above.
  mesh.SetVertices({{0, 0, 0}, {-1, 0, 1}, {0, 0, 1.5f}, {1, 0, 1}});
  mesh.SetTriangles({0, 1, 2, 0, 2, 3, 0, 3, 9});  // the last one names a missing vertex
  std::vector<MeshVertex> out;
  EXPECT_TRUE(FlattenDynamicMesh(mesh, out)) << "a vertex at the origin: the mesh is a fan";
  ASSERT_EQ(out.size(), 6u) << "two valid triangles; the broken one is skipped";
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_GT(out[i].normal.y, 0.99f) << "the fan's faces point up (vertex " << i << ")";
    EXPECT_EQ(out[i].rim, (i % 3 == 0) ? 0.0f : 1.0f) << "the apex is 0, the arc 1";
  }
  mesh.SetVertices({{1, 0, 0}, {2, 0, 0}, {1, 0, 1}});
  mesh.SetTriangles({0, 1, 2});
  EXPECT_FALSE(FlattenDynamicMesh(mesh, out)) << "no vertex at the origin: not a fan";
  EXPECT_EQ(out.size(), 3u) << "the list is refilled, not appended to";
}

TEST(PrimitiveMeshes, SharedCornersRebuildTheSameTrianglesWithFewerVertices) {
  for (Primitive p : {Primitive::Box, Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder,
                      Primitive::Cone, Primitive::Plane}) {
    const std::vector<MeshVertex> tris = BuildPrimitive(p);
    std::vector<MeshVertex> corners;
    std::vector<std::uint32_t> indices;
    ShareFlatCorners(tris, corners, indices);
    ASSERT_EQ(indices.size(), tris.size()) << "one index per vertex of primitive " << int(p);
    for (std::size_t i = 0; i < tris.size(); ++i) {
      ASSERT_LT(indices[i], corners.size()) << "index in range, primitive " << int(p);
      const MeshVertex& c = corners[indices[i]];
      ASSERT_TRUE(c.position == tris[i].position && c.rim == tris[i].rim)
          << "vertex " << i << " of primitive " << int(p) << " is at its place, in its order";
      if (i % 3 == 2) {
        ASSERT_TRUE(c.normal == tris[i].normal)
            << "the last corner of triangle " << i / 3 << " of primitive " << int(p)
            << " carries the face's normal, which its light is taken from";
      }
    }
    // Each face needs its own normal on one corner only: at most one new corner a triangle
    // beyond the places, where three a triangle were needed when every corner kept its normal.
    std::vector<glm::vec3> places;
    for (const MeshVertex& v : tris) {
      if (std::find(places.begin(), places.end(), v.position) == places.end())
        places.push_back(v.position);
    }
    EXPECT_LE(corners.size(), places.size() + tris.size() / 3)
        << "corners are shared between faces, primitive " << int(p);
  }
  // Corners that differ only in their normal (a box's edge seen from two faces) are one corner
  // where they are not last, and apart where the normal is the triangle's own.
  const MeshVertex a{{0, 0, 0}, {0, 1, 0}, 1.0f};
  const MeshVertex b{{1, 0, 0}, {0, 1, 0}, 1.0f};
  const MeshVertex c{{0, 0, 1}, {0, 1, 0}, 1.0f};
  const MeshVertex aSide{{0, 0, 0}, {1, 0, 0}, 1.0f};
  const MeshVertex cSide{{0, 0, 1}, {1, 0, 0}, 1.0f};
  std::vector<MeshVertex> corners;
  std::vector<std::uint32_t> indices;
  ShareFlatCorners({a, b, c, cSide, b, aSide}, corners, indices);
  EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}))
      << "the second face reuses the first's corners but for its last, which has its normal";
  ASSERT_EQ(corners.size(), 4u) << "three corners of the first face and the second's last";
  EXPECT_TRUE(corners[3].normal == aSide.normal) << "the second face's light comes from it";
}

}  // namespace
}  // namespace prank
