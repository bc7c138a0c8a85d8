// LerpFunctions: the timed routines that move, turn and scale scene objects and fade or ease
// widget, sprite, sound and counter values. Each returns a new, unstarted FrameRoutine; the caller
// starts it on one of its own behaviours (Behaviour::StartRoutine), which owns and steps it.
#pragma once

#include <cstdint>

#include "core/frame_routine.h"
#include "core/math.h"

namespace prank {

class SceneObject;
class ImageWidget;
class TextureWidget;
class TextLabel;
class SceneSprite;
class SoundSource;
class UiRect;

// Every routine holds its target by handle: a target destroyed while it runs ends the routine
// quietly at its next step. A time or duration of 0 or less makes the first step put the target on
// its goal (where the routine has one) and finish, instead of dividing by zero; Rotate then ends
// where it started and smoothFloat ends at once. smoothNumberChange on an object without a
// TextLabel counts on without showing anything, taking as many frames as with one.
class LerpFunctions {
 public:
  LerpFunctions() = delete;

  // Motion of a scene object's transform. "Within accuracy" is tested on the live value before
  // each step's write, so a move made meanwhile by someone else counts.

  // Local position, linear over time to targetPos; ends once within accuracy of it.
  static RoutinePtr lerpByTime(SceneObject& objectToMove, Vec3 targetPos, float time,
                               float accuracy);
  // World position, linear over time to targetPos; ends once within accuracy of it.
  static RoutinePtr lerpByTimeNotLocal(SceneObject& objectToMove, Vec3 targetPos, float time,
                                       float accuracy);
  // Local x alone, linear over time to targetX (y and z untouched); ends once within accuracy.
  static RoutinePtr moveXByTime(SceneObject& objectToMove, float targetX, float time,
                                float accuracy);
  // Local position, linear by the game clock to end_pos; ends when the time is up, one frame's
  // distance short of end_pos (or at once when it already stands there).
  static RoutinePtr smoothMoveByTime(SceneObject& objectToMove, Vec3 end_pos, float time);
  // Local position, linear over time to `to` (the victim's walk); lands on it, ends a step later.
  static RoutinePtr Walking(SceneObject& transform, Vec3 to, float time, float accuracy);
  // Local position, eased in and out over time to `to`; lands on it, ends a step later.
  static RoutinePtr Move_Routine(SceneObject& transform, Vec3 to, float time);
  // World position, eased in and out over time to `to`; lands on it, ends a step later.
  static RoutinePtr Move_RoutineNotLocal(SceneObject& transform, Vec3 to, float time);
  // Local position, each frame the fraction speed of the distance left, untimed; ends once
  // within accuracy of targetPos.
  static RoutinePtr smoothMove(SceneObject& objectToMove, Vec3 targetPos, float speed,
                               float accuracy);
  // World Euler angles, the shorter way round, closing a growing fraction of the arc left; ends
  // once within accuracy of targetRotate or when the time is up.
  static RoutinePtr rotateAccurately(SceneObject& objectToRotate, Vec3 targetRotate, float time,
                                     float accuracy);
  // World Euler x, one full turn in duration; ends after duration where it started.
  static RoutinePtr Rotate(SceneObject& obj, float duration);
  // Local scale, linear over time to targetScale; ends once within accuracy of it.
  static RoutinePtr scaleByTime(SceneObject& objectToScale, Vec3 targetScale, float time,
                                float accuracy);
  // World Euler angles, each angle linear over time to targetRotate (no wrap); ends once within
  // accuracy or at the step after the time is up.
  static RoutinePtr rotateByTime(SceneObject& objectToRotate, Vec3 targetRotate, float time,
                                 float accuracy);
  // Local Euler angles, as rotateByTime; ends once within accuracy or a step after the time.
  static RoutinePtr localEulerByTime(SceneObject& objectToRotate, Vec3 targetRotate, float time,
                                     float accuracy);
  // World Euler angles of the prank camera, as rotateByTime, but a starting yaw above 300 turns
  // from below 0 instead; ends once within accuracy or a step after the time.
  static RoutinePtr PrankRotateCamera(SceneObject& objectToRotate, Vec3 targetRotate, float time,
                                      float accuracy);

  // Fades and values. The alpha fades keep the live red, green and blue of the colour.

  // Interface image alpha, linear over time down to 0; ends once it is 0 or below.
  static RoutinePtr alphaToZero(ImageWidget& s, float time);
  // Interface texture alpha, linear over time down to limit; ends once at limit or below.
  static RoutinePtr alphaToZeroRaw(TextureWidget& s, float time, float limit);
  // Interface texture alpha, linear over time up to 1; ends once it reaches 1.
  static RoutinePtr alphaToOneRaw(TextureWidget& s, float time);
  // World sprite alpha, linear over time down to 0; ends once it is 0 or below.
  static RoutinePtr alphaToZeroSprite(SceneSprite& s, float time);
  // World sprite alpha, linear over time up to 1; ends once it reaches 1.
  static RoutinePtr alphaToOneSprite(SceneSprite& s, float time);
  // World sprite alpha, linear over time up to dest; ends once at dest or above (at once when
  // it starts there).
  static RoutinePtr alphaToFloatSprite(SceneSprite& s, float dest, float time);
  // Interface text alpha, linear over time down to 0; ends once it is 0 or below.
  static RoutinePtr alphaToZeroText(TextLabel& s, float time);
  // Interface text alpha, linear over time up to 1; ends once it reaches 1.
  static RoutinePtr alphaToOneText(TextLabel& s, float time);
  // Interface image alpha, linear over time up to 1; ends once it reaches 1.
  static RoutinePtr alphaToOne(ImageWidget& s, float time);
  // Interface image alpha from its live value (not `from`) to `to`, logging "from alpha to
  // alpha" at the start; ends once within 0.01 of `to`.
  static RoutinePtr fromAlphaToAlpha(ImageWidget& s, float from, float to, float time);
  // A private number from start to end that nothing reads; ends when the time is up (at once
  // when start and end are within 0.01).
  static RoutinePtr smoothFloat(float start, float end, float time);
  // Sound source volume, linear over time to end; ends once within 0.01 of it.
  static RoutinePtr smoothAudioFloat(SoundSource& start, float end, float time);
  // Interface image fill amount, linear over time to am; ends once within 0.001 of it.
  static RoutinePtr smoothFillAmount(ImageWidget& img, float am, float time);
  // Interface rectangle width, each frame the fraction speed of the width left, untimed (the
  // height untouched); ends once within accuracy of `to`.
  static RoutinePtr smoothChangeSizeDelta(UiRect& obj, float to, float speed, float accuracy);
  // A count from `from` to `to` shown on the object's text label, one plus a tenth of the
  // distance left each frame (speed unused); ends the frame after it shows `to`.
  static RoutinePtr smoothNumberChange(SceneObject& t, std::int32_t from, std::int32_t to,
                                       std::int32_t speed);
};

}  // namespace prank
