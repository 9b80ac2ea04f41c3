#include <algorithm>
#include <cmath>
#include <numbers>

#include "PhysicsFixture.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/FixedJoint.h"

namespace sw::test {
namespace {

using JointTest = PhysicsTest;
using Motion = ConfigurableJointMotion;

// A rope joint as the crane's hook uses it: x and z locked, y limited, y rotation locked.
ConfigurableJoint& hang(Rigidbody& hook, Rigidbody& tip, Vec3 anchor) {
    auto& joint = hook.gameObject().addComponent<ConfigurableJoint>();
    joint.setXMotion(Motion::Locked);
    joint.setYMotion(Motion::Limited);
    joint.setZMotion(Motion::Locked);
    joint.setAngularYMotion(Motion::Locked);
    joint.setConnectedBody(&tip);
    joint.setAnchor(anchor);
    return joint;
}

TEST_F(JointTest, BodyHangsAtTheLimitBelowTheAnchorAndSwings) {
    Rigidbody& tip = box("Tip", {0, 10, 0}, {0.3f, 0.3f, 0.3f});
    tip.setKinematic(true);
    Rigidbody& hook = box("Hook", {0, 10, 0}, {0.4f, 0.4f, 0.4f}, 50.0f);
    // Anchored 0.5 m above its centre, as a hook hangs from its top.
    ConfigurableJoint& joint = hang(hook, tip, {0, 0.5f, 0});
    hook.gameObject().addComponent<ConstantForce>();
    world.frame(kDt);
    joint.setLinearLimit({2.0f, 0, 0});
    run(3.0f);
    // The connected anchor was placed where the anchor was when the joint took effect.
    const Vec3 ropeTop = tip.transform().transformPoint(joint.connectedAnchor());
    EXPECT_NEAR(ropeTop.y, 10.5f, 1e-4f);
    EXPECT_NEAR(hook.transform().position().y, ropeTop.y - 2.0f - 0.5f, 0.05f);
    EXPECT_NEAR(hook.transform().position().x, 0.0f, 0.01f);

    // Paying out the rope lowers it further.
    joint.setLinearLimit({3.0f, 0, 0});
    run(3.0f);
    EXPECT_NEAR(hook.transform().position().y, ropeTop.y - 3.0f - 0.5f, 0.05f);

    // Pushed sideways, it swings as a pendulum of the rope's length about the tip.
    hook.setVelocity({2, 0, 0});
    float minX = 0.0f;
    float maxX = 0.0f;
    float maxStretch = 0.0f;
    for (int i = 0; i < 200; ++i) {
        world.frame(kDt);
        const Vec3 p = hook.transform().position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        maxStretch = std::max(maxStretch, distance(hook.transform().transformPoint({0, 0.5f, 0}), ropeTop));
    }
    EXPECT_GT(maxX, 0.8f);
    EXPECT_LT(minX, -0.8f);
    EXPECT_LT(maxStretch, 3.1f);
}

TEST_F(JointTest, ConnectedBodySetAfterAddingTakesEffectAndClearingFreesTheBody) {
    Rigidbody& tip = box("Tip", {0, 10, 0});
    tip.setKinematic(true);
    Rigidbody& load = box("Load", {0, 8, 0});
    run(0.5f);  // let it fall and sleep-free state settle before the joint comes
    load.transform().setPosition({0, 8, 0});
    load.setVelocity({});
    auto& joint = load.gameObject().addComponent<ConfigurableJoint>();
    joint.setXMotion(Motion::Locked);
    joint.setYMotion(Motion::Locked);
    joint.setZMotion(Motion::Locked);
    joint.setConnectedBody(&tip);
    run(1.0f);
    EXPECT_NEAR(load.transform().position().y, 8.0f, 0.02f);
    joint.setConnectedBody(nullptr);
    run(0.5f);
    EXPECT_LT(load.transform().position().y, 7.0f);
}

TEST_F(JointTest, FixedJointedBodyFollowsItsCarrier) {
    Rigidbody& carrier = box("Hook", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 10.0f);
    carrier.setKinematic(true);
    Rigidbody& cargo = box("Cargo", {0, 4, 0}, {1, 1, 1}, 30.0f);
    cargo.gameObject().addComponent<FixedJoint>().setConnectedBody(&carrier);
    for (int i = 0; i < 150; ++i) {
        carrier.transform().translate({0.03f, 0.01f, 0}, Space::World);
        carrier.transform().rotate({0, 0.5f, 0}, Space::World);
        world.frame(kDt);
    }
    const Vec3 expected = carrier.transform().transformPoint({0, -1, 0});
    EXPECT_LT(distance(cargo.transform().position(), expected), 0.05f);
    EXPECT_GT(dot(cargo.transform().forward(), carrier.transform().forward()), 0.999f);

    // Released, it falls.
    cargo.gameObject().getComponent<FixedJoint>()->destroy();
    world.frame(kDt);
    const float y = cargo.transform().position().y;
    run(0.5f);
    EXPECT_LT(cargo.transform().position().y, y - 0.5f);
}

TEST_F(JointTest, HeavyHookOnLightBoomWithCargoStaysStable) {
    Rigidbody& mast = box("Mast", {0, 10, 0}, {0.5f, 0.5f, 0.5f});
    mast.setKinematic(true);
    Rigidbody& boom = box("Boom", {2, 10, 0}, {3, 0.3f, 0.3f}, 50.0f);
    boom.gameObject().addComponent<FixedJoint>().setConnectedBody(&mast);
    Rigidbody& hook = box("Hook", {3.5f, 9.5f, 0}, {0.4f, 0.4f, 0.4f}, 800.0f);
    ConfigurableJoint& rope = hang(hook, boom, {0, 0.2f, 0});
    rope.setLinearLimit({3.0f, 0, 0});
    Rigidbody& cargo = box("Cargo", {3.5f, 9.0f, 0}, {0.6f, 0.6f, 0.6f}, 2000.0f);
    cargo.gameObject().addComponent<FixedJoint>().setConnectedBody(&hook);
    run(6.0f);
    EXPECT_EQ(physics().resetCount(), 0);
    EXPECT_LT(distance(boom.transform().position(), {2, 10, 0}), 0.15f);
    EXPECT_NEAR(hook.transform().position().y, 9.5f - 3.0f, 0.1f);
    EXPECT_LT(hook.velocity().length(), 0.5f);
    EXPECT_NEAR(cargo.transform().position().y, hook.transform().position().y - 0.5f, 0.1f);
}

}  // namespace
}  // namespace sw::test

