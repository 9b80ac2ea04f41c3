/*
 * Turns a capsule's radius, full height and axis into a physics shape at a given world scale. Each
 * setter stores its value and then reports the change through shapeChanged, while makeShape reads
 * the stored values afresh on every call.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/scene/Reflection.h"

namespace sw {

void CapsuleCollider::setCenter(Vec3 local) {
    center_ = local;
    shapeChanged();
}

void CapsuleCollider::setRadius(float local) {
    radius_ = local;
    shapeChanged();
}

void CapsuleCollider::setHeight(float local) {
    height_ = local;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // Out-of-range axes go to the nearest valid one: -1 becomes 0 and 5 becomes 2.
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) const {
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    const float sz = std::fabs(scale.z);
    // The length scales with the capsule's axis, the radius with the larger of the other two.
    const float along = direction_ == 0 ? sx : direction_ == 1 ? sy : sz;
    const float across = direction_ == 0 ? std::max(sy, sz) : direction_ == 1 ? std::max(sx, sz) : std::max(sx, sy);
    // The absolute values let mirrored (negative) scales work, and the floor keeps the radius
    // above zero.
    const float r = std::max(0.001f, std::fabs(radius_) * across);
    // The library takes the length between the centres of the round ends, so both radii come off:
    // height 2 and radius 0.5 at scale 1 leave 1. A height below two radii leaves 0, a sphere.
    const float cylinder = std::max(0.0f, std::fabs(height_) * along - 2.0f * r);
    switch (direction_) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    t.base<Collider>()
        .property("center", &CapsuleCollider::center, &CapsuleCollider::setCenter)
        .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

}  // namespace sw
