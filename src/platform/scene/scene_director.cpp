/*
 * Keeps one current scene and replaces it by name. Load requests for known names only park the
 * name and steps; RunFrame finishes the scene's frame before handing them to Open, so a hook
 * asking for a load does not destroy its own scene mid-call. Open builds the new scene beside the
 * old one, so a failed build leaves the old one in place.
 */
#include "platform/scene/scene_director.h"

#include "platform/services/log.h"

namespace prank {

SceneDirector::SceneDirector(Services& services) : services_(services) {
  if (!services_.scenes) services_.scenes = this;
}

SceneDirector::~SceneDirector() {
  // Scene teardown runs detach hooks, so it comes while the services entry is still set.
  current_.reset();
  if (services_.scenes == this) services_.scenes = nullptr;
}

void SceneDirector::Register(std::string name, Builder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool SceneDirector::Has(std::string_view name) const {
  return builders_.find(name) != builders_.end();
}

bool SceneDirector::Open(std::string_view name, const SceneLoadSteps& steps) {
  auto fail = [&](const std::string& why) {
    Log::Write("SCENE: " + why + "; staying in \"" + ActiveSceneName() + "\"");
    if (steps.failed) steps.failed(why);
    return false;
  };
  auto it = builders_.find(name);
  if (it == builders_.end()) return fail("no scene named \"" + std::string(name) + "\"");
  const double startTime = GameTime();
  auto next = std::make_unique<Scene>(std::string(name), &services_, startTime);
  if (preparer_) preparer_(*next);
  if (!it->second(*next)) return fail("scene \"" + std::string(name) + "\" could not be built");
  if (steps.beforeStart) steps.beforeStart();
  // The old scene goes first, so that the new scene's objects register as the live Instances.
  if (current_) lastTime_ = current_->Clock().gameTime;
  // Compared before the reset below, while the old name still exists: opening A, A, B gives 1, 2,
  // 1.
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
  LoadSceneWith(name, {});
}

void SceneDirector::LoadSceneWith(std::string_view name, SceneLoadSteps steps) {
  if (!Has(name)) {
    // Said now, and the load asked for before (if any) stays.
    Open(name, steps);
    return;
  }
  // A second request in the same frame replaces the first, steps included.
  pending_ = std::string(name);
  pendingSteps_ = std::move(steps);
  hasPending_ = true;
}

std::string SceneDirector::ActiveSceneName() const {
  return current_ ? current_->Name() : std::string();
}

void SceneDirector::RunFrame(float dt) {
  if (current_) current_->RunFrame(dt);
  if (hasPending_) {
    // Cleared before Open, so a load requested by the new scene's start hooks survives until the
    // next RunFrame.
    hasPending_ = false;
    const std::string name = std::move(pending_);
    const SceneLoadSteps steps = std::move(pendingSteps_);
    pending_.clear();
    pendingSteps_ = {};
    Open(name, steps);
  }
}

}  // namespace prank
