// Building the simulation's bodies and collision objects from the components, following moves made
// by code before a step, and writing simulated poses back after it.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sw {

using namespace physics_internal;

// ---- Building simulation objects ------------------------------------------------------------

namespace {

// The library reports each awake dynamic body here after every step, which lets the write-back and
// the next step visit only those. The pose is read from the body itself, so the motion state
// never moves a body (the library asks a kinematic body's motion state for its pose every step).
class BodyMotion : public btMotionState {
public:
    BodyMotion(BodyState& bs, std::vector<BodyState*>& moved) : bs_(&bs), moved_(&moved) {}
    void getWorldTransform(btTransform& pose) const override {
        pose = bs_->body ? bs_->body->getWorldTransform() : btTransform::getIdentity();
    }
    void setWorldTransform(const btTransform&) override { moved_->push_back(bs_); }

private:
    BodyState* bs_;
    std::vector<BodyState*>* moved_;
};

}  // namespace

void PhysicsWorld::synchronise() {
    if (!dirtyColliders_.empty()) {
        // Resolving may not add to the list (it only marks bodies), so walk it by index.
        for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
            ColliderState* cs = dirtyColliders_[i];
            cs->dirty = false;
            resolveCollider(*cs);
        }
        dirtyColliders_.clear();
    }
    if (anyBodyDirty_) {
        anyBodyDirty_ = false;
        for (auto& bs : bodies_)
            if (bs->dirty || bs->shapeDirty) rebuildBody(*bs);
    }
    retiredShapes_.clear();
}

void PhysicsWorld::resolveCollider(ColliderState& cs) {
    sleepingChanged_ = true;
    Collider& c = *cs.collider;
    BodyState* body = findAttachedBody(c);
    if (cs.wheel) {
        cs.body = body;
        return;
    }
    if (cs.body && cs.childIndex >= 0) {
        std::erase(cs.body->children, &cs);
        cs.body->shapeDirty = true;
        anyBodyDirty_ = true;
        cs.childIndex = -1;
    }
    removeOwnObject(cs);
    if (cs.shape) retiredShapes_.push_back(std::move(cs.shape));
    cs.shape = c.makeShape(c.gameObject().transform().lossyScale());
    cs.body = body;
    if (!cs.shape) return;
    if (c.isTrigger()) {
        addOwnObject(cs, true);
    } else if (body) {
        body->children.push_back(&cs);
        cs.childIndex = static_cast<int>(body->children.size()) - 1;
        body->shapeDirty = true;
        anyBodyDirty_ = true;
    } else {
        addOwnObject(cs, false);
    }
}

void PhysicsWorld::addOwnObject(ColliderState& cs, bool trigger) {
    cs.object = std::make_unique<btCollisionObject>();
    cs.owner = {trigger ? OwnerKind::Trigger : OwnerKind::Static, cs.body, &cs, cs.collider, cs.serial, trigger};
    cs.object->setCollisionShape(cs.shape.get());
    cs.object->setUserPointer(&cs.owner);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (cs.collider->friction() != Collider::kDefaultFriction) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    cs.object->setCollisionFlags(flags);
    // Triggers stay awake so a sleeping body inside one keeps reporting; solid static colliders sleep,
    // so they neither keep the pairs of sleeping bodies in the narrow phase nor get their bounds
    // refreshed every step (a move by code refreshes them).
    cs.object->setActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    cs.object->setWorldTransform(colliderPose(*cs.collider));
    cs.poseStamp = pathStamp(cs.collider->gameObject(), nullptr);
    dynamics_->addCollisionObject(cs.object.get());
    cs.inWorld = true;
}

void PhysicsWorld::removeOwnObject(ColliderState& cs) {
    if (!cs.object) return;
    if (cs.inWorld) dynamics_->removeCollisionObject(cs.object.get());
    cs.inWorld = false;
    cs.object.reset();
}

