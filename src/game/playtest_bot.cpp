#include "game/playtest_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <queue>

namespace prank {

namespace {

using Json = nlohmann::json;

constexpr double kTick = 0.1;         // the planner's time step, seconds
constexpr int kHorizon = 120;         // steps planned ahead (12 s)
constexpr int kLookAhead = 3;         // steps of the way the stick aims along
constexpr float kReachMargin = 0.5;   // metres added to the cone's reach
constexpr float kAngleMargin = 6.0f;  // degrees added to its half-angle
constexpr float kPlanSpeed = 0.8f;    // of the walk speed, for the slack of starting and turning
constexpr float kVictimBody = 1.0f;   // metres kept from the victim's body

Vec2 Ground(const Json& p) {
  return {p[0].get<float>(), p[2].get<float>()};
}

Vec2 Flat(const Json& p) {
  return {p[0].get<float>(), p[1].get<float>()};
}

float Length2(Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

// Heading of a direction on the ground: degrees from +z towards +x.
float HeadingOf(Vec2 d) {
  float h = std::atan2(d.x, d.y) * 180.0f / kPi;
  return h < 0.0f ? h + 360.0f : h;
}

// Degrees from a to b the short way, in [0, 180].
float AngleApart(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

std::vector<Vec2> Polygon(const Json& corners) {
  std::vector<Vec2> out;
  for (const auto& c : corners) out.push_back(Flat(c));
  return out;
}

// Distance from p to a convex polygon (counter-clockwise); 0 inside.
float DistanceTo(const std::vector<Vec2>& poly, Vec2 p) {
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

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  auto side = [](Vec2 o, Vec2 p, Vec2 q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  };
  const float d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

}  // namespace

// ---- the victim's forecast ----

VictimForecast::VictimForecast(const Json& list, const Json& state) {
  const Json& patrol = list["patrol"];
  const Vec2 now = state["victim"].is_array() ? Ground(state["victim"]) : Vec2{};
  standing_ = now;
  standingHeading_ =
      state["victimFacing"].is_object() ? state["victimFacing"]["heading"].get<float>() : 0.0f;
  const Json& cone = state["cone"];
  hasCone_ = cone.is_object();
  if (hasCone_) {
    halfAngle_ = cone["halfAngle"];
    reach_ = cone["reach"];
    apexHeight_ = cone["apex"][1];
    coneYaw_ = cone["heading"].get<float>() - standingHeading_;
    // The apex relative to the victim, turned into the body's frame.
    const Vec2 d{cone["apex"][0].get<float>() - now.x, cone["apex"][2].get<float>() - now.y};
    const float h = standingHeading_ * kPi / 180.0f;
    apexOffset_ = {d.x * std::cos(h) - d.y * std::sin(h), d.x * std::sin(h) + d.y * std::cos(h)};
    if (cone["pulse"].is_object()) {
      const Json& p = cone["pulse"];
      pulsing_ = true;
      pulseMin_ = p["min"];
      pulseMax_ = p["max"];
      pulseChange_ = p["change"];
      pulseHold_ = p["hold"];
      pulseGrowing_ = p["growing"];
      pulseSince_ = p["since"];
    }
  }
  const Json& leg = state["victimLeg"];
  if (!patrol.is_object() || !patrol["moves"].get<bool>() || !leg.is_object()) return;
  std::vector<Vec2> points;
  for (const auto& p : patrol["points"]) points.push_back(Ground(p));
  std::vector<float> times = patrol["legTimes"].get<std::vector<float>>();
  const double pause = patrol["pause"].get<double>();
  const double turn = patrol["turnTime"].get<double>();
  const std::size_t n = points.size();
  if (n == 0 || times.size() < n) return;
  std::size_t to = leg["to"].get<std::size_t>() % n;
  double start = -leg["since"].get<double>();
  // Where the current leg set out from: the point before, unless the victim is not on that line
  // (the first leg sets out from where the level placed it); then back along its way.
  Vec2 from = points[(to + n - 1) % n];
  const double r = std::clamp(-start / times[to], 0.0, 1.0);
  const Vec2 expected{from.x + (points[to].x - from.x) * static_cast<float>(r),
                      from.y + (points[to].y - from.y) * static_cast<float>(r)};
  if (Length2({expected.x - now.x, expected.y - now.y}) > 0.2f) {
    from = r < 0.9 ? Vec2{static_cast<float>((now.x - r * points[to].x) / (1 - r)),
                          static_cast<float>((now.y - r * points[to].y) / (1 - r))}
                   : now;
  }
  float heading = standingHeading_;
  for (double t = start; t < (kHorizon + 20) * kTick;) {
    Leg l;
    l.start = t;
    l.walk = times[to];
    l.from = from;
    l.to = points[to];
    // The walk's turn aims at (0, 360]; a leg that goes nowhere faces 90.
    const Vec2 way{l.to.x - from.x, l.to.y - from.y};
    float goal = Length2(way) < 1e-6f ? 90.0f : HeadingOf(way);
    if (goal == 0.0f) goal = 360.0f;
    l.turnTo = goal;
    l.turnStart = t;
    l.turnTime = turn;
    // The leg under way: its turn goes on from the heading the body has now.
    // A body turned to 360 reads back just under it, and the next turn starts there.
    l.turnFrom = legs_.empty() ? heading : std::min(legs_.back().turnTo, 359.95f);
    if (legs_.empty()) {
      const double left = turn + start;  // the turn's time still to go
      l.turnStart = 0.0;
      l.turnTime = std::max(0.0, left);
      if (left <= 0.0) l.turnFrom = heading;
    }
    legs_.push_back(l);
    t += times[to] + pause;
    from = points[to];
    to = (to + 1) % n;
  }
}

Vec2 VictimForecast::PositionAt(double t) const {
  if (legs_.empty()) return standing_;
  const Leg* leg = &legs_.front();
  for (const Leg& l : legs_)
    if (l.start <= t) leg = &l;
  const float r = static_cast<float>(std::clamp((t - leg->start) / leg->walk, 0.0, 1.0));
  return {leg->from.x + (leg->to.x - leg->from.x) * r, leg->from.y + (leg->to.y - leg->from.y) * r};
}

float VictimForecast::HeadingAt(double t) const {
  if (legs_.empty()) return standingHeading_;
  const Leg* leg = &legs_.front();
  for (const Leg& l : legs_)
    if (l.start <= t) leg = &l;
  if (leg->turnTime <= 0.0) return leg->turnTo;
  const float r = static_cast<float>(std::clamp((t - leg->turnStart) / leg->turnTime, 0.0, 1.0));
  return leg->turnFrom + (leg->turnTo - leg->turnFrom) * r;
}

float VictimForecast::ReachAt(double t) const {
  if (!pulsing_) return reach_;
  const double cycle = 2.0 * (pulseChange_ + pulseHold_);
  // Seconds into a cycle that starts growing from the smaller reach.
  double phase =
      std::fmod((pulseGrowing_ ? 0.0 : pulseChange_ + pulseHold_) + pulseSince_ + t, cycle);
  if (phase < 0.0) phase += cycle;
  const float span = pulseMax_ - pulseMin_;
  if (phase < pulseChange_) return pulseMin_ + span * static_cast<float>(phase / pulseChange_);
  if (phase < pulseChange_ + pulseHold_) return pulseMax_;
  phase -= pulseChange_ + pulseHold_;
  if (phase < pulseChange_) return pulseMax_ - span * static_cast<float>(phase / pulseChange_);
  return pulseMin_;
}

VictimForecast::Pose VictimForecast::At(double t, double spread) const {
  Pose p;
  p.position = PositionAt(t);
  const float a = HeadingAt(t - spread), b = HeadingAt(t + spread), c = HeadingAt(t);
  p.headingFrom = std::min({a, b, c}) + coneYaw_;
  p.headingTo = std::max({a, b, c}) + coneYaw_;
  p.reach = std::max({ReachAt(t - spread), ReachAt(t), ReachAt(t + spread)});
  const float h = c * kPi / 180.0f;
  p.apex = {p.position.x + apexOffset_.x * std::cos(h) + apexOffset_.y * std::sin(h),
            p.position.y - apexOffset_.x * std::sin(h) + apexOffset_.y * std::cos(h)};
  return p;
}

// ---- the floor ----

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
  if (floors.empty()) return;
  origin_ = lo;
  width_ = static_cast<int>((hi.x - lo.x) / cell_) + 1;
  depth_ = static_cast<int>((hi.y - lo.y) / cell_) + 1;
  std::vector<std::vector<Vec2>> solids;
  const float height = list["playerBody"]["height"];
  for (const auto& o : list["obstacles"]) {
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
  x = std::clamp(static_cast<int>((p.x - origin_.x) / cell_), 0, std::max(0, width_ - 1));
  z = std::clamp(static_cast<int>((p.y - origin_.y) / cell_), 0, std::max(0, depth_ - 1));
}

bool FloorGrid::RayBlocked(Vec2 from, Vec2 to) const {
  for (const Shape& s : coneBlockers_) {
    if (s.bottom > 0.1f || s.top < 0.0f) continue;  // the ray runs along the floor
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
  if (distance > 0.3f) {
    const float centre = (pose.headingFrom + pose.headingTo) * 0.5f;
    const float half = (pose.headingTo - pose.headingFrom) * 0.5f;
    if (AngleApart(HeadingOf(d), centre) >= v.HalfAngle() + half + kAngleMargin) return false;
  }
  // Seen unless what blocks the cone hides the whole body, its centre and both sides.
  const Vec2 side{-d.y / std::max(distance, 1e-3f) * 0.2f, d.x / std::max(distance, 1e-3f) * 0.2f};
  return !RayBlocked(pose.apex, p) || !RayBlocked(pose.apex, {p.x + side.x, p.y + side.y}) ||
         !RayBlocked(pose.apex, {p.x - side.x, p.y - side.y});
}

// ---- planning through space and time ----

BotMove PlanMove(const FloorGrid& grid, const VictimForecast& victim, Vec2 from, Vec2 aim,
                 const std::vector<unsigned char>& goal, float walkSpeed) {
  const int w = grid.Width(), d = grid.Depth(), cells = w * d;
  BotMove move;
  if (cells == 0) return move;
  const int reach =
      std::max(1, static_cast<int>(walkSpeed * kPlanSpeed * kTick / grid.Cell() + 1e-3));
  std::vector<std::pair<int, int>> steps;
  for (int dz = -reach; dz <= reach; ++dz)
    for (int dx = -reach; dx <= reach; ++dx)
      if (dx * dx + dz * dz <= reach * reach) steps.push_back({dx, dz});
  // Which cells the cone (or the victim's body) takes at each step ahead, worked out as needed.
  std::vector<std::vector<unsigned char>> unsafe(kHorizon + 1);
  auto Unsafe = [&](int t, int cell) {
    std::vector<unsigned char>& layer = unsafe[static_cast<std::size_t>(t)];
    if (layer.empty()) {
      layer.assign(static_cast<std::size_t>(cells), 0);
      const VictimForecast::Pose pose = victim.At(t * kTick, kTick);
      for (int i = 0; i < cells; ++i) {
        const Vec2 c = grid.Centre(i % w, i / w);
        layer[static_cast<std::size_t>(i)] =
            !grid.Walkable(i % w, i / w) || grid.Seen(victim, pose, c) ||
            Length2({c.x - pose.position.x, c.y - pose.position.y}) < kVictimBody;
      }
    }
    return layer[static_cast<std::size_t>(cell)] != 0;
  };
  int sx = 0, sz = 0;
  grid.CellOf(from, sx, sz);
  const int startCell = sz * w + sx;
  // At the goal and still here: what is left is a body to lean on (a spot that is solid). Press
  // on towards its centre.
  if (goal[static_cast<std::size_t>(startCell)]) {
    const Vec2 to{aim.x - from.x, aim.y - from.y};
    const float length = std::max(Length2(to), 1e-3f);
    move.stick = {to.x / length, to.y / length};
    move.foundWay = true;
    return move;
  }
  const float perStep = walkSpeed * kPlanSpeed * static_cast<float>(kTick);
  auto h = [&](int cell) {
    const Vec2 c = grid.Centre(cell % w, cell / w);
    return Length2({c.x - aim.x, c.y - aim.y}) / perStep;
  };
  // A* over (cell, step); a state's parent is kept to walk the way back.
  struct Node {
    float f;
    int t, cell;
    bool operator<(const Node& o) const { return f > o.f; }
  };
  std::vector<int> parent(static_cast<std::size_t>(cells) * (kHorizon + 1), -1);
  auto Key = [cells](int t, int cell) { return static_cast<std::size_t>(t) * cells + cell; };
  std::priority_queue<Node> open;
  open.push({h(startCell), 0, startCell});
  parent[Key(0, startCell)] = startCell;
  int bestT = 0, bestCell = startCell;
  float bestScore = INFINITY;
  int found = -1, foundT = 0;
  while (!open.empty()) {
    const Node n = open.top();
    open.pop();
    if (goal[static_cast<std::size_t>(n.cell)]) {
      found = n.cell;
      foundT = n.t;
      break;
    }
    // Without a way to the goal: the place that stays unseen longest, then nearest the goal.
    const float score = -static_cast<float>(n.t) * 1000.0f + h(n.cell);
    if (score < bestScore) {
      bestScore = score;
      bestT = n.t;
      bestCell = n.cell;
    }
    if (n.t == kHorizon) continue;
    for (const auto& [dx, dz] : steps) {
      const int x = n.cell % w + dx, z = n.cell / w + dz;
      if (x < 0 || z < 0 || x >= w || z >= d) continue;
      const int next = z * w + x;
      if (parent[Key(n.t + 1, next)] >= 0 || Unsafe(n.t + 1, next)) continue;
      parent[Key(n.t + 1, next)] = n.cell;
      // Among ways as quick, the one that gets on first: waiting is put off to where it is needed
      // (a plan that waits first is made again the next moment and waits first again).
      open.push({static_cast<float>(n.t + 1) + h(next) * 1.001f, n.t + 1, next});
    }
  }
  move.foundWay = found >= 0;
  int cell = found >= 0 ? found : bestCell;
  int t = found >= 0 ? foundT : bestT;
  // Back to the place the way reaches kLookAhead steps from now: the bot walks towards it.
  while (t > kLookAhead) {
    cell = parent[Key(t, cell)];
    --t;
  }
  const Vec2 target = t >= 1 ? grid.Centre(cell % w, cell / w) : from;
  const Vec2 delta{target.x - from.x, target.y - from.y};
  const float length = Length2(delta);
  if (length < grid.Cell() * 0.75f) {
    move.waiting = !goal[static_cast<std::size_t>(startCell)];
    return move;
  }
  const float full = walkSpeed * static_cast<float>(kTick) * static_cast<float>(t);
  const float push = std::min(1.0f, length / full * 1.25f);
  move.stick = {delta.x / length * push, delta.y / length * push};
  return move;
}

// ---- the bot ----

PlaytestBot::PlaytestBot(Json list) : list_(std::move(list)), grid_(list_) {
  radius_ = list_["playerBody"]["radius"];
  walkSpeed_ = list_["playerBody"]["walkSpeed"];
}

bool PlaytestBot::Goal(const Json& state, std::vector<unsigned char>& cells, Vec2& aim) const {
  const int w = grid_.Width();
  cells.assign(static_cast<std::size_t>(w * grid_.Depth()), 0);
  std::vector<std::vector<Vec2>> areas;
  float within = 0.0f;
  bool point = false;
  if (!state["toCollect"].empty()) {
    const std::string next = state["toCollect"][0];
    for (const auto& item : list_["items"]) {
      if (item["name"] != next) continue;
      aim = Ground(item["at"]);
      within = item["pickUpRadius"].is_number() ? item["pickUpRadius"].get<float>() - 0.2f : 0.3f;
      point = true;
      break;
    }
  } else if (state["held"].is_string()) {
    const Json* best = nullptr;
    for (const auto& spot : list_["spots"]) {
      if (spot["waitsFor"] != state["held"] || !spot["footprint"].is_array()) continue;
      if (!best || spot["opensFinish"].get<bool>()) best = &spot;
    }
    if (!best) return false;
    aim = Ground((*best)["at"]);
    areas.push_back(Polygon((*best)["footprint"]));
    // A spot that is also a solid body is touched from beside it.
    within = radius_ * 0.75f;
    for (const auto& o : list_["obstacles"])
      if (o["path"] == (*best)["path"] && o["blocksWalk"].get<bool>()) within = radius_ + 0.25f;
  } else if (!state["placed"].empty() && list_["finishArea"].is_object()) {
    aim = Ground(list_["finishArea"]["at"]);
    areas.push_back(Polygon(list_["finishArea"]["footprint"]));
    within = radius_ * 0.5f;
  } else {
    return false;  // an item is being taken: nothing to walk to yet
  }
  bool any = false;
  for (int i = 0; i < w * grid_.Depth(); ++i) {
    if (!grid_.Walkable(i % w, i / w)) continue;
    const Vec2 c = grid_.Centre(i % w, i / w);
    const bool in =
        point ? Length2({c.x - aim.x, c.y - aim.y}) < within : DistanceTo(areas[0], c) < within;
    cells[static_cast<std::size_t>(i)] = in;
    any = any || in;
  }
  return any;
}

std::vector<std::string> PlaytestBot::Decide(const Json& state) {
  const double now = state["attemptTime"];
  const double dt = lastTime_ < 0.0 ? 0.0 : now - lastTime_;
  lastTime_ = now;
  // The buttons of the prank: press whichever the screen offers.
  for (const auto& b : state["buttons"]) {
    if (!b.contains("widget") || !b["takesPress"].get<bool>()) continue;
    const std::string name = b["widget"];
    if (name == "startPrankButton" || name == "prankButton") return {"tap " + name};
  }
  if (!state["cone"].is_object() || !state["prankster"].is_array()) return {"walk 0 0"};
  std::vector<unsigned char> cells;
  const Vec2 here = Ground(state["prankster"]);
  Vec2 aim = here;
  // While an item is being taken there is nowhere to go yet, only the cone to keep out of.
  const bool errand = Goal(state, cells, aim);
  const VictimForecast victim(list_, state);
  const BotMove move = PlanMove(grid_, victim, here, aim, cells, walkSpeed_);
  if (move.waiting && errand) waited_ += dt;
  char text[64];
  std::snprintf(text, sizeof text, "walk %.3f %.3f", static_cast<double>(move.stick.x),
                static_cast<double>(move.stick.y));
  return {text};
}

}  // namespace prank
