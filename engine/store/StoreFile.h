// StoreFile: the progress store's SQLite file. Opens or creates it, refuses files that are not a
// sound progress file of this game (moving them aside, never writing into them), and writes each
// value in its own committed transaction.
//
// A new file is built complete under a temporary name and renamed into place, so a kill during the
// first creation leaves either no file or a whole one. Opening a good file keeps a copy of it as the
// newest of three rotating backups (StoreBackups.h). A small reserve file beside the store is given
// up when the disk fills, so the writes of a session still fit.
//
// Durability: WAL journal with synchronous=NORMAL. A commit is appended to the WAL with one
// write() and no fsync, so it survives the process being killed at any moment; flush() runs a
// checkpoint, which syncs the WAL, copies it into the main file and syncs that, so what was
// written before a flush also survives power loss.
//
// Checkpoints sync the disk, which can take milliseconds, so they do not run inside a write on the
// game's thread: once the WAL holds kCheckpointPages pages, a thread of the store with its own
// connection copies it back (SQLite's passive checkpoint runs beside the writer without blocking it).
// Only a burst of thousands of writes without a pause reaches kInlineCheckpointPages.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/store/StoreStatus.h"
#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sw {

class Log;

class StoreFile {
public:
    // The schema this build writes, kept in PRAGMA user_version; a file with a larger one is newer.
    static constexpr int kSchemaVersion = 1;
    // PRAGMA application_id of our files ("SWPS"), which tells them from other programs' databases.
    static constexpr int kApplicationId = 0x53575053;
    // WAL size (pages of 4 KiB) at which the checkpoint thread is woken; SQLite's own default.
    static constexpr int kCheckpointPages = 1000;
    // WAL size at which a write checkpoints inline after all: the thread cannot finish a checkpoint
    // while writes keep arriving faster than it copies, and the WAL must not grow without bound.
    static constexpr int kInlineCheckpointPages = 4 * kCheckpointPages;
    // Size of the reserve file; far more than the writes of many sessions need.
    static constexpr std::uintmax_t kReserveBytes = 256 * 1024;

    struct Opened {
        std::unique_ptr<StoreFile> file;  // nullptr unless the status is Saving
        StoreStatus status;
    };

    // Opens the file at path (creating it and its folder when missing) and reads every entry into
    // loaded. A bad file is moved aside with a timestamp and a fresh one made in its place; a file
    // that can be read but not written gives a ReadOnly status with loaded filled; one that cannot
    // be read an Unreadable status and is never touched. Every such event is logged with the files
    // it concerns. vfs names the SQLite VFS to use (empty: the default one).
    [[nodiscard]] static Opened open(const std::filesystem::path& path, Log& log, StoreEntries& loaded,
                                     const std::string& vfs = {});
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // Writes one value and commits it; false (with message()) when the file cannot be written.
    [[nodiscard]] bool put(std::string_view key, const StoreValue& value);
    // Removes every key and commits.
    [[nodiscard]] bool clear();
    // Replaces the whole content by entries in one transaction (used to catch up after failures).
    [[nodiscard]] bool replaceAll(const StoreEntries& entries);
    // Makes everything committed so far survive power loss (checkpoint with syncs, then a folder sync).
    [[nodiscard]] bool flush();
    // Keeps a copy of the file, which holds entries, as the newest backup (see StoreBackups.h).
    void keepBackup(const StoreEntries& entries, Log& log);
    // Deletes the reserve file to free its space for the store; false when there was none.
    bool releaseReserve();

    // The message of the last failure, and whether that failure was a full disk.
    [[nodiscard]] std::string message() const;
    [[nodiscard]] bool diskFull() const;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // The reserve file beside a store file.
    [[nodiscard]] static std::filesystem::path reservePath(const std::filesystem::path& path);

private:
    StoreFile(sqlite3* db, std::filesystem::path path, std::string vfs);
    [[nodiscard]] bool prepare();
    bool exec(const char* sql);
    // Keeps the code and message of a failed call, which later calls would overwrite.
    void noteFailure();
    // Hands checkpoints to a thread with a second connection; without one SQLite checkpoints inline.
    void startCheckpointer();
    void checkpointLoop(sqlite3* db);
    static int onCommit(void* self, sqlite3* db, const char* name, int walPages);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::filesystem::path path_;
    std::string vfs_;
    std::thread checkpointer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool checkpointWanted_ = false;
    bool stopping_ = false;
    int lastFailure_ = 0;
    std::string lastMessage_;
};

}  // namespace sw
