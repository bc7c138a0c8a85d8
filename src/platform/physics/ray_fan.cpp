/*
 * Casts many rays from one origin against shapes collected beforehand. Gather has to run first: it
 * stores the origin and has the world fill targets_, then Cast runs each ray past that list and
 * keeps the nearest entry. The fraction functions answer 1 for a miss, so results from different
 * kinds of shape compare directly. Targets hold plain object pointers, so gather again once the
 * scene has changed.
 */
#include "platform/physics/ray_fan.h"

#include <algorithm>
#include <cmath>

namespace prank {

// Slab test in the box's own frame: the ray meets the box where its intervals between opposite
// faces overlap on all three axes. Starting 3 before the centre of a half extent of 1, with a
// delta of 4 straight at it, t0 is (-1 + 3) / 4 = 0.5 and t1 is 1, so the answer is 0.5.
float RayBoxFraction(const FanTarget& box, Vec3 from, Vec3 delta) {
  const Vec3 rel = from - box.centre;
  const float half[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
  float enter = -1e30f;
  float leave = 1e30f;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float o = Dot(rel, box.axis[i]);
    const float d = Dot(delta, box.axis[i]);
    if (std::abs(o) > half[i]) inside = false;
    // A ray parallel to these faces would divide by zero; it either misses outright or this axis
    // sets no limit.
    if (d == 0.0f) {
      if (std::abs(o) > half[i]) return 1.0f;
      continue;
    }
    float t0 = (-half[i] - o) / d;
    float t1 = (half[i] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return 1.0f;
  }
  if (inside || enter < 0.0f || enter >= 1.0f) return 1.0f;
  return enter;
}

float RaySphereFraction(const FanTarget& sphere, Vec3 from, Vec3 delta) {
  const Vec3 rel = from - sphere.centre;
  const float c = Dot(rel, rel) - sphere.radius * sphere.radius;
  if (c <= 0.0f) return 1.0f;
  const float a = Dot(delta, delta);
  const float b = Dot(rel, delta);
  // Quadratic with a halved middle term. Radius 1, 3 away, delta 4 towards it: a = 16, b = -12, c
  // = 8, disc = 16, t = (12 - 4) / 16 = 0.5.
  const float disc = b * b - a * c;
  if (!(a > 0.0f) || disc < 0.0f) return 1.0f;
  const float t = (-b - std::sqrt(disc)) / a;
  return t >= 0.0f && t < 1.0f ? t : 1.0f;
}

float RayCapsuleFraction(const FanTarget& capsule, Vec3 from, Vec3 delta) {
  const float len = Length(delta);
  if (!(len > 0.0f)) return 1.0f;
  const Vec3 rd = delta * (1.0f / len);
  const Vec3 a = capsule.centre - capsule.axis[1] * capsule.halfSegment;
  const Vec3 ba = capsule.axis[1] * (2.0f * capsule.halfSegment);
  const Vec3 oa = from - a;
  const float r = capsule.radius;
  const float baba = Dot(ba, ba);
  const float baoa = Dot(ba, oa);
  // Inside: the origin lies within the radius of the segment.
  const float along = baba > 0.0f ? std::clamp(baoa / baba, 0.0f, 1.0f) : 0.0f;
  if (SqrLength(oa - ba * along) <= r * r) return 1.0f;
  const float bard = Dot(ba, rd);
  const float rdoa = Dot(rd, oa);
  const float oaoa = Dot(oa, oa);
  float t = -1.0f;
  const float qa = baba - bard * bard;
  const float qb = baba * rdoa - baoa * bard;
  const float qc = baba * oaoa - baoa * baoa - r * r * baba;
  const float h = qb * qb - qa * qc;
  if (qa > 0.0f && h >= 0.0f) {
    // The straight part first, then the cap on the side the ray meets the axis.
    const float side = (-qb - std::sqrt(h)) / qa;
    // Position along the axis scaled by baba: between 0 and baba the hit is on the straight part,
    // otherwise a cap decides.
    const float y = baoa + side * bard;
    if (y > 0.0f && y < baba) {
      t = side;
    } else {
      const Vec3 oc = y <= 0.0f ? oa : from - (a + ba);
      const float cb = Dot(rd, oc);
      const float cc = Dot(oc, oc) - r * r;
      const float ch = cb * cb - cc;
      if (ch >= 0.0f) t = -cb - std::sqrt(ch);
    }
  } else {
    // Along the axis (or a sphere): the nearer cap.
    for (const Vec3 end : {a, a + ba}) {
      const Vec3 oc = from - end;
      const float cb = Dot(rd, oc);
      const float ch = cb * cb - (Dot(oc, oc) - r * r);
      if (ch < 0.0f) continue;
      const float ct = -cb - std::sqrt(ch);
      if (ct >= 0.0f && (t < 0.0f || ct < t)) t = ct;
    }
  }
  // t was a distance along the unit direction; -1 still marks a miss, hence the sign test below.
  const float f = t / len;
  return t >= 0.0f && f < 1.0f ? f : 1.0f;
}

void RayFan::Gather(Scene& scene, Vec3 origin, float reach, LayerSet layers) {
  targets_.clear();
  origin_ = origin;
  PhysicsWorld* world = scene.GetSystem<PhysicsWorld>();
  world_ = world;
  // Without a physics system targets_ stays empty, so Cast does not reach the null world_.
  if (world) world->GatherFan(*this, origin, reach, layers);
}

RayHit RayFan::Cast(Vec3 dir, float maxDistance) const {
  const float len = Length(dir);
  if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance) || !(len > 0.0f) ||
      !std::isfinite(len)) {
    return {};
  }
  const Vec3 delta = dir * (maxDistance / len);
  float best = 1.0f;
  const FanTarget* met = nullptr;
  for (const FanTarget& t : targets_) {
    float f = 1.0f;
    switch (t.kind) {
      case FanTarget::Kind::Box:
        f = RayBoxFraction(t, origin_, delta);
        break;
      case FanTarget::Kind::Sphere:
        f = RaySphereFraction(t, origin_, delta);
        break;
      case FanTarget::Kind::Capsule:
        f = RayCapsuleFraction(t, origin_, delta);
        break;
      case FanTarget::Kind::Other:
        f = world_->OtherFraction(t, origin_, origin_ + delta);
        break;
    }
    // Strictly less, so a miss is not taken and a tie keeps the target gathered first.
    if (f < best) {
      best = f;
      met = &t;
    }
  }
  if (!met) return {};
  RayHit hit;
  hit.hit = true;
  hit.point = origin_ + delta * best;
  hit.distance = best * maxDistance;
  hit.object = met->object;
  return hit;
}

}  // namespace prank
