// CarControllerTruck: the truck's drive controller, twin of CarControllerCrane (same drive, wheel and
// sound steps, see WheelDrive.h), with the suspension lift: while a lift key is held every wheel
// collider's centre shifts along its local up axis, between two recorded bounds, with a motor sound.
// ONOFFTruckCrane enables it with the truck's engine and allows the horn.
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

class CarControllerTruck : public Component {
    SW_COMPONENT(CarControllerTruck)
public:
    static void reflect(TypeBuilder<CarControllerTruck>& t);

    // One visible wheel and its collider.
    struct WheelData : WheelRecord {};

    // Set-up: engine pitch, the body's centre of mass, the wheel records.
    void Start() override;
    // A controller switched off leaves its wheels without motor torque and braked.
    void OnDisable() override;
    // Drive step, every physics step.
    void FixedUpdate() override;
    // Frame step: engine pitch, speed read-out, horn, then the lift keys and their sounds.
    void Update() override;

    // A new wheel record for a mesh and its collider.
    [[nodiscard]] WheelData SetupWheels(Ref<Transform> wheel, Ref<WheelCollider> col);
    // Writes steer angles and rear torques for one physics step; accel and steer in [-1, 1].
    void CarMove(float accel, float steer);
    // Seats and spins the wheel meshes, then reports the speed.
    void UpdateWheels();
    // Moves the engine pitch one frame toward its target.
    void SoundCar();
    // Shifts every wheel centre one frame's step (down while liftTruck_Bool, else up) and records the height.
    void LiftTruck();
    // Clamps the recorded height into the bounds and tells which bound, if any, it stands on.
    void CheckLiftTruck();

    Ref<KeyController> keyControllerScript;
    Ref<Rigidbody> rg;                             // the truck's body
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
    float maxWheelCol = 0.0f;    // highest wheel-centre height (local y), reached by lowering the body
    float minWheelCol = 0.0f;    // lowest wheel-centre height, reached by raising the body
    float speedWheelCol = 0.0f;  // wheel-centre shift, local units per second

private:
    float maxminWheel = 0.0f;    // recorded wheel-centre height
    bool min_Bool = true;        // false at the raised bound: the raise key does nothing
    bool max_Bool = true;        // false at the lowered bound: the lower key does nothing
    bool liftTruck_Bool = true;  // true: the next step moves the centres down (body up)

public:
    AudioClip* suspension = nullptr;      // lift motor
    AudioClip* suspensionStop = nullptr;  // played when a lift key is let go
    Ref<Object> SoundSus;                 // carries the audio source of the horn and the lift
    AudioClip* horn = nullptr;
    bool keyHorn_Bool = false;  // the horn key works only while true
    bool storUpTruck = true;    // the lift keys move the suspension only while true

private:
    friend struct WheelDrive;
    // The key in a field of the key map, or none without a key map.
    [[nodiscard]] KeyCode key(KeyCode KeyController::*field) const;
    // The lift keys, then their motor and stop sounds.
    void liftKeys();
    // The motor sound when key goes down (looping or not), the stop sound when it is released.
    void liftSound(KeyCode key, bool loop);
};

}  // namespace sw
