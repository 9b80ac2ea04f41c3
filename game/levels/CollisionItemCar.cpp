#include "game/levels/CollisionItemCar.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "engine/scene/Reflection.h"

namespace sw {

namespace {
// The name its sequence runs under.
constexpr const char* kAlarmLightsSequence = "AlarmLightsBlink";
}  // namespace

void CollisionItemCar::onCountedHit() {
    // Every counted hit adds one more blinking sequence; earlier ones keep running.
    startSequence(kAlarmLightsSequence, AlarmLightsBlink());
    if (AudioSource* own = gameObject().getComponent<AudioSource>()) own->play();
}

Sequence CollisionItemCar::AlarmLightsBlink() {
    while (true) {
        for (const Ref<Light>& lamp : AlarmLights)
            if (Light* l = lamp.get()) l->setEnabled(!l->enabled());
        co_await seconds(AlarmDelay);
    }
}

void CollisionItemCar::reflect(TypeBuilder<CollisionItemCar>& t) {
    t.base<CollisionItem>();
    t.field("AlarmLights", &CollisionItemCar::AlarmLights).field("AlarmDelay", &CollisionItemCar::AlarmDelay);
}

}  // namespace sw
