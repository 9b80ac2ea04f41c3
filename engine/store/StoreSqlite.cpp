/*
 * Reads an SQLite file that may or may not be a progress store and turns what it finds into a
 * Verdict and, where possible, a map of entries. checkExisting drives the work: it takes the cheap
 * header and schema questions first through queryInt, then the integrity check, then the rows
 * through loadRows. SQLite result codes pass back through each step, and isCorruption decides
 * whether a failure condemns the file or only says that it can't be read now. The connection from
 * openDb has no mutex of its own, so one thread at a time may use it.
 */
#include "engine/store/StoreSqlite.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"

namespace sw::storesql {

namespace fs = std::filesystem;

int openDb(const std::string& path, int flags, const char* vfs, Db& db) {
    const int rc = sqlite3_open_v2(path.c_str(), &db.handle, flags | SQLITE_OPEN_NOMUTEX, vfs);
    // SQLite usually hands back a handle even when opening fails, so it is set up here regardless
    // of rc, and Db closes it in either case.
    if (db.handle) {
        sqlite3_busy_timeout(db.handle, kBusyTimeoutMs);
        sqlite3_extended_result_codes(db.handle, 1);
    }
    return rc;
}

bool isCorruption(int rc) {
    // Extended codes carry the primary code in their low byte, so SQLITE_CORRUPT_VTAB (267) masks
    // to 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// A query that yields no row returns SQLITE_DONE, which callers comparing with SQLITE_OK treat as
// failure; *out then keeps its old value.
int queryInt(sqlite3* db, const char* sql, std::int64_t* out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            *out = sqlite3_column_int64(st, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

namespace {

// Reads every row into out; logs and leaves out rows whose value this build cannot hold.
int loadRows(sqlite3* db, const fs::path& path, Log& log, StoreEntries& out) {
    auto dropped = [&](const std::string& key, const std::string& what) {
        log.warning("progress store " + path.string() + ": key '" + key + "' holds " + what + "; it reads as absent");
    };
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &st, nullptr);
    // The body sets rc back to SQLITE_OK so the loop can step again; it ends on SQLITE_DONE or an
    // error. An error midway leaves out partly filled, so callers pass a scratch map.
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The byte count is asked for after the text, so it measures the UTF-8 form, and it keeps
        // any NUL inside the key.
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER: {
                const std::int64_t v = sqlite3_column_int64(st, 1);
                // 2147483647 is kept, while 2147483648 is reported and left out instead of
                // wrapping to a negative number.
                if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                    dropped(key, std::to_string(v) + ", beyond a 32-bit integer");
                else
                    out[key] = static_cast<std::int32_t>(v);
                break;
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(st, 1);
                // Converting a double beyond float's range is undefined; such a value was never written by the game.
                if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
                    dropped(key, std::to_string(v) + ", beyond a 32-bit float");
                else
                    out[key] = static_cast<float>(v);
                break;
            }
            // Text lands here, but so do blobs and NULL; a NULL has no text and zero bytes, so it
            // loads as an empty string.
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                out[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
            }
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

Check checkExisting(sqlite3* db, const fs::path& path, Log& log, StoreEntries& loaded) {
    auto failed = [&](int rc, const char* what) {
        // Only corruption codes give Bad, the verdict for files that get moved aside; a lock or an
        // I/O error must stay Unavailable so that a good file is left where it is.
        if (isCorruption(rc)) return Check{Verdict::Bad, std::string("it is damaged (") + sqlite3_errmsg(db) + ")", rc};
        return Check{Verdict::Unavailable, std::string(what) + ": " + sqlite3_errmsg(db), rc};
    };
    std::int64_t appId = 0, version = 0, tables = 0, ourTable = 0;
    if (int rc = queryInt(db, "PRAGMA application_id", &appId); rc != SQLITE_OK) return failed(rc, "cannot read it");
    if (int rc = queryInt(db, "PRAGMA user_version", &version); rc != SQLITE_OK) return failed(rc, "cannot read it");
    if (int rc = queryInt(db, "SELECT count(*) FROM sqlite_master", &tables); rc != SQLITE_OK)
        return failed(rc, "cannot read it");
    // A creation cut short before its one transaction committed leaves a database with nothing in it.
    if (appId == 0 && version == 0 && tables == 0) return {Verdict::Empty, "it holds nothing", SQLITE_OK};
    if (appId != StoreFile::kApplicationId) return {Verdict::Bad, "it is another program's database", SQLITE_OK};
    if (int rc = queryInt(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'progress'",
                          &ourTable);
        rc != SQLITE_OK)
        return failed(rc, "cannot read it");
    // Tested before the integrity check, and a failed row read doesn't change the verdict: loaded
    // is then simply left as it was.
    if (version > StoreFile::kSchemaVersion) {
        Check newer{Verdict::Newer,
                    "it was written by a newer version of the game (schema " + std::to_string(version) +
                        ", this one reads up to " + std::to_string(StoreFile::kSchemaVersion) + ")",
                    SQLITE_OK};
        StoreEntries rows;
        if (ourTable == 1 && loadRows(db, path, log, rows) == SQLITE_OK) loaded = std::move(rows);
        return newer;
    }
    if (version < 1 || ourTable != 1) return {Verdict::Bad, "it has no progress table", SQLITE_OK};

    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    std::string result;
    // One step is enough: a sound file gives the single row "ok", and a damaged one gives its
    // first problem. No row at all leaves SQLITE_DONE in rc and counts as a failed check.
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        result = text ? text : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) return failed(rc, "cannot check it");
    if (result != "ok") return {Verdict::Bad, "it failed its integrity check (" + result + ")", SQLITE_OK};

    StoreEntries rows;
    if (rc = loadRows(db, path, log, rows); rc != SQLITE_OK) return failed(rc, "cannot read it");
    // Handed over only after the last row was read, so the caller never sees half a file.
    loaded = std::move(rows);
    return {};
}

}  // namespace sw::storesql
