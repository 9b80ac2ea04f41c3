// Runs under Xvfb (see Suite.cmake): the program binary cache with the real driver.
#include "engine/backends/GlProgramLinker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <epoxy/gl.h>

#include "engine/backends/SdlPlatform.h"
#include "engine/core/Log.h"
#include "tests/engine/store/TempFolder.h"

namespace sw {
namespace {

// uOffset takes part in gl_Position on purpose: a GLSL compiler may drop a uniform that nothing
// uses, and usable() looks this one up by name.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
uniform vec2 uOffset;
void main() { gl_Position = vec4(aPos + uOffset, 0.0, 1.0); }
)";
constexpr const char* kFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.5, 0.0, 1.0); }
)";

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty vector, not
// an error.
std::vector<std::uint8_t> readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating drops the old content, so a shorter file leaves no tail of the former one behind.
void writeAll(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Works on bytes in memory alone, so it needs neither a window nor a driver.
TEST(ProgramBinaryFile, RoundTripsAndRejectsWhatIsNotAWholeFile) {
    const ProgramBinary binary{0x8741, {1, 2, 3, 4, 5, 6, 7}};
    const std::vector<std::uint8_t> file = packProgramBinary(binary);
    std::string why;
    const std::optional<ProgramBinary> back = unpackProgramBinary(file, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->format, binary.format);
    EXPECT_EQ(back->bytes, binary.bytes);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
    };
    // The last four cases start as whole, valid files and are altered below by their index, so
    // this order and those indexes must change together.
    std::vector<Case> cases{{"empty", {}}, {"cut short", {file.begin(), file.end() - 1}}, {"too long", file},
                            {"another magic", file}, {"another layout", file}, {"a changed byte", file}};
    cases[2].file.push_back(0);
    cases[3].file[0] = 'X';
    cases[4].file[4] = 2;
    // One flipped bit leaves the length right, so only a check of the content can notice it.
    cases[5].file.back() ^= 0x40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, or the reason left by the one before would hide a missing one.
        why.clear();
        EXPECT_FALSE(unpackProgramBinary(c.file, why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(ProgramBinaryFile, TheKeyChangesWithTheDriverAndEverySource) {
    const std::string key = programCacheKey("driver 1", "#define A 1\n", "vertex", "fragment");
    EXPECT_EQ(key, programCacheKey("driver 1", "#define A 1\n", "vertex", "fragment"));
    // rfind() from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(key.rfind("program-", 0), 0u);
    // The last variant moves "vertex" from its own argument to the end of the defines. Joined
    // together, the text is the same as for the first key, so the key must also depend on where
    // each part ends.
    for (const std::string& other :
         {programCacheKey("driver 2", "#define A 1\n", "vertex", "fragment"),
          programCacheKey("driver 1", "#define A 0\n", "vertex", "fragment"),
          programCacheKey("driver 1", "#define A 1\n", "vertex2", "fragment"),
          programCacheKey("driver 1", "#define A 1\n", "vertex", "fragment2"),
          programCacheKey("driver 1", "#define A 1\nvertex", "", "fragment")})
        EXPECT_NE(key, other);
}

class ProgramCache : public ::testing::Test {
protected:
    // The window comes first because OpenGL calls need a current context. A driver without program
    // binaries skips the test instead of failing it, as there is then no cache to check.
    void SetUp() override {
        std::string error;
        platform = SdlPlatform::open("Sitework program cache test", 64, 64, false, error);
        ASSERT_TRUE(platform) << error;
        log.setEcho(false);
        GlProgramLinker probe(log, folder.path());
        if (!probe.caching()) GTEST_SKIP() << "the driver offers no program binaries";
    }
    // A program from a fresh linker on the test's cache folder, with the linker's counts.
    struct Linked {
        unsigned program;
        int loaded, compiled;
    };
    // Each call stands for one run of the game: the linker and its counts are new, and only the
    // files in the folder carry over. The callers use the program after this linker is gone.
    Linked linkOnce() {
        GlProgramLinker linker(log, folder.path());
        const unsigned program = linker.link(kVertex, kFragment, "");
        return {program, linker.loaded(), linker.compiled()};
    }
    // Leaves out the third argument where linkOnce() passes an empty string; the tests rely on
    // both leading to the same file.
    std::filesystem::path cacheFile() { return GlProgramLinker(log, folder.path()).cacheFile(kVertex, kFragment); }
    // The link status alone would not show that a loaded program still knows its uniforms;
    // glGetUniformLocation() gives -1 for a name it does not find.
    static bool usable(unsigned program) {
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        return ok && glGetUniformLocation(program, "uOffset") >= 0;
    }

    test::TempFolder folder;
    std::unique_ptr<SdlPlatform> platform;
    Log log;
};

TEST_F(ProgramCache, ALinkedProgramIsKeptAndLoadedByTheNextRun) {
    const Linked first = linkOnce();
    ASSERT_TRUE(usable(first.program));
    EXPECT_EQ(first.compiled, 1);
    EXPECT_TRUE(std::filesystem::exists(cacheFile()));
    const Linked second = linkOnce();
    EXPECT_TRUE(usable(second.program));
    EXPECT_EQ(second.loaded, 1);
    EXPECT_EQ(second.compiled, 0);
    // A cache file that is simply not there yet, as on the first run, is normal and must not be
    // reported.
    EXPECT_TRUE(log.lines().empty());
}

// A damaged file, a binary in a format the driver does not take and one in its format that it
// refuses (as after a driver update) are each reported, compiled again and replaced.
TEST_F(ProgramCache, AnUnusableFileIsLoggedCompiledAgainAndReplaced) {
    ASSERT_TRUE(usable(linkOnce().program));
    std::vector<std::uint8_t> damaged = readAll(cacheFile());
    std::string why;
    const std::optional<ProgramBinary> good = unpackProgramBinary(damaged, why);
    ASSERT_TRUE(good) << why;
    // This one spoils the file itself, so unpacking already turns it down.
    damaged.back() ^= 0xff;
    // The next two are packed anew and so are whole files; only their content is unusable. One
    // carries a format number raised by one, the other the right format and length but the same
    // byte throughout.
    std::vector<std::uint8_t> foreign = packProgramBinary({good->format + 1, good->bytes});
    std::vector<std::uint8_t> refused = packProgramBinary({good->format, std::vector<std::uint8_t>(good->bytes.size(), 0x5a)});
    for (std::vector<std::uint8_t>* bad : {&damaged, &foreign, &refused}) {
        writeAll(cacheFile(), *bad);
        const Linked again = linkOnce();
        EXPECT_TRUE(usable(again.program));
        EXPECT_EQ(again.compiled, 1);
        EXPECT_TRUE(log.contains("cannot be used")) << "the bad file was not reported";
        // Empties the log, so that each bad file has to bring its own report.
        static_cast<void>(log.take());
        EXPECT_EQ(linkOnce().loaded, 1) << "the bad file was not replaced";
    }
}

}  // namespace
}  // namespace sw
