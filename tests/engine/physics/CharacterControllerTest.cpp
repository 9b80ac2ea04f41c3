#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"
#include "engine/physics/CharacterController.h"

namespace sw::test {
namespace {

class CharacterControllerTest : public PhysicsTest {
protected:
    CharacterController& walker(Vec3 feet) {
        Object& o = scene.createObject("Walker");
        o.transform().setPosition(feet);
        return o.addComponent<CharacterController>();
    }

    // A static box with its centre, size and a turn about x (degrees).
    Object& block(Vec3 centre, Vec3 size, float pitchDeg = 0.0f, bool trigger = false) {
        Object& o = scene.createObject("Block");
        o.transform().setPosition(centre);
        o.transform().setRotation(Quat::euler(pitchDeg, 0.0f, 0.0f));
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        box.setTrigger(trigger);
        return o;
    }

    // Moves the walker at a horizontal velocity with gravity for the given seconds at a frame rate.
    void walk(CharacterController& c, Vec3 velocity, float seconds, float fps) {
        const float dt = 1.0f / fps;
        float fall = 0.0f;
        const int frames = static_cast<int>(seconds * fps + 0.5f);
        for (int i = 0; i < frames; ++i) {
            fall = c.isGrounded() ? 0.0f : fall - 9.81f * dt;
            c.move(Vec3{velocity.x, fall, velocity.z} * dt);
            world.frame(dt);
        }
    }

    float z(const CharacterController& c) const { return c.transform().position().z; }
    float y(const CharacterController& c) const { return c.transform().position().y; }
};

TEST_F(CharacterControllerTest, StandsOnGroundAndFallsOntoIt) {
    ground();
    CharacterController& c = walker({0, 2, 0});
    walk(c, {}, 1.5f, 60.0f);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(y(c), 0.0f, 0.02f);
    walk(c, {}, 1.0f, 60.0f);
    EXPECT_NEAR(y(c), 0.0f, 0.02f);  // stays put, no creeping into the ground
}

TEST_F(CharacterControllerTest, NeverPassesThroughAWallAtAnyFrameRate) {
    // A running pace across a thin wall, a thick one, a kinematic body and a heavy dynamic one
    // (a machine), each at frame rates from 10 to 120 per second: at 10 fps one move is 0.8 m,
    // eight times the thin wall.
    struct Case {
        const char* what;
        float thickness;
        int body;  // 0 static, 1 kinematic, 2 dynamic
    };
    const Case cases[] = {{"thin static wall", 0.1f, 0}, {"thick static wall", 1.0f, 0},
                          {"kinematic body", 0.1f, 1}, {"machine body", 0.5f, 2}};
    ground(0.0f, {2000, 1, 2000});
    float x = -900.0f;
    for (const float fps : {10.0f, 24.0f, 30.0f, 60.0f, 90.0f, 120.0f}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + " at " + std::to_string(fps) + " fps");
            x += 30.0f;
            Object& wall = block({x, 1.5f, 5.0f + k.thickness * 0.5f}, {10, 3, k.thickness});
            if (k.body > 0) {
                auto& rb = wall.addComponent<Rigidbody>();
                rb.setMass(20000.0f);
                rb.setKinematic(k.body == 1);
            }
            CharacterController& c = walker({x, 0, 0});
            const float dt = 1.0f / fps;
            float fall = 0.0f;
            float furthest = -1.0f;
            for (int i = 0; i < static_cast<int>(2.0f * fps); ++i) {
                fall = c.isGrounded() ? 0.0f : fall - 9.81f * dt;
                c.move(Vec3{0, fall, 8.0f} * dt);
                world.frame(dt);
                furthest = std::max(furthest, z(c));
            }
            const float wallFront = wall.transform().position().z - k.thickness * 0.5f;
            EXPECT_LE(furthest, wallFront - c.radius + 0.005f);
            EXPECT_GT(furthest, wallFront - c.radius - 0.05f);  // it did reach the wall
        }
    }
}

