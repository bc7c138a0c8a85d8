#include "platform/anim/rig_animation_system.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/particle_emitter.h"
#include "platform/render/mesh_view.h"
#include "platform/render/scene_sprite.h"
#include "platform/services/log.h"

namespace prank {

namespace {

bool Holds(const RigCondition& c, const AnimDriver& d) {
  return c.isBool ? d.GetBool(c.param) == c.is : d.GetFloat(c.param) > c.above;
}

float Channel(RigChannel c) {
  return c == RigChannel::Scale ? 1.0f : 0.0f;
}

float Rand01(unsigned& seed) {
  seed = seed * 1664525u + 1013904223u;
  return static_cast<float>((seed >> 8) & 0xFFFFFFu) / 16777216.0f;
}

}  // namespace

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

void RigAnimationSystem::BuildRigs(Scene& scene) {
  built_ = true;
  seenObjects_ = scene.Objects().size();
  // Collect first: building adds objects to the list we walk.
  std::vector<AnimDriver*> drivers;
  for (const auto& o : scene.Objects()) {
    if (auto* d = o->GetComponent<AnimDriver>(); d && !d->rig.empty()) {
      const bool known = std::any_of(instances_.begin(), instances_.end(),
                                     [d](const RigInstance& r) { return r.driver.Get() == d; });
      if (!known) drivers.push_back(d);
    }
  }
  for (AnimDriver* d : drivers) {
    const RigDefinition* rig = Rig(d->rig);
    if (!rig) continue;
    RigInstance r;
    r.driver = Ref<AnimDriver>(d);
    r.rig = rig;
    SceneObject& root = d->Object();
    for (const RigPart& part : rig->parts) {
      SceneObject* obj = &root;
      if (part.name != ".") {
        SceneObject* parent = &root;
        for (std::size_t i = 0; i < r.parts.size(); ++i) {
          if (rig->parts[i].name == part.parent && r.parts[i]) parent = r.parts[i].Get();
        }
        obj = &scene.CreateObject(part.name, parent);
        obj->SetLayer(root.Layer());
        obj->SetLocalPosition(part.position);
        obj->SetLocalEulerAngles(part.euler);
        if (part.mesh) {
          SceneObject& leaf = scene.CreateObject(part.name + "Mesh", obj);
          leaf.SetLayer(root.Layer());
          leaf.SetLocalPosition(part.mesh->position);
          leaf.SetLocalEulerAngles(part.mesh->euler);
          leaf.SetLocalScale(part.mesh->scale);
          auto& view = leaf.AddComponent<MeshView>();
          view.primitive = part.mesh->primitive;
          view.material->name = rig->name + "/" + part.name;
          view.material->color = part.mesh->color;
          view.castShadow = part.mesh->castShadow;
        }
      }
      r.parts.emplace_back(obj);
      r.restPosition.push_back(obj->LocalPosition());
      r.restEuler.push_back(obj->LocalEulerAngles());
    }
    r.animated.assign(rig->parts.size(), false);
    for (const auto& [name, clip] : rig->clips) {
      for (const RigTrack& t : clip.tracks) r.animated[t.part] = true;
    }
    const std::size_t n = rig->parts.size() * kChannels;
    r.current.assign(n, 0.0f);
    for (std::size_t p = 0; p < rig->parts.size(); ++p) r.current[p * kChannels + 6] = 1.0f;
    r.from = r.current;
    r.target = r.current;
    instances_.push_back(std::move(r));
  }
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
  for (std::size_t i = 0; i < rig.states.size(); ++i) {
    if (!rig.states[i].when || Holds(*rig.states[i].when, *d)) {
      state = static_cast<int>(i);
      break;
    }
  }
  if (state < 0) return;
  if (state != r.state) {
    r.state = state;
    r.time = 0.0f;
    r.from = r.current;
    r.blendLeft = rig.blend;
  }
  r.time += dt * d->speed;
  const RigClip& clip = rig.clips.at(rig.states[static_cast<std::size_t>(state)].clip);
  float t = r.time;
  if (clip.loop) {
    t = std::fmod(t, clip.length);
    if (t < 0.0f) t += clip.length;
  } else {
    t = std::clamp(t, 0.0f, clip.length);
  }
  for (std::size_t p = 0; p < rig.parts.size(); ++p) {
    for (int c = 0; c < kChannels; ++c)
      r.target[p * kChannels + static_cast<std::size_t>(c)] = Channel(static_cast<RigChannel>(c));
  }
  for (const RigTrack& track : clip.tracks) {
    const std::size_t i = track.part * kChannels + static_cast<std::size_t>(track.channel);
    if (track.channel == RigChannel::Scale) {
      r.target[i] *= track.Sample(t);
    } else {
      r.target[i] += track.Sample(t);
    }
  }
  float w = 1.0f;
  if (r.blendLeft > 0.0f && rig.blend > 0.0f) {
    r.blendLeft = std::max(0.0f, r.blendLeft - dt);
    w = 1.0f - r.blendLeft / rig.blend;
  }
  for (std::size_t i = 0; i < r.current.size(); ++i)
    r.current[i] = r.from[i] + (r.target[i] - r.from[i]) * w;
  for (std::size_t p = 0; p < rig.parts.size(); ++p) {
    if (!r.animated[p]) continue;
    SceneObject* obj = r.parts[p].Get();
    if (!obj) continue;
    const float* v = &r.current[p * kChannels];
    obj->SetLocalPosition(r.restPosition[p] + Vec3{v[0], v[1], v[2]});
    obj->SetLocalEulerAngles(r.restEuler[p] + Vec3{v[3], v[4], v[5]});
    if (p != 0) obj->SetLocalScale({v[6], v[6], v[6]});
  }
}

void RigAnimationSystem::RunEmitters(Scene& scene, float dt) {
  const SceneObject* cam = scene.MainCamera();
  for (const auto& o : scene.Objects()) {
    auto* e = o->GetComponent<ParticleEmitter>();
    if (!e || !o->ActiveInHierarchy()) continue;
    if (e->particles.empty()) {
      for (int i = 0; i < std::max(1, e->maxParticles); ++i) {
        SceneObject& p = scene.CreateObject(o->Name() + "Particle", o.get());
        p.SetLayer(o->Layer());
        auto& sprite = p.AddComponent<SceneSprite>();
        sprite.picture = e->picture;
        sprite.size = e->size;
        sprite.color = e->color;
        p.SetActive(false);
        e->particles.push_back({Ref<SceneObject>(p), -1.0f, {}});
      }
    }
    e->spawnCarry += dt * e->rate;
    for (auto& particle : e->particles) {
      SceneObject* p = particle.object.Get();
      if (!p) continue;
      if (particle.age < 0.0f && e->spawnCarry >= 1.0f) {
        e->spawnCarry -= 1.0f;
        particle.age = 0.0f;
        particle.velocity = e->velocity + Vec3{(Rand01(e->seed) - 0.5f) * 2.0f * e->spread, 0.0f,
                                               (Rand01(e->seed) - 0.5f) * 2.0f * e->spread};
        p->SetPosition(o->Position());
        p->SetActive(true);
      }
      if (particle.age < 0.0f) continue;
      particle.age += dt;
      if (particle.age >= e->lifetime) {
        particle.age = -1.0f;
        p->SetActive(false);
        continue;
      }
      p->SetPosition(p->Position() + particle.velocity * dt);
      if (auto* sprite = p->GetComponent<SceneSprite>()) {
        const float life = particle.age / e->lifetime;
        sprite->color.a = e->color.a * (life < 0.2f ? life / 0.2f : 1.0f - (life - 0.2f) / 0.8f);
      }
      if (cam) p->LookAt(cam->Position());
    }
    e->spawnCarry = std::min(e->spawnCarry, 1.0f);
  }
}

void RigAnimationSystem::AfterLateUpdate(Scene& scene) {
  if (!built_ || scene.Objects().size() != seenObjects_) BuildRigs(scene);
  const float dt = scene.Clock().deltaTime;
  for (RigInstance& r : instances_) Pose(r, dt);
  RunEmitters(scene, dt);
  seenObjects_ = scene.Objects().size();
}

}  // namespace prank
