#include "engine/scene/Reflection.h"
#include "game/vehicles/MenuCamera.h"
#include "game/vehicles/MeshSize.h"
#include "game/vehicles/Parallax.h"
#include "game/vehicles/Rotator.h"
#include "game/vehicles/TouchKey.h"
#include "game/vehicles/UISpeedTractor.h"
#include "game/vehicles/kameraacisi.h"

namespace sw {

// Registers the speed read-out and the small scene helpers (with the on-screen key buttons).
void registerSceneHelperTypes(TypeRegistry& types) {
    types.add<UISpeedTractor>();
    types.add<kameraacisi>();
    types.add<MenuCamera>();
    types.add<Rotator>();
    types.add<Parallax>();
    types.add<MeshSize>();
    types.add<TouchKey>();
}

}  // namespace sw
