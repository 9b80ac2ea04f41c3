/*
 * Waits, frame by frame, until the loader holds an entry, then writes the caption. The entry's
 * scene name selects the mode's keys, and the index stored under them selects the level name.
 */
#include "game/loading/LoadingLevelName.h"

#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/loading/vo_SceneLoader.h"
#include "game/shared/ProgressKeys.h"

namespace sw {

std::string LoadingLevelName::caption(const vo_SceneLoaderInfo& entry, int index) {
    // The negative test must precede the cast, which would turn -1 into a huge number. Index 1
    // passes with two names and gives "Level 2: ".
    if (index < 0 || static_cast<std::size_t>(index) >= entry.Levels.size()) return {};
    return "Level " + std::to_string(index + 1) + ": " + entry.Levels[static_cast<std::size_t>(index)];
}

void LoadingLevelName::Update() {
    const vo_SceneLoader* screen = loader.get();
    if (shown_ || !screen || !screen->CurrentLoadLevel || !levelText) return;
    // Set even when no caption is found, so the lookup is not repeated every frame.
    shown_ = true;
    const vo_SceneLoaderInfo& entry = *screen->CurrentLoadLevel;
    const ModeKeys* keys = modeKeysForScene(entry.SceneName);
    const ProgressStore* store = world().service<ProgressStore>();
    // The mode's index was stored by the dispatch that started this load.
    levelText->text = keys && store ? caption(entry, store->getInt(keys->levelIdKey)) : std::string();
}

void LoadingLevelName::reflect(TypeBuilder<LoadingLevelName>& t) {
    t.field("loader", &LoadingLevelName::loader).field("levelText", &LoadingLevelName::levelText).privateField("shown", &LoadingLevelName::shown_);
}

}  // namespace sw
