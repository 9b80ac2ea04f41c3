/*
 * Combines two flags, the stored switch and the loading screen, into one decision on whether
 * adverts may show, and applies it to the controls and banner strips. Start and refresh set the
 * first flag and Update tracks the second. Both routes end in apply, which remembers in hidden_
 * what it switched off.
 */
#include "game/ads/AdvertsGate.h"

#include "engine/core/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "game/ads/AdContext.h"
#include "game/ads/banner.h"
#include "game/shared/ProgressKeys.h"

namespace sw {
namespace {

// The stored "ads" value that switches adverts off.
constexpr int kAdvertsOff = 1;

}  // namespace

void AdvertsGate::Start() { refresh(); }

void AdvertsGate::refresh() {
    off_ = adStore(*this).getInt(kAdsKey) == kAdvertsOff;
    apply();
}

void AdvertsGate::Update() {
    const bool up = LoadingScreen && LoadingScreen->activeInHierarchy();
    // Only a change goes further, so apply does not run every frame. As screenUp_ begins false, a
    // screen already up at the start counts as a change here.
    if (up == screenUp_) return;
    screenUp_ = up;
    apply();
}

void AdvertsGate::apply() {
    const bool shown = !off_ && !screenUp_;
    if (!shown) {
        // Only what the gate switched off comes back: controls the scene keeps hidden stay hidden.
        for (const Ref<Object>& control : Controls)
            if (control && control->activeSelf()) {
                control->setActive(false);
                hidden_.push_back(control);
            }
    } else {
        // When the loading screen goes down with adverts off, shown stays false, so this branch is
        // not reached and hidden_ keeps its entries.
        for (const Ref<Object>& control : hidden_)
            if (control) control->setActive(true);
        hidden_.clear();
    }
    for (const Ref<banner>& strip : Banners) {
        if (!strip) continue;
        if (shown) strip->bannerac();
        else strip->bannerkapat();
    }
}

void AdvertsGate::reflect(TypeBuilder<AdvertsGate>& t) {
    t.field("Controls", &AdvertsGate::Controls)
        .field("Banners", &AdvertsGate::Banners)
        .field("LoadingScreen", &AdvertsGate::LoadingScreen)
        .privateField("off", &AdvertsGate::off_)
        .privateField("screenUp", &AdvertsGate::screenUp_)
        .method("refresh", &AdvertsGate::refresh);
}

}  // namespace sw
