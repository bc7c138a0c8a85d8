/*
 * Plays level 7, where the scare hangs on a button press and not on the victim's arrival. OnCreate
 * sets the view cone pulsing and PlaceEvent stages the CD. StartPrankButtonClick then begins a
 * chain in which each step books the next by name: WakeUp after 2.0 s, StartSearching 1.5 s later,
 * StartDefeat 1.5 s after that. The prank button therefore appears 5.0 s after the press, and
 * PrankButtonClick leads to the finish menu.
 */
#include "levels/level7_script.h"

#include "levels/level_checks.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"
#include "victim/field_of_view.h"

namespace prank {

namespace {

// The CD drops into the player from 1 above while it shrinks to nothing.
const StagingRow& kStaging = kDropInAndShrink;

// The sleeper's cone reaches between these, from short (safe) to long.
constexpr float kShortReach = 1.0f;
constexpr float kLongReach = 7.0f;

}  // namespace

void Level7Script::Describe(TypeBuilder<Level7Script>& t) {
  using L = Level7Script;
  // The names given to Method are the ones Later looks up, so WakeUp, StartSearching, StartDefeat
  // and ShowFinishMenu must match the strings used in the steps below.
  t.Field("cd", &L::cd,
          "the CD's copy, inactive until placed; its first child carries an AnimDriver", Required,
          CopyWithDriver)
      .Field("cdGlow", &L::cdGlow, "the CD's glow; switched off at the placement", Required)
      .Field("place", &L::place, "the placement spot, the player the CD goes into", Required)
      .Field("placeGlow", &L::placeGlow, "the spot's glow; switched off at the end of the staging",
             Required)
      .Field("notes", &L::notes,
             "the music notes effect, inactive until the start-prank press, then on to the end",
             Required)
      .Field("zzz", &L::zzz, "the sleep effect over the victim, on until the victim wakes up",
             Required)
      .Field("victimAnimator", &L::victimAnimator, "the victim's animation driver", Required)
      .Field("victimEmoji", &L::victimEmoji, "the emoji bubble over the victim",
             ShowsEmojis{kVictimLaughs})
      .Field("playerEmoji", &L::playerEmoji, "the emoji bubble over the player",
             ShowsEmojis{kPlayerTeases})
      .Field("fowScript", &L::fowScript, "the victim's view cone, whose reach pulses", Required)
      .Method("StartPrankButtonClick", &L::StartPrankButtonClick)
      .Method("PrankButtonClick", &L::PrankButtonClick)
      .Method("WakeUp", &L::WakeUp)
      .Method("StartSearching", &L::StartSearching)
      .Method("StartDefeat", &L::StartDefeat)
      .Method("ShowFinishMenu", &L::ShowFinishMenu);
}

void Level7Script::OnCreate() {
  RegisterSelf();
  if (FieldOfView* cone = fowScript.Get()) cone->EnableDynamicRadius(kShortReach, kLongReach);
}

void Level7Script::PlaceEvent(const std::string& what, const std::string& where) {
  // IsPlacement writes its log line even for a pair that does not match, so a rejected placement
  // still shows in the log.
  if (!IsPlacement(what, where, "CD", "Place")) return;
  Stage(cd, place, {cdGlow}, kStaging);
  Deactivate(placeGlow);
}

void Level7Script::StartPrankButtonClick() {
  // No step here switches the notes off again, so they play on through the waking, the search and
  // the finish.
  Activate(notes);
  Later("WakeUp", 2.0f);
}

void Level7Script::WakeUp() {
  SetFloat(victimAnimator, "startwakeup", 1.0f);
  Deactivate(zzz);
  Later("StartSearching", 1.5f);
}

void Level7Script::StartSearching() {
  SetFloat(victimAnimator, "startsearch", 1.0f);
  Later("StartDefeat", 1.5f);
}

void Level7Script::StartDefeat() {
  SetFloat(victimAnimator, "stop_prank", 1.0f);
  ShowPrankButton();
}

void Level7Script::VictimOnFinish() {
  // The arrival moves nothing on in this level; the timeline starts from StartPrankButtonClick.
  Log::Write("Victim on finish");
}

void Level7Script::PrankButtonClick() {
  Show(victimEmoji, kVictimLaughs);
  Show(playerEmoji, kPlayerTeases);
  // Raised only at the press, so the victim stays in the pose that stop_prank led to for as long
  // as the player waits.
  SetBool(victimAnimator, "victory", true);
  Later("ShowFinishMenu", 2.0f);
}

}  // namespace prank
