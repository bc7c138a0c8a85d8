/*
 * Makes the victim slip on spilled balls, in two short chains. PlaceEvent stages the bag, and
 * EnableBallsParticle then shows the scattered balls, which are a separate object from the bag.
 * VictimOnFinish starts the slide, and StartToFall ends it and brings in the prank button. Both
 * chains go through Later by the names registered in Describe.
 */
#include "levels/level4_script.h"

#include "levels/level_checks.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"

namespace prank {

namespace {
// The bag tips over one unit behind the spot and sinks into it while it shrinks away.
const StagingRow& kStaging = kTipOverAndSinkIn;
}  // namespace

void Level4Script::Describe(TypeBuilder<Level4Script>& t) {
  using L = Level4Script;
  t.Field("balls", &L::balls,
          "the bag of balls' copy at the spot; inactive until placed, its first child carries an "
          "AnimDriver",
          Required, CopyWithDriver)
      .Field("ballsGlow", &L::ballsGlow, "the bag's glow; switched off at the placement", Required)
      .Field("place", &L::place, "the placement spot; switched off whole at the placement",
             Required)
      .Field("placeGlow", &L::placeGlow,
             "the spot's glow, which the controller shows and hides; the level's steps leave it")
      .Field("dropBalls", &L::dropBalls,
             "the balls scattered over the floor, shown 0.8 s after the placement", Required)
      .Field("victimAnimator", &L::victimAnimator, "the victim's animation driver", Required)
      .Field("victimEmoji", &L::victimEmoji, "the emoji bubble over the victim",
             ShowsEmojis{"think", "screaming", kVictimLaughs})
      .Field("playerEmoji", &L::playerEmoji, "the emoji bubble over the player",
             ShowsEmojis{kPlayerTeases})
      .Method("EnableBallsParticle", &L::EnableBallsParticle)
      .Method("StartToFall", &L::StartToFall)
      .Method("PrankButtonClick", &L::PrankButtonClick)
      .Method("ShowFinishMenu", &L::ShowFinishMenu);
}

void Level4Script::PlaceEvent(const std::string& what, const std::string& where) {
  // Without the bag or the spot the whole step is dropped, so the scattered balls are not booked
  // either.
  if (!IsPlacement(what, where, "Balls", "Place") || !balls || !place) return;
  Stage(balls, place, {ballsGlow}, kStaging);
  Later("EnableBallsParticle", 0.8f);
  // Last, because Stage above still takes the spot as its target.
  Deactivate(place);
}

void Level4Script::EnableBallsParticle() {
  Activate(dropBalls);
  Show(victimEmoji, "think");
}

void Level4Script::VictimOnFinish() {
  Log::Write("Victim on finish");
  Show(victimEmoji, "screaming");
  const Ref<SceneObject> victim = ObjectOf(victimAnimator);
  // The goal is worked out from where the victim stands now, so the slide is 1.5 units long from
  // any stopping point: a local z of 2.0 becomes 0.5.
  Walk(victim, LocalPositionOf(victim) + Vec3{0, 0, -1.5f}, 1.0f, 0.6f);
  SetFloat(victimAnimator, "startslide", 1.0f);
  // The slide takes 1.0 s, so the fall begins 0.1 s after it has ended.
  Later("StartToFall", 1.1f);
}

void Level4Script::StartToFall() {
  SetFloat(victimAnimator, "startfallafterslide", 1.0f);
  ShowPrankButton();
}

// The balls and the fallen victim are left as they are; only the bubbles change before the finish
// menu comes 2 s later.
void Level4Script::PrankButtonClick() {
  ClosingEmojis(playerEmoji, victimEmoji);
  Later("ShowFinishMenu", 2.0f);
}

}  // namespace prank
