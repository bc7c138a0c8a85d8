#include "platform/scene/scene_director.h"

#include "platform/services/log.h"

namespace prank {

SceneDirector::SceneDirector(Services& services) : services_(services) {
  if (!services_.scenes) services_.scenes = this;
}

SceneDirector::~SceneDirector() {
  current_.reset();
  if (services_.scenes == this) services_.scenes = nullptr;
}

void SceneDirector::Register(std::string name, Builder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool SceneDirector::Has(std::string_view name) const {
  return builders_.find(name) != builders_.end();
}

bool SceneDirector::Open(std::string_view name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Write("SCENE: no scene named \"" + std::string(name) + "\"; staying in \"" +
               ActiveSceneName() + "\"");
    return false;
  }
  const double startTime = GameTime();
  auto next = std::make_unique<Scene>(std::string(name), &services_, startTime);
  if (preparer_) preparer_(*next);
  if (!it->second(*next)) {
    Log::Write("SCENE: scene \"" + std::string(name) + "\" could not be built; staying in \"" +
               ActiveSceneName() + "\"");
    return false;
  }
  // The old scene goes first, so that the new scene's objects register as the live Instances.
  if (current_) lastTime_ = current_->Clock().gameTime;
  attempt_ = current_ && current_->Name() == name ? attempt_ + 1 : 1;
  openedAt_ = startTime;
  current_.reset();
  current_ = std::move(next);
  Log::Write("SCENE: opened \"" + current_->Name() + "\"");
  current_->Start();
  if (onOpened) onOpened(*current_);
  return true;
}

void SceneDirector::LoadScene(std::string_view name) {
  if (!Has(name)) {
    Log::Write("SCENE: no scene named \"" + std::string(name) + "\"; staying in \"" +
               ActiveSceneName() + "\"");
    return;
  }
  pending_ = std::string(name);
  hasPending_ = true;
}

std::string SceneDirector::ActiveSceneName() const {
  return current_ ? current_->Name() : std::string();
}

void SceneDirector::RunFrame(float dt) {
  if (current_) current_->RunFrame(dt);
  if (hasPending_) {
    hasPending_ = false;
    const std::string name = std::move(pending_);
    pending_.clear();
    Open(name);
  }
}

}  // namespace prank
