/*
 * Builds one JSON tree of settings by laying sources over each other and answers dotted-key
 * lookups from it. load() starts from an empty object, then mergeFile() reads, checks and merges
 * the defaults and after them the user file, so the later source wins. The typed getters go
 * through lookup() and return the fallback on a miss or another type. saveUserSection() writes to
 * the path load() stored, so load() has to come first.
 */
#include "engine/core/Settings.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/FileRead.h"
#include "engine/core/JsonGuard.h"
#include "engine/core/Log.h"

namespace sw {

namespace {

// Settings files are small; anything larger is not a settings file.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;
// Settings nest a few levels; the merge below recurses once per level.
constexpr int kMaxSettingsDepth = 64;

// Objects present on both sides merge key by key; anything else, arrays and null included,
// replaces the target's value whole. {"audio":{"volume":0.5}} over
// {"audio":{"volume":1,"mute":true}} leaves volume 0.5 and mute true.
void mergeInto(nlohmann::json& target, const nlohmann::json& source) {
    for (auto it = source.begin(); it != source.end(); ++it) {
        if (it->is_object() && target.contains(it.key()) && target[it.key()].is_object())
            mergeInto(target[it.key()], *it);
        else
            target[it.key()] = *it;
    }
}

}  // namespace

// root_ changes only after the file has passed every check, so a bad file leaves no partial merge.
// required decides just whether a missing file is logged; an unreadable or malformed one is logged
// either way.
bool Settings::mergeFile(const std::filesystem::path& file, Log& log, bool required) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (required) log.error(file.string() + ": settings file is missing; using built-in defaults");
        return false;
    }
    std::string text, error;
    if (!readFileCapped(file, kMaxSettingsBytes, text, error)) {
        log.error(file.string() + ": " + error + "; its settings are ignored");
        return false;
    }
    nlohmann::json parsed;
    if (!parseGuardedJson(text, kMaxSettingsDepth, parsed, error)) {
        log.error(file.string() + ": " + error + "; its settings are ignored");
        return false;
    }
    if (!parsed.is_object()) {
        log.error(file.string() + ": expected a JSON object at the top; its settings are ignored");
        return false;
    }
    mergeInto(root_, parsed);
    return true;
}

void Settings::load(const std::filesystem::path& defaults, const std::filesystem::path& userFile, Log& log) {
    root_ = nlohmann::json::object();
    // Kept even when the file does not exist yet, so that the first save can create it.
    userFile_ = userFile;
    mergeFile(defaults, log, true);
    if (!userFile.empty()) mergeFile(userFile, log, false);
}

bool Settings::saveUserSection(std::string_view section, const nlohmann::json& value, std::string& error) {
    if (userFile_.empty()) return (error = "there is no per-user settings file (a scenario run never reads or writes one; play needs XDG_CONFIG_HOME or HOME)"), false;
    nlohmann::json user = nlohmann::json::object();
    std::error_code ec;
    if (std::filesystem::exists(userFile_, ec)) {
        std::string text, why;
        if (!readFileCapped(userFile_, kMaxSettingsBytes, text, why) ||
            !parseGuardedJson(text, kMaxSettingsDepth, user, why) || !user.is_object())
            return (error = userFile_.string() + ": " + (why.empty() ? "not a JSON object" : why) +
                            "; not overwritten"), false;
    }
    // The section name is one literal key: unlike in lookup(), a dot in it does not descend.
    user[std::string(section)] = value;
    std::filesystem::create_directories(userFile_.parent_path(), ec);
    // The temporary file sits in the same folder as the target, so the rename stays within one
    // directory.
    const std::filesystem::path temp = userFile_.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << user.dump(2) << '\n';
        if (!out.flush()) return (error = temp.string() + ": cannot write"), false;
    }
    std::filesystem::rename(temp, userFile_, ec);
    if (ec) return (error = userFile_.string() + ": " + ec.message()), false;
    // Memory follows only after the rename succeeded, so a failed save leaves the running settings
    // as they were.
    root_[std::string(section)] = value;
    return true;
}

void Settings::merge(const nlohmann::json& overrides) {
    if (overrides.is_object()) mergeInto(root_, overrides);
}

// Descends one object per dotted part: "ads.bannerUnitId" finds the dot at 3, steps into "ads",
// then looks up "bannerUnitId" and ends with an empty key. An empty key returns the whole tree.
// The pointer refers into root_, so it must not be held across a load, merge or save.
const nlohmann::json* Settings::lookup(std::string_view key) const {
    const nlohmann::json* at = &root_;
    while (!key.empty()) {
        const std::size_t dot = key.find('.');
        const std::string part(key.substr(0, dot));
        if (!at->is_object()) return nullptr;
        auto it = at->find(part);
        if (it == at->end()) return nullptr;
        at = &*it;
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    }
    return at;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const nlohmann::json* v = lookup(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

double Settings::getNumber(std::string_view key, double fallback) const {
    const nlohmann::json* v = lookup(key);
    // Integers count as numbers too, so a stored 1 reads as 1.0, while the string "1" gives the
    // fallback.
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const nlohmann::json* v = lookup(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

bool Settings::has(std::string_view key) const { return lookup(key) != nullptr; }

std::filesystem::path Settings::defaultUserFile(std::string_view app) {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / app / "settings.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / app / "settings.json";
    // An empty path makes load() skip the user file and saveUserSection() refuse.
    return {};
}

std::filesystem::path Settings::defaultsFile(const std::filesystem::path& contentDir) {
    return contentDir / "resources" / "settings.json";
}

}  // namespace sw
