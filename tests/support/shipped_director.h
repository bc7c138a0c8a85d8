// ShippedDirector: a level's director on its shipped scene (or on an edited copy of the scenes),
// opened as the game opens it and run at 60 frames a second, with the checks its tests share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "game/register_game_types.h"
#include "game/start_level.h"
#include "platform/anim/anim_driver.h"
#include "platform/anim/rig_animation_system.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"
#include "support/shipped_level.h"
#include "support/temp_dir.h"
#include "support/vec_checks.h"

namespace prank::test {

template <class Director, int kLevel>
class ShippedDirector : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    ASSERT_TRUE(level_.Open(kLevel)) << "level " << kLevel << " opens";
    host_ = &level_.Host();
    Registered();
  }
  // Opens the level from a folder of scenes other than the shipped one, on a fresh data folder.
  void OpenFrom(const std::filesystem::path& sceneDir) {
    level_.Close();
    RegisterGameTypes();
    HostConfig config = ShippedGameConfig((data_ / "own").string(), {1080, 1920});
    config.sceneDir = sceneDir;
    config.rigDir = std::filesystem::path(PRANK_SOURCE_DIR) / "assets" / "rigs";
    std::string error;
    own_ = GameHost::Create(std::move(config), error);
    ASSERT_TRUE(own_) << error;
    ASSERT_TRUE(OpenStartLevel(*own_, kLevel)) << "level " << kLevel << " opens";
    host_ = own_.get();
    Registered();
  }

  // Runs seconds' worth of frames, rounded to whole frames.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) host_->Frame(kDt);
  }
  // Runs frames until `seconds` have passed since the last Mark() (or the level's opening).
  void RunTo(double seconds) {
    while (elapsed_ + 1e-9 < seconds) {
      host_->Frame(kDt);
      elapsed_ += 1.0 / 60.0;
    }
  }
  void Mark() { elapsed_ = 0.0; }
  // Runs frames until the scene's game clock reads `seconds`.
  void RunToGameTime(double seconds) {
    while (S().Clock().gameTime < seconds - 1e-6) host_->Frame(kDt);
  }
  // Runs frames until the scene's game clock has moved on by `seconds`.
  void RunGameTime(double seconds) { RunToGameTime(S().Clock().gameTime + seconds); }

  Scene& S() { return *host_->Director().Current(); }
  // The clip the rig of that driver plays now.
  std::string StateOf(const AnimDriver& driver) {
    return S().template GetSystem<RigAnimationSystem>()->StateOf(driver);
  }
  // The picture the bubble shows ("" for no bubble or none shown).
  static std::string Shown(const Ref<EmojisScript>& bubble) {
    const SceneSprite* sprite =
        bubble ? bubble->Object().template GetComponent<SceneSprite>() : nullptr;
    return sprite ? sprite->picture.name : std::string();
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
  TempDir data_;
  ShippedLevel level_;
  std::unique_ptr<GameHost> own_;
  GameHost* host_ = nullptr;
  Director* director_ = nullptr;
  double elapsed_ = 0.0;

 private:
  void Registered() {
    director_ = Director::Instance();
    ASSERT_NE(director_, nullptr) << "the director of level " << kLevel << " registered";
  }
};

}  // namespace prank::test
