#include "game/victim_forecast.h"

#include <algorithm>
#include <cmath>

#include "game/playtest_geometry.h"

namespace prank {

using playtest::Json;
using namespace playtest;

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
    // A body turned to 360 faces 0 again, and the next turn starts from there.
    l.turnFrom = legs_.empty() ? heading : std::fmod(legs_.back().turnTo, 360.0f);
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

}  // namespace prank
