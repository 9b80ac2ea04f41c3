/*
 * Turns the parsed JSON of the scene list asset into a vo_SceneLoaderManager and finds entries in
 * it by scene name. fromData walks the list and hands each item to readEntry, which passes single
 * fields to the small readers above it. These share one convention: a missing key succeeds and
 * leaves the default in place, while a value of the wrong kind fills error with its JSON path and
 * returns false. What fails inside an entry costs that entry and becomes a warning; what fails in
 * the fields object, the list itself or TipList makes fromData return nullptr.
 */
#include "game/loading/vo_SceneLoaderManager.h"

#include "engine/core/Log.h"
#include "engine/scene/DataAssets.h"

namespace sw {
namespace {

// Reads an optional string field of an entry.
bool readString(const Json& entry, const char* key, const std::string& path, std::string& out, std::string& error) {
    // An entry without the key keeps the default set in vo_SceneLoaderInfo, so one with no
    // SceneName can be found as "Scene Name".
    if (!entry.contains(key)) return true;
    const Json& v = entry[key];
    if (!v.is_string()) return (error = "at " + path + "/" + key + ": expected a string, got " + jsonKindName(v)), false;
    out = v.get<std::string>();
    return true;
}

// Reads an optional enumeration field by member name or number.
template <class E>
bool readEnum(const Json& entry, const char* key, const std::string& path, E& out, std::string& error) {
    if (!entry.contains(key)) return true;
    const Json& v = entry[key];
    // The position in names is taken as the enumerator's value, so EnumNames must list the names
    // in value order with no gaps: "Button" stands at index 1 and gives SceneSkipType::Button.
    const auto& names = EnumNames<E>::names;
    if (v.is_string()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (v.get<std::string>() == names[i]) return (out = static_cast<E>(i)), true;
    } else if (v.is_number_integer() && v.get<std::int64_t>() >= 0 &&
               static_cast<std::size_t>(v.get<std::int64_t>()) < names.size()) {
        // For SceneSkipType with its five names, 4 gives AnyKey, while 5, -1 and 2.5 fall through
        // to the error below.
        return (out = static_cast<E>(v.get<std::int64_t>())), true;
    }
    std::string list;
    // The separator is added only once list holds something, so a bad LoadingType ends in
    // "expected one of Async, Fake".
    for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    error = "at " + path + "/" + key + ": expected one of " + list;
    return false;
}

// Reads an optional list of strings of an entry; what names one item, for the message.
bool readStrings(const Json& entry, const char* key, const char* what, const std::string& path,
                 std::vector<std::string>& out, std::string& error) {
    if (!entry.contains(key)) return true;
    const Json& list = entry[key];
    if (!list.is_array()) return (error = "at " + path + "/" + key + ": expected a list of strings"), false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string())
            return (error = "at " + path + "/" + key + "/" + std::to_string(i) + ": expected " + what), false;
        // Items read before a bad one stay in out when the call fails; this does no harm because
        // fromData drops the whole entry then.
        out.push_back(list[i].get<std::string>());
    }
    return true;
}

