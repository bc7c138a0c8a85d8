/*
 * Stages the copy of a placed item from a StagingRow. StagePlacedCopy first sets the copy's pose
 * at once, with StillFirstChild handling its first child, and starts a slide and a scale tween as
 * routines of the director.
 */
#include "levels/placement_staging.h"

#include "platform/anim/anim_driver.h"
#include "platform/scene/scene_object.h"
#include "tween/lerp_functions.h"

namespace prank {

void StillFirstChild(SceneObject& copy, Vec3 childAngles) {
  if (SceneObject* child = copy.Child(0)) {
    if (auto* driver = child->GetComponent<AnimDriver>()) driver->enabled = false;
    child->SetLocalEulerAngles(childAngles);
  }
}

void StagePlacedCopy(Behaviour& director, SceneObject& copy, const SceneObject& spot,
                     std::span<SceneObject* const> switchOff, const StagingRow& row) {
  copy.SetActive(true);
  for (SceneObject* o : switchOff) {
    if (o) o->SetActive(false);
  }
  StillFirstChild(copy, row.childAngles);
  if (row.copyAngles && !row.copyAnglesAfterPosition) copy.SetLocalEulerAngles(*row.copyAngles);
  // With the spot at (2, 0, 3), kTipOverAndSinkIn starts the copy at (2, 0, 4) and slides it to
  // (2, 0, 3).
  copy.SetLocalPosition(spot.LocalPosition() + row.startOffset);
  if (row.copyAngles && row.copyAnglesAfterPosition) copy.SetLocalEulerAngles(*row.copyAngles);
  director.StartRoutine(
      LerpFunctions::Move_Routine(copy, spot.LocalPosition() + row.endOffset, 1.0f));
  // Without a start scale the copy keeps the scale it has.
  if (row.startScale) copy.SetLocalScale(*row.startScale);
  director.StartRoutine(LerpFunctions::scaleByTime(copy, row.endScale, 1.0f, 0.01f));
}

}  // namespace prank
