/*
 * Gives an object a cone of sight that serves two independent jobs sharing viewRadius and
 * viewAngle. A routine started at level start searches on a fixed delay: objects in reach are
 * narrowed by angle, then by one ray each, and the player object is reported to the referee. Each
 * LateUpdate casts a fan of rays, refines the places where neighbouring rays disagree, and refills
 * one mesh in place. An optional pulse changes viewRadius over time, so it alters what is found
 * and what is drawn alike. OnLevelStart has to run first, since it creates the mesh and starts the
 * search.
 */
#include "victim/field_of_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "victim/victim_listener.h"

namespace prank {

namespace {

// Waits, searches, waits again: the cone's search rhythm.
class SearchRoutine final : public FrameRoutine {
 public:
  SearchRoutine(FieldOfView& owner, float delay) : owner_(owner), delay_(delay) {}
  // The first step only waits, so the first search comes one full delay after the start. The owner
  // is looked up afresh on each step, and the routine ends once it is gone.
  Wait Step(const FrameClock&) override {
    FieldOfView* fov = owner_.Get();
    if (!fov) return Wait::Done();
    if (started_) fov->FindVisibleTargets();
    started_ = true;
    return Wait::Seconds(delay_);
  }

 private:
  Ref<FieldOfView> owner_;
  float delay_;
  bool started_ = false;
};

// Moves the reach linearly from start to end over duration seconds, then puts it on end.
class RadiusRoutine final : public FrameRoutine {
 public:
  RadiusRoutine(FieldOfView& owner, float start, float end, float duration)
      : owner_(owner), start_(start), end_(end), duration_(duration) {}
  Wait Step(const FrameClock& clock) override {
    FieldOfView* fov = owner_.Get();
    if (!fov) return Wait::Done();
    // The negated test also ends the routine at once for a zero or NaN duration, before the
    // division below could use it. Writing end_ itself leaves no rounding error from the
    // interpolation.
    if (!(elapsed_ < duration_)) {
      fov->viewRadius = end_;
      return Wait::Done();
    }
    // The reach is written before time is added, so the first step puts it exactly on start_. From
    // 0 to 6 over 3 s, an elapsed 1.5 s gives 0 + 6 * 0.5 = 3.
    fov->viewRadius = start_ + (end_ - start_) * Clamp01(elapsed_ / duration_);
    elapsed_ += clock.deltaTime;
    return Wait::NextFrame();
  }

