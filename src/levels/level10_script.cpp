/*
 * Runs the salt prank as timed steps linked by name through Later. PlaceEvent stages the salt on
 * the coffee; VictimOnFinish starts the victim's chain, which runs through StartEating,
 * StartSurprise and StartSearching to ReturnToIdle, where the prank button appears. The press then
 * books the finish menu. Each name given to Later is also registered as a method in Describe, so a
 * step must be renamed in both places.
 */
#include "levels/level10_script.h"

#include "levels/level_checks.h"
#include "platform/anim/particle_emitter.h"
#include "presentation/emojis_script.h"

namespace prank {

namespace {
// The salt tips over one unit behind the cup and sinks into it while it shrinks away.
const StagingRow& kStaging = kTipOverAndSinkIn;
}  // namespace

void Level10Script::Describe(TypeBuilder<Level10Script>& t) {
  using L = Level10Script;
  t.Field("salt", &L::salt,
          "the salt's copy, inactive until the placement; its first child carries an AnimDriver",
          Required, CopyWithDriver)
      .Field("saltGlow", &L::saltGlow, "the salt's glow; deactivated at the placement", Required)
      .Field("coffee", &L::coffee,
             "the placement spot, the victim's coffee; deactivated when the victim drinks",
             Required)
      .Field("coffeeGlow", &L::coffeeGlow,
             "the coffee's glow; deactivated at the end of the staging", Required)
      .Field("spit", &L::spit,
             "the spitting effect, a ParticleEmitter; inactive until StartSurprise, it stops "
             "spraying at StartSearching",
             Required)
      .Field("victimAnimator", &L::victimAnimator,
             "the victim's animation driver; its object's parent is the mount the level turns",
             Required)
      .Field("victimEmoji", &L::victimEmoji, "the emoji bubble over the victim",
             ShowsEmojis{"think", "shocked", kVictimLaughs})
      .Field("playerEmoji", &L::playerEmoji, "the emoji bubble over the player",
             ShowsEmojis{kPlayerTeases})
      .Method("StartEating", &L::StartEating)
      .Method("StartSurprise", &L::StartSurprise)
      .Method("StartSearching", &L::StartSearching)
      .Method("ReturnToIdle", &L::ReturnToIdle)
      .Method("PrankButtonClick", &L::PrankButtonClick)
      .Method("ShowFinishMenu", &L::ShowFinishMenu)
      .Validate([](const L& l, std::vector<FieldProblem>& out) {
        // An unset victimAnimator is passed over here, as the field is already Required; this
        // reports one that is set but has no parent, which ReturnToIdle needs for its turn.
        if (l.victimAnimator && !ParentOf(ObjectOf(l.victimAnimator))) {
          out.push_back({"victimAnimator", "its object needs a parent: the mount the level turns"});
        }
        if (l.spit && !l.spit->GetComponent<ParticleEmitter>()) {
          out.push_back(
              {"spit", "must carry a ParticleEmitter: the spray that stops at the search"});
        }
      });
}

void Level10Script::PlaceEvent(const std::string& what, const std::string& where) {
  if (!IsPlacement(what, where, "Salt", "Coffee")) return;
  Stage(salt, coffee, {saltGlow}, kStaging);
  // Only the glow goes now. The coffee itself stays until StartEating, because the victim has yet
  // to drink it.
  Deactivate(coffeeGlow);
}

void Level10Script::VictimOnFinish() {
  Show(victimEmoji, "think");
  SetFloat(victimAnimator, "startpickup", 1.0f);
  Later("StartEating", 1.0f);
}

void Level10Script::StartEating() {
  SetFloat(victimAnimator, "starteat", 1.0f);
  Deactivate(coffee);
  Later("StartSurprise", 1.0f);
}

void Level10Script::StartSurprise() {
  Activate(spit);
  Later("StartSearching", 1.1f);
}

void Level10Script::StartSearching() {
  // The spray ends with the spit; the drops still in the air fall and fade.
  if (SceneObject* effect = spit.Get()) {
    // Only the emission stops; the object stays active so that the drops already out can finish.
    // Without a spit object or an emitter this is skipped, and the rest of the step still runs.
    if (auto* spray = effect->GetComponent<ParticleEmitter>()) spray->emitting = false;
  }
  Show(victimEmoji, "shocked");
  SetFloat(victimAnimator, "startsearching", 1.0f);
  Later("ReturnToIdle", 2.0f);
}

// Runs 5.1 s after VictimOnFinish: 1.0 + 1.0 + 1.1 + 2.0.
void Level10Script::ReturnToIdle() {
  SetFloat(victimAnimator, "victimstartwalk", 0.0f);
  SetFloat(victimAnimator, "victimstopwalk", 0.0f);
  // Takes back the 1 set in VictimOnFinish; starteat and startsearching keep theirs.
  SetFloat(victimAnimator, "startpickup", 0.0f);
  SetFloat(victimAnimator, "finishidle", 1.0f);
  // Turns the mount, not the animated object itself. The button is asked for straight after, with
  // no Later in between.
  Turn(ParentOf(ObjectOf(victimAnimator)), {0, 150, 0}, 1.0f, 0.05f);
  ShowPrankButton();
}

void Level10Script::PrankButtonClick() {
  ClosingEmojis(playerEmoji, victimEmoji);
  Later("ShowFinishMenu", 2.0f);
}

}  // namespace prank
