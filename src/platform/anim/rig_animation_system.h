// RigAnimationSystem: builds each AnimDriver's rig (parts and meshes from its rig file) and poses
// it every frame from the driver's parameters, speed and enabled flag; runs particle emitters;
// builds the pieces of the models that MeshViews and rig parts name (models folder beside rigs).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_driver.h"
#include "platform/anim/particle_emitter.h"
#include "platform/anim/rig.h"
#include "platform/render/model/model.h"
#include "platform/render/view/mesh_view.h"
#include "platform/scene/scene.h"

namespace prank {

class RigAnimationSystem : public SceneSystem {
 public:
  explicit RigAnimationSystem(std::filesystem::path rigDir)
      : rigDir_(std::move(rigDir)), models_(rigDir_.parent_path() / "models") {}

  // Poses after all of the frame's updates, so the drawn frame shows this frame's parameters.
  // Drivers and emitters that appeared since the last frame are picked up here.
  void AfterLateUpdate(Scene& scene) override;
  // Builds the level's rigs and models and fills its emitters' particle pools before its first
  // frame.
  void AfterLevelStart(Scene& scene) override;

  // Builds the rigs of every driver not yet built (done each frame by itself).
  void BuildRigs(Scene& scene);

  // The state a driver's rig plays now ("" when it has no rig or has not been posed yet).
  std::string StateOf(const AnimDriver& driver) const;

 private:
  static constexpr int kChannels = 7;
  // The driver's value a condition reads, found once when the rig is built.
  struct ParamRef {
    const float* value = nullptr;
    const bool* flag = nullptr;
  };
  struct RigInstance {
    Ref<AnimDriver> driver;
    const RigDefinition* rig = nullptr;
    std::vector<Ref<SceneObject>> parts;
    std::vector<Vec3> restPosition;
    std::vector<Vec3> restEuler;
    std::vector<std::uint8_t> animated;  // per part: the channel groups some clip moves
    std::vector<float> current;          // parts × channels: the offsets of this frame
    std::vector<float> from;             // the offsets when the state last changed
    std::vector<float> target;
    std::vector<float> layerTime;       // per layer of the rig: its clip's time
    std::vector<float> layerWeight;     // and how far it has faded in (0 to 1)
    std::vector<ParamRef> stateParams;  // per state of the rig: what its condition reads
    std::vector<ParamRef> layerParams;  // per layer
    // The driver's own object is also the game's to move: the rig adds only the change of its
    // offsets since the last frame, so tweens on that object keep working.
    std::array<float, kChannels> ownApplied{0, 0, 0, 0, 0, 0, 1};
    Vec3 ownRestScale{1, 1, 1};
    int state = -1;
    float time = 0.0f;
    float blendLeft = 0.0f;
  };

  const RigDefinition* Rig(const std::string& name);
  bool Known(const AnimDriver& driver) const;
  void Build(Scene& scene, AnimDriver& driver);
  // Scans the scene when its components changed: builds new drivers' rigs and lists the
  // emitters; in between, only drivers still without a rig name are looked at again.
  void Scan(Scene& scene);
  // Builds a model's pieces under owner; a model that cannot be shown is logged once.
  void BuildModel(Scene& scene, SceneObject& owner, const std::string& model,
                  const std::string& node, bool castShadow);
  void Pose(RigInstance& r, float dt);
  void PoseOwnObject(RigInstance& r, SceneObject& object);
  void RunEmitter(Scene& scene, ParticleEmitter& emitter, float dt);
  // The emitter's particles, made once, hidden until spawned.
  void FillPool(Scene& scene, ParticleEmitter& emitter);

  std::filesystem::path rigDir_;
  ModelLibrary models_;
  std::vector<Ref<MeshView>> modelViews_;  // views whose model is built
  std::map<std::string, std::unique_ptr<RigDefinition>, std::less<>> rigs_;
  std::map<std::string, bool, std::less<>> failed_;
  std::vector<RigInstance> instances_;
  std::vector<Ref<ParticleEmitter>> emitters_;  // refilled by each scan; keeps its capacity
  std::vector<Ref<AnimDriver>> unnamed_;        // drivers the last scan found without a rig
  std::uint64_t scannedVersion_ = 0;
  bool scanned_ = false;
};

}  // namespace prank
