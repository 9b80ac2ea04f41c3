// LevelSelect: the dozer mode's level list; it unlocks and accepts levels up to index 100 whatever is stored.
#pragma once

#include "game/levels/LevelSelectList.h"

namespace sw {

class LevelSelect : public LevelSelectList {
    SW_COMPONENT(LevelSelect)
public:
    static void reflect(TypeBuilder<LevelSelect>& t);

protected:
    [[nodiscard]] Mode mode() const override { return Mode::Dozer; }
    [[nodiscard]] int unlockedCount(int /*stored*/) const override { return kDozerLevelLimit; }
    [[nodiscard]] bool accepts(int id) const override { return id <= temp; }

private:
    // The dozer list shows and accepts this many levels whatever has been unlocked.
    static constexpr int kDozerLevelLimit = 100;
};

}  // namespace sw
