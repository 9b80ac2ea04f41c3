#include "game/onfoot/RegisterOnFoot.h"

#include "engine/scene/Reflection.h"
#include "game/onfoot/CabDoor.h"
#include "game/onfoot/DriverPanel.h"
#include "game/onfoot/OnFootController.h"
#include "game/onfoot/OnFootSwitch.h"
#include "game/onfoot/TouchJoystick.h"

namespace sw {

// Registers the walker, its sticks, the cab doors and the switch between them.
void registerOnFootTypes(TypeRegistry& types) {
    types.add<TouchJoystick>();
    types.add<OnFootController>();
    types.add<CabDoor>();
    types.add<DriverPanel>();
    types.add<OnFootSwitch>();
}

}  // namespace sw
