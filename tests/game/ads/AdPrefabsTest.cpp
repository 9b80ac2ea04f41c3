// The advert prefabs loaded through the scene manager, played through their buttons.
#include "engine/core/Object.h"
#include "game/ads/VexaAdsIntegration.h"
#include "game/shared/ProgressKeys.h"
#include "tests/game/ads/AdTestWorld.h"

namespace sw {
namespace {

// Adds to the shared world the steps a player would take: load a scene by name, click a button by
// object path, read a text. Both lookups go through world.find, so a path has to match the
// prefab's hierarchy.
struct AdPrefabs : AdTestWorld {
    void load(const char* sceneName) {
        ASSERT_TRUE(scenes.loadScene(sceneName)) << ::testing::PrintToString(log.lines().empty() ? std::string() : log.lines().back().text);
        // The scene change is only requested above; applying it here makes the new scene active
        // without running a frame, so each test counts its own frames from the start.
        scenes.applyPending();
        ASSERT_EQ(scenes.activeSceneName(), sceneName);
        for (const LogLine& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    }
    void click(const char* path) {
        Object* o = world.find(path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<Button>()->click();
    }
    std::string text(const char* path) const { return world.find(path)->getComponent<Text>()->text; }
};

TEST_F(AdPrefabs, MenuShowsTheBannerAndPaysForAWatchedCoinVideo) {
    load("menu_ads");
    // Four frames: one starts the components, one lets the service initialise, and two cover the
    // 0.2 s load at 0.1 s a frame.
    frames(2 + kLoadFrames);
    Object* strip = world.find("HouseBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeSelf());
    EXPECT_EQ(text("MenuAds/CoinVideo/AwardText"), "Total Coins : 0");
    EXPECT_TRUE(world.find("MenuAds/CoinVideo/StatusText")->activeSelf());

    click("MenuAds/CoinVideo/VideoButton");
    watchAndClose();
    EXPECT_EQ(store.getInt(kCoinsKey), 1000);
    // The payout rewrites the text as the bare total, without the "Total Coins : " prefix shown at
    // start.
    EXPECT_EQ(text("MenuAds/CoinVideo/AwardText"), "1000");
}

TEST_F(AdPrefabs, LevelMenuShowsTheInterstitialAndSkipsTheLevelForAWatchedVideo) {
    load("level_menu_ads");
    frames(1 + kLoadFrames);
    click("LevelMenuAds/AdvertButton");
    EXPECT_TRUE(ads.advertShowing());
    EXPECT_TRUE(logged("Çalıştı"));
    closeAdvert();

    click("LevelMenuAds/SkipLevelButton");
    EXPECT_TRUE(logged("sistem geldi"));
    watchAndClose();
    const ModeKeys& dozer = modeKeys(Mode::Dozer);
    // The store was empty, so the skip takes both dozer values from 0 to 1.
    EXPECT_EQ(store.getInt(dozer.levelIdKey), 1);
    EXPECT_EQ(store.getInt(dozer.levelNumKey), 1);
    EXPECT_EQ(scenes.activeSceneName(), "level_menu_ads");

    // The reloaded menu's components take the same shared video and ask for the next one.
    frames(1 + kLoadFrames);
    click("LevelMenuAds/SkipLevelButton");
    watchAndClose();
    EXPECT_EQ(store.getInt(dozer.levelNumKey), 2);
}

}  // namespace
}  // namespace sw
