/*
 * Keeps each blob as one file per key, in a folder named after the running program's size and
 * time, so read and write touch only what the same build stored. The constructor settles that
 * folder once; if it stays empty, read finds nothing and write does nothing. Failures are not
 * reported to the caller. A write that finds the folder missing creates it, then clears out old
 * folders of other builds beside it.
 */
#include "engine/core/DiskCache.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

namespace sw {

namespace {

constexpr auto kStaleBuildAge = std::chrono::hours(24);

// Size and modification time of the running program: a new build, a new set of entries.
std::string buildStamp() {
    // An empty result means the program file could not be inspected, and the constructor then
    // leaves the cache off. A size of 5120 and a time count of 77 give "build-5120-77".
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const auto size = std::filesystem::file_size(exe, ec);
    if (ec) return {};
    const auto time = std::filesystem::last_write_time(exe, ec);
    if (ec) return {};
    return "build-" + std::to_string(size) + "-" + std::to_string(time.time_since_epoch().count());
}

// Keys name files: letters, digits, '-', '_' and '.' only.
bool safeKey(std::string_view key) {
    // Refusing a leading dot rules out "." and "..", and '/' is not among the accepted characters,
    // so a key cannot name a file outside the build folder.
    if (key.empty() || key.front() == '.') return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.'))
            return false;
    return true;
}

}  // namespace

DiskCache::DiskCache(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    const std::string stamp = buildStamp();
    if (!stamp.empty()) buildFolder_ = folder / stamp;
}

std::filesystem::path DiskCache::defaultFolder() {
    // An unset, empty or relative value fails the '/' test and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "sitework";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / "sitework";
    return {};
}

std::filesystem::path DiskCache::fileFor(std::string_view key) const {
    return buildFolder_ / (std::string(key) + ".bin");
}

std::optional<std::vector<std::uint8_t>> DiskCache::read(std::string_view key) const {
    if (buildFolder_.empty() || !safeKey(key)) return std::nullopt;
    std::ifstream in(fileFor(key), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

void DiskCache::write(std::string_view key, const std::vector<std::uint8_t>& bytes) const {
    if (buildFolder_.empty() || !safeKey(key)) return;
    std::error_code ec;
    if (!std::filesystem::exists(buildFolder_, ec)) {
        std::filesystem::create_directories(buildFolder_, ec);
        if (ec) return;
        pruneOtherBuilds();
    }
    const std::filesystem::path target = fileFor(key);
    std::filesystem::path aside = target;
    // The process id keeps two running copies of the program from writing to the same side file.
    // Staying in the target's folder keeps the rename within one file system.
    aside += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings out a failed write, such as a full disk, while any older entry
        // under this key is still untouched.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(aside, ec);
            return;
        }
    }
    std::filesystem::rename(aside, target, ec);
    if (ec) std::filesystem::remove(aside, ec);
}

void DiskCache::pruneOtherBuilds() const {
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (std::filesystem::directory_iterator it(buildFolder_.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path p = it->path();
        // The prefix must match the one buildStamp writes; other names in the cache folder are
        // left alone.
        if (p == buildFolder_ || p.filename().string().rfind("build-", 0) != 0) continue;
        std::error_code timeError;
        const auto written = std::filesystem::last_write_time(p, timeError);
        if (!timeError && now - written > kStaleBuildAge) {
            std::error_code removeError;
            std::filesystem::remove_all(p, removeError);
        }
    }
}

}  // namespace sw
