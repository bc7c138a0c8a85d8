/*
 * Drives a victim along a looping patrol and, once told to finish, to a chosen route point, down a
 * finish path and on to a report to VictimListener. Each leg starts a walk and a turn as routines,
 * then schedules by name the method that carries on, so the chain advances through delayed calls
 * instead of a per-frame update. Calls left over from an earlier phase still arrive; the flags
 * isGoToFinishPoint, isFinish and imOnFinish decide whether they do anything. currentPos indexes
 * the route until the finish point is reached, and the finish path after that.
 */
#include "victim/enemy_movement_script.h"

#include <cmath>
#include <string>

#include "platform/scene/scene.h"
#include "tween/lerp_functions.h"
#include "victim/field_of_view.h"
#include "victim/victim_listener.h"

namespace prank {

namespace {
constexpr const char* kStartWalk = "victimstartwalk";
constexpr const char* kStopWalk = "victimstopwalk";
// True from the moment the victim sees the prankster: its face shows the alarm.
constexpr const char* kSpotted = "spotted";
// The double take on seeing the prankster: a quick turn towards it and the mark popping up.
constexpr float kSeenTurnTime = 0.25f;
constexpr float kSeenMarkPopTime = 0.2f;
constexpr float kSeenMarkFirstScale = 0.3f;

// Written as "not above 0" so that a NaN entry is reported too.
void CheckTimes(const std::vector<float>& times, const char* field, float least,
                std::vector<FieldProblem>& out) {
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (!(times[i] > 0.0f) || times[i] < least) {
      out.push_back({field, "entry " + std::to_string(i) + " is " + std::to_string(times[i]) +
                                "; it must be above 0" +
                                (least > 0.0f ? " and at least " + std::to_string(least) : "")});
    }
  }
}

void CheckRoute(const EnemyMovementScript& e, std::vector<FieldProblem>& out) {
  const std::size_t route = e.normalPathPoint.size();
  if (route == 0) out.push_back({"normalPathPoint", "the route needs at least one point"});
  if (e.timeOfNormalPath.size() < route) {
    out.push_back({"timeOfNormalPath", "has " + std::to_string(e.timeOfNormalPath.size()) +
                                           " entries for " + std::to_string(route) +
                                           " route points"});
  }
  if (e.timeOfFinishPath.size() < e.finishPathPoint.size()) {
    out.push_back(
        {"timeOfFinishPath", "has " + std::to_string(e.timeOfFinishPath.size()) + " entries for " +
                                 std::to_string(e.finishPathPoint.size()) + " finish points"});
  }
  // On an empty route no number can pass, so this problem is listed beside the empty-route one.
  if (e.numberOfFinishPathPoint < 1 ||
      static_cast<std::size_t>(e.numberOfFinishPathPoint) > route) {
    out.push_back({"numberOfFinishPathPoint", "is " + std::to_string(e.numberOfFinishPathPoint) +
                                                  "; it must lie between 1 and " +
                                                  std::to_string(route) +
                                                  ", the number of route points"});
  }
  // Patrol legs need at least kPatrolPause because WalkLeg schedules StopWalking that long before
  // the leg ends; a shorter leg would give a negative delay.
  CheckTimes(e.timeOfNormalPath, "timeOfNormalPath", EnemyMovementScript::kPatrolPause, out);
  CheckTimes(e.timeOfFinishPath, "timeOfFinishPath", 0.0f, out);
  if (!(e.timeBeforeFinishEvent > 0.0f)) {
    out.push_back({"timeBeforeFinishEvent",
                   "is " + std::to_string(e.timeBeforeFinishEvent) + "; it must be above 0"});
  }
}
}  // namespace

void EnemyMovementScript::Describe(TypeBuilder<EnemyMovementScript>& t) {
  using E = EnemyMovementScript;
  // The texts given to CallLater match the Method names registered here, so renaming a method
  // means changing both.
  t.Field("dontMove", &E::dontMove, "the victim stands still and reports at once on the prank")
      .Field("victimTransform", &E::victimTransform, "the body each leg turns to face its target")
      .Field("victimAnimator", &E::victimAnimator,
             "the victim's animation driver: its walk and stop parameters and playback speed")
      .Field("fowScript", &E::fowScript, "the object that carries the victim's FieldOfView")
      .Field("fowVisual", &E::fowVisual, "the object that shows the drawn view cone")
      .Field("normalPathPoint", &E::normalPathPoint,
             "the patrol loop, positions in the parent space of the victim's object")
      .Field("timeOfNormalPath", &E::timeOfNormalPath,
             "seconds of the route leg that ends at the route point of the same index")
      .Field("numberOfFinishPathPoint", &E::numberOfFinishPathPoint,
             "route point, counted from 1, at which the finish path begins")
      .Field("finishPathPoint", &E::finishPathPoint, "the finish path, walked in order")
      .Field("timeOfFinishPath", &E::timeOfFinishPath,
             "seconds listed for the finish leg that ends at the finish point of the same index")
      .Field("timeBeforeFinishEvent", &E::timeBeforeFinishEvent,
             "seconds from the arrival at the finish spot to the report")
      .Field("seenMark", &E::seenMark,
             "shown over the victim the moment it sees the prankster (authored hidden)")
      .Method("NextMove", &E::NextMove)
      .Method("StopWalking", &E::StopWalking)
      .Method("GoToFinishPoint", &E::GoToFinishPoint)
      .Method("StopWalkingAndCheck", &E::StopWalkingAndCheck)
      .Method("GoToFinish", &E::GoToFinish)
      .Method("SendEventToController", &E::SendEventToController)
      .Method("DisableMovement", &E::DisableMovement)
      .Method("DisableFOW", &E::DisableFOW)
      .Validate([](const E& e, std::vector<FieldProblem>& out) { CheckRoute(e, out); });
}

