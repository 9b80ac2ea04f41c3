/*
 * Gives game code a rigid body whose settings live in the component and whose motion lives in the
 * simulation. state_ is set while the component is registered with its world, but the simulation
 * body behind it is built later, so methods check for both. Settings are stored and flagged for
 * the world to pick up, while velocities and impulses go straight to a live body or wait in the
 * pending fields. Continuous forces and queued moves are kept for the next step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Reflection.h"

namespace sw {

namespace {
// Smallest mass the simulation accepts, kg; zero would make the body static.
constexpr float kMinMass = 1e-4f;
}  // namespace

// A world destroyed first clears both pointers, so this does not call into it.
Rigidbody::~Rigidbody() {
    if (state_ && world_) world_->removeBody(*this);
}

PhysicsWorld& Rigidbody::physics() const { return scene().extension<PhysicsWorld>(); }

void Rigidbody::OnEnable() { physics().addBody(*this); }

// removeBody copies the live velocities into the pending ones, so velocity() still answers once
// the body is gone. A second call finds no state and does nothing.
void Rigidbody::OnDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::changed() {
    if (state_ && world_) world_->bodyChanged(*this);
}

void Rigidbody::touched() {
    if (state_ && world_) world_->bodyTouched(*this);
}

void Rigidbody::setMass(float kg) {
    // The argument order matters: with the limit first, a NaN also yields the limit, as do 0 and
    // -5.
    mass_ = std::max(kMinMass, kg);
    changed();
}

void Rigidbody::setDrag(float perSecond) {
    drag_ = std::max(0.0f, perSecond);
    changed();
}

void Rigidbody::setAngularDrag(float perSecond) {
    angularDrag_ = std::max(0.0f, perSecond);
    changed();
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    changed();
}

void Rigidbody::setKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    changed();
}

void Rigidbody::setCenterOfMass(Vec3 local) {
    centerOfMass_ = local;
    if (state_) {
        // The library places a body's origin at its centre of mass, so moving the centre shifts
        // the shapes relative to the body; the ordinary dirty mark alone does not say that.
        state_->shapeDirty = true;
        changed();
    }
}

void Rigidbody::setConstraints(int bits) {
    // Bits outside kFreezeAll are dropped.
    constraints_ = bits & kFreezeAll;
    changed();
}

Vec3 Rigidbody::velocity() const {
    if (state_ && state_->body) return toSw(state_->body->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!v.isFinite()) return;
    pendingVelocity_ = v;
    // A kinematic body only has the value stored as pending. The test reads the world's state, not
    // isKinematic_, which may have changed since the world last looked.
    if (state_ && state_->body && !state_->kinematic) {
        state_->body->setLinearVelocity(toBt(v));
        state_->body->activate(true);
    }
    touched();
}

Vec3 Rigidbody::angularVelocity() const {
    if (state_ && state_->body) return toSw(state_->body->getAngularVelocity());
    return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!w.isFinite()) return;
    pendingAngularVelocity_ = w;
    if (state_ && state_->body && !state_->kinematic) {
        state_->body->setAngularVelocity(toBt(w));
        state_->body->activate(true);
    }
    touched();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (state_ && state_->body) return toSw(state_->body->getCenterOfMassPosition());
    // Before the body exists, the local centre is carried through the object's transform instead.
    return transform().transformPoint(centerOfMass_);
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
    if (!state_ || !state_->body) return pendingVelocity_;
    const btRigidBody& b = *state_->body;
    // The library wants the offset from the centre of mass in world axes, and returns linear
    // velocity plus spin cross offset. With no linear motion, a spin of (0, 2, 0) at offset (1, 0,
    // 0) gives (0, 0, -2).
    return toSw(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

// Force and Acceleration add up in pendingForce_ until the step, while Impulse and VelocityChange
// alter the velocity at once. Kinematic bodies and non-finite input are ignored.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!force.isFinite() || isKinematic_) return;
    touched();
    btRigidBody* b = state_ && state_->inWorld ? state_->body.get() : nullptr;
    // A force wakes the body now, so the step need not look at sleeping bodies for queued forces.
    if (b && (mode == ForceMode::Force || mode == ForceMode::Acceleration)) b->activate(true);
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        // Scaled by mass so that both continuous modes share one sum: acceleration 3 on mass 2 is
        // stored as force 6.
        case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
        case ForceMode::Impulse:
            if (b) {
                b->applyCentralImpulse(toBt(force));
                b->activate(true);
            } else {
                // Without a body in the world, the impulse becomes a velocity here: 10 on mass 2
                // adds 5.
                pendingVelocity_ += force / mass_;
            }
            break;
        case ForceMode::VelocityChange:
            if (b) {
                // applyCentralImpulse applies the linear factor itself, but setLinearVelocity does
                // not, so it is multiplied in here; otherwise a locked axis would pick up speed.
                b->setLinearVelocity(b->getLinearVelocity() + toBt(force) * b->getLinearFactor());
                b->activate(true);
            } else {
                pendingVelocity_ += force;
            }
            break;
    }
}

// Only the rotation is applied, so the object's scale does not change the force.
void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) { addForce(transform().rotation() * force, mode); }

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    // Both vectors are checked before anything is applied, so a bad point cannot leave the push
    // without its torque.
    if (!force.isFinite() || !worldPoint.isFinite() || isKinematic_) return;
    addForce(force, mode);
    // The lever arm runs from the centre of mass, so a force through the centre gives no torque. A
    // force (0, 0, 10) at offset (1, 0, 0) gives (0, -10, 0).
    const Vec3 torque = cross(worldPoint - worldCenterOfMass(), force);
    addTorque(torque, mode == ForceMode::VelocityChange ? ForceMode::Impulse : mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!torque.isFinite() || isKinematic_) return;
    touched();
    btRigidBody* b = state_ && state_->inWorld ? state_->body.get() : nullptr;
    if (b && (mode == ForceMode::Force || mode == ForceMode::Acceleration)) b->activate(true);
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        case ForceMode::Acceleration: pendingTorque_ += torque * mass_; break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            if (b) {
                // The library applies the inverse inertia and the angular factor itself.
                b->applyTorqueImpulse(toBt(torque));
                b->activate(true);
            }
            break;
    }
}

// An unregistered body moves its transform at once; a registered one stores the target for the
// next step, and a later call before then replaces it. Position and rotation have separate flags,
// so either can be moved alone.
void Rigidbody::movePosition(Vec3 worldPosition) {
    if (!worldPosition.isFinite()) return;
    if (!state_) {
        transform().setPosition(worldPosition);
        return;
    }
    state_->movePosition = worldPosition;
    state_->hasMovePosition = true;
    if (world_) world_->bodyMoveQueued(*this);
}

void Rigidbody::moveRotation(Quat worldRotation) {
    if (!worldRotation.isFinite()) return;
    if (!state_) {
        transform().setRotation(worldRotation);
        return;
    }
    state_->moveRotation = worldRotation.normalized();
    state_->hasMoveRotation = true;
    if (world_) world_->bodyMoveQueued(*this);
}

bool Rigidbody::isSleeping() const {
    // Kinematic bodies and those outside the simulation never count as sleeping.
    return state_ && state_->body && state_->inWorld && !state_->kinematic && !state_->body->isActive();
}

void Rigidbody::wakeUp() {
    if (state_ && state_->body) state_->body->activate(true);
}

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
    // Properties go through the public setters, so values written by reflection get the same
    // clamping and change marks as calls from code.
    t.property("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
        .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
        .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
        .property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::setCenterOfMass)
        .property("constraints", &Rigidbody::constraints, &Rigidbody::setConstraints)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
        .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity);
}

}  // namespace sw
