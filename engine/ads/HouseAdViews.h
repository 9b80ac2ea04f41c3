// The UI objects the built-in provider puts on screen: the full-screen house advert with its
// countdown and close control, and the banner strip. They are plain UI components in the active
// scene, drawn by the UI system like any other widget; the provider keeps references to them and
// treats a view that vanished with its scene as closed.
#pragma once

#include <functional>
#include <string>

#include "engine/ads/MobileAds.h"
#include "engine/core/Ref.h"

namespace sw {

class Scene;
class Object;
class Text;
class Button;

struct HouseAdvertView {
    Ref<Object> root;
    Ref<Text> countdown;
    Ref<Button> close;
};

struct HouseBannerView {
    Ref<Object> root;
};

// Canvas orders of the provider's views: above every canvas of the game's scenes.
inline constexpr int kHouseBannerSortingOrder = 900;
inline constexpr int kHouseAdvertSortingOrder = 1000;

// Builds the full-screen advert in scene; onClose runs when its close control is clicked.
[[nodiscard]] HouseAdvertView createHouseAdvertView(Scene& scene, const std::string& title,
                                                    std::function<void()> onClose);
// Builds an inactive banner strip of size (dp) at the top or bottom edge of the screen.
[[nodiscard]] HouseBannerView createHouseBannerView(Scene& scene, AdSize size, AdPosition position,
                                                    const std::string& label);

}  // namespace sw
