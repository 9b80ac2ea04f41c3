// FollowCamera: the outside camera of the forklift, tractor and dozer modes. After every frame it
// stands behind and above the vehicle (or the middle of the vehicle and its trailer), turning after
// the vehicle's heading with a lag, so the machine stays in view wherever it drives. A drag that
// starts off the on-screen controls (mouse or one finger) swings it round and up or down; the
// scroll wheel moves it nearer or farther. A few seconds after a drag it swings back behind the
// vehicle, so a look round never leaves the player driving blind. It never locks or hides the pointer, so the on-screen
// buttons stay usable.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;

class FollowCamera : public Component {
    SW_COMPONENT(FollowCamera)
public:
    static void reflect(TypeBuilder<FollowCamera>& t);

    // Degrees of swing per pixel of drag.
    static constexpr float kDegreesPerPixel = 0.3f;
    // Metres of zoom per notch-frame of the scroll wheel.
    static constexpr float kZoomStep = 1.0f;

    // Jumps to the resting place behind the vehicle, so the first frame already frames it.
    void Start() override;
    // Drag, zoom, then follow the vehicle.
    void LateUpdate() override;

    // The yaw, in degrees about world y, that the vehicle's forward axis points along.
    [[nodiscard]] static float headingOf(const Transform& vehicle);
    // The smallest signed turn, in degrees within (-180, 180], from one angle to another.
    [[nodiscard]] static float deltaAngle(float fromDeg, float toDeg);

    Ref<Transform> target;        // the vehicle followed
    Ref<Transform> secondTarget;  // optional: a trailer; the camera then looks at the middle of both
    float distance = 9.0f;        // metres from the look point
    float minDistance = 3.0f;     // nearest zoom, metres
    float maxDistance = 30.0f;    // farthest zoom, metres
    float height = 1.2f;          // look point above the target's origin, metres
    float pitch = 22.0f;          // degrees looking down
    float minPitch = 5.0f;        // lowest pitch a drag reaches, degrees
    float maxPitch = 80.0f;       // highest pitch a drag reaches, degrees
    float yawOffset = 0.0f;       // degrees of swing from straight behind the vehicle
    float followRate = 2.5f;      // per second: how quickly the camera turns after the vehicle
    float recentreDelay = 3.0f;   // seconds after a drag before the swing returns to its start

private:
    // Starts, moves and ends the drag of the pointer that went down off the controls.
    void drag();
    [[nodiscard]] Vec3 lookPoint() const;
    void place();

    float yaw = 0.0f;            // current yaw of the camera, degrees
    float restYawOffset = 0.0f;  // the swing set in the scene, which the camera returns to
    float idle = 0.0f;           // seconds since the last drag
    bool dragActive = false;     // a pointer is dragging the camera
    int dragPointer = 0;         // id of that pointer
    Vec2 lastPointer;            // that pointer's position at the previous frame, pixels
};

}  // namespace sw
