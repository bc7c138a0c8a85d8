// What the drivers ask of the game itself: the scene a run starts in, the state object of the
// run report, and how a scripted tap names a widget (an object path, or a field of the interface).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace prank {

class DebugOverlay;
class GameHost;
class Scene;
class SceneObject;

struct GameHooks {
  // Makes the game's scene types known; StartGame calls it before the first scene opens, on the
  // thread that opens it (the windowed game's level loads on one of its own).
  std::function<void()> prepareScenes;
  // Opens the first scene of a run; level is the --level number (0 when none was given). False
  // when that scene is missing or broken.
  std::function<bool(GameHost&, int level)> openStartScene;
  std::function<nlohmann::json(GameHost&)> report;
  std::function<SceneObject*(Scene&, std::string_view name)> findWidget;
  // Why the game's stick would take no walk now ("" when it would): --control answers a walk
  // that nothing takes with this reason.
  std::function<std::string(GameHost&)> stickRefusal;
  // The open level's notable objects by role (player, victim, items, ...) with their paths.
  std::function<nlohmann::json(GameHost&)> notables;
  // Fills the level designer's overlay for the frame about to be drawn (F3, --overlay).
  std::function<void(const Scene&, DebugOverlay&)> describeOverlay;
};

}  // namespace prank
