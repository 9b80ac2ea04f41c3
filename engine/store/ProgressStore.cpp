#include "engine/store/ProgressStore.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"

namespace sw {

namespace fs = std::filesystem;

ProgressStore::ProgressStore(Log& log) : log_(&log) {}

ProgressStore::ProgressStore(const fs::path& path, Log& log) : log_(&log), path_(path) {
    file_ = StoreFile::open(path, log, entries_);
}

ProgressStore::~ProgressStore() {
    // An orderly shutdown makes everything durable, as the platform store does.
    if (file_) save();
}

fs::path ProgressStore::defaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (dataHome && *dataHome) {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : ".") / ".local" / "share";
    }
    return base / "sitework" / "progress.db";
}

const StoreValue* ProgressStore::find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

std::int32_t ProgressStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const StoreValue* v = find(key);
    const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
    return i ? *i : defaultValue;
}

float ProgressStore::getFloat(std::string_view key, float defaultValue) const {
    const StoreValue* v = find(key);
    const auto* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string ProgressStore::getString(std::string_view key, std::string_view defaultValue) const {
    const StoreValue* v = find(key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool ProgressStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void ProgressStore::setInt(std::string_view key, std::int32_t value) { write(key, value); }

void ProgressStore::setFloat(std::string_view key, float value) { write(key, value); }

void ProgressStore::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

void ProgressStore::write(std::string_view key, StoreValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(key), std::move(value)).first;
    } else if (it->second == value) {
        return;  // unchanged: nothing to commit
    } else {
        it->second = std::move(value);
    }
    if (persistent() && !file_->put(it->first, it->second)) fileFailed(file_->message());
}

void ProgressStore::deleteAll() {
    entries_.clear();
    if (persistent() && !file_->clear()) fileFailed(file_->message());
}

void ProgressStore::save() {
    if (!file_) return;
    if (fileFailed_) {
        // Try to catch the file up with everything kept in memory since it failed.
        if (!file_->replaceAll(entries_) || !file_->flush()) return;
        fileFailed_ = false;
        log_->info("progress store " + path_.string() + " can be written again; progress of this session is saved");
        return;
    }
    if (!file_->flush()) fileFailed(file_->message());
}

void ProgressStore::fileFailed(const std::string& message) {
    fileFailed_ = true;
    log_->warnOnce("progress-store-write:" + path_.string(),
                   "progress store " + path_.string() + " cannot be written (" + message +
                       "); progress of this session is kept in memory only");
}

}  // namespace sw
