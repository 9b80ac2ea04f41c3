/*
 * Checks the level lists of the menu against stored progress: which lock markers they hide, which
 * indices they accept, and what times and stars each row shows. ListRig::build() fills the store,
 * then creates the list and its row objects, and the first frame starts the list, which reads the
 * store then. A test therefore sets records and changes the list before that frame, and looks at
 * the pictures, texts, log or stored level index afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/levels/LevelSelect.h"
#include "game/levels/LevelSelectForklift.h"
#include "game/levels/LevelSelectTraktor.h"
#include "game/levels/LevelSelectvinc.h"
#include "game/shared/ProgressKeys.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

constexpr int kRows = 6;

// A menu list with kRows lock markers, star pictures (all shown, as a scene might leave them) and time texts.
struct ListRig {
    WorldFixture f;
    ProgressStore store{f.log};
    LevelSelectList* list = nullptr;
    std::vector<Object*> locks, star1, star2, star3;
    std::vector<Text*> times;

    template <class T>
    void build(const std::function<void(ProgressStore&)>& fill) {
        f.world.addService(store);
        if (fill) fill(store);
        T& l = f.scene.createObject("List").addComponent<T>();
        for (int i = 0; i < kRows; ++i) {
            // Each object goes into two lists: the rig's, which the tests read, and the
            // component's, which a test may shorten without losing sight of the object.
            auto add = [&](const char* what, std::vector<Object*>& into, std::vector<Ref<Object>>& field) {
                Object& o = f.scene.createObject(std::string(what) + std::to_string(i));
                into.push_back(&o);
                field.push_back(&o);
            };
            add("Lock", locks, l.Locks);
            add("Star1_", star1, l.star1Level);
            add("Star2_", star2, l.star2Level);
            add("Star3_", star3, l.star3Level);
            Text& t = f.scene.createObject("Time" + std::to_string(i)).addComponent<Text>();
            // No formatted time looks like this, so a row the list never wrote to stands out.
            t.text = "--:--";
            times.push_back(&t);
            l.bestTime.push_back(&t);
        }
        list = &l;
    }
    [[nodiscard]] int hiddenLocks() const {
        int n = 0;
        for (Object* o : locks) n += o->activeSelf() ? 0 : 1;
        return n;
    }
};

// ListRig holds references into itself; build it in place.
#define LIST_RIG(name, Type, ...) \
    ListRig name;                 \
    name.build<Type>(__VA_ARGS__)

struct FamilyCase {
    const char* name;
    std::function<void(ListRig&, const std::function<void(ProgressStore&)>&)> build;
    Mode mode;
    int stored;
    int hidden;    // lock markers hidden at start (of kRows)
    int accepted;  // highest index SelectLevel takes
};

TEST(LevelSelect, EachListHidesItsUnlockedLocksAndAcceptsItsRange) {
    // With 3 stored, the crane list hides markers 0 to 2 and takes indices 0 to 2. With 9 stored
    // it hides just the six markers there are, yet takes indices up to 8. The dozer list ignores
    // the stored count: all six markers are hidden and 100 is the highest index taken.
    const FamilyCase cases[] = {
        {"crane fresh", [](ListRig& r, auto fill) { r.build<LevelSelectvinc>(fill); }, Mode::Crane, 0, 0, -1},
        {"crane 3", [](ListRig& r, auto fill) { r.build<LevelSelectvinc>(fill); }, Mode::Crane, 3, 3, 2},
        {"crane past the markers", [](ListRig& r, auto fill) { r.build<LevelSelectvinc>(fill); }, Mode::Crane, 9, 6, 8},
        {"forklift 2", [](ListRig& r, auto fill) { r.build<LevelSelectForklift>(fill); }, Mode::Forklift, 2, 2, 1},
        {"tractor 1", [](ListRig& r, auto fill) { r.build<LevelSelectTraktor>(fill); }, Mode::Tractor, 1, 1, 0},
        {"dozer fresh", [](ListRig& r, auto fill) { r.build<LevelSelect>(fill); }, Mode::Dozer, 0, 6, 100},
        {"dozer 2", [](ListRig& r, auto fill) { r.build<LevelSelect>(fill); }, Mode::Dozer, 2, 6, 100},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ModeKeys& keys = modeKeys(c.mode);
        ListRig rig;
        c.build(rig, [&](ProgressStore& s) {
            s.setInt(keys.levelNumKey, c.stored);
            // 50 marks an untouched index: no case tries to select it, so a refused choice leaves
            // it and an accepted one replaces it.
            s.setInt(keys.levelIdKey, 50);
        });
        rig.f.frames(1);
        EXPECT_EQ(rig.hiddenLocks(), c.hidden);
        // The count alone would not show which markers are hidden; they have to be the first ones.
        for (int i = 0; i < c.hidden; ++i) EXPECT_FALSE(rig.locks[static_cast<std::size_t>(i)]->activeSelf()) << i;
        EXPECT_TRUE(rig.f.log.contains("suanki level" + std::to_string(c.stored)));
        // For a fresh crane store this is index 0, so not even the first level can be chosen.
        rig.list->SelectLevel(c.accepted + 1);
        EXPECT_EQ(rig.store.getInt(keys.levelIdKey), 50) << "one above the range is refused";
        if (c.accepted >= 0) {
            rig.list->SelectLevel(c.accepted);
            EXPECT_EQ(rig.store.getInt(keys.levelIdKey), c.accepted);
        }
        for (const ModeKeys& other : kModeKeys)
            if (other.mode != c.mode) {
                EXPECT_EQ(rig.store.getInt(other.levelIdKey), 0) << other.levelIdKey;
            }
    }
}

TEST(LevelSelect, SelectLevelNowStoresTheLastAcceptedIndexOrZero) {
    LIST_RIG(rig, LevelSelectvinc, [](ProgressStore& s) {
        s.setInt("TruckLevelNumvinc", 4);
        s.setInt("TruckLevelIDvinc", 7);
    });
    rig.f.frames(1);
    // The stored 7 does not count as a choice, so it is overwritten with 0.
    rig.list->SelectLevelNow();
    EXPECT_EQ(rig.store.getInt("TruckLevelIDvinc"), 0) << "nothing accepted yet";
    rig.list->SelectLevel(2);
    // Four levels are unlocked, so 9 is refused and 2 stays the remembered choice. The 5 written
    // by hand next shows that SelectLevelNow() stores that choice again rather than keeping the
    // stored value.
    rig.list->SelectLevel(9);
    rig.store.setInt("TruckLevelIDvinc", 5);
    rig.list->SelectLevelNow();
    EXPECT_EQ(rig.store.getInt("TruckLevelIDvinc"), 2);
}

TEST(LevelSelect, TheForkliftListLogsEveryChoice) {
    LIST_RIG(rig, LevelSelectForklift, [](ProgressStore& s) { s.setInt("TruckLevelNumforklift", 1); });
    rig.f.frames(1);
    rig.list->SelectLevel(0);
    rig.list->SelectLevel(4);
    EXPECT_TRUE(rig.f.log.contains("seçilen level0"));
    EXPECT_TRUE(rig.f.log.contains("seçilen level4")) << "refused, but logged";
    EXPECT_EQ(rig.store.getInt("TruckLevelIDforklift"), 0);
}

TEST(LevelSelect, RowsShowTheBestTimeAndStarsOfTheirIndex) {
    // Minutes and seconds are padded to two digits, and seconds lose their fraction without
    // rounding: 5.9 gives "05" and 9.99 gives "09". Minutes keep a fraction, so 2.5 becomes
    // "02.5".
    struct Row {
        float minutes;
        float seconds;
        int stars;
        const char* text;
        bool s1, s2, s3;
    };
    // Rows 4 and 5 hold ratings the lists do not know: their pictures stay as the scene had them (all on).
    const Row rows[kRows] = {
        {0.0f, 0.0f, 0, "00:00", false, false, false}, {12.0f, 5.9f, 3, "12:05", true, true, true},
        {3.0f, 40.0f, 2, "03:40", true, true, false},  {10.0f, 9.99f, 1, "10:09", true, false, false},
        {2.5f, 0.0f, 4, "02.5:00", true, true, true},  {0.0f, 59.0f, -1, "00:59", true, true, true},
    };
    using Build = void (*)(ListRig&, std::function<void(ProgressStore&)>);
    struct ListCase {
        Mode mode;
        Build build;
    };
    for (const ListCase& list :
         {ListCase{Mode::Crane, +[](ListRig& r, std::function<void(ProgressStore&)> fill) { r.build<LevelSelectvinc>(fill); }},
          ListCase{Mode::Dozer, +[](ListRig& r, std::function<void(ProgressStore&)> fill) { r.build<LevelSelect>(fill); }}}) {
        ListRig rig;
        list.build(rig, [&](ProgressStore& s) {
            for (int i = 0; i < kRows; ++i) {
                const Row& r = rows[i];
                // Zeros are not stored, so row 0 has no keys at all and shows what missing records
                // look like: 00:00 and no stars.
                if (r.minutes != 0.0f) s.setFloat(minutesKey(list.mode, i), r.minutes);
                if (r.seconds != 0.0f) s.setFloat(secondsKey(list.mode, i), r.seconds);
                if (r.stars != 0) s.setInt(starKey(list.mode, i), r.stars);
            }
        });
        rig.f.frames(1);
        for (std::size_t i = 0; i < kRows; ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_EQ(rig.times[i]->text, rows[i].text);
            EXPECT_EQ(rig.star1[i]->activeSelf(), rows[i].s1);
            EXPECT_EQ(rig.star2[i]->activeSelf(), rows[i].s2);
            EXPECT_EQ(rig.star3[i]->activeSelf(), rows[i].s3);
        }
    }
}

// A list shows its own mode's records only: the dozer's plain keys and another mode's leave it empty.
TEST(LevelSelect, AListReadsOnlyItsOwnModesRecords) {
    // Row 1 has records of other modes only; row 2 has one star and two minutes of the forklift's
    // own.
    LIST_RIG(rig, LevelSelectForklift, [](ProgressStore& s) {
        s.setInt(starKey(Mode::Dozer, 1), 3);
        s.setInt(starKey(Mode::Crane, 1), 3);
        s.setFloat(minutesKey(Mode::Tractor, 1), 4.0f);
        s.setInt(starKey(Mode::Forklift, 2), 1);
        s.setFloat(minutesKey(Mode::Forklift, 2), 2.0f);
    });
    rig.f.frames(1);
    // The pictures start shown, so a hidden one proves that the list handled the row and found no
    // rating.
    EXPECT_FALSE(rig.star1[1]->activeSelf());
    EXPECT_EQ(rig.times[1]->text, "00:00");
    EXPECT_TRUE(rig.star1[2]->activeSelf());
    EXPECT_FALSE(rig.star2[2]->activeSelf());
    EXPECT_EQ(rig.times[2]->text, "02:00");
}

TEST(LevelSelect, ShortStarListsAreFilledAsFarAsTheyGo) {
    LIST_RIG(rig, LevelSelectTraktor, [](ProgressStore& s) { s.setInt(starKey(Mode::Tractor, 5), 0); });
    // Rows 2 to 5 now have no third star in the list, so row 5 must skip that picture and still
    // hide its first star for the rating 0.
    rig.list->star3Level.resize(2);
    rig.f.frames(1);
    EXPECT_FALSE(rig.star1[5]->activeSelf());
    EXPECT_TRUE(rig.star3[5]->activeSelf()) << "not in the list any more: untouched";
}

}  // namespace
}  // namespace sw::test
