/*
 * Turns the body's velocity into whole km/h each frame and rewrites the label only when that
 * number differs from the last one written.
 */
#include "game/hud/SpeedReadout.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"

namespace sw {

namespace {
constexpr float kKmhPerMs = 3.6f;
}  // namespace

// 3.4 m/s gives 12.24 and reads "12 km/h"; the sign is dropped.
std::string SpeedReadout::line(float metresPerSecond) {
    return std::to_string(static_cast<int>(std::lround(std::abs(metresPerSecond) * kKmhPerMs))) + " km/h";
}

void SpeedReadout::Update() {
    if (!body || !label) return;
    const float speed = body->velocity().length();
    const int kmh = static_cast<int>(std::lround(speed * kKmhPerMs));
    // shown starts at -1, which no speed rounds to, so the first frame with both references set
    // writes even a standstill.
    if (kmh == shown) return;  // no new string while the speed holds
    shown = kmh;
    label->text = line(speed);
}

void SpeedReadout::reflect(TypeBuilder<SpeedReadout>& t) {
    t.field("body", &SpeedReadout::body);
    t.field("label", &SpeedReadout::label);
}

}  // namespace sw
