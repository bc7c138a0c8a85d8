#include "game/playtest_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <queue>

#include "game/playtest_geometry.h"

namespace prank {

namespace {

using Json = nlohmann::json;
using namespace playtest;

constexpr int kLookAhead = 3;        // steps of the way the stick aims along
constexpr float kPlanSpeed = 0.8f;   // of the walk speed, for the slack of starting and turning
constexpr float kVictimBody = 1.0f;  // metres kept from the victim's body

}  // namespace

// ---- planning through space and time ----

BotMove PlanMove(const FloorGrid& grid, const VictimForecast& victim, Vec2 from, Vec2 aim,
                 const std::vector<unsigned char>& goal, float walkSpeed, PlanScratch& scratch) {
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
  const unsigned plan = ++scratch.plan;
  const std::size_t states = static_cast<std::size_t>(cells) * (kHorizon + 1);
  scratch.unsafe.resize(kHorizon + 1);
  scratch.unsafePlan.resize(kHorizon + 1, 0);
  scratch.parent.resize(states, -1);
  scratch.parentPlan.resize(states, 0);
  auto Unsafe = [&](int t, int cell) {
    std::vector<unsigned char>& layer = scratch.unsafe[static_cast<std::size_t>(t)];
    if (scratch.unsafePlan[static_cast<std::size_t>(t)] != plan) {
      scratch.unsafePlan[static_cast<std::size_t>(t)] = plan;
      layer.resize(static_cast<std::size_t>(cells));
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
  auto Key = [cells](int t, int cell) { return static_cast<std::size_t>(t) * cells + cell; };
  auto Reached = [&](std::size_t key) { return scratch.parentPlan[key] == plan; };
  auto Reach = [&](std::size_t key, int from) {
    scratch.parentPlan[key] = plan;
    scratch.parent[key] = from;
  };
  std::priority_queue<Node> open;
  open.push({h(startCell), 0, startCell});
  Reach(Key(0, startCell), startCell);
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
      if (Reached(Key(n.t + 1, next)) || Unsafe(n.t + 1, next)) continue;
      Reach(Key(n.t + 1, next), n.cell);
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
    cell = scratch.parent[Key(t, cell)];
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
  const BotMove move = PlanMove(grid_, victim, here, aim, cells, walkSpeed_, scratch_);
  if (move.waiting && errand) waited_ += dt;
  char text[64];
  std::snprintf(text, sizeof text, "walk %.3f %.3f", static_cast<double>(move.stick.x),
                static_cast<double>(move.stick.y));
  return {text};
}

}  // namespace prank
