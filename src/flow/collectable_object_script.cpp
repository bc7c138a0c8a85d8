#include "flow/collectable_object_script.h"

#include "flow/controller_script.h"
#include "flow/feedback.h"
#include "platform/physics/collider.h"
#include "presentation/camera_script.h"

namespace prank {

void CollectableObjectScript::Describe(TypeBuilder<CollectableObjectScript>& t) {
  t.Field("myName", &CollectableObjectScript::myName,
          "item name this pick-up reports to the controller when the prankster touches it");
}

void CollectableObjectScript::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || contact.other->Tag() != "Player") return;
  ControllerScript* controller = ControllerScript::Instance();
  // After the victim has seen the prankster the item stays where it is, silent.
  if (controller && controller->Spotted()) return;
  HapticIfEnabled(GetServices(), HapticImpulse::Light);
  if (CameraScript* camera = CameraScript::Instance()) camera->PlayTakeSound();
  if (controller) controller->CollectEvent(myName);
  // Each item reports once: its trigger volume goes quiet.
  for (const auto& component : Object().Components()) {
    if (auto* collider = dynamic_cast<Collider*>(component.get());
        collider && collider->isTrigger) {
      collider->SetEnabled(false);
    }
  }
}

}  // namespace prank
