/*
 * Checks rotations, stepping and blending against values worked out by hand. The rotation tests
 * pin the conventions: angles in degrees, turns about z, then x, then y, forward along +z, and
 * angles read back from 0 up to but not including 360. The tests share only a vector comparison
 * and no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"

namespace sw {
namespace {

void expectVec(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, SlewIconEulerHasSmallNegativeZ) {
    const Quat q = Quat::euler(0.0f, 0.0f, -0.9f);
    // A quaternion holds the half angle: sin(-0.45°) is about -0.00785, within the tolerance of
    // -0.0079.
    EXPECT_NEAR(q.z, -0.0079f, 5e-5f);
    EXPECT_NEAR(q.w, 1.0f, 1e-4f);
    EXPECT_NEAR(q.eulerAngles().z, 359.1f, 1e-3f);
}

TEST(Math, EulerAppliesZThenXThenY) {
    // z 90 turns x to y; x 90 then turns y to z; y 90 then turns z to x.
    const Quat q = Quat::euler(90.0f, 90.0f, 90.0f);
    // The order matters: turned about x, then y, then z, right would end up pointing back.
    expectVec(q * Vec3::right(), Vec3::right());
    expectVec(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectVec(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down());
    expectVec(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
}

TEST(Math, EulerReadsBackInZeroTo360) {
    struct Case { Vec3 in; Vec3 out; };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, -0.0001f, 0}, {0, 359.9999f, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 e = Quat::euler(c.in).eulerAngles();
        expectVec(e, c.out, 2e-3f);
        // The tolerance above would accept 360 for 359.9999, so the range is checked on its own.
        EXPECT_GE(e.y, 0.0f);
        EXPECT_LT(e.y, 360.0f);
    }
}

TEST(Math, EulerAtGimbalLockStillRoundTrips) {
    const Quat q = Quat::euler(90, 30, 0);
    // With x at 90 the y and z turns share an axis, and many angle triples give one rotation. The
    // rotations are compared, not the angles.
    const Quat back = Quat::euler(q.eulerAngles());
    EXPECT_LT(angleBetween(q, back), 0.05f);
}

TEST(Math, MoveTowardLandsExactlyOrStepsAlongTheLine) {
    EXPECT_EQ(moveToward(Vec3{0, 0, 0}, Vec3{0, 0, 1}, 2.0f), (Vec3{0, 0, 1}));
    // The distance is 5, so a step of 1 covers a fifth of each component: 3/5 and 4/5.
    expectVec(moveToward(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 1.0f), {0.6f, 0.8f, 0});
    EXPECT_EQ(moveToward(0.3f, 1.0f, 0.7f), 1.0f);
    EXPECT_FLOAT_EQ(moveToward(1.0f, 0.0f, 0.25f), 0.75f);
}

TEST(Math, LerpClampsItsParameter) {
    // Halfway is 1 + 0.89 × 0.5 = 1.445; parameters outside 0..1 give the nearer end.
    EXPECT_FLOAT_EQ(lerpClamped(1.0f, 1.89f, 0.5f), 1.445f);
    EXPECT_FLOAT_EQ(lerpClamped(1.0f, 1.89f, 2.0f), 1.89f);
    EXPECT_FLOAT_EQ(lerpClamped(1.0f, 1.89f, -1.0f), 1.0f);
}

TEST(Math, LookRotationPointsForwardAndKeepsUp) {
    const Quat q = Quat::lookRotation({1, 0, 0}, Vec3::up());
    expectVec(q * Vec3::forward(), {1, 0, 0});
    expectVec(q * Vec3::up(), {0, 1, 0});
    // A hint that is not perpendicular still gives an orthogonal frame.
    const Quat tilted = Quat::lookRotation({0, 1, 1}, Vec3::up());
    expectVec(tilted * Vec3::forward(), Vec3{0, 1, 1}.normalized());
    EXPECT_NEAR(dot(tilted * Vec3::up(), tilted * Vec3::forward()), 0.0f, 1e-5f);
}

TEST(Math, NlerpBlendsTheShortWay) {
    const Quat a = Quat::euler(0, 10, 0);
    const Quat b = Quat::euler(0, 350, 0);
    const Quat mid = nlerp(a, b, 0.5f);
    // 10 and 350 degrees lie 20 apart through zero. Blending the long way would end near 180.
    EXPECT_LT(angleBetween(mid, Quat::identity()), 1e-2f);
    EXPECT_EQ(nlerp(a, b, 5.0f), nlerp(a, b, 1.0f));
}

}  // namespace
}  // namespace sw
