// Statistics: the statistics screen. When opened it reads the totals (finishes, failures, unlocks
// earned, collisions, coins, experience) and, per mode, how many of its levels are open and how
// many stars its levels hold, from the same keys the missions write.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/ProgressKeys.h"

namespace sw {

template <class T>
class TypeBuilder;
class ProgressStore;
class Text;

// One mode's progress as the statistics screen shows it.
struct ModeProgress {
    int levelsOpen = 0;  // levels the mode's list lets the player start
    int stars = 0;       // stars over its first levelCount levels
};

class Statistics : public Component {
    SW_COMPONENT(Statistics)
public:
    static void reflect(TypeBuilder<Statistics>& t);

    void Start() override;
    // Buttons: show the screen with the stored figures, hide it.
    void Open();
    void Close();
    // Reads the figures again into the texts.
    void Refresh();

    // A mode's levels open and stars earned over its first levelCount levels. The crane, forklift
    // and tractor open their unlocked count plus one (index 0 is always open); the dozer's list
    // opens every level whatever is stored.
    [[nodiscard]] static ModeProgress modeProgress(const ProgressStore& store, Mode mode, int levelCount);

    Ref<Object> panel;
    Ref<Text> passed;
    Ref<Text> failed;
    Ref<Text> unlocks;
    Ref<Text> collisions;
    Ref<Text> coins;
    Ref<Text> experience;
    std::vector<Ref<Text>> modeLines;  // crane, forklift, tractor, dozer
    std::vector<std::string> modeNames{"Mobile crane", "Forklift", "Tractor", "Loader-backhoe"};
    int levelCount = 8;  // levels per mode on the menu
};

}  // namespace sw
