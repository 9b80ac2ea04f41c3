/*
 * Feeds one wheel's suspension, motor and grip into Bullet's solver as four rows, then reads the
 * grip back from the joint feedback. Forces come in as newtons and are kept as impulses over one
 * step, since the solver bounds its rows by impulse. For each step setRows comes first, then
 * setGripTargets if wanted; the solver then asks getInfo1 for the row count and getInfo2 for the
 * rows.
 */
#include "engine/physics/TyreConstraint.h"

namespace sw {

TyreConstraint::TyreConstraint(btRigidBody& body, btRigidBody& ground) : btTypedConstraint(D6_CONSTRAINT_TYPE, body, ground) {
    // The solver reports applied forces only to an attached, enabled feedback struct; the two
    // force getters read nothing else from it.
    setJointFeedback(&feedback_);
    enableFeedback(true);
    resetFeedback();
}

void TyreConstraint::setRows(const btVector3& point, const btVector3& normal, btScalar load, btScalar motor,
                             const btVector3& forward, const btVector3& sideways, btScalar longLower, btScalar longUpper,
                             btScalar latLimit, btScalar dt) {
    point_ = point;
    normal_ = normal;
    // A load of 5000 N over a 0.02 s step becomes 100 N·s.
    load_ = load * dt;
    motor_ = motor * dt;
    forward_ = forward;
    sideways_ = sideways;
    longLower_ = longLower * dt;
    longUpper_ = longUpper * dt;
    latLimit_ = latLimit * dt;
    dt_ = dt;
    // Clears the last step's targets, so setGripTargets has to follow this call or its speeds are
    // lost.
    targetLong_ = targetLat_ = 0;
    active_ = true;
}

void TyreConstraint::setGripTargets(btScalar forwardSpeed, btScalar sidewaysSpeed) {
    targetLong_ = forwardSpeed;
    targetLat_ = sidewaysSpeed;
}

void TyreConstraint::clearRows() { active_ = false; }

btScalar TyreConstraint::longitudinalForce() const {
    // The feedback sums all rows in newtons, so the motor's share is taken out: 300 N along
    // forward with a 400 N drive leaves -100 N of grip. dt must not be zero.
    return feedback_.m_appliedForceBodyA.dot(forward_) - motor_ / dt_;
}

btScalar TyreConstraint::lateralForce() const { return feedback_.m_appliedForceBodyA.dot(sideways_); }

void TyreConstraint::resetFeedback() {
    feedback_.m_appliedForceBodyA.setZero();
    feedback_.m_appliedTorqueBodyA.setZero();
    feedback_.m_appliedForceBodyB.setZero();
    feedback_.m_appliedTorqueBodyB.setZero();
}

void TyreConstraint::getInfo1(btConstraintInfo1* info) {
    // This count has to match what getInfo2 fills; zero rows leaves the constraint out of the
    // solve.
    info->m_numConstraintRows = active_ ? kRows : 0;
    info->nub = active_ ? kRows : 0;
}

void TyreConstraint::getInfo2(btConstraintInfo2* info) {
    if (!active_) return;
    const btVector3 relA = point_ - m_rbA.getCenterOfMassPosition();
    const btVector3 relB = point_ - m_rbB.getCenterOfMassPosition();
    // Equal bounds make a row apply exactly that impulse.
    const btVector3 dirs[kRows] = {normal_, forward_, forward_, sideways_};
    const btScalar lower[kRows] = {load_, motor_, longLower_, -latLimit_};
    const btScalar upper[kRows] = {load_, motor_, longUpper_, latLimit_};
    const btScalar target[kRows] = {0, 0, targetLong_, targetLat_};
    for (int row = 0; row < kRows; ++row) {
        // Rows lie rowskip scalars apart in the solver's arrays, not three.
        const int at = row * info->rowskip;
        const btVector3& d = dirs[row];
        const btVector3 angA = relA.cross(d);
        for (int k = 0; k < 3; ++k) {
            info->m_J1linearAxis[at + k] = d[k];
            info->m_J1angularAxis[at + k] = angA[k];
        }
        if (info->m_J2linearAxis) {
            const btVector3 angB = relB.cross(d);
            for (int k = 0; k < 3; ++k) {
                // Opposite signs for the ground body make each row measure the vehicle's speed
                // relative to the ground, and give the ground the equal and opposite impulse.
                info->m_J2linearAxis[at + k] = -d[k];
                info->m_J2angularAxis[at + k] = -angB[k];
            }
        }
        // Target: the relative ground speed in this direction (the exact rows reach their bound first).
        info->m_constraintError[at] = target[row];
        info->m_lowerLimit[at] = lower[row];
        info->m_upperLimit[at] = upper[row];
    }
}

// The rows have no tunable parameters (no softness or error reduction of their own).
void TyreConstraint::setParam(int /*num*/, btScalar /*value*/, int /*axis*/) {}

btScalar TyreConstraint::getParam(int /*num*/, int /*axis*/) const { return 0; }

}  // namespace sw
