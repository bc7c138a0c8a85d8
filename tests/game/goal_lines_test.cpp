// Every level tells a first-time player what to do next: its goal line names each item in the
// order they are picked up, then the spot, then the way out, as the win script plays through them;
// the item shows in the prankster's hand while carried, and every item is drawn large enough to
// make out on a phone; and no arrow to an off-screen target covers the start's hints while the
// camera sweeps in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "flow/collectable_object_script.h"
#include "flow/guide_script.h"
#include "flow/player_script.h"
#include "platform/render/view/camera.h"
#include "platform/ui/widgets.h"
#include "support/mesh_bounds.h"
#include "support/scripted_play.h"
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

// How wide what root draws shows on the 1080 x 1920 screen, as a share of its width.
float DrawnWidth(const Scene& scene, const SceneObject& root) {
  const test::Box3 box = test::MeshBounds(root);
  if (box.Empty()) return 0.0f;
  float low = 1e9f, high = -1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                 corner & 4 ? box.max.z : box.min.z};
    Vec2 at;
    if (!WorldToScreen(scene, p, {1080, 1920}, at)) continue;
    low = std::min(low, at.x);
    high = std::max(high, at.x);
  }
  return high < low ? 0.0f : (high - low) / 1080.0f;
}

// Each item waiting to be picked up, and the copy in the hand while it is carried, spans at
// least 3 % of the screen's width: a disc of a few pixels is not an item a player finds.
TEST_P(GoalLines, EveryItemShowsOnThePhoneAndInTheHandWhileCarried) {
  const int number = GetParam();
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(number));
  const Ref<SceneObject> holder(level.Current().Find("PlayerObject/Model/RightHand"));
  ASSERT_TRUE(holder) << "the prankster's hand";
  struct Item {
    Ref<SceneObject> look;
    float widest = 0.0f;
  };
  std::vector<Item> items;
  for (const Behaviour* b : level.Current().Behaviours()) {
    if (!dynamic_cast<const CollectableObjectScript*>(b)) continue;
    items.push_back({Ref<SceneObject>(b->Object().FindChild("Model"))});
    ASSERT_TRUE(items.back().look) << "level " << number << ": " << b->Object().Name() << "'s look";
  }
  test::ScriptedPlay play(level, "win.txt", number);
  float carried = 0.0f;
  int heldFrames = 0;
  while (play.Now() < 45.0) {
    play.Frame();
    if (play.Now() < 1.5) continue;  // the camera sweeps in
    for (Item& item : items) {
      if (item.look && item.look->ActiveInHierarchy())
        item.widest = std::max(item.widest, DrawnWidth(level.Current(), *item.look.Get()));
    }
    const PlayerScript* player = PlayerScript::Instance();
    if (!player || player->whatInMyHand.empty()) continue;
    ++heldFrames;
    ASSERT_TRUE(holder->ActiveInHierarchy()) << "level " << number << ": the hand shows the item";
    carried = std::max(carried, DrawnWidth(level.Current(), *holder.Get()));
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_GE(items[i].widest, 0.03f)
        << "level " << number << ": item " << i + 1 << " as it waits to be picked up";
  }
  EXPECT_GT(heldFrames, 0) << "level " << number << ": the win carries the item";
  EXPECT_GE(carried, 0.03f) << "level " << number << ": the carried item is drawn in the hand";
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
