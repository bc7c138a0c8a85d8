/*
 * Turns rig definitions into scene objects and moves them each frame. A scan finds drivers,
 * emitters and model views; a driver whose rig loads gets an instance with its parts, their rest
 * pose and flat arrays of seven channels per part. After late update the scan runs before the
 * posing and the posing before the emitters, so a rig built in a frame is also posed in it. Posing
 * samples the clips into target channels, blends towards them from an earlier pose and writes the
 * result to the objects.
 */
#include "platform/anim/rig_animation_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/view/mesh_view.h"
#include "platform/render/view/model_pieces.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/services/log.h"

namespace prank {

namespace {

// Reads through the pointer that Build stored, so no name is looked up per frame. A number must be
// strictly above its limit: with a limit of 0.1, a value of 0.1 does not hold.
template <class Slot>
bool Holds(const RigCondition& c, const Slot& at) {
  return c.isBool ? *at.flag == c.is : *at.value > c.above;
}

// The value of a part's channel that no track of the playing clip moves.
float Neutral(const RigDefinition& rig, std::size_t part, int channel) {
  return static_cast<RigChannel>(channel) == RigChannel::Scale ? rig.parts[part].scale : 0.0f;
}

// The groups of a part's channels that some clip moves, as bits.
enum : std::uint8_t { kMovesPosition = 1, kMovesRotation = 2, kMovesScale = 4 };

std::uint8_t GroupOf(RigChannel c) {
  switch (c) {
    case RigChannel::PositionX:
    case RigChannel::PositionY:
    case RigChannel::PositionZ:
      return kMovesPosition;
    case RigChannel::RotationX:
    case RigChannel::RotationY:
    case RigChannel::RotationZ:
      return kMovesRotation;
    case RigChannel::Scale:
      return kMovesScale;
  }
  return 0;
}

// A clip's time after moving on to t: wrapped into a looping clip, held at the ends of another.
float ClipTime(float t, const RigClip& clip) {
  // With a length of 2, a looping time of 2.3 wraps to 0.3. Played backwards, -0.5 keeps its sign
  // through fmod and becomes 1.5. A looping length of 0 would give NaN.
  if (!clip.loop) return std::clamp(t, 0.0f, clip.length);
  t = std::fmod(t, clip.length);
  return t < 0.0f ? t + clip.length : t;
}

// Adds the clip's offsets at time t to the target channels, scaled by weight. A state's scale
// track sets the joint's scale; a layer's moves it from the state's towards its own, by weight.
void AddClip(const RigClip& clip, float t, float weight, bool layer, std::vector<float>& target,
             std::size_t channels) {
  for (const RigTrack& track : clip.tracks) {
    // Each part owns a run of channels in the flat array: with 7 channels, channel 6 of part 2 is
    // at 2 * 7 + 6 = 20.
    const std::size_t i = track.part * channels + static_cast<std::size_t>(track.channel);
    const float v = track.Sample(t);
    if (track.channel == RigChannel::Scale) {
      // Scales are sizes, not offsets, so they are mixed and not summed: 1 from the state and 1.5
      // from a layer at weight 0.5 give 1.25.
      target[i] = layer ? target[i] + (v - target[i]) * weight : v;
    } else {
      target[i] += v * weight;
    }
  }
}

// Steps the caller's seed and returns a number from 0 up to but not including 1. The 24 bits kept
// fit a float exactly, so the division cannot round up to 1.
float Rand01(unsigned& seed) {
  seed = seed * 1664525u + 1013904223u;
  return static_cast<float>((seed >> 8) & 0xFFFFFFu) / 16777216.0f;
}

}  // namespace

// Loads a rig file at its first use and shares it between the drivers that name it. The map owns
// it by unique_ptr, so the raw pointers in the instances stay good while the map grows.
const RigDefinition* RigAnimationSystem::Rig(const std::string& name) {
  if (auto it = rigs_.find(name); it != rigs_.end()) return it->second.get();
  if (failed_.count(name)) return nullptr;
  std::string error;
  auto rig = LoadRigFile(rigDir_ / (name + ".json"), error);
  if (!rig) {
    Log::Write("ANIM: " + error);
    failed_[name] = true;
    return nullptr;
  }
  auto owned = std::make_unique<RigDefinition>(std::move(*rig));
  const RigDefinition* raw = owned.get();
  rigs_[name] = std::move(owned);
  return raw;
}

bool RigAnimationSystem::Known(const AnimDriver& driver) const {
  return std::any_of(instances_.begin(), instances_.end(),
                     [&driver](const RigInstance& r) { return r.driver.Get() == &driver; });
}

void RigAnimationSystem::Build(Scene& scene, AnimDriver& driver) {
  const RigDefinition* rig = Rig(driver.rig);
  if (!rig) return;
  RigInstance r;
  r.driver = Ref<AnimDriver>(driver);
  r.rig = rig;
  SceneObject& root = driver.Object();
  r.ownRestScale = root.LocalScale();
  for (const RigPart& part : rig->parts) {
    SceneObject* obj = &root;
    Vec3 restEuler = root.LocalEulerAngles();
    if (part.name != ".") {
      SceneObject* parent = &root;
      // Only parts already made can be found, so a rig must list a parent before its children; a
      // part whose parent is not found hangs on the root.
      for (std::size_t i = 0; i < r.parts.size(); ++i) {
        if (rig->parts[i].name == part.parent && r.parts[i]) parent = r.parts[i].Get();
      }
      obj = &scene.CreateObject(part.name, parent);
      obj->SetLayer(root.Layer());
      obj->SetLocalPosition(part.position);
      obj->SetLocalEulerAngles(part.euler);
      obj->SetLocalScale({part.scale, part.scale, part.scale});
      restEuler = part.euler;
      if (part.mesh) {
        // The mesh gets an object of its own below the joint, so its offset and scale do not reach
        // child parts and posing the joint does not overwrite them.
        SceneObject& leaf = scene.CreateObject(part.name + "Mesh", obj);
        leaf.SetLayer(root.Layer());
        leaf.SetLocalPosition(part.mesh->position);
        leaf.SetLocalEulerAngles(part.mesh->euler);
        leaf.SetLocalScale(part.mesh->scale);
        if (!part.mesh->model.empty()) {
          BuildModel(scene, leaf, part.mesh->model, part.mesh->node, part.mesh->castShadow);
        } else {
          auto& view = leaf.AddComponent<MeshView>();
          view.primitive = part.mesh->primitive;
          view.material->name = rig->name + "/" + part.name;
          view.material->color = part.mesh->color;
          view.castShadow = part.mesh->castShadow;
        }
      }
    }
    r.parts.emplace_back(obj);
    r.restPosition.push_back(obj->LocalPosition());
    r.restEuler.push_back(restEuler);
  }
  // Covers the clips together, not just the playing one, so a part moved by one state is still
  // written back to rest when the next state leaves it alone.
  r.animated.assign(rig->parts.size(), 0);
  for (const auto& [name, clip] : rig->clips) {
    for (const RigTrack& t : clip.tracks) r.animated[t.part] |= GroupOf(t.channel);
  }
  const std::size_t n = rig->parts.size() * kChannels;
  r.current.assign(n, 0.0f);
  for (std::size_t p = 0; p < rig->parts.size(); ++p) {
    // Channel 6 is the scale, which rests at the part's own size, so the first blend starts from
    // the rest pose and not from size 0.
    r.current[p * kChannels + 6] = rig->parts[p].scale;
  }
  r.from = r.current;
  r.target = r.current;
  r.layerTime.assign(rig->layers.size(), 0.0f);
  r.layerWeight.assign(rig->layers.size(), 0.0f);
  // Every parameter the rig reads is made now, so that the level's scripts set them later
  // without allocating, and each condition keeps where its value lives.
  const auto refer = [&driver](const RigCondition& c) {
    driver.Declare(c.param, c.isBool);
    return c.isBool ? ParamRef{nullptr, driver.BoolAt(c.param)}
                    : ParamRef{driver.FloatAt(c.param), nullptr};
  };
  // A state without a condition gets an empty ParamRef to keep the indices in step; Pose tests the
  // condition first, so its null pointers are not read.
  for (const RigState& state : rig->states)
    r.stateParams.push_back(state.when ? refer(*state.when) : ParamRef{});
  for (const RigLayer& layer : rig->layers) r.layerParams.push_back(refer(layer.when));
  instances_.push_back(std::move(r));
}

void RigAnimationSystem::BuildModel(Scene& scene, SceneObject& owner, const std::string& model,
                                    const std::string& node, bool castShadow) {
  std::string error;
  const std::shared_ptr<const Model> m = models_.Get(model, error);
  if (!m) {
    if (!failed_.count("model:" + model)) Log::Write("ANIM: " + error);
    failed_["model:" + model] = true;
    return;
  }
  // The pieces are built before failed_ is looked at, so each owner gets its try and only a
  // repeated message is held back.
  if (!BuildModelPieces(scene, owner, *m, node, castShadow) && !failed_.count(model + "#" + node)) {
    failed_[model + "#" + node] = true;
    Log::Write("ANIM: model \"" + model + "\" has no node \"" + node + "\"");
  }
}

void RigAnimationSystem::Scan(Scene& scene) {
  // While the version stands still, only drivers that had no rig name are looked at. One built
  // here stays in unnamed_, and Known keeps it from being built twice.
  if (scanned_ && scene.ComponentsVersion() == scannedVersion_) {
    for (const Ref<AnimDriver>& ref : unnamed_) {
      AnimDriver* d = ref.Get();
      if (d && !d->rig.empty() && !Known(*d)) Build(scene, *d);
    }
    return;
  }
  // What the builds below add is scanned next frame, as objects created during a frame are.
  scannedVersion_ = scene.ComponentsVersion();
  scanned_ = true;
  // These two lists are refilled from nothing, but modelViews_ only loses dead entries: it records
  // what is built, and emptying it would build those models again.
  emitters_.clear();
  unnamed_.clear();
  std::erase_if(modelViews_, [](const Ref<MeshView>& r) { return r.Get() == nullptr; });
  // By index: building a rig or an emitter's pool appends objects to this list.
  const auto& objects = scene.Objects();
  const std::size_t count = objects.size();
  for (std::size_t i = 0; i < count; ++i) {
    for (const auto& c : objects[i]->Components()) {
      if (auto* d = dynamic_cast<AnimDriver*>(c.get())) {
        if (d->rig.empty()) {
          unnamed_.emplace_back(*d);
        } else if (!Known(*d)) {
          Build(scene, *d);
        }
      } else if (auto* e = dynamic_cast<ParticleEmitter*>(c.get())) {
        emitters_.emplace_back(*e);
      } else if (auto* v = dynamic_cast<MeshView*>(c.get()); v && !v->model.empty()) {
        const bool built = std::any_of(modelViews_.begin(), modelViews_.end(),
                                       [v](const Ref<MeshView>& r) { return r.Get() == v; });
        if (!built) {
          modelViews_.emplace_back(*v);
          BuildModel(scene, v->Object(), v->model, v->modelNode, v->castShadow);
        }
      }
    }
  }
}

void RigAnimationSystem::BuildRigs(Scene& scene) {
  Scan(scene);
}

std::string RigAnimationSystem::StateOf(const AnimDriver& driver) const {
  for (const RigInstance& r : instances_) {
    if (r.driver.Get() == &driver && r.state >= 0)
      return r.rig->states[static_cast<std::size_t>(r.state)].name;
  }
  return {};
}

void RigAnimationSystem::Pose(RigInstance& r, float dt) {
  AnimDriver* d = r.driver.Get();
  if (!d || !d->enabled || !d->Object().ActiveInHierarchy())
    return;  // a disabled driver holds its pose
  const RigDefinition& rig = *r.rig;
  int state = -1;
  // The first state that holds wins, so the rig's order is the priority, and a state without a
  // condition hides those after it.
  for (std::size_t i = 0; i < rig.states.size(); ++i) {
    if (!rig.states[i].when || Holds(*rig.states[i].when, r.stateParams[i])) {
      state = static_cast<int>(i);
      break;
    }
  }
  if (state < 0) return;
  if (state != r.state) {
    r.state = state;
    r.time = 0.0f;
    // Blending starts from the last computed pose, even in the middle of another blend, so a quick
    // second change makes no jump.
    r.from = r.current;
    r.blendLeft = rig.blend;
  }
  const RigClip& clip = rig.clips.at(rig.states[static_cast<std::size_t>(state)].clip);
  // Kept inside the clip so that a long-running loop does not lose precision.
  r.time = ClipTime(r.time + dt * d->speed, clip);
  // AddClip adds to position and rotation, so last frame's sums must be cleared before it runs.
  for (std::size_t i = 0; i < r.target.size(); ++i)
    r.target[i] = Neutral(rig, i / kChannels, static_cast<int>(i % kChannels));
  AddClip(clip, r.time, 1.0f, false, r.target, kChannels);
  // Layers fade in and out over the blend time and add over the state.
  const float fade = rig.blend > 0.0f ? dt / rig.blend : 1.0f;
  // Rig order matters for scale, where each layer starts from what the one before it left. A layer
  // that fades out fully restarts its clip next time.
  for (std::size_t l = 0; l < rig.layers.size(); ++l) {
    const RigLayer& layer = rig.layers[l];
    float& weight = r.layerWeight[l];
    weight = std::clamp(weight + (Holds(layer.when, r.layerParams[l]) ? fade : -fade), 0.0f, 1.0f);
    if (weight <= 0.0f) {
      r.layerTime[l] = 0.0f;
      continue;
    }
    const RigClip& layerClip = rig.clips.at(layer.clip);
    r.layerTime[l] = ClipTime(r.layerTime[l] + dt * d->speed, layerClip);
    AddClip(layerClip, r.layerTime[l], weight, true, r.target, kChannels);
  }
  float w = 1.0f;
  if (r.blendLeft > 0.0f && rig.blend > 0.0f) {
    // With a blend of 0.2 s, a first frame of 0.05 s leaves 0.15 s and gives w = 0.25. The target
    // is computed anew each frame, so the blend closes in on a moving clip.
    r.blendLeft = std::max(0.0f, r.blendLeft - dt);
    w = 1.0f - r.blendLeft / rig.blend;
  }
  for (std::size_t i = 0; i < r.current.size(); ++i)
    r.current[i] = r.from[i] + (r.target[i] - r.from[i]) * w;
  for (std::size_t p = 0; p < rig.parts.size(); ++p) {
    const std::uint8_t moves = r.animated[p];
    if (!moves) continue;
    SceneObject* obj = r.parts[p].Get();
    if (!obj) continue;
    if (p == 0) {
      PoseOwnObject(r, *obj);
      continue;
    }
    const float* v = &r.current[p * kChannels];
    // Offsets go on the rest pose, not the present one, so nothing piles up from frame to frame.
    if (moves & kMovesPosition) obj->SetLocalPosition(r.restPosition[p] + Vec3{v[0], v[1], v[2]});
    if (moves & kMovesRotation) obj->SetLocalEulerAngles(r.restEuler[p] + Vec3{v[3], v[4], v[5]});
    if (moves & kMovesScale) obj->SetLocalScale({v[6], v[6], v[6]});
  }
}

// Takes out what the rig applied last frame and puts in the new value, so moves made by others are
// kept. With a last offset of 0.2 and a new one of 0.5, an object at 5 goes to 5.3.
void RigAnimationSystem::PoseOwnObject(RigInstance& r, SceneObject& object) {
  const float* v = &r.current[0];
  float* old = r.ownApplied.data();
  const std::uint8_t moves = r.animated[0];
  if (moves & kMovesPosition) {
    object.SetLocalPosition(object.LocalPosition() +
                            Vec3{v[0] - old[0], v[1] - old[1], v[2] - old[2]});
  }
  if (moves & kMovesRotation) {
    // Offsets turn the object in its parent's space, on top of whatever else turned it.
    const glm::quat was = SceneObject::QuatFromEuler({old[3], old[4], old[5]});
    const glm::quat now = SceneObject::QuatFromEuler({v[3], v[4], v[5]});
    // Read from the right: the present rotation, last frame's offset undone, the new one applied.
    // Normalizing keeps rounding errors from building up.
    object.SetLocalRotation(glm::normalize(now * glm::inverse(was) * object.LocalRotation()));
  }
  if (moves & kMovesScale) {
    Vec3 base = r.ownRestScale;
    // Dividing by the last scale gives the size without the rig: at 3 with 1.5 applied, the base
    // is 2. Near zero that size is lost, so the one noted at the build is used.
    if (std::abs(old[6]) > 1e-6f) base = object.LocalScale() / old[6];
    object.SetLocalScale(base * v[6]);
  }
  std::copy(v, v + kChannels, old);
}

void RigAnimationSystem::FillPool(Scene& scene, ParticleEmitter& e) {
  if (!e.particles.empty()) return;
  SceneObject& o = e.Object();
  for (int i = 0; i < std::max(1, e.maxParticles); ++i) {
    SceneObject& p = scene.CreateObject(o.Name() + "Particle", &o);
    p.SetLayer(o.Layer());
    auto& sprite = p.AddComponent<SceneSprite>();
    sprite.picture = e.picture;
    sprite.size = e.size;
    sprite.color = e.color;
    p.SetActive(false);
    // An age below 0 marks a free particle, which RunEmitter looks for when it spawns.
    e.particles.push_back({Ref<SceneObject>(p), -1.0f, {}});
  }
}

void RigAnimationSystem::RunEmitter(Scene& scene, ParticleEmitter& e, float dt) {
  SceneObject& o = e.Object();
  if (!o.ActiveInHierarchy()) return;
  FillPool(scene, e);
  const SceneObject* cam = scene.MainCamera();
  // A stopped emitter saves up nothing, so switching it on again starts at its own rate.
  e.spawnCarry = e.emitting ? e.spawnCarry + dt * e.rate : 0.0f;
  // The carry counts particles owed: at a rate of 30 and a frame of 0.05 s it grows by 1.5, so one
  // is spawned and 0.5 waits for the next frame.
  for (auto& particle : e.particles) {
    SceneObject* p = particle.object.Get();
    if (!p) continue;
    if (particle.age < 0.0f && e.spawnCarry >= 1.0f) {
      e.spawnCarry -= 1.0f;
      particle.age = 0.0f;
      particle.velocity = e.velocity + Vec3{(Rand01(e.seed) - 0.5f) * 2.0f * e.spread, 0.0f,
                                            (Rand01(e.seed) - 0.5f) * 2.0f * e.spread};
      p->SetPosition(o.Position());
      p->SetActive(true);
    }
    if (particle.age < 0.0f) continue;
    particle.age += dt;
    if (particle.age >= e.lifetime) {
      particle.age = -1.0f;
      p->SetActive(false);
      continue;
    }
    p->SetPosition(p->Position() + particle.velocity * dt);
    if (auto* sprite = p->GetComponent<SceneSprite>()) {
      // A lifetime of 0 has already ended the particle above, so this does not divide by zero.
      // Alpha is at half both at 0.1 of the life, rising, and at 0.6, falling.
      const float life = particle.age / e.lifetime;
      sprite->color.a = e.color.a * (life < 0.2f ? life / 0.2f : 1.0f - (life - 0.2f) / 0.8f);
    }
    if (cam) p->LookAt(cam->Position());
  }
  // With no free particle left, at most one stays owed, so no burst follows when the pool frees
  // up.
  e.spawnCarry = std::min(e.spawnCarry, 1.0f);
}

void RigAnimationSystem::AfterLevelStart(Scene& scene) {
  Scan(scene);
  for (const Ref<ParticleEmitter>& e : emitters_) {
    if (ParticleEmitter* emitter = e.Get()) FillPool(scene, *emitter);
  }
}

void RigAnimationSystem::AfterLateUpdate(Scene& scene) {
  // Rigs whose driver is gone (destroyed with its object, or removed) are dropped.
  std::erase_if(instances_, [](const RigInstance& r) { return !r.driver; });
  Scan(scene);
  const float dt = scene.Clock().deltaTime;
  for (RigInstance& r : instances_) Pose(r, dt);
  // Runs after the posing, so an emitter on a rig part spawns from where the part is this frame.
  for (const Ref<ParticleEmitter>& e : emitters_) {
    if (ParticleEmitter* emitter = e.Get()) RunEmitter(scene, *emitter, dt);
  }
}

}  // namespace prank
