/*
 * Connects advert components to the world's services: scene loads go through the game's shared
 * request function, while the progress store and settings are looked up on the component's world
 * at each call.
 */
#include "game/ads/AdContext.h"

#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/shared/SceneLoad.h"

namespace sw {

void loadAdScene(World& world, std::string_view name) { requestSceneLoad(world, name); }

void reloadActiveAdScene(World& world) {
    // Without an active scene there is no name to load, so nothing is requested.
    if (const Scene* active = world.activeScene()) loadAdScene(world, active->name());
}

ProgressStore& adStore(const Component& c) {
    auto* store = c.world().service<ProgressStore>();
    assert(store && "the progress store must be registered on the world before advert components run");
    return *store;
}

std::string adSetting(const Component& c, std::string_view key) {
    // Settings are optional, unlike the store: a world without them yields an empty string.
    if (const auto* settings = c.world().service<Settings>()) return settings->getString(key);
    return {};
}

}  // namespace sw
