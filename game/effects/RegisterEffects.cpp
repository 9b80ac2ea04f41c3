/*
 * Adds the four effect components, each with a static reflect function that lists its fields, to
 * the registry passed in.
 */
#include "game/effects/RegisterEffects.h"

#include "engine/scene/Reflection.h"
#include "game/effects/DuskLamps.h"
#include "game/effects/ExhaustSmoke.h"
#include "game/effects/TailLamps.h"
#include "game/effects/WheelDust.h"

namespace sw {

void registerEffectsTypes(TypeRegistry& types) {
    types.add<ExhaustSmoke>();
    types.add<WheelDust>();
    types.add<TailLamps>();
    types.add<DuskLamps>();
}

}  // namespace sw
