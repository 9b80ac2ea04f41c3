/*
 * Checks two rewarded-video components that share the provider's single video object. Starting a
 * component subscribes it and requests a video; ac shows the video, and the reward goes to each
 * subscriber, not only to the one that asked. odullu answers by raising the dozer level and
 * reloading the scene, odulluiki by switching on its object. Subscriptions end with the scene, so
 * an old component cannot act on a later reward.
 */
#include "game/ads/odullu.h"

#include "engine/core/Object.h"
#include "game/shared/ProgressKeys.h"
#include "tests/game/ads/AdTestWorld.h"

namespace sw {
namespace {

struct RewardedAds : AdTestWorld {
    const ModeKeys& dozer = modeKeys(Mode::Dozer);

    odullu& makeOdullu(const std::string& name = "Odullu") {
        return scene->createObject(name).addComponent<odullu>();
    }
    // Hands back the switched-off object through the parameter, so a test can see the reward turn
    // it on.
    odulluiki& makeOdulluiki(Object*& gir) {
        gir = &scene->createObject("Gir");
        gir->setActive(false);
        auto& c = scene->createObject("Odulluiki").addComponent<odulluiki>();
        c.gir = gir;
        return c;
    }
    // Starts what was made and lets the first video load.
    void startAndLoad() { frames(1 + kLoadFrames); }
};

TEST_F(RewardedAds, StartRequestsTheFirstVideoOnTheSharedObject) {
    odullu& o = makeOdullu();
    EXPECT_EQ(o.reklamObjesiState(), "none");
    startAndLoad();
    EXPECT_EQ(o.reklamObjesiState(), "loaded");
    EXPECT_TRUE(ads.rewardedVideo().isLoaded());
    EXPECT_TRUE(ads.mobileAdsInitialized());
}

TEST_F(RewardedAds, RewardSkipsTheDozerLevelAndReloadsTheScene) {
    struct Case {
        int levelId, levelNum;
        int expectId, expectNum;
    };
    // Both values simply go up by one, with no comparison between them: 0 and 5 become 1 and 6.
    const Case cases[] = {
        {0, 0, 1, 1},  // fresh store
        {2, 3, 3, 4},  // the newest level
        {0, 5, 1, 6},  // a replayed level still raises the count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelNum);
        // The store is not cleared between cases; writing both keys replaces what the last reward
        // left.
        store.setInt(dozer.levelIdKey, c.levelId);
        store.setInt(dozer.levelNumKey, c.levelNum);
        world.unloadAllScenes();
        scene = &world.createScene("dozer");
        // Drops the lines of the previous case, so the "levelsuan" check cannot match an old one.
        static_cast<void>(log.take());
        odullu& o = makeOdullu();
        startAndLoad();
        o.ac();
        watchAndClose();
        EXPECT_EQ(store.getInt(dozer.levelIdKey), c.expectId);
        EXPECT_EQ(store.getInt(dozer.levelNumKey), c.expectNum);
        EXPECT_EQ(scenes.activeSceneName(), "dozer");
        EXPECT_EQ(world.find("Odullu"), nullptr) << "the scene was loaded again from its file";
        EXPECT_NE(world.find("Ground"), nullptr);
        // The logged number is the count after the raise, for example "levelsuan4" for a stored 3.
        EXPECT_TRUE(logged("levelsuan" + std::to_string(c.expectNum)));
    }
}

TEST_F(RewardedAds, CloseRequestsTheNextVideoAndAnEarlyCloseGrantsNothing) {
    odullu& o = makeOdullu();
    startAndLoad();
    o.ac();
    // The shared video stops counting as loaded once it is on screen.
    EXPECT_EQ(o.reklamObjesiState(), "not loaded");
    closeAdvert();
    EXPECT_FALSE(store.hasKey(dozer.levelIdKey));
    EXPECT_NE(world.find("Odullu"), nullptr);
    // Nothing asks for a video here; the close itself has already requested the next one.
    frames(kLoadFrames);
    EXPECT_EQ(o.reklamObjesiState(), "loaded");
}

TEST_F(RewardedAds, AcBeforeAnyVideoLoadedLogsAndShowsNothing) {
    odullu& o = makeOdullu();
    frames(1);
    o.ac();
    EXPECT_TRUE(logged("sistem geldi"));
    EXPECT_FALSE(ads.advertShowing());
    frames(kLoadFrames);
    // A request made too early is not remembered: the video finishes loading and still does not
    // appear.
    EXPECT_FALSE(ads.advertShowing());
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(RewardedAds, CezaDoesNothing) {
    odullu& o = makeOdullu();
    startAndLoad();
    o.ceza();
    frames(kWatchFrames);
    EXPECT_FALSE(ads.advertShowing());
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(o.reklamObjesiState(), "loaded");
}

TEST_F(RewardedAds, OdulluikiSwitchesItsObjectOnAndStoresNothing) {
    Object* gir = nullptr;
    odulluiki& o = makeOdulluiki(gir);
    startAndLoad();
    o.ac();
    // Closed before the countdown ends, so no reward is given and the object stays off.
    closeAdvert();
    EXPECT_FALSE(gir->activeSelf());
    frames(kLoadFrames);
    o.ac();
    watchAndClose();
    EXPECT_TRUE(gir->activeSelf());
    EXPECT_TRUE(store.entries().empty());
    EXPECT_NE(world.find("Odulluiki"), nullptr);
}

// Writes "gir on" when its object is switched on, so the switch shows even after the scene has gone.
class EnableProbe : public Component {
    SW_COMPONENT(EnableProbe)
public:
    // A log line outlives the scene, whereas the object itself is destroyed by the reload.
    void OnEnable() override { log().info("gir on"); }
};

TEST_F(RewardedAds, EveryStartedComponentHearsTheSharedVideo) {
    Object* gir = nullptr;
    makeOdullu("First");
    makeOdullu("Second");
    odulluiki& iki = makeOdulluiki(gir);
    // Added while the object is off, so the line is written when the reward switches it on.
    gir->addComponent<EnableProbe>();
    startAndLoad();
    EXPECT_EQ(ads.rewardedVideo().rewarded.handlerCount(), 3u);
    iki.ac();
    watchAndClose();
    EXPECT_TRUE(logged("gir on"));
    // One watched video reaches both odullu components, and each raises the values: 0 to 1, then 1
    // to 2. odulluiki adds nothing to them.
    EXPECT_EQ(store.getInt(dozer.levelIdKey), 2);
    EXPECT_EQ(store.getInt(dozer.levelNumKey), 2);
    EXPECT_TRUE(logged("levelsuan1"));
    EXPECT_TRUE(logged("levelsuan2"));
    EXPECT_EQ(world.find("First"), nullptr);
    EXPECT_EQ(ads.rewardedVideo().rewarded.handlerCount(), 0u) << "the reloaded scene holds no rewarded components";
}

TEST_F(RewardedAds, ComponentsOfAnUnloadedSceneNoLongerHearTheSharedVideo) {
    makeOdullu();
    startAndLoad();
    world.unloadAllScenes();
    scene = &world.createScene("giris");
    // Checked before any frame runs: unloading alone must remove the handlers.
    EXPECT_EQ(ads.rewardedVideo().rewarded.handlerCount(), 0u);
    EXPECT_EQ(ads.rewardedVideo().closed.handlerCount(), 0u);

    Object* gir = nullptr;
    odulluiki& iki = makeOdulluiki(gir);
    frames(1);
    EXPECT_EQ(iki.reklamObjesiState(), "not loaded");  // its Start asked for a fresh video
    frames(kLoadFrames);
    iki.ac();
    watchAndClose();
    EXPECT_TRUE(gir->activeSelf());
    // An odullu still subscribed would have stored a dozer level here.
    EXPECT_TRUE(store.entries().empty());
}

}  // namespace
}  // namespace sw
