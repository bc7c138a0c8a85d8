/*
 * Hides the horn in the fridge and later springs it on the victim. PlaceEvent shrinks the horn
 * away and closes the door; OpenDoor has to undo both, so it sets the horn's position, scale and
 * angles outright before it swings the door open. VictimOnFinish leads to OpenDoor and then
 * EnablePrankButton through Later, which takes the step's name as registered in Describe. The
 * horn's own animation runs from OpenDoor until the button press.
 */
#include "levels/level11_script.h"

#include "levels/level_checks.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"

namespace prank {

namespace {
// The horn comes in from beside the fridge at half its size and shrinks away into it.
const StagingRow kStaging{.childAngles = {-90, 0, 0},
                          .copyAngles = std::nullopt,
                          .copyAnglesAfterPosition = false,
                          .startOffset = {1.5f, 1.8f, -1},
                          .endOffset = {-1, 1.8f, -1},
                          .startScale = Vec3{0.5f, 0.5f, 0.5f},
                          .endScale = {0, 0, 0}};
}  // namespace

void Level11Script::Describe(TypeBuilder<Level11Script>& t) {
  using L = Level11Script;
  t.Field("horn", &L::horn,
          "the horn's copy, inactive until the placement; its first child carries an AnimDriver",
          Required, CopyWithDriver)
      .Field("hornGlow", &L::hornGlow, "the horn's glow; deactivated at the placement", Required)
      .Field("fridge", &L::fridge, "the placement spot", Required)
      .Field("fridgeGlow", &L::fridgeGlow,
             "the fridge's glow; deactivated at the end of the staging", Required)
      .Field("fridgeDoor", &L::fridgeDoor,
             "the fridge door, swung about its local y axis, its pivot at its hinge edge", Required)
      .Field("notes", &L::notes, "the sound notes effect, inactive until OpenDoor", Required)
      .Field("victimAnimator", &L::victimAnimator, "the victim's animation driver", Required)
      .Field("hornAnimator", &L::hornAnimator,
             "the horn's own animation; enabled at OpenDoor, disabled at the prank button press",
             Required)
      .Field("victimEmoji", &L::victimEmoji, "the emoji bubble over the victim",
             ShowsEmojis{kVictimLaughs})
      .Field("playerEmoji", &L::playerEmoji, "the emoji bubble over the player",
             ShowsEmojis{kPlayerTeases})
      .Method("OpenDoor", &L::OpenDoor)
      .Method("EnablePrankButton", &L::EnablePrankButton)
      .Method("PrankButtonClick", &L::PrankButtonClick)
      .Method("ShowFinishMenu", &L::ShowFinishMenu);
}

void Level11Script::PlaceEvent(const std::string& what, const std::string& where) {
  // Any pair other than the horn on the fridge changes nothing, so the door does not move either.
  if (!IsPlacement(what, where, "Horn", "Fridge")) return;
  Stage(horn, fridge, {hornGlow}, kStaging);
  Deactivate(fridgeGlow);
  // The door swings shut on the horn: 320 to 360 degrees, a 40 degree swing.
  SetLocalAngles(fridgeDoor, {0, 320, 0});
  Turn(fridgeDoor, {0, 360, 0}, 1.0f, 0.05f);
}

void Level11Script::VictimOnFinish() {
  // Sets the speed before the pickup starts, so the reaction does not depend on a speed set
  // earlier.
  SetSpeed(victimAnimator, 1.0f);
  Log::Write("Victim on finish");
  SetFloat(victimAnimator, "startpickup", 1.0f);
  Later("OpenDoor", 0.5f);
}

void Level11Script::OpenDoor() {
  // The horn's fixed pose inside the open fridge, not an offset from the spot.
  SetLocalPosition(horn, {-2.57f, 2.43f, 4.54f});
  // The staging left the horn shrunk to 0 on all axes; without a new scale it would stay invisible
  // behind the open door.
  SetLocalScale(horn, {0.3f, 0.3f, 0.3f});
  SetLocalAngles(horn, {94, -83, 2});
  // 0 is the pose the door closed at (360): it swings open from there with no jump.
  SetLocalAngles(fridgeDoor, {0, 0, 0});
  // Opens twice as far as it closed, and the other way: closing raised the y angle by 40 degrees,
  // from 320 to 360, while this lowers it by 80, from 0 to -80.
  Turn(fridgeDoor, {0, -80, 0}, 0.5f, 0.05f);
  SetEnabled(hornAnimator, true);
  Activate(notes);
  SetBool(victimAnimator, "defeat", true);
  Later("EnablePrankButton", 2.0f);
}

// A step of its own so that Later can call it by name, 2.5 s after VictimOnFinish: 0.5 to OpenDoor
// and 2.0 more.
void Level11Script::EnablePrankButton() {
  ShowPrankButton();
}

void Level11Script::PrankButtonClick() {
  SetFloat(victimAnimator, "justaprankbutton", 1.0f);
  // Ends what OpenDoor enabled; the horn object itself stays in view.
  SetEnabled(hornAnimator, false);
  ClosingEmojis(playerEmoji, victimEmoji);
  Later("ShowFinishMenu", 2.0f);
}

}  // namespace prank
