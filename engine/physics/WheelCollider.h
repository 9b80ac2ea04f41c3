// WheelCollider: a wheel on a sprung ray-cast suspension. Each physics step it casts a ray down its
// object's negative up axis from its centre, pushes its body up by the spring and damper, and
// passes motor, brake and grip forces to the body at the ground contact.
#pragma once

#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"

namespace sw {

struct WheelHit {
    Vec3 point;           // ground contact, world space
    Vec3 normal;          // ground normal at the contact
    Vec3 forwardDir;      // rolling direction along the ground
    Vec3 sidewaysDir;     // sideways direction along the ground
    float force = 0.0f;   // suspension force, N
    float forwardSlip = 0.0f;   // grip used along forwardDir as a share of the grip (beyond ±1 the tyre slides)
    float sidewaysSlip = 0.0f;  // the same along sidewaysDir
    Collider* collider = nullptr;
};

class WheelCollider : public Collider {
    SW_COMPONENT(WheelCollider)
public:
    // Wheel centre at full suspension extension, in the object's local space; may change at run time.
    Vec3 center{};
    float radius = 0.5f;               // m
    float suspensionDistance = 0.3f;   // suspension travel, m
    float spring = 35000.0f;           // N/m
    float damper = 4500.0f;            // N·s/m
    float mass = 20.0f;                // kg, for the wheel's spin while off the ground
    float forwardFriction = 1.0f;      // grip coefficient along the rolling direction
    float sidewaysFriction = 1.0f;     // grip coefficient across it
    float motorTorque = 0.0f;          // N·m, positive drives forward
    float brakeTorque = 0.0f;          // N·m, not negative
    float steerAngle = 0.0f;           // degrees about the object's up axis

    // Revolutions per minute, positive rolling forward.
    [[nodiscard]] float rpm() const { return rpm_; }
    [[nodiscard]] bool isGrounded() const { return grounded_; }
    // Fills hit with the last step's ground contact; false while the wheel is off the ground.
    bool getGroundHit(WheelHit& hit) const;
    // World position and rotation of the wheel as last simulated (spin and steer included).
    void getWorldPose(Vec3& position, Quat& rotation) const;

    [[nodiscard]] std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;

    static void reflect(TypeBuilder<WheelCollider>& t);

private:
    friend class PhysicsWorld;

    WheelHit hit_{};
    Vec3 posePosition_{};
    Quat poseRotation_{};
    Quat steerRotation_{};
    float radiusWorld_ = 0.5f;
    int shareCount_ = 1;  // wheels sharing the body's mass
    // Tyre forces of the last step, N: the motor's drive and the grip the solver applied.
    float motorForce_ = 0.0f;
    float gripLong_ = 0.0f;
    float gripLat_ = 0.0f;
    float spinRadians_ = 0.0f;
    float angularVelocity_ = 0.0f;  // rad/s
    float rpm_ = 0.0f;
    bool grounded_ = false;
    // What code sets on the wheel, as of the last step its body was awake: a change wakes the body.
    struct Inputs {
        Vec3 center;
        float radius, suspensionDistance, spring, damper, motorTorque, brakeTorque, steerAngle;
        bool operator==(const Inputs&) const = default;
    };
    [[nodiscard]] Inputs inputs() const {
        return {center, radius, suspensionDistance, spring, damper, motorTorque, brakeTorque, steerAngle};
    }
    Inputs lastInputs_{};
    bool held_ = false;  // at rest on static ground, held at holdPoint_ (world)
    Vec3 holdPoint_{};
    bool simulated_ = false;
};

}  // namespace sw
