#include "platform/physics/physics_world.h"

#include <algorithm>
#include <string>

#include "platform/physics/bullet_pool.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/services/log.h"

namespace prank {

using physics::BodyProps;
using physics::BodyRec;
using physics::ColliderRec;
using physics::ColliderRole;
using physics::EraseRecord;
using physics::kAllGroups;
using physics::kMovingGroup;
using physics::kStaticGroup;
using physics::PoseOf;
using physics::ToBt;

namespace {

// A frame of exactly one step's length must give exactly one step despite float rounding.
constexpr double kStepTolerance = 1e-6;
// After a long stall the world catches up at most this much game time in one frame.
constexpr int kMaxStepsPerFrame = 60;

BodyProps PropsOf(const PhysicsBody& b) {
  return {b.mass,           b.linearDamping, b.angularDamping, b.friction,
          b.freezeRotation, b.isKinematic,   b.useGravity};
}

}  // namespace

namespace physics {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
  if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
  const WorldObject* a = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const WorldObject* b = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  return !(a && b && a->object == b->object);
}

}  // namespace physics

// ---- Impl: setup and teardown ----

namespace {
// Runs before the first Bullet object of a world is made.
bool PoolInstalled() {
  physics::InstallBulletPool();
  return true;
}

// Bullet fills its contact and pair pools up front, item by item, so all of them count as memory
// in use from the first frame: by default 4,096 of each, over 4 MB, for levels that touch a few
// dozen pairs. A pair beyond the pool is allocated on its own through the block pool and reused
// after it, so the steady frame still allocates nothing.
constexpr int kPreparedPairs = 128;

btDefaultCollisionConstructionInfo CollisionPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPreparedPairs;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPreparedPairs;
  return info;
}
}  // namespace

PhysicsWorld::Impl::Impl()
    : poolInstalled(PoolInstalled()),
      config(std::make_unique<btDefaultCollisionConfiguration>(CollisionPools())),
      dispatcher(std::make_unique<btCollisionDispatcher>(config.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), config.get())),
      queryShape(std::make_unique<btSphereShape>(1.0f)),
      queryObject(std::make_unique<btCollisionObject>()) {
  world->setForceUpdateAllAabbs(false);
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  queryObject->setCollisionShape(queryShape.get());
  stepPairs.reserve(64);
  previous.reserve(64);
  current.reserve(64);
  pending.reserve(16);
  found.reserve(32);
  overlapHits.reserve(32);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& h : hinges) {
    DropConstraint(*h);
    h->joint->worldHandle = nullptr;
  }
  for (auto& b : bodies) {
    RemoveBody(*b);
    b->component->worldHandle = nullptr;
  }
  for (auto& c : colliders) {
    DropObject(*c);
    c->collider->worldHandle = nullptr;
  }
  hinges.clear();
  bodies.clear();
  colliders.clear();
}

void PhysicsWorld::Impl::Warn(bool& warned, const SceneObject& o, const char* what) {
  if (warned) return;
  warned = true;
  Log::Write(std::string("PHYSICS: ") + o.Path() + ": " + what);
}

BodyRec* PhysicsWorld::Impl::BodyOn(const SceneObject& o) const {
  for (const auto& b : bodies) {
    if (b->object == &o) return b.get();
  }
  return nullptr;
}

// ---- Collision objects of colliders ----

void PhysicsWorld::Impl::AddObject(ColliderRec& c) {
  if (c.inWorld || !c.co || !c.shape) return;
  c.co->setCollisionShape(c.shape.get());
  if (c.role == ColliderRole::Static) {
    world->addCollisionObject(c.co.get(), kStaticGroup, kMovingGroup);
  } else {
    world->addCollisionObject(c.co.get(), kMovingGroup, kAllGroups);
  }
  c.inWorld = true;
}

void PhysicsWorld::Impl::RemoveObject(ColliderRec& c) {
  if (!c.inWorld) return;
  world->removeCollisionObject(c.co.get());
  c.inWorld = false;
}

void PhysicsWorld::Impl::DropObject(ColliderRec& c) {
  RemoveObject(c);
  c.co.reset();
}