void PhysicsWorld::rebuildShape(BodyState& bs) {
    const Rigidbody& rb = *bs.rigidbody;
    const Object& owner = rb.gameObject();
    const btTransform bodyObject = objectPose(owner);
    bs.comLocal = btTransform(btQuaternion::getIdentity(), toBt(rb.centerOfMass()));
    const btTransform toCom = bs.comLocal.inverse() * bodyObject.inverse();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bs.children.size()));
    for (std::size_t i = 0; i < bs.children.size(); ++i) {
        ColliderState* cs = bs.children[i];
        compound->addChildShape(toCom * colliderPose(*cs->collider), cs->shape.get());
        cs->childIndex = static_cast<int>(i);
        cs->poseStamp = pathStamp(cs->collider->gameObject(), &owner);
    }
    if (bs.compound) retiredShapes_.push_back(std::move(bs.compound));
    bs.compound = std::move(compound);
    const ColliderState* only = bs.children.size() == 1 ? bs.children.front() : nullptr;
    bs.owner.only = only ? only->collider : nullptr;
    bs.owner.onlySerial = only ? only->serial : 0;
    bs.owner.onlyTrigger = false;  // triggers have objects of their own
    // A body whose only collider sits on its own object at its centre of mass collides with that
    // collider's shape itself: the library's compound pair tests cost about half again as much.
    bs.shape = bs.compound.get();
    bs.childObjects = std::any_of(bs.children.begin(), bs.children.end(),
                                  [&owner](const ColliderState* cs) { return &cs->collider->gameObject() != &owner; });
    if (bs.children.size() == 1 && &bs.children.front()->collider->gameObject() == &owner) {
        const btTransform child = bs.compound->getChildTransform(0);
        const bool atCentre = child.getOrigin().length2() < kDirectShapeTolerance * kDirectShapeTolerance &&
                              1.0f - std::fabs(child.getRotation().getW()) < kDirectShapeTolerance;
        if (atCentre) bs.shape = bs.children.front()->shape.get();
    }
    ++bs.generation;
}

void PhysicsWorld::rebuildBody(BodyState& bs) {
    sleepingChanged_ = true;
    Rigidbody& rb = *bs.rigidbody;
    removeBodyFromWorld(bs);
    const bool reshaped = bs.shapeDirty;
    if (bs.shapeDirty || !bs.compound) rebuildShape(bs);
    bs.shapeDirty = false;
    bs.dirty = false;

    const btScalar mass = rb.isKinematic() ? 0 : rb.mass();
    btVector3 inertia(0, 0, 0);
    if (!rb.isKinematic()) {
        if (bs.compound->getNumChildShapes() > 0) {
            bs.compound->calculateLocalInertia(mass, inertia);
        } else {
            // A body without colliders turns like a solid ball of 0.5 m radius.
            const btScalar ball = 0.4f * mass * 0.25f;
            inertia.setValue(ball, ball, ball);
        }
    }
    const bool created = !bs.body;
    if (created) {
        bs.motion = std::make_unique<BodyMotion>(bs, awake_);
        btRigidBody::btRigidBodyConstructionInfo info(mass, bs.motion.get(), bs.shape, inertia);
        bs.body = bodyPool_.make(info);
        bs.body->setUserPointer(&bs.owner);
    } else {
        bs.body->setCollisionShape(bs.shape);
        bs.body->setMassProps(mass, inertia);
    }
    btRigidBody& body = *bs.body;
    body.updateInertiaTensor();
    body.setDamping(dampingFor(rb.drag(), lastDt_), dampingFor(rb.angularDrag(), lastDt_));
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    const int c = rb.constraints();
    body.setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }

    const btTransform pose = objectPose(rb.gameObject()) * bs.comLocal;
    const bool posed = created || rb.isKinematic() || reshaped;
    if (posed) {
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
    }
    const bool wasKinematic = bs.kinematic;
    bs.kinematic = rb.isKinematic();
    if (bs.kinematic != wasKinematic || created) {
        std::erase(kinematic_, &bs);
        if (bs.kinematic) kinematic_.push_back(&bs);
    }
    // Velocities may have been set: the next step takes them as the body's speed before it.
    rb.touched();
    if (customFriction(bs.children)) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    }
    if (bs.kinematic) {
        // Massless bodies are flagged static by the library, which would keep this one out of its
        // sleeping checks for good (and an awake kinematic body wakes everything touching it).
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body sleeps once it stops moving, so what rests on it can sleep too; a move by
        // code wakes it (and what it carries) again.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        if (created) {
            body.setLinearVelocity(toBt(rb.pendingVelocity_));
            body.setAngularVelocity(toBt(rb.pendingAngularVelocity_));
        } else if (wasKinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        body.activate(true);
    }
    // Continuous collision for bodies that move more than half their smallest size in a step (the
    // library's own sweep skips compound shapes, so the world sweeps them itself after the step).
    btVector3 lo, hi;
    if (bs.compound->getNumChildShapes() > 0) {
        bs.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const btScalar smallest = std::max<btScalar>(half[half.minAxis()], kMinSweepExtent);
        bs.sweepThreshold = smallest;
        bs.sweepRadius = smallest * kSweepRadiusFraction;
    } else {
        bs.sweepThreshold = 0.0f;
    }
    bs.lastGood = body.getWorldTransform();
    // A dynamic body kept its simulated pose: leave the last synced pose as it was, so a move of its
    // transform by code since then (a snap made together with the switch from kinematic) still applies.
    if (posed) {
        const Transform& t = rb.gameObject().transform();
        bs.lastVersion = t.version();
        bs.lastPosition = t.position();
        bs.lastRotation = t.rotation();
    }
    addBodyToWorld(bs);
}

