// PlaytestBot: a generic player that knows a level only from the control protocol's answers; it
// plans through space and time, waiting where no sweep of the foretold cone reaches.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/math.h"
#include "game/floor_grid.h"
#include "game/victim_forecast.h"

namespace prank {

// One decision of the bot: where to walk now (a stick direction of length up to 1) and whether it
// is waiting for the way to clear.
struct BotMove {
  Vec2 stick{};
  bool waiting = false;
  bool foundWay = false;  // a safe way to the goal was found within the planning horizon
};

// The planner's storage, kept from one plan to the next so that a plan allocates nothing once
// it has grown: a state's parent with the plan that set it, and each step's unsafe cells.
struct PlanScratch {
  std::vector<int> parent;
  std::vector<unsigned> parentPlan;
  std::vector<std::vector<unsigned char>> unsafe;
  std::vector<unsigned> unsafePlan;
  unsigned plan = 0;
};

// Plans from the prankster's place to the goal cells (one flag a cell, x fastest) through the
// forecast cone and gives the first move; aim is the goal's centre.
BotMove PlanMove(const FloorGrid& grid, const VictimForecast& victim, Vec2 from, Vec2 aim,
                 const std::vector<unsigned char>& goal, float walkSpeed, PlanScratch& scratch);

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
  PlanScratch scratch_;
  float radius_ = 0.4f;
  float walkSpeed_ = 5.0f;
  double waited_ = 0.0;
  double lastTime_ = -1.0;
};

}  // namespace prank
