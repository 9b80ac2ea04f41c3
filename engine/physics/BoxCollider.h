// BoxCollider: a box of the given size around a centre, in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace sw {

class BoxCollider : public Collider {
    SW_COMPONENT(BoxCollider)
public:
    [[nodiscard]] Vec3 center() const { return center_; }
    void setCenter(Vec3 local);
    // Edge lengths in local units.
    [[nodiscard]] Vec3 size() const { return size_; }
    void setSize(Vec3 local);

    [[nodiscard]] std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    [[nodiscard]] Vec3 shapeCenter() const override { return center_; }

    static void reflect(TypeBuilder<BoxCollider>& t);

private:
    Vec3 center_{};
    Vec3 size_ = Vec3::one();
};

}  // namespace sw
