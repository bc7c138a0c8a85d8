// Level 10's director on the shipped scene: the salt sinking into the coffee with both glows
// going out, the drinking, spitting and searching timeline with the mount's turn, and the spray
// that lasts as long as the spit.
#include "levels/level10_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "flow/game_ui_script.h"
#include "support/shipped_director.h"
#include "support/vec_checks.h"

namespace prank {
namespace {

using test::ExpectNear;

using Level10Director = test::ShippedDirector<Level10Script, 10>;

// The cup's place is read before the placement, and the copy is followed in local coordinates from
// one unit beyond the cup on z down into it.
TEST_F(Level10Director, TheSaltSinksIntoTheCoffeeAndBothGlowsGoOut) {
  SceneObject& salt = *director_->salt.Get();
  const Vec3 cup = director_->coffee->LocalPosition();
  // A glow that was already off could not show that the placement puts it out.
  director_->coffeeGlow->SetActive(true);  // as the controller shows it once the salt is taken
  // The local positions compared below share one frame only while this holds, so it stops the test
  // if the scene is rearranged.
  ASSERT_EQ(salt.Parent(), director_->coffee->Parent()) << "copy and spot share a parent";
  director_->PlaceEvent("Salt", "Coffee");
  EXPECT_TRUE(log_.Contains("What = Salt, where = Coffee")) << "the placement line";
  ExpectStagedStart(salt, *director_->saltGlow.Get(), *director_->coffeeGlow.Get(),
                    cup + Vec3{0, 0, 1}, {1, 1, 1});
  // Starts the clock that RunTo counts on, so 1.1 s means 1.1 s after the placement and leaves a
  // tenth over the 1 s sink.
  Mark();
  RunTo(1.1);
  ExpectNear(salt.LocalPosition(), cup, 1e-3f, "sinks into the cup in 1 s");
  ExpectNear(salt.LocalScale(), {0, 0, 0}, 0.011f, "shrinking to nothing");
  EXPECT_TRUE(director_->coffee->ActiveSelf()) << "the coffee waits for the victim";
}

// Walks the timeline after the arrival row by row, then presses the prank button and times the
// finish screen on a fresh clock.
TEST_F(Level10Director, TheVictimDrinksSpitsSearchesAndTurnsAwayAsThePrankButtonComesIn) {
  AnimDriver& victim = *director_->victimAnimator.Get();
  SceneObject& mount = *victim.Object().Parent();
  SceneObject& button = *GameUIScript::Instance()->prankButton.Get();
  // The turn checked at the end is read from the animator's parent, so the test first makes sure
  // that this parent is the object meant to turn.
  ASSERT_EQ(mount.Name(), "Victim") << "the victim's mount is the walking victim object";
  // Raised by hand so that the 0 in the last row proves the director cleared it, not that it was
  // never set.
  victim.SetFloat("victimstopwalk", 1.0f);
  director_->VictimOnFinish();
  Mark();
  EXPECT_EQ(Shown(director_->victimEmoji), "think") << "the victim thinks at the arrival";
  // What is shown and set when, in seconds after the arrival.
  struct Row {
    double t;
    bool coffee, spit, button;
    // One animator parameter is checked per row, so a moment with several to check has several
    // rows of the same time.
    const char* parameter;
    float value;
  };
  // Times must not go down, as the clock only runs forward. Rows come in pairs around a change: at
  // 0.95 s the coffee is there and starteat is 0, at 1.05 s the coffee is gone and starteat is 1,
  // which pins the change to about 1 s.
  const Row rows[] = {
      {0.05, true, false, false, "startpickup", 1},
      {0.95, true, false, false, "starteat", 0},
      {1.05, false, false, false, "starteat", 1},
      {1.95, false, false, false, "startpickup", 1},
      {2.05, false, true, false, "startsearching", 0},
      {3.05, false, true, false, "startsearching", 0},
      {3.15, false, true, false, "startsearching", 1},
      {5.05, false, true, false, "finishidle", 0},
      {5.15, false, true, true, "finishidle", 1},
      {5.15, false, true, true, "startpickup", 0},
      {5.15, false, true, true, "victimstartwalk", 0},
      {5.15, false, true, true, "victimstopwalk", 0},
  };
  for (const Row& r : rows) {
    RunTo(r.t);
    EXPECT_EQ(director_->coffee->ActiveSelf(), r.coffee) << "the coffee at " << r.t << " s";
    EXPECT_EQ(director_->spit->ActiveSelf(), r.spit) << "the spit at " << r.t << " s";
    EXPECT_EQ(button.ActiveSelf(), r.button) << "the prank button at " << r.t << " s";
    EXPECT_FLOAT_EQ(victim.GetFloat(r.parameter), r.value) << r.parameter << " at " << r.t << " s";
    // The exact comparison of doubles holds because the row's time is the same literal, 3.15;
    // changing the row means changing this too.
    if (r.t == 3.15) {
      EXPECT_EQ(Shown(director_->victimEmoji), "shocked") << "shocked while searching";
    }
  }
  // The clock stands at 5.15 s and the button was still away at 5.05 s, so the turn is under 0.1 s
  // old. Over 1 degree shows it has begun, under 60 that it did not jump to 150.
  EXPECT_GT(mount.LocalEulerAngles().y, 1.0f) << "the mount starts turning with the button";
  EXPECT_LT(mount.LocalEulerAngles().y, 60.0f) << "and takes its second over it";
  RunTo(6.2);
  EXPECT_NEAR(mount.LocalEulerAngles().y, 150.0f, 0.5f) << "the mount turns to 150 in 1 s";

  director_->PrankButtonClick();
  // Restarts the clock, so 1.9 and 2.1 below count from the press and not from the arrival.
  Mark();
  EXPECT_EQ(Shown(director_->playerEmoji), "tongue-eye") << "the player's closing emoji";
  EXPECT_EQ(Shown(director_->victimEmoji), "joytears") << "the victim's closing emoji";
  SceneObject& finish = *GameUIScript::Instance()->finishPanel.Get();
  RunTo(1.9);
  EXPECT_FALSE(finish.ActiveSelf()) << "no finish screen before 2 s";
  RunTo(2.1);
  EXPECT_TRUE(finish.ActiveSelf()) << "the finish screen 2 s after the press";
}

// Tells new drops from drops still in the air by comparing which are shown from frame to frame,
// since a plain count could not show when the spray itself stops.
TEST_F(Level10Director, TheSpitSpraysThroughTheSpitBeatAndStopsWhenTheVictimSearches) {
  SceneObject& spit = *director_->spit.Get();
  // The spray's drops: the sprites the emitter keeps under its object.
  auto shown = [&spit] {
    std::vector<bool> out;
    // Visibility through the parents is what counts: while the spit object is off, its drops count
    // as hidden whatever their own flag says.
    for (const SceneObject* drop : spit.Children()) out.push_back(drop->ActiveInHierarchy());
    return out;
  };
  // Runs to a time after the arrival, counting the drops that start on the way.
  std::vector<bool> before;
  auto startsUntil = [&](double t) {
    int starts = 0;
    // The small margin absorbs rounding in the summed frame times, which could otherwise cost one
    // frame too many.
    while (elapsed_ + 1e-9 < t) {
      RunTo(elapsed_ + 1.0 / 60.0);
      const std::vector<bool> now = shown();
      // A start is a drop shown now that was hidden a frame ago, or one past the end of the
      // earlier list because the emitter has added a child. The earlier list outlives the call, so
      // drops already in the air are not counted again by the next one.
      for (std::size_t k = 0; k < now.size(); ++k)
        starts += now[k] && (k >= before.size() || !before[k]) ? 1 : 0;
      before = now;
    }
    return starts;
  };
  auto count = [&shown] {
    const std::vector<bool> now = shown();
    return static_cast<int>(std::count(now.begin(), now.end(), true));
  };
  director_->VictimOnFinish();
  Mark();
  EXPECT_EQ(startsUntil(2.0), 0) << "no spray before the spit at 2 s";
  // From 2 s to 3.05 s at 14 a second makes about 14 drops; asking for 10 leaves room for the
  // frames at either end.
  EXPECT_GE(startsUntil(3.05), 10) << "the spit sprays through its beat, 14 drops a second";
  EXPECT_GT(count(), 5) << "a spray in the air as the search begins";
  // The count is dropped on purpose: drops may still start up to 3.1 s, and this step only carries
  // the earlier list past that point.
  startsUntil(3.15);  // the search begins at 3.1 s
  EXPECT_GT(count(), 3) << "the drops in the air do not vanish when the spray stops";
  EXPECT_EQ(startsUntil(4.1), 0) << "no drop starts once the victim searches";
  // Drops started by 3.1 s are gone by 4.0 s, a tenth before this look.
  EXPECT_EQ(count(), 0) << "the last drops are gone within their 0.9 s";
  EXPECT_EQ(startsUntil(8.0), 0) << "nor later, through the prank button's arrival";
  // With the object still on, the zero counts above come from the drops ending, not from a hidden
  // parent.
  EXPECT_TRUE(spit.ActiveSelf()) << "the effect's object stays as it was";
}

}  // namespace
}  // namespace prank
