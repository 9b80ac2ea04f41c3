#include "game/levels/kargo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "game/levels/LevelHelpers.h"
#include "game/levels/ParkingManager.h"

namespace sw {

void kargo::Start() { level = world().findFirst<ParkingManager>(); }

void kargo::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("kaya")) return;
    if (!other.enabled()) return;  // a part of a piece counted earlier in this step
    if (sayi >= kargosayisi) return;
    ++sayi;
    // A piece built from several colliders (a pallet's runners and deck) enters once per collider
    // in the same step: all of them go off, so the piece counts once.
    for (Collider* part : other.gameObject().getComponents<Collider>()) part->setEnabled(false);
    other.setEnabled(false);
    if (Rigidbody* body = other.attachedRigidbody()) body->setKinematic(true);
    log().info(std::to_string(sayi));
    if (sayi >= kargosayisi) {
        if (ParkingManager* manager = level.get()) manager->finishx();
        setActiveIfSet(myPrefab, false);
    }
}

void kargo::reflect(TypeBuilder<kargo>& t) {
    t.field("myPrefab", &kargo::myPrefab)
        .field("objeyeri", &kargo::objeyeri)
        .field("kargosayisi", &kargo::kargosayisi)
        .privateField("sayi", &kargo::sayi)
        .privateField("level", &kargo::level);
}

}  // namespace sw
