// The shared staging of a placed item, driven by one row of numbers per level: the item's copy
// appears at the spot and slides in while it grows or shrinks.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/math.h"
#include "platform/scene/behaviour.h"

namespace prank {

struct StagingRow {
  Vec3 childAngles{};                    // local Euler angles of the copy's first child
  std::optional<Vec3> copyAngles;        // local Euler angles of the copy, where the level has them
  bool copyAnglesAfterPosition = false;  // the copy's angles are set after its position
  Vec3 startOffset{};                    // from the spot's local position
  Vec3 endOffset{};
  std::optional<Vec3> startScale;
  Vec3 endScale{};
};

// The stagings that several levels share. The item tips over one unit behind the spot and sinks
// into it while it shrinks away.
inline const StagingRow kTipOverAndSinkIn{.childAngles = {-90, 0, 0},
                                          .copyAngles = std::nullopt,
                                          .copyAnglesAfterPosition = false,
                                          .startOffset = {0, 0, 1},
                                          .endOffset = {0, 0, 0},
                                          .startScale = Vec3{1, 1, 1},
                                          .endScale = {0, 0, 0}};
// The item drops into the spot from one unit above while it shrinks from 0.6 to nothing.
inline const StagingRow kDropInAndShrink{.childAngles = {0, 0, 0},
                                         .copyAngles = Vec3{0, 270, 0},
                                         .copyAnglesAfterPosition = false,
                                         .startOffset = {0, 1, 0},
                                         .endOffset = {0, 0, 0},
                                         .startScale = Vec3{0.6f, 0.6f, 0.6f},
                                         .endScale = {0, 0, 0}};

// Disables the AnimDriver of the copy's first child (its waiting animation) and sets that child's
// local Euler angles.
void StillFirstChild(SceneObject& copy, Vec3 childAngles);

// Steps 1 to 8 of the staging, in order: activate the copy; deactivate each object of switchOff
// (the item's glow, then any extra one); disable the first child's AnimDriver and set its angles;
// the copy's angles; its position at the spot plus the start offset; the 1 s slide to the spot
// plus the end offset; the start scale; the 1 s scale to the end scale (accuracy 0.01). The tweens
// are owned by director. Copy and spot share a parent, so local positions combine.
void StagePlacedCopy(Behaviour& director, SceneObject& copy, const SceneObject& spot,
                     std::span<SceneObject* const> switchOff, const StagingRow& row);

}  // namespace prank
