/*
 * Eases the object towards a point behind and above the target, using only the target's heading so
 * its pitch does not swing the camera.
 */
#include "engine/render/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"

namespace sw {

void ChaseCamera::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    Vec3 back = t->forward();
    back.y = 0.0f;
    // A target facing straight up or down has no level heading, so world forward stands in.
    back = back.lengthSquared() > 1e-6f ? back.normalized() : Vec3::forward();
    const Vec3 wanted = t->position() - back * distance + Vec3::up() * height;
    // Exponential approach, independent of the frame rate.
    const float blend = damping > 0.0f ? 1.0f - std::exp(-damping * time().deltaTime()) : 1.0f;
    // With damping 5 and a 0.02 s frame, this covers about 9.5% of the gap.
    transform().setPosition(transform().position() + (wanted - transform().position()) * blend);
    transform().lookAt(t->position() + Vec3::up() * (height * 0.3f), Vec3::up());
}

void ChaseCamera::reflect(TypeBuilder<ChaseCamera>& t) {
    t.field("target", &ChaseCamera::target)
        .field("distance", &ChaseCamera::distance)
        .field("height", &ChaseCamera::height)
        .field("damping", &ChaseCamera::damping);
}

}  // namespace sw
