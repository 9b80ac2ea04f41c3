/*
 * Checks a banner component from its start through loading, hiding and showing to the unloading of
 * its scene. The component asks the provider for a view in its first frame, and the strip becomes
 * visible two frames later.
 */
#include "game/ads/banner.h"

#include "engine/core/Object.h"
#include "tests/game/ads/AdTestWorld.h"

namespace sw {
namespace {

struct Banners : AdTestWorld {
    banner& make() { return scene->createObject("Banner").addComponent<banner>(); }
    // Dereferences the view, so a frame must have run since the banner was made.
    [[nodiscard]] bool stripShown(const banner& b) const {
        const Object* v = ads.bannerView(*b.view());
        return v && v->activeInHierarchy();
    }
};

TEST_F(Banners, StartPlacesALoadingBannerAtTheTop) {
    banner& b = make();
    EXPECT_EQ(b.reklamObjesiState(), "none");
    frames(1);
    ASSERT_NE(b.view(), nullptr);
    EXPECT_FALSE(stripShown(b));
    frames(kLoadFrames);
    ASSERT_TRUE(stripShown(b));
    const auto* strip = ads.bannerView(*b.view())->find("Strip")->getComponent<RectTransform>();
    // An anchor of 1 on the vertical axis is the top edge of the parent.
    EXPECT_EQ(strip->anchorMin.y, 1.0f);
}

TEST_F(Banners, ButtonsHideAndShowIt) {
    banner& b = make();
    frames(1 + kLoadFrames);
    b.bannerkapat();
    EXPECT_FALSE(stripShown(b));
    frames(1);
    EXPECT_FALSE(stripShown(b));
    b.bannerac();
    EXPECT_TRUE(stripShown(b));
}

TEST_F(Banners, TheBannerGoesWithItsScene) {
    make();
    frames(1 + kLoadFrames);
    EXPECT_EQ(ads.liveBannerCount(), 1);
    world.unloadAllScenes();
    scene = &world.createScene("dozer");
    // The provider drops the orphaned banner during the next frame.
    frames(1);
    EXPECT_EQ(ads.liveBannerCount(), 0);
    EXPECT_EQ(world.find("HouseBanner"), nullptr);
}

}  // namespace
}  // namespace sw
