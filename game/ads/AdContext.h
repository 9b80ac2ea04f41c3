// What the advert components need of the rest of the game: loading a scene by name, the progress
// store, the ad settings, and the dozer success panel that a level-skip video continues.
#pragma once

#include <string>
#include <string_view>

namespace sw {

class Component;
class ProgressStore;
class World;

// Loads scenes for the advert components; the program registers one on the world (next to the
// scene manager that does the work). Loads take effect at the end of the frame, before the next one.
class AdSceneSwitch {
public:
    virtual ~AdSceneSwitch() = default;
    // Replaces the loaded scenes by the scene called name.
    virtual void loadScene(std::string_view name) = 0;
};

// Loads the scene called name through the registered AdSceneSwitch; without one, logs an error.
void loadAdScene(World& world, std::string_view name);
// Reloads the active scene by its name.
void reloadActiveAdScene(World& world);

// The store registered on the world; a program without one is a programmer error.
[[nodiscard]] ProgressStore& adStore(const Component& c);
// A setting of the "ads" object, e.g. adSetting(c, "ads.bannerUnitId"); empty when absent.
[[nodiscard]] std::string adSetting(const Component& c, std::string_view key);

}  // namespace sw