bool readEntry(const Json& j, const std::string& path, vo_SceneLoaderInfo& info, std::string& error,
               std::vector<std::string>& warnings) {
    if (!j.is_object()) return (error = "at " + path + ": expected an entry object, got " + jsonKindName(j)), false;
    // An unknown key rejects the entry, as otherwise a misspelled one would silently leave its
    // field at the default. A field added to vo_SceneLoaderInfo must be added to this test and to
    // the message.
    for (const auto& [key, value] : j.items())
        if (key != "SceneName" && key != "DisplayName" && key != "Description" && key != "SkipType" &&
            key != "LoadingType" && key != "FakeLoadingTime" && key != "Backgrounds" && key != "Levels" && key != "Tips")
            return (error = "at " + path + "/" + key + ": unknown key (expected SceneName, DisplayName, Description, "
                                                      "SkipType, LoadingType, FakeLoadingTime, Backgrounds, Levels, Tips)"),
                   false;
    // The chain stops at the first failure, so error describes the first bad field in this order.
    // SceneName has to be read before FakeLoadingTime, whose warnings quote it.
    if (!readString(j, "SceneName", path, info.SceneName, error) ||
        !readString(j, "DisplayName", path, info.DisplayName, error) ||
        !readString(j, "Description", path, info.Description, error) ||
        !readEnum(j, "SkipType", path, info.SkipType, error) || !readEnum(j, "LoadingType", path, info.LoadingType, error))
        return false;
    if (j.contains("FakeLoadingTime")) {
        const Json& t = j["FakeLoadingTime"];
        if (!t.is_number()) return (error = "at " + path + "/FakeLoadingTime: expected a number of seconds"), false;
        // Compared as a double, so that a huge number meets the limit before it is narrowed to
        // float.
        const double seconds = t.get<double>();
        const std::string at = "at " + path + "/FakeLoadingTime: ";
        // Written as a negation so that NaN, which fails every comparison, lands here together
        // with 0 and negative times. Above the limit, 90 becomes 60; 2.5 is taken as it is.
        if (!(seconds > 0.0)) {
            // No time to wait: the timed progress is complete on its first step.
            warnings.push_back(at + std::to_string(seconds) + " s is not a positive time; the entry \"" + info.SceneName +
                               "\" finishes loading on its first step");
            info.FakeLoadingTime = 0.0f;
        } else if (seconds > vo_SceneLoaderManager::kMaxFakeLoadingSeconds) {
            warnings.push_back(at + std::to_string(seconds) + " s is longer than a loading screen may take; the entry \"" +
                               info.SceneName + "\" takes " +
                               std::to_string(static_cast<int>(vo_SceneLoaderManager::kMaxFakeLoadingSeconds)) + " s");
            info.FakeLoadingTime = vo_SceneLoaderManager::kMaxFakeLoadingSeconds;
        } else {
            info.FakeLoadingTime = static_cast<float>(seconds);
        }
    }
    return readStrings(j, "Backgrounds", "a sprite name", path, info.Backgrounds, error) &&
           readStrings(j, "Levels", "a level name", path, info.Levels, error) &&
           readStrings(j, "Tips", "a tip", path, info.Tips, error);
}

}  // namespace

std::unique_ptr<vo_SceneLoaderManager> vo_SceneLoaderManager::fromData(const DataAsset& asset, std::string& error) {
    std::vector<std::string> warnings;
    return fromData(asset, error, warnings);
}

std::unique_ptr<vo_SceneLoaderManager> vo_SceneLoaderManager::fromData(const DataAsset& asset, std::string& error,
                                                                       std::vector<std::string>& warnings) {
    const Json& fields = asset.fields;
    if (!fields.is_object()) return (error = "at /fields: expected an object"), nullptr;
    for (const auto& [key, value] : fields.items())
        if (key != "List" && key != "TipList")
            return (error = "at /fields/" + key + ": unknown key (expected List, TipList)"), nullptr;
    // Both lists start empty and both keys are optional, so an empty fields object gives a valid
    // manager with no entries and no tips.
    auto made = std::make_unique<vo_SceneLoaderManager>();
    if (fields.contains("List")) {
        const Json& list = fields["List"];
        if (!list.is_array()) return (error = "at /fields/List: expected a list of entries"), nullptr;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // A bad entry is left out on its own: the other modes stay playable.
            vo_SceneLoaderInfo info;
            // A string of its own keeps a dropped entry from setting the caller's error, which is
            // written only when nullptr is returned.
            std::string entryError;
            if (readEntry(list[i], "/fields/List/" + std::to_string(i), info, entryError, warnings))
                made->List.push_back(std::move(info));
            else
                warnings.push_back(entryError + "; the entry is left out");
        }
    }
    if (fields.contains("TipList")) {
        const Json& tips = fields["TipList"];
        if (!tips.is_array()) return (error = "at /fields/TipList: expected a list of strings"), nullptr;
        // Unlike a bad entry, one bad tip fails the whole asset; the partly filled manager is
        // freed on return.
        for (std::size_t i = 0; i < tips.size(); ++i) {
            if (!tips[i].is_string())
                return (error = "at /fields/TipList/" + std::to_string(i) + ": expected a string"), nullptr;
            made->TipList.push_back(tips[i].get<std::string>());
        }
    }
    return made;
}

// The result points into List, so it is valid only while the manager lives and List is not
// changed. With duplicate names the later entries are never reached.
const vo_SceneLoaderInfo* vo_SceneLoaderManager::GetSceneInfo(std::string_view scene, Log& log) const {
    for (const vo_SceneLoaderInfo& info : List)
        if (info.SceneName == scene) return &info;
    log.info("Not found any scene with this name: " + std::string(scene));
    return nullptr;
}

}  // namespace sw
