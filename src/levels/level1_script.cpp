/*
 * Plays the ringing phone prank. Placement puts the phone over the lamp, the start-prank press
 * shows the notes, and the victim's arrival starts a search that turns to defeat after 3 seconds
 * and brings in the prank button. The press on that button hides the notes, moves the phone off
 * and books the finish menu.
 */
#include "levels/level1_script.h"

#include "levels/level_checks.h"
#include "presentation/emojis_script.h"
#include "tween/lerp_functions.h"

namespace prank {

void Level1Script::Describe(TypeBuilder<Level1Script>& t) {
  using L = Level1Script;
  t.Field("phone", &L::phone,
          "the phone's copy that shows up over the lamp; inactive until placed, its first child "
          "carries an AnimDriver",
          Required, CopyWithDriver)
      .Field("lamp", &L::lamp, "the placement spot; only its world position is read", Required)
      .Field("phoneNotes", &L::phoneNotes,
             "effect object at the phone, shown from the start-prank press until the prank button "
             "press",
             Required)
      .Field("victimAnimator", &L::victimAnimator, "the victim's animation driver", Required)
      .Field("victrimEmoji", &L::victrimEmoji, "the emoji bubble over the victim",
             ShowsEmojis{"think", "astonished", kVictimLaughs})
      .Field("playerEmoji", &L::playerEmoji, "the emoji bubble over the player",
             ShowsEmojis{kPlayerTeases})
      .Field("rightHand", &L::rightHand, "a scene reference the level's steps do not read")
      .Method("StartPrankClick", &L::StartPrankClick)
      .Method("VictimStartDefeat", &L::VictimStartDefeat)
      .Method("PrankButtonClick", &L::PrankButtonClick)
      .Method("ShowFinishMenu", &L::ShowFinishMenu);
}

// Level 1 stages its phone in world space, unlike the shared staging row.
void Level1Script::PlaceEvent(const std::string& what, const std::string& where) {
  // The lamp and phone are tested here because their positions and scale are read directly below.
  if (!IsPlacement(what, where, "Phone", "Lamp") || !phone || !lamp) return;
  Activate(phone);
  StillCopy(phone, {0, 0, 0});
  // The phone starts 4.2 above the lamp and sinks to 3.2 in one second: with the lamp at height 1
  // it goes from 5.2 to 4.2.
  SetWorldPosition(phone, WorldPositionOf(lamp) + Vec3{0, 4.2f, 0});
  MoveWorld(phone, WorldPositionOf(lamp) + Vec3{0, 3.2f, 0}, 1.0f);
  // The target is half the scale the phone has now, so one set up at 0.8 ends at 0.4.
  Scale(phone, LocalScaleOf(phone) * 0.5f, 1.0f, 0.01f);
  SetLocalAngles(phone, {0, 22, 0});
}

void Level1Script::StartPrankClick() {
  Activate(phoneNotes);
}

void Level1Script::VictimOnFinish() {
  SetSpeed(victimAnimator, 1.0f);
  Show(victrimEmoji, "think");
  SetFloat(victimAnimator, "victimsearching", 1.0f);
  Later("VictimStartDefeat", 3.0f);
}

void Level1Script::VictimStartDefeat() {
  Show(victrimEmoji, "astonished");
  SetFloat(victimAnimator, "victimdefeat", 1.0f);
  ShowPrankButton();
}

void Level1Script::PrankButtonClick() {
  Deactivate(phoneNotes);
  // The move is relative to where the phone is at the press, while the scale below is an absolute
  // target. From rest over a lamp at the origin, {0, 3.2, 0}, it ends at {-0.3, 2.7, -2}.
  MoveWorldBy(phone, {-0.3f, -0.5f, -2.0f}, 1.0f);
  Scale(phone, {1, 1, 1}, 1.0f, 0.01f);
  ClosingEmojis(playerEmoji, victrimEmoji);
  SetFloat(victimAnimator, "victimjustaprankbutton", 1.0f);
  Later("ShowFinishMenu", 4.0f);
}

}  // namespace prank
