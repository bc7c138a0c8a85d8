#include "levels/level5_script.h"

#include "core/lerp_functions.h"
#include "flow/game_ui_script.h"
#include "levels/level_checks.h"
#include "levels/placement_staging.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"

namespace prank {

namespace {
// The bottle tips over one unit behind the plate and pours itself into it while it shrinks away.
const StagingRow kSauceRow{{-90, 0, 0}, std::nullopt,  false,    {0, 0, 1},
                           {0, 0, 0},   Vec3{1, 1, 1}, {0, 0, 0}};
// The two legs of the run, in the frame of the victim's mount.
constexpr Vec3 kFirstRunTarget{-2.56f, 0.599f, -2.6f};
constexpr Vec3 kSecondRunTarget{1.0f, 0.599f, -2.6f};
}  // namespace

void Level5Script::Describe(TypeBuilder<Level5Script>& t) {
  t.Field("sauce", &Level5Script::sauce,
          "the sauce bottle's copy at the food; inactive until placed, its first child carries an "
          "AnimDriver")
      .Field("sauceGlow", &Level5Script::sauceGlow,
             "the bottle's glow; switched off at the placement")
      .Field("food", &Level5Script::food,
             "the placement spot, the victim's food; switched off when the victim eats")
      .Field("foodGlow", &Level5Script::foodGlow, "the food's glow; switched off at the placement")
      .Field("sauceOnFood", &Level5Script::sauceOnFood,
             "the sauce lying on the food, shown 0.8 s after the placement until the victim eats")
      .Field("fire", &Level5Script::fire,
             "the fire effect, shown from the run until the prank button press")
      .Field("victimAnimator", &Level5Script::victimAnimator, "the victim's animation driver")
      .Field("victimEmoji", &Level5Script::victimEmoji, "the emoji bubble over the victim")
      .Field("playerEmoji", &Level5Script::playerEmoji, "the emoji bubble over the player")
      .Method("EnableSauceOnFood", &Level5Script::EnableSauceOnFood)
      .Method("StartEating", &Level5Script::StartEating)
      .Method("StartSurprise", &Level5Script::StartSurprise)
      .Method("StartRun", &Level5Script::StartRun)
      .Method("StartRun2", &Level5Script::StartRun2)
      .Method("ReturnToIdle", &Level5Script::ReturnToIdle)
      .Method("PrankButtonClick", &Level5Script::PrankButtonClick)
      .Method("ShowFinishMenu", &Level5Script::ShowFinishMenu)
      .Validate([](const Level5Script& s, std::vector<FieldProblem>& out) {
        RequireSet(s.sauce, "sauce", out);
        RequireSet(s.sauceGlow, "sauceGlow", out);
        RequireSet(s.food, "food", out);
        RequireSet(s.foodGlow, "foodGlow", out);
        RequireSet(s.sauceOnFood, "sauceOnFood", out);
        RequireSet(s.fire, "fire", out);
        RequireSet(s.victimAnimator, "victimAnimator", out);
        RequireCopyWithDriver(s.sauce, "sauce", out);
        RequireEmojiNames(s.victimEmoji, "victimEmoji",
                          {"think", "shocked", "overheat", "joytears"}, out);
        RequireEmojiNames(s.playerEmoji, "playerEmoji", {"tongue-eye"}, out);
      });
}

void Level5Script::PlaceEvent(const std::string& what, const std::string& where) {
  Log::Write("What = " + what + ", where = " + where);
  if (what != "Sauce" || where != "Food") return;
  SceneObject* copy = sauce.Get();
  SceneObject* spot = food.Get();
  if (!copy || !spot) return;
  StagePlacedCopy(*this, *copy, *spot, {sauceGlow.Get()}, kSauceRow);
  CallLater("EnableSauceOnFood", 0.8f);
  if (SceneObject* glow = foodGlow.Get()) glow->SetActive(false);
}

void Level5Script::EnableSauceOnFood() {
  if (SceneObject* s = sauceOnFood.Get()) s->SetActive(true);
  if (EmojisScript* e = victimEmoji.Get()) e->SetSpriteByName("think");
}

void Level5Script::VictimOnFinish() {
  Log::Write("Victim on finish");
  if (AnimDriver* a = victimAnimator.Get()) a->SetFloat("startpickup", 1.0f);
  CallLater("StartEating", 1.0f);
}

void Level5Script::StartEating() {
  if (AnimDriver* a = victimAnimator.Get()) a->SetFloat("starteat", 1.0f);
  if (SceneObject* f = food.Get()) f->SetActive(false);
  if (SceneObject* s = sauceOnFood.Get()) s->SetActive(false);
  CallLater("StartSurprise", 1.0f);
}

void Level5Script::StartSurprise() {
  if (EmojisScript* e = victimEmoji.Get()) e->SetSpriteByName("shocked");
  if (AnimDriver* a = victimAnimator.Get()) a->SetFloat("startsearching", 1.0f);
  CallLater("StartRun", 1.0f);
}

void Level5Script::StartRun() {
  if (SceneObject* f = fire.Get()) f->SetActive(true);
  AnimDriver* a = victimAnimator.Get();
  if (a) a->SetFloat("startrunhot", 1.0f);
  if (EmojisScript* e = victimEmoji.Get()) e->SetSpriteByName("overheat");
  if (a) {
    SceneObject& victim = a->Object();
    victim.SetLocalEulerAngles({0, -145, 0});
    StartRoutine(LerpFunctions::Move_Routine(victim, kFirstRunTarget, 2.0f));
  }
  CallLater("StartRun2", 2.3f);
}

void Level5Script::StartRun2() {
  if (AnimDriver* a = victimAnimator.Get()) {
    SceneObject& victim = a->Object();
    victim.SetLocalEulerAngles({0, 90, 0});
    StartRoutine(LerpFunctions::Move_Routine(victim, kSecondRunTarget, 2.0f));
  }
  CallLater("ReturnToIdle", 2.3f);
}

void Level5Script::ReturnToIdle() {
  if (AnimDriver* a = victimAnimator.Get()) {
    a->SetFloat("victimstartwalk", 0.0f);
    a->SetFloat("victimstopwalk", 0.0f);
    a->SetFloat("startpickup", 0.0f);
    a->SetFloat("finishidle", 1.0f);
  }
  if (GameUIScript* ui = GameUIScript::Instance()) ui->ShowPrankButton();
}

void Level5Script::PrankButtonClick() {
  if (EmojisScript* e = victimEmoji.Get()) e->SetSpriteByName("joytears");
  if (EmojisScript* e = playerEmoji.Get()) e->SetSpriteByName("tongue-eye");
  if (SceneObject* f = fire.Get()) f->SetActive(false);
  CallLater("ShowFinishMenu", 2.0f);
}

void Level5Script::ShowFinishMenu() {
  if (GameUIScript* ui = GameUIScript::Instance()) ui->ShowFinishUI();
}

}  // namespace prank
