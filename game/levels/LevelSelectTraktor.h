// LevelSelectTraktor: the tractor mode's level list; accepts indices below the unlocked count.
#pragma once

#include "game/levels/LevelSelectList.h"

namespace sw {

class LevelSelectTraktor : public LevelSelectList {
    SW_COMPONENT(LevelSelectTraktor)
public:
    static void reflect(TypeBuilder<LevelSelectTraktor>& t);

    Ref<vo_SceneLoader> gecikme;  // the menu's loading screen; not read by the list

protected:
    [[nodiscard]] Mode mode() const override { return Mode::Tractor; }
};

}  // namespace sw