void PhysicsWorld::addBodyToWorld(BodyState& bs) {
    if (bs.inWorld || !bs.body) return;
    dynamics_->addRigidBody(bs.body.get());
    if (!bs.rigidbody->useGravity()) bs.body->setGravity(btVector3(0, 0, 0));
    // The library puts kinematic bodies to sleep when they are added; this one has just changed.
    if (bs.kinematic) bs.body->activate(true);
    bs.inWorld = true;
}

void PhysicsWorld::removeBodyFromWorld(BodyState& bs) {
    if (!bs.inWorld) return;
    dropTyresOn(bs);
    dynamics_->removeRigidBody(bs.body.get());
    bs.inWorld = false;
}

void PhysicsWorld::syncPoses() {
    // Moves asked for since the last step land on the transforms first, which reports them below;
    // a body not yet in the simulation keeps its move for later.
    std::size_t kept = 0;
    for (BodyState* bs : moveRequests_) {
        if (!bs->inWorld) {
            moveRequests_[kept++] = bs;
            continue;
        }
        bs->moveQueued = false;
        Transform& t = bs->rigidbody->gameObject().transform();
        t.setPositionAndRotation(bs->hasMovePosition ? bs->movePosition : t.position(),
                                 bs->hasMoveRotation ? bs->moveRotation : t.rotation());
        bs->hasMovePosition = bs->hasMoveRotation = false;
    }
    moveRequests_.resize(kept);
    // Only what changed since the last step is looked at: watched transforms report their changes.
    staticMoves_.clear();
    for (Transform* t : movedTransforms_) {
        if (!t) continue;
        t->acknowledgeMove();
        Object& o = t->gameObject();
        for (const auto& comp : o.components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
                if (rb->state_ && rb->state_->inWorld) followBody(*rb->state_);
            } else if (auto* c = dynamic_cast<Collider*>(comp.get())) {
                if (c->state_ && !c->state_->wheel) followCollider(*c->state_);
            }
        }
    }
    movedTransforms_.clear();
    // Own objects are moved in registration order, as the broadphase's pair order depends on it.
    std::sort(staticMoves_.begin(), staticMoves_.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->index < y->index; });
    for (ColliderState* cs : staticMoves_) {
        cs->object->setWorldTransform(colliderPose(*cs->collider));
        dynamics_->updateSingleAabb(cs->object.get());
    }
}

