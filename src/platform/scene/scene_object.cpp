/*
 * Implements a node of the scene tree: a pose relative to the parent, links to parent and
 * children, and the components it owns. World values are worked out on each call by walking up the
 * parents, and world setters convert back to the local pose, so no cached matrix needs refreshing.
 * Components get their owner and handle on attaching, before any hook runs.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"

namespace prank {

HandleTable::Id HandleIdOf(const SceneObject* object) {
  return object->HandleId();
}
HandleTable::Id HandleIdOf(const Component* component) {
  return component->HandleId();
}

Scene& Component::GetScene() const {
  return owner_->GetScene();
}

namespace {

// Brings an angle into 0 up to but not including 360. fmod keeps the sign, so -90 stays -90 and
// becomes 270; a tiny negative such as -1e-20 rounds to 360 when shifted and is set to 0.
double WrapDegrees(double d) {
  double r = std::fmod(d, 360.0);
  if (r < 0.0) r += 360.0;
  if (r >= 360.0) r = 0.0;
  return r;
}

float Wrap360(double d) {
  // A value that rounds to 360 in float is reported as 0.
  float f = static_cast<float>(WrapDegrees(d));
  if (f >= 360.0f) f = 0.0f;
  return f;
}

}  // namespace

// The product applies z first, then x, then y, about the parent's axes. EulerFromQuat relies on
// this same order, so the two must change together.
glm::quat SceneObject::QuatFromEuler(Vec3 degrees) {
  const glm::dquat qx =
      glm::angleAxis(glm::radians(static_cast<double>(degrees.x)), glm::dvec3(1, 0, 0));
  const glm::dquat qy =
      glm::angleAxis(glm::radians(static_cast<double>(degrees.y)), glm::dvec3(0, 1, 0));
  const glm::dquat qz =
      glm::angleAxis(glm::radians(static_cast<double>(degrees.z)), glm::dvec3(0, 0, 1));
  return glm::quat(glm::normalize(qy * qx * qz));
}

Vec3 SceneObject::EulerFromQuat(glm::quat qf) {
  // R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
  // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column).
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(qf)));
  auto at = [&m](int row, int col) { return m[col][row]; };  // glm is column-major
  // Rounding can push the element slightly past 1, for which asin would give NaN.
  const double sx = std::clamp(-at(1, 2), -1.0, 1.0);
  double x = std::asin(sx);
  double y;
  double z;
  // Near 90 degrees of pitch cos x approaches 0 and both atan2 calls would work on noise. The
  // limit lies at about 89.97 degrees.
  if (std::abs(sx) < 0.9999999) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Looking straight up or down: fold the roll into the yaw.
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0.0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  handle_ = HandleTable::Objects().Register(this);
}

SceneObject::~SceneObject() {
  // Detaches in reverse order of attaching. Each component's own handle still resolves during its
  // OnDetach and stops resolving right after.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
    (*it)->OnDetach();
    HandleTable::Components().Unregister((*it)->handle_);
  }
  // Memory is released only after every OnDetach has run, and the object's own handle goes last,
  // so Refs to the object still resolve in those hooks.
  components_.clear();
  HandleTable::Objects().Unregister(handle_);
}

std::string SceneObject::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Read before the flag changes: under an inactive parent the object was not active, so there is
  // no change to announce. Switching back on restarts no routines.
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  if (wasActive && !active) NotifyDeactivated();
}

void SceneObject::NotifyDeactivated() {
  for (const auto& c : components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) scene_->StopRoutinesOf(*b);
  }
  for (SceneObject* child : children_) {
    // A child that is itself switched off was already inactive, so its whole subtree is skipped.
    if (child->activeSelf_) child->NotifyDeactivated();
  }
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* c : children_) {
    if (c->name_ == name) return c;
  }
  return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so this also refuses making an object its own
  // parent.
  for (SceneObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // The world pose must be read while the old parent is still linked; the setters below then solve
  // it against the new one.
  const Vec3 worldPos = Position();
  const glm::quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
    // A parent scale near 0 cannot be divided out, so the world value is kept as it is. Otherwise
    // a world scale of 2 under a parent scale of 4 gives a local 0.5.
    auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                   safeDiv(worldScale.z, ps.z)};
  }
}

Vec3 SceneObject::LocalEulerAngles() const {
  return EulerFromQuat(localRotation_);
}
void SceneObject::SetLocalEulerAngles(Vec3 degrees) {
  localRotation_ = QuatFromEuler(degrees);
}
void SceneObject::SetLocalRotation(glm::quat q) {
  localRotation_ = glm::normalize(q);
}

glm::mat4 SceneObject::LocalMatrix() const {
  // Built as translation * rotation * scale, so a point is scaled first, then rotated, then moved.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), ToGlm(localPosition_));
  m *= glm::mat4_cast(localRotation_);
  m = glm::scale(m, ToGlm(localScale_));
  return m;
}

glm::mat4 SceneObject::WorldMatrix() const {
  return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 SceneObject::Position() const {
  if (!parent_) return localPosition_;
  return FromGlm(glm::vec3(parent_->WorldMatrix() * glm::vec4(ToGlm(localPosition_), 1.0f)));
}

void SceneObject::SetPosition(Vec3 p) {
  if (!parent_) {
    localPosition_ = p;
    return;
  }
  localPosition_ = parent_->InverseTransformPoint(p);
}

glm::quat SceneObject::Rotation() const {
  return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

void SceneObject::SetRotation(glm::quat q) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  localRotation_ =
      parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : glm::normalize(q);
}

Vec3 SceneObject::EulerAngles() const {
  return EulerFromQuat(Rotation());
}
void SceneObject::SetEulerAngles(Vec3 degrees) {
  SetRotation(QuatFromEuler(degrees));
}

// Multiplies scales axis by axis and ignores rotation, so the skew a rotated child gets under an
// unevenly scaled parent does not show in the result.
Vec3 SceneObject::LossyScale() const {
  if (!parent_) return localScale_;
  const Vec3 p = parent_->LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec3 SceneObject::Forward() const {
  return FromGlm(Rotation() * glm::vec3(0, 0, 1));
}
Vec3 SceneObject::Up() const {
  return FromGlm(Rotation() * glm::vec3(0, 1, 0));
}
Vec3 SceneObject::Right() const {
  return FromGlm(Rotation() * glm::vec3(1, 0, 0));
}

void SceneObject::LookAt(Vec3 target, Vec3 up) {
  const glm::vec3 dir = ToGlm(target - Position());
  // A target within about 1e-6 units gives no direction; the rotation stays as it was.
  if (glm::dot(dir, dir) < 1e-12f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 u = ToGlm(up);
  // With up parallel to the view direction the cross product vanishes and could not be normalized,
  // so another axis stands in: y, or z when the view is itself nearly vertical.
  if (glm::length(glm::cross(u, f)) < 1e-6f)
    u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  // Local axes in world space: x = up × forward, y = forward × x, z = forward.
  const glm::vec3 x = glm::normalize(glm::cross(u, f));
  const glm::vec3 y = glm::cross(f, x);
  SetRotation(glm::quat_cast(glm::mat3(x, y, f)));
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  return FromGlm(glm::vec3(WorldMatrix() * glm::vec4(ToGlm(local), 1.0f)));
}

// Needs an invertible world matrix, so no axis may have scale 0 here or in a parent. SetPosition
// calls it on the parent.
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  return FromGlm(glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(ToGlm(world), 1.0f)));
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  // Registered as a Component pointer because Ref casts the stored void* back to Component before
  // the derived type.
  c.handle_ = HandleTable::Components().Register(&c);
  components_.push_back(std::move(component));
  ++scene_->componentsVersion_;
  c.OnAttach();
  // Comes last because in a started scene Enlist runs OnCreate at once, which may count on
  // OnAttach having run.
  if (auto* b = dynamic_cast<Behaviour*>(&c)) scene_->Enlist(*b);
  return c;
}

// Leaves the scene's behaviour list and routines alone; Scene::EndOfFrame clears those before
// calling this. The component is destroyed here, so the reference is dead on return.
void SceneObject::DetachComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&component](const auto& c) { return c.get() == &component; });
  if (it == components_.end()) return;
  component.OnDetach();
  HandleTable::Components().Unregister(component.handle_);
  components_.erase(it);
  ++scene_->componentsVersion_;
}

// Compares the exact class name, so a base class name does not match; among several, the one
// attached first is returned.
Component* SceneObject::GetComponentByName(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->TypeName() == typeName) return c.get();
  }
  return nullptr;
}

}  // namespace prank
