/*
 * Plays level 8 from a button press, with the glue staged beforehand by PlaceEvent. OnLevelStart
 * sets the view cone pulsing. StartPrankButtonClick books WakeUp for 2.0 s later, which books Fall
 * after 1.5 s, which books EnableUI after another 2.0 s. PrankButtonClick shows the closing emojis
 * and books the finish menu.
 */
#include "levels/level8_script.h"

#include "levels/level_checks.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"
#include "victim/field_of_view.h"

namespace prank {

namespace {
// The glue drops into the spot from 1 unit above while shrinking from 0.6 to nothing.
const StagingRow& kStaging = kDropInAndShrink;
}  // namespace

void Level8Script::Describe(TypeBuilder<Level8Script>& t) {
  using L = Level8Script;
  // Later looks steps up by the names registered with Method, so a step missing from this table
  // could not be reached by its string.
  t.Field("glue", &L::glue,
          "the glue's copy at the spot; inactive until placed, its first child carries an "
          "AnimDriver",
          Required, CopyWithDriver)
      .Field("glueGlow", &L::glueGlow, "the glue's glow; switched off at the placement", Required)
      .Field("place", &L::place, "the placement spot; its local position is read", Required)
      .Field("placeGlow", &L::placeGlow, "the spot's glow; switched off at the end of the staging",
             Required)
      .Field("glueParticle", &L::glueParticle, "the spread glue, shown from the placement on",
             Required)
      .Field("zzz", &L::zzz, "the sleep effect over the victim, on until the victim wakes",
             Required)
      .Field("victimAnimator", &L::victimAnimator, "the victim's animation driver", Required)
      .Field("victimEmoji", &L::victimEmoji, "the emoji bubble over the victim",
             ShowsEmojis{"astonished", kVictimLaughs})
      .Field("playerEmoji", &L::playerEmoji, "the emoji bubble over the player",
             ShowsEmojis{kPlayerTeases})
      .Field("fowScript", &L::fowScript, "the victim's view cone, whose reach pulses from 0 to 5.5",
             Required)
      .Method("StartPrankButtonClick", &L::StartPrankButtonClick)
      .Method("WakeUp", &L::WakeUp)
      .Method("Fall", &L::Fall)
      .Method("EnableUI", &L::EnableUI)
      .Method("PrankButtonClick", &L::PrankButtonClick)
      .Method("ShowFinishMenu", &L::ShowFinishMenu);
}

void Level8Script::OnLevelStart() {
  if (FieldOfView* cone = fowScript.Get()) cone->EnableDynamicRadius(0.0f, 5.5f);
}

void Level8Script::PlaceEvent(const std::string& what, const std::string& where) {
  // IsPlacement comes first so that the log line is written in any case. The tests on glue and
  // place then stop the whole placement, so the spot's glow does not go off and the spread glue
  // does not appear with nothing staged.
  if (!IsPlacement(what, where, "Glue", "Place") || !glue || !place) return;
  Stage(glue, place, {glueGlow}, kStaging);
  Deactivate(placeGlow);
  // The staged copy shrinks to nothing, so this separate object is what remains to be seen of the
  // glue.
  Activate(glueParticle);
}

void Level8Script::VictimOnFinish() {
  Log::Write("Victim on finish");
}

void Level8Script::StartPrankButtonClick() {
  Later("WakeUp", 2.0f);
}

void Level8Script::WakeUp() {
  // The sleep effect goes in the same step that starts the waking animation, 2.0 s after the
  // press, so the victim sleeps on until then.
  Deactivate(zzz);
  SetFloat(victimAnimator, "startwakeup", 1.0f);
  Later("Fall", 1.5f);
}

void Level8Script::Fall() {
  Show(victimEmoji, "astonished");
  SetBool(victimAnimator, "fall", true);
  Later("EnableUI", 2.0f);
}

void Level8Script::EnableUI() {
  // This one call is a step of its own because Later needs a method in the level's table, and
  // ShowPrankButton is not registered there.
  ShowPrankButton();
}

void Level8Script::PrankButtonClick() {
  ClosingEmojis(playerEmoji, victimEmoji);
  Later("ShowFinishMenu", 2.0f);
}

}  // namespace prank
