// Vector checks for tests: every component within a tolerance, and a failure that prints both
// vectors in full.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "core/math.h"

namespace prank::test {

inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float eps) {
  if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps &&
      std::fabs(actual.z - expected.z) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << eps
         << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

inline void ExpectNear(Vec3 actual, Vec3 expected, float eps, std::string_view what) {
  EXPECT_TRUE(Near(actual, expected, eps)) << what;
}

}  // namespace prank::test
