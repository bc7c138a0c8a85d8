/*
 * Redraws the debug overlay from scene data, starting from a cleared one. A first pass joins the
 * layers that block the cones, because a collider's colour depends on them; a second pass goes
 * through the active objects and adds lines, arcs and labels for whichever of the known components
 * each one carries. The route and the cone have their own helpers, which share the small Leg and
 * Point drawers.
 */
#include "game/level_overlay.h"

#include <cstdio>

#include "flow/collectable_object_script.h"
#include "flow/controller_script.h"
#include "flow/placeable_object_script.h"
#include "platform/physics/collider.h"
#include "platform/render/view/debug_overlay.h"
#include "platform/scene/scene.h"
#include "victim/enemy_movement_script.h"
#include "victim/field_of_view.h"

namespace prank {

namespace {

constexpr Rgba kRoute{0.1f, 0.85f, 1.0f, 1.0f};
constexpr Rgba kFinishPath{1.0f, 0.55f, 0.1f, 1.0f};
constexpr Rgba kCone{1.0f, 0.95f, 0.2f, 0.9f};
constexpr Rgba kObstacle{1.0f, 0.25f, 0.25f, 0.9f};
constexpr Rgba kTrigger{0.3f, 1.0f, 0.4f, 0.9f};
constexpr Rgba kFloor{0.45f, 0.55f, 1.0f, 0.7f};
constexpr Rgba kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec3 kLift{0.0f, 0.05f, 0.0f};  // lines on the floor sit just above it

// On two points 10 m apart, the label of one direction falls at 4 m and that of the other at 6 m.
void Leg(DebugOverlay& o, Vec3 a, Vec3 b, float seconds, Rgba color) {
  o.AddLine(a + kLift, b + kLift, color);
  char text[24];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
  // Two fifths along, so the legs there and back between two points keep their labels apart.
  o.AddLabel(a + (b - a) * 0.4f + kLift, text, color);
}

void Point(DebugOverlay& o, Vec3 p, const char* prefix, int number, Rgba color) {
  o.AddArc(p + kLift, 0.15f, 0.0f, 360.0f, color, 12);
  char text[16];
  std::snprintf(text, sizeof text, "%s%d", prefix, number);
  o.AddLabel(p + Vec3{0.0f, 0.45f, 0.0f}, text, color);
}

void DescribeVictim(const EnemyMovementScript& v, DebugOverlay& o) {
  const std::size_t n = v.normalPathPoint.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 p = v.RouteToWorld(v.normalPathPoint[i]);
    Point(o, p, "", static_cast<int>(i + 1), kRoute);
    // The leg to point i takes timeOfNormalPath[i]; the loop closes from the last to the first.
    const std::size_t to = (i + 1) % n;
    // A lone point would get a leg to itself, so it has none, and a leg without a time is not
    // drawn.
    if (n > 1 && to < v.timeOfNormalPath.size())
      Leg(o, p, v.RouteToWorld(v.normalPathPoint[to]), v.timeOfNormalPath[to], kRoute);
  }
  // The number counts from 1, so 3 starts the finish path at index 2. A 0 wraps to a huge index
  // and fails the check below, which leaves the path out.
  const auto from = static_cast<std::size_t>(v.numberOfFinishPathPoint - 1);
  if (from < n) {
    Vec3 last = v.RouteToWorld(v.normalPathPoint[from]);
    for (std::size_t i = 0; i < v.finishPathPoint.size(); ++i) {
      const Vec3 p = v.RouteToWorld(v.finishPathPoint[i]);
      Point(o, p, "F", static_cast<int>(i + 1), kFinishPath);
      if (i < v.timeOfFinishPath.size()) Leg(o, last, p, v.timeOfFinishPath[i], kFinishPath);
      // Moves on even when a leg had no time, so the next one starts at the right point.
      last = p;
    }
  }
}

void DescribeCone(const FieldOfView& cone, DebugOverlay& o) {
  const Vec3 apex = cone.Object().Position();
  const float half = cone.viewAngle * 0.5f;
  // Rays every 15 degrees and both edges, out to the reach the cone has now.
  const int rays = 1 + static_cast<int>(cone.viewAngle / 15.0f);
  for (int i = 0; i <= rays; ++i) {
    const float a = -half + cone.viewAngle * static_cast<float>(i) / static_cast<float>(rays);
    o.AddLine(apex, apex + cone.DirFromAngle(a, false) * cone.viewRadius, kCone);
  }
  // The rays take offsets from the cone's middle; the arc needs the yaw added to the same offsets.
  const float yaw = cone.Object().EulerAngles().y;
  o.AddArc(apex, cone.viewRadius, yaw - half, yaw + half, kCone, 24);
  char text[32];
  std::snprintf(text, sizeof text, "reach %.1f", static_cast<double>(cone.viewRadius));
  o.AddLabel(apex + cone.DirFromAngle(0.0f, false) * cone.viewRadius, text, kCone);
}

}  // namespace

