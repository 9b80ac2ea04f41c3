// MobileAds: the mobile advertising service with banner, interstitial and rewarded-video formats.
// Adverts load in the background and report through AdEvents raised on the main thread.
//
//   BannerView& b = ads.createBanner(unitId, AdSize::banner(), AdPosition::Top);
//   b.load(AdRequest::makeDefault());
//   InterstitialAd& i = ads.createInterstitial(unitId);
//   i.closed.subscribe([](const std::string&, const std::string&) { ... });
//   i.load(AdRequest::makeDefault());  ...  if (i.isLoaded()) i.show();  ...  i.destroy();
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ads/AdEvent.h"

namespace sw {

template <class E>
struct EnumNames;

// What an advert is asked to load with. The built-in provider targets nobody, so a request carries
// no keywords, location or device data; the type keeps every load call in the usual request form.
struct AdRequest {
    // The plain request every component uses.
    [[nodiscard]] static AdRequest makeDefault() { return {}; }
};

// Banner size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    // The standard phone banner, 320 x 50.
    [[nodiscard]] static constexpr AdSize banner() { return {320, 50}; }
};

// Screen edge a banner sits on, centred horizontally.
enum class AdPosition { Top, Bottom };
template <>
struct EnumNames<AdPosition> {
    static constexpr std::array names{"Top", "Bottom"};
};

// The reward a rewarded video grants; its kind and amount are settings of the ad unit.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

// Handler arguments: the sender is the advert's unit identifier, args a short description of the event.
using AdClosedEvent = AdEvent<const std::string& /*sender*/, const std::string& /*args*/>;
using AdRewardedEvent = AdEvent<const std::string& /*sender*/, const AdReward&>;

// The one rewarded-video object of the application; it outlives every scene.
class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    // Starts loading a video for the ad unit, replacing any video loaded before.
    virtual void load(const AdRequest& request, std::string_view adUnitId) = 0;
    // Shows the loaded video; without one nothing is shown.
    virtual void show() = 0;
    [[nodiscard]] virtual bool isLoaded() const = 0;

    AdClosedEvent closed;      // after every close, rewarded or not
    AdRewardedEvent rewarded;  // when the player has watched to the end, just before closed
};

class BannerView {
public:
    virtual ~BannerView() = default;
    // Starts loading a banner; once loaded it is visible unless hide() was called.
    virtual void load(const AdRequest& request) = 0;
    // Makes the banner visible (once it has loaded).
    virtual void show() = 0;
    // Hides the banner; it stays loaded.
    virtual void hide() = 0;
    // Removes the banner; the view must not be used afterwards.
    virtual void destroy() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    // Starts loading the advert.
    virtual void load(const AdRequest& request) = 0;
    // True from the end of a successful load until the advert is closed (also while on screen).
    [[nodiscard]] virtual bool isLoaded() const = 0;
    // Shows the loaded advert full screen; without one, or while it is on screen, nothing happens.
    virtual void show() = 0;
    // Removes the advert; the object must not be used afterwards.
    virtual void destroy() = 0;

    AdClosedEvent closed;  // after the player closes it
};

class MobileAdsService {
public:
    virtual ~MobileAdsService() = default;

    // Initialises the service; onComplete runs in a later frame, on the main thread.
    virtual void initialize(std::function<void()> onComplete) = 0;
    // The application's shared rewarded-video object.
    [[nodiscard]] virtual RewardedVideoAd& rewardedVideo() = 0;
    // Creates a banner view for an ad unit; it lives until its destroy().
    virtual BannerView& createBanner(std::string_view adUnitId, AdSize size, AdPosition position) = 0;
    // Creates an interstitial for an ad unit; it lives until its destroy().
    virtual InterstitialAd& createInterstitial(std::string_view adUnitId) = 0;
};

}  // namespace sw
