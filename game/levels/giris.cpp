/*
 * Handles main menu buttons by way of services looked up in the world at each press. A missing
 * progress store makes noads and unlocklevels do nothing, while rate logs a warning if it lacks
 * the link opener or the settings.
 */
#include "game/levels/giris.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "game/levels/LinkOpener.h"
#include "game/shared/ProgressKeys.h"

namespace sw {
namespace {

// The dozer unlock button's count.
constexpr int kUnlockedDozerLevels = 30;
// These are the names of settings, not their values; rate reads both to build the link.
constexpr std::string_view kPackageIdSetting = "game.packageId";
constexpr std::string_view kMarketPrefixSetting = "game.marketUrlPrefix";

}  // namespace

void giris::Start() { world().time().setTimeScale(1.0f); }

void giris::cik() { world().requestQuit(); }

void giris::rate() {
    LinkOpener* opener = world().service<LinkOpener>();
    const Settings* settings = world().service<Settings>();
    if (!opener || !settings) {
        log().warning("rate: this platform has no way to open the store page");
        return;
    }
    const std::string link =
        opener->marketLink(settings->getString(kMarketPrefixSetting), settings->getString(kPackageIdSetting));
    // An empty link is never opened; the opener is told of the failure instead.
    if (link.empty()) opener->noteFailedOpen();  // the settings give no store page: the menu says so
    else opener->open(link);
}

void giris::noads() {
    ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    store->setInt(kAdsKey, 1);
    store->save();
}

void giris::unlocklevels() {
    // This replaces the count instead of adding to it, so pressing twice still gives 30.
    if (ProgressStore* store = world().service<ProgressStore>())
        store->setInt(modeKeys(Mode::Dozer).levelNumKey, kUnlockedDozerLevels);
}

void giris::reflect(TypeBuilder<giris>& t) {
    t.privateField("ads", &giris::ads)
        .method("cik", &giris::cik)
        .method("rate", &giris::rate)
        .method("noads", &giris::noads)
        .method("unlocklevels", &giris::unlocklevels);
}

}  // namespace sw
