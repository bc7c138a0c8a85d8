// DirectorRun: a level's shipped scene open in the game host for its director's tests, run frame
// by frame, with what those tests read: the bubbles' pictures and the floor's free space.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/math.h"
#include "platform/services/log.h"
#include "support/shipped_level.h"

namespace prank {

class EmojisScript;

namespace test {

class DirectorRun {
 public:
  // Opens level n's scene as --level n does.
  explicit DirectorRun(int n);

  void Run(double seconds);
  Scene& CurrentScene() const { return level_.Current(); }
  // The picture the bubble shows now ("" for none).
  static std::string Showing(const EmojisScript* bubble);
  // Whether a body of `radius` standing with its feet at `at` is clear of every obstacle.
  bool OpenFloor(Vec3 at, float radius) const;

  LogCapture log;

 private:
  ShippedLevel level_;
};

}  // namespace test
}  // namespace prank
