#include "game/level_warnings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "flow/collectable_object_script.h"
#include "flow/controller_script.h"
#include "flow/placeable_object_script.h"
#include "flow/player_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/scene.h"
#include "victim/enemy_movement_script.h"
#include "victim/field_of_view.h"

namespace prank {

namespace {

// A collider as a box in its own space: the world-to-box matrix and the half sizes. Spheres and
// capsules count as the box around them.
struct Box {
  glm::mat4 toLocal{1.0f};
  Vec3 half{};
  const SceneObject* object = nullptr;
};

Box BoxOf(const Collider& c) {
  Box b;
  b.object = &c.Object();
  const glm::mat4 m =
      glm::translate(c.Object().WorldMatrix(), glm::vec3(c.center.x, c.center.y, c.center.z));
  b.toLocal = glm::inverse(m);
  if (c.shape == ColliderShape::Box) {
    b.half = c.size * 0.5f;
  } else {
    const float h =
        c.shape == ColliderShape::Capsule ? std::max(c.radius, c.height * 0.5f) : c.radius;
    b.half = {c.radius, h, c.radius};
  }
  return b;
}

Vec3 Local(const Box& b, Vec3 p) {
  const glm::vec4 l = b.toLocal * glm::vec4(p.x, p.y, p.z, 1.0f);
  return {l.x, l.y, l.z};
}

bool Inside(const Box& b, Vec3 p) {
  const Vec3 l = Local(b, p);
  return std::fabs(l.x) <= b.half.x && std::fabs(l.y) <= b.half.y && std::fabs(l.z) <= b.half.z;
}

bool OverFootprint(const Box& b, Vec3 p) {
  const Vec3 l = Local(b, p);
  return std::fabs(l.x) <= b.half.x && std::fabs(l.z) <= b.half.z;
}

// Whether the segment a-b passes through the box (slab test in the box's space).
bool Crosses(const Box& box, Vec3 a, Vec3 b) {
  const Vec3 la = Local(box, a);
  const Vec3 lb = Local(box, b);
  float t0 = 0.0f, t1 = 1.0f;
  const float from[3] = {la.x, la.y, la.z};
  const float to[3] = {lb.x, lb.y, lb.z};
  const float half[3] = {box.half.x, box.half.y, box.half.z};
  for (int i = 0; i < 3; ++i) {
    const float d = to[i] - from[i];
    if (std::fabs(d) < 1e-6f) {
      if (std::fabs(from[i]) > half[i]) return false;
      continue;
    }
    float ta = (-half[i] - from[i]) / d;
    float tb = (half[i] - from[i]) / d;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

// Whether one of the two objects is the other or below it.
bool Related(const SceneObject* a, const SceneObject* b) {
  for (const SceneObject* o = a; o; o = o->Parent())
    if (o == b) return true;
  for (const SceneObject* o = b; o; o = o->Parent())
    if (o == a) return true;
  return false;
}

struct Level {
  std::vector<Box> floors;     // solid, still, not what the cone is blocked by
  std::vector<Box> obstacles;  // what the cone is blocked by
};

std::string Name(const SceneObject& o) {
  return o.Path();
}

std::string Point(Vec3 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  return buf;
}

// sidesCount: a spot is often part of furniture or a wall (a lamp, a door) and is reached
// through the sides of its trigger volume; an item or the finish zone is not.
void CheckPlace(const Level& level, const SceneObject& o, const char* what, bool sidesCount,
                std::vector<std::string>& out) {
  const Vec3 p = o.Position();
  const bool onFloor = std::any_of(level.floors.begin(), level.floors.end(),
                                   [&](const Box& b) { return OverFootprint(b, p); });
  if (!level.floors.empty() && !onFloor)
    out.push_back(Name(o) + ": the " + std::string(what) + " at " + Point(p) +
                  " lies outside the floor");
  // Inside an obstacle, and (for a spot) no side of its own trigger volume reaches out of one:
  // a spot in a doorway of a wall is still reached through the side that sticks out.
  auto blocked = [&](Vec3 at) -> const Box* {
    for (const Box& b : level.obstacles) {
      if (!Related(b.object, &o) && Inside(b, at)) return &b;
    }
    return nullptr;
  };
  const Box* in = blocked(p);
  if (!in) return;
  if (const Collider* c = o.GetComponent<Collider>(); sidesCount && c && c->isTrigger) {
    const Box own = BoxOf(*c);
    const glm::mat4 toWorld = glm::inverse(own.toLocal);
    for (const Vec3 side : {Vec3{own.half.x, 0, 0}, Vec3{-own.half.x, 0, 0}, Vec3{0, 0, own.half.z},
                            Vec3{0, 0, -own.half.z}}) {
      const glm::vec4 w = toWorld * glm::vec4(side.x, side.y, side.z, 1.0f);
      if (!blocked({w.x, w.y, w.z})) return;
    }
  }
  out.push_back(Name(o) + ": the " + std::string(what) + " at " + Point(p) +
                " lies inside the obstacle " + Name(*in->object));
}

// Whether the cone, standing at eye with this yaw, sees the point past the obstacles.
bool Sees(const FieldOfView& cone, const Level& level, Vec3 eye, float yaw, Vec3 target) {
  const Vec3 d = target - eye;
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  const float reach = std::max(cone.viewRadius, cone.maxRadius);
  if (flat > reach || flat < 1e-4f) return flat < 1e-4f;
  const float bearing = std::atan2(d.x, d.z) * 180.0f / 3.1415927f;
  float off = std::fmod(bearing - yaw + 540.0f, 360.0f) - 180.0f;
  if (std::fabs(off) > cone.viewAngle * 0.5f) return false;
  return std::none_of(level.obstacles.begin(), level.obstacles.end(),
                      [&](const Box& b) { return Crosses(b, eye, target); });
}

void CheckRoute(const EnemyMovementScript& victim, const FieldOfView& cone, const Level& level,
                Vec3 start, std::vector<std::string>& out) {
  const std::size_t n = victim.normalPathPoint.size();
  if (n == 0) return;
  const SceneObject* parent = victim.Object().Parent();
  const glm::mat4 toWorld = parent ? parent->WorldMatrix() : glm::mat4(1.0f);
  auto world = [&](std::size_t i) {
    const Vec3 p = victim.normalPathPoint[i % n];
    const glm::vec4 w = toWorld * glm::vec4(p.x, p.y, p.z, 1.0f);
    return Vec3{w.x, w.y, w.z};
  };
  // The cone's height above the victim's feet; the prankster is looked for at the same height.
  const float eyeHeight = cone.Object().Position().y - victim.Object().Position().y;
  const Vec3 lift{0.0f, eyeHeight, 0.0f};
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 here = world(i);
    // At a point the victim faces where it came from and then where it goes next.
    for (const Vec3 toward : {here + (here - world(i + n - 1)), world(i + 1)}) {
      const Vec3 d = toward - here;
      if (std::fabs(d.x) + std::fabs(d.z) < 1e-4f) continue;
      const float yaw = std::atan2(d.x, d.z) * 180.0f / 3.1415927f;
      if (Sees(cone, level, here + lift, yaw, start + lift)) {
        out.push_back(Name(victim.Object()) + ": route point " + std::to_string(i + 1) + " " +
                      Point(here) + " sees the prankster's start " + Point(start));
        break;
      }
    }
  }
}

}  // namespace

std::vector<std::string> LevelWarnings(const Scene& scene) {
  LayerSet obstacleLayers{0u};
  for (const auto& o : scene.Objects()) {
    if (const auto* cone = o->GetComponent<FieldOfView>())
      obstacleLayers.mask |= cone->obstacleMask.mask;
  }
  Level level;
  for (const auto& o : scene.Objects()) {
    const Collider* c = o->GetComponent<Collider>();
    if (!c || !c->Enabled() || c->isTrigger) continue;
    if (obstacleLayers.Contains(o->Layer())) {
      level.obstacles.push_back(BoxOf(*c));
    } else if (!o->GetComponent<PhysicsBody>()) {
      level.floors.push_back(BoxOf(*c));
    }
  }
  std::vector<std::string> out;
  const PlayerScript* player = nullptr;
  for (const auto& o : scene.Objects()) {
    if (!player) player = o->GetComponent<PlayerScript>();
  }
  for (const auto& o : scene.Objects()) {
    if (o->GetComponent<CollectableObjectScript>()) CheckPlace(level, *o, "item", false, out);
    if (o->GetComponent<PlaceableObjectScript>())
      CheckPlace(level, *o, "placement spot", true, out);
    if (const auto* controller = o->GetComponent<ControllerScript>()) {
      if (const SceneObject* zone = controller->finishZone.Get())
        CheckPlace(level, *zone, "finish zone", false, out);
    }
    const auto* victim = o->GetComponent<EnemyMovementScript>();
    const SceneObject* coneObject = victim ? victim->fowScript.Get() : nullptr;
    const FieldOfView* cone = coneObject ? coneObject->GetComponent<FieldOfView>() : nullptr;
    if (victim && cone && player && !victim->dontMove)
      CheckRoute(*victim, *cone, level, player->Object().Position(), out);
  }
  return out;
}

}  // namespace prank
