#include "game/levels/parket.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "engine/core/World.h"
#include "game/levels/LevelHelpers.h"
#include "game/levels/ParkingManager.h"

namespace sw {

void parket::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Cargo")) return;
    // When the finish object is the level manager's finish menu, the manager opens it, so the menu
    // says what the finish means (the time the delivery took) instead of empty parking lines.
    ParkingManager* manager = world().findFirst<ParkingManager>();
    if (manager && finsih && manager->FinishMenu.get() == finsih.get()) manager->finishx();
    else setActiveIfSet(finsih, true);
}

void parket::reflect(TypeBuilder<parket>& t) {
    t.field("finsih", &parket::finsih).field("kontrol", &parket::kontrol).field("vnckontrol", &parket::vnckontrol);
}

}  // namespace sw
