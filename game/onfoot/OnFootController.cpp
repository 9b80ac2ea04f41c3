/*
 * Turns input into the motion of a walking body, once per frame in Update: look first, then the
 * walk along the new heading, then jump and gravity, all joined in a single move of the capsule.
 * Button callbacks only set flags, which Update reads later. The angles yaw and pitch are kept
 * here and written to the transforms, so a rotation set from elsewhere is overwritten at the next
 * Update unless it goes through face or OnEnable.
 */
#include "game/onfoot/OnFootController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Reflection.h"
#include "game/onfoot/TouchJoystick.h"

namespace sw {

// The assigned body wins; the object's own controller is the fallback, and the result is null if
// neither exists.
CharacterController* OnFootController::capsule() {
    if (CharacterController* c = body.get()) return c;
    return gameObject().getComponent<CharacterController>();
}

void OnFootController::OnEnable() {
    yaw = transform().eulerAngles().y;
    // Wrapping matters for the clamp in Update: an eye tilted 10 degrees up may read as 350, which
    // must become -10 rather than be clamped to maxPitch.
    pitch = eye ? wrapAngle180(eye->localEulerAngles().x) : 0.0f;
    verticalSpeed = 0.0f;
    lockBefore = input().cursorLockMode();
    cursorShownBefore = input().cursorVisible();
    input().setCursorLockMode(CursorLockMode::Locked);
    input().setCursorVisible(false);
}

void OnFootController::OnDisable() {
    // Cleared here so that a run button still held, or a jump not yet used, does not carry over to
    // the next time the walker is enabled.
    runHeld = false;
    jumpAsked = false;
    input().setCursorLockMode(lockBefore);
    input().setCursorVisible(cursorShownBefore);
}

void OnFootController::runOn() { runHeld = true; }
void OnFootController::runOff() { runHeld = false; }
void OnFootController::jump() { jumpAsked = true; }

// Sets the stored angles as well as the transforms, since Update would otherwise turn the body
// back to the old yaw.
void OnFootController::face(float yawDeg) {
    yaw = yawDeg;
    pitch = 0.0f;
    transform().setRotation(Quat::euler(0.0f, yaw, 0.0f));
    if (eye) eye->setLocalRotation(Quat::identity());
}

void OnFootController::Update() {
    const float dt = time().deltaTime();
    CharacterController* c = capsule();
    // Written as a negated comparison so that a NaN frame time also returns, as zero does.
    if (!(dt > 0.0f) || !c) return;
    const Input& in = input();
    const Vec2 moveTouch = moveStick ? moveStick->value() : Vec2{};
    const Vec2 lookTouch = lookStick ? lookStick->value() : Vec2{};

    // Look: the mouse gives degrees outright, the sticks a turn rate.
    const float turn = in.getAxis("Mouse X") * mouseDegrees + (in.getAxis("Look X") + lookTouch.x) * stickDegreesPerSecond * dt;
    const float tilt = in.getAxis("Mouse Y") * mouseDegrees + (in.getAxis("Look Y") + lookTouch.y) * stickDegreesPerSecond * dt;
    yaw = wrapAngle360(yaw + turn);
    // The tilt is subtracted because positive pitch looks down: moving the mouse up lowers the
    // pitch.
    pitch = std::clamp(pitch - tilt, minPitch, maxPitch);
    transform().setRotation(Quat::euler(0.0f, yaw, 0.0f));
    if (eye) eye->setLocalRotation(Quat::euler(pitch, 0.0f, 0.0f));

    // Walk: keys, pad and stick add up, no faster than full deflection.
    float forward = std::clamp(in.getAxis("Vertical") + moveTouch.y, -1.0f, 1.0f);
    float sideways = std::clamp(in.getAxis("Horizontal") + moveTouch.x, -1.0f, 1.0f);
    const float amount = std::hypot(forward, sideways);
    // Keeps diagonals from being faster: forward 1 and sideways 1 give 1.41, so each becomes about
    // 0.71. Smaller deflections keep their length and walk slower.
    if (amount > 1.0f) {
        forward /= amount;
        sideways /= amount;
    }
    const bool running = runHeld || in.getKey(runKey) || in.getKey(padRunKey);
    const float speed = running ? runSpeed : walkSpeed;
    // Built from yaw alone, so looking up or down does not change the walking speed or lift the
    // walker.
    const Quat heading = Quat::euler(0.0f, yaw, 0.0f);
    const Vec3 walk = (heading * Vec3::forward() * forward + heading * Vec3::right() * sideways) * (speed * dt);

    // Jump and fall: the rise over the frame is exact for constant gravity, so the top of a jump is
    // jumpHeight at any frame rate.
    const bool jumpPressed = jumpAsked || in.getKeyDown(jumpKey) || in.getKeyDown(padJumpKey);
    // Cleared whether or not the walker is grounded, so a press in mid-air is dropped instead of
    // causing a jump on landing.
    jumpAsked = false;
    if (c->isGrounded()) {
        // This is the launch speed that gravity uses up at jumpHeight: sqrt(2 * 9.81 * 0.9) is
        // about 4.2 m/s. A negative height counts as 0, which keeps the root valid.
        verticalSpeed = jumpPressed ? std::sqrt(2.0f * gravity * std::max(0.0f, jumpHeight)) : 0.0f;
    }
    // Uses the speed from before this frame's gravity, so it must come before the next line.
    // Standing still, a 0.02 s frame gives about -0.002 m, a small push down onto the ground.
    const float rise = verticalSpeed * dt - 0.5f * gravity * dt * dt;
    verticalSpeed -= gravity * dt;
    const std::uint32_t flags = c->move(walk + Vec3::up() * rise);
    if ((flags & kCollidedBelow) && verticalSpeed < 0.0f) verticalSpeed = 0.0f;
    // Without this, a walker who hits a ceiling would stay pressed against it until gravity had
    // used up the remaining upward speed.
    if ((flags & kCollidedAbove) && verticalSpeed > 0.0f) verticalSpeed = 0.0f;
}

void OnFootController::reflect(TypeBuilder<OnFootController>& t) {
    t.field("walkSpeed", &OnFootController::walkSpeed)
        .field("runSpeed", &OnFootController::runSpeed)
        .field("jumpHeight", &OnFootController::jumpHeight)
        .field("gravity", &OnFootController::gravity)
        .field("mouseDegrees", &OnFootController::mouseDegrees)
        .field("stickDegreesPerSecond", &OnFootController::stickDegreesPerSecond)
        .field("minPitch", &OnFootController::minPitch)
        .field("maxPitch", &OnFootController::maxPitch)
        .field("runKey", &OnFootController::runKey)
        .field("jumpKey", &OnFootController::jumpKey)
        .field("padRunKey", &OnFootController::padRunKey)
        .field("padJumpKey", &OnFootController::padJumpKey)
        .field("eye", &OnFootController::eye)
        .field("body", &OnFootController::body)
        .field("moveStick", &OnFootController::moveStick)
        .field("lookStick", &OnFootController::lookStick)
        .privateField("yaw", &OnFootController::yaw)
        .privateField("pitch", &OnFootController::pitch)
        .privateField("verticalSpeed", &OnFootController::verticalSpeed)
        .privateField("runHeld", &OnFootController::runHeld)
        .method("runOn", &OnFootController::runOn)
        .method("runOff", &OnFootController::runOff)
        .method("jump", &OnFootController::jump)
        .method("face", &OnFootController::face);
}

}  // namespace sw
