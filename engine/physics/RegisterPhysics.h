// Registration of the physics components with the type registry, for scene files and reflection.
#pragma once

namespace sw {

class TypeRegistry;

// Registers Rigidbody, the colliders, the joints and ConstantForce; call once at start-up.
void registerPhysicsTypes(TypeRegistry& types);

}  // namespace sw
