// The motion steps shared by every sliding and rotating machine part (outriggers, telescope,
// forklift mast, loader and backhoe joints) and the hydraulic cylinder pair that follows them.
#pragma once

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace sw {

template <class E>
struct EnumNames;

// The axis a rotating joint turns about, as an index into its Euler vector.
enum class RotAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };
template <>
struct EnumNames<RotAxis> {
    static constexpr std::array names{"XAxis", "YAxis", "ZAxis"};
};

// Engine-sound pitch while a keyed motion runs, and the pitch it returns to.
inline constexpr float kWorkingPitch = 1.14f;
inline constexpr float kIdlePitch = 1.0f;

// One sliding step: moves part's local position toward goal by at most speed * dt, landing exactly on it.
void slideStep(Transform& part, Vec3 goal, float speed, float dt);
// The same for a scene reference; an empty reference skips the step.
void slideStep(const Ref<Transform>& part, Vec3 goal, float speed, float dt);

// One rotating step: adds deltaDeg to the chosen component of euler, clamps it to [minDeg, maxDeg]
// and writes the whole vector as part's local rotation. The vector, not the transform, holds the angle.
void rotateStep(Transform& part, Vec3& euler, RotAxis axis, float deltaDeg, float minDeg, float maxDeg);
// The same for a scene reference; an empty reference skips the step and leaves euler as it was.
void rotateStep(const Ref<Transform>& part, Vec3& euler, RotAxis axis, float deltaDeg, float minDeg, float maxDeg);

// Copies part's local Euler angles into euler when part is set; call when a rotating joint starts.
void readEuler(const Ref<Transform>& part, Vec3& euler);

// A keyed motion runs while its modifier and its direction key are both held.
[[nodiscard]] inline bool keyedMotion(const Input& input, KeyCode modifier, KeyCode direction) {
    return input.getKey(modifier) && input.getKey(direction);
}

// Sets the pitch of a machine's engine sound; a missing source is skipped.
inline void setPitch(AudioSource* sound, float pitch) {
    if (sound) sound->pitch = pitch;
}

// One half of a keyed joint, run once per frame: while modifier and direction are held, runs motion and
// sets the working pitch; otherwise, in the frame direction is released, sets the idle pitch (with or
// without the modifier). Returns whether the motion ran.
template <class Motion>
bool keyedHalf(const Input& input, KeyCode modifier, KeyCode direction, AudioSource* sound, Motion&& motion) {
    if (keyedMotion(input, modifier, direction)) {
        motion();
        setPitch(sound, kWorkingPitch);
        return true;
    }
    if (input.getKeyUp(direction)) setPitch(sound, kIdlePitch);
    return false;
}

// Aims a hydraulic cylinder pair after a frame: a looks at b's world position keeping its own up, then b
// looks at a's new position keeping its own up. Nothing happens when either is missing.
void aimCylinderPair(const Ref<Transform>& a, const Ref<Transform>& b);

}  // namespace sw
