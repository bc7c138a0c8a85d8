// Behaviour: game code attached to a SceneObject. Hooks fire at creation, at level start, each
// frame and after each frame; routines and delayed calls started on a behaviour die with it.
#pragma once

#include <string>
#include <string_view>

#include "core/frame_routine.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_info.h"

namespace prank {

struct Services;

// The other party of a trigger or collision contact; valid only during the hook.
struct Contact {
  SceneObject* other = nullptr;
};

class Behaviour : public Component {
 public:
  virtual const TypeInfo& Type() const = 0;
  std::string_view TypeName() const override { return Type().name; }
  // "Name (ClassName)": how logs and warnings name a behaviour.
  std::string TextForm() const;

  // Fires once per behaviour of a loaded scene, before any OnLevelStart of that scene (a
  // behaviour added later gets it at once). Runs for inactive objects too.
  virtual void OnCreate() {}
  // Fires before the first frame (a behaviour added later: before its first Update).
  virtual void OnLevelStart() {}
  // Fires every frame while the object is active in the hierarchy.
  virtual void Update() {}
  // Fires every frame after all updates, routine steps and delayed calls, while active.
  virtual void LateUpdate() {}
  // Fires when a body enters a trigger volume of this object, or this object's trigger body
  // enters another's volume; other is the object on the far side.
  virtual void OnTriggerEnter(const Contact& /*contact*/) {}
  // Fires on the first frame two solid bodies touch.
  virtual void OnCollisionEnter(const Contact& /*contact*/) {}

  // Routines: the first step runs inside StartRoutine. They end when this behaviour is removed
  // or its object destroyed (end of frame) or deactivated (at once).
  RoutineHandle StartRoutine(RoutinePtr routine);
  void StopRoutine(RoutineHandle handle);
  bool IsRunning(RoutineHandle handle) const;
  // Builds the routine declared under name in this class's table with arg, and starts it.
  // An unknown name writes a log line and starts nothing.
  RoutineHandle StartRoutineByName(std::string_view name, float arg);
  // Runs this class's method of that name after seconds of game time; never cancelled, but
  // dropped if this behaviour is gone by then. An unknown name writes a log line.
  void CallLater(std::string_view name, float seconds);

  float DeltaTime() const;
  double Time() const;
  Services& GetServices() const;

 private:
  friend class Scene;
  bool created_ = false;
  bool levelStarted_ = false;
};

}  // namespace prank
