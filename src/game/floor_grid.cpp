/*
 * Lays square cells over the floors' bounding box, decides once in the constructor which of them
 * the body fits in, and keeps the cone's blockers for later sight tests. The y of a Vec2 holds
 * depth here, matching the z index. Seen tests range, then angle, and only then casts rays at the
 * blockers.
 */
#include "game/floor_grid.h"

#include <algorithm>
#include <cmath>

#include "game/playtest_geometry.h"

namespace prank {

namespace {

using Json = nlohmann::json;
using namespace playtest;

constexpr float kReachMargin = 0.5;   // metres added to the cone's reach
constexpr float kAngleMargin = 6.0f;  // degrees added to its half-angle

}  // namespace

FloorGrid::FloorGrid(const Json& list, float cell) : cell_(cell) {
  bodyRadius_ = list["playerBody"]["radius"];
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  std::vector<std::vector<Vec2>> floors;
  for (const auto& f : list["floors"]) {
    floors.push_back(Polygon(f["footprint"]));
    for (const Vec2 p : floors.back()) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }
  // With no floors the box is still infinite; leaving now keeps width and depth at zero, so no
  // cell is walkable.
  if (floors.empty()) return;
  origin_ = lo;
  // The division truncates, and the extra cell covers the rest: 4.1 metres in cells of 0.2 give 20
  // + 1 = 21.
  width_ = static_cast<int>((hi.x - lo.x) / cell_) + 1;
  depth_ = static_cast<int>((hi.y - lo.y) / cell_) + 1;
  std::vector<std::vector<Vec2>> solids;
  const float height = list["playerBody"]["height"];
  for (const auto& o : list["obstacles"]) {
    // An obstacle that starts at body height or above can be walked under. It may still block the
    // cone, so the two tests are separate.
    if (o["blocksWalk"].get<bool>() && o["bottom"].get<float>() < height)
      solids.push_back(Polygon(o["footprint"]));
    if (o["blocksCone"].get<bool>())
      coneBlockers_.push_back({Polygon(o["footprint"]), o["bottom"], o["top"]});
  }
  walkable_.assign(static_cast<std::size_t>(width_ * depth_), 0);
  for (int z = 0; z < depth_; ++z) {
    for (int x = 0; x < width_; ++x) {
      const Vec2 c = Centre(x, z);
      bool ok = std::any_of(floors.begin(), floors.end(),
                            [&](const auto& f) { return DistanceTo(f, c) == 0.0f; });
      // With a radius of 0.4 the centre must be more than 0.48 metres from each solid.
      for (const auto& s : solids) ok = ok && DistanceTo(s, c) > bodyRadius_ + 0.08f;
      walkable_[static_cast<std::size_t>(z * width_ + x)] = ok;
    }
  }
}

bool FloorGrid::Walkable(int x, int z) const {
  return x >= 0 && z >= 0 && x < width_ && z < depth_ &&
         walkable_[static_cast<std::size_t>(z * width_ + x)];
}

Vec2 FloorGrid::Centre(int x, int z) const {
  return {origin_.x + (static_cast<float>(x) + 0.5f) * cell_,
          origin_.y + (static_cast<float>(z) + 0.5f) * cell_};
}

void FloorGrid::CellOf(Vec2 p, int& x, int& z) const {
  // The upper bound never drops below 0, so an empty grid yields cell 0, 0.
  x = std::clamp(static_cast<int>((p.x - origin_.x) / cell_), 0, std::max(0, width_ - 1));
  z = std::clamp(static_cast<int>((p.y - origin_.y) / cell_), 0, std::max(0, depth_ - 1));
}

bool FloorGrid::RayBlocked(Vec2 from, Vec2 to, float apexHeight) const {
  for (const Shape& s : coneBlockers_) {
    if (s.bottom > apexHeight || s.top < 0.0f) continue;  // the ray runs from the apex to the feet
    // Catches a line that lies wholly inside a footprint and so crosses none of its edges.
    if (DistanceTo(s.corners, to) == 0.0f) return true;
    for (std::size_t i = 0; i < s.corners.size(); ++i)
      if (SegmentsCross(from, to, s.corners[i], s.corners[(i + 1) % s.corners.size()])) return true;
  }
  return false;
}

bool FloorGrid::Seen(const VictimForecast& v, const VictimForecast::Pose& pose, Vec2 p) const {
  if (!v.HasCone()) return false;
  const Vec2 d{p.x - pose.apex.x, p.y - pose.apex.y};
  const float distance = Length2(d);
  if (distance > pose.reach + bodyRadius_ + kReachMargin) return false;
  // This close, the angle is not tested.
  if (distance > 0.3f) {
    const float centre = (pose.headingFrom + pose.headingTo) * 0.5f;
    // The pose covers a sweep of headings, and headingFrom must not exceed headingTo. From 30 to
    // 50 with a half-angle of 35, the limit is 35 + 10 + 6 = 51 degrees either side of 40.
    const float half = (pose.headingTo - pose.headingFrom) * 0.5f;
    if (AngleApart(HeadingOf(d), centre) >= v.HalfAngle() + half + kAngleMargin) return false;
  }
  // Seen unless what blocks the cone hides the whole body, its centre and both sides.
  const Vec2 side{-d.y / std::max(distance, 1e-3f) * 0.2f, d.x / std::max(distance, 1e-3f) * 0.2f};
  const float h = v.ApexHeight();
  return !RayBlocked(pose.apex, p, h) || !RayBlocked(pose.apex, {p.x + side.x, p.y + side.y}, h) ||
         !RayBlocked(pose.apex, {p.x - side.x, p.y - side.y}, h);
}

}  // namespace prank
