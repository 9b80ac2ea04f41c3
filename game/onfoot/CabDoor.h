// CabDoor: the door of a machine's cab, where the driver gets out and climbs back in. While nobody
// is in the cab the machine's control components are switched off (the drive controllers park
// their wheels with the brakes on as they are switched off), so no key, axis or button works it
// and it stands where it was left; climbing in switches back on exactly those that were on.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;
class Transform;
class Rigidbody;

class CabDoor : public Component {
    SW_COMPONENT(CabDoor)
public:
    static void reflect(TypeBuilder<CabDoor>& t);

    // True while someone is in the cab.
    [[nodiscard]] bool occupied() const { return occupied_; }
    // True when the driver may get out: in the cab, and the machine slower than maxLeaveSpeed.
    [[nodiscard]] bool canLeave() const;
    // The driver gets out: the controls are switched off. Does nothing when the cab is empty.
    void vacate();
    // Someone climbs in: the controls that were on when the cab was left are switched back on.
    void occupy();
    // Where the driver stands after getting out, and where one climbs in (world metres).
    [[nodiscard]] Vec3 doorPoint() const;
    // The direction (degrees about y) the driver faces after getting out.
    [[nodiscard]] float doorYaw() const;

    Ref<Transform> door;                 // beside the cab, at ground level; nullptr: the object itself
    Ref<Rigidbody> body;                 // the machine's body, whose speed says whether it stands still
    std::vector<Ref<Component>> controls;  // drive, gear and camera controllers worked from the cab
    float reach = 2.5f;                  // m from the door point within which one can climb in
    float maxLeaveSpeed = 0.5f;          // m/s

private:
    bool occupied_ = true;
    std::vector<char> wasOn_;  // per control: on when the cab was left
};

}  // namespace sw
