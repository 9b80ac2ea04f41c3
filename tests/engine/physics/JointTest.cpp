#include <algorithm>
#include <cmath>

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

// A hook left hanging until it sleeps, and a crate resting asleep on a platform, follow their
// kinematic carriers when code moves them (the crane slewing its boom, a lift rising).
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
    ASSERT_TRUE(crate.isSleeping());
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
