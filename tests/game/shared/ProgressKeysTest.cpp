/*
 * Pins the exact text of the keys under which progress is stored, because a value saved under one
 * spelling is not found under another. Literal strings are compared with what the key functions
 * and the kModeKeys table give. A ProgressStore is then written and read through the same
 * functions, to show that a record of one mode or index does not turn up under another.
 */
#include "game/shared/ProgressKeys.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"

namespace sw {
namespace {

// The overloads without a mode put the index straight after the prefix, with no padding, and keep
// a minus sign: 101 gives "Star101" and -1 gives "Star-1".
TEST(ProgressKeys, RecordKeysAreThePrefixAndTheDecimalIndex) {
    struct Case {
        int index;
        const char* star;
        const char* minutes;
        const char* seconds;
    };
    for (const Case& c : {Case{0, "Star0", "TruckMinutes0", "TruckSeconds0"},
                          Case{1, "Star1", "TruckMinutes1", "TruckSeconds1"},
                          Case{10, "Star10", "TruckMinutes10", "TruckSeconds10"},
                          Case{101, "Star101", "TruckMinutes101", "TruckSeconds101"},
                          Case{-1, "Star-1", "TruckMinutes-1", "TruckSeconds-1"}}) {
        EXPECT_EQ(starKey(c.index), c.star);
        EXPECT_EQ(minutesKey(c.index), c.minutes);
        EXPECT_EQ(secondsKey(c.index), c.seconds);
    }
}

TEST(ProgressKeys, EachModeHasItsPairAndSceneAndIsFoundBothWays) {
    struct Case {
        Mode mode;
        const char* id;
        const char* num;
        const char* scene;
    };
    // The key endings cannot be derived from the scene names: the tractor's keys end in "Traktor"
    // while its scene is "traktor", and the dozer's keys have no ending at all.
    for (const Case& c : {Case{Mode::Crane, "TruckLevelIDvinc", "TruckLevelNumvinc", "vinc"},
                          Case{Mode::Forklift, "TruckLevelIDforklift", "TruckLevelNumforklift", "forklift"},
                          Case{Mode::Tractor, "TruckLevelIDTraktor", "TruckLevelNumTraktor", "traktor"},
                          Case{Mode::Dozer, "TruckLevelID", "TruckLevelNum", "dozer"}}) {
        const ModeKeys& keys = modeKeys(c.mode);
        EXPECT_EQ(keys.mode, c.mode);
        EXPECT_EQ(keys.levelIdKey, c.id);
        EXPECT_EQ(keys.levelNumKey, c.num);
        EXPECT_EQ(keys.sceneName, c.scene);
        // Compares addresses: the lookup by scene must return the very entry that modeKeys()
        // refers to, not an equal copy.
        EXPECT_EQ(modeKeysForScene(c.scene), &keys);
    }
    // The menu scene belongs to no mode, and the match is case-sensitive: "vinc" is found, "Vinc"
    // is not.
    EXPECT_EQ(modeKeysForScene(kMenuSceneName), nullptr);
    EXPECT_EQ(modeKeysForScene("Vinc"), nullptr);
}

TEST(ProgressKeys, NoTwoKeysCollide) {
    // A set drops duplicates, so two equal keys show up as a size that is too small.
    std::set<std::string_view> keys{kCoinsKey,       kLevelXPKey, kTotalPassedKey, kPassedLevelsKey, kTotalFailedKey,
                                    kTotalCollisionsKey, kLevelIDKey, kLevelNumKey, kAdsKey};
    for (const ModeKeys& m : kModeKeys) {
        keys.insert(m.levelIdKey);
        keys.insert(m.levelNumKey);
    }
    // Nine shared keys plus two for each mode, so four modes make 17. A shared key added to the
    // list above needs the 9 raised with it.
    EXPECT_EQ(keys.size(), 9u + 2u * kModeKeys.size());
}

// Each mode keeps its own records; the dozer's are the plain keys that stored progress already uses.
TEST(ProgressKeys, EachModeHasItsOwnRecordKeys) {
    struct Case {
        Mode mode;
        int index;
        const char* star;
        const char* minutes;
        const char* seconds;
    };
    // The mode's ending goes between the prefix and the index: "Star", "vinc" and 5 give
    // "Starvinc5".
    for (const Case& c : {Case{Mode::Crane, 5, "Starvinc5", "TruckMinutesvinc5", "TruckSecondsvinc5"},
                          Case{Mode::Forklift, 0, "Starforklift0", "TruckMinutesforklift0", "TruckSecondsforklift0"},
                          Case{Mode::Tractor, 12, "StarTraktor12", "TruckMinutesTraktor12", "TruckSecondsTraktor12"},
                          Case{Mode::Dozer, 3, "Star3", "TruckMinutes3", "TruckSeconds3"}}) {
        EXPECT_EQ(starKey(c.mode, c.index), c.star);
        EXPECT_EQ(minutesKey(c.mode, c.index), c.minutes);
        EXPECT_EQ(secondsKey(c.mode, c.index), c.seconds);
    }
}

TEST(ProgressKeys, AFreshStoreReadsZeroAndRecordsOfOneModeStayThere) {
    Log log;
    ProgressStore store(log);
    for (const ModeKeys& m : kModeKeys) {
        EXPECT_EQ(store.getInt(m.levelIdKey), 0);
        EXPECT_EQ(store.getInt(m.levelNumKey), 0);
        EXPECT_EQ(store.getInt(starKey(m.mode, 3)), 0);
        EXPECT_EQ(store.getFloat(minutesKey(m.mode, 3)), 0.0f);
    }
    store.setInt(starKey(Mode::Crane, 3), 2);
    store.setInt(starKey(Mode::Crane, 1), 3);
    EXPECT_EQ(store.getInt(starKey(Mode::Crane, 10)), 0) << "Starvinc1 must not be read back as Starvinc10";
    for (Mode other : {Mode::Forklift, Mode::Tractor, Mode::Dozer}) EXPECT_EQ(store.getInt(starKey(other, 3)), 0);
    // Reads by the literal text, which shows where the value really lies; reading through
    // starKey() again would pass with any spelling.
    EXPECT_EQ(store.getInt("Starvinc3"), 2);
}

}  // namespace
}  // namespace sw
