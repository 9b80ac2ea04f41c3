// ConfigurableJoint: a joint whose three linear and three angular axes (the object's local axes at
// the anchor) are each locked, limited or free.
#pragma once

#include <array>

#include "engine/math/Vec.h"
#include "engine/physics/Joint.h"

namespace sw {

enum class ConfigurableJointMotion { Locked, Limited, Free };

// A linear limit: the anchor may move up to limit metres from the connected anchor along each
// limited axis; bounciness 0..1 is the restitution at the limit; contactDistance is kept for scenes.
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;
};

class ConfigurableJoint : public Joint {
    SW_COMPONENT(ConfigurableJoint)
public:
    // Joint point in the object's local space.
    [[nodiscard]] Vec3 anchor() const { return anchor_; }
    void setAnchor(Vec3 local);
    // Joint point in the connected body's local space; computed when autoConfigureConnectedAnchor is on.
    [[nodiscard]] Vec3 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec3 local);
    [[nodiscard]] bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool on);

    [[nodiscard]] ConfigurableJointMotion xMotion() const { return linear_[0]; }
    [[nodiscard]] ConfigurableJointMotion yMotion() const { return linear_[1]; }
    [[nodiscard]] ConfigurableJointMotion zMotion() const { return linear_[2]; }
    void setXMotion(ConfigurableJointMotion m) { setLinear(0, m); }
    void setYMotion(ConfigurableJointMotion m) { setLinear(1, m); }
    void setZMotion(ConfigurableJointMotion m) { setLinear(2, m); }
    [[nodiscard]] ConfigurableJointMotion angularXMotion() const { return angular_[0]; }
    [[nodiscard]] ConfigurableJointMotion angularYMotion() const { return angular_[1]; }
    [[nodiscard]] ConfigurableJointMotion angularZMotion() const { return angular_[2]; }
    void setAngularXMotion(ConfigurableJointMotion m) { setAngular(0, m); }
    void setAngularYMotion(ConfigurableJointMotion m) { setAngular(1, m); }
    void setAngularZMotion(ConfigurableJointMotion m) { setAngular(2, m); }

    [[nodiscard]] SoftJointLimit linearLimit() const { return linearLimit_; }
    // Changes the limit in place, without rebuilding the joint.
    void setLinearLimit(SoftJointLimit limit);
    // Angular limits in degrees: x from low to high, y and z symmetric.
    [[nodiscard]] float lowAngularXLimit() const { return lowAngularX_; }
    [[nodiscard]] float highAngularXLimit() const { return highAngularX_; }
    [[nodiscard]] float angularYLimit() const { return angularY_; }
    [[nodiscard]] float angularZLimit() const { return angularZ_; }
    void setLowAngularXLimit(float deg);
    void setHighAngularXLimit(float deg);
    void setAngularYLimit(float deg);
    void setAngularZLimit(float deg);

    static void reflect(TypeBuilder<ConfigurableJoint>& t);

private:
    friend class PhysicsWorld;

    void setLinear(int axis, ConfigurableJointMotion m);
    void setAngular(int axis, ConfigurableJointMotion m);
    // Reflection accessors for the limit's parts.
    [[nodiscard]] float limitValue() const { return linearLimit_.limit; }
    void setLimitValue(float v) { setLinearLimit({v, linearLimit_.bounciness, linearLimit_.contactDistance}); }
    [[nodiscard]] float limitBounciness() const { return linearLimit_.bounciness; }
    void setLimitBounciness(float v) { setLinearLimit({linearLimit_.limit, v, linearLimit_.contactDistance}); }
    [[nodiscard]] float limitContactDistance() const { return linearLimit_.contactDistance; }
    void setLimitContactDistance(float v) { setLinearLimit({linearLimit_.limit, linearLimit_.bounciness, v}); }

    Vec3 anchor_{};
    Vec3 connectedAnchor_{};
    bool autoConfigure_ = true;
    std::array<ConfigurableJointMotion, 3> linear_{ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                                   ConfigurableJointMotion::Free};
    std::array<ConfigurableJointMotion, 3> angular_{ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                                    ConfigurableJointMotion::Free};
    SoftJointLimit linearLimit_{};
    float lowAngularX_ = 0.0f;
    float highAngularX_ = 0.0f;
    float angularY_ = 0.0f;
    float angularZ_ = 0.0f;
    std::uint64_t limitRevision_ = 0;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<ConfigurableJointMotion> {
    static constexpr std::array names{"Locked", "Limited", "Free"};
};

}  // namespace sw
