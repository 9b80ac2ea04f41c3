// CarControllerCrane: the crane carrier's drive controller. This class holds the data model that the
// power switch and the crane controller act on (engine audio source and its pitches, horn permission,
// the drive switch); the drive, wheel and engine-sound steps are added with the vehicles' behaviour.
// The rigid body and wheel colliders are held as plain component references until the physics types
// are part of the build; scene files name them by type as usual.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;
class KeyController;
class AudioSource;
class AudioClip;
class Object;

class CarControllerCrane : public Component {
    SW_COMPONENT(CarControllerCrane)
public:
    static void reflect(TypeBuilder<CarControllerCrane>& t);

    // One visible wheel and its collider.
    struct WheelData {
        Ref<Transform> wheelTransform;
        Ref<Component> col;   // the WheelCollider
        Vec3 wheelStartPos;   // the mesh's local position when the record was made
        float rotation = 0.0f;  // accumulated spin, degrees in [0, 360)
    };

    Ref<KeyController> keyControllerScript;
    Ref<Component> rg;                       // the carrier's RigidBody
    std::vector<Ref<Component>> WColForward;  // front WheelColliders: steered
    std::vector<Ref<Component>> WColBack;     // rear WheelColliders: driven and braked
    std::vector<Ref<Transform>> wheelsF;      // visible front wheels, same order as WColForward
    std::vector<Ref<Transform>> wheelsB;      // visible rear wheels, same order as WColBack
    float wheelOffset = 0.1f;   // metres a wheel hangs below its start height without ground contact
    float wheelRadius = 0.13f;  // metres, for seating a wheel mesh on its contact
    float maxSteer = 30.0f;     // degrees at full steering input
    float maxAccel = 25.0f;     // motor torque per rear wheel at full throttle
    float maxBrake = 50.0f;     // rear brake torque while the hand brake is held
    float braking_on_the_go = 980.0f;  // rear brake torque while the throttle input is exactly zero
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
};

}  // namespace sw
