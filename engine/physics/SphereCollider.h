// SphereCollider: a sphere around a centre in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace sw {

class SphereCollider : public Collider {
    SW_COMPONENT(SphereCollider)
public:
    [[nodiscard]] Vec3 center() const { return center_; }
    void setCenter(Vec3 local);
    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float local);

    // The radius grows with the largest axis of the object's scale.
    [[nodiscard]] std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    [[nodiscard]] Vec3 shapeCenter() const override { return center_; }

    static void reflect(TypeBuilder<SphereCollider>& t);

private:
    Vec3 center_{};
    float radius_ = 0.5f;
};

}  // namespace sw
