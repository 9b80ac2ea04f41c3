#pragma once

namespace sw {

class TypeRegistry;

// Registers the advert components: the services' integration, rewarded and banner adverts, the
// interstitial and the gate. Call once at start-up, from registerGameTypes.
void registerAdsTypes(TypeRegistry& types);

}  // namespace sw
