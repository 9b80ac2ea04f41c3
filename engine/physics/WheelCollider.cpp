/*
 * Reports a wheel's last contact and pose from private state that nothing here writes, and falls
 * back to the transform until a pose has been simulated.
 */
#include "engine/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"
#include "engine/scene/Reflection.h"

namespace sw {

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    // When off the ground, hit keeps whatever the caller had in it.
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    if (simulated_) {
        position = posePosition_;
        rotation = poseRotation_;
        return;
    }
    // Not simulated yet: the wheel hangs at full travel below its centre.
    const Transform& t = transform();
    // Travel scales with the object's height: 0.3 m at a y scale of 2 hangs 0.6 m below the
    // centre. Steer is applied, but there is no spin yet.
    position = t.transformPoint(center) - t.up() * suspensionDistance * t.lossyScale().y;
    rotation = t.rotation() * Quat::angleAxis(steerAngle, Vec3::up());
}

// The wheel meets the ground by ray cast, so it has no collision shape; callers must accept null.
std::unique_ptr<btCollisionShape> WheelCollider::makeShape(Vec3 /*scale*/) const { return nullptr; }

void WheelCollider::reflect(TypeBuilder<WheelCollider>& t) {
    t.base<Collider>()
        .field("center", &WheelCollider::center)
        .field("radius", &WheelCollider::radius)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("spring", &WheelCollider::spring)
        .field("damper", &WheelCollider::damper)
        .field("mass", &WheelCollider::mass)
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque)
        .field("steerAngle", &WheelCollider::steerAngle);
}

}  // namespace sw
