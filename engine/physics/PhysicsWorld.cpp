#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace sw {

namespace {

// Solver passes per step; stacks and vehicles drift with the library's default of 10.
constexpr int kSolverIterations = 20;
// Extra passes for joints, which keep a heavy hook or cargo on a light carrier from stretching.
constexpr int kJointIterations = 60;
// Below these speeds (m/s, rad/s) for two seconds a body sleeps: low enough that a slow pendulum
// keeps swinging, high enough that boxes at rest on the ground (which jitter at a few cm/s) do sleep.
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.15f;
// Contact points closer than this (m) count as touching for the contact callbacks.
constexpr float kTouchDistance = 0.01f;
// Suspension limits that keep the explicit spring stable at the step length for a light body:
// spring at most this fraction of m / dt², damper at most this fraction of m / dt (per wheel).
constexpr float kSpringStability = 0.25f;
constexpr float kDamperStability = 0.5f;
// Passes of the tyre-grip solve per step.
constexpr int kGripPasses = 4;
// A pose this close (m, or 1 − |dot| of rotations) to the last written one is not a move by code.
constexpr float kMoveTolerance = 1e-5f;
// Smallest half extent (m) used for the fast-body sweep, and the swept sphere's share of it (the
// sphere must fit inside the shape, or resting contacts would stop the body).
constexpr float kMinSweepExtent = 0.005f;
constexpr float kSweepRadiusFraction = 0.8f;
// Rolling resistance of a tyre on firm ground, a fraction of its load: it slows a coasting
// vehicle by about 0.15 m/s² and holds a free-rolling one at rest on ground up to 0.9° off level.
constexpr float kRollingResistance = 0.015f;
// Grip (N) below which a tyre is treated as unloaded, keeping slip ratios finite.
constexpr float kMinGrip = 1e-3f;
// Longest ray a query accepts, m.
constexpr float kMaxRayLength = 1e6f;

bool pairAllowed(const CollisionOwner& a, const CollisionOwner& b) {
    if (a.body && a.body == b.body) return false;
    if (a.kind == OwnerKind::Trigger || b.kind == OwnerKind::Trigger) return a.body != nullptr || b.body != nullptr;
    const bool dynamicA = a.kind == OwnerKind::Body && !a.body->kinematic;
    const bool dynamicB = b.kind == OwnerKind::Body && !b.body->kinematic;
    return dynamicA || dynamicB;
}

const CollisionOwner& ownerOf(const btCollisionObject* o) { return *static_cast<const CollisionOwner*>(o->getUserPointer()); }

// Keeps pairs that can never report or push out of the narrow phase.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return pairAllowed(ownerOf(o0), ownerOf(o1));
    }
};

// The nearest hit of a ray, skipping triggers and a short list of objects (a vehicle's own body and
// the bodies jointed to it), and remembering which child of a compound was hit.
class FilteredRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    FilteredRay(const btVector3& from, const btVector3& to, const std::vector<const btCollisionObject*>* ignore)
        : ClosestRayResultCallback(from, to), ignore_(ignore) {
        // The exact convex cast: the default one stops a couple of millimetres short of boxes.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (ownerOf(o).kind == OwnerKind::Trigger) return false;
        if (ignore_ && std::find(ignore_->begin(), ignore_->end(), o) != ignore_->end()) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    int childIndex = -1;

private:
    const std::vector<const btCollisionObject*>* ignore_;
};

// Per-step velocity factor of the library's damping that equals v / (1 + drag × dt).
btScalar dampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0;
    const double keep = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
    return static_cast<btScalar>(std::clamp(1.0 - keep, 0.0, 1.0));
}

bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

bool finite(const btRigidBody& b) {
    const btTransform& t = b.getWorldTransform();
    const btMatrix3x3& m = t.getBasis();
    return finite(t.getOrigin()) && finite(m[0]) && finite(m[1]) && finite(m[2]) && finite(b.getLinearVelocity()) &&
           finite(b.getAngularVelocity());
}

btTransform objectPose(const Object& o) { return toBt(o.transform().position(), o.transform().rotation()); }

// t moved by the local offset c (t × translation(c)), without a full transform product.
btTransform shifted(const btTransform& t, const btVector3& c) { return btTransform(t.getBasis(), t.getOrigin() + t.getBasis() * c); }

// Sum of the pose versions from an object up to (not including) an ancestor: changes when any of
// those local poses changes.
std::uint64_t pathStamp(const Object& from, const Object* to) {
    std::uint64_t sum = 0;
    for (const Object* o = &from; o && o != to; o = o->parent()) sum += o->transform().version() + 1;
    return sum;
}

// The collider's shape frame in world space: its object's pose moved to the scaled centre.
btTransform colliderPose(const Collider& c) {
    const Transform& t = c.gameObject().transform();
    return toBt(t.transformPoint(c.shapeCenter()), t.rotation());
}

void setLinearLimits(btGeneric6DofSpring2Constraint& c, const ConfigurableJoint& j) {
    const SoftJointLimit lim = j.linearLimit();
    const std::array<ConfigurableJointMotion, 3> motion{j.xMotion(), j.yMotion(), j.zMotion()};
    for (int axis = 0; axis < 3; ++axis) {
        switch (motion[static_cast<std::size_t>(axis)]) {
            case ConfigurableJointMotion::Locked: c.setLimit(axis, 0, 0); break;
            case ConfigurableJointMotion::Limited: {
                const btScalar l = std::max(0.0f, lim.limit);
                c.setLimit(axis, -l, l);
                c.setBounce(axis, std::clamp(lim.bounciness, 0.0f, 1.0f));
                break;
            }
            case ConfigurableJointMotion::Free: c.setLimit(axis, 1, -1); break;
        }
    }
}

