// ReklamInterstitial: keeps a full-screen interstitial advert loading in the background and shows
// it, when asked, as soon as it has loaded. After each close the used advert is destroyed and a
// fresh one is created and loaded.
#pragma once

#include <string>

#include "engine/ads/MobileAds.h"
#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;

class ReklamInterstitial : public Component {
    SW_COMPONENT(ReklamInterstitial)
public:
    static void reflect(TypeBuilder<ReklamInterstitial>& t);

    // Creates and loads the first interstitial.
    void Start() override;
    void OnDestroy() override;

    // Button or event: when goster is true, logs "Çalıştı" and shows the advert once it has loaded.
    void ReklamAc(bool goster);
    // Closed-event handler: destroys the held advert, then creates and loads a new one.
    void YeniReklamAl(const std::string& sender, const std::string& args);

    // The held advert's state for probes: "none", "loaded" or "not loaded".
    [[nodiscard]] std::string reklamObjesiState() const;
    [[nodiscard]] InterstitialAd* held() const { return reklamObjesi; }

private:
    Sequence ReklamiGoster();

    InterstitialAd* reklamObjesi = nullptr;
};

}  // namespace sw
