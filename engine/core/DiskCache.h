// DiskCache: byte blobs that are costly to make (synthesised textures), kept between runs in the
// per-user cache folder ($XDG_CACHE_HOME/sitework, else ~/.cache/sitework). Entries belong to the
// build of the program that wrote them (a folder per build, named by the program file's size and
// time), so a rebuilt generator never serves an old picture. Failing to read or write only means
// the blob is made again; nothing here is the player's data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace sw {

class DiskCache {
public:
    // A cache in folder (the build's own sub-folder is made below it); an empty folder caches nothing.
    explicit DiskCache(const std::filesystem::path& folder);

    // $XDG_CACHE_HOME/sitework, else $HOME/.cache/sitework, else empty (no cache).
    [[nodiscard]] static std::filesystem::path defaultFolder();

    // The blob stored under key by this build, or nothing.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(std::string_view key) const;
    // Stores bytes under key (written aside, then renamed into place, so readers never see half a
    // file); on the first write of a build, folders of builds unused for a day are removed.
    void write(std::string_view key, const std::vector<std::uint8_t>& bytes) const;

    [[nodiscard]] const std::filesystem::path& folder() const { return buildFolder_; }

private:
    [[nodiscard]] std::filesystem::path fileFor(std::string_view key) const;
    void pruneOtherBuilds() const;

    std::filesystem::path buildFolder_;
};

}  // namespace sw