void EnemyMovementScript::OnCreate() {
  RegisterSelf();
}

void EnemyMovementScript::OnLevelStart() {
  isGoToFinishPoint = false;
  isFinish = false;
  imOnFinish = false;
  moveCor = {};
  rotCor = {};
  // Declared now, so that the sighting later sets a parameter that exists.
  if (AnimDriver* anim = victimAnimator.Get()) anim->SetBool(kSpotted, false);
  // The first leg walks from wherever the scene placed the victim.
  if (!dontMove) NextMove();
}

// Turns the atan2 angle, counted from +x towards +z, into a yaw counted from +z towards +x, in
// degrees above 0 and up to 360. A target straight along +x gives 90 - 0 + 360 = 450, brought back
// to 90; one along +z gives exactly 360, not 0.
float EnemyMovementScript::AngleOfRotation(float x1, float z1, float x2, float z2) {
  float a = std::atan2(z2 - z1, x2 - x1) / kPi * 180.0f;
  if (a < 0.0f) a += 360.0f;
  float h = 90.0f - a + 360.0f;
  if (h > 360.0f) h -= 360.0f;
  return h;
}

// The two parameters are opposites and are written together, so the animator does not see walk and
// stop both set.
void EnemyMovementScript::SetWalkAnimation(bool walking) {
  if (AnimDriver* anim = victimAnimator.Get()) {
    anim->SetFloat(kStartWalk, walking ? 1.0f : 0.0f);
    anim->SetFloat(kStopWalk, walking ? 0.0f : 1.0f);
  }
}

// The fourth component of 1 lets the parent's translation count along with its rotation and scale.
// Without a parent, local and world positions are the same.
Vec3 EnemyMovementScript::RouteToWorld(Vec3 point) const {
  const SceneObject* parent = Object().Parent();
  if (!parent) return point;
  const glm::vec4 w = parent->WorldMatrix() * glm::vec4(point.x, point.y, point.z, 1.0f);
  return {w.x, w.y, w.z};
}

void EnemyMovementScript::WalkLeg(LegKind kind, Vec3 target, float listedTime) {
  SetWalkAnimation(true);
  legStartedAt_ = Time();
  const Vec3 from = Object().Position();
  if (AnimDriver* anim = victimAnimator.Get()) {
    // Playback follows the pace by the listed time: 4 units listed at 2 seconds give 0.7 * 4 / 2 =
    // 1.4. A listed time of 0 would divide by zero, which CheckTimes reports.
    anim->speed = 0.7f * Distance(from, target) / listedTime;
  }
  // Legs towards and along the finish take half their listed time: 2 seconds listed are walked in
  // 1, so the arrival check comes at 1.1 and the next step at 1.3.
  const float walkTime = kind == LegKind::Patrol ? listedTime : listedTime * 0.5f;
  if (kind == LegKind::ToFinishPoint) {
    CallLater("GoToFinishPoint", walkTime + 0.3f);
    CallLater("StopWalkingAndCheck", walkTime + 0.1f);
  }

  // The previous leg's routines must stop first, or two walks would write the same position each
  // frame.
  if (moveCor) StopRoutine(moveCor);
  if (rotCor) StopRoutine(rotCor);
  moveCor = StartRoutine(LerpFunctions::Walking(Object(), target, walkTime, 0.0f));
  rotCor = {};
  if (SceneObject* body = victimTransform.Get()) {
    const Vec3 heading{0.0f, AngleOfRotation(from.x, from.z, target.x, target.z), 0.0f};
    // The patrol turn runs linearly through the angles without wrapping, so 350 to 10 sweeps back
    // through 340 degrees; the finish legs take the shorter 20.
    rotCor =
        StartRoutine(kind == LegKind::Patrol
                         ? LerpFunctions::localEulerByTime(*body, heading, kTurnTime, 0.05f)
                         : LerpFunctions::rotateAccurately(*body, heading, kTurnTime, 0.0001f));
  }

  if (kind == LegKind::Patrol) {
    // The walk animation stops kPatrolPause before the arrival and the next leg starts
    // kPatrolPause after it.
    CallLater("NextMove", listedTime + kPatrolPause);
    CallLater("StopWalking", listedTime - kPatrolPause);
  } else if (kind == LegKind::FinishPath) {
    CallLater("GoToFinish", walkTime + 0.1f);
  }
}

