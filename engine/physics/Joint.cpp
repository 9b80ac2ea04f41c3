/*
 * Registers the joint with the scene's physics world while enabled and signals changed settings
 * through a revision counter.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"

namespace sw {

Joint::~Joint() {
    if (state_ && registered_) scene().extension<PhysicsWorld>().removeJoint(*this);
}

void Joint::OnEnable() {
    scene().extension<PhysicsWorld>().addJoint(*this);
    registered_ = true;
}

void Joint::OnDisable() {
    if (registered_) scene().extension<PhysicsWorld>().removeJoint(*this);
    registered_ = false;
}

void Joint::setConnectedBody(Rigidbody* body) {
    // Setting the same body again returns early and avoids a needless rebuild.
    if (connectedBody_.get() == body) return;
    connectedBody_ = body;
    settingsChanged();
}

void Joint::settingsChanged() { ++revision_; }

Vec3 Joint::appliedForce() const {
    // Without a built constraint there is no feedback to read, so the result is zero.
    if (!state_ || !state_->constraint) return {};
    // The joint's own object is body A of the constraint.
    return toSw(state_->feedback.m_appliedForceBodyA);
}

void Joint::reflect(TypeBuilder<Joint>& t) {
    t.property("connectedBody", &Joint::connectedBodyRef, &Joint::setConnectedBodyRef);
}

}  // namespace sw
