/*
 * Keeps a constant force registered with the scene's physics world while the component is enabled.
 * The world reads the three vectors at each step, so setters only store the value and wake the
 * body.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"

namespace sw {

ConstantForce::~ConstantForce() {
    // OnDisable clears registered_, so a component already disabled is not removed twice.
    if (registered_) scene().extension<PhysicsWorld>().removeConstantForce(*this);
}

void ConstantForce::OnEnable() {
    scene().extension<PhysicsWorld>().addConstantForce(*this);
    registered_ = true;
    // The world applies the force without activating the body, so one already asleep would not
    // respond.
    wake();
}

void ConstantForce::OnDisable() {
    if (registered_) scene().extension<PhysicsWorld>().removeConstantForce(*this);
    registered_ = false;
}

void ConstantForce::wake() {
    if (Rigidbody* rb = gameObject().getComponent<Rigidbody>()) rb->wakeUp();
}

void ConstantForce::setForce(Vec3 f) {
    // A NaN or infinite vector is ignored: the old force stays and the body is not woken.
    if (!f.isFinite()) return;
    force_ = f;
    wake();
}

void ConstantForce::setRelativeForce(Vec3 f) {
    if (!f.isFinite()) return;
    relativeForce_ = f;
    wake();
}

void ConstantForce::setTorque(Vec3 t) {
    if (!t.isFinite()) return;
    torque_ = t;
    wake();
}

void ConstantForce::reflect(TypeBuilder<ConstantForce>& t) {
    t.property("force", &ConstantForce::force, &ConstantForce::setForce)
        .property("relativeForce", &ConstantForce::relativeForce, &ConstantForce::setRelativeForce)
        .property("torque", &ConstantForce::torque, &ConstantForce::setTorque);
}

}  // namespace sw
