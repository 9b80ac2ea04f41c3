// Building and updating the constraints of joint components.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sw {

using namespace physics_internal;

namespace {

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


// The library measures the joint's angles as three turns in a row, x then y then z; the middle one
// is singular at ±90°. A joint free about y (a trailer's hitch) that limits x or z swaps to an order
// with the narrower of those in the middle while it is turned far about y, so it can swing past a
// right angle; it keeps the usual order otherwise. Returns RO_XYZ when no swap is needed.
int swingOrder(const ConfigurableJoint& j) {
    const bool limitsX = j.angularXMotion() != ConfigurableJointMotion::Free;
    const bool limitsZ = j.angularZMotion() != ConfigurableJointMotion::Free;
    if (j.angularYMotion() != ConfigurableJointMotion::Free || (!limitsX && !limitsZ)) return RO_XYZ;
    const auto range = [](ConfigurableJointMotion m, float span) {
        return m == ConfigurableJointMotion::Locked ? 0.0f : m == ConfigurableJointMotion::Limited ? span : 1e9f;
    };
    const float x = range(j.angularXMotion(), j.highAngularXLimit() - j.lowAngularXLimit());
    const float z = range(j.angularZMotion(), 2.0f * j.angularZLimit());
    return x < z ? RO_ZXY : RO_XZY;
}

// Swaps a hitch's angle order past kSwingOut about y and back under kSwingIn, so the order in use
// is never near its singular angle and a turn that stays inside kSwingIn runs as it always did.
void followSwing(btGeneric6DofSpring2Constraint& c, int swing) {
    constexpr float kSwingOut = 1.05f;  // rad, 60°
    constexpr float kSwingIn = 0.52f;   // rad, 30°
    c.calculateTransforms();
    const float yaw = std::fabs(c.getAngle(1));
    const bool swapped = c.getRotationOrder() != RO_XYZ;
    if (!swapped && yaw > kSwingOut) c.setRotationOrder(static_cast<RotateOrder>(swing));
    else if (swapped && yaw < kSwingIn) c.setRotationOrder(RO_XYZ);
}

// Springs toward the targets and motors toward the target speeds, per axis of the joint's frame.
// The library's positions measure the connected body against this one, hence the negated target
// positions; its motors drive this body's speed.
void setDrives(btGeneric6DofSpring2Constraint& c, const ConfigurableJoint& j) {
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    const std::array<JointDrive, 6> drives{j.xDrive(),        j.yDrive(),         j.zDrive(),
                                           j.angularXDrive(), j.angularYZDrive(), j.angularYZDrive()};
    const Vec3 p = j.targetPosition();
    const Vec3 v = j.targetVelocity();
    const Vec3 w = j.targetAngularVelocity() * kDeg;
    const std::array<float, 6> position{-p.x, -p.y, -p.z, 0.0f, 0.0f, 0.0f};
    const std::array<float, 6> speed{v.x, v.y, v.z, w.x, w.y, w.z};
    for (int axis = 0; axis < 6; ++axis) {
        const auto i = static_cast<std::size_t>(axis);
        const JointDrive& d = drives[i];
        const bool spring = d.positionSpring > 0.0f || d.positionDamper > 0.0f;
        c.enableSpring(axis, spring);
        if (spring) {
            c.setStiffness(axis, std::max(0.0f, d.positionSpring));
            c.setDamping(axis, std::max(0.0f, d.positionDamper));
            c.setEquilibriumPoint(axis, position[i]);
        }
        // A target speed is driven by a motor of at most maximumForce, and at most what the damper
        // would push from rest.
        const bool motor = speed[i] != 0.0f && d.positionDamper > 0.0f && d.maximumForce > 0.0f;
        c.enableMotor(axis, motor);
        if (motor) {
            c.setTargetVelocity(axis, speed[i]);
            c.setMaxMotorForce(axis, std::min(d.maximumForce, d.positionDamper * std::fabs(speed[i])));
        }
    }
}

}  // namespace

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
            log().warning(j.describe() + ": no Rigidbody on its object; the joint holds nothing");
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
        if (js.swingOrder != RO_XYZ)
            followSwing(static_cast<btGeneric6DofSpring2Constraint&>(*js.constraint), js.swingOrder);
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
        const Quat frame = ta.rotation() * configurable->jointFrame();
        const btTransform jointWorld = toBt(anchorWorld, frame);
        const btTransform frameA = aWorld.inverse() * jointWorld;
        btTransform frameB;
        const Transform& tb = other->gameObject().transform();
        if (configurable->autoConfigureConnectedAnchor()) {
            // Placed where the anchor is when the joint connects; a rebuild for changed settings
            // (drives, targets, limits) between the same bodies keeps that place, so targets stay
            // measured from it.
            const bool keep = js.placed && js.placedA == a && js.placedB == b && js.placedGenerationB == b->generation;
            if (!keep) {
                js.placedFrameB = bWorld.inverse() * jointWorld;
                js.placed = true;
                js.placedA = a;
                js.placedB = b;
                js.placedGenerationB = b->generation;
                configurable->connectedAnchor_ = tb.inverseTransformPoint(anchorWorld);
            }
            frameB = js.placedFrameB;
        } else {
            frameB = bWorld.inverse() * toBt(tb.transformPoint(configurable->connectedAnchor()), frame);
        }
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rbB, frameA, frameB, RO_XYZ);
        setLinearLimits(*c, *configurable);
        setAngularLimits(*c, *configurable);
        setDrives(*c, *configurable);
        js.limitRevision = configurable->limitRevision_;
        js.swingOrder = swingOrder(*configurable);
        js.constraint = std::move(c);
    } else {
        js.swingOrder = RO_XYZ;
        js.constraint = std::make_unique<btFixedConstraint>(ra, rbB, btTransform::getIdentity(), bWorld.inverse() * aWorld);
    }
    js.constraint->setOverrideNumSolverIterations(kJointIterations);
    js.feedback = btJointFeedback();
    js.constraint->setJointFeedback(&js.feedback);
    js.constraint->enableFeedback(true);
    dynamics_->addConstraint(js.constraint.get(), true);
    ra.activate(true);
    rbB.activate(true);
    js.a = a;
    js.b = b;
    js.generationA = a->generation;
    js.generationB = b->generation;
    js.revision = j.revision_;
}

}  // namespace sw
