/*
 * Turns a marker's entry and exit into one bay flag on the manager. Both events go through
 * setFlag, which differs only in the value it writes.
 */
#include "game/levels/TriggerFrontBack.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "game/levels/ParkingManager.h"

namespace sw {

void TriggerFrontBack::OnTriggerEnter(Collider& other) { setFlag(other, true); }

void TriggerFrontBack::OnTriggerExit(Collider& other) { setFlag(other, false); }

void TriggerFrontBack::setFlag(const Collider& other, bool inside) {
    ParkingManager* m = manager.get();
    if (!m) return;
    const Object& marker = other.gameObject();
    // The trigger's type and the marker's tag must agree: a "Back" marker in the front trigger
    // changes neither flag.
    if (triggerType == TriggerType::Front && marker.compareTag("Front")) m->tFront = inside;
    if (triggerType == TriggerType::Back && marker.compareTag("Back")) m->tBack = inside;
}

void TriggerFrontBack::reflect(TypeBuilder<TriggerFrontBack>& t) {
    t.field("manager", &TriggerFrontBack::manager).field("triggerType", &TriggerFrontBack::triggerType);
}

}  // namespace sw
