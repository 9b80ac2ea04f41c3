// Settings: the program's configuration (ad unit identifiers, the game identifier, the package
// identifier for the store page, audio volume, quality). Defaults come from the content's
// resources/settings.json; the player's $XDG_CONFIG_HOME/APP/settings.json overrides them key by
// key. Identifiers and keys live here, never in code.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/FramePhase.h"

namespace sw {

class Log;

class Settings : public WorldService {
public:
    // Reads the defaults file, then the user file on top; a missing user file is normal, a bad one is
    // logged (file, position, what was wrong) and ignored.
    void load(const std::filesystem::path& defaultsFile, const std::filesystem::path& userFile, Log& log);
    // Merges a JSON object of settings over the current ones (tests, scenarios).
    void merge(const nlohmann::json& overrides);
    // Replaces one top-level section, here and in the user file (written whole to a temporary file,
    // then renamed, keeping the user's other sections). Refuses, with why in error, when there is no
    // user file path or the existing user file cannot be read (so nothing of it is lost).
    bool saveUserSection(std::string_view section, const nlohmann::json& value, std::string& error);
    // The user file load() read (or would have read); empty when there is none.
    [[nodiscard]] const std::filesystem::path& userFile() const { return userFile_; }

    // Values by dotted key, e.g. "ads.bannerUnitId"; fallback when absent or of another type.
    [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback = {}) const;
    [[nodiscard]] double getNumber(std::string_view key, double fallback = 0.0) const;
    [[nodiscard]] bool getBool(std::string_view key, bool fallback = false) const;
    [[nodiscard]] bool has(std::string_view key) const;
    [[nodiscard]] const nlohmann::json& all() const { return root_; }

    // $XDG_CONFIG_HOME/APP/settings.json, or ~/.config/APP/settings.json, for the program named app.
    [[nodiscard]] static std::filesystem::path defaultUserFile(std::string_view app);
    // The defaults file of a content folder: contentDir/resources/settings.json.
    [[nodiscard]] static std::filesystem::path defaultsFile(const std::filesystem::path& contentDir);

private:
    [[nodiscard]] const nlohmann::json* lookup(std::string_view key) const;
    bool mergeFile(const std::filesystem::path& file, Log& log, bool required);

    nlohmann::json root_ = nlohmann::json::object();
    std::filesystem::path userFile_;
};

}  // namespace sw
