// The play-testing bot: a generic player that knows a level only from the control protocol's
// answers (`list` once, `state` as it plays). It lays a grid over the reported floor and
// obstacles, predicts the cone from the reported route and timing, and plans through space and
// time: it waits where no sweep reaches and goes when the way is clear.
#pragma once

#include <string>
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

// A grid over the floor: which cells the prankster's body fits in, and whether a cone sees a cell.
class FloorGrid {
 public:
  explicit FloorGrid(const nlohmann::json& list, float cell = 0.2f);

  int Width() const { return width_; }
  int Depth() const { return depth_; }
  bool Walkable(int x, int z) const;
  Vec2 Centre(int x, int z) const;
  // The cell of a point, clamped to the grid.
  void CellOf(Vec2 p, int& x, int& z) const;
  float Cell() const { return cell_; }
  // Whether the cone at that pose sees a prankster standing at p (with the given margins).
  bool Seen(const VictimForecast& v, const VictimForecast::Pose& pose, Vec2 p) const;

 private:
  struct Shape {
    std::vector<Vec2> corners;
    float bottom, top;
  };
  bool RayBlocked(Vec2 from, Vec2 to) const;

  float cell_;
  Vec2 origin_{};
  int width_ = 0, depth_ = 0;
  std::vector<unsigned char> walkable_;
  std::vector<Shape> coneBlockers_;
  float bodyRadius_ = 0.4f;
};

// One decision of the bot: where to walk now (a stick direction of length up to 1) and whether it
// is waiting for the way to clear.
struct BotMove {
  Vec2 stick{};
  bool waiting = false;
  bool foundWay = false;  // a safe way to the goal was found within the planning horizon
};

// Plans from the prankster's place to the goal cells (one flag a cell, x fastest) through the
// forecast cone and gives the first move; aim is the goal's centre.
BotMove PlanMove(const FloorGrid& grid, const VictimForecast& victim, Vec2 from, Vec2 aim,
                 const std::vector<unsigned char>& goal, float walkSpeed);

// The whole bot for one attempt, fed the protocol's answers.
class PlaytestBot {
 public:
  explicit PlaytestBot(nlohmann::json list);

  // The commands to send after this `state` answer's state, before the next `step`.
  std::vector<std::string> Decide(const nlohmann::json& state);
  double WaitedSeconds() const { return waited_; }

 private:
  // The cells that finish the current errand, and a point to aim at.
  bool Goal(const nlohmann::json& state, std::vector<unsigned char>& cells, Vec2& aim) const;

  nlohmann::json list_;
  FloorGrid grid_;
  float radius_ = 0.4f;
  float walkSpeed_ = 5.0f;
  double waited_ = 0.0;
  double lastTime_ = -1.0;
};

}  // namespace prank
