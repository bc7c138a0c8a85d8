#include "game/start_level.h"

#include <string>

#include "platform/app/host/game_host.h"
#include "platform/services/log.h"
#include "settings/settings_keys.h"

namespace prank {

bool OpenStartLevel(GameHost& host, int level) {
  PrefsStore& prefs = host.Prefs();
  SceneDirector& director = host.Director();
  if (level > 0) {
    // Stored once its scene has been built (the controller and the labels read it as the scene
    // starts): a level that cannot be opened is never stored.
    SceneLoadSteps steps;
    steps.beforeStart = [&prefs, level] { prefs.SetInt(settings::kLevel, level); };
    return director.Open(std::to_string(level), steps);
  }
  const int stored = prefs.GetInt(settings::kLevel, 1);
  if (!director.Has(std::to_string(stored)) && director.Has("1")) {
    // Progress may name a level this build does not ship; the game starts over at level 1
    // rather than not at all (the controller picks the level's director by the stored number,
    // so the stored number must match the scene that opens).
    Log::Write("SCENE: there is no scene for the stored level " + std::to_string(stored) +
               "; starting at level 1");
    SceneLoadSteps steps;
    steps.beforeStart = [&prefs] { prefs.SetInt(settings::kLevel, 1); };
    return director.Open("1", steps);
  }
  return director.Open(std::to_string(stored));
}

}  // namespace prank
