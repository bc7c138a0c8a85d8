// Component: anything attached to a SceneObject (a behaviour, a collider, a widget, a mesh view).
// The object owns its components; Refs to a component resolve to none once it is gone.
#pragma once

#include <string_view>

#include "platform/scene/handle.h"

namespace prank {

class SceneObject;
class Scene;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The class name, as scene files and the "Name (ClassName)" text form write it.
  virtual std::string_view TypeName() const = 0;

  SceneObject& Object() const { return *owner_; }
  Scene& GetScene() const;
  HandleTable::Id HandleId() const { return handle_; }
  // Scene::RemoveComponent was asked for; the component goes away at the end of the frame.
  bool RemovalPending() const { return removalPending_; }

  // Fires once the component is attached to its object (its scene is known).
  virtual void OnAttach() {}
  // Fires just before the component is destroyed with its object or removed from it.
  virtual void OnDetach() {}

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* owner_ = nullptr;
  bool removalPending_ = false;
  HandleTable::Id handle_;
};

}  // namespace prank
