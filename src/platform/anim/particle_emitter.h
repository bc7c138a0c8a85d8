// ParticleEmitter: a small effect of sprites (the notes rising from a ringing phone) that drift
// up from its object, fade and are reused. Runs only while its object is active; switched off
// (emitting false) it starts no sprite and lets those in the air live out their lifetime.
#pragma once

#include <vector>

#include "core/math.h"
#include "platform/scene/asset_ref.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_info.h"

namespace prank {

class SceneObject;

class ParticleEmitter : public Component {
 public:
  PRANK_COMPONENT(ParticleEmitter)

  SpritePicture picture;  // drawn by each particle
  Rgba color{1, 1, 1, 1};
  float rate = 3.0f;          // particles per second
  float lifetime = 1.6f;      // seconds
  Vec3 velocity{0, 0.9f, 0};  // world units per second
  float spread = 0.35f;       // random sideways speed
  float size = 0.35f;
  int maxParticles = 10;
  bool emitting = true;  // false: no new sprites; those already out finish their lives

  // Run-time state, kept by the animation system.
  struct Particle {
    Ref<SceneObject> object;
    float age = -1.0f;  // below 0: free
    Vec3 velocity{};
  };
  std::vector<Particle> particles;
  float spawnCarry = 0.0f;
  unsigned seed = 1u;
};

}  // namespace prank
