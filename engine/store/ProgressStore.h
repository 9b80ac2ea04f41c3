// ProgressStore: the game's persistent key-value store, registered on the world so components reach
// it with world().service<ProgressStore>(). Reads come from an in-memory copy of every key; each
// write updates the copy and is committed to the file before it returns (see StoreFile.h for what
// that survives). When the file cannot be written the store says so once, carries on in memory and
// tries to catch the file up on every later write; status() and playerNotice() tell the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FramePhase.h"
#include "engine/store/StoreStatus.h"
#include "engine/store/StoreValue.h"

namespace sw {

class Log;
class StoreFile;

class ProgressStore : public WorldService {
public:
    // A store that lives in memory only and forgets everything when destroyed (tests, scenarios).
    explicit ProgressStore(Log& log);
    // Opens or creates the store file at path; bad and unwritable files are handled as StoreFile::open
    // does. vfs names the SQLite VFS (empty: the default; tests pass one that simulates faults).
    ProgressStore(const std::filesystem::path& path, Log& log, const std::string& vfs = {});
    ~ProgressStore() override;
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // $XDG_DATA_HOME/APP/progress.db, or ~/.local/share/APP/progress.db without it, for the program named app.
    [[nodiscard]] static std::filesystem::path defaultPath(std::string_view app);

    // The integer under key, or defaultValue when the key is absent or holds another kind.
    [[nodiscard]] std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // Stores an integer under key, replacing whatever it held.
    void setInt(std::string_view key, std::int32_t value);
    // The float under key, or defaultValue when the key is absent or holds another kind.
    [[nodiscard]] float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    // Stores a float under key, replacing whatever it held.
    void setFloat(std::string_view key, float value);
    // The text under key, or defaultValue when the key is absent or holds another kind.
    [[nodiscard]] std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    // Stores a text under key, replacing whatever it held.
    void setString(std::string_view key, std::string_view value);
    // True when key holds a value of any kind.
    [[nodiscard]] bool hasKey(std::string_view key) const;
    // The value under key of whatever kind, or nullptr.
    [[nodiscard]] const StoreValue* find(std::string_view key) const;
    // Removes every key; afterwards every read gives its default.
    void deleteAll();
    // Makes every write so far survive power loss too; call where the game must not lose a write
    // (the no-adverts purchase) and when the application goes to the background.
    void save();

    // Every key with its value, ordered by key.
    [[nodiscard]] const StoreEntries& entries() const { return entries_; }
    // True while writes reach the file; false for a memory store or after the file failed.
    [[nodiscard]] bool persistent() const { return status_.condition == StoreCondition::Saving; }
    // What the store could do with its file, and what happened to a file it could not use.
    [[nodiscard]] const StoreStatus& status() const { return status_; }
    // What the player should be told about the saved progress, in a sentence or two; empty when all
    // is well or when the player has seen this very notice (acknowledgeNotice).
    [[nodiscard]] std::string playerNotice() const;
    // The player has read the current notice: playerNotice() stays empty until it would say something else.
    void acknowledgeNotice();
    // True when a backup copy exists and the store has a file it can write: restoreLastGood() may help.
    [[nodiscard]] bool canRestore() const;
    // Replaces every key by the newest good backup copy and saves it; false (logged) when there is none
    // or it cannot be saved.
    bool restoreLastGood();
    // The file behind the store; empty for a memory store.
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    void write(std::string_view key, StoreValue value);
    // After a failed write: frees the reserve on a full disk and catches the file up, else warns once.
    void fileFailed();
    // The notice before acknowledgement.
    [[nodiscard]] std::string fullNotice() const;
    // Writes every key to a file that failed before; true when the file holds them all again.
    bool catchUp();

    Log* log_;
    std::filesystem::path path_;
    std::string vfs_;
    std::unique_ptr<StoreFile> file_;
    StoreEntries entries_;
    StoreStatus status_;
    std::string acknowledged_;
};

}  // namespace sw
