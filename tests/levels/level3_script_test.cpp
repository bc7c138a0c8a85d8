// Level 3's director on the shipped level-3 scene: the banknote staged on the counter, then the
// arrival's timeline: its seven steps at their times, the two runs of the money along the counter,
// the victim's turn and walk beside it onto open floor, and the close.
#include "levels/level3_script.h"

#include <gtest/gtest.h>

#include <map>

#include "flow/game_ui_script.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"
#include "support/open_floor.h"
#include "support/shipped_director.h"
#include "support/vec_checks.h"
#include "victim/enemy_movement_script.h"

namespace prank {
namespace {

using test::ExpectNear;

// Plays the director frame by frame and reads the outcome from scene objects, animator parameters,
// emojis, UI and log lines. Each test places the note first; the timeline tests do it through
// Placed, which also stores the resting position that later offsets are measured from. They then
// call VictimOnFinish themselves, so the arrival happens at a chosen instant instead of at the end
// of a patrol. The fixture's clock t_ never resets, so the tests that need times since the arrival
// save its value just before that call.
constexpr int kFloorLayer = 10;

class Level3Director : public test::ShippedDirector<Level3Script, 3> {
 protected:
  // One frame, counted in t_; Run counts its frames there too.
  void Frame() {
    level_.Host().Frame(kDt);
    t_ += kDt;
  }
  // Counts in whole frames at 60 a second. The added half rounds to the nearest frame, so a
  // product that lands a hair under a whole number does not lose one: 1.1 s gives 66.5, cut to 66
  // frames.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame();
  }
  // The slide onto the spot lasts 1 s, so 1.1 s leaves the note at rest before its position is
  // stored. Reading it earlier would shift each expected position of the money.
  void Placed() {
    director_->PlaceEvent("Money", "Place");
    Run(1.1);
    placed_ = director_->money->LocalPosition();
  }

