/*
 * Adds the level components to the type registry, one class per line. The five level loaders and
 * the four success panels are entered as separate concrete types. Their shared base SuccessPanel
 * is left out: its mode() is pure virtual, so no object of that class alone can exist.
 */
#include "game/levels/RegisterLevels.h"

#include "engine/scene/Reflection.h"
#include "game/levels/CollisionItem.h"
#include "game/levels/CollisionItemCar.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/ParkingManager.h"
#include "game/levels/ParkingTrigger.h"
#include "game/levels/SuccessPanels.h"
#include "game/levels/TimeDown.h"
#include "game/levels/Timer.h"
#include "game/levels/TriggerFrontBack.h"
#include "game/levels/kargo.h"
#include "game/levels/parket.h"

namespace sw {

void registerLevelsTypes(TypeRegistry& types) {
    types.add<LevelLoadervinc>();
    types.add<LevelLoader>();
    types.add<LevelLoaderForklift>();
    types.add<LevelLoaderTraktor>();
    types.add<LevelLoaderDozer>();
    types.add<ParkingManager>();
    types.add<Timer>();
    types.add<TimeDown>();
    types.add<kargo>();
    types.add<parket>();
    types.add<ParkingTrigger>();
    types.add<TriggerFrontBack>();
    types.add<CollisionItem>();
    types.add<CollisionItemCar>();
    types.add<successvinc>();
    types.add<successforklift>();
    types.add<SuccessTraktor>();
    types.add<Success>();
}

}  // namespace sw
