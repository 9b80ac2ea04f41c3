// LoadingLevelName: the loading screen's caption of the level being opened ("Level 2: Over the
// wall"), named as the menu row that opened it. It reads the entry the loader is loading and the
// mode's stored level index, and writes its text once per load.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class Text;
class vo_SceneLoader;
struct vo_SceneLoaderInfo;

class LoadingLevelName : public Component {
    SW_COMPONENT(LoadingLevelName)
public:
    static void reflect(TypeBuilder<LoadingLevelName>& t);

    void Update() override;

    // The caption for level index of entry: "Level N: Name", "" when the entry names no such level.
    [[nodiscard]] static std::string caption(const vo_SceneLoaderInfo& entry, int index);

    Ref<vo_SceneLoader> loader;  // the menu's loading screen
    Ref<Text> levelText;         // where the caption goes

private:
    bool shown_ = false;  // the caption of the current load is written
};

}  // namespace sw