namespace sw::test {
namespace {

// A hook left hanging until it sleeps follows the kinematic boom tip when code moves it (the crane
// slewing), and a crate resting on a platform rides up with it.
TEST_F(JointTest, SleepersFollowAKinematicBodyMovedByCode) {
    Rigidbody& tip = box("Tip", {0, 10, 0}, {0.3f, 0.3f, 0.3f});
    tip.setKinematic(true);
    Rigidbody& hook = box("Hook", {0, 10, 0}, {0.4f, 0.4f, 0.4f}, 50.0f);
    hang(hook, tip, {0, 0.5f, 0}).setLinearLimit({2.0f, 0, 0});
    Rigidbody& platform = box("Platform", {20, 0.5f, 0}, {4, 1, 4});
    platform.setKinematic(true);
    Rigidbody& crate = box("Crate", {20, 1.5f, 0});
    run(4.0f);
    ASSERT_TRUE(hook.isSleeping());
    for (int i = 0; i < 100; ++i) {
        tip.transform().setPosition(tip.transform().position() + Vec3{0.04f, 0, 0});
        platform.transform().setPosition(platform.transform().position() + Vec3{0, 0.01f, 0});
        world.frame(kDt);
    }
    run(3.0f);
    EXPECT_NEAR(hook.transform().position().x, 4.0f, 0.5f) << "the hook swings under the moved tip";
    EXPECT_NEAR(crate.transform().position().y, 2.5f, 0.02f) << "the crate rode up with the platform";
}

}  // namespace
}  // namespace sw::test

