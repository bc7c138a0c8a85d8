/*
 * Carries out the cues that the level directors are written in. Each helper resolves its reference
 * at the moment of the call and does nothing, or answers an unset reference or a zero vector, when
 * the object is gone; a timeline thus runs on past a missing object. The immediate cues are static
 * and act on the object directly. The moves, turns and scalings start a routine on the director
 * itself, so they return at once and the change happens over the following seconds.
 */
#include <array>

#include "flow/game_ui_script.h"
#include "levels/level_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"
#include "tween/lerp_functions.h"

namespace prank {

bool LevelScript::IsPlacement(const std::string& what, const std::string& where,
                              const char* levelWhat, const char* levelWhere) {
  // Logged before the comparison, so a wrong item or spot is recorded too. The match is exact,
  // including case: "spider" would not pass for "Spider".
  Log::WriteParts({"What = ", what, ", where = ", where});
  return what == levelWhat && where == levelWhere;
}

void LevelScript::ShowFinishMenu() {
  // With no game UI present the step passes silently, and the finish screen is not asked for
  // again.
  if (GameUIScript* ui = GameUIScript::Instance()) ui->ShowFinishUI();
}

void LevelScript::ShowPrankButton() {
  if (GameUIScript* ui = GameUIScript::Instance()) ui->ShowPrankButton();
}

void LevelScript::Show(const Ref<EmojisScript>& bubble, const char* emoji) {
  if (EmojisScript* b = bubble.Get()) b->SetSpriteByName(emoji);
}

void LevelScript::ClosingEmojis(const Ref<EmojisScript>& player, const Ref<EmojisScript>& victim) {
  Show(player, kPlayerTeases);
  Show(victim, kVictimLaughs);
}

void LevelScript::SetFloat(const Ref<AnimDriver>& driver, const char* parameter, float value) {
  if (AnimDriver* d = driver.Get()) d->SetFloat(parameter, value);
}

void LevelScript::SetBool(const Ref<AnimDriver>& driver, const char* parameter, bool value) {
  if (AnimDriver* d = driver.Get()) d->SetBool(parameter, value);
}

void LevelScript::SetSpeed(const Ref<AnimDriver>& driver, float speed) {
  if (AnimDriver* d = driver.Get()) d->speed = speed;
}

void LevelScript::SetEnabled(const Ref<AnimDriver>& driver, bool enabled) {
  if (AnimDriver* d = driver.Get()) d->enabled = enabled;
}

Ref<SceneObject> LevelScript::ParentOf(const Ref<SceneObject>& o) {
  SceneObject* object = o.Get();
  // An object at the top of the scene has no parent and so yields an unset reference, which the
  // table check of level 9 relies on.
  return object ? Ref<SceneObject>(object->Parent()) : Ref<SceneObject>();
}

Ref<AnimDriver> LevelScript::DriverOf(const Ref<SceneObject>& o) {
  SceneObject* object = o.Get();
  return object ? Ref<AnimDriver>(object->GetComponent<AnimDriver>()) : Ref<AnimDriver>();
}

Ref<AnimDriver> LevelScript::FirstChildDriverOf(const Ref<SceneObject>& o) {
  SceneObject* object = o.Get();
  // Looks only at child 0, so the order of the children in the scene matters: a driver on the
  // second child is not found.
  return object ? DriverOf(Ref<SceneObject>(object->Child(0))) : Ref<AnimDriver>();
}

void LevelScript::StillCopy(const Ref<SceneObject>& o, Vec3 childAngles) {
  if (SceneObject* object = o.Get()) StillFirstChild(*object, childAngles);
}

void LevelScript::Stage(const Ref<SceneObject>& copy, const Ref<SceneObject>& spot,
                        std::initializer_list<Ref<SceneObject>> switchOff, const StagingRow& row) {
  SceneObject* c = copy.Get();
  const SceneObject* s = spot.Get();
  // Nothing is switched off unless both copy and spot are there, so the glows in the list stay on
  // when the staging cannot run.
  if (!c || !s) return;
  // The levels switch off one or two objects; a longer list takes a list of its own.
  constexpr std::size_t kOnStack = 8;
  // Both buffers are declared out here because off points into one of them until the staging call
  // below. The vector allocates nothing unless the list is longer than 8.
  std::array<SceneObject*, kOnStack> onStack{};
  std::vector<SceneObject*> many;
  SceneObject** off = onStack.data();
  if (switchOff.size() > kOnStack) {
    many.resize(switchOff.size());
    off = many.data();
  }
  std::size_t n = 0;
  // An unset reference goes in as a null pointer and keeps its slot: a glow that is set and a
  // joystick that is not give n = 2 with a null second entry. Whatever receives the list must
  // therefore skip nulls.
  for (const Ref<SceneObject>& o : switchOff) off[n++] = o.Get();
  // The span covers the n filled entries, not all 8 slots, and points into this call's own
  // storage, so it must not be kept after the call returns.
  StagePlacedCopy(*this, *c, *s, std::span<SceneObject* const>(off, n), row);
}

void LevelScript::Activate(const Ref<SceneObject>& o) {
  if (SceneObject* object = o.Get()) object->SetActive(true);
}

void LevelScript::Deactivate(const Ref<SceneObject>& o) {
  if (SceneObject* object = o.Get()) object->SetActive(false);
}

void LevelScript::SetLocalPosition(const Ref<SceneObject>& o, Vec3 position) {
  if (SceneObject* object = o.Get()) object->SetLocalPosition(position);
}

void LevelScript::SetWorldPosition(const Ref<SceneObject>& o, Vec3 position) {
  if (SceneObject* object = o.Get()) object->SetPosition(position);
}

void LevelScript::SetLocalAngles(const Ref<SceneObject>& o, Vec3 angles) {
  if (SceneObject* object = o.Get()) object->SetLocalEulerAngles(angles);
}

void LevelScript::SetLocalScale(const Ref<SceneObject>& o, Vec3 scale) {
  if (SceneObject* object = o.Get()) object->SetLocalScale(scale);
}

Vec3 LevelScript::LocalPositionOf(const Ref<SceneObject>& o) {
  const SceneObject* object = o.Get();
  // Zero stands for an unset object, so a caller cannot tell it from an object that really lies at
  // the origin.
  return object ? object->LocalPosition() : Vec3{};
}

Vec3 LevelScript::WorldPositionOf(const Ref<SceneObject>& o) {
  const SceneObject* object = o.Get();
  return object ? object->Position() : Vec3{};
}

Vec3 LevelScript::LocalScaleOf(const Ref<SceneObject>& o) {
  const SceneObject* object = o.Get();
  // The fallback is zero scale, not the usual 1, so a cue that multiplies it gets nothing.
  return object ? object->LocalScale() : Vec3{};
}

void LevelScript::MoveLocal(const Ref<SceneObject>& o, Vec3 to, float seconds) {
  if (SceneObject* object = o.Get())
    StartRoutine(LerpFunctions::Move_Routine(*object, to, seconds));
}

void LevelScript::MoveLocalBy(const Ref<SceneObject>& o, Vec3 offset, float seconds) {
  // The goal is worked out once, here, and does not follow later changes: from (1, 0, 0) an offset
  // of (0, 1, 0) aims at (1, 1, 0). For an unset object the sum is meaningless, but MoveLocal then
  // drops it.
  MoveLocal(o, LocalPositionOf(o) + offset, seconds);
}

void LevelScript::MoveWorld(const Ref<SceneObject>& o, Vec3 to, float seconds) {
  if (SceneObject* object = o.Get()) {
    StartRoutine(LerpFunctions::Move_RoutineNotLocal(*object, to, seconds));
  }
}

void LevelScript::MoveWorldBy(const Ref<SceneObject>& o, Vec3 offset, float seconds) {
  // Reads and moves in world space, so unlike MoveLocalBy the offset is not turned or scaled by
  // the object's parent.
  MoveWorld(o, WorldPositionOf(o) + offset, seconds);
}

void LevelScript::Walk(const Ref<SceneObject>& o, Vec3 to, float seconds, float accuracy) {
  if (SceneObject* object = o.Get()) {
    // Unlike the plain moves, this one takes an accuracy, in units of distance: level 9 passes
    // 0.6, so its mount may end up to that far from the target.
    StartRoutine(LerpFunctions::Walking(*object, to, seconds, accuracy));
  }
}

void LevelScript::Turn(const Ref<SceneObject>& o, Vec3 angles, float seconds, float accuracy) {
  if (SceneObject* object = o.Get()) {
    StartRoutine(LerpFunctions::localEulerByTime(*object, angles, seconds, accuracy));
  }
}

void LevelScript::Scale(const Ref<SceneObject>& o, Vec3 scale, float seconds, float accuracy) {
  if (SceneObject* object = o.Get()) {
    StartRoutine(LerpFunctions::scaleByTime(*object, scale, seconds, accuracy));
  }
}

}  // namespace prank
