// LevelSelectForklift: the forklift mode's level list; accepts indices below the unlocked count and logs every choice.
#pragma once

#include "game/levels/LevelSelectList.h"

namespace sw {

class LevelSelectForklift : public LevelSelectList {
    SW_COMPONENT(LevelSelectForklift)
public:
    static void reflect(TypeBuilder<LevelSelectForklift>& t);

    Ref<vo_SceneLoader> gecikme;  // the menu's loading screen; not read by the list

protected:
    [[nodiscard]] Mode mode() const override { return Mode::Forklift; }
    void beforeSelect(int id) override;
};

}  // namespace sw
