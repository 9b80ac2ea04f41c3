/*
 * Checks the component that pays coins or skips a level for a watched video, from the texts it
 * writes at start to the result of each outcome. ShowAd(false) asks for a coin video and
 * ShowAd(true) for a level skip; the result arrives in a later frame, changes the store or the
 * status text, and for a skip may hand over to the dozer success panel, which reloads the scene.
 * After such a reload the component and its texts are gone, so the tests look objects up by name
 * instead of using old references.
 */
#include "game/ads/VexaAdsIntegration.h"

#include "engine/core/Object.h"
#include "engine/scene/Reflection.h"
#include "game/levels/SuccessPanels.h"
#include "game/shared/ProgressKeys.h"
#include "tests/game/ads/AdTestWorld.h"

namespace sw {
namespace {

struct VexaAds : AdTestWorld {
    // The texts are assigned before any frame runs, so they are in place when the component
    // starts.
    VexaAdsIntegration& make() {
        Object& o = scene->createObject("Vexa");
        auto& v = o.addComponent<VexaAdsIntegration>();
        v.StatusText = status;
        v.AwardText = award;
        return v;
    }
    // Replaces the loaded scenes by an empty "dozer" scene with fresh status and award texts.
    void freshScene() {
        // Unloading destroys the old texts, so both pointers have to be replaced before the next
        // component is made.
        world.unloadAllScenes();
        scene = &world.createScene("dozer");
        status = &addText("Status");
        award = &addText("Award");
    }
    // Starts the component and lets the service initialise (one frame) and load its first video.
    VexaAdsIntegration& started() {
        VexaAdsIntegration& v = make();
        frames(2 + kLoadFrames);
        return v;
    }

