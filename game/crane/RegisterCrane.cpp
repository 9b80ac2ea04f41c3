#include "engine/scene/Reflection.h"
#include "game/crane/CraneController.h"
#include "game/crane/HookCrane.h"
#include "game/crane/InfoPanelCrane.h"
#include "game/crane/KeyController.h"
#include "game/crane/LoadMomentLimiter.h"
#include "game/crane/ONOFFTruckCrane.h"
#include "game/crane/Props.h"

namespace sw {

// Registers the component types of this subsystem.
void registerCraneTypes(TypeRegistry& types) {
    types.add<KeyController>();
    types.add<InfoPanelCrane>();
    types.add<HookCrane>();
    types.add<CraneController>();
    types.add<ONOFFTruckCrane>();
    types.add<Props>();
    types.add<LoadMomentLimiter>();
}

}  // namespace sw
