#include "PhysicsFixture.h"

namespace sw::test {
namespace {

using ContactTest = PhysicsTest;

struct TriggerZone {
    Object* object;
    ContactRecorder* recorder;
};

TriggerZone makeTrigger(Scene& scene, Vec3 position, Vec3 size) {
    Object& o = scene.createObject("Zone");
    o.setTag("Zone");
    o.transform().setPosition(position);
    auto& box = o.addComponent<BoxCollider>();
    box.setSize(size);
    box.setTrigger(true);
    return {&o, &o.addComponent<ContactRecorder>()};
}

TEST_F(ContactTest, BoxPassingThroughTriggerEntersStaysAndExitsOnce) {
    TriggerZone zone = makeTrigger(scene, {0, 0, 0}, {2, 2, 2});
    Rigidbody& rb = box("Crate", {-5, 0, 0});
    rb.gameObject().setTag("kaya");
    rb.setUseGravity(false);
    rb.setVelocity({5, 0, 0});
    auto& crate = rb.gameObject().addComponent<ContactRecorder>();
    run(2.0f);
    EXPECT_GT(rb.transform().position().x, 4.0f);
    EXPECT_EQ(zone.recorder->triggerEnter, 1);
    EXPECT_EQ(zone.recorder->triggerExit, 1);
    // Overlapping for about (2 + 1) m at 5 m/s: some 30 steps of presence.
    EXPECT_GT(zone.recorder->triggerStay, 20);
    EXPECT_LT(zone.recorder->triggerStay, 40);
    EXPECT_EQ(crate.triggerEnter, 1);
    EXPECT_EQ(crate.triggerExit, 1);
    ASSERT_NE(zone.recorder->lastOther, nullptr);
    EXPECT_TRUE(zone.recorder->lastOther->compareTag("kaya"));
    EXPECT_EQ(zone.recorder->collisionEnter, 0);  // a trigger pushes nothing and reports no collision
}

TEST_F(ContactTest, ListenersAddedWhileAPairLastsHearItFromThenOn) {
    // Nothing listens at first, so the pair's events are not queued; a listener added later, on the
    // trigger's object or on the object of the body a child collider belongs to, is heard at once.
    Object& zone = scene.createObject("Zone");
    auto& zoneBox = zone.addComponent<BoxCollider>();
    zoneBox.setSize({4, 4, 4});
    zoneBox.setTrigger(true);
    Object& crate = scene.createObject("Crate");
    crate.addComponent<Rigidbody>().setUseGravity(false);
    Object& part = scene.createObject("Part", &crate);
    part.addComponent<BoxCollider>();
    run(0.2f);
    auto& zoneEars = zone.addComponent<ContactRecorder>();
    run(0.2f);
    EXPECT_GE(zoneEars.triggerStay, 9);
    auto& crateEars = crate.addComponent<ContactRecorder>();
    run(0.2f);
    EXPECT_GE(crateEars.triggerStay, 9) << "the body's object hears its child collider's pairs";
    // A listener replaced by another (the same number of components) is noticed too.
    zoneEars.destroy();
    world.frame(kDt);
    auto& late = zone.addComponent<ContactRecorder>();
    crate.transform().setPosition({20, 0, 0});
    run(0.1f);
    EXPECT_EQ(late.triggerExit, 1);
    EXPECT_EQ(crateEars.triggerExit, 1);
}

TEST_F(ContactTest, KinematicBodyMovedByCodeReportsInStaticTrigger) {
    TriggerZone zone = makeTrigger(scene, {0, 0, 0}, {2, 2, 2});
    Rigidbody& rb = box("Truck", {-5, 0, 0});
    rb.setKinematic(true);
    for (int i = 0; i < 100; ++i) {
        rb.transform().translate({0.1f, 0, 0}, Space::World);
        world.frame(kDt);
    }
    EXPECT_EQ(zone.recorder->triggerEnter, 1);
    EXPECT_EQ(zone.recorder->triggerExit, 1);
    EXPECT_GT(zone.recorder->triggerStay, 10);
}

TEST_F(ContactTest, CollidersFollowMovesOfObjectsAboveThemByCode) {
    // Each collider sits two levels below the object that code moves, under a plain middle object.
    const auto nest = [this](const char* name, Vec3 at) -> Object& {
        Object& top = scene.createObject(name);
        top.transform().setPosition(at);
        Object& middle = scene.createObject("Middle", &top);
        return scene.createObject("Collider", &middle);
    };
    Object& zoneObject = nest("ZoneCarrier", {-10, 0, 0});
    auto& zone = zoneObject.addComponent<BoxCollider>();
    zone.setSize({2, 2, 2});
    zone.setTrigger(true);
    auto& zoneRecorder = zoneObject.addComponent<ContactRecorder>();
    Object& wallObject = nest("WallCarrier", {0, 0, -10});
    wallObject.addComponent<BoxCollider>().setSize({4, 4, 1});

    Rigidbody& crate = box("Crate", {0, 0, 0});
    crate.setUseGravity(false);
    run(3.0f);  // long enough for the crate to fall asleep
    ASSERT_TRUE(crate.isSleeping());

    scene.find("ZoneCarrier")->transform().setPosition({0, 0, 0});
    run(0.1f);
    EXPECT_EQ(zoneRecorder.triggerEnter, 1) << "the moved trigger found the sleeping crate";

    scene.find("WallCarrier")->transform().setPosition({0, 0, 4});
    crate.setVelocity({0, 0, 3});
    run(2.0f);
    EXPECT_LT(crate.transform().position().z, 3.6f) << "the moved wall stopped the crate";
}

TEST_F(ContactTest, ARestingContactLastsThroughSleepAndWaking) {
    ground();
    Rigidbody& crate = box("Crate", {0, 0.6f, 0});
    auto& recorder = crate.gameObject().addComponent<ContactRecorder>();
    run(3.0f);
    ASSERT_TRUE(crate.isSleeping());
    ASSERT_EQ(recorder.collisionEnter, 1);
    // Woken in place, nudged along the ground, asleep again, then lifted off.
    crate.wakeUp();
    run(0.2f);
    crate.setVelocity({0.5f, 0, 0});
    run(3.0f);
    ASSERT_TRUE(crate.isSleeping());
    EXPECT_EQ(recorder.collisionEnter, 1);
    EXPECT_EQ(recorder.collisionExit, 0);
    crate.setVelocity({0, 4, 0});
    run(0.2f);
    EXPECT_EQ(recorder.collisionExit, 1);
}

TEST_F(ContactTest, ABodyOnAStillKinematicPlatformSleepsAndWakesWhenItMoves) {
    Rigidbody& platform = box("Platform", {0, 0, 0}, {6, 1, 6}, 100.0f);
    platform.setKinematic(true);
    Rigidbody& crate = box("Crate", {0, 1.05f, 0});
    run(6.0f);  // the platform sleeps after 2 s still, the crate 2 s after that
    EXPECT_TRUE(crate.isSleeping()) << "nothing moves: the crate sleeps";
    platform.transform().translate({0, 0.5f, 0});
    run(0.1f);
    EXPECT_FALSE(crate.isSleeping()) << "the platform moved by code wakes it";
    EXPECT_GT(crate.transform().position().y, 1.4f);
}

TEST_F(ContactTest, LeavingByRemovalGivesOneExit) {
    // Each way of leaving a zone while inside it, side by side, 50 m apart.
    enum class Leave { DisableCollider, DeactivateObject, DestroyObject, DisableBody, Count };
    struct Case {
        TriggerZone zone;
        Object* piece;
    };
    std::vector<Case> cases;
    for (int i = 0; i < static_cast<int>(Leave::Count); ++i) {
        const Vec3 at{50.0f * static_cast<float>(i), 0, 0};
        TriggerZone zone = makeTrigger(scene, at, {4, 4, 4});
        Rigidbody& rb = box("Piece", at);
        rb.setUseGravity(false);
        cases.push_back({zone, &rb.gameObject()});
    }
    run(0.2f);
    for (const Case& c : cases) ASSERT_EQ(c.zone.recorder->triggerEnter, 1);
    cases[0].piece->getComponent<BoxCollider>()->setEnabled(false);
    cases[1].piece->setActive(false);
    cases[2].piece->destroy();
    cases[3].piece->getComponent<Rigidbody>()->setEnabled(false);  // left static: static pairs do not report
    run(0.5f);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].zone.recorder->triggerExit, 1);
        EXPECT_EQ(cases[i].zone.recorder->triggerEnter, 1);
    }
}