namespace sw::test {
namespace {

// A slider whose joint x axis is the object's z (axis (0, 0, 1), secondary axis y): it moves only
// along world z, and a spring drive pulls it to targetPosition along that axis and holds it there.
TEST_F(JointTest, AxisTurnsTheJointFrameAndDrivesPullToTheirTarget) {
    Rigidbody& base = box("Base", {0, 5, 0}, {0.3f, 0.3f, 0.3f});
    base.setKinematic(true);
    Rigidbody& slider = box("Slider", {0, 5, 0}, {0.4f, 0.4f, 0.4f}, 10.0f);
    slider.setUseGravity(false);
    auto& joint = slider.gameObject().addComponent<ConfigurableJoint>();
    joint.setAxis({0, 0, 1});
    joint.setSecondaryAxis({0, 1, 0});
    joint.setXMotion(Motion::Free);
    joint.setYMotion(Motion::Locked);
    joint.setZMotion(Motion::Locked);
    for (auto set : {&ConfigurableJoint::setAngularXMotion, &ConfigurableJoint::setAngularYMotion,
                     &ConfigurableJoint::setAngularZMotion})
        (joint.*set)(Motion::Locked);
    joint.setConnectedBody(&base);
    world.frame(kDt);
    slider.setVelocity({1.0f, 1.0f, 2.0f});
    run(0.5f);
    const Vec3 p = slider.transform().position();
    EXPECT_NEAR(p.x, 0.0f, 0.01f) << "the joint's y and z are world y and x: locked";
    EXPECT_NEAR(p.y, 5.0f, 0.01f);
    EXPECT_NEAR(p.z, 1.0f, 0.05f) << "free along the joint's x, world z";

    joint.setXDrive({400.0f, 80.0f, 3.4e38f});
    joint.setTargetPosition({-0.5f, 0, 0});
    run(4.0f);
    EXPECT_NEAR(slider.transform().position().z, -0.5f, 0.02f) << "pulled to the target";
    EXPECT_LT(slider.velocity().length(), 0.02f);

    // A target speed with a damper drives it along at that speed.
    joint.setXDrive({0.0f, 2000.0f, 3.4e38f});
    joint.setTargetVelocity({1.5f, 0, 0});
    run(1.0f);
    EXPECT_NEAR(slider.velocity().z, 1.5f, 0.05f);

    // Freed about its x axis, an angular drive turns it about world z at the target speed.
    joint.setTargetVelocity({});
    joint.setAngularXMotion(Motion::Free);
    joint.setAngularXDrive({0.0f, 500.0f, 3.4e38f});
    joint.setTargetAngularVelocity({90.0f, 0, 0});
    run(1.0f);
    EXPECT_NEAR(slider.angularVelocity().z, 90.0f * std::numbers::pi_v<float> / 180.0f, 0.05f);
}

// A hitch limited about x and z, as a trailer's, and free about y or limited to 80°: spun about y,
// the jointed body turns on round (free) or stops at its limit (limited), keeps its pin and stays
// level (the angles stay defined near and beyond ±90°).
TEST_F(JointTest, HitchAboutYTurnsRightRoundOrStopsAtItsLimit) {
    struct Case {
        const char* name;
        Motion yMotion;
        float yLimitDeg;
    };
    const Case cases[] = {{"free about y", Motion::Free, 0.0f}, {"limited to 80 degrees about y", Motion::Limited, 80.0f}};
    constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& tractor = box(std::string("Tractor ") + c.name, {0, 5, 0}, {2.0f, 0.5f, 2.0f});
        tractor.setKinematic(true);
        // Pinned at its centre, so gravity leaves it no turning moment.
        Rigidbody& trailer = box(std::string("Trailer ") + c.name, {0, 5.5f, 0}, {1.0f, 0.3f, 6.0f}, 400.0f);
        auto& joint = trailer.gameObject().addComponent<ConfigurableJoint>();
        joint.setXMotion(Motion::Locked);
        joint.setYMotion(Motion::Locked);
        joint.setZMotion(Motion::Locked);
        joint.setAngularXMotion(Motion::Limited);
        joint.setLowAngularXLimit(-10.0f);
        joint.setHighAngularXLimit(10.0f);
        joint.setAngularYMotion(c.yMotion);
        joint.setAngularYLimit(c.yLimitDeg);
        joint.setAngularZMotion(Motion::Limited);
        joint.setAngularZLimit(8.0f);
        joint.setConnectedBody(&tractor);
        world.frame(kDt);
        const Vec3 pin = trailer.transform().position();
        trailer.setAngularVelocity({0, 2.0f, 0});
        float minUp = 1.0f;
        float maxDrift = 0.0f;
        float turned = 0.0f;
        float maxYawDeg = 0.0f;
        for (int i = 0; i < 200; ++i) {
            world.frame(kDt);
            minUp = std::min(minUp, trailer.transform().up().y);
            maxDrift = std::max(maxDrift, distance(trailer.transform().position(), pin));
            turned += trailer.angularVelocity().y * kDt;
            const float cosYaw = std::clamp(dot(trailer.transform().forward(), tractor.transform().forward()), -1.0f, 1.0f);
            maxYawDeg = std::max(maxYawDeg, std::acos(cosYaw) * kDeg);
        }
        if (c.yMotion == Motion::Free) {
            EXPECT_GT(turned, 2.0f * std::numbers::pi_v<float>) << "it turned more than once round, rad";
        } else {
            EXPECT_GT(maxYawDeg, c.yLimitDeg - 5.0f) << "it swung out to its limit";
            EXPECT_LT(maxYawDeg, c.yLimitDeg + 2.0f) << "it stopped there";
        }
        EXPECT_GT(minUp, 0.999f) << "it stayed level";
        EXPECT_LT(maxDrift, 0.01f) << "it kept its pin, m";
        tractor.gameObject().setActive(false);
        trailer.gameObject().setActive(false);
    }
}

}  // namespace
}  // namespace sw::test
