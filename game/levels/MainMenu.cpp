/*
 * Turns on the loading overlay, if one is set, before asking vo_SceneLoaderUtils for the scene,
 * and passes a quit request on to the world.
 */
#include "game/levels/MainMenu.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "game/loading/vo_SceneLoaderUtils.h"

namespace sw {

void MainMenu::LoadLevel(std::string name) {
    if (Loading) Loading->setActive(true);
    vo_SceneLoaderUtils::LoadScene(world(), name);
}

void MainMenu::Exit() { world().requestQuit(); }

void MainMenu::reflect(TypeBuilder<MainMenu>& t) {
    t.field("Loading", &MainMenu::Loading).method("LoadLevel", &MainMenu::LoadLevel).method("Exit", &MainMenu::Exit);
}

}  // namespace sw
