#include "game/levels/parket.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "game/levels/LevelHelpers.h"

namespace sw {

void parket::OnTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Cargo")) setActiveIfSet(finsih, true);
}

void parket::reflect(TypeBuilder<parket>& t) {
    t.field("finsih", &parket::finsih).field("kontrol", &parket::kontrol).field("vnckontrol", &parket::vnckontrol);
}

}  // namespace sw
