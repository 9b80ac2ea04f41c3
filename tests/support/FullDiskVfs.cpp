/*
 * Wraps SQLite's default VFS in one that reports a full disk when a write would grow a file beyond
 * what the active FullDiskVfs allows. The constructor registers the wrapper, open() pairs each
 * file with a real one, and writeLimited() asks fits() before passing a write on; the other calls
 * go straight through. The wrapper and the active pointer are shared globals, so one instance may
 * live at a time, and its connections should be closed before it is destroyed.
 */
#include "tests/support/FullDiskVfs.h"

#include <sqlite3.h>

#include <cassert>
#include <cstring>

namespace sw::test {

namespace {

// The instance the VFS callbacks serve; set while one is alive.
FullDiskVfs* active = nullptr;
// SQLite keeps a pointer to this while it is registered, so it needs static storage.
sqlite3_vfs vfs{};

struct File {
    sqlite3_file base;           // must come first: SQLite sees a File as an sqlite3_file
    sqlite3_io_methods methods;  // the real file's methods with xWrite replaced
    sqlite3_file* real;          // the default VFS's file, placed right after this struct
};

// pAppData is filled in by the constructor.
sqlite3_vfs* realVfs() { return static_cast<sqlite3_vfs*>(vfs.pAppData); }
sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int writeLimited(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = realOf(f);
    sqlite3_int64 size = 0;
    if (int rc = real->pMethods->xFileSize(real, &size); rc != SQLITE_OK) return rc;
    // Only growth is charged. With a 4096-byte file, rewriting the first 4096 bytes costs nothing
    // and passes even on a full disk, while 4096 bytes at offset 8192 cost 12288 - 4096 = 8192,
    // gap included.
    const sqlite3_int64 end = offset + amount;
    if (end > size && active && !active->fits(static_cast<std::uintmax_t>(end - size))) return SQLITE_FULL;
    return real->pMethods->xWrite(real, data, amount, offset);
}

// The forwarders hand over the real file rather than f, because the real methods expect their own
// structure behind the pointer.
int close(sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); }
int read(sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xRead(realOf(f), d, n, o); }
int truncate(sqlite3_file* f, sqlite3_int64 n) { return realOf(f)->pMethods->xTruncate(realOf(f), n); }
int sync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* n) { return realOf(f)->pMethods->xFileSize(realOf(f), n); }
int lock(sqlite3_file* f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); }
int unlock(sqlite3_file* f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); }
int checkLock(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int control(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int sectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int deviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) { return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags); }
void shmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int shmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
int fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return realOf(f)->pMethods->xFetch(realOf(f), o, n, out); }
int unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return realOf(f)->pMethods->xUnfetch(realOf(f), o, p); }

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    // The space after File exists because the constructor adds the real szOsFile to the size
    // SQLite allocates.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = realVfs()->xOpen(realVfs(), name, file->real, flags, outFlags);
    if (rc != SQLITE_OK || !file->real->pMethods) {
        // A null pMethods keeps SQLite from calling through a method table that was never filled
        // in.
        file->base.pMethods = nullptr;
        return rc;
    }
    const sqlite3_io_methods* r = file->real->pMethods;
    // The real version is kept, and methods newer than it stay null: the shared-memory calls came
    // with version 2, fetch and unfetch with version 3. The table is stored per file since the
    // real one may differ from file to file.
    file->methods = sqlite3_io_methods{r->iVersion, close, read, writeLimited, truncate, sync, fileSize, lock, unlock,
                                       checkLock, control, sectorSize, deviceCharacteristics,
                                       r->iVersion >= 2 ? shmMap : nullptr, r->iVersion >= 2 ? shmLock : nullptr,
                                       r->iVersion >= 2 ? shmBarrier : nullptr, r->iVersion >= 2 ? shmUnmap : nullptr,
                                       r->iVersion >= 3 ? fetch : nullptr, r->iVersion >= 3 ? unfetch : nullptr};
    file->base.pMethods = &file->methods;
    return rc;
}

// These pass the real VFS as the first argument, since it may read its own pAppData, which differs
// from the wrapper's.
int remove(sqlite3_vfs*, const char* name, int syncDir) { return realVfs()->xDelete(realVfs(), name, syncDir); }
int access(sqlite3_vfs*, const char* name, int flags, int* out) { return realVfs()->xAccess(realVfs(), name, flags, out); }
int fullName(sqlite3_vfs*, const char* name, int n, char* out) { return realVfs()->xFullPathname(realVfs(), name, n, out); }
int randomness(sqlite3_vfs*, int n, char* out) { return realVfs()->xRandomness(realVfs(), n, out); }
int sleep(sqlite3_vfs*, int us) { return realVfs()->xSleep(realVfs(), us); }
int currentTime(sqlite3_vfs*, double* out) { return realVfs()->xCurrentTime(realVfs(), out); }
int lastError(sqlite3_vfs*, int n, char* out) { return realVfs()->xGetLastError(realVfs(), n, out); }
int currentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return realVfs()->xCurrentTimeInt64(realVfs(), out); }

}  // namespace

FullDiskVfs::FullDiskVfs(std::filesystem::path folder) : folder_(std::move(folder)) {
    assert(!active && "one FullDiskVfs at a time");
    active = this;
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    vfs = sqlite3_vfs{};
    // xCurrentTimeInt64 belongs to version 2; with 1 SQLite would ignore it.
    vfs.iVersion = 2;
    // Room for both structures in one block: if File took 200 bytes and the real file 120, SQLite
    // would allocate 320.
    vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = kName;
    vfs.pAppData = real;
    vfs.xOpen = open;
    vfs.xDelete = remove;
    vfs.xAccess = access;
    vfs.xFullPathname = fullName;
    vfs.xRandomness = randomness;
    vfs.xSleep = sleep;
    vfs.xCurrentTime = currentTime;
    vfs.xGetLastError = lastError;
    vfs.xCurrentTimeInt64 = currentTimeInt64;
    // The 0 means it is not made the default, so only connections that ask for kName are limited.
    sqlite3_vfs_register(&vfs, 0);
}

FullDiskVfs::~FullDiskVfs() {
    sqlite3_vfs_unregister(&vfs);
    // With no active instance, writeLimited() would let every write through.
    active = nullptr;
}

std::uintmax_t FullDiskVfs::used() const {
    std::uintmax_t total = 0;
    std::error_code ec;
    // Only the folder's top level is summed, journals beside the database included. The error_code
    // forms don't throw: a folder that can't be opened ends the loop at once and gives 0.
    for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    return total;
}

}  // namespace sw::test