void setAngularLimits(btGeneric6DofSpring2Constraint& c, const ConfigurableJoint& j) {
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    // The middle axis of the xyz order must stay inside ±90° or the angles become singular.
    constexpr float kMaxY = 89.0f;
    const std::array<ConfigurableJointMotion, 3> motion{j.angularXMotion(), j.angularYMotion(), j.angularZMotion()};
    const std::array<std::pair<float, float>, 3> limits{
        std::pair{j.lowAngularXLimit(), j.highAngularXLimit()},
        std::pair{-std::min(j.angularYLimit(), kMaxY), std::min(j.angularYLimit(), kMaxY)},
        std::pair{-j.angularZLimit(), j.angularZLimit()}};
    for (int axis = 0; axis < 3; ++axis) {
        const auto i = static_cast<std::size_t>(axis);
        switch (motion[i]) {
            case ConfigurableJointMotion::Locked: c.setLimit(axis + 3, 0, 0); break;
            case ConfigurableJointMotion::Limited: c.setLimit(axis + 3, limits[i].first * kDeg, limits[i].second * kDeg); break;
            case ConfigurableJointMotion::Free: c.setLimit(axis + 3, 1, -1); break;
        }
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      filter_(std::make_unique<PairFilter>()) {
    dynamics_->setGravity(toBt(gravity_));
    dynamics_->getSolverInfo().m_numIterations = kSolverIterations;
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally unregister first (the scene tears them down before its extensions);
    // whatever is left is taken out of the simulation before it goes.
    for (auto& js : joints_) {
        destroyConstraint(*js);
        js->joint->state_ = nullptr;
    }
    for (auto& cs : colliders_) {
        removeOwnObject(*cs);
        cs->collider->state_ = nullptr;
        cs->collider->world_ = nullptr;
    }
    for (auto& bs : bodies_) {
        removeBodyFromWorld(*bs);
        bs->rigidbody->state_ = nullptr;
        bs->rigidbody->world_ = nullptr;
    }
}

Log& PhysicsWorld::log() const { return scene_->world().log(); }

void PhysicsWorld::setGravity(Vec3 g) {
    gravity_ = g;
    dynamics_->setGravity(toBt(g));
    for (auto& bs : bodies_)
        if (bs->rigidbody->useGravity() && bs->body) {
            bs->body->setGravity(toBt(g));
            bs->body->activate(true);
        }
}

void PhysicsWorld::onFramePhase(FramePhase phase, World& world) {
    if (phase == FramePhase::FixedStep) step(world.time().fixedDeltaTime());
}

// ---- Registration ---------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.state_) return;
    auto bs = std::make_unique<BodyState>();
    bs->rigidbody = &rb;
    bs->index = bodies_.size();
    bs->owner = {OwnerKind::Body, bs.get(), nullptr};
    rb.state_ = bs.get();
    rb.world_ = this;
    bodies_.push_back(std::move(bs));
    anyBodyDirty_ = true;
    markSubtreeColliders(rb.gameObject());
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    BodyState* bs = rb.state_;
    if (!bs) return;
    for (auto& js : joints_)
        if (js->a == bs || js->b == bs) {
            destroyConstraint(*js);
            js->a = js->b = nullptr;
        }
    removeBodyFromWorld(*bs);
    for (auto& cs : colliders_)
        if (cs->body == bs) {
            cs->body = nullptr;
            cs->owner.body = nullptr;  // a trigger riding on the body stays in the world until resolved
            cs->childIndex = -1;
            if (!cs->dirty) {
                cs->dirty = true;
                dirtyColliders_.push_back(cs.get());
            }
        }
    if (bs->compound) retiredShapes_.push_back(std::move(bs->compound));
    rb.pendingVelocity_ = bs->body ? toSw(bs->body->getLinearVelocity()) : rb.pendingVelocity_;
    rb.pendingAngularVelocity_ = bs->body ? toSw(bs->body->getAngularVelocity()) : rb.pendingAngularVelocity_;
    rb.state_ = nullptr;
    const std::size_t i = bs->index;
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
    bodies_.pop_back();
}

void PhysicsWorld::bodyChanged(Rigidbody& rb) {
    if (!rb.state_) return;
    rb.state_->dirty = true;
    anyBodyDirty_ = true;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.state_) return;
    auto cs = std::make_unique<ColliderState>();
    cs->collider = &c;
    cs->wheel = dynamic_cast<WheelCollider*>(&c);
    cs->index = colliders_.size();
    cs->serial = nextColliderSerial_++;
    c.state_ = cs.get();
    c.world_ = this;
    if (cs->wheel) wheels_.push_back(cs.get());
    dirtyColliders_.push_back(cs.get());
    colliders_.push_back(std::move(cs));
}

void PhysicsWorld::removeCollider(Collider& c) {
    ColliderState* cs = c.state_;
    if (!cs) return;
    exitPairsOf(c);
    if (cs->wheel) std::erase(wheels_, cs);
    if (cs->dirty) std::erase(dirtyColliders_, cs);
    if (cs->body && cs->childIndex >= 0) {
        std::erase(cs->body->children, cs);
        cs->body->shapeDirty = true;
        anyBodyDirty_ = true;
    }
    removeOwnObject(*cs);
    if (cs->shape) retiredShapes_.push_back(std::move(cs->shape));
    c.state_ = nullptr;
    const std::size_t i = cs->index;
    std::swap(colliders_[i], colliders_.back());
    colliders_[i]->index = i;
    colliders_.pop_back();
}

