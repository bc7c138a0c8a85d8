// Every level tells a first-time player what to do next: its goal line names each item in the
// order they are picked up, then the spot, then the way out, as the win script plays through them;
// and no arrow to an off-screen target covers the start's hints while the camera sweeps in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/collectable_object_script.h"
#include "flow/guide_script.h"
#include "game/scripted_play.h"
#include "platform/ui/widgets.h"
#include "support/shipped_level.h"

namespace prank {
namespace {

class GoalLines : public ::testing::TestWithParam<int> {};

// The goal line as a list of what it showed, one entry each time it changed ("" when hidden).
std::vector<std::string> Shown(test::ShippedLevel& level, int number, double until) {
  test::ScriptedPlay play(level, "win.txt", number);
  const Ref<SceneObject> goal(level.Current().Find("Interface/Guide/Goal"));
  const SceneObject* label = level.Current().Find("Interface/Guide/Goal/Text");
  EXPECT_TRUE(goal && label) << "the interface has its goal line";
  if (!goal || !label) return {};
  const Ref<TextLabel> text(label->GetComponent<TextLabel>());
  std::vector<std::string> shown{""};
  while (play.Now() < until) {
    play.Frame();
    const std::string now = goal->ActiveInHierarchy() && text ? text->text : "";
    if (now != shown.back()) shown.push_back(now);
  }
  return shown;
}

TEST_P(GoalLines, TheWinShowsALineForEachItemTheSpotAndTheWayOut) {
  const int number = GetParam();
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(number));
  const SceneObject* ui = level.Current().Find("Interface");
  ASSERT_NE(ui, nullptr);
  const GuideScript* guide = ui->GetComponent<GuideScript>();
  ASSERT_NE(guide, nullptr) << "the interface carries the guide";
  int items = 0;
  for (const Behaviour* b : level.Current().Behaviours()) {
    items += dynamic_cast<const CollectableObjectScript*>(b) != nullptr;
  }
  ASSERT_EQ(guide->seekLines.size(), static_cast<std::size_t>(items))
      << "level " << number << " gives one line for each of its " << items << " items";
  std::vector<std::string> expected{""};
  for (const std::string& line : guide->seekLines) {
    EXPECT_FALSE(line.empty()) << "level " << number << ": every item's line says something";
    expected.push_back(line);
  }
  EXPECT_FALSE(guide->placeLine.empty()) << "level " << number << " names its spot";
  EXPECT_FALSE(guide->exitLine.empty()) << "level " << number << " names the way out";
  expected.push_back(guide->placeLine);
  expected.push_back(guide->exitLine);
  expected.push_back("");  // the finish zone reached: the prank takes the screen
  EXPECT_EQ(Shown(level, number, 45.0), expected)
      << "level " << number << ": the lines in the order the win meets them";
}

// The opening sweep starts far out, every target off screen: an arrow then would point at nothing
// the player can act on and sits over the drag hint's lines at the bottom.
TEST_P(GoalLines, NoArrowShowsWhileTheCameraSweepsIn) {
  const int number = GetParam();
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(number));
  const Ref<SceneObject> arrow(level.Current().Find("Interface/Guide/TargetArrow"));
  ASSERT_TRUE(arrow) << "the interface has its arrow";
  for (int frame = 0; frame < 90; ++frame) {
    level.Host().Frame(1.0f / 60.0f);
    ASSERT_FALSE(arrow->ActiveInHierarchy())
        << "level " << number << ": an arrow shows at frame " << frame << " of the opening";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, GoalLines, ::testing::Range(1, 12),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return "Level" + std::to_string(i.param);
                         });

}  // namespace
}  // namespace prank
