/*
 * Turns shader sources into a linked program, by way of the disk cache when caching_ is set. link
 * hashes driver and sources into a key, tries loadCached, and falls back to compileAndLink
 * followed by store under the same key. The pack and unpack functions define the file format and
 * need no GL, while the class reads the driver's identity and formats once, in its constructor.
 * Each failure on the cached path ends in a 0 that leads to compiling, so the cache can cost time
 * but not a program.
 */
#include "engine/backends/GlProgramLinker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace sw {

namespace {

constexpr char kMagic[4] = {'S', 'W', 'P', 'B'};
// Raise this whenever the header or its meaning changes: files with another number are then
// refused and their programs compiled again.
constexpr std::uint32_t kLayoutVersion = 1;
// Byte offsets that follow: magic 0, layout 4, format 8, length 12, checksum 16, and the binary
// itself from 24.
constexpr std::size_t kHeaderBytes = 4 + 4 + 4 + 4 + 8;  // magic, layout, format, length, checksum
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
constexpr std::size_t kInfoLogBytes = 2048;

// FNV-1a: xor the byte in, then multiply, wrapping at 64 bits. Passing an earlier result as hash
// continues it over further bytes.
std::uint64_t fnv1a(std::span<const std::uint8_t> bytes, std::uint64_t hash = kFnvOffset) {
    for (std::uint8_t b : bytes) hash = (hash ^ b) * kFnvPrime;
    return hash;
}

std::uint64_t fnv1a(std::string_view text, std::uint64_t hash) {
    return fnv1a(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), hash);
}

// Lowest byte first whatever the machine's own order: 0x0102 in 4 bytes becomes 02 01 00 00.
void putLittle(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Does no bounds check; the caller must know that at + bytes lies within in.
std::uint64_t getLittle(std::span<const std::uint8_t> in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    return value;
}

// glGetString may return null, from which a std::string must not be built.
std::string glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// GL joins the two strings in order, so header can carry the #version line, which has to come
// before other code. With an empty header the source must bring its own.
unsigned compileShader(GLenum type, const char* source, Log& log, const char* header) {
    const GLuint s = glCreateShader(type);
    const char* parts[2] = {header, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[kInfoLogBytes];
        glGetShaderInfoLog(s, sizeof text, nullptr, text);
        log.error(std::string("renderer: a shader does not compile: ") + text);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool linked(GLuint program) {
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok != 0;
}

}  // namespace

std::vector<std::uint8_t> packProgramBinary(const ProgramBinary& binary) {
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    out.reserve(kHeaderBytes + binary.bytes.size());
    putLittle(out, kLayoutVersion, 4);
    putLittle(out, binary.format, 4);
    putLittle(out, binary.bytes.size(), 4);
    putLittle(out, fnv1a(binary.bytes), 8);
    out.insert(out.end(), binary.bytes.begin(), binary.bytes.end());
    return out;
}

// The order of the checks matters: the size test comes first so that the fixed offsets read
// afterwards lie inside the file. The checksum covers the binary only, not the header fields.
std::optional<ProgramBinary> unpackProgramBinary(std::span<const std::uint8_t> file, std::string& why) {
    if (file.size() < kHeaderBytes || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
        return (why = "not a program binary file"), std::nullopt;
    if (getLittle(file, 4, 4) != kLayoutVersion) return (why = "written in another layout"), std::nullopt;
    const std::uint64_t length = getLittle(file, 12, 4);
    // Cannot wrap below zero, as the size was checked above. A file of 124 bytes must state a
    // length of 100.
    if (file.size() - kHeaderBytes != length) return (why = "cut short or too long"), std::nullopt;
    const std::span<const std::uint8_t> bytes = file.subspan(kHeaderBytes);
    if (fnv1a(bytes) != getLittle(file, 16, 8)) return (why = "its bytes do not match their checksum"), std::nullopt;
    return ProgramBinary{static_cast<std::uint32_t>(getLittle(file, 8, 4)), {bytes.begin(), bytes.end()}};
}

std::string programCacheKey(std::string_view driver, std::string_view header, std::string_view vertex,
                            std::string_view fragment) {
    std::uint64_t hash = kFnvOffset;
    // Each part is followed by a zero byte, so moving text from one part to the next changes the key.
    for (std::string_view part : {driver, header, vertex, fragment}) hash = fnv1a(std::string_view("\0", 1), fnv1a(part, hash));
    // 64 bits make 16 hex digits, plus the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("program-") + hex;
}

GlProgramLinker::GlProgramLinker(Log& log, const std::filesystem::path& cacheFolder)
    : log_(log), cache_(cacheFolder) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats > 0) {
        std::vector<GLint> list(static_cast<std::size_t>(formats));
        glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, list.data());
        for (GLint f : list) formats_.push_back(static_cast<std::uint32_t>(f));
    }
    // Needs both a driver with at least one binary format and a folder to write to.
    caching_ = !formats_.empty() && !cache_.folder().empty();
    // The version string is part of the key, so a driver that reports a new version gets new
    // entries instead of old binaries.
    driver_ = glString(GL_VENDOR) + "\n" + glString(GL_RENDERER) + "\n" + glString(GL_VERSION);
}