void PhysicsWorld::colliderChanged(Collider& c) {
    ColliderState* cs = c.state_;
    if (!cs || cs->dirty) return;
    cs->dirty = true;
    dirtyColliders_.push_back(cs);
}

void PhysicsWorld::addJoint(Joint& j) {
    if (j.state_) return;
    auto js = std::make_unique<JointState>();
    js->joint = &j;
    js->index = joints_.size();
    j.state_ = js.get();
    joints_.push_back(std::move(js));
}

void PhysicsWorld::removeJoint(Joint& j) {
    JointState* js = j.state_;
    if (!js) return;
    destroyConstraint(*js);
    j.state_ = nullptr;
    const std::size_t i = js->index;
    std::swap(joints_[i], joints_.back());
    joints_[i]->index = i;
    joints_.pop_back();
}

void PhysicsWorld::addConstantForce(ConstantForce& f) {
    if (std::find(forces_.begin(), forces_.end(), &f) == forces_.end()) forces_.push_back(&f);
}

void PhysicsWorld::removeConstantForce(ConstantForce& f) { std::erase(forces_, &f); }

void PhysicsWorld::markSubtreeColliders(Object& root) {
    for (const auto& comp : root.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->state_ && !c->state_->dirty) {
            c->state_->dirty = true;
            dirtyColliders_.push_back(c->state_);
        }
    for (const auto& child : root.children()) markSubtreeColliders(*child);
}

BodyState* PhysicsWorld::findAttachedBody(const Collider& c) const {
    for (const Object* o = &c.gameObject(); o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->state_) return rb->state_;
    return nullptr;
}

// ---- Building simulation objects ------------------------------------------------------------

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
    cs.owner = {trigger ? OwnerKind::Trigger : OwnerKind::Static, cs.body, &cs};
    cs.object->setCollisionShape(cs.shape.get());
    cs.object->setUserPointer(&cs.owner);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    cs.object->setCollisionFlags(flags);
    // Triggers stay awake so a sleeping body inside one keeps reporting.
    if (trigger) cs.object->setActivationState(DISABLE_DEACTIVATION);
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
    ++bs.generation;
}

void PhysicsWorld::rebuildBody(BodyState& bs) {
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
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, bs.compound.get(), inertia);
        bs.body = std::make_unique<btRigidBody>(info);
        bs.body->setUserPointer(&bs.owner);
    } else {
        bs.body->setCollisionShape(bs.compound.get());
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
    if (bs.kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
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
    bs.inWorld = true;
}

void PhysicsWorld::removeBodyFromWorld(BodyState& bs) {
    if (!bs.inWorld) return;
    dynamics_->removeRigidBody(bs.body.get());
    bs.inWorld = false;
}

// ---- Joints ---------------------------------------------------------------------------------

void PhysicsWorld::destroyConstraint(JointState& js) {
    if (!js.constraint) return;
    dynamics_->removeConstraint(js.constraint.get());
    js.constraint->getRigidBodyA().activate(true);
    js.constraint->getRigidBodyB().activate(true);
    js.constraint.reset();
}

void PhysicsWorld::syncJoint(JointState& js) {
    Joint& j = *js.joint;
    Rigidbody* own = j.gameObject().getComponent<Rigidbody>();
    BodyState* a = own ? own->state_ : nullptr;
    Rigidbody* other = j.connectedBody();
    BodyState* b = other ? other->state_ : nullptr;
    const bool usable = a && b && a != b && a->inWorld && b->inWorld;
    if (!usable) {
        destroyConstraint(js);
        if (!a && js.revision != j.revision_)
            log().warning("physics: the joint on '" + j.gameObject().path() + "' has no Rigidbody on its object");
        js.a = a;
        js.b = b;
        js.revision = j.revision_;
        return;
    }
    auto* configurable = dynamic_cast<ConfigurableJoint*>(&j);
    if (js.constraint && js.a == a && js.b == b && js.generationA == a->generation && js.generationB == b->generation &&
        js.revision == j.revision_) {
        if (configurable && js.limitRevision != configurable->limitRevision_) {
            setLinearLimits(static_cast<btGeneric6DofSpring2Constraint&>(*js.constraint), *configurable);
            js.limitRevision = configurable->limitRevision_;
            a->body->activate(true);
            b->body->activate(true);
        }
        return;
    }
    destroyConstraint(js);
    btRigidBody& ra = *a->body;
    btRigidBody& rbB = *b->body;
    const btTransform aWorld = ra.getWorldTransform();
    const btTransform bWorld = rbB.getWorldTransform();
    if (configurable) {
        const Transform& ta = j.gameObject().transform();
        const Vec3 anchorWorld = ta.transformPoint(configurable->anchor());
        const btTransform jointWorld = toBt(anchorWorld, ta.rotation());
        const btTransform frameA = aWorld.inverse() * jointWorld;
        btTransform frameB;
        const Transform& tb = other->gameObject().transform();
        if (configurable->autoConfigureConnectedAnchor()) {
            frameB = bWorld.inverse() * jointWorld;
            configurable->connectedAnchor_ = tb.inverseTransformPoint(anchorWorld);
        } else {
            frameB = bWorld.inverse() * toBt(tb.transformPoint(configurable->connectedAnchor()), ta.rotation());
        }
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rbB, frameA, frameB, RO_XYZ);
        setLinearLimits(*c, *configurable);
        setAngularLimits(*c, *configurable);
        js.limitRevision = configurable->limitRevision_;
        js.constraint = std::move(c);
    } else {
        js.constraint = std::make_unique<btFixedConstraint>(ra, rbB, btTransform::getIdentity(), bWorld.inverse() * aWorld);
    }
    js.constraint->setOverrideNumSolverIterations(kJointIterations);
    dynamics_->addConstraint(js.constraint.get(), true);
    ra.activate(true);
    rbB.activate(true);
    js.a = a;
    js.b = b;
    js.generationA = a->generation;
    js.generationB = b->generation;
    js.revision = j.revision_;
}

