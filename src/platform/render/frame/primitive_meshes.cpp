/*
 * Produces flat-shaded triangle lists and their indexed form. BuildPrimitive feeds corners to a
 * Builder, which works out each face normal and fixes the winding, so the shape code need not care
 * which way round it lists them. FlattenDynamicMesh instead keeps the winding its mesh came with
 * and takes the normals from that. ShareFlatCorners turns such a list into corners and indices,
 * relying on exact byte equality to find corners that can be shared.
 */
#include "platform/render/frame/primitive_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include <glm/geometric.hpp>

#include "core/math.h"
#include "platform/scene/scene_object.h"

namespace prank {

namespace {

using Outward = std::function<glm::vec3(glm::vec3)>;

// Collects triangles for one body. outward must be set before the first Tri, since calling an
// empty std::function throws. It maps a point on the surface to a direction away from the body;
// the length does not matter, only which side it lies on.
struct Builder {
  std::vector<MeshVertex> v;
  Outward outward;

  // Adds the triangle turned so that its normal points away from the body.
  void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-9f) return;  // the sliver at a pole
    n /= len;
    // The test is made at the triangle's centroid. Swapping b and c reverses the winding and so
    // the cross product, which is why n is negated with it.
    if (glm::dot(n, outward((a + b + c) / 3.0f)) < 0.0f) {
      std::swap(b, c);
      n = -n;
    }
    v.push_back({a, n, 1.0f});
    v.push_back({b, n, 1.0f});
    v.push_back({c, n, 1.0f});
  }
  // The corners must go round the edge in order, either way; the split runs from a to c.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
};

// Angle 0 lies on +z and a quarter turn on +x.
glm::vec3 Ring(float angle, float radius, float y) {
  return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

// A sphere band between two latitudes (radians from the north pole) around centre.
void SphereBands(Builder& b, glm::vec3 centre, float radius, float lat0, float lat1, int bands,
                 int sectors) {
  for (int i = 0; i < bands; ++i) {
    // One band's t1 and the next band's t0 come from the same expression, so their shared corners
    // match exactly and leave no crack.
    const float t0 = lat0 + (lat1 - lat0) * static_cast<float>(i) / static_cast<float>(bands);
    const float t1 = lat0 + (lat1 - lat0) * static_cast<float>(i + 1) / static_cast<float>(bands);
    for (int j = 0; j < sectors; ++j) {
      const float p0 = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sectors);
      const float p1 = 2.0f * kPi * static_cast<float>(j + 1) / static_cast<float>(sectors);
      auto at = [&](float t, float p) {
        return centre + Ring(p, radius * std::sin(t), radius * std::cos(t));
      };
      // At latitude 0 the two corners on t0 coincide, so the second half of the quad has no area
      // and Tri drops it.
      b.Quad(at(t0, p0), at(t1, p0), at(t1, p1), at(t0, p1));
    }
  }
}

constexpr int kSectors = 12;  // faces around: a low-poly look, and few triangles for a software GL

}  // namespace

std::vector<MeshVertex> BuildPrimitive(Primitive primitive) {
  Builder b;
  switch (primitive) {
    case Primitive::None:
      return {};
    case Primitive::Box: {
      b.outward = [](glm::vec3 p) { return p; };
      const float h = 0.5f;
      // Makes two faces per axis, at s = -0.5 and +0.5. The other two coordinates run (-,-),
      // (+,-), (+,+), (-,+), the round order that Quad needs; Tri turns whichever face comes out
      // inside out.
      for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-h, h}) {
          glm::vec3 c[4];
          for (int k = 0; k < 4; ++k) {
            glm::vec3 p;
            p[axis] = s;
            p[(axis + 1) % 3] = (k == 0 || k == 3) ? -h : h;
            p[(axis + 2) % 3] = (k < 2) ? -h : h;
            c[k] = p;
          }
          b.Quad(c[0], c[1], c[2], c[3]);
        }
      }
      break;
    }
    case Primitive::Sphere:
      b.outward = [](glm::vec3 p) { return p; };
      SphereBands(b, {0, 0, 0}, 0.5f, 0.0f, kPi, 8, kSectors);
      break;
    case Primitive::Capsule:
      // Subtracts the nearest point on the core segment from y = -0.5 to 0.5. A point (0.3, 0.9,
      // 0) on the top dome gives (0.3, 0.4, 0), while one on the side gives a purely horizontal
      // direction.
      b.outward = [](glm::vec3 p) { return p - glm::vec3(0, std::clamp(p.y, -0.5f, 0.5f), 0); };
      SphereBands(b, {0, 0.5f, 0}, 0.5f, 0.0f, kPi * 0.5f, 3, kSectors);
      SphereBands(b, {0, -0.5f, 0}, 0.5f, kPi * 0.5f, kPi, 3, kSectors);
      for (int j = 0; j < kSectors; ++j) {
        const float p0 = 2.0f * kPi * static_cast<float>(j) / kSectors;
        const float p1 = 2.0f * kPi * static_cast<float>(j + 1) / kSectors;
        b.Quad(Ring(p0, 0.5f, -0.5f), Ring(p1, 0.5f, -0.5f), Ring(p1, 0.5f, 0.5f),
               Ring(p0, 0.5f, 0.5f));
      }
      break;
    case Primitive::Cylinder:
    case Primitive::Cone: {
      const bool cone = primitive == Primitive::Cone;
      // Outward from the axis on the side, straight up or down on the caps.
      b.outward = [cone](glm::vec3 p) {
        // Cap triangles have their centroid at y = -0.5 or 0.5, and side triangles well between,
        // so 0.49 tells them apart. The cone's 0.25 only has to lean the direction upwards, as Tri
        // uses nothing but the sign.
        if (!cone && std::abs(p.y) > 0.49f) return glm::vec3(0, p.y, 0);
        if (cone && p.y < -0.49f) return glm::vec3(0, -1, 0);
        return glm::vec3(p.x, cone ? 0.25f : 0.0f, p.z);
      };
      for (int j = 0; j < kSectors; ++j) {
        const float p0 = 2.0f * kPi * static_cast<float>(j) / kSectors;
        const float p1 = 2.0f * kPi * static_cast<float>(j + 1) / kSectors;
        const glm::vec3 b0 = Ring(p0, 0.5f, -0.5f), b1 = Ring(p1, 0.5f, -0.5f);
        b.Tri({0, -0.5f, 0}, b0, b1);
        if (cone) {
          b.Tri(b0, b1, {0, 0.5f, 0});
        } else {
          const glm::vec3 t0 = Ring(p0, 0.5f, 0.5f), t1 = Ring(p1, 0.5f, 0.5f);
          b.Quad(b0, b1, t1, t0);
          b.Tri({0, 0.5f, 0}, t0, t1);
        }
      }
      break;
    }
    case Primitive::Plane:
      // Constant, because a flat sheet has no inside to point away from.
      b.outward = [](glm::vec3) { return glm::vec3(0, 1, 0); };
      b.Quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f});
      break;
  }
  // v is a member of a local, so without the move it would be copied.
  return std::move(b.v);
}

