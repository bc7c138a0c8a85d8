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

  // Motion
  static RoutinePtr lerpByTime(SceneObject& objectToMove, Vec3 targetPos, float time,
                               float accuracy);
  static RoutinePtr lerpByTimeNotLocal(SceneObject& objectToMove, Vec3 targetPos, float time,
                                       float accuracy);
  static RoutinePtr moveXByTime(SceneObject& objectToMove, float targetX, float time,
                                float accuracy);
  static RoutinePtr smoothMoveByTime(SceneObject& objectToMove, Vec3 end_pos, float time);
  static RoutinePtr Walking(SceneObject& transform, Vec3 to, float time, float accuracy);
  static RoutinePtr Move_Routine(SceneObject& transform, Vec3 to, float time);
  static RoutinePtr Move_RoutineNotLocal(SceneObject& transform, Vec3 to, float time);
  static RoutinePtr smoothMove(SceneObject& objectToMove, Vec3 targetPos, float speed,
                               float accuracy);
  static RoutinePtr rotateAccurately(SceneObject& objectToRotate, Vec3 targetRotate, float time,
                                     float accuracy);
  static RoutinePtr Rotate(SceneObject& obj, float duration);
  static RoutinePtr scaleByTime(SceneObject& objectToScale, Vec3 targetScale, float time,
                                float accuracy);
  static RoutinePtr rotateByTime(SceneObject& objectToRotate, Vec3 targetRotate, float time,
                                 float accuracy);
  static RoutinePtr localEulerByTime(SceneObject& objectToRotate, Vec3 targetRotate, float time,
                                     float accuracy);
  static RoutinePtr PrankRotateCamera(SceneObject& objectToRotate, Vec3 targetRotate, float time,
                                      float accuracy);

  // Fades and values
  static RoutinePtr alphaToZero(ImageWidget& s, float time);
  static RoutinePtr alphaToZeroRaw(TextureWidget& s, float time, float limit);
  static RoutinePtr alphaToOneRaw(TextureWidget& s, float time);
  static RoutinePtr alphaToZeroSprite(SceneSprite& s, float time);
  static RoutinePtr alphaToOneSprite(SceneSprite& s, float time);
  static RoutinePtr alphaToFloatSprite(SceneSprite& s, float dest, float time);
  static RoutinePtr alphaToZeroText(TextLabel& s, float time);
  static RoutinePtr alphaToOneText(TextLabel& s, float time);
  static RoutinePtr alphaToOne(ImageWidget& s, float time);
  static RoutinePtr fromAlphaToAlpha(ImageWidget& s, float from, float to, float time);
  static RoutinePtr smoothFloat(float start, float end, float time);
  static RoutinePtr smoothAudioFloat(SoundSource& start, float end, float time);
  static RoutinePtr smoothFillAmount(ImageWidget& img, float am, float time);
  static RoutinePtr smoothChangeSizeDelta(UiRect& obj, float to, float speed, float accuracy);
  static RoutinePtr smoothNumberChange(SceneObject& t, std::int32_t from, std::int32_t to,
                                       std::int32_t speed);
};

}  // namespace prank
