/*
 * Stores the settings of a six-axis joint and turns its two axis vectors into a rotation frame. No
 * constraint is built here: setters save a value and advance a revision counter, which tells the
 * physics world to rebuild before the next step. The linear limit has a counter of its own so that
 * it can change without a rebuild. Reflection goes through the same setters, so a value set by
 * property name has the same effect as one set from code.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <cmath>

#include "engine/scene/Reflection.h"

namespace sw {

void ConfigurableJoint::setAnchor(Vec3 local) {
    anchor_ = local;
    settingsChanged();
}

// While auto-configuration is on, the value is stored but asks for no rebuild, since the anchor is
// computed then. Switching auto-configuration off advances the revision itself.
void ConfigurableJoint::setConnectedAnchor(Vec3 local) {
    connectedAnchor_ = local;
    if (!autoConfigure_) settingsChanged();
}

void ConfigurableJoint::setAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    settingsChanged();
}

// axis is 0, 1 or 2 for x, y, z and indexes the array unchecked; the public wrappers pass
// constants. The revision advances even when the motion is unchanged.
void ConfigurableJoint::setLinear(int axis, ConfigurableJointMotion m) {
    linear_[static_cast<std::size_t>(axis)] = m;
    settingsChanged();
}

void ConfigurableJoint::setAngular(int axis, ConfigurableJointMotion m) {
    angular_[static_cast<std::size_t>(axis)] = m;
    settingsChanged();
}

void ConfigurableJoint::setAxis(Vec3 local) {
    axis_ = local;
    settingsChanged();
}

void ConfigurableJoint::setSecondaryAxis(Vec3 local) {
    secondaryAxis_ = local;
    settingsChanged();
}

// index runs from 0 to 4: linear x, y, z, then angular x, then angular y and z together. The whole
// drive is replaced.
void ConfigurableJoint::setDrive(int index, JointDrive d) {
    drives_[static_cast<std::size_t>(index)] = d;
    settingsChanged();
}

void ConfigurableJoint::setTargetPosition(Vec3 p) {
    targetPosition_ = p;
    settingsChanged();
}

void ConfigurableJoint::setTargetVelocity(Vec3 v) {
    targetVelocity_ = v;
    settingsChanged();
}

// Kept in degrees per second as given; no conversion happens here.
void ConfigurableJoint::setTargetAngularVelocity(Vec3 degPerSecond) {
    targetAngularVelocity_ = degPerSecond;
    settingsChanged();
}

Quat ConfigurableJoint::jointFrame() const {
    // A zero or parallel pair falls back to the object's own axes, as the default frame.
    Vec3 x = axis_.normalized();
    // An axis that normalizes to zero gives no direction, so the object's x axis stands in.
    if (x.lengthSquared() == 0.0f) x = Vec3::right();
    // Subtracting the part along x leaves y perpendicular: x (1,0,0) with secondary (1,1,0) gives
    // (0,1,0).
    Vec3 y = secondaryAxis_ - x * dot(secondaryAxis_, x);
    // Almost nothing is left when the secondary axis is zero or parallel to x. Up is then used
    // with its x part removed, or forward when x itself is within 0.9 of vertical, where up would
    // vanish too. With both axes (0,1,0), y becomes forward.
    if (y.lengthSquared() < 1e-12f) y = std::fabs(x.y) < 0.9f ? Vec3::up() - x * x.y : Vec3::forward() - x * x.z;
    y = y.normalized();
    // z completes the frame as x cross y and serves as the look direction, with y as up.
    return Quat::lookRotation(cross(x, y), y);
}

// Index and Part are template arguments because a property takes plain member pointers, which
// leave no room for an index at run time. Part 0 is the spring, 1 the damper, any other the
// maximum force.
template <int Index, int Part>
float ConfigurableJoint::drivePart() const {
    const JointDrive& d = drives_[Index];
    return Part == 0 ? d.positionSpring : Part == 1 ? d.positionDamper : d.maximumForce;
}

template <int Index, int Part>
void ConfigurableJoint::setDrivePart(float v) {
    // Edits a copy so the other two parts survive, then stores it through setDrive, which advances
    // the revision.
    JointDrive d = drives_[Index];
    (Part == 0 ? d.positionSpring : Part == 1 ? d.positionDamper : d.maximumForce) = v;
    setDrive(Index, d);
}

void ConfigurableJoint::setLinearLimit(SoftJointLimit limit) {
    linearLimit_ = limit;
    // Advances only the limit's counter; calling settingsChanged here would force the rebuild this
    // setter exists to avoid.
    ++limitRevision_;
}

// Unlike the linear limit, the angular limits go through settingsChanged and so cause a rebuild.
// Low is not compared with high, so the two can be set in either order.
void ConfigurableJoint::setLowAngularXLimit(float deg) {
    lowAngularX_ = deg;
    settingsChanged();
}

void ConfigurableJoint::setHighAngularXLimit(float deg) {
    highAngularX_ = deg;
    settingsChanged();
}

void ConfigurableJoint::setAngularYLimit(float deg) {
    angularY_ = deg;
    settingsChanged();
}

void ConfigurableJoint::setAngularZLimit(float deg) {
    angularZ_ = deg;
    settingsChanged();
}

template <int Index>
void ConfigurableJoint::reflectDrive(TypeBuilder<ConfigurableJoint>& t, const std::string& name) {
    // The prefix forms dotted names, so "xDrive" yields "xDrive.positionSpring".
    t.property(name + ".positionSpring", &ConfigurableJoint::drivePart<Index, 0>, &ConfigurableJoint::setDrivePart<Index, 0>)
        .property(name + ".positionDamper", &ConfigurableJoint::drivePart<Index, 1>,
                  &ConfigurableJoint::setDrivePart<Index, 1>)
        .property(name + ".maximumForce", &ConfigurableJoint::drivePart<Index, 2>,
                  &ConfigurableJoint::setDrivePart<Index, 2>);
}

void ConfigurableJoint::reflect(TypeBuilder<ConfigurableJoint>& t) {
    t.base<Joint>()
        .property("anchor", &ConfigurableJoint::anchor, &ConfigurableJoint::setAnchor)
        .property("connectedAnchor", &ConfigurableJoint::connectedAnchor, &ConfigurableJoint::setConnectedAnchor)
        .property("autoConfigureConnectedAnchor", &ConfigurableJoint::autoConfigureConnectedAnchor,
                  &ConfigurableJoint::setAutoConfigureConnectedAnchor)
        .property("xMotion", &ConfigurableJoint::xMotion, &ConfigurableJoint::setXMotion)
        .property("yMotion", &ConfigurableJoint::yMotion, &ConfigurableJoint::setYMotion)
        .property("zMotion", &ConfigurableJoint::zMotion, &ConfigurableJoint::setZMotion)
        .property("angularXMotion", &ConfigurableJoint::angularXMotion, &ConfigurableJoint::setAngularXMotion)
        .property("angularYMotion", &ConfigurableJoint::angularYMotion, &ConfigurableJoint::setAngularYMotion)
        .property("angularZMotion", &ConfigurableJoint::angularZMotion, &ConfigurableJoint::setAngularZMotion)
        .property("linearLimit.limit", &ConfigurableJoint::limitValue, &ConfigurableJoint::setLimitValue)
        .property("linearLimit.bounciness", &ConfigurableJoint::limitBounciness, &ConfigurableJoint::setLimitBounciness)
        .property("linearLimit.contactDistance", &ConfigurableJoint::limitContactDistance,
                  &ConfigurableJoint::setLimitContactDistance)
        .property("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit, &ConfigurableJoint::setLowAngularXLimit)
        .property("highAngularXLimit", &ConfigurableJoint::highAngularXLimit, &ConfigurableJoint::setHighAngularXLimit)
        .property("angularYLimit", &ConfigurableJoint::angularYLimit, &ConfigurableJoint::setAngularYLimit)
        .property("angularZLimit", &ConfigurableJoint::angularZLimit, &ConfigurableJoint::setAngularZLimit)
        .property("axis", &ConfigurableJoint::axis, &ConfigurableJoint::setAxis)
        .property("secondaryAxis", &ConfigurableJoint::secondaryAxis, &ConfigurableJoint::setSecondaryAxis)
        .property("targetPosition", &ConfigurableJoint::targetPosition, &ConfigurableJoint::setTargetPosition)
        .property("targetVelocity", &ConfigurableJoint::targetVelocity, &ConfigurableJoint::setTargetVelocity)
        .property("targetAngularVelocity", &ConfigurableJoint::targetAngularVelocity,
                  &ConfigurableJoint::setTargetAngularVelocity);
    // These indices must match those used by the drive getters and setters in the header, or a
    // name would reach another axis's drive.
    reflectDrive<0>(t, "xDrive");
    reflectDrive<1>(t, "yDrive");
    reflectDrive<2>(t, "zDrive");
    reflectDrive<3>(t, "angularXDrive");
    reflectDrive<4>(t, "angularYZDrive");
}

}  // namespace sw
