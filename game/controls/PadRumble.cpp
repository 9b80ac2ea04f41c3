/*
 * Turns the closing speed of a collision into a rumble strength between kLightest and 1.
 */
#include "game/controls/PadRumble.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Reflection.h"

namespace sw {

void PadRumble::OnCollisionEnter(Collision& collision) {
    const float speed = collision.relativeVelocity.length();
    if (speed < minSpeed) return;
    // The floor avoids a division by zero when fullSpeed is not above minSpeed.
    const float span = std::max(fullSpeed - minSpeed, 0.01f);
    // With the defaults, 3.5 m/s gives 2.5 / 5 = 0.5, and 1.5 m/s gives 0.1, raised to 0.25.
    const float strength = std::clamp((speed - minSpeed) / span, kLightest, 1.0f);
    input().rumble(strength * kLowShare, strength, seconds);
}

void PadRumble::reflect(TypeBuilder<PadRumble>& t) {
    t.field("minSpeed", &PadRumble::minSpeed).field("fullSpeed", &PadRumble::fullSpeed).field("seconds", &PadRumble::seconds);
}

}  // namespace sw
