/*
 * Polls two keys and switches between running and paused. Pause and Resume each change the flag,
 * the world's time scale and the panel together, and Toggle picks between them by the flag alone,
 * so the three have to stay in step.
 */
#include "game/levels/ModePauseMenu.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"

namespace sw {

void ModePauseMenu::Update() {
    // The gamepad's Start also reports Escape: one press toggles once.
    if (input().getKeyDown(pauseKey) || input().getKeyDown(padKey)) Toggle();
}

void ModePauseMenu::OnDestroy() {
    // Only a pause of this menu is undone; otherwise the time scale is left as it is.
    if (paused) world().time().setTimeScale(1.0f);
}

void ModePauseMenu::Pause() {
    paused = true;
    world().time().setTimeScale(0.0f);
    if (panel) panel->setActive(true);
}

void ModePauseMenu::Resume() {
    paused = false;
    world().time().setTimeScale(1.0f);
    if (panel) panel->setActive(false);
}

void ModePauseMenu::Toggle() {
    if (paused) Resume();
    else Pause();
}

void ModePauseMenu::reflect(TypeBuilder<ModePauseMenu>& t) {
    t.field("panel", &ModePauseMenu::panel);
    t.field("pauseKey", &ModePauseMenu::pauseKey);
    t.field("padKey", &ModePauseMenu::padKey);
    t.privateField("paused", &ModePauseMenu::paused);
    t.method("Pause", &ModePauseMenu::Pause).method("Resume", &ModePauseMenu::Resume).method("Toggle", &ModePauseMenu::Toggle);
}

}  // namespace sw
