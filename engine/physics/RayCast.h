// The physics world's ray query: the library's broad-phase walk, with an exact slab test for box
// shapes in place of its general convex cast (which costs some ten thousand instructions per box and
// is the bulk of a wheel's step). Other shapes, and a ray starting inside a box, go to the library.
// Internal to engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace sw::physics_internal {

// Finds the nearest hit along the callback's ray (m_rayFromWorld to m_rayToWorld).
void castRay(btCollisionWorld& world, btCollisionWorld::ClosestRayResultCallback& result);

// The fraction of the ray from → to (world) where it enters the box, with the face's world normal;
// false when it misses, or starts inside the box. Exposed for tests.
bool rayEntersBox(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal);

}  // namespace sw::physics_internal
