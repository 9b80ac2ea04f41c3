#include "engine/store/StoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace sw {

namespace fs = std::filesystem;

const char* storeKindName(const StoreValue& value) {
    switch (value.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "text";
    }
}

namespace {

constexpr const char* kCreateSchema =
    "CREATE TABLE progress ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text'))"
    ") WITHOUT ROWID;";

// Bytes 0..15 of every SQLite database file.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t kSqliteHeaderBytes = 100;
// How long to wait for another process (say `sitework store` beside a running game) to finish.
constexpr int kBusyTimeoutMs = 2000;

bool isCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

fs::path sibling(const fs::path& path, std::string_view suffix) {
    fs::path p = path;
    p += std::string(suffix);
    return p;
}

bool nonEmptyFile(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

// What the header says about a file before SQLite is let near it; nullopt when it looks sound.
std::optional<std::string> headerProblem(const fs::path& path, std::uintmax_t size) {
    std::array<unsigned char, kSqliteHeaderBytes> header{};
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;  // unreadable: SQLite will say so, and it is not a bad file
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got < kSqliteMagic.size() ||
        std::string_view(reinterpret_cast<const char*>(header.data()), kSqliteMagic.size()) != kSqliteMagic)
        return "it is not an SQLite database";
    if (got < kSqliteHeaderBytes) return "it is truncated (" + std::to_string(size) + " bytes)";
    // A WAL beside the file may still hold pages that belong at its end: SQLite sorts that out.
    if (nonEmptyFile(sibling(path, "-wal"))) return std::nullopt;
    std::uint32_t pageSize = bigEndian(&header[16], 2);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return "its header is damaged (page size)";
    if (size % pageSize != 0) return "it is truncated (not a whole number of pages)";
    const std::uint32_t changeCounter = bigEndian(&header[24], 4);
    const std::uint32_t pageCount = bigEndian(&header[28], 4);
    const std::uint32_t validFor = bigEndian(&header[92], 4);
    if (validFor == changeCounter && std::uintmax_t{pageCount} * pageSize > size)
        return "it is truncated (" + std::to_string(size / pageSize) + " of " + std::to_string(pageCount) + " pages)";
    return std::nullopt;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::array<char, 32> buf{};
    std::strftime(buf.data(), buf.size(), "%Y%m%d-%H%M%S", &tm);
    return buf.data();
}

// Renames the file (and its WAL and shared-memory files, which belong to it) to a free
// "<name>.bad-<UTC time>" name; returns the new name, or nullopt when it could not be moved.
std::optional<fs::path> moveAside(const fs::path& path) {
    const std::string base = path.string() + ".bad-" + utcStamp();
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(sibling(target, "-wal"), ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return std::nullopt;
    for (std::string_view suffix : {"-wal", "-shm"}) {
        const fs::path from = sibling(path, suffix);
        if (fs::exists(from, ec)) fs::rename(from, sibling(target, suffix), ec);
    }
    return target;
}

struct Db {
    sqlite3* handle = nullptr;
    ~Db() {
        if (handle) sqlite3_close_v2(handle);
    }
    sqlite3* release() { return std::exchange(handle, nullptr); }
};

// One-row, one-column query; the integer in *out.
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

// Reads every row into out; logs and leaves out rows whose value this build cannot hold.
int loadRows(sqlite3* db, const fs::path& path, Log& log, StoreEntries& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER: {
                const std::int64_t v = sqlite3_column_int64(st, 1);
                if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
                    log.warning("progress store " + path.string() + ": key '" + key + "' holds " + std::to_string(v) +
                                ", beyond a 32-bit integer; it reads as absent");
                    break;
                }
                out[key] = static_cast<std::int32_t>(v);
                break;
            }
            case SQLITE_FLOAT: out[key] = static_cast<float>(sqlite3_column_double(st, 1)); break;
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

enum class Verdict { Usable, Bad, Unavailable };

struct Check {
    Verdict verdict = Verdict::Usable;
    std::string why;
};

// Decides whether an existing, open file is a sound progress file of ours, and loads it.
Check checkExisting(sqlite3* db, const fs::path& path, Log& log, StoreEntries& loaded) {
    auto failed = [&](int rc, const char* what) {
        if (isCorruption(rc)) return Check{Verdict::Bad, std::string("it is damaged (") + sqlite3_errmsg(db) + ")"};
        return Check{Verdict::Unavailable, std::string(what) + ": " + sqlite3_errmsg(db)};
    };
    std::int64_t appId = 0;
    if (int rc = queryInt(db, "PRAGMA application_id", &appId); rc != SQLITE_OK) return failed(rc, "cannot read it");
    if (appId != StoreFile::kApplicationId) return {Verdict::Bad, "it is another program's database"};
    std::int64_t version = 0;
    if (int rc = queryInt(db, "PRAGMA user_version", &version); rc != SQLITE_OK) return failed(rc, "cannot read it");
    if (version > StoreFile::kSchemaVersion)
        return {Verdict::Bad, "it was written by a newer version of the game (schema " + std::to_string(version) +
                                  ", this one reads up to " + std::to_string(StoreFile::kSchemaVersion) + ")"};
    std::int64_t tables = 0;
    if (int rc = queryInt(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'progress'", &tables);
        rc != SQLITE_OK)
        return failed(rc, "cannot read it");
    if (version < 1 || tables != 1) return {Verdict::Bad, "it has no progress table"};

    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    std::string result;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        result = text ? text : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) return failed(rc, "cannot check it");
    if (result != "ok") return {Verdict::Bad, "it failed its integrity check (" + result + ")"};

    StoreEntries rows;
    if (rc = loadRows(db, path, log, rows); rc != SQLITE_OK) return failed(rc, "cannot read it");
    loaded = std::move(rows);
    return {};
}

// Turns on the WAL and the sync level; false when the file or its folder cannot be written.
bool configure(sqlite3* db, std::string& why) {
    if (sqlite3_db_readonly(db, "main") == 1) {
        why = "the file is read-only";
        return false;
    }
    sqlite3_stmt* st = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        mode = text ? text : "";
    }
    sqlite3_finalize(st);
    if (mode != "wal") {
        why = std::string("cannot start its write-ahead log (") + sqlite3_errmsg(db) + ")";
        return false;
    }
    if (sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA temp_store = MEMORY;", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

// Makes a new file with our schema; the schema, id and version are one transaction.
bool createFresh(sqlite3* db, std::string& why) {
    if (!configure(db, why)) return false;
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateSchema +
                            " PRAGMA application_id = " + std::to_string(StoreFile::kApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(StoreFile::kSchemaVersion) + "; COMMIT;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

int openDb(const fs::path& path, int flags, Db& db) {
    const int rc = sqlite3_open_v2(path.c_str(), &db.handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (db.handle) {
        sqlite3_busy_timeout(db.handle, kBusyTimeoutMs);
        sqlite3_extended_result_codes(db.handle, 1);
    }
    return rc;
}

void fsyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::unique_ptr<StoreFile> StoreFile::open(const fs::path& path, Log& log, StoreEntries& loaded) {
    const std::string name = path.string();
    auto memoryOnly = [&](const std::string& why) -> std::unique_ptr<StoreFile> {
        log.warning("progress store " + name + " cannot be written (" + why +
                    "); progress of this session is kept in memory only");
        return nullptr;
    };

    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    const std::uintmax_t size = exists ? fs::file_size(path, ec) : 0;
    if (exists && ec) return memoryOnly(ec.message());
    // A file SQLite created but never wrote (killed straight after creating it) holds nothing.
    const bool existing = exists && (size > 0 || nonEmptyFile(sibling(path, "-wal")));

    // Hands an open, configured connection to a StoreFile with its statements and checkpoint thread.
    auto adopt = [&](Db& db) -> std::unique_ptr<StoreFile> {
        auto file = std::unique_ptr<StoreFile>(new StoreFile(db.release(), path));
        if (!file->prepare()) return memoryOnly(file->message());
        file->startCheckpointer();
        return file;
    };

    std::optional<std::string> bad;
    if (existing) bad = headerProblem(path, size);
    if (existing && !bad) {
        // Inspect read-only: a read-write connection could roll back, checkpoint or delete another
        // program's journal, and so change a file that is not ours.
        Check check;
        {
            Db inspect;
            if (int rc = openDb(path, SQLITE_OPEN_READONLY, inspect); rc != SQLITE_OK)
                check = {isCorruption(rc) ? Verdict::Bad : Verdict::Unavailable,
                         std::string("cannot open it (") + sqlite3_errstr(rc) + ")"};
            else
                check = checkExisting(inspect.handle, path, log, loaded);
        }
        if (check.verdict == Verdict::Unavailable) return memoryOnly(check.why);
        if (check.verdict == Verdict::Usable) {
            Db db;
            if (int rc = openDb(path, SQLITE_OPEN_READWRITE, db); rc != SQLITE_OK) return memoryOnly(sqlite3_errstr(rc));
            std::string why;
            if (!configure(db.handle, why)) return memoryOnly(why);
            return adopt(db);
        }
        bad = check.why;
    }

    if (bad) {
        loaded.clear();
        const std::optional<fs::path> aside = moveAside(path);
        if (!aside) {
            log.error("progress store " + name + " is unusable (" + *bad +
                      ") and could not be moved aside; it is left untouched and progress is kept in memory only");
            return nullptr;
        }
        log.error("progress store " + name + " is unusable (" + *bad + "); moved it to " + aside->string() +
                  " and started a fresh store");
    }

    if (!path.parent_path().empty()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) return memoryOnly("cannot create folder " + path.parent_path().string() + ": " + ec.message());
    }
    Db db;
    if (int rc = openDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db); rc != SQLITE_OK)
        return memoryOnly(sqlite3_errstr(rc));
    std::string why;
    if (!createFresh(db.handle, why)) return memoryOnly(why);
    fsyncFolder(path.parent_path());
    return adopt(db);
}

StoreFile::StoreFile(sqlite3* db, fs::path path) : db_(db), path_(std::move(path)) {}

StoreFile::~StoreFile() {
    if (checkpointer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        checkpointer_.join();
    }
    sqlite3_finalize(put_);
    sqlite3_finalize(clear_);
    // Closing the last connection checkpoints the WAL into the main file and removes it.
    sqlite3_close_v2(db_);
}

void StoreFile::startCheckpointer() {
    sqlite3* second = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &second, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(second);
        return;
    }
    sqlite3_busy_timeout(second, kBusyTimeoutMs);
    checkpointer_ = std::thread([this, second] { checkpointLoop(second); });
    // Replaces SQLite's inline auto-checkpoint on this connection.
    sqlite3_wal_hook(db_, &StoreFile::onCommit, this);
}

int StoreFile::onCommit(void* self, sqlite3* db, const char* /*name*/, int walPages) {
    if (walPages >= kInlineCheckpointPages) {
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (walPages >= kCheckpointPages) {
        auto* file = static_cast<StoreFile*>(self);
        {
            std::lock_guard lock(file->mutex_);
            file->checkpointWanted_ = true;
        }
        file->wake_.notify_one();
    }
    return SQLITE_OK;
}

void StoreFile::checkpointLoop(sqlite3* db) {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return checkpointWanted_ || stopping_; });
        if (stopping_) break;
        checkpointWanted_ = false;
        lock.unlock();
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
    sqlite3_close_v2(db);
}

bool StoreFile::prepare() {
    return sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO progress (key, value) VALUES (?1, ?2)", -1,
                              SQLITE_PREPARE_PERSISTENT, &put_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM progress", -1, SQLITE_PREPARE_PERSISTENT, &clear_, nullptr) ==
               SQLITE_OK;
}

bool StoreFile::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool StoreFile::put(std::string_view key, const StoreValue& value) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(put_, 2, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(put_, 2, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(put_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(put_);
    sqlite3_reset(put_);
    sqlite3_clear_bindings(put_);
    return rc == SQLITE_DONE;
}

bool StoreFile::clear() {
    const int rc = sqlite3_step(clear_);
    sqlite3_reset(clear_);
    return rc == SQLITE_DONE;
}

bool StoreFile::replaceAll(const StoreEntries& entries) {
    if (!exec("BEGIN IMMEDIATE")) return false;
    bool ok = clear();
    for (auto it = entries.begin(); ok && it != entries.end(); ++it) ok = put(it->first, it->second);
    if (ok && exec("COMMIT")) return true;
    exec("ROLLBACK");
    return false;
}

bool StoreFile::flush() {
    // TRUNCATE: sync the WAL, copy it into the main file, sync that, and empty the WAL.
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) return false;
    fsyncFolder(path_.parent_path());
    return true;
}

std::string StoreFile::message() const { return sqlite3_errmsg(db_); }

}  // namespace sw
