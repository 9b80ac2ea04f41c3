/*
 * Runs each advert as a small state machine that moves forward once per frame, in the Input phase.
 * A load request only notes when it is due; settle() later decides it, beginShow() puts a loaded
 * advert on screen, and finishShowing() takes it down and reports the outcome. Videos, rewarded
 * videos and interstitials share the single showing_ record, so one of them at most is up at a
 * time, while banners keep their own views. Destroyed banners and interstitials are only flagged
 * at first and freed at the start of a later step.
 */
#include "engine/ads/HouseAdProvider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace sw {
namespace {

// A load or countdown within this many seconds of its end counts as ended, so float frame times
// summed over many frames do not cost an extra frame.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

class HouseAdProvider::Rewarded : public RewardedVideoAd {
public:
    explicit Rewarded(HouseAdProvider& provider) : provider_(provider) {}

    void load(const AdRequest& /*request*/, std::string_view adUnitId) override {
        provider_.requestLoad(load_, adUnitId, "ads.rewardedUnitId");
    }
    void show() override {
        // beginShow() is tested last because it puts the view up. When it refuses, the state stays
        // Loaded and the video can be shown later.
        if (load_.state == AdState::Loaded &&
            provider_.beginShow(ShowKind::Rewarded, load_.unitId, provider_.settings_.videoSeconds))
            load_.state = AdState::Showing;
    }
    [[nodiscard]] bool isLoaded() const override { return load_.state == AdState::Loaded; }

    HouseAdProvider& provider_;
    Load load_;
};

class HouseAdProvider::Banner : public BannerView {
public:
    Banner(HouseAdProvider& provider, std::string_view unitId, AdSize size, AdPosition position)
        : provider_(provider), size_(size), position_(position) {
        load_.unitId = std::string(unitId);
    }

    void load(const AdRequest& /*request*/) override {
        if (destroyed_) return;
        // The copy keeps the view passed on from pointing into load_.unitId, which requestLoad()
        // assigns.
        const std::string unit = load_.unitId;
        provider_.requestLoad(load_, unit, "ads.bannerUnitId");
        // A reload leaves the Loaded state, so this hides a banner already on screen until the new
        // load succeeds.
        provider_.refreshBanner(*this);
    }
    void show() override {
        visible_ = true;
        provider_.refreshBanner(*this);
    }
    void hide() override {
        visible_ = false;
        provider_.refreshBanner(*this);
    }
    // The strip goes at once, but the object itself stays in banners_ until collectDestroyed()
    // runs in the next Input step.
    void destroy() override {
        destroyed_ = true;
        provider_.destroyView(view_.root);
    }

    HouseAdProvider& provider_;
    AdSize size_;
    AdPosition position_;
    Load load_;
    HouseBannerView view_;
    bool visible_ = true;  // a loaded banner shows until hidden
    bool destroyed_ = false;
};

class HouseAdProvider::Interstitial : public InterstitialAd {
public:
    Interstitial(HouseAdProvider& provider, std::string_view unitId) : provider_(provider) {
        load_.unitId = std::string(unitId);
    }

    void load(const AdRequest& /*request*/) override {
        if (destroyed_) return;
        const std::string unit = load_.unitId;
        provider_.requestLoad(load_, unit, "ads.interstitialUnitId");
    }
    // The loaded flag stays up while the advert is on screen; an interstitial is used up by its close.
    [[nodiscard]] bool isLoaded() const override {
        return !destroyed_ && (load_.state == AdState::Loaded || load_.state == AdState::Showing);
    }
    void show() override {
        if (destroyed_ || load_.state != AdState::Loaded) return;
        if (!provider_.beginShow(ShowKind::Interstitial, load_.unitId, provider_.settings_.interstitialSeconds)) return;
        load_.state = AdState::Showing;
        // Must follow beginShow(), which replaces showing_ with a fresh record. finishShowing()
        // uses this pointer to find the advert to report on.
        provider_.showing_.interstitial = this;
    }
    void destroy() override {
        if (destroyed_) return;
        // Only a flag, since this may be called from the advert's own closed handler while that
        // event is still being raised; freeing the object here would pull it away underneath.
        destroyed_ = true;
        closed.clear();
        // Destroying the advert on screen takes it down without a closed event.
        if (provider_.showing_.interstitial == this) {
            provider_.destroyView(provider_.showing_.view.root);
            provider_.showing_ = Showing{};
        }
    }

