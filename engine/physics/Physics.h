// Physics: scene queries against the simulated colliders.
#pragma once

#include "engine/math/Vec.h"

namespace sw {

class Collider;
class Rigidbody;
class Scene;
class World;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

namespace Physics {

// Casts a ray from origin along direction (any length but zero) up to maxDistance metres against
// the solid colliders of the scene; triggers and wheels are not hit. Fills hit with the nearest.
bool raycast(Scene& scene, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);
// The same across every loaded scene of the world.
bool raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);

}  // namespace Physics

}  // namespace sw
