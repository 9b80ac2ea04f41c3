/*
 * Swings four parts that share one smoothing factor and one sound source. For each part there is a
 * target rotation and a flag for whether that target is the starting one. Update first lets the
 * keys change the targets, then moves the parts toward them, so a press already shows in the same
 * frame. SwingPart does the rotation arithmetic.
 */
#include "game/bodywork/Cabin.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "game/bodywork/SwingPart.h"

namespace sw {

void Cabin::Start() {
    // Taking the current rotation as the target keeps the parts still until a key is pressed. From
    // zeroed targets they would begin turning at once.
    tRotationLeft_Door = SwingPart::start(Door_Left);
    tRotationRight_Door = SwingPart::start(Door_Right);
    tRotationLeft_Window = SwingPart::start(Window_Left);
    tRotationRight_Window = SwingPart::start(Window_Right);
    sound_Door = gameObject().getComponent<AudioSource>();
}

void Cabin::Update() {
    toggle(keyLeftDoor, tRotationLeft_Door, a, angelFB_LeftDoor);
    toggle(keyRightDoor, tRotationRight_Door, b, angelFB_RightDoor);
    toggle(keyLeftWindow, tRotationLeft_Window, c, angelFB_LeftWindow);
    toggle(keyRightWindow, tRotationRight_Window, d, angelFB_RightWindow);
    const float dt = time().deltaTime();
    // With smooth at 0.3 and a frame of 0.02 s, the blend is 0.3 * 10 * 0.02 = 0.06, so a part
    // covers about 6% of the remaining turn per frame and slows as it nears the target.
    SwingPart::smooth(Door_Right, tRotationRight_Door, smooth, dt);
    SwingPart::smooth(Door_Left, tRotationLeft_Door, smooth, dt);
    SwingPart::smooth(Window_Right, tRotationRight_Window, smooth, dt);
    SwingPart::smooth(Window_Left, tRotationLeft_Window, smooth, dt);
}

void Cabin::toggle(KeyCode key, Quat& target, bool& atStart, float angleDeg) {
    if (!input().getKeyDown(key)) return;
    // Turns the previous target, not the part's present rotation, so a press in mid-swing still
    // leads back to the exact start. With 60 degrees the first press adds 60 and the second takes
    // 60 off.
    target = SwingPart::turned(target, atStart ? angleDeg : -angleDeg, Vec3::up());
    // Must flip with every turn of the target; otherwise the next press would swing the part
    // further the same way.
    atStart = !atStart;
    if (sound_Door) sound_Door->playOneShot(doorS, kDoorVolume);
}

void Cabin::reflect(TypeBuilder<Cabin>& t) {
    t.field("Door_Left", &Cabin::Door_Left);
    t.field("keyLeftDoor", &Cabin::keyLeftDoor);
    t.field("angelFB_LeftDoor", &Cabin::angelFB_LeftDoor);
    t.privateField("smooth", &Cabin::smooth);
    t.privateField("tRotationLeft_Door", &Cabin::tRotationLeft_Door);
    t.privateField("a", &Cabin::a);
    t.field("Door_Right", &Cabin::Door_Right);
    t.field("keyRightDoor", &Cabin::keyRightDoor);
    t.field("angelFB_RightDoor", &Cabin::angelFB_RightDoor);
    t.privateField("tRotationRight_Door", &Cabin::tRotationRight_Door);
    t.privateField("b", &Cabin::b);
    t.field("Window_Left", &Cabin::Window_Left);
    t.field("keyLeftWindow", &Cabin::keyLeftWindow);
    t.field("angelFB_LeftWindow", &Cabin::angelFB_LeftWindow);
    t.privateField("tRotationLeft_Window", &Cabin::tRotationLeft_Window);
    t.privateField("c", &Cabin::c);
    t.field("Window_Right", &Cabin::Window_Right);
    t.field("keyRightWindow", &Cabin::keyRightWindow);
    t.field("angelFB_RightWindow", &Cabin::angelFB_RightWindow);
    t.privateField("tRotationRight_Window", &Cabin::tRotationRight_Window);
    t.privateField("d", &Cabin::d);
    t.privateField("sound_Door", &Cabin::sound_Door);
    t.field("doorS", &Cabin::doorS);
}

}  // namespace sw
