#include "levels/level1_script.h"

#include "core/lerp_functions.h"
#include "flow/game_ui_script.h"
#include "levels/level_checks.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"

namespace prank {

void Level1Script::Describe(TypeBuilder<Level1Script>& t) {
  t.Field("phone", &Level1Script::phone,
          "the phone's copy that shows up over the lamp; inactive until placed, its first child "
          "carries an AnimDriver")
      .Field("lamp", &Level1Script::lamp, "the placement spot; only its world position is read")
      .Field("phoneNotes", &Level1Script::phoneNotes,
             "effect object at the phone, shown from the start-prank press until the prank button "
             "press")
      .Field("victimAnimator", &Level1Script::victimAnimator, "the victim's animation driver")
      .Field("victrimEmoji", &Level1Script::victrimEmoji, "the emoji bubble over the victim")
      .Field("playerEmoji", &Level1Script::playerEmoji, "the emoji bubble over the player")
      .Field("rightHand", &Level1Script::rightHand,
             "a scene reference the level's steps do not read")
      .Method("StartPrankClick", &Level1Script::StartPrankClick)
      .Method("VictimStartDefeat", &Level1Script::VictimStartDefeat)
      .Method("PrankButtonClick", &Level1Script::PrankButtonClick)
      .Method("ShowFinishMenu", &Level1Script::ShowFinishMenu)
      .Validate([](const Level1Script& s, std::vector<FieldProblem>& out) {
        RequireSet(s.phone, "phone", out);
        RequireSet(s.lamp, "lamp", out);
        RequireSet(s.phoneNotes, "phoneNotes", out);
        RequireSet(s.victimAnimator, "victimAnimator", out);
        RequireCopyWithDriver(s.phone, "phone", out);
        RequireEmojiNames(s.victrimEmoji, "victrimEmoji", {"think", "astonished", "joytears"}, out);
        RequireEmojiNames(s.playerEmoji, "playerEmoji", {"tongue-eye"}, out);
      });
}

void Level1Script::PlaceEvent(const std::string& what, const std::string& where) {
  Log::Write("What = " + what + ", where = " + where);
  if (what != "Phone" || where != "Lamp") return;
  SceneObject* p = phone.Get();
  SceneObject* l = lamp.Get();
  if (!p || !l) return;
  p->SetActive(true);
  if (SceneObject* child = p->Child(0)) {
    if (auto* driver = child->GetComponent<AnimDriver>()) driver->enabled = false;
    child->SetLocalEulerAngles({0, 0, 0});
  }
  p->SetPosition(l->Position() + Vec3{0, 4.2f, 0});
  StartRoutine(LerpFunctions::Move_RoutineNotLocal(*p, l->Position() + Vec3{0, 3.2f, 0}, 1.0f));
  StartRoutine(LerpFunctions::scaleByTime(*p, p->LocalScale() * 0.5f, 1.0f, 0.01f));
  p->SetLocalEulerAngles({0, 22, 0});
}

void Level1Script::StartPrankClick() {
  if (SceneObject* notes = phoneNotes.Get()) notes->SetActive(true);
}

void Level1Script::VictimOnFinish() {
  AnimDriver* a = victimAnimator.Get();
  if (a) a->speed = 1.0f;
  if (EmojisScript* e = victrimEmoji.Get()) e->SetSpriteByName("think");
  if (a) a->SetFloat("victimsearching", 1.0f);
  CallLater("VictimStartDefeat", 3.0f);
}

void Level1Script::VictimStartDefeat() {
  if (EmojisScript* e = victrimEmoji.Get()) e->SetSpriteByName("astonished");
  if (AnimDriver* a = victimAnimator.Get()) a->SetFloat("victimdefeat", 1.0f);
  if (GameUIScript* ui = GameUIScript::Instance()) ui->ShowPrankButton();
}

void Level1Script::PrankButtonClick() {
  if (SceneObject* notes = phoneNotes.Get()) notes->SetActive(false);
  if (SceneObject* p = phone.Get()) {
    StartRoutine(
        LerpFunctions::Move_RoutineNotLocal(*p, p->Position() + Vec3{-0.3f, -0.5f, -2.0f}, 1.0f));
    StartRoutine(LerpFunctions::scaleByTime(*p, {1, 1, 1}, 1.0f, 0.01f));
  }
  if (EmojisScript* e = playerEmoji.Get()) e->SetSpriteByName("tongue-eye");
  if (EmojisScript* e = victrimEmoji.Get()) e->SetSpriteByName("joytears");
  if (AnimDriver* a = victimAnimator.Get()) a->SetFloat("victimjustaprankbutton", 1.0f);
  CallLater("ShowFinishMenu", 4.0f);
}

void Level1Script::ShowFinishMenu() {
  if (GameUIScript* ui = GameUIScript::Instance()) ui->ShowFinishUI();
}

}  // namespace prank
