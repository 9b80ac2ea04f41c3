/*
 * Logs each index pressed in the forklift list before the acceptance test runs, and registers the
 * list's members through reflectList.
 */
#include "game/levels/LevelSelectForklift.h"

#include "engine/core/Log.h"
#include "game/levels/LevelSelectListReflection.h"

namespace sw {

void LevelSelectForklift::beforeSelect(int id) { log().info("seçilen level" + std::to_string(id)); }

void LevelSelectForklift::reflect(TypeBuilder<LevelSelectForklift>& t) { reflectList(t, &LevelSelectForklift::gecikme); }

}  // namespace sw
