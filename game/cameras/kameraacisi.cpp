/*
 * Writes one stored distance into up to two chase cameras on each Update, skipping a reference
 * that is not set; a distance written to them elsewhere lasts only until the next Update.
 */
#include "game/cameras/kameraacisi.h"

#include "engine/render/ChaseCamera.h"
#include "engine/scene/Reflection.h"

namespace sw {

void kameraacisi::Update() {
    if (kamerakamyon) kamerakamyon->distance = deger;
    if (kameravinc) kameravinc->distance = deger;
}

void kameraacisi::reflect(TypeBuilder<kameraacisi>& t) {
    t.field("kamerakamyon", &kameraacisi::kamerakamyon)
        .field("kameravinc", &kameraacisi::kameravinc)
        .privateField("deger", &kameraacisi::deger)
        .method("setvolume", &kameraacisi::setvolume);
}

}  // namespace sw
