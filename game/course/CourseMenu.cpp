/*
 * Requests the scene "giris" through ExitToMenu, which the key calls from Update and reflection
 * exposes by name to other callers.
 */
#include "game/course/CourseMenu.h"

#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "game/shared/SceneLoad.h"

namespace sw {

void CourseMenu::Update() {
    if (input().getKeyDown(key)) ExitToMenu();
}

void CourseMenu::ExitToMenu() { requestSceneLoad(world(), "giris"); }

void CourseMenu::reflect(TypeBuilder<CourseMenu>& t) {
    t.field("key", &CourseMenu::key).method("ExitToMenu", &CourseMenu::ExitToMenu);
}

}  // namespace sw