// ---- The step -------------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    if (dt <= 0.0f) return;
    if (dt != lastDt_) {
        lastDt_ = dt;
        for (auto& bs : bodies_) bs->dirty = true;
        anyBodyDirty_ = true;
    }
    synchronise();
    syncPoses();
    // Joints after the poses, so a joint added together with a move by code holds the new pose.
    for (auto& js : joints_) syncJoint(*js);
    applyForces(dt);
    dynamics_->stepSimulation(dt, 0, dt);
    writeBack();
    collectContacts();
    dispatch();
}

void PhysicsWorld::syncPoses() {
    for (auto& bsp : bodies_) {
        BodyState& bs = *bsp;
        if (!bs.inWorld) continue;
        Rigidbody& rb = *bs.rigidbody;
        Object& o = rb.gameObject();
        Transform& t = o.transform();
        if (bs.hasMovePosition || bs.hasMoveRotation) {
            t.setPositionAndRotation(bs.hasMovePosition ? bs.movePosition : t.position(),
                                     bs.hasMoveRotation ? bs.moveRotation : t.rotation());
            bs.hasMovePosition = bs.hasMoveRotation = false;
        }
        if (bs.kinematic) {
            bs.body->setWorldTransform(shifted(objectPose(o), bs.comLocal.getOrigin()));
        } else if (o.parent() || t.version() != bs.lastVersion) {
            const Vec3 p = t.position();
            const Quat q = t.rotation();
            const bool moved = (p - bs.lastPosition).lengthSquared() > kMoveTolerance * kMoveTolerance ||
                               1.0f - std::fabs(dot(q, bs.lastRotation)) > kMoveTolerance;
            bs.lastVersion = t.version();
            if (moved) {
                const btTransform pose = toBt(p, q) * bs.comLocal;
                bs.body->setWorldTransform(pose);
                bs.body->setInterpolationWorldTransform(pose);
                bs.body->activate(true);
                bs.lastGood = pose;  // a jump by code is not swept
                bs.lastPosition = p;
                bs.lastRotation = q;
            }
        }
        // Colliders on child objects follow their objects' moves relative to the body.
        bool childMoved = false;
        for (ColliderState* cs : bs.children) {
            const Object& co = cs->collider->gameObject();
            if (&co == &o) continue;
            const std::uint64_t stamp = pathStamp(co, &o);
            if (stamp == cs->poseStamp) continue;
            cs->poseStamp = stamp;
            const btTransform toCom = bs.comLocal.inverse() * objectPose(o).inverse();
            bs.compound->updateChildTransform(cs->childIndex, toCom * colliderPose(*cs->collider), false);
            childMoved = true;
        }
        if (childMoved) bs.compound->recalculateLocalAabb();
    }
    for (auto& csp : colliders_) {
        ColliderState& cs = *csp;
        if (!cs.object) continue;
        const Object& co = cs.collider->gameObject();
        const std::uint64_t stamp = pathStamp(co, nullptr);
        // A trigger riding on a body moves with it even though no version of its own changed.
        const bool follows = cs.body && !cs.body->kinematic;
        if (stamp == cs.poseStamp && !follows) continue;
        cs.poseStamp = stamp;
        cs.object->setWorldTransform(colliderPose(*cs.collider));
        dynamics_->updateSingleAabb(cs.object.get());
    }
}

