/*
 * Turns the object's own transform a little each frame; Start must bind target before Update has
 * any effect.
 */
#include "game/props/Rotator.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"

namespace sw {

void Rotator::Start() { target = &transform(); }

void Rotator::Update() {
    // Scaling by frame time keeps the spin independent of frame rate: speed 100 over 0.02 s turns
    // 2 degrees for a unit dir.
    if (target) target->rotate(dir * (speed * time().deltaTime()), Space::Self);
}

void Rotator::reflect(TypeBuilder<Rotator>& t) {
    t.privateField("target", &Rotator::target).field("dir", &Rotator::dir).field("speed", &Rotator::speed);
}

}  // namespace sw
