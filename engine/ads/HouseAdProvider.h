// HouseAdProvider: the built-in advertising provider behind VideoAdService and MobileAdsService.
// It needs no network and no account: every advert is a house advert of this game, drawn with UI
// components in the active scene. It tracks nobody and sends nothing anywhere.
//
// Loads take "ads.loadDelaySeconds" of real time and then get an advert or not by "ads.fill"
// (FillSchedule); the video service asks again for a video that found none when the next show
// fails for want of it. A shown video counts down "ads.videoSeconds"; closing it earlier is a skip, closing
// it after is a finished video (and a reward). An interstitial can be closed at any time. Everything
// happens in the frame loop on the main thread: the provider steps at FramePhase::Input, before the
// components' Update, and raises every callback and event from there.
//
// The program owns one provider and registers it on the world; components reach it with
// world().service<VideoAdService>() or world().service<MobileAdsService>(). The shared rewarded
// video lives in the provider and so survives scene loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdSettings.h"
#include "engine/ads/FillSchedule.h"
#include "engine/ads/HouseAdViews.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/VideoAdService.h"
#include "engine/core/FramePhase.h"

namespace sw {

class World;

class HouseAdProvider : public WorldService, public VideoAdService, public MobileAdsService {
public:
    HouseAdProvider(World& world, AdSettings settings);
    ~HouseAdProvider() override;
    HouseAdProvider(const HouseAdProvider&) = delete;
    HouseAdProvider& operator=(const HouseAdProvider&) = delete;

    // Replaces the settings (tests script fill and delays between steps); restarts the fill pattern.
    void setSettings(AdSettings settings);
    [[nodiscard]] const AdSettings& settings() const { return settings_; }

    void onFramePhase(FramePhase phase, World& world) override;

    // VideoAdService
    [[nodiscard]] bool isInitialized() const override { return videoInitialized_; }
    void initialize(std::string_view gameId, bool testMode) override;
    void show(std::string_view placementId, std::function<void(ShowResult)> onResult) override;
    // True while the video service has a video ready to show.
    [[nodiscard]] bool videoReady() const { return video_.state == AdState::Loaded; }

    // MobileAdsService
    void initialize(std::function<void()> onComplete) override;
    [[nodiscard]] RewardedVideoAd& rewardedVideo() override;
    BannerView& createBanner(std::string_view adUnitId, AdSize size, AdPosition position) override;
    InterstitialAd& createInterstitial(std::string_view adUnitId) override;

    // The close control of the advert on screen; its button calls this. Takes effect at the next step.
    void closeAdvert();
    // True while a full-screen advert is on screen.
    [[nodiscard]] bool advertShowing() const { return showing_.kind != ShowKind::None; }
    // Seconds left on the countdown of the advert on screen (0 when none or done).
    [[nodiscard]] double advertSecondsLeft() const;
    // The on-screen views, for tests and the developer overlay.
    [[nodiscard]] Object* advertView() const { return showing_.view.root.get(); }
    [[nodiscard]] Object* bannerView(const BannerView& banner) const;
    // Banners and interstitials created and not yet destroyed.
    [[nodiscard]] int liveBannerCount() const;
    [[nodiscard]] int liveInterstitialCount() const;
    // True once the mobile service's initialisation has completed.
    [[nodiscard]] bool mobileAdsInitialized() const { return mobileInitialized_; }
    [[nodiscard]] bool testMode() const { return settings_.testMode || videoTestMode_; }

private:
    enum class AdState { Empty, Loading, Loaded, Showing, Failed };
    // One advert's load: requested at some time, decided once the delay has passed.
    struct Load {
        AdState state = AdState::Empty;
        double readyAt = 0.0;
        std::string unitId;
    };
    class Rewarded;
    class Banner;
    class Interstitial;
    enum class ShowKind { None, Video, Rewarded, Interstitial };
    struct Showing {
        ShowKind kind = ShowKind::None;
        double shownAt = 0.0;
        double countdownSeconds = 0.0;
        int shownWholeSeconds = -1;  // countdown value last written to the view
        bool closeRequested = false;
        Interstitial* interstitial = nullptr;
        std::function<void(ShowResult)> onResult;
        std::string unitId;
        HouseAdvertView view;
    };
    struct PendingResult {
        std::function<void(ShowResult)> onResult;
        ShowResult result = ShowResult::Failed;
    };

    [[nodiscard]] double now() const;
    void requestLoad(Load& load, std::string_view unitId, const char* settingKey);
    // Decides a load whose delay has passed; true when its state changed.
    bool settle(Load& load);
    // Puts the full-screen advert up; false when another one is up or there is no scene to draw in.
    bool beginShow(ShowKind kind, std::string_view unitId, double countdownSeconds);
    void stepShowing();
    void finishShowing();
    void refreshBanner(Banner& banner);
    void destroyView(Ref<Object>& view);
    void collectDestroyed();

    World* world_;
    AdSettings settings_;
    FillSchedule fillSchedule_;

    bool videoInitPending_ = false;
    bool videoInitialized_ = false;
    bool videoTestMode_ = false;
    std::string videoGameId_;
    Load video_;
    std::vector<PendingResult> pendingResults_;
    std::vector<PendingResult> deliverResults_;

    bool mobileInitialized_ = false;
    std::vector<std::function<void()>> pendingInitCallbacks_;
    std::vector<std::function<void()>> deliverInitCallbacks_;

    std::unique_ptr<Rewarded> rewarded_;
    std::vector<std::unique_ptr<Banner>> banners_;
    std::vector<std::unique_ptr<Interstitial>> interstitials_;
    Showing showing_;
};

}  // namespace sw
