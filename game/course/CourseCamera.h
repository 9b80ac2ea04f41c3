// CourseCamera: the checkpoint course's follow camera, one on each car. Its key (C, or the pad's
// view button) steps through four views: chase (close behind), far chase (high and far behind),
// bonnet (on the bonnet, looking ahead) and orbit (circling the car: dragging on the view or the
// pad's right stick turns it, otherwise it drifts slowly round). The chase views swing after the
// car's heading rather than jumping with it.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;
class Transform;
class Text;

class CourseCamera : public Component {
    SW_COMPONENT(CourseCamera)
public:
    static void reflect(TypeBuilder<CourseCamera>& t);

    enum class View { Chase, FarChase, Bonnet, Orbit };
    static constexpr std::array<const char*, 4> kViewNames{"Chase", "Far chase", "Bonnet", "Orbit"};

    // Starts behind the target.
    void OnEnable() override;
    // Clears the view label.
    void OnDisable() override;
    // Switches the view on the key, then places the camera for it.
    void LateUpdate() override;
    // Bound to an on-screen button: the next view.
    void nextView();

    Ref<Transform> target;
    Ref<Text> label;  // optional: shows the view's name
    KeyCode switchKey = KeyCode::C;
    KeyCode padSwitchKey = KeyCode::JoystickButton6;  // Back / View
    float chaseDistance = 6.5f;   // m behind
    float chaseHeight = 2.4f;     // m above the target's origin
    float farDistance = 15.0f;
    float farHeight = 6.0f;
    Vec3 bonnetOffset{0.0f, 1.5f, 1.2f};  // in the target's frame, m
    float orbitDistance = 9.0f;
    float orbitHeight = 3.5f;
    float orbitDriftDegrees = 12.0f;      // per second while untouched
    float followRate = 4.0f;              // per second: share of the heading gap closed
    float lookHeight = 1.2f;              // m above the target's origin the chase views look at

private:
    void place(bool snap);

    int view = 0;
    float yaw = 0.0f;       // degrees: the chase heading, or the orbit angle
};

}  // namespace sw
