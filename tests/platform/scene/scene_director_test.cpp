// Opening scenes by name and loading at the end of the frame.
#include "platform/scene/scene_director.h"

#include <gtest/gtest.h>

#include "platform/services/log.h"
#include "support/test_behaviours.h"

namespace prank {
namespace {

// Scenes are registered as a name with a builder callback, and the builders count or journal their
// calls, so each test can tell when a build happened and what ran around it. Open builds at once
// and hands back whether that worked. A load asked for through services.scenes or LoadSceneWith
// takes effect during RunFrame, so the tests run one frame before looking for the new scene. A
// name without a builder, or a builder that returns false, leaves the open scene in place.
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
  // The two builds are the Open of "1" and the load of "2". "nope" has no builder to call, and
  // "broken" has its own callback that does not count.
  EXPECT_EQ(builds, 2) << "each open builds the scene afresh";

  EXPECT_FALSE(director.Open("broken")) << "a failed build is refused";
  EXPECT_EQ(director.ActiveSceneName(), "2") << "and the open scene stays";
  // One frame of 1.0f / 60.0f has passed. Rounding that step to a float shifts it by less than
  // 1e-9, so the tolerance still fits.
  EXPECT_NEAR(director.GameTime(), 1.0 / 60.0, 1e-9) << "the clock runs on across scenes";
}

// A load with steps stores what goes with the scene only once the scene is built, before its
// creation hooks; a scene that cannot open says why to the scene that stays.
TEST(SceneDirector, ALoadsStepsRunOnlyForTheSceneThatOpens) {
  LogCapture log;
  Services services;
  SceneDirector director(services);
  std::vector<std::string> journal;
  auto builder = [&journal](Scene& s) {
    journal.push_back("built " + s.Name());
    s.CreateObject("root").AddComponent<test::Probe>().journal = &journal;
    return true;
  };
  director.Register("1", builder);
  director.Register("2", builder);
  director.Register("broken", [](Scene&) { return false; });
  ASSERT_TRUE(director.Open("1")) << "a registered scene opens";
  // Drops the lines from opening "1", so each case compares only what its own load wrote.
  journal.clear();

  // The name is captured by value because the steps run later, inside RunFrame, when the string
  // passed in is gone.
  auto steps = [&journal](const std::string& name) {
    SceneLoadSteps s;
    s.beforeStart = [&journal, name] { journal.push_back("before " + name); };
    s.failed = [&journal, name](const std::string& why) {
      journal.push_back("failed " + name + ": " + why);
    };
    return s;
  };
  struct Case {
    const char* name;
    std::vector<std::string> journal;
  };
  const Case cases[] = {
      {"2", {"built 2", "before 2", "root:create", "root:start"}},
      {"broken", {"failed broken: scene \"broken\" could not be built"}},
      {"nope", {"failed nope: no scene named \"nope\""}},
  };
  for (const Case& c : cases) {
    // Copied before the load, since the active name may change in the frame. After the case "2"
    // the failing cases expect to stay in "2".
    const std::string was = director.ActiveSceneName();
    director.LoadSceneWith(c.name, steps(c.name));
    director.RunFrame(1.0f / 60.0f);
    // Probes also write lines for the frame itself. They are taken out so that only the order of
    // the load is compared.
    std::erase_if(journal, [](const std::string& line) {
      return line.ends_with(":update") || line.ends_with(":late");
    });
    EXPECT_EQ(journal, c.journal) << c.name << ": the steps in order";
    // A journal of more than one line marks the case whose scene opens: "2" has four lines, each
    // failure has one.
    EXPECT_EQ(director.ActiveSceneName(), c.journal.size() > 1 ? c.name : was)
        << c.name << ": the scene open after the frame";
    journal.clear();
  }
  EXPECT_TRUE(log.Contains("SCENE: scene \"broken\" could not be built; staying in \"2\""))
      << "the log says so too";
}

}  // namespace
}  // namespace prank
