/*
 * Moves machine parts one frame at a time: slides them to a goal, turns them about one Euler axis
 * within limits, and points two cylinder halves at each other. A rotating joint's angle lives in
 * the caller's vector, filled by readEuler before the first rotateStep, because one rotation can
 * be written as several sets of angles.
 */
#include "game/shared/JointSteps.h"

#include <algorithm>

#include "engine/math/Scalar.h"

namespace sw {

void slideStep(Transform& part, Vec3 goal, float speed, float dt) {
    part.setLocalPosition(moveToward(part.localPosition(), goal, speed * dt));
}

void slideStep(const Ref<Transform>& part, Vec3 goal, float speed, float dt) {
    if (Transform* t = part.get()) slideStep(*t, goal, speed, dt);
}

namespace {
// Returns a reference, so that rotateStep changes the caller's vector through it.
float& component(Vec3& v, RotAxis axis) {
    switch (axis) {
        case RotAxis::XAxis: return v.x;
        case RotAxis::YAxis: return v.y;
        case RotAxis::ZAxis: break;
    }
    return v.z;
}
}  // namespace

void rotateStep(Transform& part, Vec3& euler, RotAxis axis, float deltaDeg, float minDeg, float maxDeg) {
    float& angle = component(euler, axis);
    // clamp needs its lower bound first, so the limits are sorted and may come in either order:
    // with 30 and -10, an angle of 28 plus 5 stops at 30.
    angle = std::clamp(angle + deltaDeg, std::min(minDeg, maxDeg), std::max(minDeg, maxDeg));
    part.setLocalEulerAngles(euler);
}

void rotateStep(const Ref<Transform>& part, Vec3& euler, RotAxis axis, float deltaDeg, float minDeg, float maxDeg) {
    if (Transform* t = part.get()) rotateStep(*t, euler, axis, deltaDeg, minDeg, maxDeg);
}

void readEuler(const Ref<Transform>& part, Vec3& euler) {
    if (const Transform* t = part.get()) euler = t->localEulerAngles();
}

void aimCylinderPair(const Ref<Transform>& a, const Ref<Transform>& b) {
    Transform* first = a.get();
    Transform* second = b.get();
    if (!first || !second) return;
    first->lookAt(second->position(), first->up());
    second->lookAt(first->position(), second->up());
}

}  // namespace sw