TEST_F(CharacterControllerTest, SlidesAlongAWallMetAtAnAngle) {
    ground();
    block({0, 1.5f, 3.0f}, {20, 3, 0.2f});
    CharacterController& c = walker({0, 0, 0});
    walk(c, {2.0f, 0, 2.0f}, 3.0f, 60.0f);
    EXPECT_LT(z(c), 3.0f - 0.1f - c.radius + 0.01f);
    EXPECT_GT(c.transform().position().x, 5.0f);  // kept the sideways part of the motion
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToTheStepOffsetOnly) {
    const struct {
        float step;
        bool climbs;
    } cases[] = {{0.15f, true}, {0.3f, true}, {0.5f, false}, {1.0f, false}};
    ground();
    std::vector<CharacterController*> walkers;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float x = 20.0f * static_cast<float>(i) - 30.0f;
        block({x, cases[i].step * 0.5f, 6.0f}, {10, cases[i].step, 6});
        walkers.push_back(&walker({x, 0, 0}));
    }
    for (int f = 0; f < 60 * 3; ++f) {
        for (CharacterController* c : walkers) c->move(Vec3{0, c->isGrounded() ? -0.01f : -0.1f, 1.5f} / 60.0f);
        world.frame(1.0f / 60.0f);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].step);
        const CharacterController& c = *walkers[i];
        if (cases[i].climbs) {
            EXPECT_GT(z(c), 3.5f);
            EXPECT_NEAR(y(c), cases[i].step, 0.03f);
            EXPECT_TRUE(c.isGrounded());
        } else {
            EXPECT_LT(z(c), 3.0f - c.radius + 0.01f);
            EXPECT_NEAR(y(c), 0.0f, 0.03f);
        }
    }
}

TEST_F(CharacterControllerTest, WalksUpSlopesUpToTheSlopeLimit) {
    // A 20 m ramp rising along +z from z = 2: how high does 6 s of walking at 2 m/s take the feet?
    const struct {
        float angle;
        bool climbs;
    } cases[] = {{15.0f, true}, {35.0f, true}, {55.0f, false}, {70.0f, false}};
    ground();
    const float length = 20.0f;
    const float thickness = 0.4f;
    std::vector<CharacterController*> walkers;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float x = 20.0f * static_cast<float>(i) - 30.0f;
        const float a = cases[i].angle * kDegToRad;
        // The top face's lower edge rests on the ground at z = 2.
        const Vec3 topMid{x, std::sin(a) * length * 0.5f, 2.0f + std::cos(a) * length * 0.5f};
        const Vec3 inward{0, -std::cos(a) * thickness * 0.5f, std::sin(a) * thickness * 0.5f};
        block(topMid + inward, {10, thickness, length}, -cases[i].angle);
        walkers.push_back(&walker({x, 0, 0}));
    }
    std::vector<float> fall(walkers.size(), 0.0f);
    for (int f = 0; f < 60 * 6; ++f) {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            fall[i] = walkers[i]->isGrounded() ? 0.0f : fall[i] - 9.81f / 60.0f;
            walkers[i]->move(Vec3{0, fall[i], 2.0f} / 60.0f);
        }
        world.frame(1.0f / 60.0f);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].angle);
        const float h = y(*walkers[i]);
        if (cases[i].climbs) {
            EXPECT_GT(h, std::sin(cases[i].angle * kDegToRad) * 6.0f) << "walked up the ramp";
            EXPECT_TRUE(walkers[i]->isGrounded());
        } else {
            EXPECT_LT(h, walkers[i]->stepOffset + 0.1f) << "held at the foot of the ramp";
        }
    }
}

TEST_F(CharacterControllerTest, TriggersDoNotBlockAndBodiesMovingInPushItOut) {
    ground();
    block({0, 1, 2}, {4, 2, 1}, 0.0f, true);
    CharacterController& c = walker({0, 0, 0});
    walk(c, {0, 0, 2.0f}, 2.0f, 60.0f);
    EXPECT_GT(z(c), 3.5f);

    // A kinematic box moved by code into the standing walker pushes it aside, not through it.
    Rigidbody& pusher = box("Pusher", {0, 0.9f, z(c) - 2.0f}, {2, 1.8f, 1});
    pusher.setKinematic(true);
    for (int i = 0; i < 60; ++i) {
        pusher.transform().translate({0, 0, 0.05f}, Space::World);
        world.frame(1.0f / 60.0f);
        c.move({0, -0.01f, 0});
    }
    EXPECT_GT(z(c), pusher.transform().position().z + 0.5f + c.radius - 0.05f);
}

}  // namespace
}  // namespace sw::test
