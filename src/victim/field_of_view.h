// FieldOfView: the victim's cone of vision. Every 0.2 s it looks for unhidden objects inside the
// cone and raises the alarm on the player object; each frame it redraws the cone as a fan mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/frame_routine.h"
#include "core/math.h"
#include "platform/physics/ray_fan.h"
#include "platform/render/view/dynamic_mesh.h"
#include "platform/render/view/mesh_view.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/layer_set.h"
#include "platform/scene/scene_object.h"

namespace prank {

class FieldOfView : public Behaviour {
 public:
  PRANK_BEHAVIOUR(FieldOfView)
  static void Describe(TypeBuilder<FieldOfView>& t);

  // What one view ray found.
  struct ViewCastInfo {
    bool hit = false;
    Vec3 point{};        // where it met an obstacle, or its end at full reach (world)
    float dst = 0.0f;    // from the apex to point
    float angle = 0.0f;  // world yaw of the ray, degrees
    ViewCastInfo() = default;
    ViewCastInfo(bool _hit, Vec3 _point, float _dst, float _angle)
        : hit(_hit), point(_point), dst(_dst), angle(_angle) {}
  };

  // The last points found on either side of one edge; (0, 0, 0) where no ray fell on a side.
  struct EdgeInfo {
    Vec3 pointA{};
    Vec3 pointB{};
    EdgeInfo() = default;
    EdgeInfo(Vec3 _pointA, Vec3 _pointB) : pointA(_pointA), pointB(_pointB) {}
  };

  float viewRadius = 5.0f;
  float viewAngle = 90.0f;
  float minRadius = 0.0f;
  float maxRadius = 0.0f;
  LayerSet targetMask;
  LayerSet obstacleMask;
  std::vector<Ref<SceneObject>> visibleTargets;  // seen by the last search
  float meshResolution = 1.0f;
  std::int32_t edgeResolveIterations = 4;
  float edgeDstThreshold = 0.5f;
  Ref<MeshView> viewMeshFilter;

  void OnLevelStart() override;
  void LateUpdate() override;

  // The reach pulse: grows from min to max over 3 s, holds 0.3 s, shrinks back, and so on.
  void EnableDynamicRadius(float min, float max);
  void GoToMin();
  void GoToMax();
  RoutinePtr ChangeRadius(float v_start, float v_end, float duration);

  // The search: waits delay seconds, searches, waits again, for as long as this behaviour lives.
  RoutinePtr FindTargetsWithDelay(float delay);
  void FindVisibleTargets();

  // The drawn cone. A ray cast outside a draw looks at the world as it stands.
  void DrawFieldOfView();
  ViewCastInfo ViewCast(float globalAngle);
  EdgeInfo FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast);
  Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

  const std::shared_ptr<DynamicMesh>& ViewMesh() const { return viewMesh; }

  // The reach pulse as it runs: whether it is on, whether the reach is growing (towards
  // maxRadius) or shrinking, and the game time at which that grow or shrink began. Each lasts
  // kPulseTime and is held kPulseHold at its end.
  static constexpr float kPulseTime = 3.0f;
  static constexpr float kPulseHold = 0.3f;
  bool Pulsing() const { return pulsing_; }
  bool PulseGrowing() const { return pulseGrowing_; }
  double PulseChangedAt() const { return pulseChangedAt_; }

 private:
  // Gathers what the cone's rays can meet from the apex where it stands now.
  void GatherObstacles();

  std::shared_ptr<DynamicMesh> viewMesh;
  RayFan fan_;  // the obstacles within reach of apex_
  Vec3 apex_{};
  bool drawing_ = false;  // the fan is gathered for the draw in progress
  bool pulsing_ = false;
  bool pulseGrowing_ = false;
  double pulseChangedAt_ = 0.0;
  // Reused every pass and every frame, so steady state allocates nothing.
  std::vector<Ref<SceneObject>> candidates_;
  std::vector<Vec3> viewPoints_;
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace prank
