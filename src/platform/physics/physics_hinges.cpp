// Hinges: a btHingeConstraint between a body and another body or the world, made once both
// bodies are in the world and dropped (waking them) whenever either leaves it or the joint goes.
#include "platform/physics/physics_world_impl.h"

namespace prank {

using physics::BodyRec;
using physics::EraseRecord;
using physics::HingeRec;
using physics::ToBt;

// Does nothing when no constraint stands, so callers need not check. The record itself stays in
// the list with a and b cleared, which lets SyncHinges build the joint again later.
void PhysicsWorld::Impl::DropConstraint(HingeRec& h) {
  if (!h.constraint) return;
  // The world keeps a bare pointer, so it must let go before reset() frees the constraint.
  world->removeConstraint(h.constraint.get());
  h.constraint.reset();
  if (h.a) h.a->rb->activate(true);
  if (h.b) h.b->rb->activate(true);
  h.a = nullptr;
  h.b = nullptr;
}

// Matches the bodies recorded when the constraint was made. RemoveBody calls this before taking
// the rigid body out.
void PhysicsWorld::Impl::DropConstraintsOf(const BodyRec& b) {
  for (auto& h : hinges) {
    if (h->a == &b || h->b == &b) DropConstraint(*h);
  }
}

void PhysicsWorld::Impl::SyncHinges() {
  for (auto& hp : hinges) {
    HingeRec& h = *hp;
    const HingeJoint& j = *h.joint;
    SceneObject& o = j.Object();
    BodyRec* a = BodyOn(o);
    BodyRec* b = nullptr;
    // SyncAll runs SyncBody first, so inWorld and props are current here.
    bool ok = a && a->inWorld && !a->props.isKinematic && o.ActiveInHierarchy();
    // A default id means a hinge to the world. A live object with no body also leaves b null and
    // gets a world hinge.
    if (j.connectedBody.id != HandleTable::Id{}) {
      // Hinged to another body; if that object is gone the hinge holds nothing.
      SceneObject* other = j.connectedBody.Get();
      b = other ? BodyOn(*other) : nullptr;
      if (!other) ok = false;
      if (b && !b->inWorld) ok = false;
      if (b == a && a) {
        Warn(h.warned, o, "a hinge cannot join a body to itself; it is ignored");
        ok = false;
      }
    }
    // An unchanged pair keeps its constraint, so anchor and axis are read only when one is made.
    if (h.constraint && (!ok || h.a != a || h.b != b)) DropConstraint(h);
    if (h.constraint || !ok) continue;

    glm::vec3 axis = o.Rotation() * ToGlm(j.axis);
    // Written as a negation so that a NaN axis also falls back to up.
    if (!(glm::dot(axis, axis) > 1e-12f)) {
      Warn(h.warned, o, "hinge axis must not be zero; the up axis is used");
      axis = o.Rotation() * glm::vec3(0, 1, 0);
    }
    const btVector3 worldAxis = ToBt(FromGlm(glm::normalize(axis)));
    const btVector3 worldAnchor = ToBt(o.TransformPoint(j.anchor));
    // Anchor and axis go into each body's own frame: an unrotated body at (2,0,0) with its anchor
    // at (3,0,0) gets pivot (1,0,0).
    const btTransform& ta = a->rb->getWorldTransform();
    const btVector3 pivotA = ta.invXform(worldAnchor);
    const btVector3 axisA = ta.getBasis().transpose() * worldAxis;
    if (b) {
      const btTransform& tb = b->rb->getWorldTransform();
      h.constraint =
          std::make_unique<btHingeConstraint>(*a->rb, *b->rb, pivotA, tb.invXform(worldAnchor),
                                              axisA, tb.getBasis().transpose() * worldAxis);
    } else {
      h.constraint = std::make_unique<btHingeConstraint>(*a->rb, pivotA, axisA);
    }
    // The true turns off collisions between the two hinged bodies.
    world->addConstraint(h.constraint.get(), true);
    h.a = a;
    h.b = b;
  }
}

// Only records the joint; the constraint waits for the next SyncAll.
void PhysicsWorld::Add(HingeJoint& j) {
  if (j.worldHandle) return;
  auto rec = std::make_unique<HingeRec>();
  rec->joint = &j;
  j.worldHandle = rec.get();
  impl_->hinges.push_back(std::move(rec));
  impl_->needsSync = true;
}

void PhysicsWorld::Remove(HingeJoint& j) {
  auto* rec = static_cast<HingeRec*>(j.worldHandle);
  if (!rec) return;
  impl_->DropConstraint(*rec);  // wakes the bodies it held
  j.worldHandle = nullptr;
  EraseRecord(impl_->hinges, rec);
}

}  // namespace prank
