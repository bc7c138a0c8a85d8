// No two boxes or planes of a level share a face: faces of two objects that lie in one plane, face
// the same way and overlap fight over the depth test, and every GL driver (and every frame) breaks
// that tie its own way, so wall corners and stripes flicker and the window's pixels differ from a
// screenshot's. Walks each shipped level's built scene as the game loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level_table.h"
#include "platform/render/view/mesh_view.h"
#include "platform/scene/scene.h"
#include "support/shipped_level.h"

namespace prank {
namespace {

constexpr float kSamePlane = 1e-4f;    // metres between two planes that still count as one
constexpr float kOverlapArea = 1e-6f;  // square metres of shared face that show

// One outward face of a box or plane, in world space: the plane axis = at, facing +axis or
// -axis, covering [lo, hi] on the other two axes (axis + 1 and axis + 2, cyclic).
struct Face {
  const SceneObject* object;
  int axis;
  int sign;
  float at;
  float lo[2], hi[2];
};

struct FaceWalk {
  std::vector<Face> faces;
  int drawn = 0;                     // boxes and planes looked at
  std::vector<std::string> skipped;  // turned by other than quarter turns
};

// The world axis a column of a rotation-and-scale matrix lies along, or -1 if it lies along none.
int AxisOf(glm::vec3 column) {
  const float length = glm::length(column);
  if (length < 1e-9f) return -1;
  for (int a = 0; a < 3; ++a) {
    if (std::abs(column[a]) > length * (1.0f - 1e-5f)) return a;
  }
  return -1;
}

void AddFaces(const SceneObject& object, Primitive primitive, FaceWalk& walk) {
  const glm::mat4 m = object.WorldMatrix();
  for (int c = 0; c < 3; ++c) {
    if (AxisOf(glm::vec3(m[c])) < 0 && glm::length(glm::vec3(m[c])) > 1e-9f) {
      walk.skipped.push_back(object.Path());
      return;
    }
  }
  ++walk.drawn;
  // The world box of the unit box (or of the plane, flat along its local y).
  const float halfY = primitive == Primitive::Plane ? 0.0f : 0.5f;
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (float x : {-0.5f, 0.5f}) {
    for (float y : {-halfY, halfY}) {
      for (float z : {-0.5f, 0.5f}) {
        const glm::vec3 p = glm::vec3(m * glm::vec4(x, y, z, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    }
  }
  auto add = [&](int axis, int sign) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    walk.faces.push_back(
        {&object, axis, sign, sign > 0 ? hi[axis] : lo[axis], {lo[u], lo[v]}, {hi[u], hi[v]}});
  };
  if (primitive == Primitive::Plane) {
    const glm::vec3 up = glm::vec3(m[1]);
    const int axis = AxisOf(up);
    if (axis >= 0) add(axis, up[axis] > 0 ? 1 : -1);
    return;
  }
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign : {-1, 1}) add(axis, sign);
  }
}

FaceWalk WalkFaces(const Scene& scene) {
  FaceWalk walk;
  for (const auto& object : scene.Objects()) {
    const auto* view = object->GetComponent<MeshView>();
    if (!view) continue;
    if (view->primitive == Primitive::Box || view->primitive == Primitive::Plane) {
      AddFaces(*object, view->primitive, walk);
    }
  }
  return walk;
}

float SharedArea(const Face& a, const Face& b) {
  float area = 1.0f;
  for (int k = 0; k < 2; ++k) {
    area *= std::max(0.0f, std::min(a.hi[k], b.hi[k]) - std::max(a.lo[k], b.lo[k]));
  }
  return area;
}

// "+x", "-y" ...: which way a face looks.
std::string FaceName(const Face& f) {
  return std::string(f.sign > 0 ? "+" : "-") + "xyz"[f.axis];
}

// Each pair of faces of two objects that fight over the depth test, as one line.
std::vector<std::string> CoplanarPairs(const FaceWalk& walk) {
  std::vector<std::string> pairs;
  const auto& faces = walk.faces;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    for (std::size_t j = i + 1; j < faces.size(); ++j) {
      const Face& a = faces[i];
      const Face& b = faces[j];
      if (a.object == b.object || a.axis != b.axis || a.sign != b.sign) continue;
      if (std::abs(a.at - b.at) > kSamePlane) continue;
      const float area = SharedArea(a, b);
      if (area <= kOverlapArea) continue;
      std::ostringstream line;
      line << a.object->Path() << " and " << b.object->Path() << ": " << FaceName(a) << " faces at "
           << "xyz"[a.axis] << "=" << a.at << " share " << area << " m^2";
      pairs.push_back(line.str());
    }
  }
  return pairs;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

// The finder on two boxes placed by hand, so that a level passing means no shared faces rather
// than a finder that sees none.
struct BoxPair {
  const char* what;
  Vec3 aAt, aScale, aTurn;
  Vec3 bAt, bScale, bTurn;
  Primitive bShape;
  int pairs;  // shared faces expected
};

class CoplanarFinder : public ::testing::TestWithParam<BoxPair> {};

TEST_P(CoplanarFinder, FindsExactlyTheFacesTwoObjectsShare) {
  const BoxPair& c = GetParam();
  Scene scene("faces");
  auto make = [&](const char* name, Vec3 at, Vec3 scale, Vec3 turn, Primitive shape) {
    SceneObject& o = scene.CreateObject(name);
    o.SetLocalPosition(at);
    o.SetLocalScale(scale);
    o.SetLocalEulerAngles(turn);
    o.AddComponent<MeshView>().primitive = shape;
  };
  make("A", c.aAt, c.aScale, c.aTurn, Primitive::Box);
  make("B", c.bAt, c.bScale, c.bTurn, c.bShape);
  const std::vector<std::string> pairs = CoplanarPairs(WalkFaces(scene));
  EXPECT_EQ(static_cast<int>(pairs.size()), c.pairs) << c.what << Lines(pairs);
}

// A back wall 10 m along x and 0.5 m thick at z = 5; side walls 0.5 m thick and 10 m deep.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoplanarFinder,
    ::testing::Values(
        // The side wall runs into the back wall: its outer side, top, bottom and back end
        // share the corner with the back wall's.
        BoxPair{"side wall overlapping the back wall's end",
                {0, 1, 5},
                {10, 2, 0.5f},
                {},
                {-4.75f, 1, 0.25f},
                {0.5f, 2, 10},
                {},
                Primitive::Box,
                4},
        // Shortened by the back wall's thickness it butts onto it: the tops and the outer
        // sides still lie in one plane but meet along an edge only.
        BoxPair{"side wall butting onto the back wall",
                {0, 1, 5},
                {10, 2, 0.5f},
                {},
                {-4.75f, 1, 0.0f},
                {0.5f, 2, 9.5f},
                {},
                Primitive::Box,
                0},
        // The same side wall as a box along x turned a quarter: the same four faces.
        BoxPair{"side wall turned a quarter, overlapping",
                {0, 1, 5},
                {10, 2, 0.5f},
                {},
                {-4.75f, 1, 0.25f},
                {10, 2, 0.5f},
                {0, 90, 0},
                Primitive::Box,
                4},
        // A rug on the floor's top: one plane, facing the same way, overlapping.
        BoxPair{"plane on the floor's top",
                {0, -0.5f, 0},
                {10, 1, 10},
                {},
                {1, 0, 1},
                {2, 1, 2},
                {},
                Primitive::Plane,
                1},
        BoxPair{"plane 0.05 mm above the floor's top",
                {0, -0.5f, 0},
                {10, 1, 10},
                {},
                {1, 0.00005f, 1},
                {2, 1, 2},
                {},
                Primitive::Plane,
                1},
        // Lifted by 3 mm the rug is drawn over the floor on every driver.
        BoxPair{"plane 3 mm above the floor's top",
                {0, -0.5f, 0},
                {10, 1, 10},
                {},
                {1, 0.003f, 1},
                {2, 1, 2},
                {},
                Primitive::Plane,
                0},
        // A box standing on the floor: its bottom meets the floor's top facing the other way.
        BoxPair{"box standing on the floor",
                {0, -0.5f, 0},
                {10, 1, 10},
                {},
                {1, 0.5f, 1},
                {1, 1, 1},
                {},
                Primitive::Box,
                0}));

class LevelFaces : public ::testing::TestWithParam<int> {};

TEST_P(LevelFaces, NoTwoObjectsShareAFace) {
  const int level = GetParam();
  test::ShippedLevel shipped;
  ASSERT_TRUE(shipped.Open(level)) << "level " << level << " opens";
  const FaceWalk walk = WalkFaces(shipped.Current());
  ASSERT_GT(walk.drawn, 4) << "level " << level << " has its room's boxes";
  const std::vector<std::string> pairs = CoplanarPairs(walk);
  EXPECT_TRUE(pairs.empty()) << "level " << level << ": " << pairs.size()
                             << " pairs of faces in one plane" << Lines(pairs)
                             << "\n(not looked at, turned by other than quarter turns: "
                             << walk.skipped.size() << ")";
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelFaces, ::testing::Range(1, NumberOfLevels() + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace prank
