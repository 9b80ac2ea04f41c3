/*
 * Sets the visibility of the advert holder once from a stored flag, and serves six argument-free
 * button methods through two private setters. The setters look the graphics settings service up on
 * each press instead of keeping a pointer, and without the service a press does nothing.
 */
#include "game/levels/kontrol.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "game/shared/ProgressKeys.h"

namespace sw {

void kontrol::Start() {
    const ProgressStore* store = world().service<ProgressStore>();
    // Only a stored 1 hides the adverts. A missing store or another value shows them, so the
    // active state saved in the scene does not matter.
    if (store && store->getInt(kAdsKey) == 1) {
        log().info("reklamlar kaldırıldı");
        if (reklamlar) reklamlar->setActive(false);
    } else {
        if (reklamlar) reklamlar->setActive(true);
        log().info("reklamlar devamediyor");
    }
}

void kontrol::setSky(Material* sky) {
    if (GraphicsSettings* graphics = world().service<GraphicsSettings>()) graphics->setSkybox(sky);
}

void kontrol::setQuality(int level) {
    if (GraphicsSettings* graphics = world().service<GraphicsSettings>()) graphics->setQualityLevel(level);
}

// An unset material is not filtered out, so the settings then receive a null sky.
void kontrol::skydegis() { setSky(bir); }
void kontrol::skydegis2() { setSky(iki); }
void kontrol::skydegis3() { setSky(uc); }
void kontrol::yuksek() { setQuality(2); }
void kontrol::orta() { setQuality(1); }
void kontrol::lows() { setQuality(0); }

void kontrol::reflect(TypeBuilder<kontrol>& t) {
    t.field("reklamlar", &kontrol::reklamlar)
        .field("bir", &kontrol::bir)
        .field("iki", &kontrol::iki)
        .field("uc", &kontrol::uc)
        .method("skydegis", &kontrol::skydegis)
        .method("skydegis2", &kontrol::skydegis2)
        .method("skydegis3", &kontrol::skydegis3)
        .method("yuksek", &kontrol::yuksek)
        .method("orta", &kontrol::orta)
        .method("lows", &kontrol::lows);
}

}  // namespace sw
