/*
 * Fills the statistics screen from the progress store. Refresh does all the reading: six totals go
 * straight into their texts, and modeProgress works out one line per mode from that mode's own
 * keys. Start and Open both call it, so reopening the panel picks up what was stored since.
 */
#include "game/profile/Statistics.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/levels/LevelHelpers.h"

namespace sw {

namespace {

constexpr int kStarsPerLevel = 3;

void showCount(const Ref<Text>& text, const ProgressStore& store, std::string_view key) {
    setTextIfSet(text, std::to_string(store.getInt(key)));
}

}  // namespace

ModeProgress Statistics::modeProgress(const ProgressStore& store, Mode mode, int levelCount) {
    ModeProgress p;
    // A negative count is treated as no levels, which keeps the clamp and the loop below valid.
    const int levels = std::max(levelCount, 0);
    if (mode == Mode::Dozer) {
        p.levelsOpen = levels;
    } else {
        // Widened to long long first, so adding one to the largest int cannot overflow.
        const long long open = static_cast<long long>(store.getInt(modeKeys(mode).levelNumKey)) + 1;
        // With 8 levels, a stored 3 gives 4 open, 20 gives 8 and -5 gives 1. The lower bound is
        // min(1, levels) because clamp needs low <= high even when there are no levels.
        p.levelsOpen = static_cast<int>(std::clamp<long long>(open, std::min(1, levels), levels));
    }
    // Each level is clamped on its own, so one damaged value can neither exceed three stars nor
    // take away stars earned elsewhere.
    for (int i = 0; i < levels; ++i) p.stars += std::clamp(store.getInt(starKey(mode, i)), 0, kStarsPerLevel);
    return p;
}

void Statistics::Start() { Refresh(); }

void Statistics::Open() {
    setActiveIfSet(panel, true);
    Refresh();
}

void Statistics::Close() { setActiveIfSet(panel, false); }

void Statistics::Refresh() {
    const ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    showCount(passed, *store, kTotalPassedKey);
    showCount(failed, *store, kTotalFailedKey);
    showCount(unlocks, *store, kPassedLevelsKey);
    showCount(collisions, *store, kTotalCollisionsKey);
    showCount(coins, *store, kCoinsKey);
    showCount(experience, *store, kLevelXPKey);
    // Stops at the shorter of the two lists, so surplus texts keep what they show.
    for (std::size_t i = 0; i < modeLines.size() && i < kModeKeys.size(); ++i) {
        const ModeProgress p = modeProgress(*store, kModeKeys[i].mode, levelCount);
        // A mode without a display name falls back to its scene name.
        const std::string name = i < modeNames.size() ? modeNames[i] : std::string(kModeKeys[i].sceneName);
        setTextIfSet(modeLines[i], name + ": " + std::to_string(p.levelsOpen) + " of " + std::to_string(levelCount) +
                                       " levels open, " + std::to_string(p.stars) + " of " +
                                       std::to_string(levelCount * kStarsPerLevel) + " stars");
    }
}

void Statistics::reflect(TypeBuilder<Statistics>& t) {
    t.field("panel", &Statistics::panel)
        .field("passed", &Statistics::passed)
        .field("failed", &Statistics::failed)
        .field("unlocks", &Statistics::unlocks)
        .field("collisions", &Statistics::collisions)
        .field("coins", &Statistics::coins)
        .field("experience", &Statistics::experience)
        .field("modeLines", &Statistics::modeLines)
        .field("modeNames", &Statistics::modeNames)
        .field("levelCount", &Statistics::levelCount)
        .method("Open", &Statistics::Open)
        .method("Close", &Statistics::Close)
        .method("Refresh", &Statistics::Refresh);
}

}  // namespace sw
