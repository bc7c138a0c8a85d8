// The logic frame of a generated room with 1, 4 and 16 victims: walls, a grid of crates, a
// walking target, and each victim's cone turning and searching. Prints the median frame per
// victim count and the cost of each victim beyond the first.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/view/mesh_view.h"
#include "platform/scene/scene.h"
#include "victim/field_of_view.h"

namespace prank {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kTargetLayer = 8;
constexpr int kObstacleLayer = 9;
// Only the printed ratio uses this goal; going over it does not make the run fail.
constexpr double kGoalUsPerVictim = 30.0;

// The scene holds the objects; victims and target are plain pointers into it, used by Frame to
// move them.
struct Room {
  Scene scene{"victims"};
  std::vector<SceneObject*> victims;
  SceneObject* target = nullptr;

  SceneObject& Box(Vec3 at, Vec3 size) {
    SceneObject& o = scene.CreateObject("Crate");
    o.SetLayer(kObstacleLayer);
    o.SetPosition(at);
    o.AddComponent<Collider>().size = size;
    return o;
  }

  explicit Room(int victimCount) {
    scene.AddSystem<PhysicsWorld>();
    // Four walls at x = ±6 and z = ±8 enclose the crates, the victims and the target's whole path.
    Box({0, 0.6f, 8}, {12, 1.2f, 0.5f});
    Box({0, 0.6f, -8}, {12, 1.2f, 0.5f});
    Box({6, 0.6f, 0}, {0.5f, 1.2f, 16});
    Box({-6, 0.6f, 0}, {0.5f, 1.2f, 16});
    for (int x = 0; x < 4; ++x) {
      for (int z = 0; z < 5; ++z) {
        SceneObject& crate = Box({-4.5f + 3.0f * x, 0.5f, -6.0f + 3.0f * z}, {0.8f, 1.0f, 0.6f});
        // The turn grows along the grid's diagonals, from 0 degrees at x = z = 0 to 17 * 7 = 119
        // at x = 3, z = 4, so the cones meet crate sides at varied angles.
        crate.SetEulerAngles({0, 17.0f * (x + z), 0});
      }
    }
    target = &scene.CreateObject("PlayerObject");
    target->SetLayer(kTargetLayer);
    Collider& body = target->AddComponent<Collider>();
    body.shape = ColliderShape::Sphere;
    body.radius = 0.3f;
    for (int i = 0; i < victimCount; ++i) {
      SceneObject& v = scene.CreateObject("Cone");
      // Rows of four: i = 5 gives column 1, row 1, so x = -1.3 and z = -2.5. The row needs the
      // integer division.
      v.SetPosition({-4.0f + 2.7f * static_cast<float>(i % 4), 1.0f,
                     -5.5f + 3.0f * static_cast<float>(i / 4)});
      auto& fov = v.AddComponent<FieldOfView>();
      fov.viewRadius = 4.5f;
      fov.viewAngle = 60.0f;
      // The masks must match the layers set on the target and in Box, or the search would look for
      // the wrong colliders.
      fov.targetMask = LayerSet::Of(kTargetLayer);
      fov.obstacleMask = LayerSet::Of(kObstacleLayer);
      SceneObject& mesh = scene.CreateObject("ConeMesh");
      mesh.SetParent(&v, false);
      fov.viewMeshFilter = Ref<MeshView>(mesh.AddComponent<MeshView>());
      victims.push_back(&v);
    }
    scene.Start();
  }

  // Poses come from n alone, not from the last frame, so the target walks the same path whatever
  // the victim count.
  void Frame(int n) {
    const float t = static_cast<float>(n) * kDt;
    target->SetPosition({4.0f * std::sin(t * 0.3f), 0.5f, 5.0f * std::cos(t * 0.2f)});
    for (std::size_t i = 0; i < victims.size(); ++i) {
      // Each cone turns 40 degrees a second, 37 ahead of the one before: at n = 60, victim 2 faces
      // 40 + 74 = 114 degrees.
      victims[i]->SetEulerAngles(
          {0, std::fmod(40.0f * t + 37.0f * static_cast<float>(i), 360.0f), 0});
    }
    scene.RunFrame(kDt);
  }
};

double MedianFrameUs(int victimCount, int frames) {
  Room room(victimCount);
  // One second of untimed warm-up; the timed frames go on from n = 60, so nothing jumps between
  // the two.
  for (int i = 0; i < 60; ++i) room.Frame(i);
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const auto t0 = Clock::now();
    room.Frame(60 + i);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  // Only the middle element needs its sorted place; with 2000 frames that is index 1000, the upper
  // of the two middle values.
  std::nth_element(us.begin(), us.begin() + us.size() / 2, us.end());
  return us[us.size() / 2];
}

}  // namespace
}  // namespace prank

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
  double one = 0.0;
  double last = 0.0;
  for (int n : {1, 4, 16}) {
    last = prank::MedianFrameUs(n, frames);
    if (n == 1) one = last;
    std::printf("victims=%d frame_p50_us=%.1f\n", n, last);
  }
  // After the loop last holds the median for 16 victims, 15 more than one has. Medians of 50 and
  // 500 us would give 30 us each, 1.00x the goal. Changing the counts above means changing this
  // divisor.
  const double perVictim = (last - one) / 15.0;
  std::printf("per extra victim %.1f us, %.2fx the goal of %.0f us\n", perVictim,
              perVictim / prank::kGoalUsPerVictim, prank::kGoalUsPerVictim);
  return 0;
}
