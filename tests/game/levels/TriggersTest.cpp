/*
 * Tests the trigger components with real physics: boxes fly or are placed into trigger volumes,
 * and the checks read what the components did. TriggersTest supplies the volumes and moving pieces
 * for the cargo zones, where tagged pieces are counted or switch an object on. ParkingBayTest adds
 * a whole bay wired to a ParkingManager, so that a vehicle's position sets the flags and the flags
 * start the four-second finish. Trigger events need simulated time, so each move is followed by a
 * short run before the flags are read.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/ParkingTrigger.h"
#include "game/levels/TriggerFrontBack.h"
#include "game/levels/kargo.h"
#include "game/levels/parket.h"
#include "tests/game/levels/LevelFixture.h"

namespace sw::test {
namespace {

class TriggersTest : public LevelFixture {
protected:
    // A static trigger volume of the given size.
    Object& zone(const std::string& name, Vec3 position, Vec3 size) {
        Object& o = make(name);
        o.transform().setPosition(position);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        box.setTrigger(true);
        return o;
    }
    // A weightless dynamic box with a tag, moving at a velocity.
    Rigidbody& piece(const std::string& name, const std::string& tag, Vec3 position, Vec3 velocity,
                     Vec3 size = {0.5f, 0.5f, 0.5f}) {
        Object& o = make(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>().setSize(size);
        auto& body = o.addComponent<Rigidbody>();
        // The scenes have no floor, so without this a piece would fall out of the zone's height on
        // its way.
        body.setUseGravity(false);
        body.setVelocity(velocity);
        return body;
    }
};

// At 4 m/s from x = -4, the piece's front edge has 2.75 m to go to the zone's face at x = -1,
// about 0.7 s, so 1.5 s is enough for each one. A counted piece is frozen there with its collider
// off, which lets the next one fly the same path without hitting it.
TEST_F(TriggersTest, CargoZoneCountsEachKayaPieceOnceAndIgnoresTheFourth) {
    ParkingManager& m = makeManager();
    Object& area = zone("CargoZone", {0, 0, 0}, {2, 2, 2});
    kargo& delivery = area.addComponent<kargo>();
    delivery.kargosayisi = 3;
    delivery.myPrefab = make("Marker");
    runFrames(1);

    std::vector<Rigidbody*> pieces;
    for (int i = 0; i < 4; ++i) {
        pieces.push_back(&piece("Rock" + std::to_string(i), "kaya", {-4, 0, 0}, {4, 0, 0}));
        runSeconds(1.5);
        EXPECT_EQ(delivery.counted(), std::min(i + 1, 3)) << "after piece " << i;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pieces[i]->isKinematic());
        EXPECT_FALSE(pieces[i]->gameObject().getComponent<BoxCollider>()->enabled());
        EXPECT_LT(std::abs(pieces[i]->transform().position().x), 1.5f);  // frozen where it entered
    }
    // The fourth piece arrives after the target is reached, so it keeps its motion and its
    // collider.
    EXPECT_FALSE(pieces[3]->isKinematic());
    EXPECT_TRUE(pieces[3]->gameObject().getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(m.FinishMenu->activeSelf());
    EXPECT_FALSE(delivery.myPrefab->activeSelf());
    EXPECT_TRUE(log.contains("3"));
}

TEST_F(TriggersTest, CargoZoneIgnoresOtherTagsAndACountedPieceMovedBackIn) {
    ParkingManager& m = makeManager();
    Object& area = zone("CargoZone", {0, 0, 0}, {2, 2, 2});
    kargo& delivery = area.addComponent<kargo>();
    delivery.kargosayisi = 2;
    runFrames(1);
    piece("Crate", "Cargo", {-4, 0, 0}, {4, 0, 0});
    runSeconds(2.5);
    EXPECT_EQ(delivery.counted(), 0);

    Rigidbody& rock = piece("Rock", "kaya", {-4, 0, 0}, {4, 0, 0});
    runSeconds(1.5);
    ASSERT_EQ(delivery.counted(), 1);
    // The rock is taken out of the zone and put back by hand. Its collider went off when it was
    // counted, so the return must not raise the count to 2, which would also open the finish menu.
    rock.transform().setPosition({-4, 0, 0});
    runSeconds(0.5);
    rock.transform().setPosition({0, 0, 0});
    runSeconds(0.5);
    EXPECT_EQ(delivery.counted(), 1);
    EXPECT_FALSE(m.FinishMenu->activeSelf());
}

// Each collider can raise an enter event of its own. The three boxes share the same x range and
// reach the zone in one step, so the piece must be marked as counted on the first event, and all
// its colliders go off, not just the one that touched.
TEST_F(TriggersTest, CargoZoneCountsAPieceOfSeveralCollidersOnce) {
    makeManager();
    Object& area = zone("CargoZone", {0, 0, 0}, {2, 2, 2});
    kargo& delivery = area.addComponent<kargo>();
    delivery.kargosayisi = 2;
    runFrames(1);
    // A pallet: runners and a deck, all entering in the same step.
    Rigidbody& pallet = piece("Pallet", "kaya", {-4, 0, 0}, {4, 0, 0}, {0.5f, 0.1f, 0.5f});
    for (float y : {0.15f, -0.15f}) {
        auto& runner = pallet.gameObject().addComponent<BoxCollider>();
        runner.setSize({0.5f, 0.1f, 0.5f});
        runner.setCenter({0, y, 0});
    }
    runSeconds(1.5);
    EXPECT_EQ(delivery.counted(), 1);
    for (const BoxCollider* part : pallet.gameObject().getComponents<BoxCollider>()) EXPECT_FALSE(part->enabled());
}

// With a target of 0 the zone does nothing at all: the rock is not even frozen, and the menu stays
// hidden.
TEST_F(TriggersTest, CargoZoneRequiringNothingNeverFinishes) {
    ParkingManager& m = makeManager();
    Object& area = zone("CargoZone", {0, 0, 0}, {2, 2, 2});
    area.addComponent<kargo>().kargosayisi = 0;
    runFrames(1);
    Rigidbody& rock = piece("Rock", "kaya", {-4, 0, 0}, {4, 0, 0});
    runSeconds(2.5);
    EXPECT_FALSE(rock.isKinematic());
    EXPECT_FALSE(m.FinishMenu->activeSelf());
}

// The zone works without a ParkingManager in the scene. Its object is switched on, not toggled: it
// stays on when the crate leaves and when a second crate passes through.
TEST_F(TriggersTest, DropZoneSwitchesItsFinishObjectOnForCargoOnly) {
    Object& area = zone("DropZone", {0, 0, 0}, {2, 2, 2});
    parket& drop = area.addComponent<parket>();
    drop.finsih = makeInactive("Finish");
    runFrames(1);
    piece("Rock", "kaya", {-4, 0, 0}, {4, 0, 0});
    runSeconds(2.5);
    EXPECT_FALSE(drop.finsih->activeSelf());
    piece("Crate", "Cargo", {-4, 0, 0}, {4, 0, 0});
    // After one second at 4 m/s the crate is near x = 0, still inside the zone.
    runSeconds(1.0);
    EXPECT_TRUE(drop.finsih->activeSelf());
    runSeconds(1.5);  // the crate has left again
    piece("Crate2", "Cargo", {-4, 0, 0}, {4, 0, 0});
    runSeconds(2.5);
    EXPECT_TRUE(drop.finsih->activeSelf());
}

// A parking bay with four wheel triggers, a front and a back trigger, wired to a manager.
class ParkingBayTest : public TriggersTest {
protected:
    void SetUp() override {
        manager = &makeManager();
        // The vehicle below uses the same wheel offsets, so placing it at the origin puts each
        // wheel at the centre of a trigger. A trigger reaches 0.4 m from its centre along z and a
        // wheel 0.15 m, so a shift of more than 0.55 m clears them.
        const Vec3 wheels[] = {{-1, 0, 1.5f}, {1, 0, 1.5f}, {-1, 0, -1.5f}, {1, 0, -1.5f}};
        for (int i = 0; i < 4; ++i) {
            auto& t = zone("Wheel" + std::to_string(i + 1), wheels[i], {0.8f, 1, 0.8f}).addComponent<ParkingTrigger>();
            // Trigger numbers start at 1 while the flags start at t0, so trigger 1 at (-1, 0, 1.5)
            // drives t0.
            t.tNum = i + 1;
            t.tManager = *manager;
        }
        auto& front = zone("FrontTrigger", {0, 0, 3}, {3, 1, 0.6f}).addComponent<TriggerFrontBack>();
        front.manager = *manager;
        front.triggerType = TriggerType::Front;
        auto& back = zone("BackTrigger", {0, 0, -3}, {3, 1, 0.6f}).addComponent<TriggerFrontBack>();
        back.manager = *manager;
        back.triggerType = TriggerType::Back;
    }

    // A kinematic vehicle body tagged "Player" with four wheel boxes and its end markers.
    Rigidbody& vehicle(Vec3 position) {
        Object& car = make("Vehicle");
        car.setTag("Player");
        car.transform().setPosition(position);
        auto& body = car.addComponent<Rigidbody>();
        body.setKinematic(true);
        const Vec3 wheels[] = {{-1, 0, 1.5f}, {1, 0, 1.5f}, {-1, 0, -1.5f}, {1, 0, -1.5f}};
        for (int i = 0; i < 4; ++i) {
            // The colliders sit on child objects under the one kinematic body. Each child carries
            // its own tag, so wheels and end markers can be told apart although they move
            // together.
            Object& wheel = make("Wheel" + std::to_string(i), &car);
            wheel.setTag("Player");
            wheel.transform().setLocalPosition(wheels[i]);
            wheel.addComponent<BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
        }
        for (auto [name, z] : {std::pair{"Front", 3.0f}, std::pair{"Back", -3.0f}}) {
            Object& marker = make(name, &car);
            marker.setTag(name);
            marker.transform().setLocalPosition({0, 0, z});
            marker.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        }
        return body;
    }

    ParkingManager* manager = nullptr;
};

// The vehicle starts 20 m away so that the flags are seen to be false first. After the move, 0.1 +
// 3.8 = 3.9 s is still too short and a further 0.3 s completes the four seconds. No collision was
// counted, so the award is 3 coins.
TEST_F(ParkingBayTest, AVehicleStandingInTheBaySetsAllSixFlagsAndFinishesAfterFourSeconds) {
    Rigidbody& car = vehicle({0, 0, -20});
    runFrames(1);
    EXPECT_FALSE(manager->t0 || manager->t1 || manager->t2 || manager->t3 || manager->tFront || manager->tBack);
    car.transform().setPosition({0, 0, 0});
    runSeconds(0.1);
    EXPECT_TRUE(manager->t0 && manager->t1 && manager->t2 && manager->t3 && manager->tFront && manager->tBack);
    runSeconds(3.8);
    EXPECT_FALSE(manager->finished());
    runSeconds(0.3);
    EXPECT_TRUE(manager->finished());
    EXPECT_EQ(store.getInt(kCoinsKey), 3);
}

// Follows the same rule as the flag-driven test of the manager, but the flags here are cleared by
// the triggers' exit events. The single pass at the end shows that the cancelled attempt left
// nothing behind.
TEST_F(ParkingBayTest, DrivingOutAt3Point9SecondsCancelsAndParkingAgainTakesAFullFourSeconds) {
    Rigidbody& car = vehicle({0, 0, 0});
    runSeconds(3.9);
    EXPECT_TRUE(manager->finishPending());
    EXPECT_EQ(manager->CountDownText->text, "0");
    car.transform().setPosition({0, 0, 1.0f});  // rolled 1 m forward: every wheel and marker leaves its trigger
    runSeconds(0.1);
    EXPECT_FALSE(manager->t0 || manager->t1 || manager->t2 || manager->t3 || manager->tFront || manager->tBack);
    EXPECT_FALSE(manager->finishPending());
    EXPECT_EQ(manager->CountDownText->text, "3");
    EXPECT_EQ(manager->ParkRenderer->color, Color::white());
    runSeconds(1.0);
    EXPECT_FALSE(manager->finished());

    car.transform().setPosition({0, 0, 0});
    runSeconds(3.9);
    EXPECT_FALSE(manager->finished());
    runSeconds(0.2);
    EXPECT_TRUE(manager->finished());
    EXPECT_EQ(store.getInt(kTotalPassedKey), 1);
}

TEST_F(ParkingBayTest, TrailerSetsWheelFlagsAndOtherTagsDoNot) {
    Rigidbody& other = piece("Cone", "Untagged", {-1, 0, 1.5f}, {0, 0, 0}, {0.3f, 0.3f, 0.3f});
    runSeconds(0.2);
    EXPECT_FALSE(manager->t0);
    // The cone does not move, so there is no new entry: the flag can rise only if the trigger
    // looks at the tag again while the contact lasts.
    other.gameObject().setTag("Trailer");
    runSeconds(0.2);
    EXPECT_TRUE(manager->t0);
    other.transform().setPosition({-1, 0, 10});
    runSeconds(0.2);
    EXPECT_FALSE(manager->t0);
}

// The stray trigger stands at x = 10, clear of the bay, so a raised flag could come only from
// number 5 being mapped to one of the four.
TEST_F(ParkingBayTest, AWheelTriggerNumberedOutsideOneToFourSetsNoFlag) {
    auto& stray = zone("Wheel5", {10, 0, 0}, {1, 1, 1}).addComponent<ParkingTrigger>();
    stray.tNum = 5;
    stray.tManager = *manager;
    piece("Probe", "Player", {10, 0, 0}, {0, 0, 0}, {0.3f, 0.3f, 0.3f});
    runSeconds(0.2);
    EXPECT_FALSE(manager->t0 || manager->t1 || manager->t2 || manager->t3);
}

// Each end trigger first holds the other end's marker and must ignore it. The two pieces then swap
// ends, and the same boxes raise both flags, so only the tag made the difference. They keep to x =
// -1 and x = 1 so that they do not collide.
TEST_F(ParkingBayTest, EndTriggersAnswerOnlyTheirOwnMarker) {
    Rigidbody& wrongFront = piece("MarkerA", "Back", {-1, 0, 3}, {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    Rigidbody& wrongBack = piece("MarkerB", "Front", {1, 0, -3}, {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    runSeconds(0.2);
    EXPECT_FALSE(manager->tFront);
    EXPECT_FALSE(manager->tBack);
    wrongFront.transform().setPosition({-1, 0, -3});
    wrongBack.transform().setPosition({1, 0, 3});
    runSeconds(0.2);
    EXPECT_TRUE(manager->tFront);
    EXPECT_TRUE(manager->tBack);
}

}  // namespace
}  // namespace sw::test