void DescribeLevelOverlay(const Scene& scene, DebugOverlay& o) {
  o.Clear();
  LayerSet obstacles{0u};
  for (const auto& object : scene.Objects()) {
    if (const FieldOfView* cone = object->GetComponent<FieldOfView>())
      obstacles.mask |= cone->obstacleMask.mask;
  }
  for (const auto& object : scene.Objects()) {
    const SceneObject& obj = *object;
    if (!obj.ActiveInHierarchy()) continue;
    // Colliders by kind: trigger volumes, what blocks the cone, and the rest (floors, bodies).
    if (const Collider* c = obj.GetComponent<Collider>(); c && c->Enabled()) {
      // The trigger test comes first, so a trigger on a blocking layer still gets the trigger
      // colour.
      const Rgba color =
          c->isTrigger ? kTrigger : (obstacles.Contains(obj.Layer()) ? kObstacle : kFloor);
      o.AddCollider(*c, obj.WorldMatrix(), color);
    }
    if (const auto* v = obj.GetComponent<EnemyMovementScript>()) DescribeVictim(*v, o);
    if (const auto* cone = obj.GetComponent<FieldOfView>()) DescribeCone(*cone, o);
    if (const auto* spot = obj.GetComponent<PlaceableObjectScript>()) {
      char text[DebugOverlay::kLabelChars];
      // A long item name is cut to fit the label's buffer.
      std::snprintf(text, sizeof text, "waits for %s", spot->whatImWaitingFor.c_str());
      o.AddLabel(obj.Position() + Vec3{0.0f, 1.2f, 0.0f}, text, kTrigger);
    }
    if (const auto* item = obj.GetComponent<CollectableObjectScript>())
      o.AddLabel(obj.Position() + Vec3{0.0f, 0.8f, 0.0f}, item->myName, kText);
    if (const auto* controller = obj.GetComponent<ControllerScript>()) {
      if (const SceneObject* point = controller->finishPoint.Get()) {
        const Vec3 p = point->Position();
        o.AddLine(p, p + point->Forward() * 1.5f, kFinishPath);
        o.AddArc(p, 0.25f, 0.0f, 360.0f, kFinishPath, 12);
        o.AddLabel(p + Vec3{0.0f, 0.35f, 0.0f}, "camera finish", kFinishPath);
      }
      if (const SceneObject* zone = controller->finishZone.Get()) {
        o.AddLabel(zone->Position() + Vec3{0.0f, 0.3f, 0.0f}, "finish zone", kTrigger);
        // Hidden until the last item is placed, but where it will open matters all along.
        const Collider* c = zone->GetComponent<Collider>();
        // Inactive objects are skipped by the loop, so a hidden zone is drawn from here; an active
        // one gets its own turn and would be drawn twice.
        if (c && !zone->ActiveInHierarchy()) o.AddCollider(*c, zone->WorldMatrix(), kTrigger);
      }
    }
  }
}

}  // namespace prank
