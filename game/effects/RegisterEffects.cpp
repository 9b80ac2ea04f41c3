#include "engine/scene/Reflection.h"
#include "game/effects/DuskLamps.h"
#include "game/effects/ExhaustSmoke.h"
#include "game/effects/TailLamps.h"
#include "game/effects/WheelDust.h"

namespace sw {

// Registers the visual effects: exhaust smoke, wheel dust, tail lamps, dusk floodlights.
void registerEffectsTypes(TypeRegistry& types) {
    types.add<ExhaustSmoke>();
    types.add<WheelDust>();
    types.add<TailLamps>();
    types.add<DuskLamps>();
}

}  // namespace sw
