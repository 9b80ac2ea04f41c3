/*
 * Switches its object off at start if the active scene's name contains "Garage", matching case;
 * without an active scene nothing changes.
 */
#include "game/props/MenuCamera.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace sw {

void MenuCamera::Start() {
    const Scene* active = world().activeScene();
    if (active && active->name().find("Garage") != std::string::npos) gameObject().setActive(false);
}

}  // namespace sw
