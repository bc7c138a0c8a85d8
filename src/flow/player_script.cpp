/*
 * Turns the stick offset into velocity, animation and facing, and keeps the name of the carried
 * item. MovePlayer scales the offset to at most 1 on each axis and feeds that one vector to body
 * and model, so they agree on the direction.
 */
#include "flow/player_script.h"

#include <cmath>

namespace prank {

void PlayerScript::Describe(TypeBuilder<PlayerScript>& t) {
  t.Field("playerModel", &PlayerScript::playerModel,
          "visible model under the body; turned each frame to face the direction of travel")
      .Field("playerRB", &PlayerScript::playerRB,
             "the prankster's body; its velocity is set each frame while the stick is held")
      .Field("playerAn", &PlayerScript::playerAn,
             "the prankster's animation: floats \"startwalk\" and \"stopwalk\", playback speed")
      .Field("whatInMyHand", &PlayerScript::whatInMyHand,
             "name of the held item; \"\" while the hand is empty")
      .Method("StopWalking", &PlayerScript::StopWalking)
      .Method("DeactivateInventory", &PlayerScript::DeactivateInventory);
}

void PlayerScript::OnCreate() {
  // Drops any name set on the field beforehand, before others can reach this object through
  // Instance().
  whatInMyHand.clear();
  RegisterSelf();
}

namespace {
float LimitUnit(float c) {
  return std::fabs(c) > 1.0f ? std::copysign(1.0f, c) : c;
}
}  // namespace

void PlayerScript::MovePlayer(Vec2 sp, float max) {
  // A stick without a radius (no screen known) reads as centred instead of dividing by zero.
  Vec2 v = max > 0.0f ? Vec2{sp.x / max, sp.y / max} : Vec2{};
  // Each axis is limited on its own, so a full diagonal gives (1, 1) and about 7.07 metres a
  // second, not 5.
  v.x = LimitUnit(v.x);
  v.y = LimitUnit(v.y);

  AnimDriver* anim = playerAn.Get();
  if (anim) {
    anim->SetFloat("startwalk", 1.0f);
    anim->SetFloat("stopwalk", 0.0f);
  }
  if (PhysicsBody* body = playerRB.Get()) {
    body->DriveVelocity({-kWalkSpeed * v.x, -2.0f, -kWalkSpeed * v.y});
    if (anim) anim->speed = 0.33f * Length(body->Velocity());
  }
  // A full drag to the right gives v = (-1, 0), an angle of 180 and a yaw of -270, the same turn
  // as 90.
  float angle = std::atan2(v.y, v.x) * 180.0f / 3.1415927f;
  if (angle < 0.0f) angle += 360.0f;
  if (SceneObject* model = playerModel.Get())
    model->SetLocalEulerAngles({0.0f, -90.0f - angle, 0.0f});
}

void PlayerScript::StopWalking() {
  if (AnimDriver* anim = playerAn.Get()) {
    anim->SetFloat("stopwalk", 1.0f);
    anim->SetFloat("startwalk", 0.0f);
  }
}

void PlayerScript::ActivateInventory(const std::string& thing) {
  whatInMyHand = thing;
}

void PlayerScript::DeactivateInventory() {
  whatInMyHand.clear();
}

}  // namespace prank
