// Inside of PhysicsWorld: the Bullet objects and the world's records of colliders, bodies and
// hinges, shared by the world's source files (the only ones that see Bullet).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_sizing.h"
#include "platform/scene/handle.h"

namespace prank {

namespace physics {

struct ColliderRec;
struct BodyRec;

// Broadphase groups: static geometry meets only moving things; bodies and the triggers they
// carry meet everything. Layers do not filter contacts (all layers collide).
inline constexpr int kStaticGroup = 2;
inline constexpr int kMovingGroup = 1;
inline constexpr int kAllGroups = kStaticGroup | kMovingGroup;

// What one Bullet collision object stands for (its user pointer). Exactly one of collider and
// body is set.
struct WorldObject {
  std::uint64_t serial = 0;  // creation order; orders contact pairs and query results
  SceneObject* object = nullptr;
  ColliderRec* collider = nullptr;  // a static collider or a trigger carried by a body
  BodyRec* body = nullptr;          // a body's solid colliders
  bool trigger = false;
  bool dynamic = false;  // a body that is not kinematic
};

enum class ColliderRole : std::uint8_t {
  None,      // not placed yet
  Static,    // its own collision object, following its object's transform
  Follower,  // a trigger on a body's object: its own collision object, following the body
  Part,      // a solid collider of a body: a child of the body's compound shape
};

struct ColliderRec {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  BodyRec* owner = nullptr;  // the body on the same object
  ColliderRole role = ColliderRole::None;
  ShapeSizing sizing;
  bool sizingSet = false;
  std::unique_ptr<btCollisionShape> shape;  // its user pointer is this record
  std::unique_ptr<btCollisionObject> co;    // Static and Follower only
  WorldObject tag;
  bool inWorld = false;   // co is in the world
  bool included = false;  // a child of the owner's compound
  bool warned = false;
  Vec3 lastPos{};
  glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
};

// The settings of a PhysicsBody as last applied; a change rebuilds the body.
struct BodyProps {
  float mass = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  float friction = 0.5f;
  bool freezeRotation = false;
  bool isKinematic = false;
  bool useGravity = true;
  friend bool operator==(const BodyProps&, const BodyProps&) = default;
};

struct BodyRec {
  PhysicsBody* component = nullptr;
  SceneObject* object = nullptr;
  std::vector<ColliderRec*> colliders;  // on the same object, in creation order
  BodyProps props;
  std::unique_ptr<btSphereShape> placeholder;  // shape of a body without solid colliders
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;
  WorldObject tag;
  bool inWorld = false;
  bool hasParts = false;
  bool needsBuild = true;
  bool warned = false;
  // A driven velocity, put back before every step after the first of the next frame.
  std::optional<Vec3> driven;
  Vec3 lastPos{};  // the object's pose as the world last saw or wrote it
  glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
};

struct HingeRec {
  HingeJoint* joint = nullptr;
  std::unique_ptr<btHingeConstraint> constraint;
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;
  bool warned = false;
};

// One side of an enter event, resolved again before every hook call.
struct EventSide {
  Ref<SceneObject> object;
  Ref<Component> owner;  // the Collider (static, trigger on a body) or the PhysicsBody
  bool ownerIsCollider = false;
};

struct PendingEnter {
  std::uint64_t lo = 0;
  std::uint64_t hi = 0;
  EventSide a;
  EventSide b;
  bool trigger = false;
};

struct StepPair {
  std::uint64_t lo = 0;
  std::uint64_t hi = 0;
  const WorldObject* a = nullptr;
  const WorldObject* b = nullptr;
  bool touching = false;  // a contact point at distance 0 or less
};

struct PairKey {
  std::uint64_t lo = 0;
  std::uint64_t hi = 0;
  friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

struct QueryFound {
  std::uint64_t serial = 0;
  OverlapHit hit{};
};

// Keeps static geometry apart from static geometry, and an object's colliders apart from each
// other.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

template <class T>
void EraseRecord(std::vector<std::unique_ptr<T>>& list, const T* rec) {
  std::erase_if(list, [rec](const auto& p) { return p.get() == rec; });
}

inline WorldObject* TagOf(const btCollisionObject* co) {
  return static_cast<WorldObject*>(co->getUserPointer());
}

inline btTransform PoseOf(const SceneObject& o) {
  return btTransform(ToBt(o.Rotation()), ToBt(o.Position()));
}

}  // namespace physics

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  // Per frame, before the steps: places, sizes, switches on and off everything the game changed.
  // Puts the driven velocities back (PhysicsBody::DriveVelocity).
  void ApplyDriven();
  void SyncAll();
  void SyncCollider(physics::ColliderRec& c);
  void SyncBody(physics::BodyRec& b);
  void SyncHinges();
  void PlaceFollowers();
  void WriteBack();

  void BuildBody(physics::BodyRec& b);
  void AddBody(physics::BodyRec& b);
  void RemoveBody(physics::BodyRec& b);  // frees its hinges first
  void AddObject(physics::ColliderRec& c);
  void RemoveObject(physics::ColliderRec& c);
  void DropObject(physics::ColliderRec& c);  // out of the world and gone
  void DropConstraint(physics::HingeRec& h);
  void DropConstraintsOf(const physics::BodyRec& b);
  physics::BodyRec* BodyOn(const SceneObject& o) const;
  void Warn(bool& warned, const SceneObject& o, const char* what);

  // Contacts (physics_contacts.cpp)
  void CollectContacts();
  void Deliver();

  bool poolInstalled;  // first member: Bullet allocates through the pool from the start
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  physics::PairFilter filter;

  std::vector<std::unique_ptr<physics::ColliderRec>> colliders;  // creation order
  std::vector<std::unique_ptr<physics::BodyRec>> bodies;
  std::vector<std::unique_ptr<physics::HingeRec>> hinges;
  std::uint64_t nextSerial = 1;
  double accumulator = 0.0;
  Vec3 appliedGravity{};
  bool needsSync = true;

  std::vector<physics::StepPair> stepPairs;
  std::vector<physics::PairKey> previous;  // touching after the last step, sorted
  std::vector<physics::PairKey> current;
  std::vector<physics::PendingEnter> pending;

  std::unique_ptr<btSphereShape> queryShape;
  std::unique_ptr<btCollisionObject> queryObject;
  std::vector<physics::QueryFound> found;
  std::vector<OverlapHit> overlapHits;
};

}  // namespace prank
