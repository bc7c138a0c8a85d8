// The two queries of the world: which colliders a sphere really overlaps, and what a ray meets
// first. Layers are read from the objects at query time; switched-off colliders are skipped.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world_impl.h"
#include "platform/physics/ray_fan.h"

namespace prank {

using physics::ColliderRec;
using physics::QueryFound;
using physics::WorldObject;

namespace {

bool ColliderLive(const ColliderRec& c) {
  return c.collider->Enabled() && c.object->ActiveInHierarchy();
}

// The collision object may answer at all: a live collider or a body with solid colliders, on one
// of the layers asked for.
bool ObjectWanted(const btBroadphaseProxy* proxy, LayerSet layers) {
  const WorldObject* w =
      physics::TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!w || !layers.Contains(w->object->Layer())) return false;
  if (w->collider) return ColliderLive(*w->collider);
  // A body without parts wears a small placeholder sphere that no query may meet. Which of its
  // colliders are on is checked later, shape by shape.
  return w->body->hasParts && w->object->ActiveInHierarchy();
}

// The collider behind one shape met by a query: every shape of ours carries its record.
const ColliderRec* ColliderOfShape(const btCollisionShape* shape) {
  // SyncCollider sets this pointer on collider shapes. Compounds and placeholders have none and
  // give null.
  const auto* c = static_cast<const ColliderRec*>(shape ? shape->getUserPointer() : nullptr);
  return c && ColliderLive(*c) ? c : nullptr;
}

// Gathers each collider once, in whatever order Bullet reports contacts; SphereOverlap sorts them
// afterwards.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* query, LayerSet layers, std::vector<QueryFound>& out)
      : query(query), layers(layers), out(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ObjectWanted(proxy, layers);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet also reports near misses, with a positive distance; only touching or overlapping
    // points count.
    if (cp.getDistance() > 0.0f) return 0;
    // The query sphere can come as either of the two objects.
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
    // For a body the wrapper holds the child shape, not the compound, so this finds the single
    // collider that was met.
    const ColliderRec* c = ColliderOfShape(other->getCollisionShape());
    if (!c) return 0;
    // One collider can give several contact points; serials are unique, so they tell repeats
    // apart.
    const bool seen = std::any_of(out.begin(), out.end(),
                                  [c](const QueryFound& f) { return f.serial == c->tag.serial; });
    if (!seen) out.push_back({c->tag.serial, {c->collider, c->object}});
    return 0;
  }

  const btCollisionObject* query;
  LayerSet layers;
  std::vector<QueryFound>& out;
};

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, LayerSet layers)
      : ClosestRayResultCallback(from, to), layers(layers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ObjectWanted(proxy, layers);
  }

  // A rejected hit returns the fraction so far and leaves the ray its length, so it cannot hide
  // what lies behind. With a switched-off child at 0.3 and a live one at 0.6, the result is 0.6.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // A body's compound says which child was met; that collider must still be on.
    const btCollisionShape* shape = r.m_collisionObject->getCollisionShape();
    if (shape->isCompound()) {
      // For a compound's child Bullet puts the child index in m_triangleIndex.
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      if (child < 0 || child >= compound->getNumChildShapes()) return m_closestHitFraction;
      shape = compound->getChildShape(child);
    }
    if (!ColliderOfShape(shape)) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }

  LayerSet layers;
};

// Collects what a fan's rays could meet: the live shapes of the wanted objects whose bounds
// touch the box around the fan's reach, each as placed in the world.
struct FanGatherCallback final : btBroadphaseAabbCallback {
  FanGatherCallback(LayerSet layers, std::vector<FanTarget>& out) : layers(layers), out(out) {}

  // Returning true keeps the broadphase walk going, so an unwanted object does not end the search.
  bool process(const btBroadphaseProxy* proxy) override {
    if (!ObjectWanted(proxy, layers)) return true;
    const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = co->getCollisionShape();
    if (shape->isCompound()) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      // Each child becomes a target of its own, placed by the body's pose times the child's
      // offset.
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        Add(co, compound->getChildShape(i),
            co->getWorldTransform() * compound->getChildTransform(i));
      }
    } else {
      Add(co, shape, co->getWorldTransform());
    }
    return true;
  }

  void Add(const btCollisionObject* co, const btCollisionShape* shape, const btTransform& pose) {
    if (!ColliderOfShape(shape)) return;
    FanTarget t;
    t.centre = physics::FromBt(pose.getOrigin());
    // The columns of the basis are the shape's local axes in world space; OtherFraction puts them
    // back together as columns.
    for (int i = 0; i < 3; ++i) t.axis[i] = physics::FromBt(pose.getBasis().getColumn(i));
    t.object = physics::TagOf(co)->object;
    // Bare pointers: a target is good only while this collision object and shape exist, and a
    // later sync may replace either.
    t.co = co;
    t.shape = shape;
    // A shape that matches no case keeps the default kind and is still added, with co and shape
    // set for OtherFraction.
    switch (shape->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        t.kind = FanTarget::Kind::Box;
        // Bullet stores a box shrunk by its collision margin, so the margin is added back to get
        // the full size.
        t.halfExtents =
            physics::FromBt(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        t.kind = FanTarget::Kind::Sphere;
        t.radius = static_cast<const btSphereShape*>(shape)->getRadius();
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        // Only capsules along local Y (axis 1) are described by radius and segment; others keep
        // the default kind.
        if (capsule->getUpAxis() != 1) break;
        t.kind = FanTarget::Kind::Capsule;
        t.radius = capsule->getRadius();
        // Half of the straight part, without the caps: a capsule 2 high with radius 0.5 gives 0.5.
        t.halfSegment = capsule->getHalfHeight();
        break;
      }
      default:
        break;
    }
    out.push_back(t);
  }

  LayerSet layers;
  std::vector<FanTarget>& out;
};

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::span<const OverlapHit> PhysicsWorld::SphereOverlap(Vec3 centre, float radius,
                                                        LayerSet layers) {
  Impl& w = *impl_;
  // Cleared before the checks, so a refused query gives an empty span and not the last one's hits.
  w.overlapHits.clear();
  // The negated comparison also refuses a NaN radius.
  if (!(radius > 0.0f) || !std::isfinite(radius) || !Finite(centre) || layers.mask == 0) {
    return w.overlapHits;
  }
  // Takes up components added or removed since the last sync, so a collider attached this frame
  // can already be found.
  if (w.needsSync) w.SyncAll();
  // One sphere and one object serve all overlap queries. The object is never added to the world,
  // so it cannot turn up in other queries or in the simulation.
  w.queryShape->setUnscaledRadius(radius);
  w.queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), physics::ToBt(centre)));
  w.found.clear();
  OverlapCallback callback(w.queryObject.get(), layers, w.found);
  w.world->contactTest(w.queryObject.get(), callback);
  // Bullet's order depends on its tree; serials follow the order of attaching, which keeps results
  // stable.
  std::sort(w.found.begin(), w.found.end(),
            [](const QueryFound& a, const QueryFound& b) { return a.serial < b.serial; });
  for (const QueryFound& f : w.found) w.overlapHits.push_back(f.hit);
  return w.overlapHits;
}

