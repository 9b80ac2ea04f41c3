/*
 * Checks the player profile from the form through the store to what is shown: text typed into the
 * form is saved under the store's keys, and the badge and the statistics screen read their keys
 * back. The fixture holds a world with one scene and a store registered as its service; the tests
 * put components in the scene, wire their fields by hand and call their methods directly. Tests of
 * the badge and the statistics write to the store themselves, so the values they read need not
 * have come through the form.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/render/PngWriter.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Widgets.h"
#include "game/shared/ProgressKeys.h"
#include "game/garage/GarageKeys.h"
#include "game/garage/StoredPictures.h"
#include "game/profile/ProfileBadge.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Statistics.h"
#include "game/profile/Submit.h"

namespace sw {
namespace {

class Profile : public ::testing::Test {
protected:
    Profile() : world(log), store(log), scene(world.createScene("giris")) {
        log.setEcho(false);
        world.addService(store);
    }
    // The store is declared after the world and is destroyed before it, so the scenes are unloaded
    // here, while the components can still reach the store.
    ~Profile() override { world.unloadAllScenes(); }

    Text& text(const char* name) { return scene.createObject(name).addComponent<Text>(); }
    InputField& field(const char* name) { return scene.createObject(name).addComponent<InputField>(); }
    // Makes a wired form and opens it. The fields are set first, then the new components get one
    // frame of the world before Open(). Each call adds another form and points message at the
    // newest label.
    Submit& form() {
        Submit& s = scene.createObject("ProfileScreen").addComponent<Submit>();
        s.nameField = &field("Name");
        s.ageField = &field("Age");
        s.message = message = &text("Message");
        s.machineLabel = &text("Machine");
        world.frame(1.0f / 60.0f);
        s.Open();
        return s;
    }

    Log log;
    World world;
    ProgressStore store;
    Scene& scene;
    Text* message = nullptr;
};

TEST_F(Profile, SaveStoresANameAgeAndMachineAndTheBadgeShowsThem) {
    Submit& s = form();
    // The literal is split because a hex escape takes every hex digit that follows it, and the
    // letter e is one. The spaces check the tidying: the outer ones go and the run of three
    // becomes one.
    s.nameField->setText("  Ay\xC5\x9F" "e   Y\xC4\xB1lmaz ");
    s.ageField->setText("12");
    // One step takes the choice from index 0 to 1, which the badge line turns into the second name
    // of its list, Forklift.
    s.NextMachine();
    s.Save();
    EXPECT_EQ(store.getString(kPlayerNameKey), "Ay\xC5\x9F" "e Y\xC4\xB1lmaz");
    EXPECT_EQ(store.getInt(kPlayerAgeKey), 12);
    EXPECT_EQ(store.getInt(kPlayerTruckKey), 1);
    EXPECT_EQ(store.getInt(kStartMenuKey), 1);
    EXPECT_EQ(ProfileBadge::line(store, {"Crane", "Forklift"}), "Ay\xC5\x9F" "e Y\xC4\xB1lmaz, 12 \xC2\xB7 Forklift fan");

    s.Open();  // opened again, the form shows what is stored
    EXPECT_EQ(s.nameField->text(), "Ay\xC5\x9F" "e Y\xC4\xB1lmaz");
    EXPECT_EQ(s.ageField->text(), "12");
}

TEST_F(Profile, ABadFormSaysWhatIsWrongAndStoresNothing) {
    struct Case {
        const char* name;
        std::string typedName, typedAge;
    };
    // The cases share one store, so a key written by one would also fail those after it. The case
    // of only spaces leaves the age empty, which is allowed, so the name alone must stop it.
    for (const Case& c : {Case{"empty name", "", "12"}, Case{"only spaces", "    ", ""}, Case{"age 0", "Sam", "0"},
                          Case{"age too high", "Sam", "121"}}) {
        SCOPED_TRACE(c.name);
        Submit& s = form();
        s.nameField->setText(c.typedName);
        s.ageField->setText(c.typedAge);
        s.Save();
        EXPECT_FALSE(store.hasKey(kPlayerNameKey));
        EXPECT_FALSE(store.hasKey(kStartMenuKey));
        EXPECT_NE(message->text, "");
        EXPECT_NE(message->text, "Saved");
    }
}

TEST_F(Profile, AVeryLongNameIsCutAndAnAgeMayBeLeftOut) {
    Submit& s = form();
    s.nameField->setText(std::string(300, 'n'));
    s.ageField->setText("");
    s.Save();
    EXPECT_EQ(store.getString(kPlayerNameKey), std::string(kPlayerNameLetters, 'n'));
    // The default of -1 tells a stored 0 from a missing key. An age of 0 means none was given, and
    // the badge line leaves it out.
    EXPECT_EQ(store.getInt(kPlayerAgeKey, -1), 0);
    EXPECT_EQ(ProfileBadge::line(store, {"Crane"}), std::string(kPlayerNameLetters, 'n') + " \xC2\xB7 Crane fan");
}

TEST_F(Profile, TheBadgeCleansADamagedStoredProfile) {
    EXPECT_EQ(ProfileBadge::line(store, {"Crane"}), "") << "no profile yet";
    // The control character is dropped, so the name begins with "Bob" and the cut leaves room for
    // kPlayerNameLetters - 3 of the forty x. The age of -3 and machine 9, beyond a list of one
    // name, drop out of the line.
    store.setString(kPlayerNameKey, "Bo\x01" "b" + std::string(40, 'x'));
    store.setInt(kPlayerAgeKey, -3);
    store.setInt(kPlayerTruckKey, 9);
    EXPECT_EQ(ProfileBadge::line(store, {"Crane"}), "Bob" + std::string(kPlayerNameLetters - 3, 'x'));
}

TEST_F(Profile, TheBadgeShowsTheStoredAvatarAndHidesItsPlaceWithoutOne) {
    ResourceLibrary resources;
    world.addService(resources);
    ProfileBadge& badge = scene.createObject("Badge").addComponent<ProfileBadge>();
    RawImage& avatar = scene.createObject("Avatar").addComponent<RawImage>();
    badge.avatar = &avatar;
    badge.Refresh();
    EXPECT_FALSE(avatar.gameObject().activeSelf()) << "no picture stored";

    const std::filesystem::path file = garage::avatarPicturePath(store);
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    // The pixels are 64 * 64 * 4 = 16384 bytes, four to a pixel.
    ASSERT_TRUE(writePng(file.string(), 64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200), error)) << error;
    store.setInt(garage::kAvatarKey, 1);
    badge.Refresh();
    EXPECT_TRUE(avatar.gameObject().activeSelf());
    ASSERT_NE(avatar.texture, nullptr);

    std::filesystem::remove(file);  // the copy went missing: no picture, no crash
    // The stored number changes together with the removal, so this Refresh() meets a new number
    // with no file behind it.
    store.setInt(garage::kAvatarKey, 2);
    badge.Refresh();
    EXPECT_FALSE(avatar.gameObject().activeSelf());
    std::filesystem::remove_all(file.parent_path());
    // The library is a local and is destroyed before the fixture's world, so it has to leave the
    // services first.
    world.removeService(resources);
}

TEST_F(Profile, StatisticsShowTheTotalsFromTheirOwnKeys) {
    // Each total gets a different number, so a text reading the wrong key shows the wrong one.
    store.setInt(kTotalPassedKey, 11);
    store.setInt(kTotalFailedKey, 12);
    store.setInt(kPassedLevelsKey, 13);
    store.setInt(kTotalCollisionsKey, 14);
    store.setInt(kCoinsKey, 15);
    store.setInt(kLevelXPKey, 16);
    Statistics& stats = scene.createObject("StatisticsScreen").addComponent<Statistics>();
    Text* texts[6];
    const char* names[6] = {"Passed", "Failed", "Unlocks", "Collisions", "Coins", "Experience"};
    for (int i = 0; i < 6; ++i) texts[i] = &text(names[i]);
    stats.passed = texts[0];
    stats.failed = texts[1];
    stats.unlocks = texts[2];
    stats.collisions = texts[3];
    stats.coins = texts[4];
    stats.experience = texts[5];
    stats.modeLines = {Ref<Text>(&text("Crane"))};
    stats.Open();
    // The texts are wired in the order the keys were filled, so text i must read 11 + i, from 11
    // for passed to 16 for experience.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(texts[i]->text, std::to_string(11 + i)) << names[i];
    // With nothing stored for the crane, one level still counts as open; 8 levels of three stars
    // each make the 24.
    EXPECT_EQ(stats.modeLines[0]->text, "Mobile crane: 1 of 8 levels open, 0 of 24 stars");
}

TEST_F(Profile, ModeProgressReadsEachModesCountAndStarRecords) {
    store.setInt(modeKeys(Mode::Crane).levelNumKey, 2);
    store.setInt(starKey(Mode::Crane, 0), 3);
    store.setInt(starKey(Mode::Crane, 1), 2);
    store.setInt(starKey(Mode::Crane, 8), 3);  // beyond the levels shown
    store.setInt(modeKeys(Mode::Forklift).levelNumKey, 50);
    store.setInt(starKey(Mode::Forklift, 0), 9);  // a damaged record counts as three stars at most
    store.setInt(starKey(Mode::Dozer, 4), 1);     // the dozer's records are the plain keys
    store.setInt(modeKeys(Mode::Tractor).levelNumKey, -5);
    struct Case {
        Mode mode;
        int open, stars;
    };
    // The crane's stored 2 gives 3 open levels, and its stars are 3 + 2, without those at index 8.
    // The forklift's 50 is held to the 8 levels asked for, and the tractor's -5 still leaves 1
    // open. The dozer has all 8 open with no count stored.
    for (const Case& c : {Case{Mode::Crane, 3, 5}, Case{Mode::Forklift, 8, 3}, Case{Mode::Tractor, 1, 0},
                          Case{Mode::Dozer, 8, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const ModeProgress p = Statistics::modeProgress(store, c.mode, 8);
        EXPECT_EQ(p.levelsOpen, c.open);
        EXPECT_EQ(p.stars, c.stars);
    }
}

}  // namespace
}  // namespace sw
