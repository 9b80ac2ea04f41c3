/*
 * Turns one part about a configured axis while its keys are held. Update requests signed steps on
 * the angles that Start read from target, and LateUpdate then aims the cylinder pair at the
 * resulting pose.
 */
#include "game/machines/FrontBucket.h"

#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"

namespace sw {

void FrontBucket::Start() { readEuler(target, myRotation); }

// At a speed of 40 degrees per second and a 0.02 s frame the requested step is 0.8 degrees;
// Frontbucketrea requests -0.8.
void FrontBucket::Frontbucketfor() {
    rotateStep(target, myRotation, myRotAxis, speed * time().deltaTime(), minValue, maxValue);
}

void FrontBucket::Frontbucketrea() {
    rotateStep(target, myRotation, myRotAxis, -speed * time().deltaTime(), minValue, maxValue);
}

void FrontBucket::Update() {
    // Looked up every frame because the backhoe finds audioF in its own Start; an unset soundT
    // yields null here.
    AudioSource* sound = soundT ? soundT->audioF.get() : nullptr;
    keyedHalf(input(), KeyAB, KeyFOR, sound, [this] { Frontbucketfor(); });
    keyedHalf(input(), KeyAB, KeyBAK, sound, [this] { Frontbucketrea(); });
}

void FrontBucket::LateUpdate() { aimCylinderPair(Pis1T, Pis2T); }

void FrontBucket::reflect(TypeBuilder<FrontBucket>& t) {
    t.field("Pis1T", &FrontBucket::Pis1T);
    t.field("Pis2T", &FrontBucket::Pis2T);
    t.field("KeyFOR", &FrontBucket::KeyFOR);
    t.field("KeyAB", &FrontBucket::KeyAB);
    t.field("KeyBAK", &FrontBucket::KeyBAK);
    t.field("speed", &FrontBucket::speed);
    t.field("minValue", &FrontBucket::minValue);
    t.field("maxValue", &FrontBucket::maxValue);
    t.field("myRotation", &FrontBucket::myRotation);
    t.field("target", &FrontBucket::target);
    t.field("myRotAxis", &FrontBucket::myRotAxis);
    t.field("soundT", &FrontBucket::soundT);
    t.method("Frontbucketfor", &FrontBucket::Frontbucketfor);
    t.method("Frontbucketrea", &FrontBucket::Frontbucketrea);
}

}  // namespace sw
