/*
 * Keeps progress as typed values under string keys, with entries_ in memory answering the reads
 * and a file following behind it. A change goes to memory first and then to the file, so a failed
 * write loses nothing while the program runs. After a failure the condition is NotSaving, and the
 * next change or save goes through catchUp, which rewrites the whole file from entries_. The same
 * status_ feeds the notice shown to the player.
 */
#include "engine/store/ProgressStore.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/store/StoreBackups.h"
#include "engine/store/StoreFile.h"

namespace sw {

namespace fs = std::filesystem;

// With no file, file_ stays null and every change lives in memory only.
ProgressStore::ProgressStore(Log& log) : log_(&log) {}

ProgressStore::ProgressStore(const fs::path& path, Log& log, const std::string& vfs)
    : log_(&log), path_(path), vfs_(vfs) {
    // open is handed entries_ directly. The file it gives back can be null, which is why the
    // methods that write test file_ first.
    StoreFile::Opened opened = StoreFile::open(path, log, entries_, vfs);
    file_ = std::move(opened.file);
    status_ = std::move(opened.status);
}

ProgressStore::~ProgressStore() {
    // An orderly shutdown makes everything durable, as the platform store does, and keeps a copy.
    if (!file_) return;
    // save can move the condition between Saving and NotSaving, so persistent() is asked only
    // afterwards.
    save();
    if (persistent()) file_->keepBackup(entries_, *log_);
}

// An empty variable counts as unset. With XDG_DATA_HOME unset, HOME as /home/u and app as demo,
// the result is /home/u/.local/share/demo/progress.db; without HOME the path starts at the current
// directory.
fs::path ProgressStore::defaultPath(std::string_view app) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (dataHome && *dataHome) {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : ".") / ".local" / "share";
    }
    return base / app / "progress.db";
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

// Setting a key to a value of another type replaces the old one, as values of different types are
// never equal. An unchanged value returns before the file is touched, so it does not retry a
// failed store either.
void ProgressStore::write(std::string_view key, StoreValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(key), std::move(value)).first;
    } else if (it->second == value) {
        return;  // unchanged: nothing to commit
    } else {
        it->second = std::move(value);
    }
    if (!file_) return;
    // The file may have missed earlier changes by now, so putting this key alone would leave gaps;
    // catchUp writes them all.
    if (status_.condition == StoreCondition::NotSaving) {
        catchUp();
        return;
    }
    if (!file_->put(it->first, it->second)) fileFailed();
}

void ProgressStore::deleteAll() {
    entries_.clear();
    if (!file_) return;
    // catchUp with no entries empties the file just as clear() would.
    if (status_.condition == StoreCondition::NotSaving) {
        catchUp();
        return;
    }
    if (!file_->clear()) fileFailed();
}

// Needs file_ to be set. Returns false with status_ untouched when the entries could not be
// written, so the state stays NotSaving and a later call tries again.
bool ProgressStore::catchUp() {
    if (!file_->replaceAll(entries_)) {
        // The reserve is given up only when the disk is full, and the write is then tried once
        // more. Any other error, or no reserve to release, ends the attempt.
        if (!file_->diskFull() || !file_->releaseReserve() || !file_->replaceAll(entries_)) return false;
        log_->warning("progress store " + path_.string() +
                      ": the disk is full; progress was saved into the space held in reserve");
        // A reason kept beside the Saving condition makes fullNotice ask the player to free some
        // space.
        status_.reason = "the disk is full";
    } else {
        status_.reason.clear();
    }
    if (status_.condition == StoreCondition::NotSaving)
        log_->info("progress store " + path_.string() + " can be written again; progress of this session is saved");
    status_.condition = StoreCondition::Saving;
    return true;
}

void ProgressStore::save() {
    if (!file_) return;
    if (status_.condition == StoreCondition::NotSaving) {
        if (!catchUp()) return;
    }
    // Reached only in step with memory: either no write had failed or catchUp has just repaired
    // it.
    if (!file_->flush()) fileFailed();
}

