/*
 * Turns labels, arcs and collider shapes into the overlay's plain lines and labels. Everything
 * goes through AddLine or PushLabel, so their limits hold for each helper here. Shapes are points
 * joined one segment at a time, so a line list that fills up leaves a shape partly drawn.
 */
#include "platform/render/view/debug_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/collider.h"

namespace prank {

namespace {

Vec3 Apply(const glm::mat4& m, Vec3 p) {
  const glm::vec4 w = m * glm::vec4(p.x, p.y, p.z, 1.0f);
  return {w.x, w.y, w.z};
}

}  // namespace

// Returns null at the limit, so a caller that sets further fields must check first. The text is
// copied without a terminating zero; length alone bounds it.
DebugOverlay::Label* DebugOverlay::PushLabel(Vec3 at, std::string_view text, Rgba color) {
  if (labels_.size() >= kMaxLabels) return nullptr;
  Label& l = labels_.emplace_back();
  l.at = at;
  l.color = color;
  l.length = std::min(text.size(), kLabelChars);
  std::memcpy(l.text.data(), text.data(), l.length);
  return &l;
}

void DebugOverlay::AddLabel(Vec3 at, std::string_view text, Rgba color) {
  PushLabel(at, text, color);
}

void DebugOverlay::AddScreenLabel(Vec2 at, std::string_view text, Rgba color) {
  if (Label* l = PushLabel({at.x, at.y, 0.0f}, text, color)) l->onScreen = true;
}

void DebugOverlay::AddArc(Vec3 centre, float radius, float from, float to, Rgba color,
                          int segments) {
  Vec3 last{};
  // One more point than segments, as the first only sets last: 0 to 90 degrees in 2 segments
  // visits 0, 45 and 90 and adds two lines.
  for (int i = 0; i <= segments; ++i) {
    const float a =
        (from + (to - from) * static_cast<float>(i) / static_cast<float>(segments)) * kDegToRad;
    const Vec3 p = centre + Vec3{std::sin(a), 0.0f, std::cos(a)} * radius;
    if (i > 0) AddLine(last, p, color);
    last = p;
  }
}

void DebugOverlay::AddCollider(const Collider& c, const glm::mat4& world, Rgba color) {
  const glm::mat4 m = glm::translate(world, glm::vec3(c.center.x, c.center.y, c.center.z));
  if (c.shape == ColliderShape::Box) {
    const Vec3 h = c.size * 0.5f;
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
      // Bits 0, 1 and 2 of i pick the positive x, y and z side, so corner 5 is (+x, -y, +z).
      corner[i] = Apply(m, {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    }
    for (int i = 0; i < 8; ++i) {
      for (int bit = 1; bit < 8; bit <<= 1) {
        // Corners one bit apart share an edge; going only from the clear bit to the set one draws
        // each of the 12 edges once.
        if (!(i & bit)) AddLine(corner[i], corner[i | bit], color);
      }
    }
    return;
  }
  // Spheres and capsules: rings around their axis at both ends of it, and an upright ring
  // through the axis that shows the caps.
  const float r = c.radius;
  // Half the straight part: height 2 with radius 0.5 gives 0.5. A sphere gives 0, so both level
  // rings fall together at its centre.
  const float half = c.shape == ColliderShape::Capsule ? std::max(0.0f, c.height * 0.5f - r) : 0.0f;
  auto ring = [&](auto pointAt) {
    constexpr int kSegments = 24;
    Vec3 last{};
    for (int i = 0; i <= kSegments; ++i) {
      const float a = static_cast<float>(i) * 360.0f / kSegments * kDegToRad;
      const Vec3 p = Apply(m, pointAt(std::sin(a) * r, std::cos(a) * r));
      if (i > 0) AddLine(last, p, color);
      last = p;
    }
  };
  ring([&](float x, float z) { return Vec3{x, -half, z}; });
  ring([&](float x, float z) { return Vec3{x, half, z}; });
  // Moving the upper and lower halves apart leaves the segments that join them as the capsule's
  // sides.
  ring([&](float x, float y) { return Vec3{x, y + (y >= 0.0f ? half : -half), 0.0f}; });
}

}  // namespace prank
