// ConfigurableJoint: a joint whose three linear and three angular axes (the object's local axes at
// the anchor) are each locked, limited or free.
#pragma once

#include <array>
#include <string>

#include "engine/math/Quat.h"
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

// A drive pulling one axis of a joint toward its target: positionSpring (N/m or N·m/rad) toward the
// target position and positionDamper (N·s/m or N·m·s/rad) against the speed, at most maximumForce
// (N or N·m) when driving toward a target velocity. All zero: no drive.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = 3.4e38f;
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

    // The joint's x axis and y axis in the object's local space (y is made perpendicular to x; z
    // completes them); its motions, limits and drives act along these. Defaults: the object's x, y.
    [[nodiscard]] Vec3 axis() const { return axis_; }
    void setAxis(Vec3 local);
    [[nodiscard]] Vec3 secondaryAxis() const { return secondaryAxis_; }
    void setSecondaryAxis(Vec3 local);

    // Drives along the joint's x, y, z axes, about its x axis, and about its y and z axes together.
    [[nodiscard]] JointDrive xDrive() const { return drives_[0]; }
    [[nodiscard]] JointDrive yDrive() const { return drives_[1]; }
    [[nodiscard]] JointDrive zDrive() const { return drives_[2]; }
    [[nodiscard]] JointDrive angularXDrive() const { return drives_[3]; }
    [[nodiscard]] JointDrive angularYZDrive() const { return drives_[4]; }
    void setXDrive(JointDrive d) { setDrive(0, d); }
    void setYDrive(JointDrive d) { setDrive(1, d); }
    void setZDrive(JointDrive d) { setDrive(2, d); }
    void setAngularXDrive(JointDrive d) { setDrive(3, d); }
    void setAngularYZDrive(JointDrive d) { setDrive(4, d); }
    // Where the linear drives pull the anchor, relative to the connected anchor, in joint axes (m),
    // and the speeds they drive toward (m/s, and deg/s about the joint axes).
    [[nodiscard]] Vec3 targetPosition() const { return targetPosition_; }
    void setTargetPosition(Vec3 p);
    [[nodiscard]] Vec3 targetVelocity() const { return targetVelocity_; }
    void setTargetVelocity(Vec3 v);
    [[nodiscard]] Vec3 targetAngularVelocity() const { return targetAngularVelocity_; }
    void setTargetAngularVelocity(Vec3 degPerSecond);
    // The joint's frame in the object's local space, from axis and secondaryAxis.
    [[nodiscard]] Quat jointFrame() const;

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
    void setDrive(int index, JointDrive d);
    // Reflection accessors for the drives' parts: index × 3 + part (spring, damper, maximum force).
    template <int Index, int Part>
    [[nodiscard]] float drivePart() const;
    template <int Index, int Part>
    void setDrivePart(float v);
    template <int Index>
    static void reflectDrive(TypeBuilder<ConfigurableJoint>& t, const std::string& name);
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
    Vec3 axis_{1.0f, 0.0f, 0.0f};
    Vec3 secondaryAxis_{0.0f, 1.0f, 0.0f};
    std::array<JointDrive, 5> drives_{};
    Vec3 targetPosition_{};
    Vec3 targetVelocity_{};
    Vec3 targetAngularVelocity_{};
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
