// EnemyMovementScript: the victim's patrol along its closed route, its walk to the finish spot when
// the prank starts, the arrival report, and the two switches that end its part in an attempt.
#pragma once

#include <cstdint>
#include <vector>

#include "core/frame_routine.h"
#include "core/math.h"
#include "platform/anim/anim_driver.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance.h"
#include "platform/scene/scene_object.h"

namespace prank {

class EnemyMovementScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(EnemyMovementScript)
  PRANK_INSTANCE(EnemyMovementScript)
  static void Describe(TypeBuilder<EnemyMovementScript>& t);

  // Level data, read only.
  bool dontMove = false;
  Ref<SceneObject> victimTransform;
  Ref<AnimDriver> victimAnimator;
  Ref<SceneObject> fowScript;
  Ref<SceneObject> fowVisual;
  std::vector<Vec3> normalPathPoint;
  std::vector<float> timeOfNormalPath;
  std::int32_t numberOfFinishPathPoint = 1;
  std::vector<Vec3> finishPathPoint;
  std::vector<float> timeOfFinishPath;
  float timeBeforeFinishEvent = 0.0f;
  Ref<SceneObject> seenMark;

  void OnCreate() override;
  void OnLevelStart() override;

  // Called by the controller.
  void GoToFinishPoint();
  void DisableMovement();
  void DisableFOW();
  // The victim has seen the prankster standing at world position `where`: it turns to face it,
  // shows its mark and sets its driver's bool "spotted" (the alarmed face). Looks only: when the
  // attempt ends is the controller's.
  void SeePrankster(Vec3 where);

  // Follow-up steps, also reached by name through delayed calls.
  void NextMove();
  void StopWalking();
  void StopWalkingAndCheck();
  void GoToFinish();
  void SendEventToController();

  // A route or finish point (written in the space of this object's parent) in world space.
  Vec3 RouteToWorld(Vec3 point) const;

  // Yaw in degrees, in (0, 360], that turns a body at (x1, z1) to face (x2, z2).
  static float AngleOfRotation(float x1, float z1, float x2, float z2);

  // Run-time state, for inspection.
  std::int32_t CurrentPos() const { return currentPos; }
  bool IsFinish() const { return isFinish; }
  bool ImOnFinish() const { return imOnFinish; }
  bool IsGoToFinishPoint() const { return isGoToFinishPoint; }
  // The game time at which the current leg (patrol, step to the finish point or finish leg)
  // began; negative before the first.
  double LegStartedAt() const { return legStartedAt_; }

  // The victim's rhythm, the same on every level: each patrol leg turns the body towards its
  // point over kTurnTime while it walks, and the next leg starts kPatrolPause after it ends.
  static constexpr float kTurnTime = 0.4f;
  static constexpr float kPatrolPause = 0.1f;

 private:
  enum class LegKind { Patrol, ToFinishPoint, FinishPath };
  void WalkLeg(LegKind kind, Vec3 target, float listedTime);
  void SetWalkAnimation(bool walking);
  void ScheduleReport();

  std::int32_t currentPos = 0;
  bool isFinish = false;
  bool imOnFinish = false;
  bool isGoToFinishPoint = false;
  RoutineHandle moveCor;
  RoutineHandle rotCor;
  double legStartedAt_ = -1.0;
};

}  // namespace prank
