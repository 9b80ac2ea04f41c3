// CapsuleCollider: a capsule (a cylinder with round ends) along one local axis.
#pragma once

#include "engine/physics/Collider.h"

namespace sw {

class CapsuleCollider : public Collider {
    SW_COMPONENT(CapsuleCollider)
public:
    [[nodiscard]] Vec3 center() const { return center_; }
    void setCenter(Vec3 local);
    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float local);
    // Full length including both round ends; never shorter than two radii.
    [[nodiscard]] float height() const { return height_; }
    void setHeight(float local);
    // Axis of the capsule: 0 = x, 1 = y, 2 = z.
    [[nodiscard]] int direction() const { return direction_; }
    void setDirection(int axis);

    [[nodiscard]] std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    [[nodiscard]] Vec3 shapeCenter() const override { return center_; }

    static void reflect(TypeBuilder<CapsuleCollider>& t);

private:
    Vec3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace sw