RayHit PhysicsWorld::CastRay(Vec3 origin, Vec3 dir, float maxDistance, LayerSet layers) {
  Impl& w = *impl_;
  const float len = Length(dir);
  if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance) || !Finite(origin) || !(len > 0.0f) ||
      !std::isfinite(len) || layers.mask == 0) {
    return {};
  }
  if (w.needsSync) w.SyncAll();
  const btVector3 from = physics::ToBt(origin);
  // Dividing by len makes the ray maxDistance long whatever the length of dir: with dir (0,0,2)
  // and maxDistance 10 the factor is 5 and the end lies 10 away.
  const btVector3 to = physics::ToBt(origin + dir * (maxDistance / len));
  RayCallback callback(from, to, layers);
  w.world->rayTest(from, to, callback);
  if (!callback.hasHit()) return {};
  RayHit hit;
  hit.hit = true;
  hit.point = physics::FromBt(callback.m_hitPointWorld);
  // The fraction runs over the whole ray, so 0.25 of a 10 unit ray is 2.5.
  hit.distance = callback.m_closestHitFraction * maxDistance;
  // The tag is not null here, since ObjectWanted turns away untagged objects.
  hit.object = physics::TagOf(callback.m_collisionObject)->object;
  return hit;
}

// Appends to the fan's targets without clearing them; refused input leaves the list as it was.
void PhysicsWorld::GatherFan(RayFan& fan, Vec3 origin, float reach, LayerSet layers) {
  Impl& w = *impl_;
  if (!(reach > 0.0f) || !std::isfinite(reach) || !Finite(origin) || layers.mask == 0) return;
  if (w.needsSync) w.SyncAll();
  FanGatherCallback callback(layers, fan.targets_);
  // The box is a coarse filter: with reach 5 its corners lie about 8.7 from the origin, so some
  // targets may be out of reach.
  const btVector3 r(reach, reach, reach);
  w.broadphase->aabbTest(physics::ToBt(origin) - r, physics::ToBt(origin) + r, callback);
}

float PhysicsWorld::OtherFraction(const FanTarget& t, Vec3 from, Vec3 to) const {
  const btVector3 x = physics::ToBt(t.axis[0]);
  const btVector3 y = physics::ToBt(t.axis[1]);
  const btVector3 z = physics::ToBt(t.axis[2]);
  // btMatrix3x3 takes its numbers row by row, so the axes are interleaved to land in columns.
  // Passing them one after another would give the inverse rotation.
  const btTransform pose(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()),
                         physics::ToBt(t.centre));
  const btVector3 a = physics::ToBt(from);
  const btVector3 b = physics::ToBt(to);
  btCollisionWorld::ClosestRayResultCallback callback(a, b);
  // Tests this one shape at the gathered pose, with no broadphase. Layers and switched-off
  // colliders are not checked again, as GatherFan has already done so.
  btCollisionWorld::rayTestSingle(
      btTransform(btQuaternion::getIdentity(), a), btTransform(btQuaternion::getIdentity(), b),
      const_cast<btCollisionObject*>(static_cast<const btCollisionObject*>(t.co)),
      static_cast<const btCollisionShape*>(t.shape), pose, callback);
  // A miss gives 1, the far end of the ray, so callers can take the smallest fraction without a
  // special case.
  return callback.hasHit() ? callback.m_closestHitFraction : 1.0f;
}

std::span<const OverlapHit> SphereOverlap(Scene& scene, Vec3 centre, float radius,
                                          LayerSet layers) {
  PhysicsWorld* world = scene.GetSystem<PhysicsWorld>();
  if (!world) return {};
  return world->SphereOverlap(centre, radius, layers);
}

RayHit CastRay(Scene& scene, Vec3 origin, Vec3 dir, float maxDistance, LayerSet layers) {
  PhysicsWorld* world = scene.GetSystem<PhysicsWorld>();
  // The same answer as a miss, so callers cannot tell the two apart.
  if (!world) return {};
  return world->CastRay(origin, dir, maxDistance, layers);
}

}  // namespace prank
