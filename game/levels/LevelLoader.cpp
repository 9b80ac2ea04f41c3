#include "game/levels/LevelLoader.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/ProgressStore.h"
#include "game/levels/LevelHelpers.h"
#include "game/shared/SceneLoad.h"

namespace sw {

void LevelActivator::Start() {
    for (const Ref<Object>& level : Levels) setActiveIfSet(level, false);
    const int index = progressStoreOf(*this).getInt(modeKeys(mode()).levelIdKey);
    if (index >= 0 && static_cast<std::size_t>(index) < Levels.size()) {
        setActiveIfSet(Levels[static_cast<std::size_t>(index)], true);
        return;
    }
    // Past the last level (continue on the final one) there is nothing to play here: the player
    // goes back to the menu, whose level list shows everything unlocked so far.
    log().warning("level index " + std::to_string(index) + " is outside the " + std::to_string(Levels.size()) +
                  " levels of this scene; back to the menu");
    loadScene(kMenuSceneName);
}

void LevelActivator::loadScene(std::string_view name) { requestSceneLoad(world(), name); }

}  // namespace sw
