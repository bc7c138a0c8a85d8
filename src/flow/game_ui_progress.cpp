#include "flow/game_ui_script.h"

// Progress: the prank number, the move to the next level and back to the stored one.

#include "flow/feedback.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "platform/services/scene_loader.h"
#include "platform/store/prefs_store.h"
#include "settings/settings_keys.h"

namespace prank {

// Counts on across rounds: with 10 levels, level 10 in round 0 shows 10, and level 1 in round 1
// shows 1 + 10 * 1 = 11.
std::int32_t GameUIScript::ShownPrankNumber(const PrefsStore& prefs) {
  return prefs.GetInt(settings::kLevel) +
         prefs.GetInt(settings::kLevelCount) * prefs.GetInt(settings::kKrug);
}

void GameUIScript::LoadSc() {
  Services& services = GetServices();
  PrefsStore* prefs = services.prefs;
  // Two presses of the next button in one frame must not skip a level.
  if (!prefs || loadRequested_) return;
  loadRequested_ = true;
  const std::int32_t level = prefs->GetInt(settings::kLevel);
  const std::int32_t count = prefs->GetInt(settings::kLevelCount);
  Log::Write("LoadSc() level " + std::to_string(level) + " < " + std::to_string(count));
  std::string next;
  SceneLoadSteps steps;
  // What NEXT stores goes to the store only once the next scene has been built, right before
  // its creation hooks read it: a scene that cannot open leaves the progress as it was.
  if (level < count) {
    Log::Write("Try to load next scene #" + std::to_string(level + 1));
    next = std::to_string(level + 1);
    steps.beforeStart = [prefs, level] { prefs->SetInt(settings::kLevel, level + 1); };
  } else {
    Log::Write("Level is set back to 1");
    next = "1";
    // The pass count goes with the level in one write: a crash between the two would leave
    // level 1 of the pass just finished, its prank numbers eleven lower.
    const std::int32_t krug = prefs->GetInt(settings::kKrug) + 1;
    steps.beforeStart = [prefs, krug] {
      const PrefsEntry wrap[] = {{settings::kLevel, 1}, {settings::kKrug, krug}};
      prefs->SetInts(wrap);
    };
  }
  const Ref<GameUIScript> self(this);
  steps.failed = [self](const std::string&) {
    if (GameUIScript* ui = self.Get()) ui->NextSceneFailed();
  };
  if (services.scenes) services.scenes->LoadSceneWith(next, std::move(steps));
}

// Leaves the stored progress unchanged.
void GameUIScript::RetryClick() {
  if (SceneLoader* scenes = GetServices().scenes) {
    scenes->LoadScene(std::to_string(StoredInt(GetServices(), settings::kLevel)));
  }
}

void GameUIScript::SendProgression(ProgressionStatus status) {
  const Services& services = GetServices();
  if (!services.analytics) return;
  services.analytics->ProgressionEvent(status,
                                       std::to_string(StoredInt(services, settings::kLevel)));
}

}  // namespace prank
