// The level designer's overlay of the open level: the victim's route and finish path, its cone,
// the colliders by kind, what each spot waits for and the camera's finish point, from scene data.
#pragma once

namespace prank {

class DebugOverlay;
class Scene;

// Clears the overlay and fills it with what the level shows now. Allocates nothing once the
// overlay's storage has grown.
void DescribeLevelOverlay(const Scene& scene, DebugOverlay& overlay);

}  // namespace prank
