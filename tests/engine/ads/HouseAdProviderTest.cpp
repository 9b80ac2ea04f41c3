/*
 * Runs the house advert provider inside a small world and steps time by hand, one fixed frame
 * after another. Loads, initialisation, results and closed events are asked for in one call and
 * arrive during a later frame, so the tests alternate between a request, a few frames and a check.
 * Videos, interstitials and banners share one provider, and its settings decide fill, load delay
 * and display time. The full-screen kinds also share a single place on screen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdSettings.h"
#include "engine/ads/FillSchedule.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "tests/support/AllocationCounter.h"

namespace sw {
namespace {

// With this step the quick settings come out in whole frames: a load takes 2, a video 10 and an
// interstitial 5.
constexpr float kDt = 0.1f;

// The unit ids double as the sender names that events carry, which is why expected event strings
// contain words such as "rewarded" twice.
AdSettings quickSettings(double fill = 1.0, double loadDelay = 0.2) {
    AdSettings s;
    s.videoGameId = "game";
    s.rewardedUnitId = "rewarded";
    s.bannerUnitId = "banner";
    s.interstitialUnitId = "interstitial";
    s.fill = fill;
    s.loadDelaySeconds = loadDelay;
    s.videoSeconds = 1.0;
    s.interstitialSeconds = 0.5;
    return s;
}

// The provider is built from the world and placed in its service list, so it is declared after the
// world. A scene is created first because adverts are put into the active one.
struct AdWorld : ::testing::Test {
    AdWorld() {
        log.setEcho(false);
        world.createScene("giris");
        world.addService(ads);
    }
    // Members are destroyed in reverse order, so the provider goes before the world; it has to
    // leave the service list while both still exist.
    ~AdWorld() override { world.removeService(ads); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kDt);
    }
    // Null when no advert is on screen. With one on screen the countdown object is taken for
    // granted.
    Text* countdownText() const {
        Object* v = ads.advertView();
        return v ? v->find("Countdown")->getComponent<Text>() : nullptr;
    }
    // Goes through the button itself, unlike closeAdvert(), and needs an advert on screen because
    // the view is not checked for null.
    void clickClose() { ads.advertView()->find("Close")->getComponent<Button>()->click(); }

    Log log;
    World world{log};
    HouseAdProvider ads{world, quickSettings()};
};

// The patterns match a running total of the share that fills a request on reaching the next whole
// number: at 0.25 the totals are 0.25, 0.5, 0.75 and 1, so the fourth is filled. Shares outside 0
// to 1 act like the nearer end.
TEST(FillSchedule, FillsTheGivenShareOfRequestsInAFixedPattern) {
    struct Case {
        double fill;
        std::vector<bool> pattern;
    };
    const Case cases[] = {
        {1.0, {true, true, true, true}},
        {0.0, {false, false, false, false}},
        {0.5, {false, true, false, true}},
        {0.25, {false, false, false, true}},
        {-3.0, {false, false}},
        {7.0, {true, true}},
    };
    for (const Case& c : cases) {
        FillSchedule f(c.fill);
        for (std::size_t i = 0; i < c.pattern.size(); ++i)
            EXPECT_EQ(f.next(), c.pattern[i]) << "fill " << c.fill << " request " << i;
    }
    // In binary, ten additions of 0.1 come to slightly less than 1, so a plain running sum could
    // fill a request late. Over 100 requests the count must still be exactly ten.
    FillSchedule tenth(0.1);
    int filled = 0;
    for (int i = 0; i < 100; ++i) filled += tenth.next() ? 1 : 0;
    EXPECT_EQ(filled, 10);
}

TEST(AdSettings, ReadsTheShippedDefaultsAndClampsBadValues) {
    Log log;
    log.setEcho(false);
    Settings settings;
    settings.load(Settings::defaultsFile(SITEWORK_CONTENT_DIR), {}, log);
    const AdSettings shipped = AdSettings::fromSettings(settings, log);
    EXPECT_FALSE(shipped.videoGameId.empty());
    EXPECT_FALSE(shipped.rewardedUnitId.empty());
    EXPECT_FALSE(shipped.bannerUnitId.empty());
    EXPECT_FALSE(shipped.interstitialUnitId.empty());
    // The shipped values must load without a single message, so a default out of range would show
    // up here.
    EXPECT_TRUE(log.take().empty());

    // Merged over the shipped values: 1.5 is cut to 1 and -2 raised to 0, each with a message
    // naming its key, while the id passes through unchanged.
    settings.merge({{"ads", {{"fill", 1.5}, {"loadDelaySeconds", -2}, {"bannerUnitId", "my-banner"}}}});
    const AdSettings bad = AdSettings::fromSettings(settings, log);
    EXPECT_EQ(bad.fill, 1.0);
    EXPECT_EQ(bad.loadDelaySeconds, 0.0);
    EXPECT_EQ(bad.bannerUnitId, "my-banner");
    EXPECT_TRUE(log.contains("ads.fill"));
    EXPECT_TRUE(log.contains("ads.loadDelaySeconds"));
}

TEST_F(AdWorld, VideoServiceInitialisesInALaterFrame) {
    EXPECT_FALSE(ads.isInitialized());
    ads.initialize("game", false);
    EXPECT_FALSE(ads.isInitialized());
    frames(1);
    EXPECT_TRUE(ads.isInitialized());
}

TEST_F(AdWorld, VideoServiceWithoutGameIdStaysUninitialisedAndSaysWhy) {
    ads.initialize("", false);
    // One frame more than a successful initialisation needs, so the service is refused and not
    // just late.
    frames(2);
    EXPECT_FALSE(ads.isInitialized());
    EXPECT_TRUE(log.contains("ads.videoGameId"));
}

TEST_F(AdWorld, VideoShowOutcomes) {
    struct Case {
        const char* name;
        double fill;
        bool initialise;
        int framesBeforeShow;  // after initialising; the video loads in 0.2 s
        int framesShown;       // before the close control; the countdown is 1 s
        ShowResult expected;
    };
    // Initialising also starts the first video load, so four frames leave time for both and one
    // frame does not. Eleven frames on screen pass the 1 s countdown, five do not. Only a loaded
    // video can end as Finished or Skipped; the other rows fail at the show.
    const Case cases[] = {
        {"watched to the end", 1.0, true, 4, 11, ShowResult::Finished},
        {"closed early", 1.0, true, 4, 5, ShowResult::Skipped},
        {"closed at once", 1.0, true, 4, 0, ShowResult::Skipped},
        {"no fill", 0.0, true, 4, 11, ShowResult::Failed},
        {"not loaded yet", 1.0, true, 1, 11, ShowResult::Failed},
        {"not initialised", 1.0, false, 4, 11, ShowResult::Failed},
    };
    for (const Case& c : cases) {
        Log caseLog;
        caseLog.setEcho(false);
        // A fresh world and provider for each row keep one row's load or pending result from
        // reaching the next.
        World w(caseLog);
        w.createScene("giris");
        HouseAdProvider p(w, quickSettings(c.fill));
        w.addService(p);
        if (c.initialise) p.initialize("game", true);
        for (int i = 0; i < c.framesBeforeShow; ++i) w.frame(kDt);
        std::vector<ShowResult> results;
        p.show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
        EXPECT_TRUE(results.empty()) << c.name << ": results arrive in a later frame";
        for (int i = 0; i < c.framesShown; ++i) w.frame(kDt);
        // In the failing rows there is no advert to close, and the call must not add a second
        // result.
        p.closeAdvert();
        w.frame(kDt);
        ASSERT_EQ(results.size(), 1u) << c.name;
        EXPECT_EQ(results[0], c.expected) << c.name;
        EXPECT_FALSE(p.advertShowing()) << c.name;
        // The provider is declared after its world and is destroyed first, so it has to be taken
        // out here.
        w.removeService(p);
    }
}

TEST_F(AdWorld, FinishedVideoIsFollowedByTheNextLoad) {
    ads.initialize("game", false);
    frames(4);
    ASSERT_TRUE(ads.videoReady());
    std::optional<ShowResult> result;
    ads.show("rewardedVideo", [&](ShowResult r) { result = r; });
    // Showing uses the video up at once, before any frame has run.
    EXPECT_FALSE(ads.videoReady());
    frames(11);
    clickClose();
    frames(1);
    EXPECT_EQ(result, ShowResult::Finished);
    EXPECT_FALSE(ads.videoReady());
    // No load is asked for here: the provider starts the next one itself after the advert ends. It
    // needs its own 0.2 s, so it is not ready in the frame that brings the result but is ready two
    // frames later.
    frames(2);
    EXPECT_TRUE(ads.videoReady());
}

// The first load comes back empty, and nothing is ready when show is called. That call fails but
// also sends a new request, and since the fill is raised to 1 before that request completes, the
// second show has a video to play.
TEST_F(AdWorld, VideoWithoutFillIsAskedForAgainByTheNextShow) {
    ads.setSettings(quickSettings(0.0));
    ads.initialize("game", false);
    frames(4);
    std::vector<ShowResult> results;
    ads.show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    frames(1);
    ads.setSettings(quickSettings(1.0));
    frames(2);
    EXPECT_TRUE(ads.videoReady());
    ads.show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    frames(11);
    ads.closeAdvert();
    frames(1);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished}));
}

TEST_F(AdWorld, AdvertShowsACountdownAndACloseControlOverTheScene) {
    RewardedVideoAd& video = ads.rewardedVideo();
    // This path has no initialize call before it; the rewarded video object loads by itself.
    video.load(AdRequest::makeDefault(), "rewarded");
    frames(2);
    ASSERT_TRUE(video.isLoaded());
    video.show();
    ASSERT_TRUE(ads.advertShowing());
    Object* view = ads.advertView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(&view->scene(), world.activeScene());
    // A positive order draws the advert above canvases left at order 0.
    EXPECT_GT(view->getComponent<Canvas>()->sortingOrder, 0);
    EXPECT_NE(view->find("Close")->getComponent<Button>(), nullptr);
    EXPECT_EQ(countdownText()->text, "Reward in 1");
    // Ten frames of 0.1 s use up the 1 s countdown, and the text changes from the time left to the
    // invitation to close.
    frames(10);
    EXPECT_EQ(countdownText()->text, "Reward earned: close to continue");
    clickClose();
    frames(1);
    EXPECT_FALSE(ads.advertShowing());
    // The advert stops counting as shown one frame after the click; its object is looked for only
    // after a further frame, when it must have left the world.
    frames(1);
    EXPECT_EQ(world.find("HouseAdvert"), nullptr);
}

TEST_F(AdWorld, RewardedVideoRaisesRewardThenClosedOnlyWhenWatched) {
    RewardedVideoAd& video = ads.rewardedVideo();
    std::vector<std::string> events;
    // Each entry records the event, the sender and its argument, so "rewarded rewarded coins"
    // means the rewarded event from the unit "rewarded" with a reward of type coins.
    video.rewarded.subscribe([&](const std::string& sender, const AdReward& r) {
        events.push_back("rewarded " + sender + " " + r.type);
    });
    video.closed.subscribe([&](const std::string& sender, const std::string& args) {
        events.push_back("closed " + sender + " " + args);
    });

    video.load(AdRequest::makeDefault(), "rewarded");
    frames(2);
    video.show();
    // Only 0.3 s of the 1 s video, so closing raises no reward. The video is used up all the same
    // and has to be loaded again.
    frames(3);
    ads.closeAdvert();
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"closed rewarded skipped"}));
    EXPECT_FALSE(video.isLoaded());

    events.clear();
    video.load(AdRequest::makeDefault(), "rewarded");
    frames(2);
    video.show();
    frames(10);
    ads.closeAdvert();
    frames(1);
    // The reward must come before the closed event, so a closed handler can already rely on it.
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded rewarded coins", "closed rewarded finished"}));
}

TEST_F(AdWorld, RewardedShowWithoutALoadedVideoShowsNothing) {
    RewardedVideoAd& video = ads.rewardedVideo();
    video.show();
    EXPECT_FALSE(ads.advertShowing());
    video.load(AdRequest::makeDefault(), "rewarded");
    // The load is still under way, so this show is ignored, and it must not cancel that load,
    // which completes two frames later.
    video.show();
    EXPECT_FALSE(ads.advertShowing());
    frames(2);
    EXPECT_TRUE(video.isLoaded());
}

TEST_F(AdWorld, RewardedLoadWithoutUnitIdFailsWithTheSettingNamed) {
    ads.rewardedVideo().load(AdRequest::makeDefault(), "");
    // A load with an id would be complete after two frames, so three rule out one that is merely
    // slow.
    frames(3);
    EXPECT_FALSE(ads.rewardedVideo().isLoaded());
    EXPECT_TRUE(log.contains("ads.rewardedUnitId"));
}

// The rewarded video belongs to the provider and not to a scene. Its address and its loaded state
// survive the unload, and its view is built in whichever scene is active at the time of the show.
TEST_F(AdWorld, SharedRewardedVideoOutlivesScenes) {
    RewardedVideoAd& before = ads.rewardedVideo();
    before.load(AdRequest::makeDefault(), "rewarded");
    frames(2);
    world.unloadAllScenes();
    world.createScene("dozer");
    EXPECT_EQ(&ads.rewardedVideo(), &before);
    EXPECT_TRUE(before.isLoaded());
    before.show();
    EXPECT_EQ(&ads.advertView()->scene(), world.activeScene());
}

TEST_F(AdWorld, AdvertThatVanishesWithItsSceneCountsAsClosed) {
    RewardedVideoAd& video = ads.rewardedVideo();
    int closed = 0;
    int rewarded = 0;
    video.closed.subscribe([&](const std::string&, const std::string&) { ++closed; });
    video.rewarded.subscribe([&](const std::string&, const AdReward&) { ++rewarded; });
    video.load(AdRequest::makeDefault(), "rewarded");
    frames(2);
    video.show();
    // The view sits in the unloaded scene and disappears with it. The provider notices in the next
    // frame and raises closed once, without a reward, so a game waiting for the end of the advert
    // is not left hanging.
    world.unloadAllScenes();
    world.createScene("giris");
    frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(ads.advertShowing());
}

TEST_F(AdWorld, HandlersMayUnsubscribeAndLoadAgainWhileTheEventRuns) {
    RewardedVideoAd& video = ads.rewardedVideo();
    int first = 0;
    int second = 0;
    // Declared before the handler and captured by reference, because the id is known only after
    // subscribe returns while the handler needs it to remove itself.
    AdSubscription firstId = 0;
    firstId = video.closed.subscribe([&](const std::string&, const std::string&) {
        ++first;
        video.closed.unsubscribe(firstId);
        video.load(AdRequest::makeDefault(), "rewarded");
    });
    // Stands behind a handler that removes itself while the event runs, and must still be called
    // in that same round. The counts are therefore 1 for the first handler and 2 for this one.
    video.closed.subscribe([&](const std::string&, const std::string&) { ++second; });
    for (int round = 0; round < 2; ++round) {
        // In the second round a load started by the handler is already pending, and asking again
        // must not disturb it.
        video.load(AdRequest::makeDefault(), "rewarded");
        frames(2);
        video.show();
        ads.closeAdvert();
        frames(1);
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(video.closed.handlerCount(), 1u);
}

TEST_F(AdWorld, InterstitialCycle) {
    InterstitialAd& ad = ads.createInterstitial("interstitial");
    int closed = 0;
    ad.closed.subscribe([&](const std::string& sender, const std::string&) {
        EXPECT_EQ(sender, "interstitial");
        ++closed;
    });
    ad.show();
    EXPECT_FALSE(ads.advertShowing());
    ad.load(AdRequest::makeDefault());
    frames(1);
    EXPECT_FALSE(ad.isLoaded());
    frames(1);
    EXPECT_TRUE(ad.isLoaded());
    ad.show();
    EXPECT_TRUE(ads.advertShowing());
    // The interstitial still reports itself as loaded while on screen; it becomes unloaded only
    // once closed.
    EXPECT_TRUE(ad.isLoaded());
    ad.show();
    // Half a second is shown as 1, so the countdown rounds up to whole seconds. The repeated show
    // changes nothing.
    EXPECT_EQ(countdownText()->text, "1");
    clickClose();
    frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.advertShowing());
    EXPECT_FALSE(ad.isLoaded());
}

// The handler that is running belongs to the advert it destroys, so the provider has to keep that
// advert and its handlers alive until the event has finished.
TEST_F(AdWorld, InterstitialDestroyedInItsOwnClosedHandlerIsSafe) {
    InterstitialAd* held = &ads.createInterstitial("interstitial");
    int replacements = 0;
    std::function<void()> replace;
    // Captures itself by reference so that the handler put on each new advert can start the same
    // replacement again.
    replace = [&] {
        held->destroy();
        held = &ads.createInterstitial("interstitial");
        held->closed.subscribe([&](const std::string&, const std::string&) { replace(); });
        held->load(AdRequest::makeDefault());
        ++replacements;
    };
    held->closed.subscribe([&](const std::string&, const std::string&) { replace(); });
    held->load(AdRequest::makeDefault());
    for (int round = 0; round < 3; ++round) {
        frames(2);
        ASSERT_TRUE(held->isLoaded());
        held->show();
        ads.closeAdvert();
        frames(1);
    }
    EXPECT_EQ(replacements, 3);
    // Gives the provider a frame to drop the destroyed adverts. Four were created and three
    // destroyed, so one is left.
    frames(1);
    EXPECT_EQ(ads.liveInterstitialCount(), 1);
}

TEST_F(AdWorld, InterstitialDestroyedOnScreenLeavesWithoutAClosedEvent) {
    InterstitialAd& ad = ads.createInterstitial("interstitial");
    int closed = 0;
    ad.closed.subscribe([&](const std::string&, const std::string&) { ++closed; });
    ad.load(AdRequest::makeDefault());
    frames(2);
    ad.show();
    ASSERT_TRUE(ads.advertShowing());
    // Destroying takes the advert off the screen at once and drops its closed event; the object
    // and the live count are checked after two more frames.
    ad.destroy();
    EXPECT_FALSE(ads.advertShowing());
    frames(2);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(world.find("HouseAdvert"), nullptr);
    EXPECT_EQ(ads.liveInterstitialCount(), 0);
}

TEST_F(AdWorld, OnlyOneFullScreenAdvertAtATime) {
    InterstitialAd& ad = ads.createInterstitial("interstitial");
    ad.load(AdRequest::makeDefault());
    ads.rewardedVideo().load(AdRequest::makeDefault(), "rewarded");
    frames(2);
    ad.show();
    // Refused because the interstitial holds the screen. The video is not used up by the refusal
    // and can be shown after the close.
    ads.rewardedVideo().show();
    EXPECT_TRUE(ads.rewardedVideo().isLoaded());
    ads.closeAdvert();
    frames(1);
    ads.rewardedVideo().show();
    EXPECT_TRUE(ads.advertShowing());
}

TEST_F(AdWorld, BannerStripAtTheTopShowsOnceLoadedAndFollowsShowAndHide) {
    BannerView& banner = ads.createBanner("banner", AdSize::banner(), AdPosition::Top);
    EXPECT_EQ(ads.bannerView(banner), nullptr);
    banner.load(AdRequest::makeDefault());
    frames(1);
    EXPECT_EQ(ads.bannerView(banner), nullptr);
    // The second frame completes the load, and the banner appears without a show call.
    frames(1);
    Object* view = ads.bannerView(banner);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->activeSelf());
    const auto* strip = view->find("Strip")->getComponent<RectTransform>();
    // Anchor and pivot at 1 pin the strip's upper edge to the top of its parent.
    EXPECT_EQ(strip->anchorMin.y, 1.0f);
    EXPECT_EQ(strip->pivot.y, 1.0f);
    EXPECT_GT(strip->sizeDelta.x, strip->sizeDelta.y);

    banner.hide();
    // Hiding only switches the object off, so the view pointer stays usable for the next show.
    EXPECT_FALSE(view->activeSelf());
    banner.show();
    EXPECT_TRUE(view->activeSelf());
    banner.destroy();
    frames(1);
    EXPECT_EQ(world.find("HouseBanner"), nullptr);
    EXPECT_EQ(ads.liveBannerCount(), 0);
}

TEST_F(AdWorld, BannerWithoutFillNeverAppearsButTakesShowAndHide) {
    ads.setSettings(quickSettings(0.0));
    BannerView& banner = ads.createBanner("banner", AdSize::banner(), AdPosition::Top);
    banner.load(AdRequest::makeDefault());
    frames(5);
    banner.hide();
    // With no fill there is no view to switch on, and show must not build an empty one.
    banner.show();
    frames(1);
    EXPECT_EQ(ads.bannerView(banner), nullptr);
    EXPECT_EQ(world.find("HouseBanner"), nullptr);
}

TEST_F(AdWorld, HiddenBannerStaysHiddenWhenItsLoadCompletes) {
    BannerView& banner = ads.createBanner("banner", AdSize::banner(), AdPosition::Top);
    banner.load(AdRequest::makeDefault());
    // The wish to hide is remembered while loading, so completion builds no view. The later show
    // builds it at once, without a frame in between.
    banner.hide();
    frames(3);
    EXPECT_EQ(ads.bannerView(banner), nullptr);
    banner.show();
    ASSERT_NE(ads.bannerView(banner), nullptr);
    EXPECT_TRUE(ads.bannerView(banner)->activeSelf());
}

TEST_F(AdWorld, MobileAdsInitialisationCompletesInALaterFrame) {
    int completed = 0;
    // This overload takes a callback and is separate from the video service's. Both callbacks are
    // kept, run in the next frame and run only once.
    ads.initialize([&] { ++completed; });
    ads.initialize([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    frames(1);
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(ads.mobileAdsInitialized());
    frames(1);
    EXPECT_EQ(completed, 2);
}

TEST_F(AdWorld, TestModeMarksTheAdverts) {
    ads.rewardedVideo().load(AdRequest::makeDefault(), "rewarded");
    frames(2);
    ads.rewardedVideo().show();
    EXPECT_EQ(ads.advertView()->find("Title")->getComponent<Text>()->text, "Test advert: Sitework");
    ads.closeAdvert();
    frames(1);
    // The quick settings leave test mode at its default, which the first title shows to be on.
    // Turning it off removes the prefix from the next advert.
    AdSettings live = quickSettings();
    live.testMode = false;
    ads.setSettings(live);
    ads.rewardedVideo().load(AdRequest::makeDefault(), "rewarded");
    frames(2);
    ads.rewardedVideo().show();
    EXPECT_EQ(ads.advertView()->find("Title")->getComponent<Text>()->text, "Sitework");
}

TEST_F(AdWorld, SteadyFramesAllocateNothing) {
    BannerView& banner = ads.createBanner("banner", AdSize::banner(), AdPosition::Top);
    banner.load(AdRequest::makeDefault());
    InterstitialAd& ad = ads.createInterstitial("interstitial");
    ad.load(AdRequest::makeDefault());
    ads.rewardedVideo().load(AdRequest::makeDefault(), "rewarded");
    // Lets the three loads complete and the banner view be built, so the counter sees only steady
    // frames.
    frames(3);
    {
        test::AllocationCounter counter;
        frames(20);
        EXPECT_EQ(counter.count(), 0u) << "idle, banner shown";
    }
    AdSettings longer = quickSettings();
    // With 10 s the frames counted below leave between 9.9 and 9.4 s, which round up to the same
    // 10, so no new countdown text has to be built.
    longer.videoSeconds = 10.0;
    ads.setSettings(longer);
    ads.rewardedVideo().show();
    // Takes any first-frame work of the new advert outside the counted part.
    frames(1);
    {
        test::AllocationCounter counter;
        frames(5);  // within one second of the countdown
        EXPECT_EQ(counter.count(), 0u) << "advert on screen";
    }
}

}  // namespace
}  // namespace sw
