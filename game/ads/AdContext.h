// What the advert components need of the rest of the game: loading a scene by name, the progress
// store and the ad settings.
#pragma once

#include <string>
#include <string_view>

namespace sw {

class Component;
class ProgressStore;
class World;

// Loads the scene called name in place of the loaded ones, before the next frame, the way every
// scene load of the game goes (game/shared/SceneLoad.h).
void loadAdScene(World& world, std::string_view name);
// Loads the active scene again by its name, as loadAdScene.
void reloadActiveAdScene(World& world);

// The store registered on the world; a program without one is a programmer error.
[[nodiscard]] ProgressStore& adStore(const Component& c);
// A setting of the "ads" object, e.g. adSetting(c, "ads.bannerUnitId"); empty when absent.
[[nodiscard]] std::string adSetting(const Component& c, std::string_view key);

}  // namespace sw