void PhysicsWorld::followBody(BodyState& bs) {
    Object& o = bs.rigidbody->gameObject();
    const Transform& t = o.transform();
    if (bs.kinematic) {
        const btTransform pose = shifted(objectPose(o), bs.comLocal.getOrigin());
        if (!(pose == bs.body->getWorldTransform())) {
            bs.body->setWorldTransform(pose);
            bs.body->activate(true);
            wakeAround(bs);
        }
        return;
    }
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    const bool moved = (p - bs.lastPosition).lengthSquared() > kMoveTolerance * kMoveTolerance ||
                       1.0f - std::fabs(dot(q, bs.lastRotation)) > kMoveTolerance;
    bs.lastVersion = t.version();
    if (!moved) return;
    const btTransform pose = toBt(p, q) * bs.comLocal;
    bs.body->setWorldTransform(pose);
    bs.body->setInterpolationWorldTransform(pose);
    bs.body->activate(true);
    bs.lastGood = pose;  // a jump by code is not swept
    bs.lastPosition = p;
    bs.lastRotation = q;
}

void PhysicsWorld::followCollider(ColliderState& cs) {
    const Object& co = cs.collider->gameObject();
    if (cs.object) {
        // A trigger riding on a body moves with it even though no version of its own changed.
        const std::uint64_t stamp = pathStamp(co, nullptr);
        const bool follows = cs.body && !cs.body->kinematic;
        if (stamp == cs.poseStamp && !follows) return;
        cs.poseStamp = stamp;
        staticMoves_.push_back(&cs);
        return;
    }
    // A collider on a child object of a body follows its object's moves relative to the body.
    BodyState* bs = cs.body;
    if (!bs || cs.childIndex < 0 || !bs->inWorld || !bs->compound) return;
    const Object& o = bs->rigidbody->gameObject();
    if (&co == &o) return;
    const std::uint64_t stamp = pathStamp(co, &o);
    if (stamp == cs.poseStamp) return;
    cs.poseStamp = stamp;
    const btTransform toCom = bs->comLocal.inverse() * objectPose(o).inverse();
    bs->compound->updateChildTransform(cs.childIndex, toCom * colliderPose(*cs.collider), false);
    bs->compound->recalculateLocalAabb();
    bs->body->activate(true);  // a sleeping body's bounds are not refreshed
}

namespace {

// Wakes the sleeping dynamic bodies whose bounds meet a box.
class WakeInBox : public btBroadphaseAabbCallback {
public:
    explicit WakeInBox(const btCollisionObject* self) : self_(self) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == self_ || o->isStaticOrKinematicObject() || o->isActive()) return true;
        if (btRigidBody* rb = btRigidBody::upcast(o)) rb->activate(true);
        return true;
    }

private:
    const btCollisionObject* self_;
};

}  // namespace

void PhysicsWorld::wakeAround(BodyState& bs) {
    // A sleeping body ignores a kinematic body moved by code: wake what is jointed to it ...
    for (auto& js : joints_) {
        if (!js->constraint) continue;
        if (js->a == &bs && js->b) js->b->body->activate(true);
        if (js->b == &bs && js->a) js->a->body->activate(true);
    }
    // ... and what rests on it (its bounds, grown by the contact margin, meet the other's).
    btVector3 lo, hi;
    bs.body->getCollisionShape()->getAabb(bs.body->getWorldTransform(), lo, hi);
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    WakeInBox wake(bs.body.get());
    broadphase_->aabbTest(lo - margin, hi + margin, wake);
}

