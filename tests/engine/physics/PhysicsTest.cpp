/*
 * Checks ray queries, a hook hung on a rope joint, a wheel's ground contact and the names under
 * which physics components are registered. The ray and hook tests build their bodies in the shared
 * fixture's scene and advance it with fixed 0.02 s frames, while the ray tests query it without
 * running a frame. The registry test uses no fixture: it fills a type registry of its own, and
 * makes a world only to write joint fields by name.
 */
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Reflection.h"

namespace sw::test {
namespace {

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, RayHitsPlaneAtTheExpectedPoint) {
    BoxCollider& floor = ground(0.0f);
    RaycastHit hit;
    // No frame has run since the ground was created and placed, so the query itself has to see the
    // new collider at its current pose.
    ASSERT_TRUE(Physics::raycast(scene, {1, 5, 2}, {0, -1, 0}, 100.0f, hit));
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_GT(hit.normal.y, 0.999f);
    EXPECT_EQ(hit.collider, &floor);
    // The ground has a collider but no Rigidbody, so a hit on it reports a null body.
    EXPECT_EQ(hit.rigidbody, nullptr);

    // A slanted ray of length 10 along (1, −1, 0) meets it at x = 6.
    ASSERT_TRUE(Physics::raycast(world, {1, 5, 2}, {1, -1, 0}, 10.0f, hit));
    EXPECT_NEAR(hit.point.x, 6.0f, 2e-3f);
    // The ray drops 5 m at 45°, so it travels 5·√2 ≈ 7.07 m. The direction passed in has length
    // √2, and a distance counted in multiples of it would come out as 5.
    EXPECT_NEAR(hit.distance, 5.0f * std::sqrt(2.0f), 2e-3f);

    // Too short, pointing away, or a zero direction: no hit.
    EXPECT_FALSE(Physics::raycast(scene, {1, 5, 2}, {0, -1, 0}, 4.0f, hit));
    EXPECT_FALSE(Physics::raycast(scene, {1, 5, 2}, {0, 1, 0}, 100.0f, hit));
    EXPECT_FALSE(Physics::raycast(scene, {1, 5, 2}, {0, 0, 0}, 100.0f, hit));
}

TEST_F(RaycastTest, RaySkipsTriggersAndFindsTheChildColliderOfABody) {
    ground(0.0f);
    Object& zone = scene.createObject("Zone");
    zone.transform().setPosition({0, 2, 0});
    auto& trigger = zone.addComponent<BoxCollider>();
    trigger.setTrigger(true);
    Rigidbody& rb = box("Crate", {0, 5, 0});
    rb.setKinematic(true);
    Object& lid = scene.createObject("Lid", &rb.gameObject());
    lid.transform().setLocalPosition({0, 1, 0});
    auto& lidBox = lid.addComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(scene, {0, 10, 0}, {0, -1, 0}, 100.0f, hit));
    EXPECT_EQ(hit.collider, &lidBox);
    // The lid has no Rigidbody of its own; the hit names the touched child collider together with
    // the body of its parent.
    EXPECT_EQ(hit.rigidbody, &rb);
    // The lid's centre is at 5 + 1 = 6 m and its box reaches 0.5 m higher, above the crate's own
    // top at 5.5 m, so the ray meets the lid first.
    EXPECT_NEAR(hit.point.y, 6.5f, 1e-3f);
    // Starts below the crate, whose underside is at 4.5 m, so that only the trigger lies between
    // the ray and the ground.
    ASSERT_TRUE(Physics::raycast(scene, {0, 3.5f, 0}, {0, -1, 0}, 100.0f, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);  // through the trigger
}

using HookTest = PhysicsTest;

// The crane's hook cycle: stowed kinematic on its rest point, released onto a rope joint with a
// small constant force, lowered by the winch, then stowed again by code.
TEST_F(HookTest, ReleaseLowerAndStowCycle) {
    Rigidbody& tip = box("ArrowToHook", {0, 12, 0}, {0.3f, 0.3f, 0.3f});
    tip.setKinematic(true);
    Rigidbody& hook = box("Hook", {0, 11, 0}, {0.5f, 0.5f, 0.5f}, 100.0f);
    hook.gameObject().setTag("Hook");
    hook.setKinematic(true);
    run(0.5f);
    EXPECT_NEAR(hook.transform().position().y, 11.0f, 1e-5f);

    // The second pass shows that a stowed hook can be released again with a new joint and force,
    // and that nothing of the first pass changes the heights.
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        hook.setKinematic(false);
        auto& joint = hook.gameObject().addComponent<ConfigurableJoint>();
        joint.setXMotion(ConfigurableJointMotion::Locked);
        joint.setYMotion(ConfigurableJointMotion::Limited);
        joint.setZMotion(ConfigurableJointMotion::Locked);
        joint.setAngularYMotion(ConfigurableJointMotion::Locked);
        joint.setConnectedBody(&tip);
        // The anchor is at 11.62 m when the joint takes effect, and the rope is measured from
        // there, not from the tip's centre at 12 m. That is why a limit of 0 leaves the hook at 11
        // m.
        joint.setAnchor({0, 0.62f, 0});
        hook.setDrag(2.0f);
        auto& force = hook.gameObject().addComponent<ConstantForce>();
        // Before the first winch step the limit is 0: the hook stays where it was released.
        run(0.5f);
        EXPECT_NEAR(hook.transform().position().y, 11.0f, 0.02f);
        // Pays out 0.02 m a frame, from 0.02 to 2.0 m over 100 frames, which is 1 m/s. The hook
        // should end at 11 − 2 = 9 m; a force of 0.01 N is negligible against its 100 kg.
        for (int i = 0; i < 100; ++i) {
            joint.setLinearLimit({0.02f * static_cast<float>(i + 1), 0, 0});
            force.setForce({0, 0.01f, 0});
            world.frame(kDt);
        }
        run(2.0f);
        EXPECT_NEAR(hook.transform().position().y, 9.0f, 0.05f);

        // The joint and force go before the hook is stowed, since the next pass adds its own; left
        // in place, the old ones would act alongside them.
        joint.destroy();
        force.destroy();
        hook.setKinematic(true);
        hook.transform().setPositionAndRotation({0, 11, 0}, Quat::identity());
        run(0.5f);
        EXPECT_NEAR(hook.transform().position().y, 11.0f, 1e-5f);
    }
}

