#include "engine/store/StoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/StoreBackups.h"
#include "engine/store/StoreSqlite.h"

// Sections: Names · File checks, moving aside and creation · Opening · Closing and checkpoints ·
//           Writing.

namespace sw {

namespace fs = std::filesystem;
using storesql::Check;
using storesql::Db;
using storesql::Verdict;

// --- Names ---

const char* storeKindName(const StoreValue& value) {
    switch (value.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "text";
    }
}

const char* storeConditionName(StoreCondition condition) {
    switch (condition) {
        case StoreCondition::Memory: return "memory";
        case StoreCondition::Saving: return "saving";
        case StoreCondition::ReadOnly: return "read-only";
        case StoreCondition::Unreadable: return "unreadable";
        case StoreCondition::NotSaving: return "not saving";
    }
    return "unknown";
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

// --- File checks, moving aside and creation ---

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

void removeWithCompanions(const fs::path& path) {
    std::error_code ec;
    for (std::string_view suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(sibling(path, suffix), ec);
}

const char* vfsName(const std::string& vfs) { return vfs.empty() ? nullptr : vfs.c_str(); }

// What the header says about a file before SQLite is let near it; nullopt when it looks sound.
std::optional<std::string> headerProblem(const fs::path& path, std::uintmax_t size) {
    std::array<unsigned char, kSqliteHeaderBytes> header{};
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;  // unreadable: SQLite will say so, and it is not a bad file
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    // A hot journal beside a file cut short in its creation restores what the file should hold.
    if (got == 0 && nonEmptyFile(sibling(path, "-journal"))) return std::nullopt;
    if (got < kSqliteMagic.size() ||
        std::string_view(reinterpret_cast<const char*>(header.data()), kSqliteMagic.size()) != kSqliteMagic)
        return "it is not an SQLite database";
    if (got < kSqliteHeaderBytes) return "it is truncated (" + std::to_string(size) + " bytes)";
    // A WAL or a hot journal beside the file may still hold pages that belong in it: SQLite sorts that out.
    if (nonEmptyFile(sibling(path, "-wal")) || nonEmptyFile(sibling(path, "-journal"))) return std::nullopt;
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

// Renames the file (and its journal, WAL and shared-memory files, which belong to it) to a free
// "<name>.bad-<UTC time>" name; returns the new name, or nullopt when it could not be moved.
std::optional<fs::path> moveAside(const fs::path& path) {
    const std::string base = path.string() + ".bad-" + utcStamp();
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(sibling(target, "-wal"), ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return std::nullopt;
    for (std::string_view suffix : {"-journal", "-wal", "-shm"}) {
        const fs::path from = sibling(path, suffix);
        if (fs::exists(from, ec)) fs::rename(from, sibling(target, suffix), ec);
    }
    return target;
}

// "file:" URI that opens path read-only without locks or a WAL: for a folder where not even the
// WAL's shared-memory file can be made (read-only mount, full disk).
std::string immutableUri(const fs::path& path) {
    std::string uri = "file:";
    for (char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#') {
            std::array<char, 4> hex{};
            std::snprintf(hex.data(), hex.size(), "%%%02X", static_cast<unsigned char>(c));
            uri += hex.data();
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Opens the file read-only and checks it. Read-only, because a read-write connection could roll
// back, checkpoint or delete another program's journal, and so change a file that is not ours.
Check inspect(const std::string& name, int extraFlags, const fs::path& path, const std::string& vfs, Log& log,
              StoreEntries& loaded) {
    Db db;
    if (int rc = storesql::openDb(name, SQLITE_OPEN_READONLY | extraFlags, vfsName(vfs), db); rc != SQLITE_OK)
        return {storesql::isCorruption(rc) ? Verdict::Bad : Verdict::Unavailable,
                std::string("cannot open it (") + sqlite3_errstr(rc) + ")", rc};
    return storesql::checkExisting(db.handle, path, log, loaded);
}

bool copyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

// A file with a hot rollback journal (a write cut short) cannot be read without rolling the journal
// back, which a read-only connection may not do. Rolls it back on a copy and checks the copy, so
// the file itself is changed only once it is known to be ours.
Check inspectRolledBack(const fs::path& path, const std::string& vfs, Log& log, StoreEntries& loaded) {
    const fs::path copy = sibling(path, ".check");
    removeWithCompanions(copy);
    Check check{Verdict::Unavailable, "cannot copy it to check it", SQLITE_CANTOPEN};
    if (copyFile(path, copy) && copyFile(sibling(path, "-journal"), sibling(copy, "-journal"))) {
        Db db;
        if (int rc = storesql::openDb(copy.string(), SQLITE_OPEN_READWRITE, vfsName(vfs), db); rc != SQLITE_OK)
            check = {Verdict::Unavailable, std::string("cannot open it (") + sqlite3_errstr(rc) + ")", rc};
        else
            check = storesql::checkExisting(db.handle, path, log, loaded);
    }
    removeWithCompanions(copy);
    return check;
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
    // Reading a row once proves the file can be read through this connection too.
    std::int64_t rows = 0;
    if (storesql::queryInt(db, "SELECT count(*) FROM sqlite_master", &rows) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

void fsyncPath(const fs::path& p, int flags) {
    const int fd = ::open(p.empty() ? "." : p.c_str(), flags);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void fsyncFolder(const fs::path& folder) { fsyncPath(folder, O_RDONLY | O_DIRECTORY); }

// Builds a new, complete store file under a temporary name and renames it to path, so that a kill
// at any point leaves either no file at path or a whole one (never a half-made one).
bool createFresh(const fs::path& path, const std::string& vfs, std::string& why) {
    const fs::path temp = sibling(path, ".new");
    removeWithCompanions(temp);
    {
        Db db;
        if (int rc = storesql::openDb(temp.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfsName(vfs), db);
            rc != SQLITE_OK) {
            why = sqlite3_errstr(rc);
            removeWithCompanions(temp);
            return false;
        }
        const std::string sql = std::string("PRAGMA journal_mode = WAL; BEGIN IMMEDIATE; ") + kCreateSchema +
                                " PRAGMA application_id = " + std::to_string(StoreFile::kApplicationId) +
                                "; PRAGMA user_version = " + std::to_string(StoreFile::kSchemaVersion) + "; COMMIT;";
        if (sqlite3_exec(db.handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_wal_checkpoint_v2(db.handle, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
            why = sqlite3_errmsg(db.handle);
    }
    if (!why.empty()) {
        removeWithCompanions(temp);
        return false;
    }
    fsyncPath(temp, O_RDONLY);
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        why = "cannot move the new file into place: " + ec.message();
        removeWithCompanions(temp);
        return false;
    }
    // Companions of an empty file replaced here belong to nothing now.
    for (std::string_view suffix : {"-journal", "-wal", "-shm"}) fs::remove(sibling(path, suffix), ec);
    fsyncFolder(path.parent_path());
    return true;
}

// Keeps kReserveBytes of disk for the store in a file of their own, when the disk has room.
void makeReserve(const fs::path& store) {
    const fs::path reserve = StoreFile::reservePath(store);
    std::error_code ec;
    if (fs::exists(reserve, ec)) return;
    const fs::path temp = sibling(reserve, ".new");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string zeros(StoreFile::kReserveBytes, '\0');
        out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
        if (!out.flush()) {
            out.close();
            fs::remove(temp, ec);
            return;
        }
    }
    fsyncPath(temp, O_RDONLY);
    fs::rename(temp, reserve, ec);
    if (ec) fs::remove(temp, ec);
}

}  // namespace

fs::path StoreFile::reservePath(const fs::path& path) { return sibling(path, ".reserve"); }

// --- Opening ---

StoreFile::Opened StoreFile::open(const fs::path& path, Log& log, StoreEntries& loaded, const std::string& vfs) {
    const std::string name = path.string();
    Opened result;
    StoreStatus& status = result.status;
    auto readOnly = [&](const std::string& why) -> Opened {
        log.warning("progress store " + name + " cannot be written (" + why +
                    "); progress of this session is kept in memory only");
        status.condition = StoreCondition::ReadOnly;
        status.reason = why;
        return std::move(result);
    };
    auto unreadable = [&](const std::string& why) -> Opened {
        loaded.clear();
        log.error("progress store " + name + " cannot be read (" + why +
                  "); it is left untouched, and progress of this session is kept in memory only");
        status.condition = StoreCondition::Unreadable;
        status.reason = why;
        return std::move(result);
    };
    // Hands an open, configured connection to a StoreFile with its statements and checkpoint thread.
    auto adopt = [&](Db& db) -> Opened {
        auto file = std::unique_ptr<StoreFile>(new StoreFile(db.release(), path, vfs));
        if (!file->prepare()) return readOnly(file->message());
        file->startCheckpointer();
        makeReserve(path);
        result.file = std::move(file);
        status.condition = StoreCondition::Saving;
        return std::move(result);
    };

    std::error_code ec;
    // Leftovers of a creation or a check cut short; the file itself never depends on them.
    removeWithCompanions(sibling(path, ".new"));
    removeWithCompanions(sibling(path, ".check"));
    const fs::file_status kind = fs::status(path, ec);
    const bool exists = fs::exists(kind);
    if (ec && exists) return unreadable(ec.message());
    if (exists && !fs::is_regular_file(kind)) return unreadable("it is not a regular file");
    const std::uintmax_t size = exists ? fs::file_size(path, ec) : 0;
    if (exists && ec) return unreadable(ec.message());
    const bool hotJournal = nonEmptyFile(sibling(path, "-journal"));
    const bool existing = exists && (size > 0 || nonEmptyFile(sibling(path, "-wal")) || hotJournal);

    std::optional<std::string> bad;
    if (existing) bad = headerProblem(path, size);
    if (existing && !bad) {
        Check check = inspect(name, 0, path, vfs, log, loaded);
        const int primary = check.rc & 0xff;
        const bool busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        if (check.verdict == Verdict::Unavailable && hotJournal && !busy) {
            check = inspectRolledBack(path, vfs, log, loaded);
        } else if (check.verdict == Verdict::Unavailable && !busy) {
            // The WAL's shared memory cannot be made (read-only folder, full disk): read the file as it is.
            Check plain = inspect(immutableUri(path), SQLITE_OPEN_URI, path, vfs, log, loaded);
            if (plain.verdict == Verdict::Usable || plain.verdict == Verdict::Newer)
                return readOnly(check.why + (nonEmptyFile(sibling(path, "-wal"))
                                                 ? "; its latest changes, still in its write-ahead log, cannot be read"
                                                 : ""));
        }
        switch (check.verdict) {
            case Verdict::Unavailable: return unreadable(check.why);
            case Verdict::Newer: return readOnly(check.why);
            case Verdict::Bad: bad = check.why; break;
            case Verdict::Empty: loaded.clear(); break;
            case Verdict::Usable: {
                Db db;
                if (int rc = storesql::openDb(name, SQLITE_OPEN_READWRITE, vfsName(vfs), db); rc != SQLITE_OK)
                    return readOnly(sqlite3_errstr(rc));
                std::string why;
                if (!configure(db.handle, why)) return readOnly(why);
                if (hotJournal) {
                    // The journal was rolled back on this connection: read what it restored.
                    StoreEntries rows;
                    if (storesql::checkExisting(db.handle, path, log, rows).verdict != Verdict::Usable)
                        return unreadable("it changed while it was being opened");
                    loaded = std::move(rows);
                }
                storebackups::keep(db.handle, path, loaded, vfs, log);
                return adopt(db);
            }
        }
    }

    if (bad) {
        loaded.clear();
        const std::optional<fs::path> aside = moveAside(path);
        if (!aside)
            return unreadable("it is unusable (" + *bad + ") and could not be moved aside");
        log.error("progress store " + name + " is unusable (" + *bad + "); moved it to " + aside->string() +
                  " and started a fresh store");
        status.movedTo = *aside;
        status.movedReason = *bad;
    }

    if (!path.parent_path().empty()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) return readOnly("cannot create folder " + path.parent_path().string() + ": " + ec.message());
    }
    std::string why;
    if (!createFresh(path, vfs, why)) return readOnly(why);
    Db db;
    if (int rc = storesql::openDb(name, SQLITE_OPEN_READWRITE, vfsName(vfs), db); rc != SQLITE_OK)
        return readOnly(sqlite3_errstr(rc));
    if (!configure(db.handle, why)) return readOnly(why);
    return adopt(db);
}

StoreFile::StoreFile(sqlite3* db, fs::path path, std::string vfs)
    : db_(db), path_(std::move(path)), vfs_(std::move(vfs)) {}

void StoreFile::keepBackup(const StoreEntries& entries, Log& log) { storebackups::keep(db_, path_, entries, vfs_, log); }

// --- Closing and checkpoints ---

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
    if (sqlite3_open_v2(path_.c_str(), &second, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, vfsName(vfs_)) !=
        SQLITE_OK) {
        sqlite3_close_v2(second);
        return;
    }
    sqlite3_busy_timeout(second, storesql::kBusyTimeoutMs);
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

// --- Writing ---

bool StoreFile::prepare() {
    return sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO progress (key, value) VALUES (?1, ?2)", -1,
                              SQLITE_PREPARE_PERSISTENT, &put_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM progress", -1, SQLITE_PREPARE_PERSISTENT, &clear_, nullptr) ==
               SQLITE_OK;
}

bool StoreFile::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    noteFailure();
    return false;
}

void StoreFile::noteFailure() {
    lastFailure_ = sqlite3_extended_errcode(db_);
    lastMessage_ = sqlite3_errmsg(db_);
}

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
    if (rc != SQLITE_DONE) noteFailure();
    sqlite3_reset(put_);
    sqlite3_clear_bindings(put_);
    return rc == SQLITE_DONE;
}

bool StoreFile::clear() {
    const int rc = sqlite3_step(clear_);
    if (rc != SQLITE_DONE) noteFailure();
    sqlite3_reset(clear_);
    return rc == SQLITE_DONE;
}

bool StoreFile::replaceAll(const StoreEntries& entries) {
    if (!exec("BEGIN IMMEDIATE")) return false;
    bool ok = clear();
    for (auto it = entries.begin(); ok && it != entries.end(); ++it) ok = put(it->first, it->second);
    if (ok && exec("COMMIT")) return true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool StoreFile::flush() {
    // TRUNCATE: sync the WAL, copy it into the main file, sync that, and empty the WAL.
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        noteFailure();
        return false;
    }
    fsyncFolder(path_.parent_path());
    return true;
}

bool StoreFile::releaseReserve() {
    std::error_code ec;
    return fs::remove(reservePath(path_), ec);
}

std::string StoreFile::message() const { return lastMessage_.empty() ? sqlite3_errmsg(db_) : lastMessage_; }

bool StoreFile::diskFull() const { return (lastFailure_ & 0xff) == SQLITE_FULL; }

}  // namespace sw
