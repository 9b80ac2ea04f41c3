#include "game/trailers/RegisterTrailers.h"

#include "engine/scene/Reflection.h"
#include "game/trailers/CouplingGuide.h"
#include "game/trailers/Trailer.h"

namespace sw {

void registerTrailersTypes(TypeRegistry& types) {
    types.add<Trailer>();
    types.add<CouplingGuide>();
}

}  // namespace sw
