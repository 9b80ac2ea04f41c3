/*
 * Describes the dozer level list to reflection through the shared reflectList template.
 */
#include "game/levels/LevelSelect.h"

#include "game/levels/LevelSelectListReflection.h"

namespace sw {

void LevelSelect::reflect(TypeBuilder<LevelSelect>& t) { reflectList<LevelSelect>(t, nullptr); }

}  // namespace sw