void EnemyMovementScript::NextMove() {
  // The last patrol leg's pending call ends here once the finish has begun, which breaks the loop.
  if (isFinish || isGoToFinishPoint || dontMove) return;
  const auto count = static_cast<std::int32_t>(normalPathPoint.size());
  if (count == 0) return;
  // Advanced before the walk, so during a leg currentPos names the point being approached, not the
  // one left behind.
  ++currentPos;
  if (currentPos >= count) currentPos = 0;
  const auto i = static_cast<std::size_t>(currentPos);
  if (i >= timeOfNormalPath.size()) return;
  WalkLeg(LegKind::Patrol, normalPathPoint[i], timeOfNormalPath[i]);
}

void EnemyMovementScript::StopWalking() {
  if (isFinish || isGoToFinishPoint || dontMove) return;
  SetWalkAnimation(false);
}

// Walks one route point per call towards the finish point; WalkLeg schedules the next call.
void EnemyMovementScript::GoToFinishPoint() {
  isGoToFinishPoint = true;
  const std::int32_t k = numberOfFinishPathPoint - 1;
  if (currentPos == k || isFinish || dontMove) {
    StopWalkingAndCheck();
    if (dontMove) GoToFinish();
    return;
  }
  // Steps along the list without crossing its ends: with numberOfFinishPathPoint 3, k is 2, so
  // index 4 goes 3, 2 and index 0 goes 1, 2.
  const std::int32_t next = currentPos > k ? currentPos - 1 : currentPos + 1;
  const auto i = static_cast<std::size_t>(next);
  // A finish point off the route, or a route without times: no step to take.
  if (next < 0 || i >= normalPathPoint.size() || i >= timeOfNormalPath.size()) return;
  currentPos = next;
  WalkLeg(LegKind::ToFinishPoint, normalPathPoint[i], timeOfNormalPath[i]);
}

// Does nothing until currentPos is the finish point. Setting isFinish makes the GoToFinishPoint
// call still due 0.2 seconds later harmless to the finish path.
void EnemyMovementScript::StopWalkingAndCheck() {
  if (currentPos != numberOfFinishPathPoint - 1 || isFinish) return;
  // From here currentPos counts finish points, starting with the first.
  currentPos = 0;
  isFinish = true;
  GoToFinish();
}

void EnemyMovementScript::GoToFinish() {
  isFinish = true;
  if (imOnFinish) return;
  if (dontMove) {
    ScheduleReport();
    return;
  }
  const auto i = static_cast<std::size_t>(currentPos);
  // Past the last finish point, or with no finish path, the victim has arrived and the report is
  // scheduled.
  if (i >= finishPathPoint.size() || i >= timeOfFinishPath.size()) {
    SetWalkAnimation(false);
    ScheduleReport();
    return;
  }
  WalkLeg(LegKind::FinishPath, finishPathPoint[i], timeOfFinishPath[i]);
  ++currentPos;
}

void EnemyMovementScript::ScheduleReport() {
  // Set before the delay runs, so a further GoToFinish returns early and does not schedule a
  // second report.
  imOnFinish = true;
  CallLater("SendEventToController", timeBeforeFinishEvent);
}

void EnemyMovementScript::SendEventToController() {
  if (VictimListener* referee = VictimListener::Instance()) {
    referee->SendToDirectorThatVictimOnFinish();
  }
}

void EnemyMovementScript::DisableMovement() {
  // Patrol calls already scheduled find this flag set and return.
  isFinish = true;
  if (moveCor) StopRoutine(moveCor);
  if (rotCor) StopRoutine(rotCor);
  SetWalkAnimation(false);
}

// The turn is not kept in rotCor, so neither WalkLeg nor DisableMovement stops it.
void EnemyMovementScript::SeePrankster(Vec3 where) {
  if (AnimDriver* anim = victimAnimator.Get()) anim->SetBool(kSpotted, true);
  if (SceneObject* body = victimTransform.Get()) {
    const Vec3 from = body->Position();
    const float heading = AngleOfRotation(from.x, from.z, where.x, where.z);
    // In world angles and the short way round, as a startled look does.
    StartRoutine(
        LerpFunctions::rotateAccurately(*body, {0.0f, heading, 0.0f}, kSeenTurnTime, 0.0001f));
  }
  if (SceneObject* mark = seenMark.Get()) {
    // The full scale is read before shrinking because it is the goal of the pop: a mark of scale 1
    // appears at 0.3 and grows back towards 1.
    const Vec3 size = mark->LocalScale();
    mark->SetLocalScale(size * kSeenMarkFirstScale);
    mark->SetActive(true);
    StartRoutine(LerpFunctions::scaleByTime(*mark, size, kSeenMarkPopTime, 0.01f));
  }
}

// Only the FieldOfView component is removed and its object stays, while the drawn cone is
// destroyed as a whole object.
void EnemyMovementScript::DisableFOW() {
  if (SceneObject* cone = fowScript.Get()) {
    if (FieldOfView* fov = cone->GetComponent<FieldOfView>()) GetScene().RemoveComponent(*fov);
  }
  if (SceneObject* visual = fowVisual.Get()) GetScene().Destroy(*visual);
}

}  // namespace prank
