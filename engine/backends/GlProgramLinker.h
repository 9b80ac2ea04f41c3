// GlProgramLinker: compiles and links the renderer's GLSL programs. Where the driver offers program
// binaries, each linked program's binary is kept in the disk cache (DiskCache: a folder per build of
// the program) under a key made of the driver's identity and the program's sources, so a later run
// loads it instead of starting the shader compiler. A cached binary that is damaged or that the
// driver refuses is logged and compiled again, and the new binary replaces it. Needs the GL context
// current.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DiskCache.h"

namespace sw {

class Log;

// A program binary as the driver gave it: its format and bytes.
struct ProgramBinary {
    std::uint32_t format = 0;
    std::vector<std::uint8_t> bytes;
};

// The cache file of a binary: a header (magic, layout version, format, length, checksum) and the bytes.
[[nodiscard]] std::vector<std::uint8_t> packProgramBinary(const ProgramBinary& binary);
// The binary in a cache file, or nothing (and why) when the file is not a whole one written by packProgramBinary.
[[nodiscard]] std::optional<ProgramBinary> unpackProgramBinary(std::span<const std::uint8_t> file, std::string& why);
// The cache key of a program: changes with the driver's identity and with any of its sources.
[[nodiscard]] std::string programCacheKey(std::string_view driver, std::string_view header, std::string_view vertex,
                                          std::string_view fragment);

class GlProgramLinker {
public:
    // Binaries are kept below cacheFolder (empty: none are kept); the driver is the current context's.
    GlProgramLinker(Log& log, const std::filesystem::path& cacheFolder);

    // The program of the two shaders, each compiled with header before its source: from the cache
    // when it holds a usable binary, else compiled and linked; 0 (logged) when they do not compile or link.
    [[nodiscard]] unsigned link(const char* vertex, const char* fragment, const char* header = "");

    // Programs taken from the cache, and compiled from their sources, so far.
    [[nodiscard]] int loaded() const { return loaded_; }
    [[nodiscard]] int compiled() const { return compiled_; }
    // True when the driver offers program binaries, so the cache is used.
    [[nodiscard]] bool caching() const { return caching_; }
    // The cache file that holds (or would hold) the program of these sources.
    [[nodiscard]] std::filesystem::path cacheFile(const char* vertex, const char* fragment, const char* header = "") const;

private:
    unsigned loadCached(const std::string& key);
    unsigned compileAndLink(const char* vertex, const char* fragment, const char* header);
    void store(const std::string& key, unsigned program);

    Log& log_;
    DiskCache cache_;
    std::string driver_;
    std::vector<std::uint32_t> formats_;  // the binary formats the driver takes
    bool caching_ = false;
    int loaded_ = 0;
    int compiled_ = 0;
};

}  // namespace sw
