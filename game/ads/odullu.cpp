/*
 * Connects the service's shared rewarded video to two different rewards. Start subscribes to the
 * closed and rewarded events and requests the first video; a close requests the next one. The
 * rewarded event runs through OyuncuyuOdullendir to the virtual grantReward, where the subclasses
 * differ. The video belongs to the service, so OnDestroy removes the handlers and leaves the
 * object itself alone.
 */
#include "game/ads/odullu.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "game/ads/AdContext.h"
#include "game/shared/ProgressKeys.h"

namespace sw {

// The casts turn pointers to base members into pointers to members of D, the type the builder
// works on. Both subclasses thus expose the shared members without repeating the list.
template <class D>
void RewardedAdButton::reflectRewarded(TypeBuilder<D>& t) {
    t.property("reklamObjesi", static_cast<std::string (D::*)() const>(&RewardedAdButton::reklamObjesiState),
               static_cast<void (D::*)(std::string)>(nullptr))
        .method("ac", static_cast<void (D::*)()>(&RewardedAdButton::ac))
        .method("YeniReklamAl",
                static_cast<void (D::*)(const std::string&, const std::string&)>(&RewardedAdButton::YeniReklamAl))
        .method("ceza", static_cast<void (D::*)()>(&RewardedAdButton::ceza));
}

void RewardedAdButton::Start() {
    MobileAdsService* ads = world().service<MobileAdsService>();
    if (!ads) {
        log().warning("ads: no mobile advert service registered");
        return;
    }
    ads->initialize([] {});
    reklamObjesi = &ads->rewardedVideo();
    // The returned subscriptions must be kept, as OnDestroy needs them to remove exactly these
    // handlers. Both lambdas capture this and would otherwise outlive the component on the shared
    // object.
    closedHandler_ = reklamObjesi->closed.subscribe(
        [this](const std::string& sender, const std::string& args) { YeniReklamAl(sender, args); });
    rewardedHandler_ = reklamObjesi->rewarded.subscribe(
        [this](const std::string& sender, const AdReward& odul) { OyuncuyuOdullendir(sender, odul); });
    YeniReklamAl({}, {});
}

void RewardedAdButton::OnDestroy() {
    // A null pointer means Start found no service, so there are no handlers to remove.
    if (!reklamObjesi) return;
    reklamObjesi->closed.unsubscribe(closedHandler_);
    reklamObjesi->rewarded.unsubscribe(rewardedHandler_);
    reklamObjesi = nullptr;
}

void RewardedAdButton::ac() {
    if (reklamObjesi) reklamObjesi->show();
    log().info("sistem geldi");
}

void RewardedAdButton::YeniReklamAl(const std::string& /*sender*/, const std::string& /*args*/) {
    // Can be reached from a button without a service, in which case there is nothing to load into.
    if (!reklamObjesi) return;
    const AdRequest request = AdRequest::makeDefault();
    reklamObjesi->load(request, adSetting(*this, "ads.rewardedUnitId"));
}

void RewardedAdButton::ceza() {}

std::string RewardedAdButton::reklamObjesiState() const {
    if (!reklamObjesi) return "none";
    return reklamObjesi->isLoaded() ? "loaded" : "not loaded";
}

// The reward's details are ignored: what the player gets depends on the subclass, not on the
// amount the service reports.
void RewardedAdButton::OyuncuyuOdullendir(const std::string& /*sender*/, const AdReward& /*odul*/) { grantReward(); }

void odullu::reflect(TypeBuilder<odullu>& t) { reflectRewarded(t); }

void odullu::grantReward() {
    const ModeKeys& dozer = modeKeys(Mode::Dozer);
    ProgressStore& store = adStore(*this);
    // Index and unlocked count move together and without a condition: index 3 with count 4 becomes
    // 4 and 5. Both are written before the scene reload is requested.
    store.setInt(dozer.levelIdKey, store.getInt(dozer.levelIdKey) + 1);
    store.setInt(dozer.levelNumKey, store.getInt(dozer.levelNumKey) + 1);
    reloadActiveAdScene(world());
    log().info("levelsuan" + std::to_string(store.getInt(dozer.levelNumKey)));
}

void odulluiki::reflect(TypeBuilder<odulluiki>& t) {
    reflectRewarded(t);
    t.field("gir", &odulluiki::gir);
}

void odulluiki::grantReward() {
    // With gir unassigned, the video is watched without any effect in the scene.
    if (Object* o = gir.get()) o->setActive(true);
}

}  // namespace sw
