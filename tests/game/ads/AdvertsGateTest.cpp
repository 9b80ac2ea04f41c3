/*
 * Checks when adverts and their buttons are hidden, either by the stored adverts-off value or by a
 * visible loading screen. The fixture wires one gate to two buttons, a banner and a screen; the
 * tests then change the store or the screen and read back what is shown. The gate follows the
 * screen by itself within a frame, while a changed store value is applied at once through refresh.
 */
#include "game/ads/AdvertsGate.h"

#include "engine/core/Object.h"
#include "game/ads/banner.h"
#include "game/shared/ProgressKeys.h"
#include "tests/game/ads/AdTestWorld.h"

namespace sw {
namespace {

struct Gate : AdTestWorld {
    // A gate over a shown and a scene-hidden advert button, a banner and a loading screen.
    Gate() {
        shownButton = &scene->createObject("AdvertButton");
        hiddenButton = &scene->createObject("SkipButton");
        // Starts hidden so the tests can tell restoring a control from simply switching it on.
        hiddenButton->setActive(false);
        strip = &scene->createObject("Banner").addComponent<banner>();
        screen = &scene->createObject("Screen");
        screen->setActive(false);
        gate = &scene->createObject("Gate").addComponent<AdvertsGate>();
        gate->Controls = {shownButton, hiddenButton};
        gate->Banners = {strip};
        gate->LoadingScreen = screen;
    }
    // The banner has no view until it has started, and the provider may have no object for it, so
    // both cases count as not shown. A hidden parent counts too.
    [[nodiscard]] bool stripShown() const {
        const Object* v = strip->view() ? ads.bannerView(*strip->view()) : nullptr;
        return v && v->activeInHierarchy();
    }
    Object* shownButton = nullptr;
    Object* hiddenButton = nullptr;
    banner* strip = nullptr;
    Object* screen = nullptr;
    AdvertsGate* gate = nullptr;
};

TEST_F(Gate, AdvertsOnLeaveTheControlsAsTheSceneHasThem) {
    frames(1 + kLoadFrames);
    EXPECT_FALSE(gate->advertsOff());
    EXPECT_TRUE(shownButton->activeSelf());
    EXPECT_FALSE(hiddenButton->activeSelf()) << "the gate shows nothing the scene keeps hidden";
    EXPECT_TRUE(stripShown());
}

TEST_F(Gate, AStoredAdvertsOffHidesTheControlsFromTheStart) {
    // Stored before the first frame, so the gate finds it when it starts.
    store.setInt(kAdsKey, 1);
    frames(1 + kLoadFrames);
    EXPECT_TRUE(gate->advertsOff());
    EXPECT_FALSE(shownButton->activeSelf());
    EXPECT_FALSE(stripShown());
}

TEST_F(Gate, SwitchingAdvertsOffTakesEffectAtOnce) {
    frames(1 + kLoadFrames);
    store.setInt(kAdsKey, 1);
    gate->refresh();
    EXPECT_FALSE(shownButton->activeSelf());
    EXPECT_FALSE(stripShown());
    // Later frames must not bring the controls back while the stored value stands.
    frames(3);
    EXPECT_FALSE(shownButton->activeSelf());
}

TEST_F(Gate, TheControlsGiveWayWhileTheLoadingScreenIsUp) {
    frames(1 + kLoadFrames);
    screen->setActive(true);
    frames(1);
    EXPECT_FALSE(shownButton->activeSelf());
    EXPECT_FALSE(stripShown());
    screen->setActive(false);
    frames(1);
    EXPECT_TRUE(shownButton->activeSelf());
    // Taking the screen away restores only what was visible before it came up.
    EXPECT_FALSE(hiddenButton->activeSelf());
    EXPECT_TRUE(stripShown());
}

}  // namespace
}  // namespace sw
