/*
 * Opens and closes the pause panel and holds the game clock still while it is open. paused_ tells
 * whether this menu has stopped the clock and scaleBefore_ keeps the time scale to give back;
 * Pause sets both, and Resume or OnDisable restores the scale only while paused_ is set. Retry and
 * Menu resume before they request a scene, so the request is not made with the clock stopped.
 */
#include "game/shared/PauseMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "game/shared/SceneLoad.h"

namespace sw {

bool PauseMenu::blocked() const {
    for (const Ref<Object>& o : blockedBy)
        if (o && o->activeInHierarchy()) return true;
    return false;
}

void PauseMenu::Update() {
    if (!input().getKeyDown(key)) return;
    if (paused_) Resume();
    else Pause();
}

void PauseMenu::OnDisable() {
    if (paused_) world().time().setTimeScale(scaleBefore_);
    paused_ = false;
}

void PauseMenu::Pause() {
    // A second Pause while open would save the stopped scale, 0, in scaleBefore_, and Resume would
    // then leave the clock at 0.
    if (paused_ || blocked()) return;
    paused_ = true;
    scaleBefore_ = world().time().timeScale();
    world().time().setTimeScale(0.0f);
    if (panel) panel->setActive(true);
    if (help) help->setActive(false);
}

void PauseMenu::Resume() {
    // Hidden before the paused_ check, since ControlsHelp can show the help without a pause and
    // Resume must close it then too.
    if (panel) panel->setActive(false);
    if (help) help->setActive(false);
    if (!paused_) return;
    paused_ = false;
    world().time().setTimeScale(scaleBefore_);
}

void PauseMenu::Retry() {
    const std::string name = scene().name();
    Resume();
    requestSceneLoad(world(), name);
}

void PauseMenu::ControlsHelp() {
    if (!help) return;
    const bool show = !help->activeSelf();
    help->setActive(show);
    if (panel && paused_) panel->setActive(!show);  // the help takes the menu's place, and gives it back
}

void PauseMenu::Menu() {
    Resume();
    requestSceneLoad(world(), menuScene);
}

void PauseMenu::reflect(TypeBuilder<PauseMenu>& t) {
    t.field("key", &PauseMenu::key)
        .field("panel", &PauseMenu::panel)
        .field("help", &PauseMenu::help)
        .field("blockedBy", &PauseMenu::blockedBy)
        .field("menuScene", &PauseMenu::menuScene)
        .privateField("paused", &PauseMenu::paused_)
        .method("Pause", &PauseMenu::Pause)
        .method("Resume", &PauseMenu::Resume)
        .method("Retry", &PauseMenu::Retry)
        .method("ControlsHelp", &PauseMenu::ControlsHelp)
        .method("Menu", &PauseMenu::Menu);
}

}  // namespace sw
