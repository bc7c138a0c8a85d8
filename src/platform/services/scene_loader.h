// SceneLoader: loading a level scene by name (at the end of the current frame) and the name of
// the scene that is open now.
#pragma once

#include <string>
#include <string_view>

namespace prank {

class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  // Asks for the scene to open at the end of this frame; an unknown name is logged and ignored.
  virtual void LoadScene(std::string_view name) = 0;
  virtual std::string ActiveSceneName() const = 0;
};

}  // namespace prank
