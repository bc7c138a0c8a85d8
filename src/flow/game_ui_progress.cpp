#include "flow/game_ui_script.h"

// Progress: the prank number, the move to the next level and back to the stored one.

#include "flow/feedback.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "platform/services/scene_loader.h"
#include "platform/store/prefs_store.h"

namespace prank {

std::int32_t GameUIScript::ShownPrankNumber(const PrefsStore& prefs) {
  return prefs.GetInt("Level") + prefs.GetInt("LevelCount") * prefs.GetInt("Krug");
}

void GameUIScript::LoadSc() {
  Services& services = GetServices();
  PrefsStore* prefs = services.prefs;
  // Two presses of the next button in one frame must not skip a level.
  if (!prefs || loadRequested_) return;
  loadRequested_ = true;
  const std::int32_t level = prefs->GetInt("Level");
  const std::int32_t count = prefs->GetInt("LevelCount");
  Log::Write("LoadSc() level " + std::to_string(level) + " < " + std::to_string(count));
  std::string next;
  if (level < count) {
    Log::Write("Try to load next scene #" + std::to_string(level + 1));
    prefs->SetInt("Level", level + 1);
    next = std::to_string(level + 1);
  } else {
    Log::Write("Level is set back to 1");
    prefs->SetInt("Level", 1);
    prefs->SetInt("Krug", prefs->GetInt("Krug") + 1);
    next = "1";
  }
  if (services.scenes) services.scenes->LoadScene(next);
}

void GameUIScript::RetryClick() {
  if (SceneLoader* scenes = GetServices().scenes) {
    scenes->LoadScene(std::to_string(StoredInt(GetServices(), "Level")));
  }
}

void GameUIScript::SendProgression(ProgressionStatus status) {
  const Services& services = GetServices();
  if (!services.analytics) return;
  services.analytics->ProgressionEvent(status, std::to_string(StoredInt(services, "Level")));
}

}  // namespace prank
