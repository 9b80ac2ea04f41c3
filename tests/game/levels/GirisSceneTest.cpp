/*
 * Loads the menu scene through GirisRig and works it as a player would, by clicking buttons found
 * by their path and then reading the objects, the progress store and the active scene. Stored
 * progress is set before openMenu, because the lists are checked as they stand after loading.
 * Loading, highlights and messages need time to pass, so the tests run frames of 1/60 s between a
 * click and its later effects. One helper writes a changed copy of the menu file for a row whose
 * level is still to come.
 */
#include <nlohmann/json.hpp>

#include "tests/game/levels/GirisRig.h"

namespace sw::test {
namespace {

TEST(GirisScene, LoadsWithFourModeListsAndTheLoadingScreenHidden) {
    GirisRig rig;
    rig.openMenu();
    EXPECT_EQ(rig.scenes->activeSceneName(), "giris");
    EXPECT_FALSE(rig.at("Canvas/Loader/Screen").activeSelf());
    const std::pair<const char*, std::size_t> cards[] = {{"Crane", 8}, {"Forklift", 8}, {"Tractor", 8}, {"Dozer", 8}};
    for (const auto& [card, levels] : cards) {
        Object& c = rig.at(std::string("Canvas/Cards/") + card);
        // Each card carries a component type of its own, and the cast reaches the list base they
        // share. Wrapping the literals in std::string makes the comparison one of text and not of
        // pointers.
        auto* list = dynamic_cast<LevelSelectList*>(c.getComponentByTypeName(card == std::string("Dozer") ? "LevelSelect"
                                                                             : card == std::string("Crane") ? "LevelSelectvinc"
                                                                             : card == std::string("Forklift") ? "LevelSelectForklift"
                                                                                                               : "LevelSelectTraktor"));
        ASSERT_TRUE(list) << card;
        EXPECT_EQ(list->bestTime.size(), levels);
        EXPECT_EQ(list->Locks.size(), levels - 1) << "level 0 has no lock: the loader always accepts it";
        for (const auto& t : list->bestTime) EXPECT_EQ(t->text, "00:00");
    }
    EXPECT_TRUE(rig.at("Canvas/Cards/Crane/Levels/Level1/Lock").activeSelf()) << "fresh store: crane level 1 locked";
    EXPECT_FALSE(rig.at("Canvas/Cards/Dozer/Levels/Level3/Lock").activeSelf()) << "dozer levels are all open";
}

TEST(GirisScene, StoredProgressShowsOnTheListsAndOpensTheLevels) {
    GirisRig rig;
    // A stored 2 opens levels 1 and 2 and leaves level 3 locked.
    rig.store.setInt("TruckLevelNumvinc", 2);
    rig.store.setInt(starKey(Mode::Crane, 1), 2);
    rig.store.setFloat(minutesKey(Mode::Crane, 1), 1.0f);
    // The fraction is cut off, not rounded: 1 minute and 7.5 seconds show as 01:07.
    rig.store.setFloat(secondsKey(Mode::Crane, 1), 7.5f);
    rig.openMenu();
    EXPECT_FALSE(rig.at("Canvas/Cards/Crane/Levels/Level1/Lock").activeSelf());
    EXPECT_FALSE(rig.at("Canvas/Cards/Crane/Levels/Level2/Lock").activeSelf());
    EXPECT_TRUE(rig.at("Canvas/Cards/Crane/Levels/Level3/Lock").activeSelf());
    EXPECT_EQ(rig.at("Canvas/Cards/Crane/Levels/Level1/BestTime").getComponent<Text>()->text, "01:07");
    EXPECT_TRUE(rig.at("Canvas/Cards/Crane/Levels/Level1/Star2").activeSelf());
    EXPECT_FALSE(rig.at("Canvas/Cards/Crane/Levels/Level1/Star3").activeSelf());
    for (const char* other : {"Forklift", "Tractor", "Dozer"})
        EXPECT_FALSE(rig.at(std::string("Canvas/Cards/") + other + "/Levels/Level1/Star1").activeSelf())
            << other << " keeps its own records";

    rig.click("Canvas/Cards/Crane/Levels/Level3");
    EXPECT_FALSE(rig.at("Canvas/Loader/Screen").activeSelf()) << "level 3 is still locked";
    rig.click("Canvas/Cards/Crane/Levels/Level2");
    EXPECT_EQ(rig.store.getInt("TruckLevelIDvinc"), 2);
    EXPECT_TRUE(rig.at("Canvas/Loader/Screen").activeSelf());
    EXPECT_EQ(rig.at("Canvas/Loader/Screen/Title").getComponent<Text>()->text, "Mobile Crane");
    // 200 frames are about 3.3 s, by which time the loading screen has come to its key prompt.
    rig.frames(200);
    EXPECT_TRUE(rig.at("Canvas/Loader/Screen/PressAnyKey").activeSelf()) << "the crane entry waits for a key";
    // The key stays down for a whole frame before its release, so that the frame can see it
    // pressed.
    rig.world.input().keyEvent(KeyCode::Space, true);
    rig.frames(1);
    rig.world.input().keyEvent(KeyCode::Space, false);
    rig.frames(40);
    EXPECT_EQ(rig.scenes->activeSceneName(), "vinc");
}

TEST(GirisScene, SettingsButtonsReachTheirComponents) {
    GirisRig rig;
    rig.openMenu();
    rig.click("Canvas/Settings/SkyDusk");
    // Compares pointers: the graphics settings must hold the library's own material.
    EXPECT_EQ(rig.graphics.skybox(), rig.resources.find<Material>("skyDusk"));
    rig.click("Canvas/Settings/QualityLow");
    EXPECT_EQ(rig.graphics.qualityLevel(), 0);
    rig.click("Canvas/Settings/UnlockDozer");
    EXPECT_EQ(rig.store.getInt("TruckLevelNum"), 30);
    EXPECT_TRUE(rig.at("Adverts").activeSelf());
    rig.click("Canvas/Settings/NoAds");
    EXPECT_EQ(rig.store.getInt("ads"), 1);
    rig.click("Canvas/HideHelp");
    EXPECT_FALSE(rig.at("Canvas/Help").activeSelf());
    rig.click("Canvas/ShowHelp");
    EXPECT_TRUE(rig.at("Canvas/Help").activeSelf());
    rig.click("Canvas/Settings/Quit");
    // Quitting only raises a request on the world, so the test can go on and open the menu again.
    EXPECT_TRUE(rig.world.quitRequested());

    // The same store is used again, so the setting written by the click above is what this second
    // menu finds.
    rig.openMenu();
    EXPECT_FALSE(rig.at("Adverts").activeSelf()) << "the next menu hides the adverts";
    EXPECT_TRUE(rig.log.contains("reklamlar kaldırıldı"));
}

// Every settings button and every closed row answers on the status line or on the button itself.
TEST(GirisScene, ButtonsAnswerThePlayer) {
    GirisRig rig;
    rig.openMenu();
    // Looks the object up on each call, so it gives the text of that moment and also works after a
    // change.
    const auto status = [&] { return rig.at("Canvas/Status").getComponent<Text>()->text; };
    const auto color = [&](const char* button) {
        return rig.at(std::string("Canvas/Settings/") + button).getComponent<Image>()->color;
    };
    EXPECT_EQ(status(), "");

    // Rows count from 0 and the message from 1: row Level3 needs the one before it, Level2, which
    // the player knows as level 3.
    rig.click("Canvas/Cards/Forklift/Levels/Level3");
    EXPECT_FALSE(rig.at("Canvas/Loader/Screen").activeSelf());
    EXPECT_EQ(status(), "\"Loading bay\" is locked: finish level 3 of this machine to open it");

    rig.click("Canvas/Settings/SkyDusk");
    rig.click("Canvas/Settings/QualityLow");
    // The highlight is compared only after a frame has run with the new choices.
    rig.frames(1);
    EXPECT_NE(color("SkyDusk"), color("SkyDay")) << "the chosen sky stands out";
    // The two skies not chosen must match each other; otherwise a mere difference from the chosen
    // one would not show that it is marked.
    EXPECT_EQ(color("SkyDay"), color("SkyOvercast"));
    EXPECT_NE(color("QualityLow"), color("QualityHigh"));
    EXPECT_EQ(color("QualityMedium"), color("QualityHigh"));

    rig.click("Canvas/Settings/Rate");
    rig.frames(1);
    EXPECT_EQ(status(), "No browser or app store here: the store page cannot be opened");

    EXPECT_EQ(rig.at("Canvas/Settings/UnlockDozer/Label").getComponent<Text>()->text, "Unlock dozer");
    rig.click("Canvas/Settings/UnlockDozer");
    EXPECT_EQ(rig.at("Canvas/Settings/UnlockDozer/Label").getComponent<Text>()->text, "Dozer unlocked");
    EXPECT_EQ(status(), "All dozer levels unlocked");

    ASSERT_TRUE(rig.at("Adverts").activeSelf());
    rig.click("Canvas/Settings/NoAds");
    EXPECT_FALSE(rig.at("Adverts").activeSelf()) << "adverts off takes effect at once";
    EXPECT_EQ(status(), "Adverts are off");

    // 300 frames of 1/60 s make 5 s.
    rig.frames(5 * 60);
    EXPECT_EQ(status(), "") << "a message clears after a few seconds";
}

// The menu's adverts give way to the loading screen, so its percentage and tips stay readable.
TEST(GirisScene, AdvertsGiveWayToTheLoadingScreen) {
    GirisRig rig;
    rig.openMenu();
    ASSERT_TRUE(rig.at("Adverts").activeSelf());
    rig.click("Canvas/Cards/Dozer/Levels/Level0");
    rig.frames(2);
    EXPECT_TRUE(rig.at("Canvas/Loader/Screen").activeSelf());
    EXPECT_FALSE(rig.at("Adverts").activeSelf());
}

// The menu file with one row turned into a row of a level still to come, wired the way the menu's
// row generator wires such a row (its button names the level to MenuFeedback.comingSoon).
std::filesystem::path menuWithRowComing(const TempFolder& folder, const std::string& card, int row,
                                        const std::string& name) {
    // Works on a parsed copy, so the shipped menu stays as it is. The result goes to the caller's
    // folder, which must last until the menu has been loaded from it.
    nlohmann::json menu = nlohmann::json::parse(readBytes(kContent / "scenes" / "giris.json"));
    // Returns a reference into the parsed tree, so a change made through a chain of calls lands in
    // the menu itself.
    const auto child = [](nlohmann::json& parent, const std::string& childName) -> nlohmann::json& {
        for (nlohmann::json& c : parent["children"])
            if (c["name"] == childName) return c;
        // Records the failure and hands back the parent, so the chain of lookups still has an
        // object to go on with.
        ADD_FAILURE() << "no child " << childName;
        return parent;
    };
    nlohmann::json* canvas = nullptr;
    for (nlohmann::json& o : menu["objects"])
        if (o["name"] == "Canvas") canvas = &o;
    EXPECT_TRUE(canvas);
    nlohmann::json& r = child(child(child(child(*canvas, "Cards"), card), "Levels"), "Level" + std::to_string(row));
    // Replaces the button's whole fields object, so the call that would open the level is gone,
    // and the level's name becomes the single argument of the new one.
    for (nlohmann::json& c : r["components"])
        if (c["type"] == "Button")
            c["fields"] = {{"on_click", {{"call", "Menu:MenuFeedback.comingSoon"}, {"args", {name}}}}};
    const std::filesystem::path file = folder / "giris_coming.json";
    writeBytes(file, menu.dump());
    return file;
}

// A row whose level is not built yet opens nothing and says so; the message goes on real time, so
// it clears even in a menu opened paused (a dozer pause survives the way back to the menu).
TEST(GirisScene, ARowOfALevelStillToComeSaysSoAndOpensNothing) {
    // Separate from the rig's own folder, because the menu file must exist before the rig is
    // built. Declared first, it is also removed last.
    TempFolder folder;
    GirisRig rig(false, menuWithRowComing(folder, "Forklift", 2, "Cone slalom"));
    // Enough progress to open the rows used here, so the answer below cannot come from a lock.
    rig.store.setInt("TruckLevelNumforklift", 8);
    rig.openMenu();
    const auto status = [&] { return rig.at("Canvas/Status").getComponent<Text>()->text; };
    // Stops game time only; frames() still hands each frame its 1/60 s, which is what lets the
    // message run out.
    rig.world.time().setTimeScale(0.0f);

    rig.click("Canvas/Cards/Forklift/Levels/Level2");
    rig.frames(2);
    EXPECT_FALSE(rig.at("Canvas/Loader/Screen").activeSelf()) << "a level still to come loads nothing";
    EXPECT_EQ(status(), "\"Cone slalom\" is coming soon");
    // Reading a key that was not stored gives 0, and a click that did store its row would give 2.
    EXPECT_EQ(rig.store.getInt("TruckLevelIDforklift"), 0) << "no index is stored for it";

    rig.frames(5 * 60);
    EXPECT_EQ(status(), "");
    rig.click("Canvas/Cards/Forklift/Levels/Level3");
    EXPECT_TRUE(rig.at("Canvas/Loader/Screen").activeSelf()) << "the other rows still open their levels";
}

}  // namespace
}  // namespace sw::test
