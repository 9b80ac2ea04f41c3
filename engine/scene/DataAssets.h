// DataAssets: the named data assets of the built-in resources (content/resources/NAME.json), such
// as the scene list asset "SceneLoaderManager". The folder is listed once; a name is looked up in
// that list only and never becomes a file path itself. A file reads {"type": "TypeName", "fields": {...}}
// and is parsed on first use, with the same size and nesting caps as scene files.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/scene/JsonFile.h"

namespace sw {

class Log;

struct DataAsset {
    std::string name;
    std::string type;  // the asset's declared type, e.g. "vo_SceneLoaderManager"
    Json fields;       // the asset's data, an object
    std::string file;  // for messages
};

class DataAssets : public WorldService {
public:
    // Lists the .json files directly in folder; errors in a file are logged to log when it is first asked for.
    DataAssets(const std::filesystem::path& folder, Log& log, LoadLimits limits = {});

    // The asset of that name, or nullptr when there is none or its file is bad (logged once).
    [[nodiscard]] const DataAsset* find(std::string_view name);
    // The asset of that name if it is of that type, else nullptr (the caller says what it missed).
    [[nodiscard]] const DataAsset* find(std::string_view name, std::string_view type);
    // Every asset name in the folder, sorted.
    [[nodiscard]] std::vector<std::string> names() const;

    // Typed access: T::kTypeName names the type, and T::fromData(const DataAsset&, std::string& error)
    // returns std::unique_ptr<T> (nullptr with error on bad data); a T::fromData that also takes a
    // std::vector<std::string>& of warnings has them logged. Built once and kept.
    template <class T>
    [[nodiscard]] const T* get(std::string_view name) {
        const std::string key = std::string(T::kTypeName) + ":" + std::string(name);
        if (auto it = typed_.find(key); it != typed_.end()) return static_cast<const T*>(it->second.get());
        const DataAsset* asset = find(name, T::kTypeName);
        if (!asset) return nullptr;
        std::string error;
        std::unique_ptr<T> made;
        if constexpr (requires(std::vector<std::string>& w) { T::fromData(*asset, error, w); }) {
            // Types that mend or leave out parts of their data say so in warnings.
            std::vector<std::string> warnings;
            made = T::fromData(*asset, error, warnings);
            for (const std::string& w : warnings) logWarning(asset->file + ": " + w);
        } else {
            made = T::fromData(*asset, error);
        }
        if (!made) {
            logError(asset->file + ": " + error);
            return nullptr;
        }
        const T* raw = made.get();
        typed_.emplace(key, std::shared_ptr<const void>(std::move(made)));
        return raw;
    }

private:
    void logError(const std::string& text);
    void logWarning(const std::string& text);

    struct Slot {
        std::filesystem::path file;
        std::unique_ptr<DataAsset> asset;
        bool tried = false;
    };
    Log* log_;
    LoadLimits limits_;
    std::map<std::string, Slot, std::less<>> slots_;
    std::map<std::string, std::shared_ptr<const void>, std::less<>> typed_;
};

}  // namespace sw
