/*
 * Merges messages from the progress store and the scene loader's list into one text, and shows the
 * panel only when that text is not empty. Start and a failed Restore both go through show, which
 * builds the text anew each time. Close acknowledges the store's notice and hides the panel
 * without rebuilding anything.
 */
#include "game/notice/MenuNotice.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/loading/vo_SceneLoaderManager.h"
#include "game/loading/vo_SceneLoaderUtils.h"
#include "game/shared/ProgressKeys.h"

namespace sw {

namespace {

// What the player should know about the scene list: nothing, or which modes cannot be opened.
std::string sceneListNotice(World& world) {
    const vo_SceneLoaderManager* manager = vo_SceneLoaderUtils::GetSceneLoaderManager(world);
    if (!manager) return "The game's list of scenes could not be read (see the log); no level can be opened.";
    std::string missing;
    for (const ModeKeys& mode : kModeKeys) {
        bool found = false;
        for (const vo_SceneLoaderInfo& info : manager->List) found = found || info.SceneName == mode.sceneName;
        // The separator goes in only once a name is there, so two absent modes read as "first,
        // second".
        if (!found) missing += (missing.empty() ? "" : ", ") + std::string(mode.sceneName);
    }
    if (missing.empty()) return {};
    return "The game's list of scenes has no entry for " + missing + " (see the log); those levels cannot be opened.";
}

}  // namespace

void MenuNotice::Start() { show(); }

std::string MenuNotice::noticeText() const {
    std::string text;
    if (const ProgressStore* store = world().service<ProgressStore>()) text = store->playerNotice();
    const std::string scenes = sceneListNotice(world());
    // The scene list's message goes on a second line when the store also has one, and stands alone
    // otherwise.
    if (!scenes.empty()) text += (text.empty() ? "" : "\n") + scenes;
    return text;
}

void MenuNotice::show() {
    const std::string text = noticeText();
    if (Object* p = panel.get()) p->setActive(!text.empty());
    if (Text* t = message.get()) t->text = text;
    const ProgressStore* store = world().service<ProgressStore>();
    // A non-empty restoredFrom keeps the button hidden even while the store still has a notice to
    // show.
    const bool restorable = store && store->canRestore() && !store->playerNotice().empty() &&
                            store->status().restoredFrom.empty();
    if (Object* b = restoreButton.get()) b->setActive(restorable);
}

void MenuNotice::Restore() {
    ProgressStore* store = world().service<ProgressStore>();
    // With no store or a failed restore the menu stays open, and show refreshes the panel with
    // whatever the store now reports.
    if (!store || !store->restoreLastGood()) {
        show();
        return;
    }
    // The level lists read the progress when they start: open the menu afresh.
    if (!vo_SceneLoaderUtils::LoadScene(world(), scene().name())) show();
}

void MenuNotice::Close() {
    // This acknowledges the store's part only; a scene list message is worked out again at the
    // next Start.
    if (ProgressStore* store = world().service<ProgressStore>()) store->acknowledgeNotice();
    if (Object* p = panel.get()) p->setActive(false);
}

void MenuNotice::reflect(TypeBuilder<MenuNotice>& t) {
    t.field("panel", &MenuNotice::panel)
        .field("message", &MenuNotice::message)
        .field("restoreButton", &MenuNotice::restoreButton)
        .method("Restore", &MenuNotice::Restore)
        .method("Close", &MenuNotice::Close);
}

}  // namespace sw
