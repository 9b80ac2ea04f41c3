#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/scene/Reflection.h"

namespace sw {

namespace {
// Thinnest extent a shape is given, m: flat boxes (planes) still need some thickness.
constexpr float kMinHalfExtent = 0.001f;
}  // namespace

void BoxCollider::setCenter(Vec3 local) {
    center_ = local;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 local) {
    size_ = local;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) const {
    const btVector3 half(std::max(kMinHalfExtent, std::fabs(size_.x * scale.x) * 0.5f),
                         std::max(kMinHalfExtent, std::fabs(size_.y * scale.y) * 0.5f),
                         std::max(kMinHalfExtent, std::fabs(size_.z * scale.z) * 0.5f));
    auto shape = std::make_unique<btBoxShape>(half);
    // The collision margin lies inside the box; keep it below a quarter of the thinnest side.
    shape->setMargin(std::min<btScalar>(0.04f, half[half.minAxis()] * 0.25f));
    return shape;
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>()
        .property("center", &BoxCollider::center, &BoxCollider::setCenter)
        .property("size", &BoxCollider::size, &BoxCollider::setSize);
}

}  // namespace sw
