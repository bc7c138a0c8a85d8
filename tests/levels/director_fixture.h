// DirectorFixture: a level's director on its shipped scene (or on an edited copy of the scenes),
// run frame by frame, with the checks the director tests share: the emoji shown, the rig's clip.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/register_game_types.h"
#include "game/start_level.h"
#include "platform/anim/rig_animation_system.h"
#include "platform/render/scene_sprite.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"
#include "support/shipped_level.h"
#include "support/temp_dir.h"
#include "support/vec_checks.h"

namespace prank::test {

class DirectorFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void Open(int level) {
    ASSERT_TRUE(level_.Open(level));
    host_ = &level_.Host();
  }
  // Opens level n from a folder of scenes other than the shipped one, on a fresh data folder.
  void OpenFrom(const std::filesystem::path& sceneDir, int level) {
    level_.Close();
    RegisterGameTypes();
    HostConfig config = ShippedGameConfig((data_ / "own").string(), {1080, 1920});
    config.sceneDir = sceneDir;
    config.rigDir = std::filesystem::path(PRANK_SOURCE_DIR) / "assets" / "rigs";
    std::string error;
    own_ = GameHost::Create(std::move(config), error);
    ASSERT_TRUE(own_) << error;
    ASSERT_TRUE(OpenStartLevel(*own_, level)) << "level " << level << " opens";
    host_ = own_.get();
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) host_->Frame(kDt);
  }
  Scene& S() { return *host_->Director().Current(); }
  std::string StateOf(const AnimDriver& driver) {
    return S().GetSystem<RigAnimationSystem>()->StateOf(driver);
  }
  static std::string EmojiOf(const Ref<EmojisScript>& bubble) {
    return bubble->Object().GetComponent<SceneSprite>()->picture.name;
  }
  static std::filesystem::path ShippedScenes() {
    return std::filesystem::path(PRANK_SOURCE_DIR) / "assets" / "scenes";
  }

  LogCapture log_;
  TempDir data_;
  ShippedLevel level_;
  std::unique_ptr<GameHost> own_;
  GameHost* host_ = nullptr;
};

}  // namespace prank::test