void PhysicsWorld::applyForces() {
    for (ConstantForce* f : forces_) {
        Rigidbody* rb = f->gameObject().getComponent<Rigidbody>();
        if (!rb || !rb->state_ || !rb->state_->inWorld || rb->state_->kinematic) continue;
        btRigidBody& body = *rb->state_->body;
        btVector3 force = toBt(f->force());
        if (f->relativeForce().lengthSquared() > 0.0f) force += body.getWorldTransform().getBasis() * toBt(f->relativeForce());
        body.applyCentralForce(force);
        body.applyTorque(toBt(f->torque()));
    }
    // Velocities before the step, for contact reports: a body neither awake after the last step nor
    // touched by code since is asleep, and counts as at rest.
    ++stepCount_;
    const auto recordVelocities = [this](BodyState& bs) {
        if (!bs.inWorld || !bs.body->isActive() || bs.preStepStamp == stepCount_) return;
        bs.preStepStamp = stepCount_;
        bs.preStepLinear = bs.body->getLinearVelocity();
        bs.preStepAngular = bs.body->getAngularVelocity();
    };
    for (BodyState* bs : awake_) recordVelocities(*bs);
    for (BodyState* bs : kinematic_) recordVelocities(*bs);
    // Forces queued by code; a body not in the simulation yet, or asleep, keeps them for later.
    std::size_t kept = 0;
    for (BodyState* bs : touched_) {
        recordVelocities(*bs);
        if (!bs->inWorld || !bs->body->isActive()) {
            touched_[kept++] = bs;
            continue;
        }
        bs->touched = false;
        if (bs->kinematic) continue;
        Rigidbody& rb = *bs->rigidbody;
        if (rb.pendingForce_.lengthSquared() > 0.0f || rb.pendingTorque_.lengthSquared() > 0.0f) {
            bs->body->applyCentralForce(toBt(rb.pendingForce_));
            bs->body->applyTorque(toBt(rb.pendingTorque_));
        }
        rb.pendingForce_ = {};
        rb.pendingTorque_ = {};
    }
    touched_.resize(kept);
    awake_.clear();
}

void PhysicsWorld::writeBack() {
    // The bodies the step moved, in registration order as the sweeps and reports depend on it.
    const auto byIndex = [](const BodyState* x, const BodyState* y) { return x->index < y->index; };
    if (!std::is_sorted(awake_.begin(), awake_.end(), byIndex)) std::sort(awake_.begin(), awake_.end(), byIndex);
    for (BodyState* bsp : awake_) {
        BodyState& bs = *bsp;
        btRigidBody& body = *bs.body;
        if (!finite(body)) {
            body.setWorldTransform(bs.lastGood);
            body.setInterpolationWorldTransform(bs.lastGood);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.clearForces();
            ++resetCount_;
            log().warning(bs.rigidbody->describe() + ": became non-finite and was reset to its last good pose");
        } else {
            sweep(bs);
            bs.lastGood = body.getWorldTransform();
        }
        const btTransform pose = shifted(body.getWorldTransform(), -bs.comLocal.getOrigin());
        Transform& t = bs.rigidbody->gameObject().transform();
        const Vec3 p = toSw(pose.getOrigin());
        const Quat q = toSw(pose.getRotation());
        // The world's own write is not reported back to it (what rides on the body still is).
        writingBack_ = &t;
        t.setPositionAndRotation(p, q);
        writingBack_ = nullptr;
        t.acknowledgeMove();
        bs.lastVersion = t.version();
        bs.lastPosition = p;
        bs.lastRotation = q;
    }
}

namespace {

// The first solid object a sphere sweep meets, skipping the swept body and what it cannot touch.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_ || o->hasContactResponse() == false) return false;
        return pairAllowed(ownerOf(self_), ownerOf(o)) && self_->checkCollideWith(o);
    }

private:
    const btCollisionObject* self_;
};

}  // namespace

void PhysicsWorld::sweep(BodyState& bs) {
    if (bs.sweepThreshold <= 0.0f) return;
    btRigidBody& body = *bs.body;
    const btVector3 from = bs.lastGood.getOrigin();
    const btVector3 to = body.getWorldTransform().getOrigin();
    const btVector3 motion = to - from;
    if (motion.length2() <= bs.sweepThreshold * bs.sweepThreshold) return;
    const btSphereShape sphere(bs.sweepRadius);
    SweepCallback hit(from, to, &body);
    dynamics_->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), hit);
    if (!hit.hasHit()) return;
    // Stop at the surface and drop the velocity into it; contacts take over from the next step.
    btTransform pose = body.getWorldTransform();
    pose.setOrigin(from + motion * hit.m_closestHitFraction);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    const btVector3 n = hit.m_hitNormalWorld.normalized();
    const btVector3 v = body.getLinearVelocity();
    const btScalar into = v.dot(n);
    if (into < 0) body.setLinearVelocity(v - n * into);
}

}  // namespace sw
