// RigAnimationSystem: builds each AnimDriver's rig (parts and meshes from its rig file) and poses
// it every frame from the driver's parameters, speed and enabled flag; runs particle emitters.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_driver.h"
#include "platform/anim/rig.h"
#include "platform/scene/scene.h"

namespace prank {

class RigAnimationSystem : public SceneSystem {
 public:
  explicit RigAnimationSystem(std::filesystem::path rigDir) : rigDir_(std::move(rigDir)) {}

  // Poses after all of the frame's updates, so the drawn frame shows this frame's parameters.
  void AfterLateUpdate(Scene& scene) override;

  // Builds the rigs of every driver not yet built (done on the first frame by itself).
  void BuildRigs(Scene& scene);

  // The state a driver's rig plays now ("" when it has no rig).
  std::string StateOf(const AnimDriver& driver) const;

 private:
  static constexpr int kChannels = 7;
  struct RigInstance {
    Ref<AnimDriver> driver;
    const RigDefinition* rig = nullptr;
    std::vector<Ref<SceneObject>> parts;
    std::vector<Vec3> restPosition;
    std::vector<Vec3> restEuler;
    std::vector<bool> animated;
    std::vector<float> current;  // parts × channels: the offsets last applied
    std::vector<float> from;     // the offsets when the state last changed
    std::vector<float> target;
    int state = -1;
    float time = 0.0f;
    float blendLeft = 0.0f;
  };

  const RigDefinition* Rig(const std::string& name);
  void Pose(RigInstance& r, float dt);
  void RunEmitters(Scene& scene, float dt);

  std::filesystem::path rigDir_;
  std::map<std::string, std::unique_ptr<RigDefinition>, std::less<>> rigs_;
  std::map<std::string, bool, std::less<>> failed_;
  std::vector<RigInstance> instances_;
  std::size_t seenObjects_ = 0;
  bool built_ = false;
};

}  // namespace prank
