// The progress store's keys: one table of the four modes' key pairs and scene names, the builders of
// the per-level record keys, and the totals. Every component that touches stored progress takes its
// key strings from here, so no key is spelt twice.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sw {

// The four vehicle modes, each with its own scene and row of levels.
enum class Mode { Crane, Forklift, Tractor, Dozer };

// One mode's stored pair and scene.
struct ModeKeys {
    Mode mode;
    std::string_view levelIdKey;   // int: 0-based index of the level the mode's scene opens
    std::string_view levelNumKey;  // int: number of unlocked levels of the mode
    std::string_view sceneName;    // the mode's scene
    // Appended to the record prefixes for this mode's own records ("Starvinc" + index). The dozer's
    // is empty: its records keep the plain keys ("Star" + index) that stored progress already uses.
    std::string_view recordSuffix;
};

// The table, in mode order.
inline constexpr std::array<ModeKeys, 4> kModeKeys{{
    {Mode::Crane, "TruckLevelIDvinc", "TruckLevelNumvinc", "vinc", "vinc"},
    {Mode::Forklift, "TruckLevelIDforklift", "TruckLevelNumforklift", "forklift", "forklift"},
    {Mode::Tractor, "TruckLevelIDTraktor", "TruckLevelNumTraktor", "traktor", "Traktor"},
    {Mode::Dozer, "TruckLevelID", "TruckLevelNum", "dozer", ""},
}};

// The keys and scene of a mode.
[[nodiscard]] const ModeKeys& modeKeys(Mode mode);
// The mode whose scene is named sceneName, or nullptr for any other scene (the menu included).
[[nodiscard]] const ModeKeys* modeKeysForScene(std::string_view sceneName);

// The main menu scene, to which every exit returns.
inline constexpr std::string_view kMenuSceneName = "giris";

// Prefixes of the per-level records; a record key is the prefix followed by the decimal index.
inline constexpr std::string_view kStarPrefix = "Star";             // int: stars 1..3, 0 = none yet
inline constexpr std::string_view kMinutesPrefix = "TruckMinutes";  // float: whole minutes of the best time
inline constexpr std::string_view kSecondsPrefix = "TruckSeconds";  // float: seconds part of the best time

// A record key: prefix + index in decimal, no leading zeros, no separator (Star1, Star10).
[[nodiscard]] std::string recordKey(std::string_view prefix, int levelIndex);
// "Star" + index: the stars of that dozer level.
[[nodiscard]] std::string starKey(int levelIndex);
// "TruckMinutes" + index: whole minutes of that dozer level's best remaining time.
[[nodiscard]] std::string minutesKey(int levelIndex);
// "TruckSeconds" + index: seconds part of that dozer level's best remaining time.
[[nodiscard]] std::string secondsKey(int levelIndex);

// The same records of one mode's level: prefix + the mode's record suffix + index ("Starvinc3",
// "TruckMinutesforklift0", "TruckSecondsTraktor7"; the dozer's are the plain keys above).
[[nodiscard]] std::string starKey(Mode mode, int levelIndex);
[[nodiscard]] std::string minutesKey(Mode mode, int levelIndex);
[[nodiscard]] std::string secondsKey(Mode mode, int levelIndex);

// Totals and flags (all int).
inline constexpr std::string_view kCoinsKey = "Coins";                     // coin total
inline constexpr std::string_view kLevelXPKey = "LevelXP";                 // experience total
inline constexpr std::string_view kTotalPassedKey = "TotalPassed";         // number of finishes
inline constexpr std::string_view kPassedLevelsKey = "PassedLevels";       // unlocks earned by finishing
inline constexpr std::string_view kTotalFailedKey = "TotalFailed";         // failed attempts
inline constexpr std::string_view kTotalCollisionsKey = "TotalCollisions"; // collisions over all levels
inline constexpr std::string_view kLevelIDKey = "LevelID";                 // read by the level-skip video
inline constexpr std::string_view kLevelNumKey = "LevelNum";               // raised by the level-skip video
inline constexpr std::string_view kAdsKey = "ads";                         // 1: adverts switched off

}  // namespace sw