void PhysicsWorld::applyForces(float dt) {
    for (ConstantForce* f : forces_) {
        Rigidbody* rb = f->gameObject().getComponent<Rigidbody>();
        if (!rb || !rb->state_ || !rb->state_->inWorld || rb->state_->kinematic) continue;
        btRigidBody& body = *rb->state_->body;
        btVector3 force = toBt(f->force());
        if (f->relativeForce().lengthSquared() > 0.0f) force += body.getWorldTransform().getBasis() * toBt(f->relativeForce());
        body.applyCentralForce(force);
        body.applyTorque(toBt(f->torque()));
    }
    for (auto& bs : bodies_) {
        Rigidbody& rb = *bs->rigidbody;
        if (!bs->inWorld) continue;
        bs->preStepLinear = bs->body->getLinearVelocity();
        bs->preStepAngular = bs->body->getAngularVelocity();
        if (bs->kinematic) continue;
        if (rb.pendingForce_.lengthSquared() > 0.0f || rb.pendingTorque_.lengthSquared() > 0.0f) {
            bs->body->applyCentralForce(toBt(rb.pendingForce_));
            bs->body->applyTorque(toBt(rb.pendingTorque_));
            bs->body->activate(true);
        }
        rb.pendingForce_ = {};
        rb.pendingTorque_ = {};
    }
    // Suspension first for every wheel, then grip, so grip sees every push the body gets this step.
    for (ColliderState* cs : wheels_) {
        if (!cs->collider->isActiveAndEnabled()) continue;
        WheelCollider& wheel = *cs->wheel;
        if (cs->body && cs->body->inWorld) {
            suspendWheel(wheel, *cs->body, dt);
        } else {
            wheel.grounded_ = false;
            wheel.rpm_ = 0.0f;
        }
    }
    ++driveStamp_;
    for (ColliderState* cs : wheels_)
        if (cs->collider->isActiveAndEnabled() && cs->body && cs->body->inWorld) startGrip(*cs->wheel, *cs->body, dt);
    // Grip is solved like contact friction: a few passes, each wheel correcting what the others left.
    for (int pass = 0; pass < kGripPasses; ++pass)
        for (ColliderState* cs : wheels_)
            if (cs->collider->isActiveAndEnabled() && cs->body && cs->body->inWorld) solveGrip(*cs->wheel, *cs->body, dt);
    for (ColliderState* cs : wheels_)
        if (cs->collider->isActiveAndEnabled() && cs->body && cs->body->inWorld) finishWheel(*cs->wheel, *cs->body, dt);
}

void PhysicsWorld::suspendWheel(WheelCollider& wheel, BodyState& bs, float dt) {
    btRigidBody& body = *bs.body;
    const Transform& t = wheel.transform();
    const float scaleY = t.lossyScale().y;
    const float radius = std::max(0.01f, wheel.radius * scaleY);
    const float travel = std::max(0.0f, wheel.suspensionDistance * scaleY);
    const Vec3 up = t.up();
    const Vec3 centre = t.transformPoint(wheel.center);
    wheel.radiusWorld_ = radius;
    wheel.steerRotation_ = t.rotation() * Quat::angleAxis(wheel.steerAngle, Vec3::up());

    // The ray starts one radius above the centre so ground poking above the centre is still seen.
    const Vec3 from = centre + up * radius;
    const float length = travel + 2.0f * radius;
    rayIgnore_.clear();
    rayIgnore_.push_back(bs.body.get());
    for (auto& js : joints_) {
        if (!js->constraint) continue;
        if (js->a == &bs) rayIgnore_.push_back(js->b->body.get());
        if (js->b == &bs) rayIgnore_.push_back(js->a->body.get());
    }
    FilteredRay ray(toBt(from), toBt(from - up * length), &rayIgnore_);
    dynamics_->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);

    wheel.simulated_ = true;
    if (!ray.hasHit()) {
        wheel.grounded_ = false;
        wheel.hit_ = WheelHit{};
        wheel.posePosition_ = centre - up * travel;
        return;
    }
    int wheelsOnBody = 0;
    for (ColliderState* other : wheels_)
        if (other->body == &bs) ++wheelsOnBody;
    wheel.shareCount_ = std::max(1, wheelsOnBody);
    const float share = (bs.kinematic ? 0.0f : bs.rigidbody->mass()) / static_cast<float>(wheel.shareCount_);
    const float distance = ray.m_closestHitFraction * length - radius;  // from the centre to the ground
    const float compression = std::clamp(travel + radius - distance, 0.0f, travel + radius);
    const Vec3 ground = toSw(ray.m_hitPointWorld);
    const btVector3 com = body.getCenterOfMassPosition();
    const Vec3 v = toSw(body.getVelocityInLocalPoint(toBt(ground) - com));
    float load = 0.0f;
    if (share > 0.0f) {
        const float k = std::min(wheel.spring, kSpringStability * share / (dt * dt));
        const float c = std::min(wheel.damper, kDamperStability * share / dt);
        load = std::max(0.0f, k * compression - c * dot(v, up));
    }
    // The ground pushes along its normal: the strut's tilt on a pitched or rolled body is held by
    // the wheel's mounting, and pushing along the body's up axis would drive a tilted vehicle
    // across flat ground.
    const Vec3 normal = toSw(ray.m_hitNormalWorld).normalized();
    if (load > 0.0f) body.applyForce(toBt(normal * load), toBt(centre) - com);
    wheel.grounded_ = true;
    wheel.hit_ = WheelHit{};
    wheel.hit_.point = ground;
    wheel.hit_.normal = normal;
    wheel.hit_.force = load;
    wheel.hit_.collider = colliderOf(ray.m_collisionObject, ray.childIndex);
    wheel.posePosition_ = centre - up * std::max(0.0f, distance - radius);
}

void PhysicsWorld::pushPrediction(BodyState& bs, const btVector3& force, const btVector3& rel, float dt) {
    btRigidBody& body = *bs.body;
    body.applyForce(force, rel);
    bs.predictedLinear += force * body.getInvMass() * body.getLinearFactor() * dt;
    bs.predictedAngular += (body.getInvInertiaTensorWorld() * rel.cross(force)) * body.getAngularFactor() * dt;
}

