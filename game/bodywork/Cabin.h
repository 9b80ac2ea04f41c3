// Cabin: the truck cab's two doors and two windows, each swung open and shut about its own up axis
// by a key of its own, with the door sound at every toggle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Quat.h"

namespace sw {

template <class T>
class TypeBuilder;
class AudioSource;
class AudioClip;

class Cabin : public Component {
    SW_COMPONENT(Cabin)
public:
    static void reflect(TypeBuilder<Cabin>& t);

    // Door sound volume.
    static constexpr float kDoorVolume = 0.7f;

    // Targets from the parts' current orientations; the door sound's source on this object.
    void Start() override;
    // The four keys, then every part one frame toward its target.
    void Update() override;

    Ref<Transform> Door_Left;
    KeyCode keyLeftDoor = KeyCode::None;
    float angelFB_LeftDoor = 0.0f;  // swing angle, degrees

private:
    float smooth = 0.3f;  // smoothing, shared by the four parts
    Quat tRotationLeft_Door;
    bool a = true;  // left door at its starting orientation

public:
    Ref<Transform> Door_Right;
    KeyCode keyRightDoor = KeyCode::None;
    float angelFB_RightDoor = 0.0f;

private:
    Quat tRotationRight_Door;
    bool b = true;

public:
    Ref<Transform> Window_Left;
    KeyCode keyLeftWindow = KeyCode::None;
    float angelFB_LeftWindow = 0.0f;

private:
    Quat tRotationLeft_Window;
    bool c = true;

public:
    Ref<Transform> Window_Right;
    KeyCode keyRightWindow = KeyCode::None;
    float angelFB_RightWindow = 0.0f;

private:
    Quat tRotationRight_Window;
    bool d = true;
    Ref<AudioSource> sound_Door;

public:
    AudioClip* doorS = nullptr;  // door sound, doors and windows alike

private:
    // A press of key turns target away from or back to the start and plays the door sound.
    void toggle(KeyCode key, Quat& target, bool& atStart, float angleDeg);
};

}  // namespace sw
