/*
 * Moves a point along the straight line to its target without passing it.
 */
#include "engine/math/Scalar.h"

namespace sw {

Vec3 moveToward(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 delta = target - current;
    const float dist = delta.length();
    // The zero test also covers a negative maxDelta, which would otherwise divide by zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + delta * (maxDelta / dist);
}

}  // namespace sw
