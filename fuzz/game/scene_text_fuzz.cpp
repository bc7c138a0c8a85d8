// Fuzzes the reading and checking of scene text with the game's behaviour types and the shipped
// prefabs, into a scene without systems: parsing and validation, no physics world, no frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/register_game_types.h"
#include "platform/scene/scene.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/services/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    prank::RegisterGameTypes();
    prank::Log::Attach([](std::string_view) {});
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  prank::Scene scene("1");
  std::vector<prank::SceneFileError> errors;
  prank::LoadSceneText(text, "fuzz.json", PRANK_ASSET_DIR "/scenes/prefabs", scene, errors);
  return 0;
}
