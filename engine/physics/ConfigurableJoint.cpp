#include "engine/physics/ConfigurableJoint.h"

#include "engine/scene/Reflection.h"

namespace sw {

void ConfigurableJoint::setAnchor(Vec3 local) {
    anchor_ = local;
    settingsChanged();
}

void ConfigurableJoint::setConnectedAnchor(Vec3 local) {
    connectedAnchor_ = local;
    if (!autoConfigure_) settingsChanged();
}

void ConfigurableJoint::setAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    settingsChanged();
}

void ConfigurableJoint::setLinear(int axis, ConfigurableJointMotion m) {
    linear_[static_cast<std::size_t>(axis)] = m;
    settingsChanged();
}

void ConfigurableJoint::setAngular(int axis, ConfigurableJointMotion m) {
    angular_[static_cast<std::size_t>(axis)] = m;
    settingsChanged();
}

void ConfigurableJoint::setLinearLimit(SoftJointLimit limit) {
    linearLimit_ = limit;
    ++limitRevision_;
}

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
        .property("angularZLimit", &ConfigurableJoint::angularZLimit, &ConfigurableJoint::setAngularZLimit);
}

}  // namespace sw
