/*
 * Adds five machine component types to the registry it is given, one add call per type, and keeps
 * no state of its own.
 */
#include "game/machines/RegisterMachines.h"

#include "engine/scene/Reflection.h"
#include "game/machines/FrontArrow.h"
#include "game/machines/FrontBucket.h"
#include "game/machines/FrontLift.h"
#include "game/machines/RearArron.h"
#include "game/machines/Ticks.h"

namespace sw {

void registerMachinesTypes(TypeRegistry& types) {
    types.add<RearArron>();
    types.add<FrontArrow>();
    types.add<FrontBucket>();
    types.add<FrontLift>();
    types.add<Ticks>();
}

}  // namespace sw
