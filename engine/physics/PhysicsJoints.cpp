// Building and updating the constraints of joint components.
#include <array>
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

}  // namespace sw