bool FlattenDynamicMesh(const DynamicMesh& mesh, std::vector<MeshVertex>& out) {
  out.clear();
  const auto& verts = mesh.Vertices();
  const auto& tris = mesh.Triangles();
  bool fan = false;
  for (const Vec3& p : verts) {
    // Compares squared length, so anything within 0.00001 of the origin counts. The rim test below
    // uses the same limit.
    if (SqrLength(p) < 1e-10f) fan = true;
  }
  const std::size_t n = verts.size();
  // A trailing group of fewer than three indices is ignored.
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    const int ia = tris[t], ib = tris[t + 1], ic = tris[t + 2];
    if (ia < 0 || ib < 0 || ic < 0 || static_cast<std::size_t>(ia) >= n ||
        static_cast<std::size_t>(ib) >= n || static_cast<std::size_t>(ic) >= n)
      continue;
    const glm::vec3 a = ToGlm(verts[static_cast<std::size_t>(ia)]);
    const glm::vec3 b = ToGlm(verts[static_cast<std::size_t>(ib)]);
    const glm::vec3 c = ToGlm(verts[static_cast<std::size_t>(ic)]);
    glm::vec3 nrm = glm::cross(b - a, c - a);
    const float len = glm::length(nrm);
    // A triangle without area is kept, with an upward normal in place of a division by almost
    // zero.
    nrm = len > 1e-12f ? nrm / len : glm::vec3(0, 1, 0);
    for (const glm::vec3& p : {a, b, c}) {
      out.push_back({p, nrm, glm::dot(p, p) < 1e-10f ? 0.0f : 1.0f});
    }
  }
  return fan;
}

// triangles and corners must be different vectors, as corners is cleared before triangles is read.
// Two triangles (a, b, c) and (a, c, d) of one flat face give four corners and the indices 0 1 2,
// 0 2 3, where the plain list holds six vertices.
void ShareFlatCorners(const std::vector<MeshVertex>& triangles, std::vector<MeshVertex>& corners,
                      std::vector<std::uint32_t>& indices) {
  corners.clear();
  indices.clear();
  using Whole = std::array<unsigned char, sizeof(MeshVertex)>;
  using Place = std::array<unsigned char, sizeof(glm::vec3) + sizeof(float)>;
  // Keys are raw bytes, so only identical floats match: 0 and -0 count as different, which costs
  // an extra corner but never joins wrong ones.
  auto wholeKey = [](const MeshVertex& v) {
    Whole k{};
    std::memcpy(k.data(), &v, sizeof(MeshVertex));
    return k;
  };
  auto placeKey = [](const MeshVertex& v) {
    Place k{};
    std::memcpy(k.data(), &v.position, sizeof(glm::vec3));
    std::memcpy(k.data() + sizeof(glm::vec3), &v.rim, sizeof(float));
    return k;
  };
  std::map<Whole, std::uint32_t> whole;  // exactly this vertex
  std::map<Place, std::uint32_t> place;  // some vertex at this position with this rim
  auto add = [&](const MeshVertex& v) {
    const auto index = static_cast<std::uint32_t>(corners.size());
    corners.push_back(v);
    whole.emplace(wholeKey(v), index);
    // emplace leaves an existing key alone, so the first corner at a place goes on serving it.
    place.emplace(placeKey(v), index);
    return index;
  };
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    // The corners keep their order, so the GL sets the triangle up exactly as before.
    const MeshVertex* v = &triangles[t];
    for (std::size_t k = 0; k < 2; ++k) {
      const auto at = place.find(placeKey(v[k]));
      indices.push_back(at != place.end() ? at->second : add(v[k]));
    }
    // The last corner supplies the normal for the whole triangle, so it may only reuse a vertex
    // equal in every field.
    const MeshVertex& last = v[2];
    const auto exact = whole.find(wholeKey(last));
    indices.push_back(exact != whole.end() ? exact->second : add(last));
  }
}

}  // namespace prank
