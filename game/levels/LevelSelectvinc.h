// LevelSelectvinc: the crane mode's level list; accepts indices below the unlocked count.
#pragma once

#include "game/levels/LevelSelectList.h"

namespace sw {

class LevelSelectvinc : public LevelSelectList {
    SW_COMPONENT(LevelSelectvinc)
public:
    static void reflect(TypeBuilder<LevelSelectvinc>& t);

    Ref<vo_SceneLoader> gecikme;  // the menu's loading screen; not read by the list

protected:
    [[nodiscard]] Mode mode() const override { return Mode::Crane; }
};

}  // namespace sw
