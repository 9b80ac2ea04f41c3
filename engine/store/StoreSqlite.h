// Small pieces shared by the store's file code: an owned connection, one-value queries and the check
// that tells a sound progress file of this game from anything else. Internal to engine/store.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/store/StoreValue.h"

namespace sw {

class Log;

namespace storesql {

struct Db {
    sqlite3* handle = nullptr;
    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() {
        if (handle) sqlite3_close_v2(handle);
    }
    sqlite3* release() { return std::exchange(handle, nullptr); }
};

// How long to wait for another process (say `sitework store` beside a running game) to finish.
constexpr int kBusyTimeoutMs = 2000;

// Opens path (a plain file name, or an URI when flags hold SQLITE_OPEN_URI) through vfs (nullptr:
// the default one) with a busy timeout and extended result codes.
int openDb(const std::string& path, int flags, const char* vfs, Db& db);

// True for the result codes that mean "this is not a sound database".
[[nodiscard]] bool isCorruption(int rc);

// One-row, one-column query; the integer in *out.
int queryInt(sqlite3* db, const char* sql, std::int64_t* out);

enum class Verdict {
    Usable,       // a sound progress file of ours; its rows are loaded
    Empty,        // an SQLite file that holds nothing at all (a creation cut short)
    Newer,        // ours, written by a newer build; its rows are loaded when they can be read
    Bad,          // damaged or another program's
    Unavailable,  // could not be read for a reason that says nothing about the file (locked, I/O, rights)
};

struct Check {
    Verdict verdict = Verdict::Usable;
    std::string why;
    int rc = SQLITE_OK;  // the failing result code for Unavailable
};

// Decides what an open file is and loads its rows into loaded when they can be read.
Check checkExisting(sqlite3* db, const std::filesystem::path& path, Log& log, StoreEntries& loaded);

}  // namespace storesql
}  // namespace sw
