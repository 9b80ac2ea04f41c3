/*
 * Drives the truck through the shared WheelDrive templates and adds a suspension lift of its own.
 * Physics steps write torques and steer angles and seat the meshes; frames handle engine pitch,
 * speed, horn and lift, with starSCar carrying the throttle across. In the lift, a held key picks
 * the direction, LiftTruck moves the colliders and records a height, and CheckLiftTruck turns that
 * height into the flags that gate the keys.
 */
#include "game/drive/CarControllerTruck.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Reflection.h"
#include "game/controls/KeyController.h"

namespace sw {

void CarControllerTruck::Start() { WheelDrive::setUp(*this, false); }

void CarControllerTruck::OnDisable() { WheelDrive::park(*this); }

void CarControllerTruck::FixedUpdate() {
    CarMove(input().getAxis("Vertical"), input().getAxis("Horizontal"));
    UpdateWheels();
}

void CarControllerTruck::Update() {
    SoundCar();
    WheelDrive::showSpeed(*this);
    WheelDrive::horn(*this, key(&KeyController::beepSound));
    liftKeys();
}

CarControllerTruck::WheelData CarControllerTruck::SetupWheels(Ref<Transform> wheel, Ref<WheelCollider> col) {
    return WheelDrive::setupWheel<WheelData>(wheel, col);
}

void CarControllerTruck::CarMove(float accel, float steer) {
    // The hand brake is applied after the throttle, so with the default fields full throttle and a
    // held key give each rear wheel 25 motor torque and 50 brake torque.
    WheelDrive::carMove(*this, accel, steer, key(&KeyController::handBrake));
}

void CarControllerTruck::UpdateWheels() { WheelDrive::updateWheels(*this, true); }

void CarControllerTruck::SoundCar() { WheelDrive::soundCar(*this); }

// --- Suspension lift ---

void CarControllerTruck::liftKeys() {
    const KeyCode up = key(&KeyController::uPTruckLift);
    const KeyCode down = key(&KeyController::downTruckLift);
    if (input().getKey(up) && storUpTruck && min_Bool) {
        liftTruck_Bool = true;
        LiftTruck();
        CheckLiftTruck();
    }
    // The flags are already refreshed if the raise branch has just run, so with both keys held
    // between the bounds the two steps cancel out.
    if (input().getKey(down) && storUpTruck && max_Bool) {
        liftTruck_Bool = false;
        LiftTruck();
        CheckLiftTruck();
    }
    // The sounds follow the keys alone, whether or not the suspension moved.
    liftSound(up, true);
    liftSound(down, false);
}

void CarControllerTruck::liftSound(KeyCode liftKey, bool loop) {
    AudioSource* source = WheelDrive::soundSource(SoundSus);
    if (!source) return;
    // Acting on key edges starts the clip once per press instead of restarting it each frame. Both
    // keys share one source, so releasing either stops it.
    if (input().getKeyDown(liftKey)) {
        source->clip = suspension;
        source->play();
        source->loop = loop;
    } else if (input().getKeyUp(liftKey)) {
        source->stop();
        source->playOneShot(suspensionStop, 1.0f);
    }
}

void CarControllerTruck::LiftTruck() {
    // Scaled by frame time because the keys are read in Update: at speedWheelCol 0.5 and a 0.02 s
    // frame the centres move 0.01.
    const Vec3 step = Vec3::up() * (speedWheelCol * time().deltaTime());
    // Centres moving down let the wheels reach further below the body, so the body rides higher.
    const Vec3 shift = liftTruck_Bool ? -step : step;
    for (const Ref<WheelCollider>& front : WColForward)
        if (WheelCollider* w = front.get()) {
            w->center += shift;
            // Each front collider overwrites the record, so the last one present decides it; the
            // rear centres take the same shift unrecorded.
            maxminWheel = w->center.y;
        }
    for (const Ref<WheelCollider>& rear : WColBack)
        if (WheelCollider* w = rear.get()) w->center += shift;
}

void CarControllerTruck::CheckLiftTruck() {
    // Bounds entered the wrong way round leave the height at maxWheelCol rather than undefined.
    maxminWheel = std::min(std::max(maxminWheel, minWheelCol), maxWheelCol);
    // Exact comparison works because the clamp returns the bound itself. With bounds -0.3 and 0.1,
    // a height of -0.32 becomes -0.3, which clears min_Bool and leaves max_Bool set, so only the
    // lower key still acts. Equal bounds clear both.
    min_Bool = maxminWheel != minWheelCol;
    max_Bool = maxminWheel != maxWheelCol;
}

// The field is read on each call, so a key changed in the map counts from the next call.
KeyCode CarControllerTruck::key(KeyCode KeyController::*field) const {
    return keyControllerScript ? keyControllerScript.get()->*field : KeyCode::None;
}

void CarControllerTruck::reflect(TypeBuilder<CarControllerTruck>& t) {
    t.field("keyControllerScript", &CarControllerTruck::keyControllerScript);
    t.field("rg", &CarControllerTruck::rg);
    t.field("WColForward", &CarControllerTruck::WColForward);
    t.field("WColBack", &CarControllerTruck::WColBack);
    t.field("wheelsF", &CarControllerTruck::wheelsF);
    t.field("wheelsB", &CarControllerTruck::wheelsB);
    t.field("wheelOffset", &CarControllerTruck::wheelOffset);
    t.field("wheelRadius", &CarControllerTruck::wheelRadius);
    t.field("maxSteer", &CarControllerTruck::maxSteer);
    t.field("maxAccel", &CarControllerTruck::maxAccel);
    t.field("maxBrake", &CarControllerTruck::maxBrake);
    t.field("braking_on_the_go", &CarControllerTruck::braking_on_the_go);
    t.field("COM", &CarControllerTruck::COM);
    t.privateField("wheels", &CarControllerTruck::wheels);
    t.privateField("startPitch", &CarControllerTruck::startPitch);
    t.field("minPitch", &CarControllerTruck::minPitch);
    t.field("maxPitch", &CarControllerTruck::maxPitch);
    t.field("audioSourceCar", &CarControllerTruck::audioSourceCar);
    t.privateField("starSCar", &CarControllerTruck::starSCar);
    t.field("maxWheelCol", &CarControllerTruck::maxWheelCol);
    t.field("minWheelCol", &CarControllerTruck::minWheelCol);
    t.field("speedWheelCol", &CarControllerTruck::speedWheelCol);
    t.privateField("maxminWheel", &CarControllerTruck::maxminWheel);
    t.privateField("min_Bool", &CarControllerTruck::min_Bool);
    t.privateField("max_Bool", &CarControllerTruck::max_Bool);
    t.privateField("liftTruck_Bool", &CarControllerTruck::liftTruck_Bool);
    t.field("suspension", &CarControllerTruck::suspension);
    t.field("suspensionStop", &CarControllerTruck::suspensionStop);
    t.field("SoundSus", &CarControllerTruck::SoundSus);
    t.field("horn", &CarControllerTruck::horn);
    t.field("keyHorn_Bool", &CarControllerTruck::keyHorn_Bool);
    t.field("storUpTruck", &CarControllerTruck::storUpTruck);
    t.method("SetupWheels", &CarControllerTruck::SetupWheels);
    t.method("CarMove", &CarControllerTruck::CarMove);
    t.method("UpdateWheels", &CarControllerTruck::UpdateWheels);
    t.method("SoundCar", &CarControllerTruck::SoundCar);
    // LiftTruck moves one step whatever the flags say; CheckLiftTruck must follow to update them.
    t.method("LiftTruck", &CarControllerTruck::LiftTruck);
    t.method("CheckLiftTruck", &CarControllerTruck::CheckLiftTruck);
}

}  // namespace sw
