/*
 * Copies the open store into numbered backups through SQLite's backup API and reads them back with
 * the store's own checks. A new copy is finished and synced under a temporary name before the
 * older ones shift, so a failure while copying leaves the existing set alone. No state is kept
 * between calls: the numbered file names are the only record.
 */
#include "engine/store/StoreBackups.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/StoreSqlite.h"

namespace sw::storebackups {

namespace fs = std::filesystem;
using storesql::Db;

namespace {

const char* vfsName(const std::string& vfs) { return vfs.empty() ? nullptr : vfs.c_str(); }

bool syncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Reads the backup at file when it is a sound progress file of ours.
bool readGood(const fs::path& file, const std::string& vfs, Log& log, StoreEntries& out) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    Db db;
    if (storesql::openDb(file.string(), SQLITE_OPEN_READONLY, vfsName(vfs), db) != SQLITE_OK) return false;
    // Rows go to a local first, so out stays unchanged when the checks fail.
    StoreEntries rows;
    if (storesql::checkExisting(db.handle, file, log, rows).verdict != storesql::Verdict::Usable) return false;
    out = std::move(rows);
    return true;
}

}  // namespace

fs::path path(const fs::path& store, int n) {
    fs::path p = store;
    // Appends to the file name itself: progress.db with n = 1 gives progress.db.backup-1.
    p += ".backup-" + std::to_string(n);
    return p;
}

// Tests existence alone, so true does not promise that readNewestGood finds a usable copy.
bool any(const fs::path& store) {
    std::error_code ec;
    for (int n = 1; n <= kCount; ++n)
        if (fs::exists(path(store, n), ec)) return true;
    return false;
}

void keep(sqlite3* db, const fs::path& store, const StoreEntries& entries, const std::string& vfs, Log& log) {
    // An empty store has nothing to bring back, and its copy would push a real one out.
    if (entries.empty()) return;
    Log quiet;
    quiet.setEcho(false);
    StoreEntries newest;
    // A missing or damaged newest copy counts as different, so a new one is made.
    if (readGood(path(store, 1), vfs, quiet, newest) && newest == entries) return;

    fs::path fresh = store;
    fresh += ".backup-new";
    std::error_code ec;
    fs::remove(fresh, ec);
    auto failed = [&](const std::string& why) {
        log.warning("progress store " + store.string() + ": cannot keep a backup copy (" + why + ")");
        fs::remove(fresh, ec);
        fs::path journal = fresh;
        journal += "-journal";
        fs::remove(journal, ec);
    };
    {
        Db copy;
        if (storesql::openDb(fresh.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfsName(vfs), copy) !=
            SQLITE_OK)
            return failed(sqlite3_errmsg(copy.handle));
        sqlite3_backup* backup = sqlite3_backup_init(copy.handle, "main", db, "main");
        if (!backup) return failed(sqlite3_errmsg(copy.handle));
        // -1 copies all pages in one step, so any result but SQLITE_DONE is a failure.
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) return failed(sqlite3_errstr(rc));
        // A plain rollback-journal file, so that reading it later needs no write-ahead log beside it.
        if (sqlite3_exec(copy.handle, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return failed(sqlite3_errmsg(copy.handle));
    }
    // The content must reach the disk before the renames, or a power cut could leave the newest
    // name on an incomplete file.
    if (!syncFile(fresh)) return failed("cannot sync it");
    fs::remove(path(store, kCount), ec);
    // Oldest first, so each rename finds its target free: 2 becomes 3, then 1 becomes 2.
    for (int n = kCount - 1; n >= 1; --n)
        if (fs::exists(path(store, n), ec)) fs::rename(path(store, n), path(store, n + 1), ec);
    // This call resets ec, so the test below sees this rename alone.
    fs::rename(fresh, path(store, 1), ec);
    if (ec) failed(ec.message());
}

bool readNewestGood(const fs::path& store, const std::string& vfs, Log& log, StoreEntries& out, fs::path& from) {
    for (int n = 1; n <= kCount; ++n) {
        if (readGood(path(store, n), vfs, log, out)) {
            from = path(store, n);
            return true;
        }
    }
    return false;
}

}  // namespace sw::storebackups
