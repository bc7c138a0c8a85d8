// A scene with one owner behaviour on which the tween tests start their routines, and the
// helpers they share to step frames and compare vectors.
#pragma once

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/math.h"
#include "platform/scene/scene.h"
#include "support/test_behaviours.h"
#include "support/vec_checks.h"
#include "tween/lerp_functions.h"

namespace prank {
inline void PrintTo(Vec3 v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace prank

namespace prank::test {

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { scene.Start(); }

  // Runs one frame of dt, so that a routine started afterwards takes dt as its frame delta in
  // the first step it makes inside StartRoutine.
  void PrimeDelta(float dt) { scene.RunFrame(dt); }
  RoutineHandle Start(RoutinePtr routine) { return owner.StartRoutine(std::move(routine)); }
  bool Running(RoutineHandle handle) const { return owner.IsRunning(handle); }
  SceneObject& NewObject(const std::string& name = "Target") { return scene.CreateObject(name); }

  // Starts routine on target, destroys target a frame later and checks that the routine ends
  // at its first step after the object is gone (a routine that kept a plain pointer would write
  // into freed memory there, which the sanitizer build reports).
  void ExpectEndsWhenDestroyed(SceneObject& target, RoutinePtr routine) {
    const RoutineHandle h = Start(std::move(routine));
    scene.RunFrame(1.0f / 60);
    ASSERT_TRUE(Running(h)) << "still on its way";
    scene.Destroy(target);
    scene.RunFrame(1.0f / 60);  // still stepped on the object; it goes at the end of the frame
    scene.RunFrame(1.0f / 60);
    EXPECT_FALSE(Running(h)) << "ended at the first step after the target went away";
  }

  Scene scene{"tweens"};
  SceneObject& ownerObject = scene.CreateObject("Owner");
  Probe& owner = ownerObject.AddComponent<Probe>();
};

inline bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace prank::test
