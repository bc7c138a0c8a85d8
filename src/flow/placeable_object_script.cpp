/*
 * Turns the player's touch into a placement. Both contact callbacks let only an object tagged
 * Player through to TryPlace, which compares the held name with the awaited one, gives feedback,
 * empties the hand and tells the controller. Once the hand is empty it no longer matches, so a
 * trigger and a collision from the same touch place the item once.
 */
#include "flow/placeable_object_script.h"

#include "flow/controller_script.h"
#include "flow/feedback.h"
#include "flow/player_script.h"
#include "platform/services/log.h"
#include "presentation/camera_script.h"

namespace prank {

void PlaceableObjectScript::Describe(TypeBuilder<PlaceableObjectScript>& t) {
  t.Field("whatImWaitingFor", &PlaceableObjectScript::whatImWaitingFor,
          "item name this spot accepts from the prankster's hand; never empty")
      .Validate([](const PlaceableObjectScript& s, std::vector<FieldProblem>& out) {
        if (s.whatImWaitingFor.empty()) {
          out.push_back({"whatImWaitingFor",
                         "is empty; an empty name would match the empty hand, so the spot must "
                         "name the item it waits for"});
        }
      });
}

void PlaceableObjectScript::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || contact.other->Tag() != "Player") return;
  Log::WriteParts({"Игрок коснулся объекта, который ждёт ", whatImWaitingFor});
  TryPlace();
}

void PlaceableObjectScript::OnCollisionEnter(const Contact& contact) {
  if (!contact.other || contact.other->Tag() != "Player") return;
  TryPlace();
}

void PlaceableObjectScript::TryPlace() {
  PlayerScript* player = PlayerScript::Instance();
  // An empty hand never matches, even on a spot whose name was left out.
  if (!player || whatImWaitingFor.empty() || player->whatInMyHand != whatImWaitingFor) return;
  HapticIfEnabled(GetServices(), HapticImpulse::Medium);
  if (CameraScript* camera = CameraScript::Instance()) camera->PlayPlaceSound();
  // Emptied before the controller is told, so whatever PlaceEvent sets off already finds the hand
  // free.
  player->whatInMyHand.clear();
  if (ControllerScript* controller = ControllerScript::Instance()) {
    controller->PlaceEvent(whatImWaitingFor, Object().Name());
  }
}

}  // namespace prank
