// StoreBackups: the last three good copies of the progress file, "<name>.backup-1" (newest) to
// "<name>.backup-3". A copy is kept when a file that passed its checks opens, and when the store
// closes in order, each time only if its content differs from the newest copy; so a damaged or
// foreign file can be undone from them.
#pragma once

#include <filesystem>
#include <string>

#include "engine/store/StoreValue.h"

struct sqlite3;

namespace sw {

class Log;

namespace storebackups {

constexpr int kCount = 3;

// The n-th backup of the store file at store, 1 being the newest.
[[nodiscard]] std::filesystem::path path(const std::filesystem::path& store, int n);
// True when at least one backup file exists.
[[nodiscard]] bool any(const std::filesystem::path& store);
// Copies the open, checked store db (holding entries) in as the newest backup, moving the older
// ones down and dropping the oldest; does nothing when entries is empty or the newest copy already
// holds entries.
// Failures are logged; the store works on without a new backup.
void keep(sqlite3* db, const std::filesystem::path& store, const StoreEntries& entries, const std::string& vfs,
          Log& log);
// Reads the newest backup that is a sound progress file into out and names it in from; false when none is.
bool readNewestGood(const std::filesystem::path& store, const std::string& vfs, Log& log, StoreEntries& out,
                    std::filesystem::path& from);

}  // namespace storebackups
}  // namespace sw