    // These initialisers run after the base constructor, which has already created the scene they
    // add to.
    Text* status = &addText("Status");
    Text* award = &addText("Award");
};

TEST_F(VexaAds, StartShowsTheCoinTotalAndTheInitialisationStatus) {
    store.setInt(kCoinsKey, 250);
    // Hidden on purpose, so the check below proves that starting the component switches the text
    // on.
    status->gameObject().setActive(false);
    make();
    frames(1);
    EXPECT_EQ(award->text, "Total Coins : 250");
    EXPECT_TRUE(status->gameObject().activeSelf());
    EXPECT_EQ(status->text, "Failed to initialize Vexa Ads");
    frames(3);
    EXPECT_TRUE(ads.isInitialized());
    // The status is written once at start, before the service is ready, and does not follow the
    // later initialisation.
    EXPECT_EQ(status->text, "Failed to initialize Vexa Ads");

    Text& laterStatus = addText("LaterStatus");
    Object& later = scene->createObject("LaterVexa");
    // This component starts with the service already running and so takes the other status branch.
    later.addComponent<VexaAdsIntegration>().StatusText = &laterStatus;
    frames(1);
    EXPECT_EQ(laterStatus.text, "Vexa Ads is already initialized");
}

TEST_F(VexaAds, FreshStoreStartsAtZeroCoins) {
    make();
    frames(1);
    EXPECT_EQ(award->text, "Total Coins : 0");
}

TEST_F(VexaAds, InitialisesWithTheGameIdentifierFromTheSettings) {
    VexaAdsIntegration& v = make();
    TypeRegistry registry;
    registry.add<VexaAdsIntegration>();
    Value id;
    std::string error;
    ASSERT_TRUE(readField(registry, v, "androidGameId", id, error)) << error;
    EXPECT_EQ(id.as<std::string>(), "test-game");
    // The reflected field can be read but not written; its value comes from the "videoGameId"
    // setting.
    EXPECT_FALSE(writeField(registry, v, "androidGameId", Value(std::string("other")), error));
}

// Watched runs past the countdown before closing, ClosedEarly closes at once, and NoFill never
// puts a video on screen.
enum class Outcome { Watched, ClosedEarly, NoFill };

// Outcomes that leave the scene in place: coin videos, and level skips that were not watched.
TEST_F(VexaAds, ResultsThatKeepTheScene) {
    struct Case {
        const char* name;
        bool levelSkip;
        Outcome outcome;
        int coins;  // stored before; "LevelID" 2 and "LevelNum" 3 are stored too
        int expectCoins;
        const char* expectStatus;  // nullptr: what Start wrote
        const char* expectAward;
    };
    const Case cases[] = {
        {"coins, fresh total", false, Outcome::Watched, 0, 1000, nullptr, "1000"},
        {"coins, adds to the total", false, Outcome::Watched, 500, 1500, nullptr, "1500"},
        {"coins, skipped", false, Outcome::ClosedEarly, 70, 70, "Video was skipped", "Total Coins : 70"},
        {"coins, failed", false, Outcome::NoFill, 70, 70, "Video failed to show", "Total Coins : 70"},
        {"level skip, skipped", true, Outcome::ClosedEarly, 0, 0, "Video was skipped", "Total Coins : 0"},
        {"level skip, failed", true, Outcome::NoFill, 0, 0, "Video failed to show", "Total Coins : 0"},
    };
    const ModeKeys& dozer = modeKeys(Mode::Dozer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.deleteAll();
        // A zero total is left out of the store, so the first row also covers a missing key.
        if (c.coins) store.setInt(kCoinsKey, c.coins);
        store.setInt(kLevelIDKey, 2);
        store.setInt(kLevelNumKey, 3);
        freshScene();
        // An active panel is present in each case, so a skip granted by mistake would show up as a
        // written dozer key.
        scene->createObject("Success").addComponent<Success>();
        // The settings are read afresh for each case, so a zero fill does not carry over. They
        // must be set before the component starts, since the first video is requested soon after.
        AdSettings s = AdSettings::fromSettings(settings, log);
        s.fill = c.outcome == Outcome::NoFill ? 0.0 : 1.0;
        ads.setSettings(s);
        VexaAdsIntegration& v = started();
        // Watched coin videos leave the status alone, so those rows compare against this text.
        const std::string statusAtStart = status->text;

        v.ShowAd(c.levelSkip);
        // Without fill there is no advert to close, so a single frame is enough to deliver the
        // failure.
        if (c.outcome == Outcome::Watched) watchAndClose();
        else if (c.outcome == Outcome::ClosedEarly) closeAdvert();
        else frames(1);

        ASSERT_NE(world.find("Vexa"), nullptr) << "the scene was not reloaded";
        EXPECT_EQ(store.getInt(kCoinsKey), c.expectCoins);
        EXPECT_EQ(store.getInt(kLevelNumKey), 3);
        EXPECT_FALSE(store.hasKey(dozer.levelIdKey));
        EXPECT_EQ(status->text, c.expectStatus ? std::string(c.expectStatus) : statusAtStart);
        EXPECT_EQ(award->text, c.expectAward);
    }
}

// A watched level skip raises "LevelNum" only on its newest level, then the dozer panel continues.
TEST_F(VexaAds, WatchedLevelSkipContinuesTheDozerPanel) {
    struct Case {
        int levelId, levelNum;  // stored before; 0 and 0 is a fresh store
        int expectLevelNum;
        bool expectLevelNumWritten;
    };
    // "LevelNum" goes up only when "LevelID" + 1 equals it: 2 + 1 = 3 matches and gives 4, while 1
    // + 1 = 2 does not match 5, which stays.
    const Case cases[] = {
        {0, 0, 0, false},  // "LevelID" + 1 = 1 is not "LevelNum" = 0
        {2, 3, 4, true},
        {1, 5, 5, true},
    };
    const ModeKeys& dozer = modeKeys(Mode::Dozer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelNum);
        store.deleteAll();
        if (c.levelNum) {
            store.setInt(kLevelIDKey, c.levelId);
            store.setInt(kLevelNumKey, c.levelNum);
        }
        freshScene();
        scene->createObject("Success").addComponent<Success>();
        VexaAdsIntegration& v = started();
        v.ShowAd(true);
        watchAndClose();

        EXPECT_EQ(store.getInt(kLevelNumKey), c.expectLevelNum);
        EXPECT_EQ(store.hasKey(kLevelNumKey), c.expectLevelNumWritten);
        // deleteAll removed the dozer keys as well, so the panel goes from 0 to 1 in each case,
        // whatever happened to "LevelNum".
        EXPECT_EQ(store.getInt(dozer.levelIdKey), 1);
        EXPECT_EQ(store.getInt(dozer.levelNumKey), 1);
        EXPECT_TRUE(logged("levelsuan1"));
        EXPECT_EQ(scenes.activeSceneName(), "dozer");
        // From here on the component and both texts are destroyed; freshScene has to run before
        // the next case touches them.
        EXPECT_EQ(world.find("Vexa"), nullptr) << "the panel reloaded the scene";
        EXPECT_EQ(store.getInt(kCoinsKey), 0);
    }
}

// Covers a scene with no panel and one whose panel is switched off. In both, 0 + 1 equals the
// stored 1, so "LevelNum" becomes 2, but nobody continues the dozer level and the scene stays
// loaded.
TEST_F(VexaAds, LevelSkipWithoutAnActiveSuccessPanelOnlyRaisesLevelNum) {
    for (const bool panelPresent : {false, true}) {
        SCOPED_TRACE(panelPresent);
        store.deleteAll();
        store.setInt(kLevelIDKey, 0);
        store.setInt(kLevelNumKey, 1);
        freshScene();
        if (panelPresent) {
            Object& panel = scene->createObject("Success");
            panel.addComponent<Success>();
            // Switched off before the first frame, so the panel is inactive throughout.
            panel.setActive(false);
        }
        VexaAdsIntegration& v = started();
        v.ShowAd(true);
        watchAndClose();
        EXPECT_EQ(store.getInt(kLevelNumKey), 2);
        EXPECT_FALSE(store.hasKey(modeKeys(Mode::Dozer).levelIdKey));
        EXPECT_NE(world.find("Vexa"), nullptr);
    }
}

// The mode is held by the component, not by the video. The second call fails to show anything but
// still changes the mode, so the first video, once watched, counts as a level skip and pays no
// coins.
TEST_F(VexaAds, LaterShowAdDecidesTheModeOfThePendingResult) {
    scene->createObject("Success").addComponent<Success>();
    VexaAdsIntegration& v = started();
    v.ShowAd(false);
    v.ShowAd(true);  // the video on screen is not replaced; this second request fails
    // Delivers the failure of the second request while the first video stays on screen.
    frames(1);
    EXPECT_EQ(status->text, "Video failed to show");
    watchAndClose();
    EXPECT_EQ(store.getInt(modeKeys(Mode::Dozer).levelIdKey), 1);
    EXPECT_EQ(store.getInt(kCoinsKey), 0);
}

TEST_F(VexaAds, ResultArrivingAfterTheSceneWentIsDropped) {
    VexaAdsIntegration& v = started();
    v.ShowAd(false);
    // Runs past the countdown, so the video counts as finished and a reward would be due if the
    // component still existed.
    frames(kWatchFrames);
    world.unloadAllScenes();  // the advert view goes with the scene: a finished video, no component
    scene = &world.createScene("giris");
    // Gives the provider a frame to deal with the missing view; no coins may be stored by it.
    frames(1);
    EXPECT_FALSE(ads.advertShowing());
    EXPECT_EQ(store.getInt(kCoinsKey), 0);
}

TEST_F(VexaAds, LoadLevelNameLoadsTheNamedScene) {
    VexaAdsIntegration& v = make();
    frames(1);
    v.LoadLevelName("giris");
    // The change takes effect during this frame, after which "v" refers to a destroyed component.
    // "Menu" comes from the fixture file, which proves that the scene was really loaded.
    frames(1);
    EXPECT_EQ(scenes.activeSceneName(), "giris");
    EXPECT_NE(world.find("Menu"), nullptr);
    EXPECT_EQ(world.find("Vexa"), nullptr);
}

}  // namespace
}  // namespace sw
