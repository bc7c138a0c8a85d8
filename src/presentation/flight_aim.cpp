/*
 * Turns the camera during a flight by sliding the point it looks at. The target's aim is worked
 * out on construction, the starting position, aim and roll in Capture; Apply blends them by the
 * eased ratio.
 */
#include "presentation/flight_aim.h"

#include <cmath>

#include "tween/timed_tween.h"

namespace prank {

Vec3 FloorAimOf(Vec3 from, Vec3 forward) {
  // Follows the ray down to y = 0: from height 10 with forward.y at -0.5 the factor is 20. The
  // -0.01 limit keeps a nearly level view from dividing by almost zero.
  if (forward.y < -0.01f) return from + forward * (-from.y / forward.y);
  const float ahead = std::sqrt(from.x * from.x + from.y * from.y + from.z * from.z);
  return from + forward * (ahead > 1.0f ? ahead : 1.0f);
}

namespace {

Vec3 ForwardOf(Vec3 angles) {
  const glm::vec3 f = SceneObject::QuatFromEuler(angles) * glm::vec3(0.0f, 0.0f, 1.0f);
  return {f.x, f.y, f.z};
}

class FlightAim final : public TimedTween<FlightAim, SceneObject> {
 public:
  FlightAim(SceneObject& camera, Vec3 to, Vec3 angles, float time)
      : TimedTween(camera, time),
        to_(to),
        angles_(angles),
        toAim_(FloorAimOf(to, ForwardOf(angles))) {}

  void Capture(SceneObject& o) {
    from_ = o.Position();
    fromAim_ = FloorAimOf(from_, o.Forward());
    fromRoll_ = o.EulerAngles().z;
  }
  bool Ended(SceneObject&) const { return !(Ratio() < 1.0f); }
  void Apply(SceneObject& o, float ratio) {
    if (ratio >= 1.0f) {
      o.SetEulerAngles(angles_);
      return;
    }
    const float s = SmoothStep01(SmoothStep01(ratio));
    // Looks from where the move puts the camera this frame, whether the move has stepped yet or
    // not: the order two routines step in is not theirs to choose.
    const Vec3 eye = Lerp(from_, to_, s);
    // Shifting the aim by the gap between the real and the expected position keeps the view
    // direction equal to that from eye to the blended aim.
    o.LookAt(Lerp(fromAim_, toAim_, s) + (o.Position() - eye));
    Vec3 e = o.EulerAngles();
    e.z = LerpAngle(fromRoll_, angles_.z, s);
    o.SetEulerAngles(e);
  }

 private:
  Vec3 to_;
  Vec3 angles_;
  Vec3 toAim_;
  Vec3 from_;
  Vec3 fromAim_;
  float fromRoll_ = 0.0f;
};

}  // namespace

RoutinePtr AimAlongFlight(SceneObject& camera, Vec3 to, Vec3 angles, float time) {
  return std::make_unique<FlightAim>(camera, to, angles, time);
}

}  // namespace prank
