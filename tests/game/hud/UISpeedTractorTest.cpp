/*
 * Checks how a speed becomes a needle angle, which instance the static ShowSpeed turns, and that
 * the values shared by the class can be reached by name. An instance registers itself when it
 * starts, so the tests run a frame after adding components. The end angles are shared by the whole
 * test program, so the test that changes them also restores them.
 */
#include <gtest/gtest.h>

#include "engine/scene/Reflection.h"
#include "game/hud/RegisterHud.h"
#include "game/hud/UISpeedTractor.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

TEST(UISpeedTractor, NeedleAngleFollowsTheSpeed) {
    struct Case { float speed; float angle; };
    // The angle runs linearly between the two ends: 14.5 is half of 29, so the needle stands at
    // 117.7 - 201 / 2 = 17.2. Speeds of 40 and -5 lie outside the range and stop at its ends.
    const Case cases[] = {{0.0f, 117.7f}, {14.5f, 17.2f}, {29.0f, -83.3f}, {40.0f, -83.3f}, {-5.0f, 117.7f}};
    for (const Case& c : cases) EXPECT_NEAR(UISpeedTractor::needleAngle(c.speed, 0, 29), c.angle, 1e-3f) << c.speed;
    EXPECT_NEAR(UISpeedTractor::needleAngle(3.0f, 5.0f, 5.0f), 117.7f, 1e-4f) << "an empty range reads as its low end";
}

TEST(UISpeedTractor, ShowSpeedTurnsTheLastStartedReadOut) {
    WorldFixture f;
    UISpeedTractor& first = f.scene.createObject("first").addComponent<UISpeedTractor>();
    // This frame starts first before second exists, which fixes the order in which they register.
    f.frames(1);
    UISpeedTractor& second = f.scene.createObject("second").addComponent<UISpeedTractor>();
    f.frames(1);
    UISpeedTractor::ShowSpeed(14.5f, 0, 29);
    EXPECT_NEAR(second.transform().eulerAngles().z, 17.2f, 1e-3f);
    EXPECT_NEAR(first.transform().eulerAngles().z, 0.0f, 1e-3f);

    second.gameObject().destroy();
    f.frames(1);
    UISpeedTractor::ShowSpeed(29.0f, 0, 29);  // the registered read-out is gone: nothing happens
    EXPECT_NEAR(first.transform().eulerAngles().z, 0.0f, 1e-3f);
}

// The class-wide values are data-model fields like any other: readable and settable by name through
// any instance, and what one instance sets, every instance and ShowSpeed see.
TEST(UISpeedTractor, ClassWideFieldsAreReadAndSetByName) {
    TypeRegistry types;
    registerHudTypes(types);
    const TypeInfo* type = types.find("UISpeedTractor");
    ASSERT_TRUE(type);
    WorldFixture f;
    UISpeedTractor& a = f.scene.createObject("a").addComponent<UISpeedTractor>();
    UISpeedTractor& b = f.scene.createObject("b").addComponent<UISpeedTractor>();
    f.frames(1);
    const FieldInfo* minSpeed = type->findField("minSpeed");
    const FieldInfo* maxSpeed = type->findField("maxSpeed");
    const FieldInfo* thisSpeed = type->findField("thisSpeed");
    ASSERT_TRUE(minSpeed && maxSpeed && thisSpeed);
    EXPECT_FLOAT_EQ(static_cast<float>(minSpeed->get(a).toDouble()), 117.7f);
    EXPECT_FLOAT_EQ(static_cast<float>(maxSpeed->get(b).toDouble()), -83.3f);
    EXPECT_EQ(thisSpeed->get(a).as<Component*>(), &b) << "the instance that started last";

    std::string error;
    ASSERT_TRUE(minSpeed->set(a, Value(90.0), error)) << error;
    ASSERT_TRUE(maxSpeed->set(a, Value(-90.0), error)) << error;
    // Here b started last, so a turn of a below can only come from this assignment.
    ASSERT_TRUE(thisSpeed->set(b, Value(static_cast<Component*>(&a)), error)) << error;
    EXPECT_FLOAT_EQ(static_cast<float>(minSpeed->get(b).toDouble()), 90.0f);
    UISpeedTractor::ShowSpeed(0.0f, 0, 29);
    EXPECT_NEAR(a.transform().eulerAngles().z, 90.0f, 1e-3f) << "ShowSpeed turns the read-out set by name";
    UISpeedTractor::ShowSpeed(29.0f, 0, 29);
    // The needle is set to -90 degrees, which reads back as 270.
    EXPECT_NEAR(a.transform().eulerAngles().z, 270.0f, 1e-3f);
    // Class-wide values outlive the test: put the shipped ones back.
    ASSERT_TRUE(minSpeed->set(a, Value(117.7), error));
    ASSERT_TRUE(maxSpeed->set(a, Value(-83.3), error));
}

}  // namespace
}  // namespace sw::test
