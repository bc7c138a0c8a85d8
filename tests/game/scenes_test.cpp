// The shipped level scenes load cleanly through the same check `prankster check` runs.
#include <gtest/gtest.h>

#include <sstream>

#include "game/register_game_types.h"
#include "platform/scenefile/scene_check.h"

namespace prank {
namespace {

TEST(ShippedScenes, EverySceneFilePassesTheCheck) {
  RegisterGameTypes();
  std::ostringstream out;
  const int code = RunCheck(std::filesystem::path(PRANK_SOURCE_DIR) / "assets" / "scenes", out);
  EXPECT_EQ(code, 0) << "problems in the shipped scenes:\n" << out.str();
}

}  // namespace
}  // namespace prank
