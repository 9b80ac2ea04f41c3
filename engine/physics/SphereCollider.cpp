/*
 * Turns a local centre and radius into a Bullet sphere; both setters store first and then call
 * shapeChanged(), even when the value stays the same.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/scene/Reflection.h"

namespace sw {

void SphereCollider::setCenter(Vec3 local) {
    center_ = local;
    shapeChanged();
}

void SphereCollider::setRadius(float local) {
    radius_ = local;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) const {
    // Mirrored axes count by size: radius 0.5 at scale (1, -3, 2) gives 1.5, and a zero result is
    // raised to 0.001.
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(0.001f, std::fabs(radius_) * s));
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    t.base<Collider>()
        .property("center", &SphereCollider::center, &SphereCollider::setCenter)
        .property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

}  // namespace sw
