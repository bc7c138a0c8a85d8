/*
 * Starts a game host over the source tree's scenes and rigs, with its saved data in the object's
 * own temp folder. Open goes through Create, which drops the last host first, so reopening a level
 * finds the data the last run left there; calling ClearData in between gives a first run instead.
 */
#include "support/shipped_level.h"

#include <string>
#include <system_error>

#include "game/register_game_types.h"
#include "game/start_level.h"

namespace prank::test {

::testing::AssertionResult ShippedLevel::Create() {
  Close();
  RegisterGameTypes();
  const std::filesystem::path source = PRANK_SOURCE_DIR;
  HostConfig config = ShippedGameConfig(data_.Path().string(), screenSize_);
  config.sceneDir = source / "assets" / "scenes";
  config.rigDir = source / "assets" / "rigs";
  std::string error;
  host_ = GameHost::Create(std::move(config), error);
  if (!host_) return ::testing::AssertionFailure() << "the host does not start: " << error;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShippedLevel::Open(int level) {
  if (::testing::AssertionResult created = Create(); !created) return created;
  if (!OpenStartLevel(*host_, level)) {
    return ::testing::AssertionFailure() << "level " << level << " does not open";
  }
  return ::testing::AssertionSuccess();
}

void ShippedLevel::ClearData() {
  Close();
  // With an error code, a failed removal is skipped rather than thrown.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(data_.Path(), ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
}

}  // namespace prank::test
