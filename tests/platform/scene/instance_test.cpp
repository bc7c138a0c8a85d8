// The Instance convention across scenes.
#include "platform/scene/instance.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace prank {
namespace {

// Checks which object Solo::Instance returns when several register, and when the holder's scene is
// gone. Solo registers itself in OnCreate, so the tests look at the holder after Start. The holder
// is kept per type and not per scene, which is why the second test needs it to read as null
// between two scenes.
class Solo : public Behaviour {
 public:
  PRANK_BEHAVIOUR(Solo)
  PRANK_INSTANCE(Solo)
  static void Describe(TypeBuilder<Solo>&) {}
  void OnCreate() override { RegisterSelf(); }
};

TEST(Instance, FirstHolderStaysAndTheSecondIsWarnedAbout) {
  LogCapture log;
  Scene scene("two");
  Solo& first = scene.CreateObject("First").AddComponent<Solo>();
  scene.CreateObject("Second").AddComponent<Solo>();
  scene.Start();
  EXPECT_EQ(Solo::Instance(), &first) << "the first registered object stays";
  EXPECT_TRUE(log.Contains("Warning: multiple Second (Solo) in scene!"))
      << "the warning names the second";
}

TEST(Instance, ADestroyedHolderCountsAsNoneSoTheNextSceneRegisters) {
  LogCapture log;
  {
    Scene old("old");
    old.CreateObject("Old").AddComponent<Solo>();
    old.Start();
    // Asserted inside the scope, because the null after it proves something only if there was a
    // holder before.
    ASSERT_NE(Solo::Instance(), nullptr) << "registered in the old scene";
  }
  EXPECT_EQ(Solo::Instance(), nullptr) << "the holder died with its scene";
  Scene next("next");
  Solo& fresh = next.CreateObject("Fresh").AddComponent<Solo>();
  next.Start();
  EXPECT_EQ(Solo::Instance(), &fresh) << "the new scene's object registers";
  EXPECT_EQ(log.Count("Warning: multiple Fresh (Solo) in scene!"), 0) << "no warning across scenes";
}

}  // namespace
}  // namespace prank
