/*
 * Tracks whether a cab is occupied and switches the machine's controls to match. vacate records
 * which controls were on before switching them off, and occupy uses that record to bring them
 * back. Both return early when there is no change, so a repeated vacate cannot overwrite the
 * record with zeros.
 */
#include "game/onfoot/CabDoor.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"

namespace sw {

bool CabDoor::canLeave() const {
    if (!occupied_) return false;
    const Rigidbody* rb = body.get();
    // Without a body there is no speed to test, so leaving is allowed. vacate does not make this
    // check itself.
    return !rb || rb->velocity().length() <= maxLeaveSpeed;
}

void CabDoor::vacate() {
    if (!occupied_) return;
    occupied_ = false;
    wasOn_.assign(controls.size(), 0);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        Component* c = controls[i].get();
        if (!c || !c->enabled()) continue;
        wasOn_[i] = 1;
        c->setEnabled(false);
    }
}

void CabDoor::occupy() {
    if (occupied_) return;
    occupied_ = true;
    // Both sizes bound the loop because controls is public and may have changed length since
    // vacate filled wasOn_.
    for (std::size_t i = 0; i < controls.size() && i < wasOn_.size(); ++i)
        if (Component* c = controls[i].get(); c && wasOn_[i]) c->setEnabled(true);
    wasOn_.clear();
}

Vec3 CabDoor::doorPoint() const { return door ? door->position() : transform().position(); }

float CabDoor::doorYaw() const { return door ? door->eulerAngles().y : transform().eulerAngles().y; }

void CabDoor::reflect(TypeBuilder<CabDoor>& t) {
    t.field("door", &CabDoor::door)
        .field("body", &CabDoor::body)
        .field("controls", &CabDoor::controls)
        .field("reach", &CabDoor::reach)
        .field("maxLeaveSpeed", &CabDoor::maxLeaveSpeed)
        .privateField("occupied", &CabDoor::occupied_)
        .method("vacate", &CabDoor::vacate)
        .method("occupy", &CabDoor::occupy);
}

}  // namespace sw
