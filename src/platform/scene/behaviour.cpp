/*
 * Passes a behaviour's requests for routines, delayed calls, clock values and services on to the
 * scene of its owning object, so the behaviour must be attached before it makes them. The by-name
 * calls first look the name up in the class table behind Type(); a miss is logged and nothing
 * reaches the scene.
 */
#include "platform/scene/behaviour.h"

#include "platform/scene/scene.h"
#include "platform/services/log.h"

namespace prank {

std::string Behaviour::TextForm() const {
  return Object().Name() + " (" + std::string(TypeName()) + ")";
}

RoutineHandle Behaviour::StartRoutine(RoutinePtr routine) {
  return GetScene().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  GetScene().Routines().Stop(handle);
}

bool Behaviour::IsRunning(RoutineHandle handle) const {
  return GetScene().Routines().IsRunning(handle);
}

RoutineHandle Behaviour::StartRoutineByName(std::string_view name, float arg) {
  const RoutineInfo* info = Type().FindRoutine(name);
  if (!info) {
    Log::Write("SCENE: " + TextForm() + " has no routine named \"" + std::string(name) +
               "\"; nothing started");
    return {};
  }
  return StartRoutine(info->build(*this, arg));
}

void Behaviour::CallLater(std::string_view name, float seconds) {
  const MethodInfo* info = Type().FindMethod(name);
  if (!info) {
    Log::Write("SCENE: " + TextForm() + " has no method named \"" + std::string(name) +
               "\"; call dropped");
    return;
  }
  // The scene keeps the address of this table entry until the call is due, so the class table must
  // outlive the delay.
  GetScene().CallLater(*this, *info, seconds);
}

float Behaviour::DeltaTime() const {
  return GetScene().Clock().deltaTime;
}
double Behaviour::Time() const {
  return GetScene().Clock().gameTime;
}
Services& Behaviour::GetServices() const {
  return GetScene().GetServices();
}

}  // namespace prank
