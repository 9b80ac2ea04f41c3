// A small world for machine-part tests: objects built in code, keys fed between fixed-length frames.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace sw::test {

class MachineFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.1f;  // seconds per frame

    MachineFixture() { log.setEcho(false); }

    // A new object at a local position, under parent or at the scene root.
    Object& make(const std::string& name, Vec3 localPosition = {}, Object* parent = nullptr) {
        Object& o = scene.createObject(name, parent);
        o.transform().setLocalPosition(localPosition);
        return o;
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.frame(kDt);
    }
    void hold(KeyCode key) { world.input().keyEvent(key, true); }
    void release(KeyCode key) { world.input().keyEvent(key, false); }

    Log log;
    World world{log};
    Scene& scene = world.createScene("test");
};

inline void expectNearVec(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void expectSameRotation(Quat actual, Quat expected, float toleranceDeg = 1e-2f) {
    EXPECT_LT(angleBetween(actual, expected), toleranceDeg);
}

}  // namespace sw::test
