// The ray query's exact box test, and wheel-length rays over a wide ground far from the origin.
#include <cmath>
#include <random>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayCast.h"

namespace sw::test {
namespace {

using physics_internal::rayEntersBox;

// A box of half extents (1, 0.5, 2) m, its margin inside it.
struct BoxCase {
    const char* name;
    btVector3 scale;       // the shape's scaling
    btQuaternion rotation;  // the box's pose
    btVector3 from, to;
    bool hit;
    btScalar fraction;  // where it enters, along from → to
    btVector3 normal;   // world normal of the face it enters
};

TEST(RayEntersBox, FindsTheFaceItEntersWithinTheRay) {
    const btQuaternion none = btQuaternion::getIdentity();
    const btQuaternion yaw90(btVector3(0, 1, 0), SIMD_HALF_PI);
    const btQuaternion roll45(btVector3(0, 0, 1), SIMD_PI / 4);
    const BoxCase cases[] = {
        {"straight down onto the top", {1, 1, 1}, none, {0.5f, 3, 1}, {0.5f, -3, 1}, true, 2.5f / 6.0f, {0, 1, 0}},
        {"along x onto the side", {1, 1, 1}, none, {-5, 0, 0}, {5, 0, 0}, true, 0.4f, {-1, 0, 0}},
        {"turned a quarter about y: the long side faces x", {1, 1, 1}, yaw90, {-5, 0, 0}, {5, 0, 0}, true, 0.3f, {-1, 0, 0}},
        {"rolled 45° about z: down onto the edge's face", {1, 1, 1}, roll45, {0.2f, 5, 0}, {0.2f, -5, 0}, true,
         (5 - (0.5f * std::sqrt(2.0f) + 0.2f)) / 10, {-std::sqrt(0.5f), std::sqrt(0.5f), 0}},
        {"scaled 3 × in y", {1, 3, 1}, none, {0, 5, 0}, {0, -5, 0}, true, 0.35f, {0, 1, 0}},
        {"stops short of the box", {1, 1, 1}, none, {0, 3, 0}, {0, 1, 0}, false, 0, {}},
        {"points away", {1, 1, 1}, none, {0, 3, 0}, {0, 6, 0}, false, 0, {}},
        {"passes beside", {1, 1, 1}, none, {1.2f, 3, 0}, {1.2f, -3, 0}, false, 0, {}},
        {"starts inside (left to the library)", {1, 1, 1}, none, {0, 0, 0}, {0, -3, 0}, false, 0, {}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        btBoxShape box(btVector3(1, 0.5, 2));
        box.setMargin(0.04f);
        box.setLocalScaling(c.scale);
        const btTransform pose(c.rotation, btVector3(0, 0, 0));
        btScalar fraction = -1;
        btVector3 normal(0, 0, 0);
        ASSERT_EQ(rayEntersBox(box, pose, c.from, c.to, fraction, normal), c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(fraction, c.fraction, 1e-5f);
        EXPECT_NEAR(normal.distance(c.normal), 0.0f, 1e-5f);
    }
}

// Wheel-length rays (1.5 m down from 0.5–1.2 m above the top) over a 1.5 km ground, at points
// scattered round circles about its centre: every ray finds the top face, where it is, facing up.
TEST_F(PhysicsTest, RaysFindAWideGroundFarFromItsCentre) {
    ground(0.0f, {1500.0f, 1.0f, 1500.0f});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> around(-5.0f, 5.0f), height(0.5f, 1.2f), angle(0.0f, 6.2831853f);
    for (float radius : {0.0f, 250.0f, 700.0f}) {
        SCOPED_TRACE(radius);
        int misses = 0;
        int flipped = 0;  // normals not pointing up
        float worst = 0.0f;
        for (int i = 0; i < 2000; ++i) {
            const float a = angle(rng);
            const Vec3 from{radius * std::cos(a) + around(rng), height(rng), radius * std::sin(a) + around(rng)};
            RaycastHit hit;
            if (!Physics::raycast(scene, from, {0, -1, 0}, 1.5f, hit)) {
                ++misses;
                continue;
            }
            worst = std::max(worst, std::fabs(hit.point.y));
            if (hit.normal.y < 0.9999f) ++flipped;
        }
        EXPECT_EQ(misses, 0);
        EXPECT_EQ(flipped, 0);
        EXPECT_LT(worst, 1e-4f) << "m off the top face";
    }
}

}  // namespace
}  // namespace sw::test
