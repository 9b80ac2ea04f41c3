// CourseCar: the checkpoint course's own simple drive. "Vertical" (W / S, the arrows, the pad)
// drives forward, or brakes while rolling the other way and then reverses; "Horizontal" steers the
// front wheels, less at speed; the hand-brake key locks the driven wheels. The engine sound's pitch
// follows the road speed from idle to top speed. Switched off (nobody in the cab) it parks: no
// torque, the brakes on, the engine quiet.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace sw {

template <class T>
class TypeBuilder;
class Rigidbody;
class WheelCollider;
class Transform;
class AudioSource;

class CourseCar : public Component {
    SW_COMPONENT(CourseCar)
public:
    static void reflect(TypeBuilder<CourseCar>& t);

    // Starts the engine sound (at the first frame too, for references set after waking).
    void OnEnable() override;
    void Start() override;
    // Parks: no torque, full brakes, the engine sound stopped.
    void OnDisable() override;
    // Torque, brakes and steering from this frame's axes.
    void FixedUpdate() override;
    // Engine pitch by speed; wheel meshes to their colliders' poses.
    void Update() override;

    // Speed along the car's heading, m/s (negative backing up).
    [[nodiscard]] float forwardSpeed() const;

    Ref<Rigidbody> body;
    std::vector<Ref<WheelCollider>> steered;  // front wheels
    std::vector<Ref<WheelCollider>> driven;   // rear wheels
    std::vector<Ref<Transform>> wheelMeshes;  // one per collider: steered ones first, then driven ones
    Ref<AudioSource> engine;
    float motorTorque = 900.0f;      // N·m per driven wheel at full throttle
    float brakeTorque = 3000.0f;     // N·m per wheel at full brake
    float handBrakeTorque = 6000.0f; // N·m per driven wheel
    float maxSteer = 32.0f;          // degrees at standstill
    float topSpeed = 25.0f;          // m/s
    float reverseSpeed = 6.0f;       // m/s
    float idlePitch = 0.8f;
    float topPitch = 2.0f;
    KeyCode handBrakeKey = KeyCode::Space;

private:
    void park();
    float speed = 0.0f;  // m/s along the heading, last step
};

}  // namespace sw