TEST_F(ContactTest, BodyMadeKinematicInsideTriggerStaysReported) {
    TriggerZone zone = makeTrigger(scene, {0, 0, 0}, {4, 4, 4});
    Rigidbody& rb = box("Vehicle", {0, 0, 0});
    rb.setUseGravity(false);
    run(0.2f);
    rb.setKinematic(true);
    const int stays = zone.recorder->triggerStay;
    run(0.5f);
    EXPECT_EQ(zone.recorder->triggerEnter, 1);
    EXPECT_EQ(zone.recorder->triggerExit, 0);
    EXPECT_GT(zone.recorder->triggerStay, stays + 20);
}

TEST_F(ContactTest, CollisionEnterFiresOncePerContactStart) {
    BoxCollider& floor = ground();
    floor.gameObject().setTag("Floor");
    Rigidbody& rb = box("Crate", {0, 2, 0}, Vec3::one(), 5.0f);
    rb.gameObject().setTag("Player");
    auto& crate = rb.gameObject().addComponent<ContactRecorder>();
    auto& ground = floor.gameObject().addComponent<ContactRecorder>();
    run(2.0f);
    EXPECT_EQ(crate.collisionEnter, 1);
    EXPECT_EQ(ground.collisionEnter, 1);
    EXPECT_EQ(crate.collisionExit, 0);
    ASSERT_NE(crate.lastCollision.collider, nullptr);
    EXPECT_EQ(crate.lastCollision.gameObject, &floor.gameObject());
    EXPECT_EQ(ground.lastCollision.gameObject, &rb.gameObject());
    EXPECT_TRUE(ground.lastCollision.collider->compareTag("Player"));
    EXPECT_GE(crate.lastCollision.contactCount, 1);
    // Hit at about sqrt(2 g × 1.5) m/s.
    EXPECT_GT(crate.lastCollision.relativeVelocity.length(), 4.0f);
    EXPECT_GT(crate.lastCollision.contacts[0].normal.y, 0.9f);  // points from the floor to the crate

    // Lifted by code it leaves; falling again starts a second contact.
    rb.transform().setPosition({0, 3, 0});
    run(2.0f);
    EXPECT_EQ(crate.collisionExit, 1);
    EXPECT_EQ(crate.collisionEnter, 2);

    // Made kinematic on the floor, the contact ends (kinematic and static bodies do not collide).
    rb.setKinematic(true);
    run(0.1f);
    EXPECT_EQ(crate.collisionExit, 2);
    EXPECT_EQ(ground.collisionExit, 2);
}

