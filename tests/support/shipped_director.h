// A level's director on its shipped scene: the level opened as the game opens it, frames run at
// 60 per second, and the emoji a bubble shows, for the directors' timeline suites.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/anim/anim_driver.h"
#include "platform/render/scene_sprite.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"
#include "support/shipped_level.h"
#include "support/vec_checks.h"

namespace prank::test {

template <class Director, int kLevel>
class ShippedDirector : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(level_.Open(kLevel));
    director_ = Director::Instance();
    ASSERT_NE(director_, nullptr) << "the director of level " << kLevel << " registered";
  }
  // Runs frames until `seconds` have passed since the last Mark().
  void RunTo(double seconds) {
    while (elapsed_ + 1e-9 < seconds) {
      level_.Host().Frame(1.0f / 60.0f);
      elapsed_ += 1.0 / 60.0;
    }
  }
  void Mark() { elapsed_ = 0.0; }
  static std::string Shown(const Ref<EmojisScript>& bubble) {
    return bubble->Object().template GetComponent<SceneSprite>()->picture.name;
  }
  // Placements one letter's case or one name away from (what, where) are logged and stage
  // nothing: the copy stays hidden. Returns after each, for the level's own checks.
  template <class Check>
  void ExpectNearMissesStageNothing(const SceneObject& copy, const std::string& what,
                                    const std::string& where, Check check) {
    auto lower = [](std::string s) {
      s[0] = static_cast<char>(s[0] - 'A' + 'a');
      return s;
    };
    const std::pair<std::string, std::string> misses[] = {
        {what, lower(where)}, {lower(what), where}, {"Phone", where}, {what, "Lamp"}};
    for (const auto& [w, at] : misses) {
      director_->PlaceEvent(w, at);
      EXPECT_TRUE(log_.Contains("What = " + w + ", where = " + at)) << "every placement is logged";
      EXPECT_FALSE(copy.ActiveSelf()) << w << " at " << at << " stages nothing";
      check(w, at);
    }
  }
  // Right after a placement that stages `copy` laid at -90 degrees: the copy on, the item's and
  // the spot's glows off, its first child's idle animation still, the start place and size.
  static void ExpectStagedStart(const SceneObject& copy, const SceneObject& itemGlow,
                                const SceneObject& spotGlow, Vec3 at, Vec3 scale) {
    EXPECT_TRUE(copy.ActiveSelf()) << "the copy shows";
    EXPECT_FALSE(itemGlow.ActiveSelf()) << "the item's glow goes out";
    EXPECT_FALSE(spotGlow.ActiveSelf()) << "the spot's glow goes out";
    const SceneObject& child = *copy.Child(0);
    EXPECT_FALSE(child.template GetComponent<AnimDriver>()->enabled) << "its idle animation stops";
    EXPECT_NEAR(child.LocalEulerAngles().x, 270.0f, 1e-3f) << "the child laid at -90";
    ExpectNear(copy.LocalPosition(), at, 1e-3f, "at the spot plus the start offset");
    ExpectNear(copy.LocalScale(), scale, 1e-3f, "at its start size");
  }

  LogCapture log_;
  ShippedLevel level_;
  Director* director_ = nullptr;
  double elapsed_ = 0.0;
};

}  // namespace prank::test
