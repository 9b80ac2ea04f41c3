/*
 * Forwards ray queries to each scene's physics world and keeps the nearest hit.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace sw::Physics {

bool raycast(Scene& scene, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
    PhysicsWorld* physics = scene.findExtension<PhysicsWorld>();
    // A scene without a physics world counts as a miss and leaves hit untouched.
    return physics && physics->raycast(origin, direction, maxDistance, hit);
}

bool raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
    bool any = false;
    for (const auto& scene : world.scenes()) {
        RaycastHit h;
        // After a hit at 5 m, later scenes are searched only to 5 m; on a tie the earlier scene
        // wins.
        if (raycast(*scene, origin, direction, any ? hit.distance : maxDistance, h) && (!any || h.distance < hit.distance)) {
            hit = h;
            any = true;
        }
    }
    return any;
}

}  // namespace sw::Physics
