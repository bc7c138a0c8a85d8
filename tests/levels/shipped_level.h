// ShippedLevel: a test fixture that opens one shipped level scene in a game host with a fresh data
// folder, and the small checks its director tests share (positions, emojis, rig states).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/register_game_types.h"
#include "platform/anim/rig_animation_system.h"
#include "platform/app/game_host.h"
#include "platform/render/scene_sprite.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"
#include "support/temp_dir.h"

namespace prank::test {

class ShippedLevel : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  // Opens level n from sceneDir (the shipped scenes unless given).
  void Open(int level, const std::filesystem::path& sceneDir = {}) {
    RegisterGameTypes();
    host_.reset();
    HostConfig config = ShippedGameConfig((data_ / "data").string(), {1080, 1920});
    config.sceneDir = sceneDir.empty() ? ShippedScenes() : sceneDir;
    config.rigDir = std::filesystem::path(PRANK_SOURCE_DIR) / "assets" / "rigs";
    std::string error;
    host_ = GameHost::Create(std::move(config), error);
    ASSERT_TRUE(host_) << error;
    ASSERT_TRUE(host_->OpenStartScene(level)) << "level " << level << " opens";
  }
  void TearDown() override { host_.reset(); }

  static std::filesystem::path ShippedScenes() {
    return std::filesystem::path(PRANK_SOURCE_DIR) / "assets" / "scenes";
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

  LogCapture log_;
  TempDir data_;
  std::unique_ptr<GameHost> host_;
};

inline void ExpectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what << " x";
  EXPECT_NEAR(a.y, b.y, tol) << what << " y";
  EXPECT_NEAR(a.z, b.z, tol) << what << " z";
}

}  // namespace prank::test