TEST_F(ContactTest, ColliderOnChildObjectReportsToBodyObject) {
    TriggerZone zone = makeTrigger(scene, {0, 0, 0}, {2, 2, 2});
    Object& root = scene.createObject("Vehicle");
    root.transform().setPosition({-6, 0, 0});
    auto& rb = root.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    auto& onBody = root.addComponent<ContactRecorder>();
    Object& part = scene.createObject("Bumper", &root);
    part.transform().setLocalPosition({2, 0, 0});
    part.setTag("Front");
    part.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    rb.setVelocity({4, 0, 0});
    run(0.8f);
    // Only the bumper, 2 m ahead of the body, has reached the zone.
    EXPECT_EQ(zone.recorder->triggerEnter, 1);
    ASSERT_NE(zone.recorder->lastOther, nullptr);
    EXPECT_TRUE(zone.recorder->lastOther->compareTag("Front"));
    EXPECT_EQ(zone.recorder->lastOther->attachedRigidbody(), &rb);
    EXPECT_EQ(onBody.triggerEnter, 1);
}

// Like a delivery zone: freezes each tagged piece that enters by disabling its collider and making
// its body kinematic, from inside the callback.
class FreezeZone : public Component {
    SW_COMPONENT(FreezeZone)
public:
    void OnTriggerEnter(Collider& other) override {
        if (!other.compareTag("kaya")) return;
        ++counted;
        other.setEnabled(false);
        if (Rigidbody* rb = other.attachedRigidbody()) rb->setKinematic(true);
    }
    void OnTriggerExit(Collider&) override { ++exits; }
    int counted = 0;
    int exits = 0;
};

