// TyreConstraint: one wheel's forces on the ground, solved by the simulation's constraint solver
// together with the contacts, so a parked or braked vehicle is held by the same solve that holds
// its other contacts. Rows at the contact point: the suspension's push and the motor's drive as
// exact impulses, then two grip rows driving the relative ground speed to zero, along the rolling
// direction (bounded by brake, rolling resistance and what grip the motor leaves) and across it
// (bounded by the rest of the grip ellipse). The ground side is a body the wheel stands on, which
// so gets the push back, or the library's fixed body. Internal to engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace sw {

class TyreConstraint : public btTypedConstraint {
public:
    // Grip of a wheel on body, standing on ground (the library's fixed body for static ground).
    TyreConstraint(btRigidBody& body, btRigidBody& ground);

    // The rows of the coming step at the contact point (world): the suspension's push load along the
    // ground normal and the motor's drive along forward, both exact (N); then the grip rows along
    // forward and sideways (unit directions along the ground), bounded in N (lower ≤ 0 ≤ upper).
    // dt is the step length in seconds.
    void setRows(const btVector3& point, const btVector3& normal, btScalar load, btScalar motor, const btVector3& forward,
                 const btVector3& sideways, btScalar longLower, btScalar longUpper, btScalar latLimit, btScalar dt);
    // Ground speeds (m/s) the grip rows aim for instead of zero, along forward and sideways: a
    // tyre held at rest uses them to return to where it stopped, so no solver residue accumulates.
    void setGripTargets(btScalar forwardSpeed, btScalar sidewaysSpeed);
    // No rows in the coming step (the wheel is off the ground).
    void clearRows();
    // Grip forces (N) the last solve put on the vehicle along the rolling and sideways directions
    // (without the motor's drive).
    [[nodiscard]] btScalar longitudinalForce() const;
    [[nodiscard]] btScalar lateralForce() const;
    // Forgets the last solve's forces (before a step whose island may not be solved).
    void resetFeedback();

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int num, btScalar value, int axis) override;
    [[nodiscard]] btScalar getParam(int num, int axis) const override;

private:
    static constexpr int kRows = 4;

    btJointFeedback feedback_{};
    btVector3 point_{0, 0, 0};
    btVector3 normal_{0, 1, 0};
    btScalar load_ = 0;   // suspension impulse over one step, N·s
    btScalar motor_ = 0;  // motor impulse over one step, N·s
    btVector3 forward_{0, 0, 1};
    btVector3 sideways_{1, 0, 0};
    btScalar longLower_ = 0;  // impulses over one step, N·s
    btScalar longUpper_ = 0;
    btScalar latLimit_ = 0;
    btScalar dt_ = 1;
    btScalar targetLong_ = 0;
    btScalar targetLat_ = 0;
    bool active_ = false;
};

}  // namespace sw
