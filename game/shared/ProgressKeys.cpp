/*
 * Finds a mode's row in kModeKeys and builds the keys of per-level records. The builders that take
 * a Mode put its recordSuffix between prefix and index, so crane level 3 gives "Starvinc3"; the
 * dozer's suffix is empty, which makes its keys equal to those of the builders without a Mode.
 */
#include "game/shared/ProgressKeys.h"

#include <cassert>

namespace sw {

const ModeKeys& modeKeys(Mode mode) {
    for (const ModeKeys& keys : kModeKeys)
        if (keys.mode == mode) return keys;
    assert(false && "every Mode has a row in kModeKeys");
    // Where NDEBUG removes the assert, an unknown mode gets the first row, the crane's.
    return kModeKeys.front();
}

const ModeKeys* modeKeysForScene(std::string_view sceneName) {
    // The match is exact, capitals included: "traktor" finds the tractor's row, "Traktor" finds
    // none.
    for (const ModeKeys& keys : kModeKeys)
        if (keys.sceneName == sceneName) return &keys;
    return nullptr;
}

std::string recordKey(std::string_view prefix, int levelIndex) {
    std::string key(prefix);
    key += std::to_string(levelIndex);
    return key;
}

std::string starKey(int levelIndex) { return recordKey(kStarPrefix, levelIndex); }

std::string minutesKey(int levelIndex) { return recordKey(kMinutesPrefix, levelIndex); }

std::string secondsKey(int levelIndex) { return recordKey(kSecondsPrefix, levelIndex); }

namespace {

std::string modeRecordKey(std::string_view prefix, Mode mode, int levelIndex) {
    std::string key(prefix);
    key += modeKeys(mode).recordSuffix;
    key += std::to_string(levelIndex);
    return key;
}

}  // namespace

std::string starKey(Mode mode, int levelIndex) { return modeRecordKey(kStarPrefix, mode, levelIndex); }

std::string minutesKey(Mode mode, int levelIndex) { return modeRecordKey(kMinutesPrefix, mode, levelIndex); }

std::string secondsKey(Mode mode, int levelIndex) { return modeRecordKey(kSecondsPrefix, mode, levelIndex); }

}  // namespace sw
