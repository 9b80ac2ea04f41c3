/*
 * Registers the crane list's fields and operations through the shared reflectList.
 */
#include "game/levels/LevelSelectvinc.h"

#include "game/levels/LevelSelectListReflection.h"

namespace sw {

void LevelSelectvinc::reflect(TypeBuilder<LevelSelectvinc>& t) { reflectList(t, &LevelSelectvinc::gecikme); }

}  // namespace sw
