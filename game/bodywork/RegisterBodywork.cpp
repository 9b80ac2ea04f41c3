/*
 * Adds the cab and trailer components, whose parts swing by key, to the type registry.
 */
#include "game/bodywork/RegisterBodywork.h"

#include "engine/scene/Reflection.h"
#include "game/bodywork/Cabin.h"
#include "game/bodywork/Trailer2.h"

namespace sw {

void registerBodyworkTypes(TypeRegistry& types) {
    types.add<Cabin>();
    types.add<Trailer2>();
}

}  // namespace sw
