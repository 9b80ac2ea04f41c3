/*
 * Steps a transform towards one of two positions for as long as a key or an on-screen button is
 * held. The button handlers only set or clear flags, and Update turns flags and keys into
 * movement, so a pressed button keeps acting until its release handler runs.
 */
#include "game/forklift/Moveliftcar.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "game/shared/JointSteps.h"

namespace sw {

// Replaces whatever audioF held before, including a value set through its reflected field.
void Moveliftcar::Start() { audioF = gameObject().getComponent<AudioSource>(); }

void Moveliftcar::indir() { slideStep(target, forwardPos, speed, time().deltaTime()); }

void Moveliftcar::kaldir() { slideStep(target, rearPos, speed, time().deltaTime()); }

void Moveliftcar::Update() {
    // Buttons and keys each take their own step, so the same direction twice moves at double speed.
    if (pressing) indir();
    // Opposite inputs do not exclude each other: both steps run in the same frame, each scaled by
    // the frame time.
    if (presiki) kaldir();
    if (input().getKey(Key1)) indir();
    if (input().getKey(Key2)) kaldir();
}

void Moveliftcar::reflect(TypeBuilder<Moveliftcar>& t) {
    t.field("target", &Moveliftcar::target);
    t.field("speed", &Moveliftcar::speed);
    t.field("Key1", &Moveliftcar::Key1);
    t.field("Key2", &Moveliftcar::Key2);
    t.field("forwardPos", &Moveliftcar::forwardPos);
    t.field("rearPos", &Moveliftcar::rearPos);
    t.privateField("pressing", &Moveliftcar::pressing);
    t.privateField("presiki", &Moveliftcar::presiki);
    t.field("audioF", &Moveliftcar::audioF);
    t.method("indirbuton", &Moveliftcar::indirbuton);
    t.method("indirbutondur", &Moveliftcar::indirbutondur);
    t.method("kaldirbuton", &Moveliftcar::kaldirbuton);
    t.method("kaldirbutondur", &Moveliftcar::kaldirbutondur);
}

}  // namespace sw
