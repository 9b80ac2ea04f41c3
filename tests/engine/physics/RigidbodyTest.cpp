/*
 * Steps a small physics world and checks how rigid bodies move: falling, drag, frozen axes,
 * teleports, overflow, fast impacts and a resting stack. Each test builds its bodies in the
 * fixture's scene, advances time with run() or world.frame(), then reads positions and velocities
 * back. The tolerances suit steps of 0.02 s, so a change of step length can break them.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/ConstantForce.h"

namespace sw::test {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FreeFallMatchesGravityOverOneSecond) {
    Rigidbody& rb = box("Ball", {0, 100, 0});
    run(1.0f);
    const float g = 9.81f;
    // One step adds 9.81 × 0.02 = 0.196 m/s, so the 0.098 allowed here fails on a single step too
    // many or too few.
    EXPECT_NEAR(rb.velocity().y, -g, g * 0.01f);
    const float drop = 100.0f - rb.transform().position().y;
    // Fixed steps miss the exact 4.905 m by about g × dt / 2 = 0.098 m after one second, 2 % of
    // the drop.
    EXPECT_NEAR(drop, 0.5f * g, 0.5f * g * 0.03f);
    EXPECT_NEAR(rb.transform().position().x, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, GravityOffKinematicAndDragBehave) {
    Rigidbody& floating = box("Floating", {0, 10, 0});
    floating.setUseGravity(false);
    Rigidbody& kinematic = box("Kinematic", {5, 10, 0});
    kinematic.setKinematic(true);
    Rigidbody& dragged = box("Dragged", {10, 10, 0});
    dragged.setUseGravity(false);
    dragged.setDrag(2.0f);
    dragged.setVelocity({10, 0, 0});
    run(1.0f);
    EXPECT_NEAR(floating.transform().position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(kinematic.transform().position().y, 10.0f, 1e-6f);
    // v / (1 + drag × dt) per step: 10 × 1.04^-50 ≈ 1.41 m/s.
    EXPECT_NEAR(dragged.velocity().x, 10.0f * std::pow(1.04f, -50.0f), 0.05f);

    // Made dynamic again, the kinematic body falls from where its transform put it.
    kinematic.transform().setPosition({5, 20, 0});
    kinematic.setKinematic(false);
    run(0.5f);
    EXPECT_LT(kinematic.transform().position().y, 19.0f);
}

TEST_F(RigidbodyTest, CodeMovesTeleportDynamicBodies) {
    Rigidbody& rb = box("Crate", {0, 10, 0});
    // A wall between the old and the new place: a jump by code passes it.
    Object& wall = scene.createObject("Wall");
    // Spans x 1 to 2 and y 0 to 60, across the straight line from (0, 10) to (3, 50).
    wall.transform().setPosition({1.5f, 30, 0});
    wall.addComponent<BoxCollider>().setSize({1, 60, 10});
    rb.setVelocity({0, 0, 0});
    run(0.2f);
    rb.transform().setPosition({3, 50, 0});
    world.frame(kDt);
    EXPECT_NEAR(rb.transform().position().x, 3.0f, 1e-3f);
    EXPECT_GT(rb.transform().position().y, 49.0f);
}

TEST_F(RigidbodyTest, FrozenAxesStayPut) {
    Rigidbody& rb = box("Frozen", {0, 10, 0});
    rb.setConstraints(kFreezePositionY | kFreezeRotation);
    rb.setVelocity({1, 0, 0});
    run(1.0f);
    EXPECT_NEAR(rb.transform().position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(rb.transform().position().x, 1.0f, 0.05f);
}

TEST_F(RigidbodyTest, NonFiniteStateIsResetAndLogged) {
    Rigidbody& rb = box("Runaway", {0, 10, 0}, Vec3::one(), 1e-3f);
    auto& force = rb.gameObject().addComponent<ConstantForce>();
    run(0.2f);
    // The force fits a float, but divided by the 0.001 kg mass it gives 3e41, past the float limit
    // of about 3.4e38.
    force.setForce({3e38f, 0, 0});
    run(0.5f);
    const Vec3 p = rb.transform().position();
    EXPECT_TRUE(p.isFinite());
    EXPECT_TRUE(rb.velocity().isFinite());
    EXPECT_GT(physics().resetCount(), 0);
    EXPECT_TRUE(log.contains("became non-finite"));
}

TEST_F(RigidbodyTest, FastSmallBodyDoesNotTunnelThroughThinWall) {
    Object& wall = scene.createObject("Wall");
    wall.transform().setPosition({0, 0, 5});
    wall.addComponent<BoxCollider>().setSize({4, 4, 0.1f});
    Object& pellet = scene.createObject("Pellet");
    pellet.addComponent<SphereCollider>().setRadius(0.05f);
    auto& rb = pellet.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setMass(0.1f);
    // Covers 3 m per step: positions 0, 3 and 6 m skip the 0.1 m wall at 5 m, so testing overlap
    // only at step ends would miss it.
    rb.setVelocity({0, 0, 150});
    run(0.5f);
    EXPECT_LT(pellet.transform().position().z, 5.0f);
}

TEST_F(RigidbodyTest, BoxStackSettlesOnGround) {
    ground();
    std::vector<Rigidbody*> stack;
    // Boxes start 0.01 m apart and close up as they settle: the top one sinks from 4.54 to 4.5.
    for (int i = 0; i < 5; ++i) stack.push_back(&box("Box" + std::to_string(i), {0, 0.5f + 1.01f * static_cast<float>(i), 0}, Vec3::one(), 10));
    run(4.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(stack[static_cast<std::size_t>(i)]->transform().position().y, 0.5f + static_cast<float>(i), 0.06f) << i;
        EXPECT_NEAR(stack[static_cast<std::size_t>(i)]->transform().position().x, 0.0f, 0.05f) << i;
    }
}

}  // namespace
}  // namespace sw::test
