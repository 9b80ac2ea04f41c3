// An SQLite VFS over the default one that simulates a disk of limited size: while a capacity is set,
// a write that would make the regular files of one folder take more bytes than that fails with
// SQLITE_FULL, as on a full disk. Deleting a file in the folder frees its bytes, as on a real disk.
// One instance at a time; it registers itself under kName and unregisters when destroyed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace sw::test {

class FullDiskVfs {
public:
    static constexpr const char* kName = "sitework-full-disk";

    explicit FullDiskVfs(std::filesystem::path folder);
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    // Limits the folder to bytes (nullopt: no limit).
    void setCapacity(std::optional<std::uintmax_t> bytes) { capacity_ = bytes; }
    // Bytes the regular files of the folder take now.
    [[nodiscard]] std::uintmax_t used() const;
    // True when growing a file by bytes still fits.
    [[nodiscard]] bool fits(std::uintmax_t bytes) const { return !capacity_ || used() + bytes <= *capacity_; }

private:
    std::filesystem::path folder_;
    std::optional<std::uintmax_t> capacity_;
};

}  // namespace sw::test
