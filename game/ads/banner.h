// banner: places a banner advert at the top of the screen when it starts; buttons show and hide it.
// The banner goes with the component's scene.
#pragma once

#include <string>

#include "engine/ads/MobileAds.h"
#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;

class banner : public Component {
    SW_COMPONENT(banner)
public:
    static void reflect(TypeBuilder<banner>& t);

    // Creates the standard-size banner view at the top for the banner ad unit and loads it.
    void Start() override;
    void OnDestroy() override;

    // Button: shows the banner.
    void bannerac();
    // Button: hides the banner.
    void bannerkapat();

    // The banner view's state for probes: "none" before Start, else "created".
    [[nodiscard]] std::string reklamObjesiState() const { return reklamObjesi ? "created" : "none"; }
    [[nodiscard]] BannerView* view() const { return reklamObjesi; }

private:
    BannerView* reklamObjesi = nullptr;
};

}  // namespace sw
