#include "levels/level4_script.h"

#include "core/lerp_functions.h"
#include "flow/game_ui_script.h"
#include "levels/level_checks.h"
#include "levels/placement_staging.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"

namespace prank {

namespace {
// The bag tips over one unit behind the spot and sinks into it while it shrinks away.
const StagingRow kBallsRow{{-90, 0, 0}, std::nullopt,  false,    {0, 0, 1},
                           {0, 0, 0},   Vec3{1, 1, 1}, {0, 0, 0}};
}  // namespace

void Level4Script::Describe(TypeBuilder<Level4Script>& t) {
  t.Field("balls", &Level4Script::balls,
          "the bag of balls' copy at the spot; inactive until placed, its first child carries an "
          "AnimDriver")
      .Field("ballsGlow", &Level4Script::ballsGlow, "the bag's glow; switched off at the placement")
      .Field("place", &Level4Script::place, "the placement spot; switched off at the placement")
      .Field("placeGlow", &Level4Script::placeGlow,
             "the spot's glow, which the controller shows and hides; the level's steps leave it")
      .Field("dropBalls", &Level4Script::dropBalls,
             "the balls scattered over the floor, shown 0.8 s after the placement")
      .Field("victimAnimator", &Level4Script::victimAnimator, "the victim's animation driver")
      .Field("victimEmoji", &Level4Script::victimEmoji, "the emoji bubble over the victim")
      .Field("playerEmoji", &Level4Script::playerEmoji, "the emoji bubble over the player")
      .Method("EnableBallsParticle", &Level4Script::EnableBallsParticle)
      .Method("StartToFall", &Level4Script::StartToFall)
      .Method("PrankButtonClick", &Level4Script::PrankButtonClick)
      .Method("ShowFinishMenu", &Level4Script::ShowFinishMenu)
      .Validate([](const Level4Script& s, std::vector<FieldProblem>& out) {
        RequireSet(s.balls, "balls", out);
        RequireSet(s.ballsGlow, "ballsGlow", out);
        RequireSet(s.place, "place", out);
        RequireSet(s.placeGlow, "placeGlow", out);
        RequireSet(s.dropBalls, "dropBalls", out);
        RequireSet(s.victimAnimator, "victimAnimator", out);
        RequireCopyWithDriver(s.balls, "balls", out);
        RequireEmojiNames(s.victimEmoji, "victimEmoji", {"think", "screaming", "joytears"}, out);
        RequireEmojiNames(s.playerEmoji, "playerEmoji", {"tongue-eye"}, out);
      });
}

void Level4Script::PlaceEvent(const std::string& what, const std::string& where) {
  Log::Write("What = " + what + ", where = " + where);
  if (what != "Balls" || where != "Place") return;
  SceneObject* copy = balls.Get();
  SceneObject* spot = place.Get();
  if (!copy || !spot) return;
  StagePlacedCopy(*this, *copy, *spot, {ballsGlow.Get()}, kBallsRow);
  CallLater("EnableBallsParticle", 0.8f);
  spot->SetActive(false);
}

void Level4Script::EnableBallsParticle() {
  if (SceneObject* scattered = dropBalls.Get()) scattered->SetActive(true);
  if (EmojisScript* e = victimEmoji.Get()) e->SetSpriteByName("think");
}

void Level4Script::VictimOnFinish() {
  Log::Write("Victim on finish");
  if (EmojisScript* e = victimEmoji.Get()) e->SetSpriteByName("screaming");
  AnimDriver* a = victimAnimator.Get();
  if (a) {
    SceneObject& victim = a->Object();
    StartRoutine(
        LerpFunctions::Walking(victim, victim.LocalPosition() + Vec3{0, 0, -1.5f}, 1.0f, 0.6f));
    a->SetFloat("startslide", 1.0f);
  }
  CallLater("StartToFall", 1.1f);
}

void Level4Script::StartToFall() {
  if (AnimDriver* a = victimAnimator.Get()) a->SetFloat("startfallafterslide", 1.0f);
  if (GameUIScript* ui = GameUIScript::Instance()) ui->ShowPrankButton();
}

void Level4Script::PrankButtonClick() {
  if (EmojisScript* e = victimEmoji.Get()) e->SetSpriteByName("joytears");
  if (EmojisScript* e = playerEmoji.Get()) e->SetSpriteByName("tongue-eye");
  CallLater("ShowFinishMenu", 2.0f);
}

void Level4Script::ShowFinishMenu() {
  if (GameUIScript* ui = GameUIScript::Instance()) ui->ShowFinishUI();
}

}  // namespace prank
