// StoreStatus: what the progress store could do with its file at opening and since, so the game can
// tell the player (not only the log) when progress is not being saved or was moved aside.
#pragma once

#include <filesystem>
#include <string>

namespace sw {

enum class StoreCondition {
    Memory,      // a store that was never meant to reach a file (tests, scenario runs)
    Saving,      // every write is committed to the file
    ReadOnly,    // the file was read, but this session's changes cannot be written to it
    Unreadable,  // the file exists but could not be read; it is left untouched and never written
    NotSaving,   // writes to the file failed (say a full disk); kept in memory and retried on each write
};

struct StoreStatus {
    StoreCondition condition = StoreCondition::Memory;
    std::string reason;              // why the condition is not Saving, for messages
    std::filesystem::path movedTo;   // where an unusable file was moved at opening, when one was
    std::string movedReason;         // what was wrong with it
    std::filesystem::path restoredFrom;  // the backup restored in this session, when one was
};

// "saving", "read-only", ..., for listings and log lines.
[[nodiscard]] const char* storeConditionName(StoreCondition condition);

}  // namespace sw
