/*
 * Adds the needle and speed line components to the type registry the caller passes in.
 */
#include "game/hud/RegisterHud.h"

#include "engine/scene/Reflection.h"
#include "game/hud/SpeedReadout.h"
#include "game/hud/UISpeedTractor.h"

namespace sw {

void registerHudTypes(TypeRegistry& types) {
    types.add<UISpeedTractor>();
    types.add<SpeedReadout>();
}

}  // namespace sw
