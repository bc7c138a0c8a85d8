// What the play-testing bot's parts share: the planner's time step and horizon, and ground-plane
// geometry over the protocol's answers (points and footprints as (x, z), headings, distances).
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/math.h"

namespace prank::playtest {

using Json = nlohmann::json;

inline constexpr double kTick = 0.1;  // the planner's time step, seconds
inline constexpr int kHorizon = 120;  // steps planned ahead (12 s)

inline Vec2 Ground(const Json& p) {
  return {p[0].get<float>(), p[2].get<float>()};
}

inline Vec2 Flat(const Json& p) {
  return {p[0].get<float>(), p[1].get<float>()};
}

inline float Length2(Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

// Heading of a direction on the ground: degrees from +z towards +x.
inline float HeadingOf(Vec2 d) {
  float h = std::atan2(d.x, d.y) * 180.0f / kPi;
  return h < 0.0f ? h + 360.0f : h;
}

// Degrees from a to b the short way, in [0, 180].
inline float AngleApart(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

inline std::vector<Vec2> Polygon(const Json& corners) {
  std::vector<Vec2> out;
  for (const auto& c : corners) out.push_back(Flat(c));
  return out;
}

// Distance from p to a convex polygon (counter-clockwise); 0 inside.
inline float DistanceTo(const std::vector<Vec2>& poly, Vec2 p) {
  bool inside = true;
  float best = INFINITY;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const Vec2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
    if (ab.x * ap.y - ab.y * ap.x < 0.0f) inside = false;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, Length2({ap.x - ab.x * t, ap.y - ab.y * t}));
  }
  return inside ? 0.0f : best;
}

inline bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  auto side = [](Vec2 o, Vec2 p, Vec2 q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  };
  const float d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

}  // namespace prank::playtest
