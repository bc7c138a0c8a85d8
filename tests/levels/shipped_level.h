// ShippedLevel: a level's shipped scene opened in a headless game host for director tests, run
// frame by frame, with what the tests ask of it: the bubbles' pictures, the floor's free space.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/math.h"
#include "platform/app/game_host.h"
#include "platform/services/log.h"

namespace prank {

class EmojisScript;

namespace test {

class ShippedLevel {
 public:
  // Opens level n's scene; the stored progress says level n, as after playing up to it.
  explicit ShippedLevel(int n);
  ~ShippedLevel();

  void Run(double seconds);
  Scene& CurrentScene();
  GameHost& Host() { return *host_; }
  // The picture the bubble shows now ("" for none).
  static std::string Showing(const EmojisScript* bubble);
  // Whether a body of `radius` standing at `at` (its feet) is clear of every obstacle.
  bool OpenFloor(Vec3 at, float radius);

  LogCapture log;

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<GameHost> host_;
};

void ExpectNear(Vec3 a, Vec3 b, float tol, const std::string& what);

}  // namespace test
}  // namespace prank
