/*
 * Enters the component types of the crane scene in the type registry; a new crane component needs
 * its own add line here, and its header above, to be registered along with them.
 */
#include "game/crane/RegisterCrane.h"

#include "engine/scene/Reflection.h"
#include "game/crane/BoomReadout.h"
#include "game/crane/CraneController.h"
#include "game/crane/HookCrane.h"
#include "game/crane/InfoPanelCrane.h"
#include "game/crane/LoadMomentLimiter.h"
#include "game/crane/ONOFFTruckCrane.h"
#include "game/crane/Props.h"
#include "game/crane/Trailer.h"

namespace sw {

void registerCraneTypes(TypeRegistry& types) {
    types.add<InfoPanelCrane>();
    types.add<HookCrane>();
    types.add<CraneController>();
    types.add<ONOFFTruckCrane>();
    types.add<Props>();
    types.add<LoadMomentLimiter>();
    types.add<Trailer>();
    types.add<BoomReadout>();
}

}  // namespace sw
