// VictimForecast: where the victim and its cone will be over the next seconds, foretold from the
// route, leg times, turns and reach pulse that `list` and `state` report.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "core/math.h"

namespace prank {

// Where the victim and its cone will be: predicted from `list`'s patrol and a `state` answer.
class VictimForecast {
 public:
  VictimForecast(const nlohmann::json& list, const nlohmann::json& state);

  struct Pose {
    Vec2 position;      // the victim on the ground plane (x, z)
    Vec2 apex;          // the cone's apex
    float headingFrom;  // the cone's heading sweeps from here ...
    float headingTo;    // ... to here over the moment asked about (degrees, not wrapped)
    float reach;        // the longest reach over that moment
  };
  // The pose over [t - spread, t + spread] seconds from the state's moment.
  Pose At(double t, double spread) const;
  bool HasCone() const { return hasCone_; }
  float HalfAngle() const { return halfAngle_; }
  float ApexHeight() const { return apexHeight_; }

 private:
  struct Leg {
    double start, walk;  // when it begins and how long it walks
    Vec2 from, to;
    float turnFrom, turnTo;  // the body's heading sweeps between these over the turn time
    double turnStart, turnTime;
  };
  Vec2 PositionAt(double t) const;
  float HeadingAt(double t) const;
  float ReachAt(double t) const;

  std::vector<Leg> legs_;
  Vec2 standing_{};
  float standingHeading_ = 0.0f;
  bool hasCone_ = false;
  float halfAngle_ = 0.0f;
  float apexHeight_ = 0.0f;
  Vec2 apexOffset_{};  // the apex from the victim, in the body's frame (right, forward)
  float coneYaw_ = 0.0f;
  float reach_ = 0.0f;
  bool pulsing_ = false;
  float pulseMin_ = 0.0f, pulseMax_ = 0.0f, pulseChange_ = 3.0f, pulseHold_ = 0.3f;
  bool pulseGrowing_ = false;
  double pulseSince_ = 0.0;
};

}  // namespace prank
