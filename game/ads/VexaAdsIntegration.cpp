/*
 * Plays a rewarded video and turns its result into coins or a level skip. Awake fetches the game
 * identifier before Start hands it to the video service. ShowAd records the wanted reward in
 * levelSkip, and HandleShowResult reads it once the result arrives. Progress goes through the
 * progress store, while the text fields show the outcome.
 */
#include "game/ads/VexaAdsIntegration.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdContext.h"
#include "game/levels/SuccessPanels.h"
#include "game/shared/ProgressKeys.h"

namespace sw {
namespace {

// An unassigned text reference is skipped, so callers need no check of their own.
void setText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->text = std::move(value);
}

}  // namespace

void VexaAdsIntegration::reflect(TypeBuilder<VexaAdsIntegration>& t) {
    t.privateField("androidGameId", &VexaAdsIntegration::androidGameId)
        .privateField("iOSGameId", &VexaAdsIntegration::iOSGameId)
        .field("zoneId", &VexaAdsIntegration::zoneId)
        .privateField("enableTestMode", &VexaAdsIntegration::enableTestMode)
        .field("StatusText", &VexaAdsIntegration::StatusText)
        .field("AwardText", &VexaAdsIntegration::AwardText)
        .field("AwardedCoins", &VexaAdsIntegration::AwardedCoins)
        .privateField("levelSkip", &VexaAdsIntegration::levelSkip)
        .method("ShowAd", &VexaAdsIntegration::ShowAd)
        .method("LoadLevelName", &VexaAdsIntegration::LoadLevelName);
}

void VexaAdsIntegration::Awake() {
    androidGameId = adSetting(*this, "ads.videoGameId");
    // Both identifiers hold the same setting; Start passes androidGameId to the service.
    iOSGameId = androidGameId;
}

void VexaAdsIntegration::Start() {
    setText(AwardText, "Total Coins : " + std::to_string(adStore(*this).getInt(kCoinsKey)));
    if (Text* status = StatusText.get()) status->gameObject().setActive(true);

    VideoAdService* ads = world().service<VideoAdService>();
    // An initialised service is left alone, so entering another scene with this component does not
    // initialise it again.
    if (ads && ads->isInitialized()) {
        setText(StatusText, "Vexa Ads is already initialized");
        return;
    }
    setText(StatusText, "Failed to initialize Vexa Ads");
    if (ads) ads->initialize(androidGameId, enableTestMode);
    else log().warning("ads: no video advert service registered");
}

void VexaAdsIntegration::ShowAd(bool levelSkipMode) {
    // Kept in a member because the result comes through a callback. If ShowAd is called again
    // before that, the later mode decides the reward.
    levelSkip = levelSkipMode;
    VideoAdService* ads = world().service<VideoAdService>();
    if (!ads) {
        // A missing service takes the same path as a failed video, so the player sees the status
        // text and no reward is given.
        HandleShowResult(ShowResult::Failed);
        return;
    }
    // The result may come after this component's scene has gone; it is then dropped.
    ads->show(zoneId, [this, alive = lifeWatch()](ShowResult result) {
        if (!alive.expired()) HandleShowResult(result);
    });
}

void VexaAdsIntegration::LoadLevelName(const std::string& name) { loadAdScene(world(), name); }

void VexaAdsIntegration::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            setText(StatusText, "Video failed to show");
            return;
        case ShowResult::Skipped:
            setText(StatusText, "Video was skipped");
            return;
        case ShowResult::Finished:
            // Only a finished video reaches the reward code below; the other two results return
            // from the switch.
            break;
    }
    ProgressStore& store = adStore(*this);
    if (!levelSkip) {
        // Adds to the stored total rather than to the displayed text: with 500 stored and an award
        // of 1000, 1500 is written and then shown.
        store.setInt(kCoinsKey, store.getInt(kCoinsKey) + AwardedCoins);
        setText(AwardText, std::to_string(store.getInt(kCoinsKey)));
        return;
    }
    // The unlocked count grows only when the newest level is skipped. With index 4 and count 5, 4
    // + 1 equals 5 and the count becomes 6; with index 2 it stays 5. The panel is asked to
    // continue in both cases.
    if (store.getInt(kLevelIDKey) + 1 == store.getInt(kLevelNumKey))
        store.setInt(kLevelNumKey, store.getInt(kLevelNumKey) + 1);
    ContinueDozerPanel();
}

void VexaAdsIntegration::ContinueDozerPanel() {
    // Without an active Success panel nothing moves on, but a count raised just before stays
    // stored.
    if (Success* panel = world().findFirst<Success>()) panel->Continue();
}

}  // namespace sw
