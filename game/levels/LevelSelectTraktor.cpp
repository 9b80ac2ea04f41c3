/*
 * Registers the tractor list's fields and operations through the shared reflectList.
 */
#include "game/levels/LevelSelectTraktor.h"

#include "game/levels/LevelSelectListReflection.h"

namespace sw {

void LevelSelectTraktor::reflect(TypeBuilder<LevelSelectTraktor>& t) { reflectList(t, &LevelSelectTraktor::gecikme); }

}  // namespace sw
