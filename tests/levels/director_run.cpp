/*
 * Opens a level's scene in the game host, steps it in whole frames of a 60th of a second and
 * answers questions about what stands in it.
 */
#include "director_run.h"

#include <stdexcept>

#include "platform/physics/physics_world.h"
#include "platform/render/scene_sprite.h"
#include "platform/scene/layer_set.h"
#include "presentation/emojis_script.h"

namespace prank::test {

DirectorRun::DirectorRun(int n) {
  if (!level_.Open(n)) throw std::runtime_error("level " + std::to_string(n) + " does not open");
}

void DirectorRun::Run(double seconds) {
  // Adding 0.5 before the cut rounds to the nearest frame: 0.05 s gives 3.5, so 3 frames.
  for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
    level_.Host().Frame(1.0f / 60.0f);
  }
}

std::string DirectorRun::Showing(const EmojisScript* bubble) {
  const SceneSprite* sprite = bubble ? bubble->Object().GetComponent<SceneSprite>() : nullptr;
  return sprite ? sprite->picture.name : std::string();
}

bool DirectorRun::OpenFloor(Vec3 at, float radius) const {
  // The obstacle layer of the shipped scenes; the floor lies on a layer of its own.
  constexpr int kObstacle = 9;
  // The extra 0.05 keeps the sphere's lowest point just above the feet.
  const Vec3 centre = at + Vec3{0, radius + 0.05f, 0};
  return SphereOverlap(CurrentScene(), centre, radius, LayerSet::Of(kObstacle)).empty();
}

}  // namespace prank::test
