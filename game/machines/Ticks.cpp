/*
 * Turns one joint about a chosen axis in answer to keys, with myRotation as the angle that both
 * step methods work on. Start seeds that angle from the target, Update passes the steps to
 * keyedHalf as callbacks, and LateUpdate aims the cylinder pair after the joint has had its turn.
 */
#include "game/machines/Ticks.h"

#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"

namespace sw {

void Ticks::Start() { readEuler(target_Ticks, myRotation); }

void Ticks::Ticksup() {
    // Multiplying by the frame time makes speed a rate: at 30 degrees per second, a 0.02 s frame
    // asks for 0.6 degrees.
    rotateStep(target_Ticks, myRotation, myRotAxis, speed * time().deltaTime(), minValue, maxValue);
}

void Ticks::Ticksdowen() {
    rotateStep(target_Ticks, myRotation, myRotAxis, -speed * time().deltaTime(), minValue, maxValue);
}

void Ticks::Update() {
    AudioSource* sound = soundR ? soundR->audioF.get() : nullptr;
    keyedHalf(input(), KeyAB, KeyFOR, sound, [this] { Ticksup(); });
    keyedHalf(input(), KeyAB, KeyBAK, sound, [this] { Ticksdowen(); });
}

void Ticks::LateUpdate() { aimCylinderPair(Piston1A, Piston2A); }

void Ticks::reflect(TypeBuilder<Ticks>& t) {
    t.field("Piston1A", &Ticks::Piston1A);
    t.field("Piston2A", &Ticks::Piston2A);
    t.field("KeyFOR", &Ticks::KeyFOR);
    t.field("KeyAB", &Ticks::KeyAB);
    t.field("KeyBAK", &Ticks::KeyBAK);
    t.field("speed", &Ticks::speed);
    t.field("minValue", &Ticks::minValue);
    t.field("maxValue", &Ticks::maxValue);
    t.field("myRotation", &Ticks::myRotation);
    t.field("target_Ticks", &Ticks::target_Ticks);
    t.field("myRotAxis", &Ticks::myRotAxis);
    t.field("soundR", &Ticks::soundR);
    t.method("Ticksup", &Ticks::Ticksup);
    t.method("Ticksdowen", &Ticks::Ticksdowen);
}

}  // namespace sw
