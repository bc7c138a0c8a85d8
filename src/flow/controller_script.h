// ControllerScript: the referee of one level. It runs the item series and the placement, opens
// the finish zone, starts the prank and hands placements and the victim's arrival to the director.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance.h"
#include "victim/victim_listener.h"

namespace prank {

class ControllerScript : public VictimListener {
 public:
  PRANK_BEHAVIOUR(ControllerScript)
  PRANK_INSTANCE(ControllerScript)
  static void Describe(TypeBuilder<ControllerScript>& t);

  void OnCreate() override;
  void OnLevelStart() override;

  // Starts taking the current item; the item reported its own name.
  void CollectEvent(const std::string& name);
  // Finishes taking the current item (reached through CallLater("DisableCollectable") only).
  void DisableCollectable();
  // Item `thing` was put on the spot object named `place`.
  void PlaceEvent(const std::string& thing, const std::string& place);
  // The prankster stepped into the finish zone.
  void PlayerStayOnFinishZone();
  // The start-prank button was pressed: camera to the vantage point, victim to its spot.
  void StartPrank();
  // The victim's cone saw the prankster.
  void PlayerWasSpotted() override;
  // The victim has seen the prankster in this attempt: nothing more is picked up or started.
  bool Spotted() const { return spotted_; }
  // The victim stands on its finish spot.
  void SendToDirectorThatVictimOnFinish() override;
  // Tilts the level container by the stick offset r (pixels), limited to radiusForRotateLevel.
  void MoveLevel(Vec2 r);

  Ref<SceneObject> playerTransform;
  Vec3 finishPlayerRotation{};
  Ref<SceneObject> levelContainer;
  Ref<SceneObject> finishZone;
  std::string finishObjectName;
  Vec2 slopeRange{};
  std::vector<Ref<SceneObject>> collectable;
  std::vector<Ref<SceneObject>> collectableGlow;
  std::int32_t currentCollectableNum = 0;
  std::string colName;
  Ref<SceneObject> placeableGlow;
  float radiusForRotateLevel = 0.0f;
  Ref<SceneObject> finishPoint;

  // What has been put where in this attempt, in order (for the run report).
  struct Placement {
    std::string thing;
    std::string place;
  };
  std::span<const Placement> Placements() const {
    return std::span<const Placement>(placements_).first(placed_);
  }

 private:
  bool spotted_ = false;       // the victim has seen the prankster in this attempt
  bool prankStarted_ = false;  // StartPrank has run
  // Made at level start with room for a level's placements, so that placing allocates nothing;
  // the first placed_ of them are this attempt's.
  std::vector<Placement> placements_;
  std::size_t placed_ = 0;
};

}  // namespace prank