TEST_F(ContactTest, CallbackThatDisablesTheEnteringColliderCountsItOnce) {
    Object& zone = scene.createObject("Zone");
    auto& volume = zone.addComponent<BoxCollider>();
    volume.setSize({3, 3, 3});
    volume.setTrigger(true);
    auto& freeze = zone.addComponent<FreezeZone>();
    std::vector<Rigidbody*> pieces;
    for (int i = 0; i < 3; ++i) {
        Rigidbody& rb = box("Piece", {static_cast<float>(i) - 1.0f, 4.0f + static_cast<float>(i), 0}, {0.5f, 0.5f, 0.5f});
        rb.gameObject().setTag("kaya");
        pieces.push_back(&rb);
    }
    run(3.0f);
    EXPECT_EQ(freeze.counted, 3);
    EXPECT_EQ(freeze.exits, 3);  // each disabled collider left at once
    for (Rigidbody* rb : pieces) {
        EXPECT_TRUE(rb->isKinematic());
        EXPECT_GT(rb->transform().position().y, -1.5f);  // frozen where it entered, inside the zone
        EXPECT_LT(rb->transform().position().y, 2.0f);
    }
}

TEST_F(ContactTest, HookEnteringCargoTriggerIsSeenByTheCargo) {
    ground();
    // Cargo: a dynamic body with a solid box and a larger trigger volume on a child object.
    Rigidbody& cargo = box("Cargo", {0, 0.5f, 0}, Vec3::one(), 200.0f);
    Object& reach = scene.createObject("Reach", &cargo.gameObject());
    auto& volume = reach.addComponent<BoxCollider>();
    volume.setSize({2, 3, 2});
    volume.setTrigger(true);
    auto& onCargo = cargo.gameObject().addComponent<ContactRecorder>();
    Rigidbody& hook = box("HookBlock", {0, 6, 0}, {0.4f, 0.4f, 0.4f}, 50.0f);
    hook.gameObject().setTag("Hook");
    hook.setKinematic(true);
    run(0.5f);
    const int before = onCargo.triggerEnter;  // the volume touches the ground, which reports too
    for (int i = 0; i < 80; ++i) {  // down to 1.2 m, inside the volume (top at 2 m)
        hook.transform().translate({0, -0.06f, 0}, Space::World);
        world.frame(kDt);
    }
    EXPECT_EQ(onCargo.triggerEnter, before + 1);
    ASSERT_NE(onCargo.lastOther, nullptr);
    EXPECT_TRUE(onCargo.lastOther->compareTag("Hook"));
    for (int i = 0; i < 80; ++i) {
        hook.transform().translate({0, 0.06f, 0}, Space::World);
        world.frame(kDt);
    }
    EXPECT_EQ(onCargo.triggerExit, 1);
    EXPECT_TRUE(onCargo.lastOther->compareTag("Hook"));
    EXPECT_NEAR(cargo.transform().position().y, 0.5f, 0.02f);  // the volume pushed nothing
}

TEST_F(ContactTest, SettingTheCentreOfMassKeepsThePose) {
    ground();
    Rigidbody& rb = box("Truck", {0, 0.5f, 0}, {2, 1, 4}, 1000.0f);
    run(1.0f);
    const Vec3 before = rb.transform().position();
    rb.setCenterOfMass({0, -0.4f, 0.5f});
    run(1.0f);
    EXPECT_LT(distance(rb.transform().position(), before), 0.01f);
    EXPECT_NEAR(rb.worldCenterOfMass().y, before.y - 0.4f, 0.01f);
    EXPECT_NEAR(rb.worldCenterOfMass().z, before.z + 0.5f, 0.01f);
}

}  // namespace
}  // namespace sw::test
