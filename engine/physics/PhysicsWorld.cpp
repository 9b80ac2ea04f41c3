// The physics world's set-up, registration of components, the order of one step, and ray queries.
// Building bodies is in PhysicsBodies.cpp, joints in PhysicsJoints.cpp, wheels in PhysicsWheels.cpp,
// contacts in PhysicsContacts.cpp.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/RayCast.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace sw {

using namespace physics_internal;

namespace {

// Keeps pairs that can never report or push out of the narrow phase.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return pairAllowed(ownerOf(o0), ownerOf(o1));
    }
};

// Sets a contact's friction from the two colliders it touches (compound bodies by child), for the
// objects flagged for it; the library otherwise takes one friction per simulation object.
bool combineFriction(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                     const btCollisionObjectWrapper* w1, int, int index1) {
    point.m_combinedFriction = colliderFriction(w0->getCollisionObject(), index0) * colliderFriction(w1->getCollisionObject(), index1);
    return true;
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
    // Two friction rows per contact point. With one, the library aims it along the slip seen before
    // the solve, and a pull that arrives inside the solve (a tyre's drive or brake) is held only along
    // that line: a pallet on accelerating forks crept back at 1.5 cm/s whatever its friction.
    dynamics_->getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    // Only awake objects get their bounds refreshed each step; moves by code refresh the rest.
    dynamics_->setForceUpdateAllAabbs(false);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // The library's hook is process-wide; the function holds no state, so every world sets the same.
    gContactAddedCallback = combineFriction;
    // The per-step lists start at a size a mode scene's step needs, so steady steps do not grow them.
    for (auto* pairs : {&pairs_, &nextPairs_, &sleepingPairs_, &wokenPairs_, &fallingAsleep_, &mergedPairs_})
        pairs->reserve(kReservedPairs);
    contacts_.reserve(kReservedPairs);
    events_.reserve(kReservedPairs);
    for (auto* list : {&awake_, &touched_, &moveRequests_}) list->reserve(kReservedPairs);
    movedTransforms_.reserve(kReservedPairs);
    staticMoves_.reserve(kReservedPairs);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally unregister first (the scene tears them down before its extensions);
    // whatever is left is taken out of the simulation before it goes.
    for (auto& js : joints_) {
        destroyConstraint(*js);
        js->joint->state_ = nullptr;
    }
    for (ColliderState* cs : wheels_) dropTyre(*cs);
    for (auto& cs : colliders_) {
        if (!cs->wheel) cs->collider->gameObject().transform().unwatch();
        removeOwnObject(*cs);
        cs->collider->state_ = nullptr;
        cs->collider->world_ = nullptr;
    }
    for (auto& bs : bodies_) {
        bs->rigidbody->gameObject().transform().unwatch();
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
    rb.gameObject().transform().watch(*this);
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
    sleepingChanged_ = true;
    rb.gameObject().transform().unwatch();
    std::erase(awake_, bs);
    std::erase(touched_, bs);
    std::erase(moveRequests_, bs);
    std::erase(kinematic_, bs);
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
    else c.gameObject().transform().watch(*this);
    dirtyColliders_.push_back(cs.get());
    colliders_.push_back(std::move(cs));
}

void PhysicsWorld::removeCollider(Collider& c) {
    ColliderState* cs = c.state_;
    if (!cs) return;
    exitPairsOf(c);
    if (cs->wheel) {
        dropTyre(*cs);
        std::erase(wheels_, cs);
    } else {
        c.gameObject().transform().unwatch();
    }
    if (cs->dirty) std::erase(dirtyColliders_, cs);
    if (cs->body && cs->childIndex >= 0) {
        std::erase(cs->body->children, cs);
        cs->body->shapeDirty = true;
        anyBodyDirty_ = true;
        if (cs->body->owner.only == &c) cs->body->owner.only = nullptr;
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

void PhysicsWorld::bodyTouched(Rigidbody& rb) {
    BodyState* bs = rb.state_;
    if (!bs || bs->touched) return;
    bs->touched = true;
    touched_.push_back(bs);
}

void PhysicsWorld::bodyMoveQueued(Rigidbody& rb) {
    BodyState* bs = rb.state_;
    if (!bs || bs->moveQueued) return;
    bs->moveQueued = true;
    moveRequests_.push_back(bs);
}

void PhysicsWorld::transformMoved(Transform& t) {
    if (&t != writingBack_) movedTransforms_.push_back(&t);
}

void PhysicsWorld::transformForgotten(Transform& t) { std::replace(movedTransforms_.begin(), movedTransforms_.end(), &t, static_cast<Transform*>(nullptr)); }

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
    applyForces();
    prepareWheels(dt);
    dynamics_->stepSimulation(dt, 0, dt);
    finishWheels(dt);
    writeBack();
    collectContacts();
    dispatch();
}

// ---- Queries --------------------------------------------------------------------------------

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
    const Vec3 dir = direction.normalized();
    if (dir.lengthSquared() == 0.0f || !(maxDistance > 0.0f) || !origin.isFinite()) return false;
    synchronise();
    const float length = std::min(maxDistance, kMaxRayLength);
    FilteredRay ray(toBt(origin), toBt(origin + dir * length), nullptr);
    castRay(*dynamics_, ray);
    if (!ray.hasHit()) return false;
    hit.point = toSw(ray.m_hitPointWorld);
    hit.normal = toSw(ray.m_hitNormalWorld).normalized();
    hit.distance = ray.m_closestHitFraction * length;
    hit.collider = colliderBehind(ray.m_collisionObject, ray.childIndex);
    hit.rigidbody = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    return true;
}
}  // namespace sw