void PhysicsWorld::Impl::SyncCollider(ColliderRec& c) {
  const Collider& col = *c.collider;
  SceneObject& o = *c.object;
  const ColliderRole role = c.owner ? (col.isTrigger ? ColliderRole::Follower : ColliderRole::Part)
                                    : ColliderRole::Static;
  if (role != c.role) {
    DropObject(c);
    if (c.included && c.owner) c.owner->needsBuild = true;
    c.role = role;
  }

  // Geometry: resized in place where it can be, so contacts carry on while a zone grows.
  const physics::ShapeSizing sizing = physics::SizingOf(col, o.LossyScale());
  if (!sizing.valid)
    Warn(c.warned, o, "collider sizes must be finite and not negative; it is ignored");
  bool shapeChanged = false;
  if (!c.sizingSet || sizing != c.sizing) {
    c.sizing = sizing;
    c.sizingSet = true;
    shapeChanged = true;
    if (!sizing.Empty() && !(c.shape && physics::ResizeShape(*c.shape, sizing))) {
      // A new kind of shape: nothing may still point at the old one.
      if (c.included && c.owner) RemoveBody(*c.owner);
      RemoveObject(c);
      c.shape = physics::MakeShape(sizing);
      c.shape->setUserPointer(&c);
    }
  }
  // A part's activation is its body's; a body out of the world keeps its compound.
  const bool usable = col.Enabled() && !sizing.Empty();
  const bool live = usable && o.ActiveInHierarchy();
  c.tag.trigger = col.isTrigger;

  if (role == ColliderRole::Part) {
    if (usable != c.included || (usable && shapeChanged)) c.owner->needsBuild = true;
    return;
  }
  if (!live) {
    RemoveObject(c);
    return;
  }
  if (!c.co) {
    c.co = std::make_unique<btCollisionObject>();
    c.co->setUserPointer(&c.tag);
    if (role == ColliderRole::Static) {
      c.co->setActivationState(ISLAND_SLEEPING);
    } else {
      c.co->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      c.co->setActivationState(DISABLE_DEACTIVATION);
    }
  }
  const int base = c.co->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.co->setCollisionFlags(col.isTrigger ? base | btCollisionObject::CF_NO_CONTACT_RESPONSE : base);

  const bool added = !c.inWorld;
  if (role == ColliderRole::Static) {
    const Vec3 pos = o.Position();
    const glm::quat rot = o.Rotation();
    if (added || shapeChanged || pos != c.lastPos || rot != c.lastRot) {
      c.lastPos = pos;
      c.lastRot = rot;
      c.co->setWorldTransform(btTransform(ToBt(rot), ToBt(pos)) * physics::OffsetOf(c.sizing));
      if (!added) world->updateSingleAabb(c.co.get());
    }
  } else {
    c.co->setWorldTransform(c.owner->rb->getWorldTransform() * physics::OffsetOf(c.sizing));
  }
  if (added) {
    AddObject(c);
  } else if (shapeChanged) {
    // Contact points found against the old size are stale; the pairs themselves stay, so a
    // body that is still inside does not enter again.
    broadphase->getOverlappingPairCache()->cleanProxyFromPairs(c.co->getBroadphaseHandle(),
                                                               dispatcher.get());
    world->updateSingleAabb(c.co.get());
  }
}

// ---- Bodies ----

void PhysicsWorld::Impl::AddBody(BodyRec& b) {
  if (b.inWorld) return;
  world->addRigidBody(b.rb.get(), kMovingGroup, b.hasParts ? kAllGroups : 0);
  b.inWorld = true;
}

void PhysicsWorld::Impl::RemoveBody(BodyRec& b) {
  if (!b.inWorld) return;
  DropConstraintsOf(b);
  world->removeRigidBody(b.rb.get());
  b.inWorld = false;
}

