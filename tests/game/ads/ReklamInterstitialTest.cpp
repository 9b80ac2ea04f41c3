/*
 * Checks an interstitial component that shows its advert at once when loaded and otherwise keeps a
 * "ReklamiGoster" sequence waiting for the load. Each test makes the component, runs one frame to
 * start it and two more to load, then calls ReklamAc and looks at the provider and the sequence.
 * The frame counts matter, because the waiting cases depend on asking before the load is done.
 */
#include "game/ads/ReklamInterstitial.h"

#include "engine/core/Object.h"
#include "tests/game/ads/AdTestWorld.h"

namespace sw {
namespace {

struct Interstitials : AdTestWorld {
    ReklamInterstitial& make() { return scene->createObject("Interstitial").addComponent<ReklamInterstitial>(); }
};

TEST_F(Interstitials, ReklamAcFalseDoesNothing) {
    ReklamInterstitial& r = make();
    frames(1 + kLoadFrames);
    // Empties the log of start-up lines, so the final check sees only what ReklamAc(false) might
    // write.
    static_cast<void>(log.take());
    r.ReklamAc(false);
    frames(kWatchFrames);
    EXPECT_FALSE(ads.advertShowing());
    EXPECT_FALSE(r.isSequenceRunning("ReklamiGoster"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Interstitials, ReklamAcTrueShowsAtOnceWhenLoaded) {
    ReklamInterstitial& r = make();
    frames(1 + kLoadFrames);
    ASSERT_EQ(r.reklamObjesiState(), "loaded");
    r.ReklamAc(true);
    EXPECT_TRUE(logged("Çalıştı"));
    EXPECT_TRUE(ads.advertShowing());
    EXPECT_FALSE(r.isSequenceRunning("ReklamiGoster"));
}

TEST_F(Interstitials, ShowRequestsWaitForTheFrameTheLoadCompletes) {
    ReklamInterstitial& r = make();
    frames(1);  // started: loading, ready two frames from now
    r.ReklamAc(true);
    r.ReklamAc(true);
    // This is the second frame, one short of the load, so both requests must still be waiting.
    frames(kLoadFrames - 1);
    EXPECT_FALSE(ads.advertShowing());
    EXPECT_TRUE(r.isSequenceRunning("ReklamiGoster"));
    frames(1);
    EXPECT_TRUE(ads.advertShowing());
    EXPECT_FALSE(r.isSequenceRunning("ReklamiGoster"));
}

TEST_F(Interstitials, AfterACloseTheHeldAdvertIsANewOneThatMustLoadAgain) {
    ReklamInterstitial& r = make();
    frames(1 + kLoadFrames);
    // Kept only to compare addresses; it must not be dereferenced once the advert has closed.
    InterstitialAd* first = r.held();
    r.ReklamAc(true);
    closeAdvert();
    ASSERT_NE(r.held(), nullptr);
    EXPECT_NE(r.held(), first);
    EXPECT_EQ(r.reklamObjesiState(), "not loaded");
    frames(1);
    EXPECT_EQ(ads.liveInterstitialCount(), 1);

    r.ReklamAc(true);
    EXPECT_FALSE(ads.advertShowing());
    frames(kLoadFrames);
    EXPECT_TRUE(ads.advertShowing());
}

TEST_F(Interstitials, WithoutFillTheShowRequestKeepsWaiting) {
    AdSettings s = ads.settings();
    s.fill = 0.0;
    // Set before the component exists, so its first load already gets no fill.
    ads.setSettings(s);
    ReklamInterstitial& r = make();
    frames(1);
    r.ReklamAc(true);
    // 50 frames are 5 s, far beyond the 0.2 s load delay.
    frames(50);
    EXPECT_FALSE(ads.advertShowing());
    EXPECT_TRUE(r.isSequenceRunning("ReklamiGoster"));
}

TEST_F(Interstitials, DestroyingTheComponentDestroysItsAdvert) {
    ReklamInterstitial& r = make();
    frames(1);
    r.gameObject().destroy();
    frames(2);
    EXPECT_EQ(ads.liveInterstitialCount(), 0);
}

}  // namespace
}  // namespace sw
