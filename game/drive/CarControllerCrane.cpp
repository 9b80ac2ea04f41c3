/*
 * Drives the crane carrier by handing itself to the shared WheelDrive functions. Physics steps
 * read the input axes and move the vehicle, while frames handle the engine sound, the speed
 * display and the horn. blockCarController chooses between driving and parking in the physics step
 * only, so the frame work goes on while driving is blocked.
 */
#include "game/drive/CarControllerCrane.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Reflection.h"
#include "game/controls/KeyController.h"

namespace sw {

void CarControllerCrane::Start() { WheelDrive::setUp(*this, false); }

// A disabled component gets no further FixedUpdate calls, so drive set by the last step would
// otherwise stay on the wheels.
void CarControllerCrane::OnDisable() { WheelDrive::park(*this); }

void CarControllerCrane::FixedUpdate() {
    // The flag works opposite to its name: true lets the vehicle drive, false blocks it. Parking
    // is repeated in each blocked step.
    if (!blockCarController) {
        // Blocked for crane work: no input, no wheel meshes, but no drive left on the wheels either.
        WheelDrive::park(*this);
        return;
    }
    // Acceleration comes first and steering second; both are plain floats, so swapped arguments
    // would still compile.
    CarMove(input().getAxis("Vertical"), input().getAxis("Horizontal"));
    UpdateWheels();
}

void CarControllerCrane::Update() {
    SoundCar();
    WheelDrive::showSpeed(*this);
    WheelDrive::horn(*this, key(&KeyController::beepSound));
}

CarControllerCrane::WheelData CarControllerCrane::SetupWheels(Ref<Transform> wheel, Ref<WheelCollider> col) {
    return WheelDrive::setupWheel<WheelData>(wheel, col);
}

void CarControllerCrane::CarMove(float accel, float steer) {
    WheelDrive::carMove(*this, accel, steer, key(&KeyController::handBrake));
}

void CarControllerCrane::UpdateWheels() { WheelDrive::updateWheels(*this, true); }

void CarControllerCrane::SoundCar() { WheelDrive::soundCar(*this); }

// Takes a pointer to member so that callers name a binding and its value is read at the time of
// the call; a key changed in the controller counts from the next call. Without a controller the
// result is KeyCode::None.
KeyCode CarControllerCrane::key(KeyCode KeyController::*field) const {
    return keyControllerScript ? keyControllerScript.get()->*field : KeyCode::None;
}

void CarControllerCrane::reflect(TypeBuilder<CarControllerCrane>& t) {
    t.field("keyControllerScript", &CarControllerCrane::keyControllerScript);
    t.field("rg", &CarControllerCrane::rg);
    t.field("WColForward", &CarControllerCrane::WColForward);
    t.field("WColBack", &CarControllerCrane::WColBack);
    t.field("wheelsF", &CarControllerCrane::wheelsF);
    t.field("wheelsB", &CarControllerCrane::wheelsB);
    t.field("wheelOffset", &CarControllerCrane::wheelOffset);
    t.field("wheelRadius", &CarControllerCrane::wheelRadius);
    t.field("maxSteer", &CarControllerCrane::maxSteer);
    t.field("maxAccel", &CarControllerCrane::maxAccel);
    t.field("maxBrake", &CarControllerCrane::maxBrake);
    t.field("braking_on_the_go", &CarControllerCrane::braking_on_the_go);
    t.field("COM", &CarControllerCrane::COM);
    t.privateField("wheels", &CarControllerCrane::wheels);
    t.privateField("startPitch", &CarControllerCrane::startPitch);
    t.field("minPitch", &CarControllerCrane::minPitch);
    t.field("maxPitch", &CarControllerCrane::maxPitch);
    t.field("audioSourceCar", &CarControllerCrane::audioSourceCar);
    t.privateField("starSCar", &CarControllerCrane::starSCar);
    t.field("SoundSus", &CarControllerCrane::SoundSus);
    t.field("horn", &CarControllerCrane::horn);
    t.field("keyHorn_Bool", &CarControllerCrane::keyHorn_Bool);
    t.field("blockCarController", &CarControllerCrane::blockCarController);
    t.method("SetupWheels", &CarControllerCrane::SetupWheels);
    t.method("CarMove", &CarControllerCrane::CarMove);
    t.method("UpdateWheels", &CarControllerCrane::UpdateWheels);
    t.method("SoundCar", &CarControllerCrane::SoundCar);
}

}  // namespace sw
