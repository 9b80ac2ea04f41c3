/*
 * Checks the guard that notices a player's vehicle outside the world, first through the static
 * outside() on single points, then as a service running in a level. The fixture registers the
 * service, a test places an object tagged "Player" and runs frames, and the outcome is read from
 * the menu, the store, the departure count and the log. With a mission running the level fails;
 * without one the scene starts again.
 */
#include "game/world/WorldBounds.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/game/levels/LevelFixture.h"

namespace sw::test {
namespace {

TEST(WorldBounds, TellsInsideFromOutside) {
    struct Case {
        Vec3 p;
        bool outside;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN needs a case of its own: comparisons such as < and > are false for it, so a plain
    // "beyond the limit" test would take it for inside.
    for (const Case& c : {Case{{0, 0, 0}, false}, Case{{400, -5, -300}, false}, Case{{0, -14492, 0}, true},
                          Case{{0, -50.5f, 0}, true}, Case{{6000, 0, 0}, true}, Case{{0, 0, 4000}, false},
                          Case{{nan, 0, 0}, true}, Case{{0, std::numeric_limits<float>::infinity(), 0}, true}})
        EXPECT_EQ(WorldBounds::outside(c.p), c.outside) << c.p.x << " " << c.p.y << " " << c.p.z;
}

class WorldBoundsTest : public LevelFixture {
protected:
    WorldBoundsTest() { world.addService(bounds); }
    // The bounds member is destroyed before the base class and its world, so it is removed here
    // first; otherwise the world would be left with a service that no longer exists.
    ~WorldBoundsTest() override { world.removeService(bounds); }
    Object& makePlayer(Vec3 at) {
        Object& p = make("Vehicle");
        p.setTag("Player");
        p.transform().setPosition(at);
        return p;
    }
    WorldBounds bounds;
};

// A vehicle driven off the ground's edge: the level fails once, as on the failing collision.
TEST_F(WorldBoundsTest, AVehicleBelowTheWorldFailsTheLevelOnce) {
    ParkingManager& m = makeManager();
    Object& player = makePlayer({0, 1, 0});
    // Three quiet frames inside come first, so the failure below can only come from the move to y
    // = -60.
    runFrames(3);
    EXPECT_FALSE(m.FailedMenu->activeSelf());
    player.transform().setPosition({120, -60, 40});
    runFrames(5);
    EXPECT_TRUE(m.FailedMenu->activeSelf());
    EXPECT_FALSE(m.enabled()) << "the mission manager stops";
    EXPECT_EQ(store.getInt(kTotalFailedKey), 1) << "counted once, though the vehicle stays outside";
    EXPECT_EQ(bounds.departures(), 1);
    EXPECT_TRUE(log.contains("left the world at (120.0, -60.0, 40.0); the level fails"));
}

TEST_F(WorldBoundsTest, AVehicleInsideTheWorldIsLeftAlone) {
    ParkingManager& m = makeManager();
    makePlayer({300, -8, -250});
    runFrames(10);
    EXPECT_FALSE(m.FailedMenu->activeSelf());
    EXPECT_TRUE(m.enabled());
    EXPECT_EQ(bounds.departures(), 0);
}

// Without a running mission (a free drive, or after the level already failed) the scene restarts.
TEST_F(WorldBoundsTest, WithoutARunningMissionTheSceneStartsAgain) {
    makePlayer({0, -1000, 0});
    runFrames(2);
    EXPECT_EQ(bounds.departures(), 1);
    EXPECT_TRUE(log.contains("left the world at (0.0, -1000.0, 0.0); the scene starts again"));
}

}  // namespace
}  // namespace sw::test
