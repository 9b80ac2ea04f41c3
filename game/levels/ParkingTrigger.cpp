#include "game/levels/ParkingTrigger.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "game/levels/ParkingManager.h"

namespace sw {

// The enter step counts as a step with the body inside, so the flag is set from the first contact.
void ParkingTrigger::OnTriggerEnter(Collider& other) { setFlag(other, true); }

void ParkingTrigger::OnTriggerStay(Collider& other) { setFlag(other, true); }

void ParkingTrigger::OnTriggerExit(Collider& other) { setFlag(other, false); }

void ParkingTrigger::setFlag(const Collider& other, bool inside) {
    const Object& body = other.gameObject();
    if (!body.compareTag("Player") && !body.compareTag("Trailer")) return;
    ParkingManager* m = tManager.get();
    if (!m) return;
    switch (tNum) {
        case 1: m->t0 = inside; break;
        case 2: m->t1 = inside; break;
        case 3: m->t2 = inside; break;
        case 4: m->t3 = inside; break;
        default: break;
    }
}

void ParkingTrigger::reflect(TypeBuilder<ParkingTrigger>& t) {
    t.field("tNum", &ParkingTrigger::tNum).field("tManager", &ParkingTrigger::tManager);
}

}  // namespace sw
