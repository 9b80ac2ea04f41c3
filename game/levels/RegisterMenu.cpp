/*
 * Adds the menu's level lists and button components to the type registry. Two of them, sliderkova
 * and kilitkontrol, have no header of their own name and come in through another include. delete_
 * clears progress in its Start, so adding its type here leaves the store alone.
 */
#include "game/levels/RegisterMenu.h"

#include "engine/scene/Reflection.h"
#include "game/levels/LevelSelect.h"
#include "game/levels/LevelSelectForklift.h"
#include "game/levels/LevelSelectTraktor.h"
#include "game/levels/LevelSelectvinc.h"
#include "game/levels/MainMenu.h"
#include "game/levels/MenuFeedback.h"
#include "game/levels/MenuMarkers.h"
#include "game/levels/delete.h"
#include "game/levels/giris.h"
#include "game/levels/kapatyeni.h"
#include "game/levels/kontrol.h"
#include "game/levels/sistem.h"

namespace sw {

void registerMenuTypes(TypeRegistry& types) {
    types.add<LevelSelectvinc>();
    types.add<LevelSelectForklift>();
    types.add<LevelSelectTraktor>();
    types.add<LevelSelect>();
    types.add<giris>();
    types.add<MainMenu>();
    types.add<kontrol>();
    types.add<kapatyeni>();
    types.add<sistem>();
    types.add<delete_>();
    types.add<sliderkova>();
    types.add<kilitkontrol>();
    types.add<MenuFeedback>();
}

}  // namespace sw