 private:
  Ref<FieldOfView> owner_;
  float start_;
  float end_;
  float duration_;
  float elapsed_ = 0.0f;
};

// FindEdge leaves a side it never reached at (0, 0, 0), and this recognises that mark. The limit
// is on the squared length, so it means within 0.00001 units of the origin.
bool IsUnset(Vec3 p) {
  return SqrLength(p) < 1e-10f;
}
}  // namespace

// The names given to Method and Routine must match the strings used by CallLater and
// StartRoutineByName in this class, because the pulse and the search are started by name.
void FieldOfView::Describe(TypeBuilder<FieldOfView>& t) {
  using F = FieldOfView;
  t.Field("viewRadius", &F::viewRadius, "reach of the cone in world units")
      .Field("viewAngle", &F::viewAngle, "full opening angle of the cone in degrees, 0 to 360")
      .Field("minRadius", &F::minRadius, "smaller reach of the pulse (set by EnableDynamicRadius)")
      .Field("maxRadius", &F::maxRadius, "larger reach of the pulse (set by EnableDynamicRadius)")
      .Field("targetMask", &F::targetMask, "layers of the objects the cone can see")
      .Field("obstacleMask", &F::obstacleMask, "layers of the objects that block sight")
      .Field("meshResolution", &F::meshResolution, "rays per degree of the drawn cone")
      .Field("edgeResolveIterations", &F::edgeResolveIterations,
             "bisection rays spent on each edge of the drawn cone")
      .Field("edgeDstThreshold", &F::edgeDstThreshold,
             "difference of hit distances above which two neighbouring rays make an edge")
      .Field("viewMeshFilter", &F::viewMeshFilter, "the renderer that shows the drawn cone")
      .Method("GoToMin", &F::GoToMin)
      .Method("GoToMax", &F::GoToMax)
      .Method("FindVisibleTargets", &F::FindVisibleTargets)
      .Method("DrawFieldOfView", &F::DrawFieldOfView)
      .Routine("FindTargetsWithDelay", &F::FindTargetsWithDelay)
      .Validate([](const F& f, std::vector<FieldProblem>& out) {
        // Written as a negated range test so that NaN, which fails every comparison, is reported
        // too. The checks below on the step count and viewRadius use the same form.
        if (!(f.viewAngle >= 0.0f && f.viewAngle <= 360.0f)) {
          out.push_back({"viewAngle", "is " + std::to_string(f.viewAngle) +
                                          "; it must lie between 0 and 360 degrees"});
        }
        // Uses the same rounding as DrawFieldOfView: 90 degrees at 0.005 rays per degree is 0.45,
        // which rounds to 0 steps and would draw nothing.
        if (!(std::nearbyint(f.viewAngle * f.meshResolution) >= 1.0f)) {
          out.push_back(
              {"meshResolution",
               "viewAngle x meshResolution = " + std::to_string(f.viewAngle * f.meshResolution) +
                   " rounds below 1; the cone needs at least one step"});
        }
        if (f.edgeResolveIterations < 0) {
          out.push_back({"edgeResolveIterations", "is " + std::to_string(f.edgeResolveIterations) +
                                                      "; it must be 0 or more"});
        }
        if (!(f.viewRadius >= 0.0f)) {
          out.push_back(
              {"viewRadius", "is " + std::to_string(f.viewRadius) + "; it must be 0 or more"});
        }
      });
}

void FieldOfView::OnLevelStart() {
  // Room for what a search finds in a room, so that a search allocates nothing.
  constexpr std::size_t kTargetRoom = 16;
  candidates_.reserve(kTargetRoom);
  visibleTargets.reserve(kTargetRoom);
  viewMesh = std::make_shared<DynamicMesh>();
  viewMesh->name = "View Mesh";
  // The fan holds at most stepCount + 1 ray points and two edge points between each pair of
  // neighbouring rays; with room for all of them the per-frame refill never allocates.
  const long steps = std::max(1L, std::lround(viewAngle * meshResolution));
  // 90 degrees at 1 ray per degree makes 90 steps: 91 ray points plus 2 * 90 edge points is 271.
  // The room is sized once, so raising viewAngle or meshResolution later can make the buffers grow
  // during play.
  const auto points = static_cast<std::size_t>(3 * steps + 1);
  viewPoints_.reserve(points);
  vertices_.reserve(points + 1);
  triangles_.reserve(3 * points);
  viewMesh->Reserve(points + 1, 3 * points);
  // The renderer shares this mesh object, so later refills show without assigning it again.
  if (MeshView* view = viewMeshFilter.Get()) view->mesh = viewMesh;
  StartRoutineByName("FindTargetsWithDelay", 0.2f);
}

void FieldOfView::LateUpdate() {
  DrawFieldOfView();
}

// ---- the reach pulse ----

void FieldOfView::EnableDynamicRadius(float min, float max) {
  minRadius = min;
  maxRadius = max;
  pulsing_ = pulseGrowing_ = true;
  pulseChangedAt_ = Time();
  StartRoutine(ChangeRadius(min, max, kPulseTime));
  // The next half is due after 3.0 + 0.3 s, while the change of reach takes 3.0 s. That gap is the
  // hold, and it also lets one RadiusRoutine finish before the next writes viewRadius.
  CallLater("GoToMin", kPulseTime + kPulseHold);
}

void FieldOfView::GoToMin() {
  pulseGrowing_ = false;
  pulseChangedAt_ = Time();
  // minRadius and maxRadius are read anew at each turn, so a change to them takes effect with the
  // next half of the pulse.
  StartRoutine(ChangeRadius(maxRadius, minRadius, kPulseTime));
  CallLater("GoToMax", kPulseTime + kPulseHold);
}

void FieldOfView::GoToMax() {
  pulseGrowing_ = true;
  pulseChangedAt_ = Time();
  StartRoutine(ChangeRadius(minRadius, maxRadius, kPulseTime));
  CallLater("GoToMin", kPulseTime + kPulseHold);
}

RoutinePtr FieldOfView::ChangeRadius(float v_start, float v_end, float duration) {
  return std::make_unique<RadiusRoutine>(*this, v_start, v_end, duration);
}

// ---- the search ----

RoutinePtr FieldOfView::FindTargetsWithDelay(float delay) {
  return std::make_unique<SearchRoutine>(*this, delay);
}

// Rebuilds visibleTargets from nothing, so it holds the result of this pass alone. The referee is
// told on every pass that finds the player, not just on the first.
void FieldOfView::FindVisibleTargets() {
  visibleTargets.clear();
  const Vec3 apex = Object().Position();
  const Vec3 forward = Object().Forward();
  // The overlap answer lives only until the next query, and every candidate casts a ray.
  candidates_.clear();
  for (const OverlapHit& hit : SphereOverlap(GetScene(), apex, viewRadius, targetMask)) {
    if (hit.object) candidates_.emplace_back(hit.object);
  }
  for (const Ref<SceneObject>& ref : candidates_) {
    SceneObject* target = ref.Get();
    if (!target) continue;
    // The unnormalised vector is kept for its length: the sight ray stops at the target, so an
    // obstacle behind it does not hide it.
    const Vec3 toTarget = target->Position() - apex;
    const Vec3 dir = Normalized(toTarget);
    // The angle is measured from the middle of the cone, so 90 degrees reaches 45 to each side.
    // The border itself is outside.
    if (!(AngleBetween(forward, dir) < viewAngle * 0.5f)) continue;
    // A target at the apex itself has nothing between it and the eye.
    const bool hidden =
        !IsUnset(dir) && CastRay(GetScene(), apex, dir, Length(toTarget), obstacleMask).hit;
    if (hidden) continue;
    visibleTargets.push_back(ref);
    if (target->Name() == "PlayerObject") {
      Log::Write("Spotted!");
      if (VictimListener* referee = VictimListener::Instance()) referee->PlayerWasSpotted();
    }
  }
}

// ---- the drawn cone ----

Vec3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  // Yaw 0 points along +z and yaw 90 along +x. A local angle is turned into a world one by adding
  // the object's own yaw.
  if (!angleIsGlobal) angleInDegrees += Object().EulerAngles().y;
  const float r = angleInDegrees * kDegToRad;
  return {std::sin(r), 0.0f, std::cos(r)};
}