    HouseAdProvider& provider_;
    Load load_;
    bool destroyed_ = false;
};

// fillSchedule_ reads the member settings_, not the moved-from parameter, and so relies on
// settings_ being declared before it.
HouseAdProvider::HouseAdProvider(World& world, AdSettings settings)
    : world_(&world), settings_(std::move(settings)), fillSchedule_(settings_.fill),
      rewarded_(std::make_unique<Rewarded>(*this)) {}

// Queued callbacks, and the result of a video still on screen, are dropped without being called.
HouseAdProvider::~HouseAdProvider() {
    // The views live in scenes that may outlast the provider: take them down and cut their link back.
    if (Button* close = showing_.view.close.get()) close->onClick.clear();
    destroyView(showing_.view.root);
    for (auto& b : banners_) destroyView(b->view_.root);
}

// Loads under way keep their due time and the advert on screen its countdown, as both were fixed
// when they began. Fill and reward are read later, so the new values apply to those as well.
void HouseAdProvider::setSettings(AdSettings settings) {
    settings_ = std::move(settings);
    fillSchedule_.setFill(settings_.fill);
}

double HouseAdProvider::now() const { return world_->time().unscaledTime(); }

// Asking again while a load is running restarts the wait: with a delay of 1 second, a request at
// 10.0 is due at 11.0, and another at 10.5 moves that to 11.5. A request without an identifier
// fails at once and takes no turn in the fill pattern.
void HouseAdProvider::requestLoad(Load& load, std::string_view unitId, const char* settingKey) {
    if (load.state == AdState::Showing) {
        world_->log().warning(std::string("ads: load request for ") + settingKey + " ignored: that advert is on screen");
        return;
    }
    load.unitId = std::string(unitId);
    if (load.unitId.empty()) {
        world_->log().error(std::string("ads: no ad unit identifier; set ") + settingKey + " in settings.json");
        load.state = AdState::Failed;
        return;
    }
    load.state = AdState::Loading;
    load.readyAt = now() + settings_.loadDelaySeconds;
}

// Takes a turn from the fill schedule only when a load falls due, so the order of calls decides
// who gets an advert. With fill 0.5 and a fresh pattern, the first load settled fails and the
// second succeeds.
bool HouseAdProvider::settle(Load& load) {
    if (load.state != AdState::Loading || now() + kTimeTolerance < load.readyAt) return false;
    load.state = fillSchedule_.next() ? AdState::Loaded : AdState::Failed;
    return true;
}

// Only the first accepted call counts; the loading itself starts in the next Input step. The test
// flag can turn test marking on but not off, because testMode() also honours the setting.
void HouseAdProvider::initialize(std::string_view gameId, bool testMode) {
    if (videoInitialized_ || videoInitPending_) return;
    if (gameId.empty()) {
        world_->log().error("ads: the video service needs a game identifier; set ads.videoGameId in settings.json");
        return;
    }
    videoInitPending_ = true;
    videoGameId_ = std::string(gameId);
    videoTestMode_ = testMode;
}

void HouseAdProvider::show(std::string_view placementId, std::function<void(ShowResult)> onResult) {
    // beginShow() runs only if all the other conditions hold. If it refuses, the video stays
    // Loaded, so the failure branch reports Failed without requesting a new load.
    const bool shown = videoInitialized_ && !placementId.empty() && video_.state == AdState::Loaded &&
                       beginShow(ShowKind::Video, placementId, settings_.videoSeconds);
    if (!shown) {
        // Results always arrive in a later step, as they would after a real video closed.
        pendingResults_.push_back({std::move(onResult), ShowResult::Failed});
        // A video that found no advert is asked for again, so that a later show can succeed.
        if (videoInitialized_ && (video_.state == AdState::Failed || video_.state == AdState::Empty))
            requestLoad(video_, videoGameId_, "ads.videoGameId");
        return;
    }
    video_.state = AdState::Showing;
    // Stored after beginShow(), which would otherwise wipe it along with the previous record.
    showing_.onResult = std::move(onResult);
}

// Every call queues its callback, even after initialisation has completed. An empty callback is
// accepted and still completes it.
void HouseAdProvider::initialize(std::function<void()> onComplete) {
    pendingInitCallbacks_.push_back(std::move(onComplete));
}

RewardedVideoAd& HouseAdProvider::rewardedVideo() { return *rewarded_; }

BannerView& HouseAdProvider::createBanner(std::string_view adUnitId, AdSize size, AdPosition position) {
    // Held by unique_ptr so that the returned reference stays valid when the vector grows.
    banners_.push_back(std::make_unique<Banner>(*this, adUnitId, size, position));
    return *banners_.back();
}

InterstitialAd& HouseAdProvider::createInterstitial(std::string_view adUnitId) {
    interstitials_.push_back(std::make_unique<Interstitial>(*this, adUnitId));
    return *interstitials_.back();
}

void HouseAdProvider::closeAdvert() {
    // Only sets a flag, so the close button is not destroyed from within its own click callback.
    if (advertShowing()) showing_.closeRequested = true;
}

double HouseAdProvider::advertSecondsLeft() const {
    if (!advertShowing()) return 0.0;
    return std::max(0.0, showing_.countdownSeconds - (now() - showing_.shownAt));
}

// Null for an unknown banner and for one whose view has not been built yet; a hidden banner may
// still have a view.
Object* HouseAdProvider::bannerView(const BannerView& banner) const {
    for (const auto& b : banners_)
        if (b.get() == &banner) return b->view_.root.get();
    return nullptr;
}

int HouseAdProvider::liveBannerCount() const {
    // Destroyed banners stay in the vector until the next Input step, so its size would count too
    // many.
    return static_cast<int>(std::count_if(banners_.begin(), banners_.end(), [](const auto& b) { return !b->destroyed_; }));
}

int HouseAdProvider::liveInterstitialCount() const {
    return static_cast<int>(
        std::count_if(interstitials_.begin(), interstitials_.end(), [](const auto& i) { return !i->destroyed_; }));
}

bool HouseAdProvider::beginShow(ShowKind kind, std::string_view unitId, double countdownSeconds) {
    if (advertShowing()) {
        world_->log().warning("ads: an advert is already on screen; show request ignored");
        return false;
    }
    Scene* scene = world_->activeScene();
    if (!scene) {
        world_->log().warning("ads: no scene to show the advert in; show request ignored");
        return false;
    }
    const std::string title = testMode() ? "Test advert: Sitework" : "Sitework";
    // The fresh record has shownWholeSeconds at -1, which no countdown matches, so the first step
    // writes the text.
    showing_ = Showing{};
    showing_.kind = kind;
    showing_.shownAt = now();
    showing_.countdownSeconds = countdownSeconds;
    showing_.unitId = std::string(unitId);
    showing_.view = createHouseAdvertView(*scene, title, [this] { closeAdvert(); });
    // Fills in the countdown now rather than leaving it blank until the next Input step.
    stepShowing();
    return true;
}

void HouseAdProvider::stepShowing() {
    if (!advertShowing()) return;
    // A view that went with its scene counts as closed by the player.
    if (showing_.closeRequested || !showing_.view.root) {
        finishShowing();
        return;
    }
    const double left = advertSecondsLeft();
    // Rounds up, so 2.3 seconds left reads 3. The tolerance makes the text reach 0 exactly when
    // finishShowing() would count the advert as watched.
    const int whole = static_cast<int>(std::ceil(left - kTimeTolerance));
    if (whole == showing_.shownWholeSeconds) return;
    showing_.shownWholeSeconds = whole;
    Text* text = showing_.view.countdown.get();
    if (!text) return;
    if (showing_.kind == ShowKind::Interstitial) text->text = whole > 0 ? std::to_string(whole) : std::string();
    else text->text = whole > 0 ? "Reward in " + std::to_string(whole) : std::string("Reward earned: close to continue");
}

void HouseAdProvider::finishShowing() {
    // Read before showing_ is reset, because advertSecondsLeft() returns 0 with no advert up and
    // every close would then count as watched. The time that matters is that of this step, not of
    // the click.
    const bool watched = advertSecondsLeft() <= kTimeTolerance;
    Showing done = std::move(showing_);
    // Cleared before any callback runs, so a handler can show another advert or destroy this one.
    showing_ = Showing{};
    destroyView(done.view.root);
    switch (done.kind) {
        case ShowKind::Video:
            // Leaves Showing first, since requestLoad() ignores an advert that is on screen.
            video_.state = AdState::Empty;
            requestLoad(video_, videoGameId_, "ads.videoGameId");
            if (done.onResult) done.onResult(watched ? ShowResult::Finished : ShowResult::Skipped);
            break;
        case ShowKind::Rewarded:
            rewarded_->load_.state = AdState::Empty;
            if (watched) rewarded_->rewarded.raise(done.unitId, AdReward{settings_.rewardType, settings_.rewardAmount});
            rewarded_->closed.raise(done.unitId, watched ? "finished" : "skipped");
            break;
        case ShowKind::Interstitial:
            // The pointer is still valid here: destroying an interstitial on screen resets
            // showing_, so this case is not reached for it.
            done.interstitial->load_.state = AdState::Empty;
            done.interstitial->closed.raise(done.unitId, "closed");
            break;
        case ShowKind::None:
            break;
    }
}

// Builds the view only once it is wanted. Running every step, it also rebuilds a view lost with
// its scene and tries again after a step without an active scene.
void HouseAdProvider::refreshBanner(Banner& banner) {
    if (banner.destroyed_) return;
    const bool wanted = banner.visible_ && banner.load_.state == AdState::Loaded;
    if (wanted && !banner.view_.root) {
        Scene* scene = world_->activeScene();
        if (!scene) return;
        banner.view_ = createHouseBannerView(*scene, banner.size_, banner.position_,
                                             testMode() ? "Test advert: Sitework" : "Sitework");
    }
    if (Object* o = banner.view_.root.get()) o->setActive(wanted);
}

// Accepts an empty reference and leaves it empty, so repeated calls do nothing.
void HouseAdProvider::destroyView(Ref<Object>& view) {
    if (Object* o = view.get()) {
        o->setActive(false);
        o->destroy();
    }
    view.reset();
}

void HouseAdProvider::collectDestroyed() {
    std::erase_if(banners_, [](const auto& b) { return b->destroyed_; });
    std::erase_if(interstitials_, [](const auto& i) { return i->destroyed_; });
}

void HouseAdProvider::onFramePhase(FramePhase phase, World& /*world*/) {
    if (phase != FramePhase::Input) return;
    // Runs before any loop or callback of this step, when nothing is using the objects to be
    // freed.
    collectDestroyed();

    if (videoInitPending_) {
        videoInitPending_ = false;
        videoInitialized_ = true;
        requestLoad(video_, videoGameId_, "ads.videoGameId");
    }
    if (!pendingInitCallbacks_.empty()) {
        mobileInitialized_ = true;
        // Swapping lets a callback call initialize() again without disturbing this loop; its new
        // callback waits for the next step.
        deliverInitCallbacks_.swap(pendingInitCallbacks_);
        for (auto& callback : deliverInitCallbacks_)
            if (callback) callback();
        deliverInitCallbacks_.clear();
    }

    // These calls run no handlers, so the vectors cannot change during the loops. Their order is
    // also the order of turns in the fill pattern.
    settle(video_);
    settle(rewarded_->load_);
    for (const auto& i : interstitials_) settle(i->load_);
    for (const auto& b : banners_) {
        settle(b->load_);
        refreshBanner(*b);
    }

    stepShowing();

    if (!pendingResults_.empty()) {
        // A show() that fails inside one of these callbacks queues its result for the next step,
        // so retrying from a callback cannot loop forever within one frame.
        deliverResults_.swap(pendingResults_);
        for (auto& r : deliverResults_)
            if (r.onResult) r.onResult(r.result);
        deliverResults_.clear();
    }
}

}  // namespace sw
