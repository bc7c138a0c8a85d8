// What the drivers ask of the game itself: the state object of the run report, and how a
// scripted tap names a widget (an object path, or a field of the level interface).
#pragma once

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace prank {

class GameHost;
class Scene;
class SceneObject;

struct GameHooks {
  std::function<nlohmann::json(GameHost&)> report;
  std::function<SceneObject*(Scene&, std::string_view name)> findWidget;
};

}  // namespace prank