void FieldOfView::GatherObstacles() {
  apex_ = Object().Position();
  fan_.Gather(GetScene(), apex_, viewRadius, obstacleMask);
}

FieldOfView::ViewCastInfo FieldOfView::ViewCast(float globalAngle) {
  // During a draw all rays share the one gathering made at its start; gathering per ray would
  // repeat that work for each ray and bisection step.
  if (!drawing_) GatherObstacles();
  const Vec3 dir = DirFromAngle(globalAngle, true);
  const RayHit ray = fan_.Cast(dir, viewRadius);
  if (ray.hit) return {true, ray.point, ray.distance, globalAngle};
  // A miss reports the full reach as its distance, so two misses never differ in distance.
  return {false, apex_ + dir * viewRadius, viewRadius, globalAngle};
}

// Bisects the angle between two disagreeing rays. Each new ray is compared with the original
// minViewCast, and replaces the side it resembles. Four rounds on a 1 degree gap narrow it to
// 1/16, or 0.0625 degrees. A side no ray fell on stays unset, and with 0 iterations both do.
FieldOfView::EdgeInfo FieldOfView::FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) {
  float minAngle = minViewCast.angle;
  float maxAngle = maxViewCast.angle;
  Vec3 minPoint{};
  Vec3 maxPoint{};
  for (std::int32_t i = 0; i < edgeResolveIterations; ++i) {
    const float angle = (maxAngle + minAngle) * 0.5f;
    const ViewCastInfo cast = ViewCast(angle);
    const bool exceeded = std::abs(minViewCast.dst - cast.dst) > edgeDstThreshold;
    if (cast.hit == minViewCast.hit && !exceeded) {
      minAngle = angle;
      minPoint = cast.point;
    } else {
      maxAngle = angle;
      maxPoint = cast.point;
    }
  }
  return {minPoint, maxPoint};
}

