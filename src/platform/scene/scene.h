// Scene: owns a level's objects and runs its frame in a fixed order: systems (input, physics),
// per-frame hooks, routine steps, due delayed calls, after-frame hooks, then end-of-frame removal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/routine_scheduler.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"
#include "platform/services/services.h"

namespace prank {

class Scene;

// An engine service that takes part in the frame of one scene (input dispatch, physics).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Fires each frame before the per-frame hooks, in the order the systems were added.
  virtual void BeforeUpdate(Scene& /*scene*/, float /*dt*/) {}
  // Fires each frame after the after-frame hooks, before end-of-frame removal.
  virtual void AfterLateUpdate(Scene& /*scene*/) {}
  // Fires once after the level-start hooks, before the first frame: builds what the level's
  // frames would otherwise build on first use, so that its frames allocate nothing.
  virtual void AfterLevelStart(Scene& /*scene*/) {}
};

class Scene {
 public:
  explicit Scene(std::string name, Services* services = nullptr, double startTime = 0.0);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  Services& GetServices() const { return *services_; }

  // Objects
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Destroys the object and everything below it at the end of the frame.
  void Destroy(SceneObject& object);
  // Removes the component at the end of the frame; the call in progress runs to its end. A
  // removed behaviour's routines end and its pending delayed calls are dropped.
  void RemoveComponent(Component& component);
  void RemoveBehaviour(Behaviour& behaviour) { RemoveComponent(behaviour); }
  // An object by "/"-separated path of names from a root ("Interface/StartPrank").
  SceneObject* Find(std::string_view path) const;
  // The first object with this name anywhere, in creation order.
  SceneObject* FindByName(std::string_view name) const;
  std::vector<SceneObject*> Roots() const;
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
  const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }
  // Changes whenever an object is created or destroyed or a component added or removed, so a
  // system can skip its scan of the objects while it stays the same.
  std::uint64_t ComponentsVersion() const { return componentsVersion_; }

  SceneObject* MainCamera() const { return mainCamera_.Get(); }
  void SetMainCamera(SceneObject* camera) { mainCamera_ = Ref<SceneObject>(camera); }

  // Systems
  template <class S, class... Args>
  S& AddSystem(Args&&... args) {
    auto owned = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *owned;
    systems_.push_back({std::type_index(typeid(S)), std::move(owned)});
    return ref;
  }
  template <class S>
  S* GetSystem() const {
    for (const auto& entry : systems_) {
      if (entry.type == std::type_index(typeid(S))) return static_cast<S*>(entry.system.get());
    }
    return nullptr;
  }

  // Lifecycle: every creation hook, then every level-start hook.
  void Start();
  bool Started() const { return started_; }
  // One frame of dt seconds of game time.
  void RunFrame(float dt);

  const FrameClock& Clock() const { return clock_; }
  RoutineScheduler& Routines() { return routines_; }
  std::size_t PendingDelayedCalls() const { return delayed_.size(); }

  // Used by Behaviour.
  RoutineHandle StartRoutine(Behaviour& owner, RoutinePtr routine);
  void CallLater(Behaviour& owner, const MethodInfo& method, float seconds);
  void StopRoutinesOf(const Behaviour& owner);
  static RoutineOwner OwnerId(const Behaviour& b);

 private:
  friend class SceneObject;
  void Enlist(Behaviour& behaviour);
  void RunDueDelayedCalls();
  void EndOfFrame();
  void DestroyNow(SceneObject& object);
  void StartPendingBehaviours();
  void ReserveForPlay();

  struct DelayedCall {
    double due;
    std::uint64_t seq;
    Ref<Behaviour> target;
    const MethodInfo* method;
  };
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<SceneSystem> system;
  };

  std::string name_;
  Services ownServices_;
  Services* services_;
  std::vector<SystemEntry> systems_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::uint64_t componentsVersion_ = 0;
  std::vector<Behaviour*> behaviours_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> removeQueue_;
  std::vector<Ref<Behaviour>> startQueue_;
  // What the end of frame and the start of new behaviours work through, swapped with the queues
  // so that both keep their room.
  std::vector<Ref<SceneObject>> destroying_;
  std::vector<Ref<Component>> removing_;
  std::vector<Ref<Behaviour>> starting_;
  std::vector<DelayedCall> delayed_;  // min-heap on (due, seq)
  std::uint64_t nextSeq_ = 0;
  RoutineScheduler routines_;
  FrameClock clock_;
  Ref<SceneObject> mainCamera_;
  bool started_ = false;
  bool tearingDown_ = false;
};

}  // namespace prank
