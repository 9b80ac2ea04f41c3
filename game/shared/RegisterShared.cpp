#include "engine/scene/Reflection.h"
#include "game/shared/ShowWhen.h"
#include "game/shared/PauseMenu.h"
#include "game/shared/StepGuide.h"

namespace sw {

// Registers the scene helpers every subsystem's scenes may use.
void registerSharedTypes(TypeRegistry& types) {
    types.add<ShowWhen>();
    types.add<StepGuide>();
    types.add<PauseMenu>();
}

}  // namespace sw
