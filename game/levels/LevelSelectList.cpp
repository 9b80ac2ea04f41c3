/*
 * Turns a mode's stored progress into the menu's level rows and writes the chosen index back.
 * Start reads the unlocked count into temp, hides the first temp lock objects and fills one row
 * per bestTime entry. SelectLevel tests against temp by default, so before Start an index of 0 or
 * more is refused. Keys are looked up through mode(), so one body serves lists of different modes.
 */
#include "game/levels/LevelSelectList.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"

namespace sw {
namespace {

// Plain decimal form of a number: a whole number prints without a fraction.
std::string plainNumber(float value) {
    // The finite and size tests come before the cast because converting a float outside long
    // long's range is undefined.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15f)
        return std::to_string(static_cast<long long>(value));
    // For example 2.5 prints as "2.500000" and is cut to "2.5".
    std::string s = std::to_string(value);
    // std::to_string prints six decimals; drop the trailing zeros it adds.
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string padded(float value, const std::string& text) { return value < 10.0f ? "0" + text : text; }

// Ignores a missing row or an empty reference, so the star lists may be shorter than bestTime.
void setActive(const std::vector<Ref<Object>>& list, std::size_t i, bool active) {
    if (i < list.size() && list[i]) list[i]->setActive(active);
}

}  // namespace

std::string LevelSelectList::bestTimeText(float minutes, float seconds) {
    // Flooring keeps the text from showing a second not yet reached: 2 minutes and 7.9 seconds
    // give "02:07".
    const float wholeSeconds = std::floor(seconds);
    return padded(minutes, plainNumber(minutes)) + ":" + padded(seconds, plainNumber(wholeSeconds));
}

void LevelSelectList::Start() {
    ProgressStore* store = world().service<ProgressStore>();
    const ModeKeys& keys = modeKeys(mode());
    const int stored = store ? store->getInt(keys.levelNumKey) : 0;
    log().info("suanki level" + std::to_string(stored));
    temp = unlockedCount(stored);
    for (int i = 0; i < temp && static_cast<std::size_t>(i) < Locks.size(); ++i)
        if (Locks[static_cast<std::size_t>(i)]) Locks[static_cast<std::size_t>(i)]->setActive(false);
    if (!store) {
        log().warnOnce("LevelSelect.store", describe() + ": no progress store; the level rows stay as they are");
        return;
    }
    for (std::size_t row = 0; row < bestTime.size(); ++row) fillRow(*store, row);
}

void LevelSelectList::fillRow(ProgressStore& store, std::size_t row) {
    const int index = static_cast<int>(row);
    if (bestTime[row]) bestTime[row]->text = bestTimeText(store.getFloat(minutesKey(mode(), index)), store.getFloat(secondsKey(mode(), index)));
    const int stars = store.getInt(starKey(mode(), index));
    if (stars < 0 || stars > 3) return;  // an unknown rating leaves the pictures as the scene has them
    // The pictures add up: a rating of 2 shows the first and second and hides the third.
    setActive(star1Level, row, stars >= 1);
    setActive(star2Level, row, stars >= 2);
    setActive(star3Level, row, stars >= 3);
}

void LevelSelectList::SelectLevel(int id) {
    beforeSelect(id);
    if (!accepts(id)) return;
    tempID = id;
    if (ProgressStore* store = world().service<ProgressStore>()) store->setInt(modeKeys(mode()).levelIdKey, id);
}

void LevelSelectList::SelectLevelNow() {
    if (ProgressStore* store = world().service<ProgressStore>()) store->setInt(modeKeys(mode()).levelIdKey, tempID);
}

}  // namespace sw
