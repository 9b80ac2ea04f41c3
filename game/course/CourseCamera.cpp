/*
 * Places the camera every LateUpdate in the view that view selects. Enabling, a key switch and an
 * ordinary frame all end in place, which works from the target's pose and from yaw, the angle
 * carried between frames. The chase views ease yaw towards the heading, Bonnet resets it to the
 * heading and Orbit turns it freely, so Orbit starts from whatever angle the view before it left.
 */
#include "game/course/CourseCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"

namespace sw {

namespace {

// Degrees of orbit per unit of "Mouse X", and per second at full right stick.
constexpr float kOrbitMouseDegrees = 3.0f;
constexpr float kOrbitStickDegrees = 120.0f;

}  // namespace

void CourseCamera::OnEnable() { place(true); }

void CourseCamera::OnDisable() {
    if (Text* t = label.get()) t->text.clear();
}

// The modulo wraps Orbit (3) to Chase (0), keeping view a valid index into kViewNames. The camera
// itself moves at the next place call; after a button press that call does not snap, so a chase
// view swings in from the old yaw.
void CourseCamera::nextView() { view = (view + 1) % static_cast<int>(kViewNames.size()); }

void CourseCamera::LateUpdate() {
    if (input().getKeyDown(switchKey) || input().getKeyDown(padSwitchKey)) {
        nextView();
        place(true);
        return;
    }
    place(false);
}

void CourseCamera::place(bool snap) {
    if (Text* l = label.get()) l->text = std::string("View: ") + kViewNames[static_cast<std::size_t>(view)];
    const Transform* t = target.get();
    if (!t) return;
    const float dt = time().deltaTime();
    const float heading = t->eulerAngles().y;
    const Vec3 origin = t->position();
    const auto current = static_cast<View>(view);
    if (current == View::Bonnet) {
        transform().setPositionAndRotation(t->transformPoint(bonnetOffset), t->rotation());
        // Orbit comes next, and this makes it start from behind the car.
        yaw = heading;
        return;
    }
    if (current == View::Orbit) {
        const Input& in = input();
        // Mouse movement is already an amount per frame, while the stick is a held rate and needs
        // dt.
        const float turn = in.getAxis("Mouse X") * kOrbitMouseDegrees + in.getAxis("Look X") * kOrbitStickDegrees * dt;
        yaw = wrapAngle360(yaw + (turn != 0.0f ? turn : orbitDriftDegrees * dt));
    } else {
        // Swing after the heading by the shorter way round.
        const float gap = wrapAngle180(heading - yaw);
        // With heading 10 and yaw 350 the gap is 20, not -340. At rate 4 and a 0.05 s frame a
        // fifth is closed, giving yaw 354. The cap at 1 stops a frame longer than 0.25 s from
        // overshooting.
        yaw = snap ? heading : wrapAngle360(yaw + gap * std::min(1.0f, followRate * dt));
    }
    const bool far = current == View::FarChase;
    const float back = current == View::Orbit ? orbitDistance : far ? farDistance : chaseDistance;
    const float up = current == View::Orbit ? orbitHeight : far ? farHeight : chaseHeight;
    // Only yaw turns the offset, so the car's pitch and roll do not tilt the camera.
    const Vec3 at = origin + Quat::euler(0.0f, yaw, 0.0f) * Vec3{0.0f, 0.0f, -back} + Vec3{0.0f, up, 0.0f};
    const Vec3 look = origin + Vec3{0.0f, lookHeight, 0.0f};
    transform().setPositionAndRotation(at, Quat::lookRotation(look - at));
}

void CourseCamera::reflect(TypeBuilder<CourseCamera>& t) {
    t.field("target", &CourseCamera::target)
        .field("label", &CourseCamera::label)
        .field("switchKey", &CourseCamera::switchKey)
        .field("padSwitchKey", &CourseCamera::padSwitchKey)
        .field("chaseDistance", &CourseCamera::chaseDistance)
        .field("chaseHeight", &CourseCamera::chaseHeight)
        .field("farDistance", &CourseCamera::farDistance)
        .field("farHeight", &CourseCamera::farHeight)
        .field("bonnetOffset", &CourseCamera::bonnetOffset)
        .field("orbitDistance", &CourseCamera::orbitDistance)
        .field("orbitHeight", &CourseCamera::orbitHeight)
        .field("orbitDriftDegrees", &CourseCamera::orbitDriftDegrees)
        .field("followRate", &CourseCamera::followRate)
        .field("lookHeight", &CourseCamera::lookHeight)
        .privateField("view", &CourseCamera::view)
        .privateField("yaw", &CourseCamera::yaw)
        .method("nextView", &CourseCamera::nextView);
}

}  // namespace sw
