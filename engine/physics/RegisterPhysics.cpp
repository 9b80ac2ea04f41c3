/*
 * Adds each physics component type to the registry passed in, with Collider and Joint entered
 * ahead of the specific colliders and joints; it keeps no state of its own.
 */
#include "engine/physics/RegisterPhysics.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Reflection.h"

namespace sw {

void registerPhysicsTypes(TypeRegistry& types) {
    types.add<Rigidbody>();
    types.add<Collider>();
    types.add<BoxCollider>();
    types.add<SphereCollider>();
    types.add<CapsuleCollider>();
    types.add<WheelCollider>();
    types.add<CharacterController>();
    types.add<Joint>();
    types.add<FixedJoint>();
    types.add<ConfigurableJoint>();
    types.add<ConstantForce>();
}

}  // namespace sw
