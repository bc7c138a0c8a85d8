// Opening scenes by name and loading at the end of the frame.
#include "platform/scene/scene_director.h"

#include <gtest/gtest.h>

#include "platform/services/log.h"
#include "support/test_behaviours.h"

namespace prank {
namespace {

// Checks that scenes are built by registered functions and that a requested change waits for the
// frame to finish. Open builds and switches at once, while LoadScene, reached through the
// services, only leaves a request that RunFrame carries out at its end. A name that is unknown or
// a build that fails leaves the current scene open.
TEST(SceneDirector, LoadsAtTheEndOfTheFrameAndIgnoresUnknownNames) {
  LogCapture log;
  Services services;
  SceneDirector director(services);
  int builds = 0;
  auto builder = [&builds](Scene& s) {
    ++builds;
    s.CreateObject("root").AddComponent<test::Probe>();
    return true;
  };
  director.Register("1", builder);
  director.Register("2", builder);
  director.Register("broken", [](Scene&) { return false; });
  ASSERT_TRUE(director.Open("1")) << "a registered scene opens";
  EXPECT_EQ(services.scenes->ActiveSceneName(), "1") << "the director is the scene loader service";

  services.scenes->LoadScene("nope");
  EXPECT_TRUE(log.Contains("SCENE: no scene named \"nope\"; staying in \"1\""))
      << "clear line for an unknown name";
  services.scenes->LoadScene("2");
  EXPECT_EQ(director.ActiveSceneName(), "1") << "the load waits for the end of the frame";
  director.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(director.ActiveSceneName(), "2") << "loaded after the frame";
  // One build came from opening "1" and one from loading "2"; the unknown name ran no builder.
  EXPECT_EQ(builds, 2) << "each open builds the scene afresh";

  EXPECT_FALSE(director.Open("broken")) << "a failed build is refused";
  EXPECT_EQ(director.ActiveSceneName(), "2") << "and the open scene stays";
  EXPECT_NEAR(director.GameTime(), 1.0 / 60.0, 1e-9) << "the clock runs on across scenes";
}

}  // namespace
}  // namespace prank
