// Wheels: before the step each wheel casts its suspension ray, pushes its body (and what it stands
// on) with spring and damper, and hands its tyre rows to the constraint solver; after the step it
// reads back the grip forces and its rolling speed.
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/RayCast.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TyreConstraint.h"
#include "engine/physics/WheelCollider.h"

namespace sw {

using namespace physics_internal;

namespace {

// Velocity of a body's material point at a world position (zero for static ground).
btVector3 pointVelocity(const BodyState* bs, const btVector3& point) {
    if (!bs || !bs->body) return btVector3(0, 0, 0);
    return bs->body->getVelocityInLocalPoint(point - bs->body->getCenterOfMassPosition());
}

}  // namespace

void PhysicsWorld::prepareWheels(float dt) {
    for (ColliderState* cs : wheels_) {
        if (!cs->collider->isActiveAndEnabled()) continue;
        WheelCollider& wheel = *cs->wheel;
        if (cs->body && cs->body->inWorld) {
            btRigidBody& body = *cs->body->body;
            // A sleeping vehicle stays as it was, until code changes what it asks of a wheel.
            if (!body.isActive() && !cs->body->kinematic) {
                if (wheel.inputs() == wheel.lastInputs_) continue;
                body.activate(true);
            }
            wheel.lastInputs_ = wheel.inputs();
            suspendWheel(*cs, dt);
            setTyreRows(*cs, dt);
        } else {
            wheel.grounded_ = false;
            wheel.rpm_ = 0.0f;
            dropTyre(*cs);
        }
    }
}

void PhysicsWorld::finishWheels(float dt) {
    for (ColliderState* cs : wheels_) {
        if (!cs->collider->isActiveAndEnabled() || !cs->body || !cs->body->inWorld) continue;
        if (cs->body->body->isActive() || cs->body->kinematic) {
            finishWheel(*cs, dt);
        } else {
            // Asleep: standing still where the last step left it.
            cs->wheel->angularVelocity_ = 0.0f;
            cs->wheel->rpm_ = 0.0f;
        }
    }
}

void PhysicsWorld::suspendWheel(ColliderState& cs, float dt) {
    WheelCollider& wheel = *cs.wheel;
    BodyState& bs = *cs.body;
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
    castRay(*dynamics_, ray);

    wheel.simulated_ = true;
    cs.groundBody = nullptr;
    if (!ray.hasHit()) {
        wheel.grounded_ = false;
        wheel.hit_ = WheelHit{};
        wheel.posePosition_ = centre - up * travel;
        return;
    }
    const CollisionOwner& hitOwner = ownerOf(ray.m_collisionObject);
    if (hitOwner.kind == OwnerKind::Body && hitOwner.body->inWorld) cs.groundBody = hitOwner.body;
    int wheelsOnBody = 0;
    for (ColliderState* other : wheels_)
        if (other->body == &bs) ++wheelsOnBody;
    wheel.shareCount_ = std::max(1, wheelsOnBody);
    const float share = (bs.kinematic ? 0.0f : bs.rigidbody->mass()) / static_cast<float>(wheel.shareCount_);
    const float distance = ray.m_closestHitFraction * length - radius;  // from the centre to the ground
    const float compression = std::clamp(travel + radius - distance, 0.0f, travel + radius);
    const btVector3 ground = ray.m_hitPointWorld;
    const btVector3 com = body.getCenterOfMassPosition();
    const Vec3 v = toSw(body.getVelocityInLocalPoint(ground - com) - pointVelocity(cs.groundBody, ground));
    float load = 0.0f;
    if (share > 0.0f) {
        const float k = std::min(wheel.spring, kSpringStability * share / (dt * dt));
        const float c = std::min(wheel.damper, kDamperStability * share / dt);
        load = std::max(0.0f, k * compression - c * dot(v, up));
    }
    // The ground pushes along its normal: the strut's tilt on a pitched or rolled body is held by
    // the wheel's mounting, and pushing along the body's up axis would drive a tilted vehicle
    // across flat ground. The push is the first row of the tyre constraint, solved with the
    // contacts (and pushing back on a body the wheel stands on): as an outside force its torque
    // escapes the contacts' friction, and a body resting partly on a solid contact slid away
    // (about 6 cm/s for a semi-trailer on its stand). A kinematic body carries no load.
    const Vec3 normal = toSw(ray.m_hitNormalWorld).normalized();
    wheel.grounded_ = true;
    wheel.hit_ = WheelHit{};
    wheel.hit_.point = toSw(ground);
    wheel.hit_.normal = normal;
    wheel.hit_.force = load;
    wheel.hit_.collider = colliderBehind(ray.m_collisionObject, ray.childIndex);
    wheel.posePosition_ = centre - up * std::max(0.0f, distance - radius);
}

void PhysicsWorld::setTyreRows(ColliderState& cs, float dt) {
    WheelCollider& wheel = *cs.wheel;
    BodyState& bs = *cs.body;
    const Vec3 normal = wheel.hit_.normal;
    const Vec3 wheelForward = wheel.steerRotation_ * Vec3::forward();
    if (wheel.grounded_) {
        wheel.hit_.forwardDir = (wheelForward - normal * dot(wheelForward, normal)).normalized();
        wheel.hit_.sidewaysDir = cross(normal, wheel.hit_.forwardDir).normalized();
    }
    if (!wheel.grounded_ || bs.kinematic) {
        wheel.motorForce_ = 0.0f;
        if (cs.tyre) cs.tyre->clearRows();
        return;
    }
    if (!cs.tyre || cs.tyreBody != &bs || cs.tyreGround != cs.groundBody) {
        dropTyre(cs);
        btRigidBody& under = cs.groundBody ? *cs.groundBody->body : btTypedConstraint::getFixedBody();
        cs.tyre = std::make_unique<TyreConstraint>(*bs.body, under);
        // The vehicle keeps colliding with what it stands on.
        dynamics_->addConstraint(cs.tyre.get(), false);
        cs.tyreBody = &bs;
        cs.tyreGround = cs.groundBody;
    }
    const float load = wheel.hit_.force;
    const float gripLong = std::max(kMinGrip, wheel.forwardFriction * load);
    const float gripLat = std::max(kMinGrip, wheel.sidewaysFriction * load);
    // The motor drives within the grip.
    const float motor = std::clamp(wheel.motorTorque / wheel.radiusWorld_, -gripLong, gripLong);
    wheel.motorForce_ = motor;
    const btVector3 point = toBt(wheel.hit_.point);
    const btVector3 forward = toBt(wheel.hit_.forwardDir);
    // Along the rolling direction the tyre resists rolling by up to brakeTorque / radius plus
    // rolling resistance (so a wheel nobody drives or brakes still comes to rest), and motor and
    // brake together stay within the grip. Sideways it stops the slide with the grip the rolling
    // direction used in the last step left over (the grip ellipse).
    const float brakeMax = std::max(0.0f, wheel.brakeTorque) / wheel.radiusWorld_ + kRollingResistance * load;
    const float lower = std::max(-brakeMax, -gripLong - motor);
    const float upper = std::min(brakeMax, gripLong - motor);
    const float usedLong = std::clamp((motor + wheel.gripLong_) / gripLong, -1.0f, 1.0f);
    const float lateral = gripLat * std::sqrt(std::max(0.0f, 1.0f - usedLong * usedLong));
    cs.tyre->setRows(point, toBt(normal), load, motor, forward, toBt(wheel.hit_.sidewaysDir), lower, upper, lateral, dt);
    holdTyre(cs, dt);
    cs.tyre->resetFeedback();
}

void PhysicsWorld::holdTyre(ColliderState& cs, float dt) {
    WheelCollider& wheel = *cs.wheel;
    const btVector3 point = toBt(wheel.hit_.point);
    const btVector3 v = pointVelocity(cs.body, point);
    if (cs.groundBody || v.length2() > kHoldSpeed * kHoldSpeed) {
        wheel.held_ = false;
        return;
    }
    if (!wheel.held_ || distance(wheel.holdPoint_, wheel.hit_.point) > kHoldReach) {
        wheel.held_ = true;
        wheel.holdPoint_ = wheel.hit_.point;
        return;
    }
    const Vec3 gap = wheel.holdPoint_ - wheel.hit_.point;
    const float rate = kHoldCorrection / dt;
    cs.tyre->setGripTargets(dot(gap, wheel.hit_.forwardDir) * rate, dot(gap, wheel.hit_.sidewaysDir) * rate);
}

void PhysicsWorld::dropTyre(ColliderState& cs) {
    if (!cs.tyre) return;
    dynamics_->removeConstraint(cs.tyre.get());
    cs.tyre.reset();
    cs.tyreBody = nullptr;
    cs.tyreGround = nullptr;
}

void PhysicsWorld::dropTyresOn(const BodyState& bs) {
    for (ColliderState* cs : wheels_)
        if (cs->tyre && (cs->tyreBody == &bs || cs->tyreGround == &bs)) dropTyre(*cs);
}

void PhysicsWorld::finishWheel(ColliderState& cs, float dt) {
    WheelCollider& wheel = *cs.wheel;
    BodyState& bs = *cs.body;
    btRigidBody& body = *bs.body;
    const float radius = wheel.radiusWorld_;
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    if (!wheel.grounded_) {
        const float inertia = std::max(0.01f, 0.5f * wheel.mass * radius * radius);
        float w = wheel.angularVelocity_ + wheel.motorTorque / inertia * dt;
        const float brake = std::max(0.0f, wheel.brakeTorque) / inertia * dt;
        w = std::fabs(w) <= brake ? 0.0f : w - std::copysign(brake, w);
        wheel.angularVelocity_ = w;
        wheel.gripLong_ = wheel.gripLat_ = 0.0f;
    } else {
        const btVector3 point = toBt(wheel.hit_.point);
        const btVector3 v = body.getVelocityInLocalPoint(point - body.getCenterOfMassPosition()) -
                            pointVelocity(cs.tyreGround ? cs.tyreGround : cs.groundBody, point);
        const bool solved = !bs.kinematic && cs.tyre;
        wheel.gripLong_ = solved ? static_cast<float>(cs.tyre->longitudinalForce()) : 0.0f;
        wheel.gripLat_ = solved ? static_cast<float>(cs.tyre->lateralForce()) : 0.0f;
        const float longGrip = std::max(kMinGrip, wheel.forwardFriction * wheel.hit_.force);
        const float latGrip = std::max(kMinGrip, wheel.sidewaysFriction * wheel.hit_.force);
        wheel.hit_.forwardSlip = (wheel.motorForce_ + wheel.gripLong_) / longGrip;
        wheel.hit_.sidewaysSlip = wheel.gripLat_ / latGrip;
        wheel.angularVelocity_ = dot(toSw(v), wheel.hit_.forwardDir) / radius;
    }
    wheel.rpm_ = wheel.angularVelocity_ * 60.0f / kTwoPi;
    wheel.spinRadians_ = std::fmod(wheel.spinRadians_ + wheel.angularVelocity_ * dt, kTwoPi);
    wheel.poseRotation_ =
        wheel.steerRotation_ * Quat::angleAxis(wheel.spinRadians_ * 180.0f / std::numbers::pi_v<float>, Vec3::right());
}

}  // namespace sw
