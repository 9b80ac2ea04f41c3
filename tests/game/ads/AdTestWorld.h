// A world with the built-in advert provider, a memory progress store, the ad settings and a scene
// manager over the fixture scenes ("dozer", "giris", and scenes holding the advert prefabs);
// adverts load in 0.2 s and videos count down 1 s.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"

namespace sw {

inline SceneList adFixtureScenes() {
    const std::filesystem::path dir = std::filesystem::path(SITEWORK_TEST_DIR) / "game/ads/fixtures";
    SceneList list;
    for (const char* name : {"dozer", "giris", "menu_ads", "level_menu_ads"}) list.add(name, dir / (std::string(name) + ".json"));
    return list;
}


struct AdTestWorld : ::testing::Test {
    static constexpr float kDt = 0.1f;
    static constexpr int kLoadFrames = 2;       // 0.2 s
    static constexpr int kWatchFrames = 11;     // past the 1 s countdown

    AdTestWorld() {
        log.setEcho(false);
        settings.merge({{"ads",
                         {{"videoGameId", "test-game"},
                          {"rewardedUnitId", "test-rewarded"},
                          {"bannerUnitId", "test-banner"},
                          {"interstitialUnitId", "test-interstitial"},
                          {"fill", 1.0},
                          {"loadDelaySeconds", 0.2},
                          {"videoSeconds", 1.0},
                          {"interstitialSeconds", 0.5}}}});
        registerEngineTypes(types);
        registerGameTypes(types);
        ads.setSettings(AdSettings::fromSettings(settings, log));
        world.addService(settings);
        world.addService(store);
        world.addService(ads);
        world.addService(scenes);
        scenes.setDeterministic(true);
        loader.setLog(&log);
        scene = &world.createScene("dozer");
    }
    ~AdTestWorld() override {
        world.unloadAllScenes();
        world.removeService(scenes);
        world.removeService(ads);
        world.removeService(store);
        world.removeService(settings);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kDt);
    }
    // Closes the advert on screen through its close control and lets the provider act on it.
    void closeAdvert() {
        ASSERT_TRUE(ads.advertShowing());
        ads.advertView()->find("Close")->getComponent<Button>()->click();
        frames(1);
    }
    void watchAndClose() {
        frames(kWatchFrames);
        closeAdvert();
    }
    Text& addText(const std::string& name) { return scene->createObject(name).addComponent<Text>(); }
    [[nodiscard]] bool logged(std::string_view line) const {
        for (const LogLine& l : log.lines())
            if (l.text == line) return true;
        return false;
    }

    Log log;
    World world{log};
    Settings settings;
    ProgressStore store{log};
    HouseAdProvider ads{world, AdSettings{}};
    TypeRegistry types;
    SceneLoader loader{types, std::filesystem::path(SITEWORK_CONTENT_DIR) / "prefabs"};
    SceneManager scenes{world, loader, adFixtureScenes()};
    Scene* scene = nullptr;
};

}  // namespace sw
