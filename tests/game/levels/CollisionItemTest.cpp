/*
 * Drives a player body into obstacle boxes and checks what a counted hit does to the manager, the
 * stored totals, the alarms and the end of the level. SetUp makes the manager and the player
 * first; each test then adds its obstacles and runs a frame so that they start and find the
 * manager. After that, hit() launches the player and parks it again, so simulated time moves on
 * with each hit and counts towards cool-downs and the parking confirmation.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "game/levels/CollisionItem.h"
#include "game/levels/CollisionItemCar.h"
#include "tests/game/levels/LevelFixture.h"

namespace sw::test {
namespace {

class CollisionItemTest : public LevelFixture {
protected:
    void SetUp() override {
        manager = &makeManager();
        Object& player = make("Truck");
        player.setTag("Player");
        player.addComponent<BoxCollider>().setSize({1, 1, 1});
        body = &player.addComponent<Rigidbody>();
        // The fixture adds no ground here, and a falling player would miss the obstacles.
        body->setUseGravity(false);
        park();
    }

    // A static obstacle box at x on the line the player drives along.
    template <class T>
    T& obstacle(const std::string& name, float x) {
        Object& o = make(name);
        o.transform().setPosition({x, 0, 0});
        o.addComponent<BoxCollider>().setSize({1, 1, 1});
        return o.addComponent<T>();
    }
    // Puts the player far from every obstacle, at rest.
    void park() {
        // The obstacles stand on the line z = 0, so 50 m to the side touches none of them, and the
        // short run lets the simulation step with the boxes apart.
        body->transform().setPosition({0, 0, 50});
        body->setVelocity({0, 0, 0});
        runSeconds(0.1);
    }
    // Launches the player from 3 m before the obstacle at x into it, and lets the hit happen.
    void hit(float x) {
        // Both boxes are 1 m wide, so centres 3 m apart leave a gap of 2 m. At 10 m/s that takes
        // 0.2 s, half of the time run below.
        body->transform().setPosition({x - 3.0f, 0, 0});
        body->setVelocity({10, 0, 0});
        runSeconds(0.4);
        park();
    }

    ParkingManager* manager = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(CollisionItemTest, APlayerHitCountsRaisesTheTotalAndSoundsTheAlarm) {
    auto& cone = obstacle<CollisionItem>("Cone", 0);
    runFrames(1);
    EXPECT_EQ(cone.triggerManager.get(), manager);
    hit(0);
    EXPECT_EQ(manager->CollisionCount, 1);
    EXPECT_EQ(store.getInt(kTotalCollisionsKey), 1);
    EXPECT_EQ(manager->CollistionCountText->text, "1");
    EXPECT_EQ(manager->AlarmSound->playCount(), 1u);
    EXPECT_TRUE(cone.coolingDown());
}

TEST_F(CollisionItemTest, HitsByOthersAreIgnored) {
    obstacle<CollisionItem>("Cone", 0);
    // The tag is the only thing changed from the counted hit, so the tag alone decides.
    body->gameObject().setTag("Trailer");
    runFrames(1);
    hit(0);
    EXPECT_EQ(manager->CollisionCount, 0);
    EXPECT_EQ(store.getInt(kTotalCollisionsKey), 0);
}

TEST_F(CollisionItemTest, TheCoolDownIsPerObstacle) {
    obstacle<CollisionItem>("ConeA", 0);
    obstacle<CollisionItem>("ConeB", 20);
    runFrames(1);
    hit(0);
    hit(0);  // within 3 s of the first: not counted
    EXPECT_EQ(manager->CollisionCount, 1);
    hit(20);  // another obstacle counts at once
    EXPECT_EQ(manager->CollisionCount, 2);
    // About 3.8 s have passed since the first contact when this ends: 0.3 s left of that hit, two
    // more hits of 0.5 s each, and 2.5 s here.
    runSeconds(2.5);
    hit(0);  // the first obstacle's cool-down is over
    EXPECT_EQ(manager->CollisionCount, 3);
    EXPECT_EQ(store.getInt(kTotalCollisionsKey), 3);
}

TEST_F(CollisionItemTest, TheFourthCountedHitFailsTheLevelAndShutsTheManagerDown) {
    // A launch covers at most 4 m in its 0.4 s, so with 20 m between cones it reaches only its
    // own.
    const float xs[] = {0, 20, 40, 60};
    for (int i = 0; i < 4; ++i) obstacle<CollisionItem>("Cone" + std::to_string(i), xs[i]);
    runFrames(1);
    setParked(*manager, true);  // a confirmation is pending when the last hit comes
    for (int i = 0; i < 3; ++i) hit(xs[i]);
    EXPECT_EQ(manager->CollisionCount, 3);
    EXPECT_FALSE(manager->FailedMenu->activeSelf());
    EXPECT_FALSE(body->isKinematic());
    setParked(*manager, false);
    runFrames(1);
    setParked(*manager, true);
    runSeconds(1.0);
    hit(xs[3]);
    EXPECT_EQ(manager->CollisionCount, 4);
    EXPECT_TRUE(manager->FailedMenu->activeSelf());
    EXPECT_FALSE(manager->Controller->activeSelf());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(store.getInt(kTotalFailedKey), 1);
    EXPECT_FALSE(manager->enabled());
    // Longer than the 4.1 s in which an undisturbed parking finishes, so a confirmation that
    // outlived the failure would show up here.
    runSeconds(5.0);
    EXPECT_FALSE(manager->finished());
    EXPECT_FALSE(manager->FinishMenu->activeSelf());
}

TEST_F(CollisionItemTest, ThreeHitsStillAllowAParkingFinishWithTheThreeCollisionAward) {
    const float xs[] = {0, 20, 40};
    for (int i = 0; i < 3; ++i) obstacle<CollisionItem>("Cone" + std::to_string(i), xs[i]);
    runFrames(1);
    for (float x : xs) hit(x);
    setParked(*manager, true);
    runSeconds(4.1);
    EXPECT_TRUE(manager->finished());
    EXPECT_EQ(store.getInt(kCoinsKey), 0);
    EXPECT_EQ(store.getInt(kTotalPassedKey), 1);
    EXPECT_EQ(store.getInt(starKey(0)), 0);
}

TEST_F(CollisionItemTest, TheParkedCarBlinksItsAlarmLightsAndSoundsItsOwnAlarm) {
    auto& car = obstacle<CollisionItemCar>("ParkedCar", 0);
    car.AlarmDelay = 0.5f;
    auto& own = car.gameObject().addComponent<AudioSource>();
    Light& left = make("LampLeft").addComponent<Light>();
    Light& right = make("LampRight").addComponent<Light>();
    // The lights start in opposite states, which tells a blink that inverts each light from one
    // that sets them alike.
    right.setEnabled(false);
    car.AlarmLights = {left, right};
    runFrames(1);

    body->transform().setPosition({-3, 0, 0});
    body->setVelocity({10, 0, 0});
    // Steps frame by frame and stops at the contact, so the half-second waits below are timed from
    // the alarm's start; hit() would run on for about 0.3 s.
    for (int i = 0; i < 64 && manager->CollisionCount == 0; ++i) runFrames(1);
    ASSERT_EQ(manager->CollisionCount, 1);
    EXPECT_FALSE(left.enabled());
    EXPECT_TRUE(right.enabled());
    EXPECT_EQ(own.playCount(), 1u);
    EXPECT_EQ(manager->AlarmSound->playCount(), 1u);
    runSeconds(0.5);
    EXPECT_TRUE(left.enabled());
    EXPECT_FALSE(right.enabled());
    runSeconds(0.5);
    EXPECT_FALSE(left.enabled());
    park();
    runSeconds(3.0);
    EXPECT_FALSE(car.coolingDown());
}

}  // namespace
}  // namespace sw::test
