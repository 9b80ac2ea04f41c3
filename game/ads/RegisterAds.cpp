/*
 * Adds the advert components to the type registry. RewardedAdButton is left out because it is
 * abstract; its two concrete subclasses are added instead.
 */
#include "game/ads/RegisterAds.h"

#include "engine/scene/Reflection.h"
#include "game/ads/AdvertsGate.h"
#include "game/ads/ReklamInterstitial.h"
#include "game/ads/VexaAdsIntegration.h"
#include "game/ads/banner.h"
#include "game/ads/odullu.h"

namespace sw {

void registerAdsTypes(TypeRegistry& types) {
    types.add<VexaAdsIntegration>();
    types.add<odullu>();
    types.add<odulluiki>();
    types.add<banner>();
    types.add<ReklamInterstitial>();
    types.add<AdvertsGate>();
}

}  // namespace sw