void PhysicsWorld::Impl::BuildBody(BodyRec& b) {
  RemoveBody(b);
  b.needsBuild = false;
  b.props = PropsOf(*b.component);
  const BodyProps& p = b.props;

  b.compound = std::make_unique<btCompoundShape>(false);
  for (ColliderRec* c : b.colliders) {
    c->included =
        c->role == ColliderRole::Part && c->collider->Enabled() && c->shape && !c->sizing.Empty();
    if (c->included) b.compound->addChildShape(physics::OffsetOf(c->sizing), c->shape.get());
  }
  b.hasParts = b.compound->getNumChildShapes() > 0;
  btCollisionShape* shape = b.hasParts ? static_cast<btCollisionShape*>(b.compound.get())
                                       : static_cast<btCollisionShape*>(b.placeholder.get());
  b.rb->setCollisionShape(shape);

  float mass = p.mass;
  if (!p.isKinematic && !(mass > 0.0f)) {
    Warn(b.warned, *b.object, "body mass must be above 0; 1 is used");
    mass = 1.0f;
  }
  if (p.isKinematic) mass = 0.0f;
  btVector3 inertia(0, 0, 0);
  if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
  b.rb->setMassProps(mass, inertia);
  int flags = b.rb->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (p.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.rb->setCollisionFlags(flags);
  b.rb->updateInertiaTensor();
  b.rb->setDamping(Clamp01(p.linearDamping), Clamp01(p.angularDamping));
  b.rb->setFriction(p.friction);
  b.rb->setAngularFactor(p.freezeRotation ? 0.0f : 1.0f);
  if (p.freezeRotation) b.rb->setAngularVelocity(btVector3(0, 0, 0));
  if (p.useGravity) {
    b.rb->setFlags(b.rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.rb->setGravity(world->getGravity());
  } else {
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.rb->setGravity(btVector3(0, 0, 0));
  }
  // Bodies never sleep: the game sets velocities every frame and expects them to act.
  b.rb->forceActivationState(DISABLE_DEACTIVATION);
  b.tag.dynamic = !p.isKinematic;
}

void PhysicsWorld::Impl::SyncBody(BodyRec& b) {
  if (b.needsBuild || PropsOf(*b.component) != b.props) BuildBody(b);
  SceneObject& o = *b.object;
  const bool active = o.ActiveInHierarchy();
  if (!active) {
    RemoveBody(b);
    return;
  }
  // The game moved the object (or, for a kinematic body, always): the body goes there.
  const Vec3 pos = o.Position();
  const glm::quat rot = o.Rotation();
  if (b.props.isKinematic || pos != b.lastPos || rot != b.lastRot) {
    btTransform t = b.rb->getWorldTransform();
    if (b.props.isKinematic || pos != b.lastPos) t.setOrigin(ToBt(pos));
    if (b.props.isKinematic || rot != b.lastRot) t.setRotation(ToBt(rot));
    b.rb->setWorldTransform(t);
    if (!b.props.isKinematic) b.rb->setInterpolationWorldTransform(t);
    b.lastPos = pos;
    b.lastRot = rot;
    if (b.inWorld) world->updateSingleAabb(b.rb.get());
  }
  AddBody(b);
}

void PhysicsWorld::Impl::PlaceFollowers() {
  for (const auto& b : bodies) {
    if (!b->inWorld) continue;
    for (ColliderRec* c : b->colliders) {
      if (c->inWorld && c->role == ColliderRole::Follower) {
        c->co->setWorldTransform(b->rb->getWorldTransform() * physics::OffsetOf(c->sizing));
      }
    }
  }
}

void PhysicsWorld::Impl::WriteBack() {
  for (const auto& b : bodies) {
    if (!b->inWorld || b->props.isKinematic) continue;
    SceneObject& o = *b->object;
    const btTransform& t = b->rb->getWorldTransform();
    o.SetPosition(physics::FromBt(t.getOrigin()));
    if (!b->props.freezeRotation) o.SetRotation(physics::FromBt(t.getRotation()));
    // What the object reads back, so only a move by the game counts as one next frame.
    b->lastPos = o.Position();
    b->lastRot = o.Rotation();
  }
}

void PhysicsWorld::Impl::ApplyDriven() {
  for (const auto& b : bodies) {
    if (!b->driven || !b->inWorld) continue;
    b->rb->setLinearVelocity(ToBt(*b->driven));
    b->rb->activate(true);
  }
}

void PhysicsWorld::Impl::SyncAll() {
  needsSync = false;
  if (world->getGravity() != ToBt(appliedGravity)) world->setGravity(ToBt(appliedGravity));
  for (const auto& c : colliders) SyncCollider(*c);
  for (const auto& b : bodies) SyncBody(*b);
  SyncHinges();
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  impl_->appliedGravity = gravity;
  impl_->world->setGravity(ToBt(gravity));
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::AfterLevelStart(Scene& /*scene*/) {
  impl_->appliedGravity = gravity;
  impl_->SyncAll();
  physics::ReserveBulletBlocks();
}

void PhysicsWorld::BeforeUpdate(Scene& /*scene*/, float dt) {
  Impl& w = *impl_;
  w.appliedGravity = gravity;
  w.SyncAll();
  if (dt > 0.0f) w.accumulator += static_cast<double>(dt);
  int steps = 0;
  while (w.accumulator + kStepTolerance >= static_cast<double>(kStep) &&
         steps < kMaxStepsPerFrame) {
    w.accumulator = std::max(0.0, w.accumulator - static_cast<double>(kStep));
    // A frame of one step (60 frames a second and faster) runs exactly as the velocity was set;
    // the later steps of a longer frame start again from the velocity the game drives.
    if (steps > 0) w.ApplyDriven();
    w.PlaceFollowers();
    w.world->stepSimulation(kStep, 0, kStep);
    w.CollectContacts();
    ++steps;
  }
  if (steps == kMaxStepsPerFrame) w.accumulator = 0.0;
  // The frame's hooks drive again if the game still wants to.
  for (const auto& b : w.bodies) b->driven.reset();
  if (steps > 0) w.WriteBack();
  w.Deliver();
}

void PhysicsWorld::Add(Collider& c) {
  if (c.worldHandle) return;
  Impl& w = *impl_;
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  rec->object = &c.Object();
  rec->tag.serial = w.nextSerial++;
  rec->tag.object = rec->object;
  rec->tag.collider = rec.get();
  rec->owner = w.BodyOn(c.Object());
  if (rec->owner) rec->owner->colliders.push_back(rec.get());
  c.worldHandle = rec.get();
  w.colliders.push_back(std::move(rec));
  w.needsSync = true;
}

void PhysicsWorld::Remove(Collider& c) {
  auto* rec = static_cast<ColliderRec*>(c.worldHandle);
  if (!rec) return;
  Impl& w = *impl_;
  if (BodyRec* owner = rec->owner) {
    auto& list = owner->colliders;
    list.erase(std::remove(list.begin(), list.end(), rec), list.end());
    if (rec->included) {
      // The compound points at this collider's shape: take it apart before the shape goes.
      w.RemoveBody(*owner);
      owner->rb->setCollisionShape(owner->placeholder.get());
      owner->compound.reset();
      owner->hasParts = false;
      owner->needsBuild = true;
      w.needsSync = true;
    }
  }
  w.DropObject(*rec);
  c.worldHandle = nullptr;
  EraseRecord(w.colliders, rec);
}

void PhysicsWorld::Add(PhysicsBody& b) {
  if (b.worldHandle) return;
  Impl& w = *impl_;
  SceneObject& o = b.Object();
  if (w.BodyOn(o)) {
    Log::Write("PHYSICS: " + o.Path() + ": more than one PhysicsBody; the extra one is ignored");
    return;
  }
  auto rec = std::make_unique<BodyRec>();
  rec->component = &b;
  rec->object = &o;
  rec->tag.serial = w.nextSerial++;
  rec->tag.object = &o;
  rec->tag.body = rec.get();
  rec->placeholder = std::make_unique<btSphereShape>(0.05f);
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, rec->placeholder.get());
  rec->rb = std::make_unique<btRigidBody>(info);
  rec->rb->setUserPointer(&rec->tag);
  rec->lastPos = o.Position();
  rec->lastRot = o.Rotation();
  rec->rb->setWorldTransform(PoseOf(o));
  rec->rb->setInterpolationWorldTransform(PoseOf(o));
  rec->rb->setLinearVelocity(ToBt(b.pendingVelocity));
  // Colliders attached before the body become its parts.
  for (const auto& c : w.colliders) {
    if (c->object == &o && !c->owner) {
      w.DropObject(*c);
      c->owner = rec.get();
      c->role = ColliderRole::None;
      rec->colliders.push_back(c.get());
    }
  }
  b.worldHandle = rec.get();
  w.bodies.push_back(std::move(rec));
  w.needsSync = true;
}

void PhysicsWorld::Remove(PhysicsBody& b) {
  auto* rec = static_cast<BodyRec*>(b.worldHandle);
  if (!rec) return;
  Impl& w = *impl_;
  w.DropConstraintsOf(*rec);
  w.RemoveBody(*rec);
  b.pendingVelocity = physics::FromBt(rec->rb->getLinearVelocity());
  // Its colliders stay behind as static geometry.
  for (ColliderRec* c : rec->colliders) {
    w.DropObject(*c);
    c->owner = nullptr;
    c->included = false;
    c->role = ColliderRole::None;
  }
  b.worldHandle = nullptr;
  EraseRecord(w.bodies, rec);
  w.needsSync = true;
}

Vec3 PhysicsWorld::VelocityOf(const PhysicsBody& b) const {
  const auto* rec = static_cast<const BodyRec*>(b.worldHandle);
  return rec ? physics::FromBt(rec->rb->getLinearVelocity()) : b.pendingVelocity;
}

void PhysicsWorld::SetVelocityOf(PhysicsBody& b, Vec3 v) {
  auto* rec = static_cast<BodyRec*>(b.worldHandle);
  if (!rec) {
    b.pendingVelocity = v;
    return;
  }
  rec->rb->setLinearVelocity(ToBt(v));
  rec->rb->activate(true);
}

void PhysicsWorld::DriveVelocityOf(PhysicsBody& b, Vec3 v) {
  SetVelocityOf(b, v);
  if (auto* rec = static_cast<BodyRec*>(b.worldHandle)) rec->driven = v;
}

void PhysicsWorld::WakeUp(PhysicsBody& b) {
  if (auto* rec = static_cast<BodyRec*>(b.worldHandle)) rec->rb->activate(true);
}

}  // namespace prank
