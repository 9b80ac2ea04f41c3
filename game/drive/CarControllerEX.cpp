/*
 * Drives a wheeled vehicle by handing each engine callback to the shared WheelDrive templates,
 * which work on this object's own fields. Each physics step turns the input axes into wheel
 * torques and steer angles, then moves the meshes to match. CarMove leaves the throttle in
 * starSCar, which the frame step reads to pick the engine's target pitch.
 */
#include "game/drive/CarControllerEX.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Reflection.h"

namespace sw {

void CarControllerEX::Start() { WheelDrive::setUp(*this, true); }

void CarControllerEX::OnDisable() { WheelDrive::park(*this); }

void CarControllerEX::FixedUpdate() {
    // CarMove goes first because UpdateWheels turns the meshes by the steer angles it has just
    // written; the other way round they would lag one step.
    CarMove(input().getAxis("Vertical"), input().getAxis("Horizontal"));
    UpdateWheels();
}

void CarControllerEX::Update() { SoundCar(); }

CarControllerEX::WheelData CarControllerEX::SetupWheels(Ref<Transform> wheel, Ref<WheelCollider> col) {
    return WheelDrive::setupWheel<WheelData>(wheel, col);
}

void CarControllerEX::CarMove(float accel, float steer) { WheelDrive::carMove(*this, accel, steer, kHandBrake); }

// Spin is integrated over the fixed time step, so this belongs once in each physics step: 60 rpm
// over 0.02 s adds 7.2 degrees.
void CarControllerEX::UpdateWheels() { WheelDrive::updateWheels(*this, false); }

void CarControllerEX::SoundCar() { WheelDrive::soundCar(*this); }

void CarControllerEX::reflect(TypeBuilder<CarControllerEX>& t) {
    t.field("rg", &CarControllerEX::rg);
    t.field("WColForward", &CarControllerEX::WColForward);
    t.field("WColBack", &CarControllerEX::WColBack);
    t.field("wheelsF", &CarControllerEX::wheelsF);
    t.field("wheelsB", &CarControllerEX::wheelsB);
    t.field("wheelOffset", &CarControllerEX::wheelOffset);
    t.field("wheelRadius", &CarControllerEX::wheelRadius);
    t.field("maxSteer", &CarControllerEX::maxSteer);
    t.field("maxAccel", &CarControllerEX::maxAccel);
    t.field("maxBrake", &CarControllerEX::maxBrake);
    t.field("braking_on_the_go", &CarControllerEX::braking_on_the_go);
    t.field("COM", &CarControllerEX::COM);
    t.privateField("wheels", &CarControllerEX::wheels);
    t.privateField("startPitch", &CarControllerEX::startPitch);
    t.field("minPitch", &CarControllerEX::minPitch);
    t.field("maxPitch", &CarControllerEX::maxPitch);
    t.field("audioSourceCar", &CarControllerEX::audioSourceCar);
    t.privateField("starSCar", &CarControllerEX::starSCar);
    t.method("SetupWheels", &CarControllerEX::SetupWheels);
    t.method("CarMove", &CarControllerEX::CarMove);
    t.method("UpdateWheels", &CarControllerEX::UpdateWheels);
    t.method("SoundCar", &CarControllerEX::SoundCar);
}

}  // namespace sw
