/*
 * Adds the shared scene components to the type registry, each with its own add call.
 */
#include "game/shared/RegisterShared.h"

#include "engine/scene/Reflection.h"
#include "game/shared/PauseMenu.h"
#include "game/shared/ShowWhen.h"
#include "game/shared/StepGuide.h"

namespace sw {

void registerSharedTypes(TypeRegistry& types) {
    types.add<ShowWhen>();
    types.add<StepGuide>();
    types.add<PauseMenu>();
}

}  // namespace sw
