// Hinged parts that swing open and shut on a key press (cab doors and windows, trailer covers):
// a press turns the part's target orientation about one of its own axes, the next press turns it
// back, and every frame the part turns smoothly toward its target.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace sw {

struct SwingPart {
    // The smoothing factor is scaled by this to give the blend per second.
    static constexpr float kSmoothScale = 10.0f;

    // The target turned by angleDeg about the part's own local axis (composed on the right).
    [[nodiscard]] static Quat turned(Quat target, float angleDeg, Vec3 localAxis) {
        return target * Quat::angleAxis(angleDeg, localAxis);
    }
    // One frame of the part's local rotation toward its target; a factor of 1 or more snaps.
    static void smooth(const Ref<Transform>& part, Quat target, float smoothing, float frameSeconds) {
        if (Transform* t = part.get())
            t->setLocalRotation(nlerp(t->localRotation(), target, smoothing * kSmoothScale * frameSeconds));
    }
    // The part's local rotation, or the identity when the part is missing.
    [[nodiscard]] static Quat start(const Ref<Transform>& part) {
        return part ? part->localRotation() : Quat::identity();
    }
};

}  // namespace sw
