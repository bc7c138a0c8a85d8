// SceneObject: a node of a level scene with a name, tag, layer, activation, a transform in a
// parent/child tree and its attached components. Rotations are quaternions; Euler angles are
// reported in [0, 360) per axis (Z, then X, then Y, applied in that order: yaw 0 looks along +z).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace prank {

class Scene;
class Behaviour;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // Identity
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  Scene& GetScene() const { return *scene_; }
  HandleTable::Id HandleId() const { return handle_; }
  // "/"-separated names from the scene root, e.g. "Level/Room/Lamp".
  std::string Path() const;

  // Activation. Deactivating an object stops the routines of the behaviours below it that were
  // active in the hierarchy; their pending delayed calls stay scheduled.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  // Destroy was asked for; the object goes away at the end of the frame.
  bool DestroyPending() const { return destroyPending_; }

  // Hierarchy
  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  SceneObject* Child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  SceneObject* FindChild(std::string_view name) const;
  // Re-parents this object (nullptr: the scene root). keepWorldPose keeps its world position,
  // rotation and (as far as the new parent allows) scale.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);

  // Transform, local to the parent
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q);

  // Transform in world space
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  glm::quat Rotation() const;
  void SetRotation(glm::quat q);
  Vec3 LossyScale() const;
  Vec3 Forward() const;  // local +z in world space
  Vec3 Up() const;
  Vec3 Right() const;
  // Turns the object so that its forward axis points at target, with up as the up hint.
  void LookAt(Vec3 target, Vec3 up = {0.0f, 1.0f, 0.0f});

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Components
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  // Adds a component made elsewhere (the scene loader creates behaviours by class name).
  Component& AddComponent(std::unique_ptr<Component> component) {
    return Attach(std::move(component));
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  Component* GetComponentByName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Euler conversion shared with the rest of the engine.
  static glm::quat QuatFromEuler(Vec3 degrees);
  static Vec3 EulerFromQuat(glm::quat q);

 private:
  friend class Scene;
  Component& Attach(std::unique_ptr<Component> component);
  void DetachComponent(Component& component);  // end of frame only
  void NotifyDeactivated();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  HandleTable::Id handle_;

  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;

  Vec3 localPosition_{};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f, 1.0f, 1.0f};

  std::vector<std::unique_ptr<Component>> components_;
};

inline glm::vec3 ToGlm(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromGlm(glm::vec3 v) {
  return {v.x, v.y, v.z};
}

}  // namespace prank
