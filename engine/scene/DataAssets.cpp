/*
 * Maps the names of JSON files in one folder to parsed assets, filling slots_ once at construction
 * and reading each file when its name is first looked up. A lookup moves a slot from untried to
 * tried, and its asset pointer then holds either the parsed result or null for good. The typed
 * find and the header's get both go through the plain find, so they share its single parse and
 * single error message.
 */
#include "engine/scene/DataAssets.h"

#include "engine/core/Log.h"

namespace sw {

DataAssets::DataAssets(const std::filesystem::path& folder, Log& log, LoadLimits limits)
    : log_(&log), limits_(limits) {
    std::error_code ec;
    // A folder that cannot be opened leaves slots_ empty, so lookups return nullptr.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // The stem drops the last extension alone: "a.b.json" is found as "a.b".
        slots_[it->path().stem().string()].file = it->path();
    }
}

// Defined here because the header only forward-declares Log, while its get template has to log.
void DataAssets::logError(const std::string& text) { log_->error(text); }

void DataAssets::logWarning(const std::string& text) { log_->warning(text); }

const DataAsset* DataAssets::find(std::string_view name) {
    auto it = slots_.find(name);
    if (it == slots_.end()) return nullptr;
    Slot& slot = it->second;
    if (slot.tried) return slot.asset.get();
    // Set before reading, so each early return below leaves a null asset that later calls return
    // without logging again.
    slot.tried = true;
    Json doc;
    LoadError error;
    const std::string fileName = slot.file.generic_string();
    if (!readJsonFile(slot.file, fileName, limits_, doc, error)) {
        logError(error.text());
        return nullptr;
    }
    auto fail = [&](const std::string& path, const std::string& message) -> const DataAsset* {
        logError(LoadError{fileName, path, message}.text());
        return nullptr;
    };
    if (!doc.is_object()) return fail("", "expected an object with \"type\" and \"fields\"");
    for (const auto& [key, value] : doc.items())
        if (key != "type" && key != "fields") return fail(childPath("", key), "unknown key \"" + key + "\" (expected type, fields)");
    // contains comes first because operator[] on a mutable document would insert a missing key.
    if (!doc.contains("type") || !doc["type"].is_string()) return fail("/type", "expected the asset's type name");
    if (doc.contains("fields") && !doc["fields"].is_object()) return fail("/fields", "expected an object of fields");
    auto asset = std::make_unique<DataAsset>();
    asset->name = std::string(name);
    asset->type = doc["type"].get<std::string>();
    asset->fields = doc.contains("fields") ? doc["fields"] : Json::object();
    asset->file = fileName;
    slot.asset = std::move(asset);
    return slot.asset.get();
}

const DataAsset* DataAssets::find(std::string_view name, std::string_view type) {
    const DataAsset* asset = find(name);
    return asset && asset->type == type ? asset : nullptr;
}

std::vector<std::string> DataAssets::names() const {
    std::vector<std::string> out;
    for (const auto& [name, slot] : slots_) out.push_back(name);
    return out;
}

}  // namespace sw