  double t_ = 0.0;
  Vec3 placed_{};
};

TEST_F(Level3Director, TheNoteAppearsBesideTheSpotAndSlidesOntoItGrowingToFullSize) {
  SceneObject& money = *director_->money.Get();
  SceneObject& place = *director_->place.Get();
  // Local positions of the two objects can be compared directly only under one parent, hence the
  // assertion before any of them is read.
  ASSERT_EQ(money.Parent(), place.Parent()) << "copy and spot share the counter's frame";
  const Vec3 spot = place.LocalPosition();
  director_->PlaceEvent("Money", "Place");
  EXPECT_TRUE(log_.Contains("What = Money, where = Place")) << "the placement line";
  EXPECT_TRUE(money.ActiveSelf()) << "the copy shows";
  EXPECT_FALSE(place.ActiveSelf()) << "the spot is switched off";
  ExpectNear(money.LocalPosition(), spot + Vec3{0, 0, 1}, 1e-4f, "starts 1 unit off the spot");
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped. Above 0.9999 the two turns differ by less than about 1.6 degrees.
  EXPECT_GT(std::abs(glm::dot(money.LocalRotation(), SceneObject::QuatFromEuler({140, 160, 0}))),
            0.9999f)
      << "turned to (140, 160, 0)";
  ExpectNear(money.Child(0)->LocalEulerAngles(), {270, 0, 0}, 1e-3f, "its model at -90");
  EXPECT_FALSE(money.Child(0)->GetComponent<AnimDriver>()->enabled) << "its idle animation stops";
  EXPECT_LT(money.LocalScale().x, 0.9f) << "smaller than full size at first";
  Run(1.1);
  ExpectNear(money.LocalPosition(), spot, 1e-3f, "on the spot after 1 s");
  ExpectNear(money.LocalScale(), {1, 1, 1}, 0.011f, "at full size");
  const SceneObject& note = *money.Child(0)->Child(0);
  // Turns the note's own y axis into world space; a y part above 0.999 allows a tilt of about 2.5
  // degrees.
  EXPECT_GT((note.Rotation() * glm::vec3(0, 1, 0)).y, 0.999f) << "the note lies flat";
  EXPECT_NEAR(money.Position().y, 1.0f, 1e-3f) << "1 unit above the victim's floor";
}

TEST_F(Level3Director, TheStepsLogTheirNamesInOrderAtTheirTimes) {
  Placed();
  const std::pair<const char*, double> steps[] = {
      {"VictimOnFinish", 0.0}, {"MoneyRanAwayFirst", 1.2}, {"FirstSearching", 2.0},
      {"FirstGoToNext", 3.0},  {"SecondPickUp", 4.0},      {"MoneyRanAwaySecond", 5.5},
      {"GoToDefeat", 8.0}};
  std::map<std::string, double> seen;
  const double t0 = t_;
  director_->VictimOnFinish();
  // Nine seconds of frames, one past the last step at 8 s. The log is searched before each frame,
  // so the line written by the call itself is timed at 0.
  for (int i = 0; i < 9 * 60; ++i) {
    for (const auto& [name, when] : steps) {
      if (!seen.count(name) && log_.Contains(name)) seen[name] = t_ - t0;
    }
    Frame();
  }
  std::vector<std::string> order;
  // A second pass over whole lines: a step logged twice or out of turn makes the list differ from
  // the expected one, which the first-seen times alone would not show.
  for (const std::string& line : log_.Lines()) {
    for (const auto& [name, when] : steps) {
      if (line == name) order.push_back(line);
    }
  }
  std::vector<std::string> expected;
  for (const auto& [name, when] : steps) expected.push_back(name);
  EXPECT_EQ(order, expected) << "the seven step names, once each, in order";
  for (const auto& [name, when] : steps) {
    // Must come before the lookup below, because indexing the map with an absent name would insert
    // 0.0, which is just the time expected of VictimOnFinish.
    ASSERT_TRUE(seen.count(name)) << name << " is logged";
    EXPECT_NEAR(seen[name], when, 1.5 * kDt) << name << " at " << when << " s";
  }
}

TEST_F(Level3Director, TheMoneyRunsTwiceAndTheVictimFollowsItOntoOpenFloor) {
  Placed();
  SceneObject& money = *director_->money.Get();
  SceneObject& victim = director_->victimAnimator->Object();
  AnimDriver& anim = *director_->victimAnimator.Get();
  // What the victim's driver holds and where the money is, at moments after the arrival.
  const struct {
    // Seconds since the arrival, in rising order and set between the steps, so that a frame of
    // drift does not change what is expected.
    double at;
    float runs;  // runs of 2.5 along the counter done
    float startpickup, searching;
    bool stopsearching, defeat;
    const char* emoji;  // on the victim's bubble
  } beats[] = {
      {0.5, 0, 1, 0, false, false, "think"}, {1.9, 1, 1, 0, false, false, "astonished"},
      {2.5, 1, 0, 1, false, false, nullptr}, {3.5, 1, 0, 0, true, false, nullptr},
      {5.0, 1, 1, 0, true, false, nullptr},  {6.2, 2, 1, 0, true, false, "screaming"},
      {8.2, 2, 1, 0, true, true, nullptr},
  };
  // As at the end of its walk to the finish spot: the patrol no longer moves it.
  EnemyMovementScript::Instance()->DisableMovement();
  const double t0 = t_;
  director_->VictimOnFinish();
  EXPECT_FLOAT_EQ(anim.GetFloat("victimstopwalk"), 0.0f) << "the victim stops standing idle";
  Vec3 target{};
  for (const auto& b : beats) {
    while (t_ - t0 < b.at) Frame();
    const std::string when = "at " + std::to_string(b.at) + " s";
    // Both runs are measured from the resting place: at 6.2 s two runs are done and x is 5
    // greater.
    ExpectNear(money.LocalPosition(), placed_ + Vec3{2.5f * b.runs, 0, 0}, 1e-3f,
               when + ": the money's runs along its parent's x axis");
    EXPECT_FLOAT_EQ(anim.GetFloat("startpickup"), b.startpickup) << when << ": startpickup";
    EXPECT_FLOAT_EQ(anim.GetFloat("searching"), b.searching) << when << ": searching";
    EXPECT_EQ(anim.GetBool("stopsearching"), b.stopsearching) << when << ": stopsearching";
    EXPECT_EQ(anim.GetBool("defeat"), b.defeat) << when << ": defeat";
    if (b.emoji) {
      EXPECT_EQ(Shown(director_->victimEmoji), b.emoji) << when << ": the victim's emoji";
    }
    // Exact comparison works because the value is the same literal as in the table. This beat has
    // to come before the one at 5.0, which uses the target stored here.
    if (b.at == 3.5) {
      EXPECT_NEAR(victim.LocalEulerAngles().y, 90.0f, 0.1f) << "turned to 90 degrees by then";
      // The walk that started at 3 s aims at the money as it lay then, between its runs.
      target = money.Position() - Vec3{1, 1, 0};
    }
    if (b.at == 5.0) {
      ExpectNear(victim.Position(), target, 1e-3f, "1 left of and 1 below the money");
      EXPECT_TRUE(test::OnOpenFloor(level_.Current(), victim.Position(), 0.0f, 0.35f, kFloorLayer,
                                    victim.Parent()))
          << "the victim ends on open floor beside the counter";
    }
  }
  EXPECT_TRUE(GameUIScript::Instance()->prankButton->ActiveSelf()) << "the prank button at 8 s";
}

// Each delay is bracketed: 7.9 s and 8.1 s after the arrival for the button, 1.9 s and 2.1 s after
// the press for the finish screen.
TEST_F(Level3Director, ThePrankButtonComesAtEightSecondsAndTheFinishTwoAfterThePress) {
  Placed();
  GameUIScript& ui = *GameUIScript::Instance();
  director_->VictimOnFinish();
  Run(7.9);
  EXPECT_FALSE(ui.prankButton->ActiveSelf()) << "no prank button before 8 s";
  Run(0.2);
  EXPECT_TRUE(ui.prankButton->ActiveSelf()) << "the prank button at 8 s";
  director_->PrankButtonClick();
  EXPECT_EQ(Shown(director_->victimEmoji), "joytears") << "the victim laughs it off";
  EXPECT_EQ(Shown(director_->playerEmoji), "tongue-eye") << "the player teases";
  Run(1.9);
  EXPECT_FALSE(ui.finishPanel->ActiveSelf()) << "no finish screen before 2 s";
  Run(0.2);
  EXPECT_TRUE(ui.finishPanel->ActiveSelf()) << "the finish screen 2 s after the press";
}

}  // namespace
}  // namespace prank
