// Rigidbody: puts its object (and the colliders on it and below it) under physics. A dynamic body
// is moved by the simulation and writes its pose back to the transform after every step; a
// kinematic body follows its transform and pushes dynamic bodies out of its way.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;
class PhysicsWorld;
struct BodyState;

// Axes a body may not move along or turn about; combine with |.
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
    SW_COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;

    // Mass in kg (at least 1e-4).
    [[nodiscard]] float mass() const { return mass_; }
    void setMass(float kg);
    // Linear drag per second: velocity shrinks by about drag × v × dt each step.
    [[nodiscard]] float drag() const { return drag_; }
    void setDrag(float perSecond);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // A kinematic body follows its transform; switching back to dynamic wakes it.
    [[nodiscard]] bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    // Centre of mass in the object's local space, unscaled metres.
    [[nodiscard]] Vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(Vec3 local);
    // RigidbodyConstraints bits.
    [[nodiscard]] int constraints() const { return constraints_; }
    void setConstraints(int bits);

    // Velocity of the centre of mass, m/s, world space.
    [[nodiscard]] Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // Angular velocity, rad/s, world space.
    [[nodiscard]] Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    // Centre of mass in world space.
    [[nodiscard]] Vec3 worldCenterOfMass() const;
    // Velocity of the body at a world point, m/s.
    [[nodiscard]] Vec3 pointVelocity(Vec3 worldPoint) const;

    // Adds a force (or impulse, by mode) at the centre of mass for the next physics step.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Adds a force given in the body's own axes.
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Adds a force at a world point for the next physics step.
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // Adds a torque (N·m, or an angular impulse by mode) for the next physics step.
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body to a world position at the next step (kinematic bodies sweep, others jump).
    void movePosition(Vec3 worldPosition);
    // Turns the body to a world rotation at the next step.
    void moveRotation(Quat worldRotation);

    [[nodiscard]] bool isSleeping() const;
    // Wakes a sleeping body so forces and joint changes act on it.
    void wakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(TypeBuilder<Rigidbody>& t);

private:
    friend class PhysicsWorld;

    void changed();
    // Tells the world that code gave this body a force or velocity.
    void touched();
    [[nodiscard]] PhysicsWorld& physics() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Vec3 centerOfMass_{};
    int constraints_ = kConstraintsNone;
    // Velocities set before the body exists in the simulation.
    Vec3 pendingVelocity_{};
    Vec3 pendingAngularVelocity_{};
    // Forces and torques for the next step, kept until the body takes them.
    Vec3 pendingForce_{};
    Vec3 pendingTorque_{};
    BodyState* state_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace sw
