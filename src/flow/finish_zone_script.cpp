/*
 * Passes the entry of an object tagged "Player" to the controller, which ignores it once the
 * prankster has been spotted.
 */
#include "flow/finish_zone_script.h"

#include "flow/controller_script.h"

namespace prank {

void FinishZoneScript::Describe(TypeBuilder<FinishZoneScript>& /*t*/) {}

void FinishZoneScript::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || contact.other->Tag() != "Player") return;
  if (ControllerScript* controller = ControllerScript::Instance()) {
    controller->PlayerStayOnFinishZone();
  }
}

}  // namespace prank
