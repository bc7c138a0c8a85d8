// FloorGrid: the play-testing bot's grid over the reported floors and obstacles: where the
// prankster's body fits, and whether a foretold cone sees a point.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "core/math.h"
#include "game/victim_forecast.h"

namespace prank {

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
  // Whether what blocks the cone lies on the line from the apex (at that height) to the feet.
  bool RayBlocked(Vec2 from, Vec2 to, float apexHeight) const;

  float cell_;
  Vec2 origin_{};
  int width_ = 0, depth_ = 0;
  std::vector<unsigned char> walkable_;
  std::vector<Shape> coneBlockers_;
  float bodyRadius_ = 0.4f;
};

}  // namespace prank
