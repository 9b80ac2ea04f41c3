/*
 * Keeps a swing offset, pitch, distance and eased yaw between frames and turns them into a camera
 * pose. LateUpdate takes the drag first, then the zoom, then eases the yaw toward the vehicle's
 * heading plus the offset, and place writes the pose. A sideways drag therefore reaches the view
 * through the easing, while a pitch change shows at once.
 */
#include "game/cameras/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiSystem.h"

namespace sw {

namespace {
constexpr float kRadToDeg = 57.2957795f;
}  // namespace

float FollowCamera::headingOf(const Transform& vehicle) {
    const Vec3 f = vehicle.forward();
    if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) return 0.0f;  // pointing straight up or down
    return std::atan2(f.x, f.z) * kRadToDeg;
}

float FollowCamera::deltaAngle(float fromDeg, float toDeg) {
    // fmod keeps the sign of its first operand, so one correction of 360 is enough: from 170 to
    // -170 gives -340, then 20, the short way round.
    float d = std::fmod(toDeg - fromDeg, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

Vec3 FollowCamera::lookPoint() const {
    Vec3 centre = target->position();
    if (const Transform* second = secondTarget.get()) centre = (centre + second->position()) * 0.5f;
    return centre + Vec3{0.0f, height, 0.0f};
}

void FollowCamera::place() {
    const Quat rotation = Quat::euler(pitch, yaw, 0.0f);
    transform().setRotation(rotation);
    transform().setPosition(rotation * Vec3{0.0f, 0.0f, -distance} + lookPoint());
}

void FollowCamera::Start() {
    // Saved before the target check, so the swing to return to is known even when no target is set
    // yet.
    restYawOffset = yawOffset;
    if (!target) return;
    yaw = headingOf(*target) + yawOffset;
    place();
}

void FollowCamera::drag() {
    const UiSystem* ui = world().service<UiSystem>();
    const Pointer* dragging = nullptr;
    for (const Pointer& p : input().pointers()) {
        // Matching by id keeps a second finger from taking over a drag in progress.
        if (dragActive && p.id == dragPointer) dragging = &p;
        // A press on a button or panel belongs to the controls, not to the camera.
        if (!dragActive && p.pressedThisFrame && !(ui && ui->raycast(p.position))) {
            dragActive = true;
            dragPointer = p.id;
            lastPointer = p.position;
            dragging = &p;
        }
    }
    // A pointer that was lifted or is no longer in the list ends the drag.
    if (!dragging || !dragging->down) {
        dragActive = false;
        return;
    }
    idle = 0.0f;
    const Vec2 delta = dragging->position - lastPointer;
    lastPointer = dragging->position;
    yawOffset += delta.x * kDegreesPerPixel;
    pitch = std::clamp(pitch - delta.y * kDegreesPerPixel, minPitch, maxPitch);
}

void FollowCamera::LateUpdate() {
    drag();
    const float scroll = input().getAxis("Mouse ScrollWheel");
    if (scroll > 0.0f) distance -= kZoomStep;
    else if (scroll < 0.0f) distance += kZoomStep;
    distance = std::clamp(distance, minDistance, maxDistance);
    if (!target) return;
    // Real time, so the camera still answers a drag while the game is paused.
    const float dt = time().unscaledDeltaTime();
    // The cap stops a long frame from overshooting: at 2.5 per second, 0.1 s turns a quarter of
    // the gap, and 0.5 s closes it exactly.
    const float rate = std::min(1.0f, followRate * dt);
    if (!dragActive) {
        idle += dt;
        if (idle > recentreDelay) yawOffset += deltaAngle(yawOffset, restYawOffset) * rate;
    }
    const float wanted = headingOf(*target) + yawOffset;
    // yaw is not wrapped here; deltaAngle copes with values beyond a full turn.
    yaw += deltaAngle(yaw, wanted) * rate;
    place();
}

void FollowCamera::reflect(TypeBuilder<FollowCamera>& t) {
    t.field("target", &FollowCamera::target);
    t.field("secondTarget", &FollowCamera::secondTarget);
    t.field("distance", &FollowCamera::distance);
    t.field("minDistance", &FollowCamera::minDistance);
    t.field("maxDistance", &FollowCamera::maxDistance);
    t.field("height", &FollowCamera::height);
    t.field("pitch", &FollowCamera::pitch);
    t.field("minPitch", &FollowCamera::minPitch);
    t.field("maxPitch", &FollowCamera::maxPitch);
    t.field("yawOffset", &FollowCamera::yawOffset);
    t.field("followRate", &FollowCamera::followRate);
    t.field("recentreDelay", &FollowCamera::recentreDelay);
    t.privateField("yaw", &FollowCamera::yaw);
}

}  // namespace sw
