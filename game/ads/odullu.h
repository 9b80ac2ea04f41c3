// odullu and odulluiki: rewarded videos of the mobile advertising service. Each keeps a video
// requested on the service's shared rewarded-video object, shows it from a button, and grants its
// reward when the player has watched to the end: odullu skips the current dozer level, odulluiki
// switches on a scene object. The shared object outlives scenes, so each component removes its
// handlers from it when it is destroyed.
#pragma once

#include <string>

#include "engine/ads/MobileAds.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;

// The behaviour both components share; each names its reward.
class RewardedAdButton : public Component {
public:
    // Initialises the service, takes the shared video, registers the handlers and requests a video.
    void Start() override;
    void OnDestroy() override;

    // Button: asks the service to show the rewarded video, then writes "sistem geldi" to the log.
    void ac();
    // Closed-event handler and button: requests a new rewarded video for the rewarded ad unit.
    void YeniReklamAl(const std::string& sender, const std::string& args);
    // Button: does nothing.
    void ceza();

    // The shared video's state for probes: "none" before Start, else "loaded" or "not loaded".
    [[nodiscard]] std::string reklamObjesiState() const;

protected:
    template <class D>
    static void reflectRewarded(TypeBuilder<D>& t);
    // The component's reward.
    virtual void grantReward() = 0;

private:
    void OyuncuyuOdullendir(const std::string& sender, const AdReward& odul);

    RewardedVideoAd* reklamObjesi = nullptr;
    AdSubscription closedHandler_ = 0;
    AdSubscription rewardedHandler_ = 0;
};

class odullu : public RewardedAdButton {
    SW_COMPONENT(odullu)
public:
    static void reflect(TypeBuilder<odullu>& t);

protected:
    // Advances the dozer level index and unlocked count and reloads the scene.
    void grantReward() override;
};

class odulluiki : public RewardedAdButton {
    SW_COMPONENT(odulluiki)
public:
    static void reflect(TypeBuilder<odulluiki>& t);

    Ref<Object> gir;

protected:
    // Switches gir on.
    void grantReward() override;
};

}  // namespace sw
