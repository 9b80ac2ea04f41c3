// CarControllerCrane: the crane carrier's drive controller. Each physics step (while
// blockCarController allows driving) it steers the front wheel colliders, drives or brakes the rear
// ones from the "Vertical" and "Horizontal" axes and seats the wheel meshes; each frame it bends the
// engine pitch, feeds the speed read-out and sounds the horn. ONOFFTruckCrane enables it with the
// carrier's engine and switches blockCarController and minPitch with crane mode.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"
#include "game/drive/WheelDrive.h"

namespace sw {

template <class T>
class TypeBuilder;
class KeyController;
class AudioSource;
class AudioClip;
class Object;
class Rigidbody;
class WheelCollider;

class CarControllerCrane : public Component {
    SW_COMPONENT(CarControllerCrane)
public:
    static void reflect(TypeBuilder<CarControllerCrane>& t);

    // One visible wheel and its collider.
    struct WheelData : WheelRecord {};

    // Set-up: engine pitch, the body's centre of mass, the wheel records.
    void Start() override;
    // A controller switched off leaves its wheels without motor torque and braked.
    void OnDisable() override;
    // Drive step: while blockCarController is false only the rear brakes and no motor torque.
    void FixedUpdate() override;
    // Frame step: engine pitch, speed read-out, horn.
    void Update() override;

    // A new wheel record for a mesh and its collider.
    [[nodiscard]] WheelData SetupWheels(Ref<Transform> wheel, Ref<WheelCollider> col);
    // Writes steer angles and rear torques for one physics step; accel and steer in [-1, 1].
    void CarMove(float accel, float steer);
    // Seats and spins the wheel meshes, then reports the speed.
    void UpdateWheels();
    // Moves the engine pitch one frame toward its target.
    void SoundCar();

    Ref<KeyController> keyControllerScript;
    Ref<Rigidbody> rg;                             // the carrier's body
    std::vector<Ref<WheelCollider>> WColForward;   // front wheels: steered
    std::vector<Ref<WheelCollider>> WColBack;      // rear wheels: driven and braked
    std::vector<Ref<Transform>> wheelsF;           // visible front wheels, same order as WColForward
    std::vector<Ref<Transform>> wheelsB;           // visible rear wheels, same order as WColBack
    float wheelOffset = 0.1f;   // metres a wheel hangs below its start height without ground contact
    float wheelRadius = 0.13f;  // metres, for seating a wheel mesh on its contact
    float maxSteer = 30.0f;     // degrees at full steering input
    float maxAccel = 25.0f;     // motor torque per rear wheel at full throttle, N·m
    float maxBrake = 50.0f;     // rear brake torque while the hand brake is held, N·m
    float braking_on_the_go = 980.0f;  // rear brake torque while the throttle input is exactly zero, N·m
    Ref<Transform> COM;         // its local position becomes the body's centre of mass

protected:
    std::vector<WheelData> wheels;  // front wheels first, then rear

private:
    float startPitch = 1.0f;

public:
    float minPitch = 0.0f;  // engine pitch approached while the throttle input is zero
    float maxPitch = 0.0f;  // engine pitch approached while the throttle input is non-zero
    Ref<AudioSource> audioSourceCar;  // the looping engine sound

private:
    float starSCar = 0.0f;  // throttle input of the latest physics step

public:
    Ref<Object> SoundSus;  // carries the audio source the horn plays on
    AudioClip* horn = nullptr;
    bool keyHorn_Bool = false;       // the horn key works only while true
    bool blockCarController = true;  // the carrier drives only while true

private:
    friend struct WheelDrive;
    // The key in a field of the key map, or none without a key map.
    [[nodiscard]] KeyCode key(KeyCode KeyController::*field) const;
};

}  // namespace sw
