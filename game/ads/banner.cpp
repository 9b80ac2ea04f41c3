/*
 * Creates one banner view at start, holds it until the component is destroyed, and lets buttons or
 * AdvertsGate show and hide it. The pointer is null before Start, after OnDestroy and when no
 * service is registered, and the methods check it first.
 */
#include "game/ads/banner.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "game/ads/AdContext.h"

namespace sw {

void banner::reflect(TypeBuilder<banner>& t) {
    t.property("reklamObjesi", &banner::reklamObjesiState, static_cast<void (banner::*)(std::string)>(nullptr))
        .method("bannerac", &banner::bannerac)
        .method("bannerkapat", &banner::bannerkapat);
}

void banner::Start() {
    MobileAdsService* ads = world().service<MobileAdsService>();
    if (!ads) {
        log().warning("ads: no mobile advert service registered");
        return;
    }
    reklamObjesi = &ads->createBanner(adSetting(*this, "ads.bannerUnitId"), AdSize::banner(), AdPosition::Top);
    const AdRequest request = AdRequest::makeDefault();
    reklamObjesi->load(request);
}

void banner::OnDestroy() {
    if (reklamObjesi) reklamObjesi->destroy();
    // Cleared so that a later show or hide call does nothing instead of reaching the destroyed
    // view.
    reklamObjesi = nullptr;
}

void banner::bannerac() {
    if (reklamObjesi) reklamObjesi->show();
}

void banner::bannerkapat() {
    if (reklamObjesi) reklamObjesi->hide();
}

}  // namespace sw
