// What level 1 shows a first-time player as the recorded win plays: the phone in the
// prankster's hand exactly while it is carried.
#include <gtest/gtest.h>

#include "flow/player_script.h"
#include "game/scripted_play.h"
#include "support/shipped_level.h"

namespace prank {
namespace {

TEST(Level1Guidance, TheCarriedPhoneShowsInTheHandExactlyWhileHeld) {
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(1));
  test::ScriptedPlay play(level, "win.txt");
  const Ref<SceneObject> holder(level.Current().Find("PlayerObject/Model/RightHand"));
  ASSERT_TRUE(holder) << "the prankster's hand holder";
  int heldFrames = 0;
  bool placed = false;
  while (play.Now() < 9.0) {
    play.Frame();
    const SceneObject* h = holder.Get();
    ASSERT_NE(h, nullptr) << "the holder lives on";
    const bool holding = !PlayerScript::Instance()->whatInMyHand.empty();
    ASSERT_EQ(h->ActiveInHierarchy(), holding)
        << "at " << play.Now() << " s the copy shows exactly while the hand holds an item";
    heldFrames += holding;
    placed = placed || (heldFrames > 0 && !holding);
  }
  EXPECT_GT(heldFrames, 60) << "the phone was carried for more than a second";
  EXPECT_TRUE(placed) << "and the hand emptied at the lamp";
  ASSERT_NE(holder->Parent(), nullptr);
  EXPECT_EQ(holder->Parent()->Name(), "HandR") << "the holder rides in the rig's right hand";
}

}  // namespace
}  // namespace prank
