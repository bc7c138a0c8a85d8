// SceneLoader: loading a level scene by name (at the end of the current frame) and the name of
// the scene that is open now.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace prank {

// What a load does besides opening the scene, for a caller whose stored state must go with it.
struct SceneLoadSteps {
  // Runs once the scene has been built and before its creation hooks (which may read what it
  // stores): only a scene that opens gets it.
  std::function<void()> beforeStart;
  // Runs in the scene that stays open when the scene cannot be opened (there is no such scene,
  // or it cannot be built), with the reason.
  std::function<void(const std::string& why)> failed;
};

class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  // Asks for the scene to open at the end of this frame; an unknown name is logged and ignored.
  virtual void LoadScene(std::string_view name) = 0;
  // As LoadScene, with the steps run on the way (a later load in the same frame replaces both).
  virtual void LoadSceneWith(std::string_view name, SceneLoadSteps steps) = 0;
  virtual std::string ActiveSceneName() const = 0;
};

}  // namespace prank
