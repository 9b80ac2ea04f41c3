// vo_SceneLoaderManager: the scene list asset "SceneLoaderManager" of the built-in resources
// (content/resources/SceneLoaderManager.json): the loading screen's entries and its tips.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/loading/vo_SceneLoaderInfo.h"

namespace sw {

class Log;
struct DataAsset;

using TheSceneList = std::vector<vo_SceneLoaderInfo>;
using TheTipList = std::vector<std::string>;

class vo_SceneLoaderManager {
public:
    static constexpr std::string_view kTypeName = "vo_SceneLoaderManager";
    // The name the asset has in the built-in resources.
    static constexpr std::string_view kResourceName = "SceneLoaderManager";

    // The longest timed loading an entry may ask for; longer times are cut to this.
    static constexpr float kMaxFakeLoadingSeconds = 60.0f;

    // Builds the asset from its file's fields {"List": [...], "TipList": [...]}; nullptr and error
    // (JSON path and what was expected) when the file as a whole is bad. A bad entry is left out and
    // an out-of-range FakeLoadingTime brought into range, each with a line in warnings.
    static std::unique_ptr<vo_SceneLoaderManager> fromData(const DataAsset& asset, std::string& error,
                                                           std::vector<std::string>& warnings);
    // The same, for callers that do not need the warnings.
    static std::unique_ptr<vo_SceneLoaderManager> fromData(const DataAsset& asset, std::string& error);

    // The first entry whose SceneName is scene (exact, case-sensitive); logs and returns nothing when none.
    [[nodiscard]] const vo_SceneLoaderInfo* GetSceneInfo(std::string_view scene, Log& log) const;
    // True when the tip list holds at least one tip.
    [[nodiscard]] bool HasTips() const { return !TipList.empty(); }

    TheSceneList List;
    TheTipList TipList;
};

}  // namespace sw
