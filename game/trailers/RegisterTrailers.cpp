/*
 * Adds CouplingGuide to the type registry it is handed, nothing more.
 */
#include "game/trailers/RegisterTrailers.h"

#include "engine/scene/Reflection.h"
#include "game/trailers/CouplingGuide.h"

namespace sw {

void registerTrailersTypes(TypeRegistry& types) {
    types.add<CouplingGuide>();
}

}  // namespace sw
