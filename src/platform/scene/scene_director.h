// SceneDirector: opens level scenes by name, runs the open scene's frames and performs the scene
// load asked for during a frame once that frame has ended. The game clock runs on across scenes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/scene.h"
#include "platform/services/scene_loader.h"
#include "platform/services/services.h"

namespace prank {

class SceneDirector : public SceneLoader {
 public:
  // Fills a fresh scene with its objects; returns false when it cannot (having logged why).
  using Builder = std::function<bool(Scene&)>;
  // Adds the engine systems every scene gets (input dispatch, physics), before the builder runs.
  using Preparer = std::function<void(Scene&)>;

  explicit SceneDirector(Services& services);
  ~SceneDirector() override;

  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const;
  void SetPreparer(Preparer preparer) { preparer_ = std::move(preparer); }

  // Opens the scene now: builds it, then (only if that worked) runs steps.beforeStart, destroys
  // the open scene and runs the new one's creation and level-start hooks. Returns false and keeps
  // the open scene on an unknown name or a failed build (then steps.failed runs).
  bool Open(std::string_view name, const SceneLoadSteps& steps = {});

  // SceneLoader: the load happens once the current frame has ended.
  void LoadScene(std::string_view name) override;
  void LoadSceneWith(std::string_view name, SceneLoadSteps steps) override;
  std::string ActiveSceneName() const override;

  // One frame of the open scene, then any scene load it asked for.
  void RunFrame(float dt);

  Scene* Current() const { return current_.get(); }
  double GameTime() const { return current_ ? current_->Clock().gameTime : lastTime_; }
  // How many times in a row the open scene has been opened (1 on a scene just come to, 2 after
  // its first reload, ...), and the game time at which it was opened last.
  int Attempt() const { return attempt_; }
  double OpenedAt() const { return openedAt_; }
  // Called right after a scene has been opened (drivers hook the renderer's per-scene state here).
  std::function<void(Scene&)> onOpened;

 private:
  Services& services_;
  Preparer preparer_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::unique_ptr<Scene> current_;
  std::string pending_;
  SceneLoadSteps pendingSteps_;
  bool hasPending_ = false;
  double lastTime_ = 0.0;
  int attempt_ = 0;
  double openedAt_ = 0.0;
};

}  // namespace prank