void FieldOfView::DrawFieldOfView() {
  if (!viewMesh) return;
  const int stepCount = static_cast<int>(std::nearbyint(viewAngle * meshResolution));
  viewPoints_.clear();
  GatherObstacles();
  drawing_ = true;
  if (stepCount >= 1) {
    const float stepAngle = viewAngle / static_cast<float>(stepCount);
    const float yaw = Object().EulerAngles().y;
    ViewCastInfo previous;
    for (int i = 0; i <= stepCount; ++i) {
      // Both borders get a ray, hence i <= stepCount. With yaw 30, viewAngle 90 and 90 steps, the
      // angles run from -15 to 75.
      const float angle = (yaw + viewAngle * -0.5f) + stepAngle * static_cast<float>(i);
      const ViewCastInfo cast = ViewCast(angle);
      if (i > 0) {
        const bool exceeded = std::abs(previous.dst - cast.dst) > edgeDstThreshold;
        // An edge is a change between hit and miss, or two hits too far apart in depth, such as a
        // near wall in front of a far one.
        if (previous.hit != cast.hit || (previous.hit && cast.hit && exceeded)) {
          const EdgeInfo edge = FindEdge(previous, cast);
          if (!IsUnset(edge.pointA)) viewPoints_.push_back(edge.pointA);
          if (!IsUnset(edge.pointB)) viewPoints_.push_back(edge.pointB);
        }
      }
      // Pushed after the edge points, which lie between the previous ray and this one. The
      // triangles join neighbours in the list, so it must stay in order of angle.
      viewPoints_.push_back(cast.point);
      previous = cast;
    }
  }
  drawing_ = false;

  // Apex first, then the fan's points in the cone object's own space; (0, i+1, i+2) per triangle.
  const std::size_t n = viewPoints_.size();
  vertices_.resize(n > 0 ? n + 1 : 0);
  if (n > 0) vertices_[0] = Vec3{};
  // The rays end in world space, while vertex 0 is the object's own origin, so the points are
  // brought into that same space.
  const glm::mat4 toLocal = glm::inverse(Object().WorldMatrix());
  for (std::size_t i = 0; i < n; ++i) {
    vertices_[i + 1] = FromGlm(glm::vec3(toLocal * glm::vec4(ToGlm(viewPoints_[i]), 1.0f)));
  }
  triangles_.resize(n >= 2 ? (n - 1) * 3 : 0);
  // n points make n - 1 triangles: 91 points give 90 triangles and 270 indices. Testing i + 1 < n
  // avoids n - 1, which would wrap round for an unsigned n of 0.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    triangles_[i * 3] = 0;
    triangles_[i * 3 + 1] = static_cast<int>(i + 1);
    triangles_[i * 3 + 2] = static_cast<int>(i + 2);
  }
  viewMesh->Clear();
  viewMesh->SetVertices(vertices_);
  viewMesh->SetTriangles(triangles_);
  viewMesh->RecalculateNormals();
}

}  // namespace prank
