// AimAlongFlight: the camera's turn while it flies to a new pose: it keeps looking at a point of
// the floor that slides from where it looked to where the new pose looks, so the room stays in
// view.
#pragma once

#include "core/frame_routine.h"
#include "core/math.h"
#include "platform/scene/scene_object.h"

namespace prank {

// The point of the floor (the plane y = 0) that a camera at `from` looking along `forward` sees
// in the middle of the screen; a camera that does not look down sees the point as far ahead as it
// stands from the origin.
Vec3 FloorAimOf(Vec3 from, Vec3 forward);

// Turns `camera` over `time` seconds, eased as the camera's flight moves it (the smoothstep taken
// twice), so that it looks at a floor point sliding from the one it looks at now to the one of
// the pose at `to` with world angles `angles`; the roll is eased between the two. The last write
// sets `angles` exactly. Meant to run beside the flight's move (the same time, from where the
// camera stands to `to`), in either stepping order.
RoutinePtr AimAlongFlight(SceneObject& camera, Vec3 to, Vec3 angles, float time);

}  // namespace prank
