// OnFootController: walking in first person. The "Vertical" and "Horizontal" axes (W / A / S / D,
// the arrows, a gamepad's left stick) and the move stick walk; the mouse, a gamepad's right stick
// ("Look X", "Look Y") and the look stick turn the body left and right and tilt the eye up and down.
// The run key, the pad's run button or the on-screen run button held runs; the jump key, the pad's
// jump button or the on-screen jump button jumps from the ground to jumpHeight. The body is the
// object's CharacterController, so walls and machines stop it and steps and slopes are climbed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace sw {

template <class T>
class TypeBuilder;
class Transform;
class CharacterController;
class TouchJoystick;

class OnFootController : public Component {
    SW_COMPONENT(OnFootController)
public:
    static void reflect(TypeBuilder<OnFootController>& t);

    // Takes the look from the object's and the eye's rotation; asks for the pointer lock for mouse look.
    void OnEnable() override;
    // Gives the pointer back as it was before.
    void OnDisable() override;
    // Turns, walks and jumps by this frame's input (nothing while the game clock stands still).
    void Update() override;

    // Bound to the on-screen run button's press and release.
    void runOn();
    void runOff();
    // Bound to the on-screen jump button's press: jumps at the next frame if standing.
    void jump();
    // Faces the body along yaw (degrees about y) with a level eye; for placing the walker.
    void face(float yawDeg);

    float walkSpeed = 1.5f;    // m/s
    float runSpeed = 4.5f;     // m/s
    float jumpHeight = 0.9f;   // m the feet rise at the top of a jump
    float gravity = 9.81f;     // m/s²
    float mouseDegrees = 2.0f;            // degrees turned per unit of "Mouse X" / "Mouse Y" (0.1 a pixel)
    float stickDegreesPerSecond = 150.0f; // turn rate at full stick
    float minPitch = -80.0f;   // degrees, looking up
    float maxPitch = 80.0f;    // degrees, looking down
    KeyCode runKey = KeyCode::LeftShift;
    KeyCode jumpKey = KeyCode::Space;
    KeyCode padRunKey = KeyCode::JoystickButton8;   // left stick pressed in
    KeyCode padJumpKey = KeyCode::JoystickButton0;  // A
    Ref<Transform> eye;                 // the camera, a child at eye height
    Ref<CharacterController> body;      // nullptr: the object's own
    Ref<TouchJoystick> moveStick;
    Ref<TouchJoystick> lookStick;

private:
    [[nodiscard]] CharacterController* capsule();

    float yaw = 0.0f;          // degrees
    float pitch = 0.0f;        // degrees, positive looks down
    float verticalSpeed = 0.0f;  // m/s, up positive
    bool runHeld = false;      // the on-screen run button
    bool jumpAsked = false;    // the on-screen jump button, until the next frame
    CursorLockMode lockBefore = CursorLockMode::None;  // what the cameras had asked for
    bool cursorShownBefore = true;
};

}  // namespace sw
