/*
 * Checks the replay format in both directions: encodeReplay turns a Replay into bytes, and
 * decodeReplay turns bytes back or explains its refusal. sampleReplay builds one recording full of
 * awkward values, and expectSame compares a decoded copy with it. The refusal tests damage that
 * recording's bytes or put a bad event under its header, so the counts and header text they quote
 * follow from sampleReplay and must change with it.
 */
#include "engine/replay/ReplayFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include <unistd.h>

namespace sw {
namespace {

// The result holds 6 frames and 308 events (0 + 7 + 0 + 0 + 300 + 1). The damage cases search the
// encoded header for these counts and for the scene, screen, outcome and Coins entries.
Replay sampleReplay() {
    Replay r;
    ReplayHeader& h = r.header;
    h.gameVersion = "Sitework test";
    h.simulationId = "0123456789abcdef";
    h.scene = "vinc";
    h.level = 2;
    h.screenSize = {1280.0f, 720.0f};
    // One third has no short decimal form, so it survives only if the header text carries enough
    // digits.
    h.clock = ClockState{12.5, 13.25, 777, 0.5f, 0.02f, 1.0f / 3.0f};
    h.fixedAccumulator = 0.0125;
    h.input.heldKeys = {KeyCode::W, KeyCode::LeftShift};
    h.input.axisValues = {0.25f, -1.0f};
    h.input.analogValues = {0.0f, 0.5f};
    h.input.mousePosition = {10.5f, 20.25f};
    h.store = {{"Coins", std::int32_t{40}}, {"Sea", 0.1f}, {"PlayerName", std::string("Ada \"crane\" Ö")}};
    h.outcome = AttemptOutcome::Passed;
    h.gameSeconds = 48.883335882797;
    h.endAfterFrame = true;
    // This digest and the all-ones root below need more bits than a double holds exactly, so
    // passing them through one would round them.
    h.end.digest = 0xfedcba9876543210ull;
    h.end.roots = {{"vinc/Level0", 1}, {"(progress store)", 0xffffffffffffffffull}};
    // One event of each kind, a frame with more events than fit its count byte, frame-time changes.
    const TapeEvent each[] = {
        {TapeEventKind::Key, static_cast<std::int32_t>(KeyCode::Return), {}, 0.0f, true},
        {TapeEventKind::MouseMotion, 0, {-3.5f, 7.0f}, 0.0f, false},
        {TapeEventKind::MouseScroll, 0, {}, -2.0f, false},
        {TapeEventKind::MouseMoveTo, 0, {640.0f, 360.0f}, 0.0f, false},
        {TapeEventKind::Pointer, 7, {100.0f, 50.0f}, 0.0f, true},
        {TapeEventKind::AnalogAxis, 1, {}, -0.75f, false},
        {TapeEventKind::ReleaseAll, 0, {}, 0.0f, false},
    };
    // The frame records the current size of r.events as its first event index, so it must be
    // pushed before its events. The kinds repeat in order: with 7 kinds, a frame's eighth event is
    // a Key again.
    auto frame = [&](float dt, std::size_t events) {
        r.frames.push_back({dt, static_cast<std::uint32_t>(r.events.size()), static_cast<std::uint32_t>(events)});
        for (std::size_t i = 0; i < events; ++i) r.events.push_back(each[i % std::size(each)]);
    };
    frame(1.0f / 60.0f, 0);
    frame(1.0f / 60.0f, std::size(each));
    frame(1.0f / 60.0f, 0);
    frame(1.0f / 30.0f, 0);
    // 300 is above 255, the most one byte can count, and the zero time step differs from both
    // neighbours.
    frame(0.0f, 300);
    frame(1.0f / 30.0f, 1);
    return r;
}

// Compares field by field with exact equality, floats included, so a failure names the field that
// changed. A field added to the header is checked only once it has a line here.
void expectSame(const Replay& a, const Replay& b) {
    const ReplayHeader& x = a.header;
    const ReplayHeader& y = b.header;
    EXPECT_EQ(x.gameVersion, y.gameVersion);
    EXPECT_EQ(x.simulationId, y.simulationId);
    EXPECT_EQ(x.scene, y.scene);
    EXPECT_EQ(x.level, y.level);
    EXPECT_EQ(x.screenSize, y.screenSize);
    EXPECT_EQ(x.clock.time, y.clock.time);
    EXPECT_EQ(x.clock.unscaledTime, y.clock.unscaledTime);
    EXPECT_EQ(x.clock.frameCount, y.clock.frameCount);
    EXPECT_EQ(x.clock.timeScale, y.clock.timeScale);
    EXPECT_EQ(x.clock.fixedDeltaTime, y.clock.fixedDeltaTime);
    EXPECT_EQ(x.clock.maximumDeltaTime, y.clock.maximumDeltaTime);
    EXPECT_EQ(x.fixedAccumulator, y.fixedAccumulator);
    EXPECT_EQ(x.input.heldKeys, y.input.heldKeys);
    EXPECT_EQ(x.input.axisValues, y.input.axisValues);
    EXPECT_EQ(x.input.analogValues, y.input.analogValues);
    EXPECT_EQ(x.input.mousePosition, y.input.mousePosition);
    EXPECT_EQ(x.store, y.store);
    EXPECT_EQ(x.outcome, y.outcome);
    EXPECT_EQ(x.gameSeconds, y.gameSeconds);
    EXPECT_EQ(x.endAfterFrame, y.endAfterFrame);
    EXPECT_EQ(x.end, y.end);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.events, b.events);
}

TEST(ReplayFile, RoundTripsEveryFieldExactly) {
    const Replay original = sampleReplay();
    std::string error;
    const std::optional<Replay> back = decodeReplay(encodeReplay(original), "sample", error);
    ASSERT_TRUE(back) << error;
    expectSame(original, *back);
}

TEST(ReplayFile, AQuietFrameIsOneByte) {
    Replay r = sampleReplay();
    const std::size_t before = encodeReplay(r).size();
    // Repeats the last frame's dt and adds no events; its first event index is simply the end of
    // the list.
    r.frames.push_back({r.frames.back().dt, static_cast<std::uint32_t>(r.events.size()), 0});
    EXPECT_EQ(encodeReplay(r).size(), before + 1);
}

TEST(ReplayFile, WritesAtomicallyAndReadsBack) {
    const auto dir = std::filesystem::temp_directory_path() / ("sw-replay-test-" + std::to_string(::getpid()));
    // Neither folder has been made here, so the write has to create both.
    const auto path = dir / "sub" / "a.swreplay";
    std::string error;
    ASSERT_TRUE(writeReplayFile(path, sampleReplay(), error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));
    const std::optional<Replay> back = readReplayFile(path, error);
    ASSERT_TRUE(back) << error;
    expectSame(sampleReplay(), *back);
    EXPECT_FALSE(readReplayFile(dir / "missing.swreplay", error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
    EXPECT_FALSE(readReplayFile(dir, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// A damaged file is refused with its name and what was wrong, never read past its end.
TEST(ReplayFile, RefusesDamagedFilesSayingWhy) {
    const std::string good = encodeReplay(sampleReplay());
    // Swaps the first occurrence of from in the header and reassembles the bytes. The layout is an
    // 11-byte magic line, a 4-byte length, the JSON header, then the tape, so the header starts at
    // byte 15. With a stale length, an edit that changes the size would not be refused for the
    // edited field.
    auto headerEdited = [&](const std::string& from, const std::string& to) {
        const std::string bytes = encodeReplay(sampleReplay());
        EXPECT_NE(bytes.find(from), std::string::npos) << from;
        // Keep the length field right: rebuild it from the edited header.
        const std::size_t magic = std::strlen("SWREPLAY 1\n");
        std::uint32_t len = 0;
        std::memcpy(&len, bytes.data() + magic, 4);
        std::string header = bytes.substr(magic + 4, len);
        header.replace(header.find(from), from.size(), to);
        const std::uint32_t newLen = static_cast<std::uint32_t>(header.size());
        std::string out = bytes.substr(0, magic);
        out.append(reinterpret_cast<const char*>(&newLen), 4);
        out += header;
        out += bytes.substr(magic + 4 + len);
        return out;
    };
    // The length matches the 200,000 brackets, so decoding gets past it and has to stop on the
    // nesting depth.
    std::string deep = "SWREPLAY 1\n";
    const std::string nested = std::string(100000, '[') + std::string(100000, ']');
    const std::uint32_t nestedLen = static_cast<std::uint32_t>(nested.size());
    deep.append(reinterpret_cast<const char*>(&nestedLen), 4);
    deep += nested;

    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // Cutting at byte 40 leaves 25 header bytes after the 15-byte prefix, fewer than the length
    // field claims. The header edits keep the JSON well formed, so each is refused for its
    // content: 307 events, for instance, is one fewer than the tape's 308.
    const Case cases[] = {
        {"empty", "", "not a Sitework replay"},
        {"other file", "PNG\x89 nothing here", "not a Sitework replay"},
        {"cut in the header", good.substr(0, 40), "length"},
        {"cut in the tape", good.substr(0, good.size() - 3), "frame"},
        {"extra bytes", good + "x", "after the last frame"},
        {"deep header", deep, "nested deeper"},
        {"newer format", headerEdited("\"format\":1", "\"format\":2"), "header.format"},
        {"bad outcome", headerEdited("\"passed\"", "\"won\""), "header.outcome"},
        {"bad screen", headerEdited("\"screen\":[1280.0,720.0]", "\"screen\":[0.0,720.0]"), "header.screen"},
        {"bad store kind", headerEdited("\"Coins\",\"int\",40", "\"Coins\",\"int\",\"40\""), "Coins"},
        {"missing field", headerEdited("\"scene\":\"vinc\",", ""), "header.scene: missing"},
        {"too many frames", headerEdited("\"frames\":6", "\"frames\":600000"), "more frames"},
        {"event count", headerEdited("\"events\":308", "\"events\":307"), "events"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(decodeReplay(c.bytes, "damaged.swreplay", error)) << c.what;
        EXPECT_NE(error.find("damaged.swreplay: "), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ReplayFile, KeepsTheRightStickAxes) {
    Replay r;
    r.header = sampleReplay().header;
    r.events.push_back({TapeEventKind::AnalogAxis, 2, {}, -0.25f, false});  // "Look X"
    r.events.push_back({TapeEventKind::AnalogAxis, 3, {}, 0.5f, false});    // "Look Y"
    r.frames.push_back({1.0f / 60.0f, 0, 2});
    std::string error;
    const auto back = decodeReplay(encodeReplay(r), "stick.swreplay", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->events, r.events);
    // Ties the index 3 used above to its name, so reordering the axis names fails here.
    EXPECT_EQ(Input::kAnalogAxisNames[3], "Look Y");
}

// The bad events go through encodeReplay like good ones, and the refusal is expected from
// decodeReplay.
TEST(ReplayFile, RefusesEventsOutsideTheirRange) {
    struct Case {
        const char* what;
        TapeEvent event;
    };
    // Each event is wrong in one respect: the value 2.0, for example, sits on axis 0, which is a
    // valid index.
    const Case cases[] = {
        {"key code", {TapeEventKind::Key, kKeyCodeCount, {}, 0.0f, true}},
        {"axis index", {TapeEventKind::AnalogAxis, 5, {}, 0.5f, false}},
        {"axis value", {TapeEventKind::AnalogAxis, 0, {}, 2.0f, false}},
        {"not finite", {TapeEventKind::MouseMotion, 0, {std::numeric_limits<float>::infinity(), 0.0f}, 0.0f, false}},
    };
    for (const Case& c : cases) {
        Replay clean;
        clean.header = sampleReplay().header;
        clean.events.push_back(c.event);
        clean.frames.push_back({1.0f / 60.0f, 0, 1});
        std::string error;
        EXPECT_FALSE(decodeReplay(encodeReplay(clean), "bad.swreplay", error)) << c.what;
        // Messages number frames from 1, so the only frame is frame 1.
        EXPECT_NE(error.find("frame 1: "), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace sw
