#include "game/ads/VexaAdsIntegration.h"

#include "engine/core/Object.h"
#include "engine/scene/Reflection.h"
#include "game/ads/DozerPanel.h"
#include "game/levels/ProgressKeys.h"
#include "tests/game/ads/AdTestWorld.h"

namespace sw {
namespace {

// Stands in for the dozer success panel: counts the continues it is asked for.
class CountingDozerPanel : public Component, public DozerPanel {
    SW_COMPONENT(CountingDozerPanel)
public:
    void Continue() override { ++continues; }
    int continues = 0;
};

struct VexaAds : AdTestWorld {
    VexaAdsIntegration& make() {
        Object& o = scene->createObject("Vexa");
        auto& v = o.addComponent<VexaAdsIntegration>();
        v.StatusText = status;
        v.AwardText = award;
        return v;
    }
    // Starts the component and lets the service initialise (one frame) and load its first video.
    VexaAdsIntegration& started() {
        VexaAdsIntegration& v = make();
        frames(2 + kLoadFrames);
        return v;
    }

    Text* status = &addText("Status");
    Text* award = &addText("Award");
};

TEST_F(VexaAds, StartShowsTheCoinTotalAndTheInitialisationStatus) {
    store.setInt(kCoinsKey, 250);
    status->gameObject().setActive(false);
    make();
    frames(1);
    EXPECT_EQ(award->text, "Total Coins : 250");
    EXPECT_TRUE(status->gameObject().activeSelf());
    EXPECT_EQ(status->text, "Failed to initialize Vexa Ads");
    frames(3);
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_EQ(status->text, "Failed to initialize Vexa Ads");

    Text& laterStatus = addText("LaterStatus");
    Object& later = scene->createObject("LaterVexa");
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
    TypeRegistry types;
    types.add<VexaAdsIntegration>();
    Value id;
    std::string error;
    ASSERT_TRUE(readField(types, v, "androidGameId", id, error)) << error;
    EXPECT_EQ(id.as<std::string>(), "test-game");
    EXPECT_FALSE(writeField(types, v, "androidGameId", Value(std::string("other")), error));
}

enum class Outcome { Watched, ClosedEarly, NoFill };

TEST_F(VexaAds, ShowResults) {
    struct Case {
        const char* name;
        bool levelSkip;
        Outcome outcome;
        int coins, levelId, levelNum;  // stored before
        int expectCoins, expectLevelNum;
        bool expectLevelNumWritten;
        int expectContinues;
        const char* expectStatus;
        const char* expectAward;
    };
    const char* const unchanged = nullptr;  // the status line keeps what Start wrote
    const Case cases[] = {
        {"coins, fresh store", false, Outcome::Watched, 0, 0, 0, 1000, 0, false, 0, unchanged, "1000"},
        {"coins, adds to the total", false, Outcome::Watched, 500, 0, 0, 1500, 0, false, 0, unchanged, "1500"},
        {"skip, fresh store", true, Outcome::Watched, 0, 0, 0, 0, 0, false, 1, unchanged, "Total Coins : 0"},
        {"skip, newest level", true, Outcome::Watched, 0, 2, 3, 0, 4, true, 1, unchanged, "Total Coins : 0"},
        {"skip, replayed level", true, Outcome::Watched, 0, 1, 5, 0, 5, true, 1, unchanged, "Total Coins : 0"},
        {"coins, skipped", false, Outcome::ClosedEarly, 70, 0, 0, 70, 0, false, 0, "Video was skipped",
         "Total Coins : 70"},
        {"skip, skipped", true, Outcome::ClosedEarly, 0, 2, 3, 0, 3, true, 0, "Video was skipped",
         "Total Coins : 0"},
        {"coins, failed", false, Outcome::NoFill, 70, 0, 0, 70, 0, false, 0, "Video failed to show",
         "Total Coins : 70"},
        {"skip, failed", true, Outcome::NoFill, 0, 2, 3, 0, 3, true, 0, "Video failed to show", "Total Coins : 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.deleteAll();
        if (c.coins) store.setInt(kCoinsKey, c.coins);
        if (c.levelNum) {
            store.setInt(kLevelIDKey, c.levelId);
            store.setInt(kLevelNumKey, c.levelNum);
        }
        world.unloadAllScenes();
        scene = &world.createScene("dozer");
        auto& panel = scene->createObject("Success").addComponent<CountingDozerPanel>();
        status = &addText("Status");
        award = &addText("Award");
        AdSettings s = AdSettings::fromSettings(settings, log);
        s.fill = c.outcome == Outcome::NoFill ? 0.0 : 1.0;
        ads.setSettings(s);
        VexaAdsIntegration& v = started();
        const std::string statusAtStart = status->text;

        v.ShowAd(c.levelSkip);
        if (c.outcome == Outcome::Watched) watchAndClose();
        else if (c.outcome == Outcome::ClosedEarly) closeAdvert();
        else frames(1);

        EXPECT_EQ(store.getInt(kCoinsKey), c.expectCoins);
        EXPECT_EQ(store.getInt(kLevelNumKey), c.expectLevelNum);
        EXPECT_EQ(store.hasKey(kLevelNumKey), c.expectLevelNumWritten);
        EXPECT_EQ(panel.continues, c.expectContinues);
        EXPECT_EQ(status->text, c.expectStatus ? std::string(c.expectStatus) : statusAtStart);
        EXPECT_EQ(award->text, c.expectAward);
    }
}

TEST_F(VexaAds, LevelSkipWithoutASuccessPanelOnlyRaisesLevelNum) {
    store.setInt(kLevelIDKey, 0);
    store.setInt(kLevelNumKey, 1);
    VexaAdsIntegration& v = started();
    v.ShowAd(true);
    watchAndClose();
    EXPECT_EQ(store.getInt(kLevelNumKey), 2);
}

TEST_F(VexaAds, InactivePanelIsNotContinued) {
    Object& panelObject = scene->createObject("Success");
    auto& panel = panelObject.addComponent<CountingDozerPanel>();
    panelObject.setActive(false);
    VexaAdsIntegration& v = started();
    v.ShowAd(true);
    watchAndClose();
    EXPECT_EQ(panel.continues, 0);
}

TEST_F(VexaAds, LaterShowAdDecidesTheModeOfThePendingResult) {
    auto& panel = scene->createObject("Success").addComponent<CountingDozerPanel>();
    VexaAdsIntegration& v = started();
    v.ShowAd(false);
    v.ShowAd(true);  // the video on screen is not replaced; this second request fails
    frames(1);
    EXPECT_EQ(status->text, "Video failed to show");
    watchAndClose();
    EXPECT_EQ(panel.continues, 1);
    EXPECT_EQ(store.getInt(kCoinsKey), 0);
}

TEST_F(VexaAds, ResultArrivingAfterTheSceneWentIsDropped) {
    VexaAdsIntegration& v = started();
    v.ShowAd(false);
    frames(kWatchFrames);
    world.unloadAllScenes();  // the advert view goes with the scene: a finished video, no component
    scene = &world.createScene("giris");
    frames(1);
    EXPECT_FALSE(ads.advertShowing());
    EXPECT_EQ(store.getInt(kCoinsKey), 0);
}

TEST_F(VexaAds, LoadLevelNameLoadsTheNamedScene) {
    VexaAdsIntegration& v = make();
    frames(1);
    v.LoadLevelName("giris");
    frames(1);
    EXPECT_EQ(scenes.activeSceneName(), "giris");
    EXPECT_NE(world.find("Menu"), nullptr);
    EXPECT_EQ(world.find("Vexa"), nullptr);
}

}  // namespace
}  // namespace sw
