// The game host over the source tree's shipped scenes and rigs, with its stored data in a fresh
// temp folder: what the suites that play level 1 as the game does start from.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/math.h"
#include "platform/app/host/game_host.h"
#include "support/temp_dir.h"

namespace prank::test {

// The source tree's folder of shipped scenes.
inline std::filesystem::path ShippedScenes() {
  return std::filesystem::path(PRANK_SOURCE_DIR) / "assets" / "scenes";
}

// The screens a recorded script plays alike on: the tall phone the shipped scripts are recorded
// on, a 3:4 tablet of another width and a 3:4 screen of the same height.
inline constexpr Vec2 kReplayScreens[] = {
    {1080.0f, 1920.0f}, {1536.0f, 2048.0f}, {1440.0f, 1920.0f}};

// "1536x2048: ", to start a message about a run on that screen.
inline std::string ScreenName(Vec2 screen) {
  return std::to_string(static_cast<int>(screen.x)) + "x" +
         std::to_string(static_cast<int>(screen.y)) + ": ";
}

class ShippedLevel {
 public:
  explicit ShippedLevel(Vec2 screenSize = {1080.0f, 1920.0f}) : screenSize_(screenSize) {}
  ~ShippedLevel() { Close(); }
  ShippedLevel(const ShippedLevel&) = delete;
  ShippedLevel& operator=(const ShippedLevel&) = delete;

  // A new host over the data folder, with the game's types registered; the last host closes first.
  ::testing::AssertionResult Create();
  // Create, then open the level to play as at start-up (0: the stored level).
  ::testing::AssertionResult Open(int level);
  void Close() { host_.reset(); }
  // The screen of the hosts created from now on.
  void SetScreenSize(Vec2 screenSize) { screenSize_ = screenSize; }
  // Empties the data folder: the next host starts as on a first run.
  void ClearData();

  GameHost& Host() const { return *host_; }
  Scene& Current() const { return *host_->Director().Current(); }
  const std::filesystem::path& DataDir() const { return data_.Path(); }

 private:
  TempDir data_;
  Vec2 screenSize_;
  std::unique_ptr<GameHost> host_;
};

}  // namespace prank::test
