/*
 * Checks that each level activator leaves active just the level whose index is stored for its
 * mode. build() makes the level objects and lists them in the activator, the first frame starts it
 * and lets it read the store, and activeStates() turns the result into a row of flags. The stored
 * index therefore has to be set before that frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/levels/LevelLoader.h"
#include "tests/game/levels/LevelFixture.h"

namespace sw::test {
namespace {

struct ActivatorCase {
    const char* name;
    Mode mode;
    std::function<LevelActivator&(Object&)> add;
};

// One function per type gives the table a common signature, so the tests can add any activator
// through its base.
template <class T>
LevelActivator& addActivator(Object& o) {
    return o.addComponent<T>();
}

const ActivatorCase kActivators[] = {
    {"LevelLoadervinc", Mode::Crane, addActivator<LevelLoadervinc>},
    {"LevelLoader", Mode::Crane, addActivator<LevelLoader>},
    {"LevelLoaderForklift", Mode::Forklift, addActivator<LevelLoaderForklift>},
    {"LevelLoaderTraktor", Mode::Tractor, addActivator<LevelLoaderTraktor>},
    {"LevelLoaderDozer", Mode::Dozer, addActivator<LevelLoaderDozer>},
};

class LevelLoaderTest : public LevelFixture {
protected:
    // Three level objects, the given ones left active in the scene data, and the activator.
    std::vector<Object*> build(const ActivatorCase& c, std::vector<bool> activeInData) {
        std::vector<Object*> levels;
        Object& holder = make("Levels");
        LevelActivator& activator = c.add(holder);
        for (std::size_t i = 0; i < activeInData.size(); ++i) {
            Object& level = make("Level" + std::to_string(i), &holder);
            level.setActive(activeInData[i]);
            activator.Levels.push_back(level);
            levels.push_back(&level);
        }
        return levels;
    }
    static std::vector<bool> activeStates(const std::vector<Object*>& levels) {
        std::vector<bool> out;
        for (Object* o : levels) out.push_back(o->activeSelf());
        return out;
    }
};

TEST_F(LevelLoaderTest, AFreshStoreOpensTheFirstLevelInEveryMode) {
    for (const ActivatorCase& c : kActivators) {
        SCOPED_TRACE(c.name);
        // Each flag is the opposite of the expected one, so the activator has to switch one level
        // on and two off.
        const auto levels = build(c, {false, true, true});
        runFrames(1);
        EXPECT_EQ(activeStates(levels), (std::vector<bool>{true, false, false}));
        world.unloadAllScenes();
    }
}

TEST_F(LevelLoaderTest, OpensOnlyTheStoredLevelOfItsOwnMode) {
    for (const ActivatorCase& c : kActivators) {
        SCOPED_TRACE(c.name);
        // Index 0 in the other modes makes a wrong key visible: it would open Level0 instead of
        // Level2.
        for (const ModeKeys& other : kModeKeys) store.setInt(other.levelIdKey, 0);
        store.setInt(modeKeys(c.mode).levelIdKey, 2);
        const auto levels = build(c, {true, true, false});
        runFrames(1);
        EXPECT_EQ(activeStates(levels), (std::vector<bool>{false, false, true}));
        world.unloadAllScenes();
    }
}

TEST_F(LevelLoaderTest, AnIndexOutsideTheListOpensNoLevel) {
    // With three levels, 3 is the first index past the end; -1 covers the lower side.
    for (int index : {3, 7, -1}) {
        SCOPED_TRACE(index);
        store.setInt(modeKeys(Mode::Crane).levelIdKey, index);
        const auto levels = build(kActivators[0], {true, true, true});
        runFrames(1);
        EXPECT_EQ(activeStates(levels), (std::vector<bool>{false, false, false}));
        EXPECT_TRUE(log.contains("outside the 3 levels"));
        world.unloadAllScenes();
    }
}

}  // namespace
}  // namespace sw::test