void PhysicsWorld::startGrip(WheelCollider& wheel, BodyState& bs, float dt) {
    wheel.gripLong_ = 0.0f;
    wheel.gripLat_ = 0.0f;
    if (!wheel.grounded_ || bs.kinematic) return;
    btRigidBody& body = *bs.body;
    if (bs.driveStamp != driveStamp_) {
        // The body's velocity at the end of this step if grip did nothing: what grip must cancel.
        bs.driveStamp = driveStamp_;
        bs.predictedLinear = body.getLinearVelocity() +
                             (body.getTotalForce() * body.getInvMass() + body.getGravity()) * body.getLinearFactor() * dt;
        bs.predictedAngular = body.getAngularVelocity() +
                              (body.getInvInertiaTensorWorld() * body.getTotalTorque()) * body.getAngularFactor() * dt;
    }
    const Vec3 normal = wheel.hit_.normal;
    const Vec3 wheelForward = wheel.steerRotation_ * Vec3::forward();
    wheel.hit_.forwardDir = (wheelForward - normal * dot(wheelForward, normal)).normalized();
    wheel.hit_.sidewaysDir = cross(normal, wheel.hit_.forwardDir).normalized();
    const btVector3 point = toBt(wheel.hit_.point);
    wheel.massLong_ = 1.0f / body.computeImpulseDenominator(point, toBt(wheel.hit_.forwardDir));
    wheel.massLat_ = 1.0f / body.computeImpulseDenominator(point, toBt(wheel.hit_.sidewaysDir));
    wheel.motorForce_ = wheel.motorTorque / wheel.radiusWorld_;
    const float grip = std::max(kMinGrip, wheel.forwardFriction * wheel.hit_.force);
    const float motor = std::clamp(wheel.motorForce_, -grip, grip);
    pushPrediction(bs, toBt(wheel.hit_.forwardDir * motor), point - body.getCenterOfMassPosition(), dt);
    wheel.motorForce_ = motor;
}

void PhysicsWorld::solveGrip(WheelCollider& wheel, BodyState& bs, float dt) {
    if (!wheel.grounded_ || bs.kinematic) return;
    btRigidBody& body = *bs.body;
    const btVector3 rel = toBt(wheel.hit_.point) - body.getCenterOfMassPosition();
    const Vec3 v = toSw(bs.predictedLinear + bs.predictedAngular.cross(rel));
    const Vec3 forward = wheel.hit_.forwardDir;
    const Vec3 side = wheel.hit_.sidewaysDir;
    // Brake and rolling resistance: up to brakeTorque / radius + kRollingResistance × load against
    // rolling (and against the motor), so a wheel nobody drives or brakes still comes to rest;
    // sideways: whatever stops the slide; together at most friction × load (an ellipse).
    const float brakeMax =
        std::max(0.0f, wheel.brakeTorque) / wheel.radiusWorld_ + kRollingResistance * wheel.hit_.force;
    float newLong = std::clamp(wheel.gripLong_ - dot(v, forward) * wheel.massLong_ / dt, -brakeMax, brakeMax);
    float newLat = wheel.gripLat_ - dot(v, side) * wheel.massLat_ / dt;
    const float load = wheel.hit_.force;
    const float gripLong = std::max(kMinGrip, wheel.forwardFriction * load);
    const float gripLat = std::max(kMinGrip, wheel.sidewaysFriction * load);
    float totalLong = wheel.motorForce_ + newLong;
    const float demand = std::hypot(totalLong / gripLong, newLat / gripLat);
    if (demand > 1.0f) {
        totalLong /= demand;
        newLat /= demand;
        newLong = totalLong - wheel.motorForce_;
    }
    const Vec3 change = forward * (newLong - wheel.gripLong_) + side * (newLat - wheel.gripLat_);
    wheel.gripLong_ = newLong;
    wheel.gripLat_ = newLat;
    pushPrediction(bs, toBt(change), rel, dt);
}

void PhysicsWorld::finishWheel(WheelCollider& wheel, BodyState& bs, float dt) {
    btRigidBody& body = *bs.body;
    const float radius = wheel.radiusWorld_;
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    if (!wheel.grounded_) {
        const float inertia = std::max(0.01f, 0.5f * wheel.mass * radius * radius);
        float w = wheel.angularVelocity_ + wheel.motorTorque / inertia * dt;
        const float brake = std::max(0.0f, wheel.brakeTorque) / inertia * dt;
        w = std::fabs(w) <= brake ? 0.0f : w - std::copysign(brake, w);
        wheel.angularVelocity_ = w;
    } else {
        const btVector3 rel = toBt(wheel.hit_.point) - body.getCenterOfMassPosition();
        const btVector3 v = bs.kinematic ? body.getVelocityInLocalPoint(rel) : bs.predictedLinear + bs.predictedAngular.cross(rel);
        if (bs.kinematic) {
            const Vec3 wheelForward = wheel.steerRotation_ * Vec3::forward();
            const Vec3 n = wheel.hit_.normal;
            wheel.hit_.forwardDir = (wheelForward - n * dot(wheelForward, n)).normalized();
            wheel.hit_.sidewaysDir = cross(n, wheel.hit_.forwardDir).normalized();
        }
        const float longGrip = std::max(kMinGrip, wheel.forwardFriction * wheel.hit_.force);
        const float latGrip = std::max(kMinGrip, wheel.sidewaysFriction * wheel.hit_.force);
        wheel.hit_.forwardSlip = (wheel.motorForce_ + wheel.gripLong_) / longGrip;
        wheel.hit_.sidewaysSlip = wheel.gripLat_ / latGrip;
        wheel.angularVelocity_ = dot(toSw(v), wheel.hit_.forwardDir) / radius;
        if (!bs.kinematic && body.getActivationState() != DISABLE_DEACTIVATION)
            body.forceActivationState(DISABLE_DEACTIVATION);
    }
    wheel.rpm_ = wheel.angularVelocity_ * 60.0f / kTwoPi;
    wheel.spinRadians_ = std::fmod(wheel.spinRadians_ + wheel.angularVelocity_ * dt, kTwoPi);
    wheel.poseRotation_ =
        wheel.steerRotation_ * Quat::angleAxis(wheel.spinRadians_ * 180.0f / std::numbers::pi_v<float>, Vec3::right());
}

