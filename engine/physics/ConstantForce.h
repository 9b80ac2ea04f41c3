// ConstantForce: a force and torque put on the object's Rigidbody in every physics step.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;

class ConstantForce : public Component {
    SW_COMPONENT(ConstantForce)
public:
    ~ConstantForce() override;

    // World-space force, N; setting it wakes the body.
    [[nodiscard]] Vec3 force() const { return force_; }
    void setForce(Vec3 f);
    // Force in the body's own axes, N.
    [[nodiscard]] Vec3 relativeForce() const { return relativeForce_; }
    void setRelativeForce(Vec3 f);
    // World-space torque, N·m.
    [[nodiscard]] Vec3 torque() const { return torque_; }
    void setTorque(Vec3 t);

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(TypeBuilder<ConstantForce>& t);

private:
    void wake();

    Vec3 force_{};
    Vec3 relativeForce_{};
    Vec3 torque_{};
    bool registered_ = false;
};

}  // namespace sw