// A failed program is not stored, so asking for it again compiles it again. The key stays empty,
// and unused, without caching.
unsigned GlProgramLinker::link(const char* vertex, const char* fragment, const char* header) {
    const std::string key = caching_ ? programCacheKey(driver_, header, vertex, fragment) : std::string();
    if (caching_)
        if (const unsigned program = loadCached(key)) return program;
    const unsigned program = compileAndLink(vertex, fragment, header);
    if (program && caching_) store(key, program);
    return program;
}

std::filesystem::path GlProgramLinker::cacheFile(const char* vertex, const char* fragment, const char* header) const {
    return cache_.folder() / (programCacheKey(driver_, header, vertex, fragment) + ".bin");
}

unsigned GlProgramLinker::loadCached(const std::string& key) {
    const std::optional<std::vector<std::uint8_t>> file = cache_.read(key);
    if (!file) return 0;  // not cached yet
    std::string why;
    std::optional<ProgramBinary> binary = unpackProgramBinary(*file, why);
    GLuint program = 0;
    // Checked before the driver sees the binary, since glProgramBinary raises a GL error for a
    // format it does not know.
    if (binary && std::find(formats_.begin(), formats_.end(), binary->format) == formats_.end()) {
        binary.reset();
        why = "its format is not one this driver takes";
    }
    if (binary) {
        program = glCreateProgram();
        glProgramBinary(program, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
        // The link status also reports whether glProgramBinary accepted the bytes; a refusal
        // leaves an unusable program to delete.
        if (!linked(program)) {
            glDeleteProgram(program);
            program = 0;
            why = "the driver does not take it";
        }
    }
    if (!program) {
        log_.warning("renderer: the cached program " + (cache_.folder() / key).string() + " cannot be used (" + why +
                     "); compiling it again");
        return 0;
    }
    ++loaded_;
    return program;
}

unsigned GlProgramLinker::compileAndLink(const char* vertex, const char* fragment, const char* header) {
    // Counts attempts, including those that fail below.
    ++compiled_;
    const unsigned vs = compileShader(GL_VERTEX_SHADER, vertex, log_, header);
    // Compiled even when the vertex shader failed, so the errors of both reach the log in one run.
    const unsigned fs = compileShader(GL_FRAGMENT_SHADER, fragment, log_, header);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    // Takes effect at the next link, so it has to be set before glLinkProgram.
    if (caching_) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked here; GL frees it when the program that holds it goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!linked(p)) {
        char text[kInfoLogBytes];
        glGetProgramInfoLog(p, sizeof text, nullptr, text);
        log_.error(std::string("renderer: shaders do not link: ") + text);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void GlProgramLinker::store(const std::string& key, unsigned program) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // A length of 0 means the driver has no binary to give; the program still works, it is just
    // not cached.
    if (length <= 0) return;
    ProgramBinary binary;
    binary.bytes.resize(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
    if (written <= 0) return;
    // The driver may write less than it announced; the surplus zeros must not enter the file's
    // length and checksum.
    binary.bytes.resize(static_cast<std::size_t>(written));
    binary.format = format;
    cache_.write(key, packProgramBinary(binary));
}

}  // namespace sw