void PhysicsWorld::writeBack() {
    for (auto& bsp : bodies_) {
        BodyState& bs = *bsp;
        if (!bs.inWorld || bs.kinematic) continue;
        btRigidBody& body = *bs.body;
        if (!finite(body)) {
            body.setWorldTransform(bs.lastGood);
            body.setInterpolationWorldTransform(bs.lastGood);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.clearForces();
            ++resetCount_;
            log().warning("physics: the body of '" + bs.rigidbody->gameObject().path() +
                          "' became non-finite and was reset to its last good pose");
        } else if (!body.isActive()) {
            continue;  // asleep: nothing moved
        } else {
            sweep(bs);
            bs.lastGood = body.getWorldTransform();
        }
        const btTransform pose = shifted(body.getWorldTransform(), -bs.comLocal.getOrigin());
        Transform& t = bs.rigidbody->gameObject().transform();
        const Vec3 p = toSw(pose.getOrigin());
        const Quat q = toSw(pose.getRotation());
        t.setPositionAndRotation(p, q);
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

// ---- Contacts -------------------------------------------------------------------------------

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) const {
    const CollisionOwner& owner = ownerOf(o);
    if (owner.kind != OwnerKind::Body) return owner.collider ? owner.collider->collider : nullptr;
    const auto& children = owner.body->children;
    if (children.empty()) return nullptr;
    const auto i = static_cast<std::size_t>(childIndex);
    return childIndex >= 0 && i < children.size() ? children[i]->collider : children.front()->collider;
}

bool PhysicsWorld::reportable(const CollisionOwner& a, const CollisionOwner& b) const { return pairAllowed(a, b); }

void PhysicsWorld::collectContacts() {
    nextPairs_.clear();
    contacts_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        if (!reportable(ownerOf(o0), ownerOf(o1))) continue;
        // With single-shape sides every point maps to the same colliders: look them up once.
        const auto single = [](const CollisionOwner& o) { return o.kind != OwnerKind::Body || o.body->children.size() <= 1; };
        const bool simple = single(ownerOf(o0)) && single(ownerOf(o1));
        Collider* simple0 = simple ? colliderOf(o0, -1) : nullptr;
        Collider* simple1 = simple ? colliderOf(o1, -1) : nullptr;
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* c0 = simple ? simple0 : colliderOf(o0, pt.m_index0);
            Collider* c1 = simple ? simple1 : colliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swapped = c1->state_->serial < c0->state_->serial;
            Collider* a = swapped ? c1 : c0;
            Collider* b = swapped ? c0 : c1;
            if (nextPairs_.empty() || !nextPairs_.back().same(Pair{a, b, false, -1})) {
                nextPairs_.push_back(Pair{a, b, a->isTrigger() || b->isTrigger(), static_cast<int>(contacts_.size()),
                                          a->state_->serial, b->state_->serial});
                contacts_.emplace_back();
                // Velocities from before the step: after it the solver has already stopped the bodies.
                const btVector3 point = pt.getPositionWorldOnB();
                const auto preStep = [&point](const btCollisionObject* o) {
                    const CollisionOwner& owner = ownerOf(o);
                    if (owner.kind != OwnerKind::Body) return btVector3(0, 0, 0);
                    const BodyState& bs = *owner.body;
                    return bs.preStepLinear + bs.preStepAngular.cross(point - bs.body->getCenterOfMassPosition());
                };
                contacts_.back().relativeVelocity = toSw(preStep(swapped ? o1 : o0) - preStep(swapped ? o0 : o1));
            }
            ContactData& data = contacts_[static_cast<std::size_t>(nextPairs_.back().slot)];
            if (data.count < static_cast<int>(data.points.size())) {
                // The library's normal points from body 1 toward body 0.
                const Vec3 n = toSw(pt.m_normalWorldOnB);
                data.points[static_cast<std::size_t>(data.count++)] = {toSw(pt.getPositionWorldOnB()), swapped ? -n : n,
                                                                       pt.getDistance()};
            }
        }
    }
    std::sort(nextPairs_.begin(), nextPairs_.end());
    // Merge duplicates (a pair touching in several manifolds, or split by another pair in between).
    std::size_t out = 0;
    for (std::size_t i = 0; i < nextPairs_.size(); ++i) {
        if (out > 0 && nextPairs_[out - 1].same(nextPairs_[i])) {
            ContactData& keep = contacts_[static_cast<std::size_t>(nextPairs_[out - 1].slot)];
            const ContactData& extra = contacts_[static_cast<std::size_t>(nextPairs_[i].slot)];
            for (int k = 0; k < extra.count && keep.count < static_cast<int>(keep.points.size()); ++k)
                keep.points[static_cast<std::size_t>(keep.count++)] = extra.points[static_cast<std::size_t>(k)];
            continue;
        }
        nextPairs_[out++] = nextPairs_[i];
    }
    nextPairs_.resize(out);

    // Deliver exits of colliders removed between frames first, while both sides still live.
    for (const DeferredExit& d : deferredExits_) {
        Collider* a = d.a.get();
        Collider* b = d.b.get();
        if (a && b)
            events_.push_back(Event{d.trigger ? EventType::TriggerExit : EventType::CollisionExit, a, b, -1, true});
    }
    deferredExits_.clear();

    // Diff with the last step's pairs: new ones enter, kept ones stay, missing ones exit.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && pairs_[i] < nextPairs_[j])) {
            const Pair& gone = pairs_[i++];
            events_.push_back(Event{gone.trigger ? EventType::TriggerExit : EventType::CollisionExit, gone.a, gone.b, -1, false});
        } else if (i == pairs_.size() || nextPairs_[j] < pairs_[i]) {
            const Pair& fresh = nextPairs_[j++];
            events_.push_back(
                Event{fresh.trigger ? EventType::TriggerEnter : EventType::CollisionEnter, fresh.a, fresh.b, fresh.slot, false});
        } else {
            const Pair& kept = nextPairs_[j++];
            ++i;
            if (kept.trigger) events_.push_back(Event{EventType::TriggerStay, kept.a, kept.b, kept.slot, false});
        }
    }
    pairs_.swap(nextPairs_);
}

