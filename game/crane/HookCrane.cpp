#include "game/crane/HookCrane.h"

#include "engine/scene/Reflection.h"
#include "game/crane/CraneController.h"

namespace sw {

void HookCrane::reflect(TypeBuilder<HookCrane>& t) {
    t.field("craneControllerScript", &HookCrane::craneControllerScript);
}

}  // namespace sw
