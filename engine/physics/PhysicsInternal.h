// Tuned numbers and small helpers shared by the physics world's source files (PhysicsWorld.cpp,
// PhysicsBodies.cpp, PhysicsJoints.cpp, PhysicsWheels.cpp, PhysicsContacts.cpp). Internal to engine/physics.
#pragma once

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"

namespace sw::physics_internal {

// Solver passes per step; stacks and vehicles drift with the library's default of 10.
inline constexpr int kSolverIterations = 20;
// Extra passes for joints, which keep a heavy hook or cargo on a light carrier from stretching.
inline constexpr int kJointIterations = 60;
// Below these speeds (m/s, rad/s) for two seconds a body sleeps: low enough that a slow pendulum
// keeps swinging, high enough that boxes at rest on the ground (which jitter at a few cm/s) do sleep.
inline constexpr float kSleepLinear = 0.15f;
inline constexpr float kSleepAngular = 0.15f;
// How far (m) beyond a kinematic body's bounds a sleeping body counts as resting on it when code
// moves the kinematic body.
inline constexpr float kWakeMargin = 0.05f;
// A collider this close (m, or 1 − |w| of the rotation) to its body's centre of mass is used as the
// body's shape directly.
inline constexpr float kDirectShapeTolerance = 1e-6f;
// Contact points closer than this (m) count as touching for the contact callbacks.
inline constexpr float kTouchDistance = 0.01f;
// Suspension limits that keep the explicit spring stable at the step length for a light body:
// spring at most this fraction of m / dt², damper at most this fraction of m / dt (per wheel).
inline constexpr float kSpringStability = 0.25f;
inline constexpr float kDamperStability = 0.5f;
// A pose this close (m, or 1 − |dot| of rotations) to the last written one is not a move by code.
inline constexpr float kMoveTolerance = 1e-5f;
// Smallest half extent (m) used for the fast-body sweep, and the swept sphere's share of it (the
// sphere must fit inside the shape, or resting contacts would stop the body).
inline constexpr float kMinSweepExtent = 0.005f;
inline constexpr float kSweepRadiusFraction = 0.8f;
// Rolling resistance of a tyre on firm ground, a fraction of its load: it slows a coasting
// vehicle by about 0.15 m/s² and holds a free-rolling one at rest on ground up to 0.9° off level.
inline constexpr float kRollingResistance = 0.015f;
// A tyre on static ground slower than this (m/s) is held where it stopped: its grip rows steer it
// back to that point by this share of the gap per step, within their bounds. Beyond the distance
// (m: a move by code) the point is taken afresh.
inline constexpr float kHoldSpeed = 0.01f;
inline constexpr float kHoldCorrection = 0.2f;
inline constexpr float kHoldReach = 0.05f;
// Grip (N) below which a tyre is treated as unloaded, keeping slip ratios finite.
inline constexpr float kMinGrip = 1e-3f;
// Room kept from the start in each per-step list (contact pairs, events, moved bodies).
inline constexpr std::size_t kReservedPairs = 512;
// Longest ray a query accepts, m.
inline constexpr float kMaxRayLength = 1e6f;

inline bool pairAllowed(const CollisionOwner& a, const CollisionOwner& b) {
    if (a.body && a.body == b.body) return false;
    if (a.kind == OwnerKind::Trigger || b.kind == OwnerKind::Trigger) return a.body != nullptr || b.body != nullptr;
    const bool dynamicA = a.kind == OwnerKind::Body && !a.body->kinematic;
    const bool dynamicB = b.kind == OwnerKind::Body && !b.body->kinematic;
    return dynamicA || dynamicB;
}

inline const CollisionOwner& ownerOf(const btCollisionObject* o) { return *static_cast<const CollisionOwner*>(o->getUserPointer()); }

// The nearest hit of a ray, skipping triggers and a short list of objects (a vehicle's own body and
// the bodies jointed to it), and remembering which child of a compound was hit.
class FilteredRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    FilteredRay(const btVector3& from, const btVector3& to, const std::vector<const btCollisionObject*>* ignore)
        : ClosestRayResultCallback(from, to), ignore_(ignore) {
        // Shapes other than boxes (which castRay tests exactly) get the exact convex cast: the
        // default one stops a couple of millimetres short.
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
inline btScalar dampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0;
    const double keep = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
    return static_cast<btScalar>(std::clamp(1.0 - keep, 0.0, 1.0));
}

inline bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

inline bool finite(const btRigidBody& b) {
    const btTransform& t = b.getWorldTransform();
    const btMatrix3x3& m = t.getBasis();
    return finite(t.getOrigin()) && finite(m[0]) && finite(m[1]) && finite(m[2]) && finite(b.getLinearVelocity()) &&
           finite(b.getAngularVelocity());
}

inline btTransform objectPose(const Object& o) { return toBt(o.transform().position(), o.transform().rotation()); }

// t moved by the local offset c (t × translation(c)), without a full transform product.
inline btTransform shifted(const btTransform& t, const btVector3& c) { return btTransform(t.getBasis(), t.getOrigin() + t.getBasis() * c); }

// Sum of the pose versions from an object up to (not including) an ancestor: changes when any of
// those local poses changes.
inline std::uint64_t pathStamp(const Object& from, const Object* to) {
    std::uint64_t sum = 0;
    for (const Object* o = &from; o && o != to; o = o->parent()) sum += o->transform().version() + 1;
    return sum;
}

// The collider's shape frame in world space: its object's pose moved to the scaled centre.
inline btTransform colliderPose(const Collider& c) {
    const Transform& t = c.gameObject().transform();
    return toBt(t.transformPoint(c.shapeCenter()), t.rotation());
}

// The collider behind a simulation object: a compound body's child by index (the first for an index
// out of range), or the collider of a static or trigger object; nullptr for a body without colliders.
inline Collider* colliderBehind(const btCollisionObject* o, int childIndex) {
    const CollisionOwner& owner = ownerOf(o);
    if (owner.kind != OwnerKind::Body) return owner.collider ? owner.collider->collider : nullptr;
    const auto& children = owner.body->children;
    if (children.empty()) return nullptr;
    const auto i = static_cast<std::size_t>(childIndex);
    return childIndex >= 0 && i < children.size() ? children[i]->collider : children.front()->collider;
}

// The friction of the collider behind a simulation object.
inline float colliderFriction(const btCollisionObject* o, int childIndex) {
    const Collider* c = colliderBehind(o, childIndex);
    return c ? c->friction() : Collider::kDefaultFriction;
}

// Whether any of the colliders needs contacts' friction set per collider.
template <class Range>
bool customFriction(const Range& colliders) {
    for (const ColliderState* cs : colliders)
        if (cs->collider->friction() != Collider::kDefaultFriction) return true;
    return false;
}

}  // namespace sw::physics_internal