TEST_F(HookTest, WheelRaysIgnoreAJointedTrailerUnderThem) {
    ground(0.0f);
    Object& truck = scene.createObject("Truck");
    truck.transform().setPosition({0, 1.0f, 0});
    truck.addComponent<BoxCollider>().setSize({2, 0.4f, 3});
    auto& rb = truck.addComponent<Rigidbody>();
    rb.setMass(800.0f);
    Object& w = scene.createObject("Wheel", &truck);
    w.transform().setLocalPosition({0, -0.2f, 0});
    auto& wheel = w.addComponent<WheelCollider>();
    wheel.radius = 0.4f;
    // A plate below the wheel that is jointed to the truck, as a carried load would be.
    Rigidbody& plate = box("Plate", {0, 0.35f, 0}, {3, 0.1f, 3}, 10.0f);
    // The plate's top is at 0.35 + 0.05 = 0.4 m, level with the bottom of the wheel (centre 0.8 m,
    // radius 0.4 m). It therefore lies between wheel and ground, and only the joint to the truck's
    // body tells the wheel to look past it.
    plate.gameObject().addComponent<FixedJoint>().setConnectedBody(&rb);
    run(0.2f);
    WheelHit hit;
    ASSERT_TRUE(wheel.getGroundHit(hit));
    EXPECT_EQ(hit.collider, scene.find("Ground")->getComponent<BoxCollider>());
}

TEST(PhysicsRegistry, ComponentsAndFieldsAreRegisteredUnderTheirSceneNames) {
    TypeRegistry types;
    registerPhysicsTypes(types);
    // Lists the names that must exist; a further registered field doesn't fail the test. A dotted
    // name such as linearLimit.limit is looked up whole, as one field.
    const std::vector<std::pair<const char*, std::vector<const char*>>> expected{
        {"Rigidbody", {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "centerOfMass", "constraints"}},
        {"BoxCollider", {"isTrigger", "center", "size"}},
        {"SphereCollider", {"isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
        {"WheelCollider", {"center", "radius", "suspensionDistance", "spring", "damper", "mass", "motorTorque",
                           "brakeTorque", "steerAngle"}},
        {"ConfigurableJoint", {"connectedBody", "anchor", "xMotion", "yMotion", "zMotion", "angularXMotion",
                               "linearLimit.limit", "linearLimit.bounciness", "autoConfigureConnectedAnchor"}},
        {"FixedJoint", {"connectedBody"}},
        {"ConstantForce", {"force", "relativeForce", "torque"}},
    };
    for (const auto& [type, fields] : expected) {
        const TypeInfo* info = types.find(type);
        // Has to be an assertion that ends the test, because info is dereferenced next.
        ASSERT_NE(info, nullptr) << type;
        EXPECT_TRUE(info->create) << type;
        for (const char* f : fields) EXPECT_NE(info->findField(f), nullptr) << type << "." << f;
    }
    EXPECT_FALSE(types.find("Collider")->create);  // abstract

    // A motion set by name, as a scene file spells it.
    Log log;
    log.setEcho(false);
    World world(log);
    Scene& scene = world.createScene("s");
    auto& joint = scene.createObject("J").addComponent<ConfigurableJoint>();
    std::string error;
    ASSERT_TRUE(writeField(types, joint, "yMotion", Value(std::string("Limited")), error)) << error;
    EXPECT_EQ(joint.yMotion(), ConfigurableJointMotion::Limited);
    // A name that is no motion value must be refused with false.
    EXPECT_FALSE(writeField(types, joint, "xMotion", Value(std::string("Loose")), error));
}

}  // namespace
}  // namespace sw::test
