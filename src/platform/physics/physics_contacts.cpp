// Enter events: pairs of collision objects that touch after a step and did not touch after the
// step before; delivered to the behaviours of both objects once the frame's steps are done.
#include <algorithm>
#include <utility>

#include "platform/physics/physics_world_impl.h"
#include "platform/scene/behaviour.h"

namespace prank {

using physics::EventSide;
using physics::PairKey;
using physics::PendingEnter;
using physics::StepPair;
using physics::WorldObject;

namespace {

EventSide SideOf(const WorldObject& w) {
  EventSide s;
  s.object = Ref<SceneObject>(w.object);
  if (w.collider) {
    s.owner = Ref<Component>(static_cast<Component*>(w.collider->collider));
    s.ownerIsCollider = true;
  } else {
    s.owner = Ref<Component>(static_cast<Component*>(w.body->component));
  }
  return s;
}

// A side still takes part: it exists, its object is active and a collider is still on.
bool SideLive(const EventSide& s) {
  Component* c = s.owner.Get();
  const SceneObject* o = s.object.Get();
  if (!c || !o) return false;
  if (s.ownerIsCollider && !static_cast<const Collider*>(c)->Enabled()) return false;
  return o->ActiveInHierarchy();
}

// Every behaviour on self's object hears of other. Hooks may switch colliders off, add
// components or ask for destruction; each call looks both sides up again first.
void DeliverSide(const PendingEnter& e, const EventSide& self, const EventSide& other) {
  const SceneObject* start = self.object.Get();
  if (!start) return;
  const std::size_t count = start->Components().size();
  for (std::size_t k = 0; k < count; ++k) {
    if (!SideLive(e.a) || !SideLive(e.b)) return;
    const SceneObject* obj = self.object.Get();
    SceneObject* far = other.object.Get();
    const auto& components = obj->Components();
    if (k >= components.size()) return;
    auto* behaviour = dynamic_cast<Behaviour*>(components[k].get());
    if (!behaviour || behaviour->RemovalPending()) continue;
    if (e.trigger) {
      behaviour->OnTriggerEnter(Contact{far});
    } else {
      behaviour->OnCollisionEnter(Contact{far});
    }
  }
}

bool ByKey(const StepPair& x, const StepPair& y) {
  return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
}

}  // namespace

void PhysicsWorld::Impl::CollectContacts() {
  stepPairs.clear();
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const WorldObject* a = physics::TagOf(m->getBody0());
    const WorldObject* b = physics::TagOf(m->getBody1());
    if (!a || !b) continue;
    // Solid geometry that nothing moves (static, kinematic) reports no collisions.
    if (!a->trigger && !b->trigger && !a->dynamic && !b->dynamic) continue;
    bool touching = false;
    for (int k = 0; k < points && !touching; ++k) {
      touching = m->getContactPoint(k).getDistance() <= 0.0f;
    }
    if (a->serial > b->serial) std::swap(a, b);
    stepPairs.push_back({a->serial, b->serial, a, b, touching});
  }
  std::sort(stepPairs.begin(), stepPairs.end(), ByKey);

  // A pair enters once a point really touches; it stays while its manifold keeps any point,
  // so a body resting on the edge of a volume does not enter again and again.
  current.clear();
  for (std::size_t i = 0; i < stepPairs.size();) {
    const StepPair& p = stepPairs[i];
    bool touching = false;
    std::size_t j = i;
    for (; j < stepPairs.size() && stepPairs[j].lo == p.lo && stepPairs[j].hi == p.hi; ++j) {
      touching = touching || stepPairs[j].touching;
    }
    const PairKey key{p.lo, p.hi};
    const bool was = std::binary_search(previous.begin(), previous.end(), key);
    if (was || touching) current.push_back(key);
    if (!was && touching) {
      const bool queued = std::any_of(pending.begin(), pending.end(), [&key](const auto& e) {
        return e.lo == key.lo && e.hi == key.hi;
      });
      if (!queued) {
        pending.push_back(
            {key.lo, key.hi, SideOf(*p.a), SideOf(*p.b), p.a->trigger || p.b->trigger});
      }
    }
    i = j;
  }
  std::swap(previous, current);
}

void PhysicsWorld::Impl::Deliver() {
  // Only steps add to the list; hooks run after all of them.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const PendingEnter e = pending[i];
    DeliverSide(e, e.a, e.b);
    DeliverSide(e, e.b, e.a);
  }
  pending.clear();
}

}  // namespace prank