void ProgressStore::fileFailed() {
    // Both are read before catchUp uses the file again, which could replace the message that
    // belongs to this failure.
    const std::string message = file_->message();
    const bool full = file_->diskFull();
    status_.condition = StoreCondition::NotSaving;
    status_.reason = full ? "the disk is full" : message;
    // The reserve exists for this moment: give it up and write everything again at once.
    if (full && catchUp()) return;
    log_->warnOnce("progress-store-write:" + path_.string(),
                   "progress store " + path_.string() + " cannot be written (" + message +
                       "); progress of this session is kept in memory only");
}

// A backup is of use only with an open file, because restoreLastGood writes the copy back through
// it.
bool ProgressStore::canRestore() const {
    return file_ != nullptr && storebackups::any(path_);
}

bool ProgressStore::restoreLastGood() {
    StoreEntries restored;
    fs::path from;
    if (!file_) {
        log_->error("progress store " + path_.string() + " cannot be written; nothing can be restored into it");
        return false;
    }
    // The copy is read into a local first, so entries_ keeps the current progress when no backup
    // is good.
    if (!storebackups::readNewestGood(path_, vfs_, *log_, restored, from)) {
        log_->error("progress store " + path_.string() + ": no good backup copy to restore");
        return false;
    }
    // From here on memory holds the restored values, even if writing them to the file fails.
    entries_ = std::move(restored);
    status_.condition = StoreCondition::NotSaving;  // catchUp writes every key
    if (!catchUp() || !file_->flush()) {
        log_->error("progress store " + path_.string() + ": cannot save the restored copy " + from.string() + " (" +
                    file_->message() + ")");
        return false;
    }
    status_.restoredFrom = from;
    log_->info("progress store " + path_.string() + ": restored the backup copy " + from.string());
    return true;
}

// Remembers the text itself, not a flag, so playerNotice stays quiet only while the notice reads
// the same. A new condition or reason changes the text and shows it again.
void ProgressStore::acknowledgeNotice() {
    acknowledged_ = fullNotice();
}

std::string ProgressStore::playerNotice() const {
    std::string notice = fullNotice();
    return notice == acknowledged_ ? std::string() : notice;
}

std::string ProgressStore::fullNotice() const {
    const std::string file = path_.string();
    // A restored copy is reported alone, ahead of any other state.
    if (!status_.restoredFrom.empty())
        return "Progress restored from the backup copy " + status_.restoredFrom.string() + ".";
    // The text is built in up to three parts: a file moved aside, the current condition, and the
    // offer to restore. Each condition adds its leading space only if something stands before it.
    std::string notice;
    if (!status_.movedTo.empty())
        notice = "Your saved progress could not be used (" + status_.movedReason + "). The old file was moved to " +
                 status_.movedTo.string() + " and a new one started.";
    switch (status_.condition) {
        case StoreCondition::Memory: break;
        case StoreCondition::Saving:
            if (!status_.reason.empty())
                notice += (notice.empty() ? "" : " ") + std::string("Progress is saved, but ") + status_.reason +
                          ": free some space.";
            break;
        case StoreCondition::ReadOnly:
            notice += (notice.empty() ? "" : " ") + std::string("Your saved progress in ") + file +
                      " can be read but not changed (" + status_.reason + "). Progress of this session will not be saved.";
            break;
        case StoreCondition::Unreadable:
            notice += (notice.empty() ? "" : " ") + std::string("Your saved progress in ") + file +
                      " cannot be read (" + status_.reason +
                      "). It is left as it is; the game starts without it and this session's progress will not be saved.";
            break;
        case StoreCondition::NotSaving:
            notice += (notice.empty() ? "" : " ") + std::string("Progress cannot be saved to ") + file + " (" +
                      status_.reason + "). It is kept and saved as soon as the file can be written again.";
            break;
    }
    // The offer is only ever an addition: with nothing to report, the notice stays empty even when
    // backups exist.
    if (!notice.empty() && canRestore() && status_.restoredFrom.empty())
        notice += " You can restore the last good copy.";
    return notice;
}

}  // namespace sw