void PhysicsWorld::exitPairsOf(Collider& c) {
    bool any = false;
    for (const Pair& p : pairs_) {
        if (p.a != &c && p.b != &c) continue;
        any = true;
        if (scene_->world().inFrame()) {
            events_.push_back(Event{p.trigger ? EventType::TriggerExit : EventType::CollisionExit, p.a, p.b, -1, true});
        } else {
            deferredExits_.push_back(DeferredExit{Ref<Collider>(p.a), Ref<Collider>(p.b), p.trigger});
        }
    }
    if (!any) return;
    std::erase_if(pairs_, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
    if (!dispatching_ && scene_->world().inFrame()) dispatch();
}

void PhysicsWorld::dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    // Callbacks may remove colliders, which appends their exits here; walk by index.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        if (!e.forced && (!e.a->state_ || !e.b->state_)) continue;  // removed earlier in this dispatch
        deliver(e);
    }
    events_.clear();
    dispatching_ = false;
}

void PhysicsWorld::deliver(const Event& e) {
    switch (e.type) {
        case EventType::TriggerEnter:
        case EventType::TriggerStay:
        case EventType::TriggerExit:
            sendTrigger(e.type, *e.a, *e.b);
            sendTrigger(e.type, *e.b, *e.a);
            break;
        case EventType::CollisionEnter:
        case EventType::CollisionExit: {
            const ContactData* data = e.slot >= 0 ? &contacts_[static_cast<std::size_t>(e.slot)] : nullptr;
            sendCollision(e.type, *e.a, *e.b, data, false);
            sendCollision(e.type, *e.b, *e.a, data, true);
            break;
        }
    }
}

namespace {

// Calls fn on every live component of the collider's object and, if it differs, of its body's object.
template <class Fn>
void forEachReceiver(Collider& self, Fn&& fn) {
    Object& own = self.gameObject();
    Rigidbody* rb = self.attachedRigidbody();
    Object* bodyObject = rb ? &rb->gameObject() : nullptr;
    for (Object* o : {&own, bodyObject == &own ? nullptr : bodyObject}) {
        if (!o) continue;
        // Index loop: a callback may add components to the object.
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (c->isActiveAndEnabled()) fn(*c);
        }
    }
}

}  // namespace

void PhysicsWorld::sendTrigger(EventType type, Collider& self, Collider& other) {
    forEachReceiver(self, [&](Component& c) {
        if (type == EventType::TriggerEnter) c.OnTriggerEnter(other);
        else if (type == EventType::TriggerStay) c.OnTriggerStay(other);
        else c.OnTriggerExit(other);
    });
}

void PhysicsWorld::sendCollision(EventType type, Collider& self, Collider& other, const ContactData* data, bool flip) {
    Collision col;
    col.collider = &other;
    col.gameObject = &other.gameObject();
    col.rigidbody = other.attachedRigidbody();
    if (data) {
        col.relativeVelocity = flip ? -data->relativeVelocity : data->relativeVelocity;
        col.contactCount = data->count;
        for (int k = 0; k < data->count; ++k) {
            ContactPoint p = data->points[static_cast<std::size_t>(k)];
            if (flip) p.normal = -p.normal;
            col.contacts[static_cast<std::size_t>(k)] = p;
        }
    }
    forEachReceiver(self, [&](Component& c) {
        if (type == EventType::CollisionEnter) c.OnCollisionEnter(col);
        else c.OnCollisionExit(col);
    });
}

// ---- Queries --------------------------------------------------------------------------------

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
    const Vec3 dir = direction.normalized();
    if (dir.lengthSquared() == 0.0f || !(maxDistance > 0.0f) || !origin.isFinite()) return false;
    synchronise();
    const float length = std::min(maxDistance, kMaxRayLength);
    FilteredRay ray(toBt(origin), toBt(origin + dir * length), nullptr);
    dynamics_->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) return false;
    hit.point = toSw(ray.m_hitPointWorld);
    hit.normal = toSw(ray.m_hitNormalWorld).normalized();
    hit.distance = ray.m_closestHitFraction * length;
    hit.collider = colliderOf(ray.m_collisionObject, ray.childIndex);
    hit.rigidbody = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    return true;
}

}  // namespace sw
