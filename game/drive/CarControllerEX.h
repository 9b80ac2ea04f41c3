// CarControllerEX: the loader-backhoe's drive controller, of the same family as CarControllerTruck
// (same drive, wheel and sound steps, see WheelDrive.h) without key map, horn, lift or speed report.
// Its hand brake is fixed to left Shift, and it starts its engine sound when it starts.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vec.h"
#include "game/drive/WheelDrive.h"

namespace sw {

template <class T>
class TypeBuilder;
class AudioSource;
class Rigidbody;
class WheelCollider;

class CarControllerEX : public Component {
    SW_COMPONENT(CarControllerEX)
public:
    static void reflect(TypeBuilder<CarControllerEX>& t);

    // One visible wheel and its collider.
    struct WheelData : WheelRecord {};

    // The fixed hand-brake key.
    static constexpr KeyCode kHandBrake = KeyCode::LeftShift;

    // Set-up: engine pitch, then the engine sound started, the body's centre of mass, the wheel records.
    void Start() override;
    // A controller switched off leaves its wheels without motor torque and braked.
    void OnDisable() override;
    // Drive step, every physics step.
    void FixedUpdate() override;
    // Frame step: the engine pitch only.
    void Update() override;

    // A new wheel record for a mesh and its collider.
    [[nodiscard]] WheelData SetupWheels(Ref<Transform> wheel, Ref<WheelCollider> col);
    // Writes steer angles and rear torques for one physics step; accel and steer in [-1, 1].
    void CarMove(float accel, float steer);
    // Seats and spins the wheel meshes.
    void UpdateWheels();
    // Moves the engine pitch one frame toward its target.
    void SoundCar();

    Ref<Rigidbody> rg;                             // the machine's body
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

    friend struct WheelDrive;
};

}  // namespace sw
