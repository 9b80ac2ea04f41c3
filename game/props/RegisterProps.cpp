/*
 * Adds the menu prop components to the type registry; a further prop type would need its own add
 * call here.
 */
#include "game/props/RegisterProps.h"

#include "engine/scene/Reflection.h"
#include "game/props/MenuCamera.h"
#include "game/props/MeshSize.h"
#include "game/props/Parallax.h"
#include "game/props/Rotator.h"

namespace sw {

void registerPropsTypes(TypeRegistry& types) {
    types.add<MenuCamera>();
    types.add<Rotator>();
    types.add<Parallax>();
    types.add<MeshSize>();
}

}  // namespace sw
