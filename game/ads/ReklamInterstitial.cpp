/*
 * Holds one interstitial at a time and replaces it whenever it closes. Start and the closed event
 * both go through YeniReklamAl, which creates, subscribes and loads. ReklamAc does not show the
 * advert itself but starts a sequence that polls the held one until it is loaded.
 */
#include "game/ads/ReklamInterstitial.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "game/ads/AdContext.h"

namespace sw {

namespace {
// The name its sequence runs under.
constexpr const char* kShowAdSequence = "ReklamiGoster";
}  // namespace

void ReklamInterstitial::reflect(TypeBuilder<ReklamInterstitial>& t) {
    t.property("reklamObjesi", &ReklamInterstitial::reklamObjesiState,
               static_cast<void (ReklamInterstitial::*)(std::string)>(nullptr))
        .method("ReklamAc", &ReklamInterstitial::ReklamAc)
        .method("YeniReklamAl", &ReklamInterstitial::YeniReklamAl);
}

void ReklamInterstitial::Start() { YeniReklamAl({}, {}); }

void ReklamInterstitial::OnDestroy() {
    // The closed handler captures this, so the advert is destroyed together with the component.
    if (reklamObjesi) reklamObjesi->destroy();
    reklamObjesi = nullptr;
}

void ReklamInterstitial::ReklamAc(bool goster) {
    if (!goster) return;
    log().info("Çalıştı");
    startSequence(kShowAdSequence, ReklamiGoster());
}

void ReklamInterstitial::YeniReklamAl(const std::string& /*sender*/, const std::string& /*args*/) {
    MobileAdsService* ads = world().service<MobileAdsService>();
    // Without the service the method leaves before touching the held pointer. On a first call it
    // stays null, and reklamObjesiState reports "none".
    if (!ads) {
        log().warnOnce("ads.mobile.missing", "ads: no mobile advert service registered");
        return;
    }
    if (reklamObjesi) reklamObjesi->destroy();
    reklamObjesi = &ads->createInterstitial(adSetting(*this, "ads.interstitialUnitId"));
    // Subscribed before the load is requested, so the replacement is already arranged when the
    // advert can first be shown.
    reklamObjesi->closed.subscribe(
        [this](const std::string& sender, const std::string& args) { YeniReklamAl(sender, args); });
    const AdRequest request = AdRequest::makeDefault();
    reklamObjesi->load(request);
}

std::string ReklamInterstitial::reklamObjesiState() const {
    if (!reklamObjesi) return "none";
    return reklamObjesi->isLoaded() ? "loaded" : "not loaded";
}

Sequence ReklamInterstitial::ReklamiGoster() {
    while (true) {
        // The member is read again each frame, so an advert replaced during the wait is picked up.
        // While none is held the sequence goes on waiting.
        if (reklamObjesi && reklamObjesi->isLoaded()) {
            reklamObjesi->show();
            co_return;
        }
        co_await nextFrame();
    }
}

}  // namespace sw
