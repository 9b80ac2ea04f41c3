/*
 * Moves a jointed arm by keeping its angles in armRot, plateRot and DetRot and writing them to the
 * parts on each Update. Held buttons, key pairs and a slider all end in armStep or plateStep,
 * which refuse a step that would leave the limits. A step that is made sets the working pitch of
 * the sound, and releasing a motion key sets the idle one. LateUpdate then aims the cylinder
 * pairs, after the angles of the frame are in place.
 */
#include "game/machines/FrontArrow.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"
#include "game/shared/JointSteps.h"

namespace sw {

namespace {
bool within(float value, float minValue, float maxValue) { return value >= minValue && value <= maxValue; }

void putInOrder(float& minValue, float& maxValue) {
    if (minValue > maxValue) std::swap(minValue, maxValue);
}

void writeEuler(const Ref<Transform>& part, Vec3 euler) {
    if (Transform* t = part.get()) t->setLocalEulerAngles(euler);
}
}  // namespace

void FrontArrow::Start() {
    // Only DetRot is taken from its part. armRot and plateRot keep their field values, and the
    // first Update turns the parts to those.
    readEuler(Det, DetRot);
    audioF = gameObject().getComponent<AudioSource>();
    if (Slider* slider = sliderbir.get()) {
        // The listener holds a reference, so a slider outliving this arm calls nothing.
        slider->onValueChanged.push_back([self = Ref<FrontArrow>(this)](float value) {
            if (self) self->OnValueChanged(value);
        });
    }
}

// A step past a limit is refused whole, not shortened, so the arm can stop just short of it. At a
// speed of 20 and a frame of 0.02 s the step is 0.4: from 39.8 with a maximum of 40 it would reach
// 40.2, so the arm stays at 39.8.
bool FrontArrow::armStep(float sign) {
    const float delta = sign * armSpeed * time().deltaTime();
    if (!within(armRot.x + delta, minArmAngle, maxArmAngle)) return false;
    armRot.x += delta;
    // The plate and Det angles turn back by what the arm turned, so armRot.x + plateRot.x stays
    // the same through an arm step.
    plateRot.x -= delta;
    DetRot.x -= delta;
    return true;
}

bool FrontArrow::plateStep(float deltaDeg) {
    if (!within(plateRot.x + deltaDeg, minPlateAngle, maxPlateAngle)) return false;
    plateRot.x += deltaDeg;
    return true;
}

void FrontArrow::setWorkingPitch() { setPitch(audioF.get(), kWorkingPitch); }

void FrontArrow::indir() {
    if (plateStep(plateSpeed * time().deltaTime())) setWorkingPitch();
}

void FrontArrow::kaldir() {
    if (plateStep(-plateSpeed * time().deltaTime())) setWorkingPitch();
}

void FrontArrow::kovaindir() {
    if (armStep(1.0f)) setWorkingPitch();
}

void FrontArrow::kovakaldir() {
    if (armStep(-1.0f)) setWorkingPitch();
}

// Makes one step for each change the slider reports, not one per frame. The value acts as a speed
// with its sign reversed: 10 in a frame of 0.02 s changes plateRot.x by -0.2.
void FrontArrow::OnValueChanged(float value) {
    if (plateStep(-value * time().deltaTime())) setWorkingPitch();
}

void FrontArrow::Update() {
    if (pressing) indir();
    if (presiki) kaldir();
    if (kova) kovaindir();
    if (kovaa) kovakaldir();

    // With a minimum above its maximum, within() would accept no value and the joint could not
    // move, so such limits are swapped. This runs each frame and so also covers limits changed
    // while running.
    putInOrder(minArmAngle, maxArmAngle);
    putInOrder(minPlateAngle, maxPlateAngle);
    putInOrder(minDetAngle, maxDetAngle);

    const Input& in = input();
    const float armDelta = armSpeed * time().deltaTime();
    // The limit test repeats the one in armStep for the sake of the else branch: with both
    // direction keys held and the arm at its maximum, the backward key still gets its turn. The
    // plate keys below work the same way.
    if (keyedMotion(in, KeyAB1, KeyFOR1) && within(armRot.x + armDelta, minArmAngle, maxArmAngle)) {
        kovaindir();
    } else if (keyedMotion(in, KeyAB1, KeyBAK1) && within(armRot.x - armDelta, minArmAngle, maxArmAngle)) {
        kovakaldir();
    }
    const float plateDelta = plateSpeed * time().deltaTime();
    if (keyedMotion(in, KeyAB2, KeyFOR2) && within(plateRot.x + plateDelta, minPlateAngle, maxPlateAngle)) {
        indir();
    } else if (keyedMotion(in, KeyAB2, KeyBAK2) && within(plateRot.x - plateDelta, minPlateAngle, maxPlateAngle)) {
        kaldir();
    }
    // Only a key release brings back the idle pitch here; a button that is let go does not pass
    // this test.
    if (in.getKeyUp(KeyFOR1) || in.getKeyUp(KeyBAK1) || in.getKeyUp(KeyFOR2) || in.getKeyUp(KeyBAK2))
        setPitch(audioF.get(), kIdlePitch);

    // Written every frame even when nothing moved, so a rotation given to these parts elsewhere is
    // overwritten.
    writeEuler(arm, armRot);
    writeEuler(plate, plateRot);
    writeEuler(Det, DetRot);
}

void FrontArrow::LateUpdate() {
    aimCylinderPair(Pis1T, Pis2T);
    aimCylinderPair(Pis1J, Pis2J);
    aimCylinderPair(Pis1H, Pis2H);
    aimCylinderPair(Pis1K, Pis2K);
    aimCylinderPair(Pis1C, Pis2C);
}

// The strings are the names under which members are registered, so a renamed member keeps its
// registered name until its string is changed too.
void FrontArrow::reflect(TypeBuilder<FrontArrow>& t) {
    t.field("KeyFOR1", &FrontArrow::KeyFOR1);
    t.field("KeyAB1", &FrontArrow::KeyAB1);
    t.field("KeyBAK1", &FrontArrow::KeyBAK1);
    t.field("KeyFOR2", &FrontArrow::KeyFOR2);
    t.field("KeyAB2", &FrontArrow::KeyAB2);
    t.field("KeyBAK2", &FrontArrow::KeyBAK2);
    t.field("Det", &FrontArrow::Det);
    t.field("arm", &FrontArrow::arm);
    t.field("plate", &FrontArrow::plate);
    t.field("armRot", &FrontArrow::armRot);
    t.field("plateRot", &FrontArrow::plateRot);
    t.field("DetRot", &FrontArrow::DetRot);
    t.field("DetSpeed", &FrontArrow::DetSpeed);
    t.field("armSpeed", &FrontArrow::armSpeed);
    t.field("plateSpeed", &FrontArrow::plateSpeed);
    t.field("minArmAngle", &FrontArrow::minArmAngle);
    t.field("maxArmAngle", &FrontArrow::maxArmAngle);
    t.field("minDetAngle", &FrontArrow::minDetAngle);
    t.field("maxDetAngle", &FrontArrow::maxDetAngle);
    t.field("minPlateAngle", &FrontArrow::minPlateAngle);
    t.field("maxPlateAngle", &FrontArrow::maxPlateAngle);
    t.field("Pis1T", &FrontArrow::Pis1T);
    t.field("Pis2T", &FrontArrow::Pis2T);
    t.field("Pis1J", &FrontArrow::Pis1J);
    t.field("Pis2J", &FrontArrow::Pis2J);
    t.field("Pis1K", &FrontArrow::Pis1K);
    t.field("Pis2K", &FrontArrow::Pis2K);
    t.field("Pis1H", &FrontArrow::Pis1H);
    t.field("Pis2H", &FrontArrow::Pis2H);
    t.field("Pis1C", &FrontArrow::Pis1C);
    t.field("Pis2C", &FrontArrow::Pis2C);
    t.field("audioF", &FrontArrow::audioF);
    t.privateField("pressing", &FrontArrow::pressing);
    t.privateField("presiki", &FrontArrow::presiki);
    t.privateField("kova", &FrontArrow::kova);
    t.privateField("kovaa", &FrontArrow::kovaa);
    t.field("sliderbir", &FrontArrow::sliderbir);
    t.method("indirbuton", &FrontArrow::indirbuton);
    t.method("indirbutondur", &FrontArrow::indirbutondur);
    t.method("kaldirbuton", &FrontArrow::kaldirbuton);
    t.method("kaldirbutondur", &FrontArrow::kaldirbutondur);
    t.method("butononkovaindir", &FrontArrow::butononkovaindir);
    t.method("butononkovaindirdur", &FrontArrow::butononkovaindirdur);
    t.method("butononkovakaldir", &FrontArrow::butononkovakaldir);
    t.method("butononkovakaldirdur", &FrontArrow::butononkovakaldirdur);
    t.method("OnValueChanged", &FrontArrow::OnValueChanged);
}

}  // namespace sw
