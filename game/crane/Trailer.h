// Trailer: the semi-trailer of the crane scene. The key joinTrailer couples it to the truck (the
// trailer's configurable joint takes the truck's body, the stand goes up, the wheels get a token
// motor torque) while the two coupling points are closer than 0.1 and the truck's engine runs, and
// uncouples it at any distance. Its wheel meshes follow their colliders by ray casts every frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;
class KeyController;
class ONOFFTruckCrane;
class Rigidbody;
class WheelCollider;
class Image;
class Object;
class ConfigurableJoint;
class AudioSource;
class AudioClip;

class Trailer : public Component {
    SW_COMPONENT(Trailer)
public:
    static void reflect(TypeBuilder<Trailer>& t);

    // Coupling is possible below this distance between the coupling points, metres.
    static constexpr float kCouplingDistance = 0.1f;
    // Motor torque on every grounded wheel while coupled, N·m.
    static constexpr float kCoupledMotorTorque = 0.01f;

    // Spin angles per wheel and the trailer's centre of mass.
    void Start() override;
    // Wheel meshes, coupling distance and icon, then the coupling key.
    void Update() override;
    // Motor torque on the grounded wheels.
    void FixedUpdate() override;

    // Couples: the joint takes the truck's body, the stand goes up, the wheels get the token torque.
    void JointTrailerTruckON();
    // Uncouples: the joint lets go, the stand goes down, no wheel torque.
    void JointTrailerTruckOFF();
    // Places each wheel mesh on the ground below its collider (or at full travel) and spins it.
    void WheelTrailer();

    Ref<KeyController> keyControllerScript;
    Ref<ONOFFTruckCrane> oNOFFTruckCraneScript;  // its startTruck_Bool is true while the truck's engine is off
    Ref<Rigidbody> rbTrailer;                    // kept for scenes; the body on this object is used
    std::vector<Ref<Transform>> wTransform;      // wheel meshes, one per entry of wCol
    std::vector<Ref<WheelCollider>> wCol;
    Ref<Transform> centerOfMass;
    float motorTrailer = 0.0f;  // N·m on every grounded wheel

private:
    std::vector<float> rotValue;  // spin per wheel, degrees, not wrapped

public:
    Ref<Image> iconPoint;        // lit while coupling is possible
    Ref<Object> pointTruck;      // the truck's coupling point
    Ref<Object> pointTrailer;    // the trailer's coupling point

private:
    float dist = 0.0f;  // last measured distance between the coupling points, metres

public:
    bool onKey = false;               // coupling is possible in this frame
    bool key_joinTrailer_Bool = true;  // true: uncoupled (the key couples); false: coupled
    Ref<Rigidbody> truck;             // the truck's body
    Ref<ConfigurableJoint> trailerJoint;  // the joint used is the one on this joint's object
    Ref<Object> standTrailer;         // landing legs
    Vec3 standTrailer_UP;             // the stand's local position while coupled
    Vec3 standTrailer_DOWN;           // the stand's local position while uncoupled
    Ref<AudioSource> soundTrailer;
    AudioClip* soundTrailer_Clip = nullptr;

private:
    // The configurable joint on trailerJoint's object, or nullptr.
    [[nodiscard]] ConfigurableJoint* joint() const;
    // The truck's engine runs (the power switch's startTruck_Bool is clear).
    [[nodiscard]] bool truckEngineRuns() const;
    void playCouplingSound();
};

}  // namespace sw
