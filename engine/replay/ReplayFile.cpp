/*
 * Converts a Replay to bytes and back, and carries those bytes to and from disk. The layout is a
 * magic line, a four-byte header length, the JSON header, then the binary tape, in which each
 * frame is followed directly by its events. Writing takes the Replay as it is; reading checks
 * lengths, kinds and ranges as it goes and stops at the first problem with a message that names
 * the file and the place. Writer and reader are matching pairs (headerToJson with HeaderReader,
 * encodeEvent with decodeEvent, encodeReplay with decodeReplay), so a change to one side needs the
 * same change on the other.
 */
#include "engine/replay/ReplayFile.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

// Sections: Little-endian byte writing and reading · The JSON header · The tape.

namespace sw {

namespace {

using Json = nlohmann::json;

// Eleven bytes with the newline, so the header's length sits at offset 11 and the JSON starts at
// 15.
constexpr std::string_view kMagic = "SWREPLAY 1\n";
// Compared for equality when reading, so raising it makes files written with the old number
// unreadable.
constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxHeaderBytes = 16u * 1024u * 1024u;
// The header written here nests four containers at its deepest: the header object, end, roots and
// one root's pair.
constexpr int kMaxHeaderDepth = 8;
// Limits both the clock's maximumDeltaTime and the time of each frame on the tape.
constexpr float kMaxFrameSeconds = 10.0f;
// A frame byte holds the event count in its upper seven bits; this value says a count follows.
constexpr std::uint32_t kInlineCountLimit = 127;

// ---- Little-endian byte writing and reading -------------------------------------------------

void putU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }
// Lowest byte first whatever the machine's own order: 0x12345678 is written as 78 56 34 12.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) putU8(out, static_cast<std::uint8_t>(v >> (8 * i)));
}
void putF32(std::string& out, float v) { putU32(out, std::bit_cast<std::uint32_t>(v)); }
// Seven bits per byte, lowest group first; a set top bit says another byte follows. 300 leaves 44
// in the low group, written as AC, then 2, written as 02.
void putVarint(std::string& out, std::uint32_t v) {
    while (v >= 0x80) {
        putU8(out, static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    putU8(out, static_cast<std::uint8_t>(v));
}

// A cursor that checks the end before each byte. It keeps a reference, so the string must outlive
// it. A failed read of several bytes leaves the cursor and the output partly advanced, so callers
// must give up at the first false.
class Reader {
public:
    Reader(const std::string& bytes, std::size_t at) : bytes_(bytes), at_(at) {}
    bool u8(std::uint8_t& v) {
        if (at_ >= bytes_.size()) return false;
        v = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    bool u32(std::uint32_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = 0;
            if (!u8(b)) return false;
            v |= static_cast<std::uint32_t>(b) << (8 * i);
        }
        return true;
    }
    // False means either that the bytes ran out or that they spell an infinity or NaN; the caller
    // can't tell which.
    bool f32(float& v) {
        std::uint32_t bits = 0;
        if (!u32(bits)) return false;
        v = std::bit_cast<float>(bits);
        return std::isfinite(v);
    }
    // Five groups of seven bits are enough for 32 bits; a fifth byte that still announces another
    // one is refused.
    bool varint(std::uint32_t& v) {
        v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            std::uint8_t b = 0;
            if (!u8(b)) return false;
            v |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    // Needs at_ to be no further than the end, or the subtraction wraps. Reading keeps to that,
    // but the constructor takes its position unchecked, so the caller must check it first.
    [[nodiscard]] std::size_t remaining() const { return bytes_.size() - at_; }

private:
    const std::string& bytes_;
    std::size_t at_;
};

// ---- The JSON header -------------------------------------------------------------------------

std::string hex64(std::uint64_t v) {
    // Sixteen digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Accepts exactly 16 lower-case digits, as hex64 writes them; capitals are refused. Each digit
// shifts the earlier ones up by four bits, so a text ending in "1f" after zeros gives 1, then 1 *
// 16 + 15 = 31.
bool parseHex64(const Json& j, std::uint64_t& out) {
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s.size() != 16) return false;
    out = 0;
    for (char c : s) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        if (d < 0) return false;
        out = out << 4 | static_cast<std::uint64_t>(d);
    }
    return true;
}

// The kind is stored beside the value because a JSON number alone would not say whether 3 was an
// int or a float. Widening a float to double is exact, so readStore gets the same float back.
Json storeToJson(const StoreEntries& store) {
    Json list = Json::array();
    for (const auto& [key, value] : store) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            list.push_back({key, "int", *i});
        else if (const auto* f = std::get_if<float>(&value))
            list.push_back({key, "float", static_cast<double>(*f)});
        else
            list.push_back({key, "text", std::get<std::string>(value)});
    }
    return list;
}

// The frame and event counts come from the tape, not from the header struct; decodeReplay needs
// them to know where the frames stop and to notice a tape that was cut.
Json headerToJson(const ReplayHeader& h, std::size_t frames, std::size_t events) {
    Json held = Json::array();
    for (KeyCode k : h.input.heldKeys) held.push_back(static_cast<int>(k));
    Json roots = Json::array();
    for (const auto& [name, digest] : h.end.roots) roots.push_back({name, hex64(digest)});
    // Nested braces turn into JSON objects when each element is a pair starting with a text, and
    // into arrays otherwise, so "clock" becomes an object and "screen" a list of two numbers.
    return Json{
        {"format", kFormatVersion},
        {"gameVersion", h.gameVersion},
        {"simulationId", h.simulationId},
        {"scene", h.scene},
        {"level", h.level},
        {"screen", {h.screenSize.x, h.screenSize.y}},
        {"clock",
         {{"time", h.clock.time},
          {"unscaledTime", h.clock.unscaledTime},
          {"frameCount", h.clock.frameCount},
          {"timeScale", h.clock.timeScale},
          {"fixedDeltaTime", h.clock.fixedDeltaTime},
          {"maximumDeltaTime", h.clock.maximumDeltaTime}}},
        {"fixedAccumulator", h.fixedAccumulator},
        {"input",
         {{"held", held},
          {"axes", {h.input.axisValues[0], h.input.axisValues[1]}},
          {"analog", {h.input.analogValues[0], h.input.analogValues[1]}},
          {"mouse", {h.input.mousePosition.x, h.input.mousePosition.y}}}},
        {"store", storeToJson(h.store)},
        {"outcome", outcomeName(h.outcome)},
        {"gameSeconds", h.gameSeconds},
        {"endAfterFrame", h.endAfterFrame},
        {"frames", frames},
        {"events", events},
        {"end", {{"digest", hex64(h.end.digest)}, {"roots", roots}}},
    };
}

// Reads the header's fields, naming the first one that is missing or of the wrong kind.
class HeaderReader {
public:
    // Keeps a reference: the parsed JSON must outlive the reader.
    explicit HeaderReader(const Json& j) : j_(j) {}

    // Fills h as it goes, so after a false return h is partly written and must be thrown away;
    // error() then holds the reason.
    bool read(ReplayHeader& h, std::uint32_t& frames, std::uint32_t& events) {
        if (!j_.is_object()) return fail("header", "expected an object");
        // Checked before the other fields, so a file of another version is reported as that rather
        // than as one with a missing field.
        std::int64_t format = 0;
        if (!integer(j_, "format", format)) return false;
        if (format != kFormatVersion)
            return fail("format", "version " + std::to_string(format) + " is not one this build reads (" +
                                      std::to_string(kFormatVersion) + ")");
        if (!text(j_, "gameVersion", h.gameVersion) || !text(j_, "simulationId", h.simulationId) ||
            !text(j_, "scene", h.scene))
            return false;
        std::int64_t level = 0;
        if (!integer(j_, "level", level)) return false;
        if (level < -1 || level > 100000) return fail("level", "out of range");
        h.level = static_cast<std::int32_t>(level);
        if (!vec2(j_, "screen", h.screenSize)) return false;
        if (!(h.screenSize.x >= 1.0f && h.screenSize.y >= 1.0f && h.screenSize.x <= 16384.0f &&
              h.screenSize.y <= 16384.0f))
            return fail("screen", "expected a size from 1 to 16384 pixels");
        if (!readClock(h.clock)) return false;
        // fail replaces the message that number() left, so a missing field also reads "expected a
        // number of at least 0" here.
        if (!number(j_, "fixedAccumulator", h.fixedAccumulator) || h.fixedAccumulator < 0.0)
            return fail("fixedAccumulator", "expected a number of at least 0");
        if (!readInput(h.input) || !readStore(h.store)) return false;
        std::string outcome;
        if (!text(j_, "outcome", outcome)) return false;
        if (outcome == "passed")
            h.outcome = AttemptOutcome::Passed;
        else if (outcome == "failed")
            h.outcome = AttemptOutcome::Failed;
        else if (outcome == "left")
            h.outcome = AttemptOutcome::Left;
        else
            return fail("outcome", "expected passed, failed or left");
        if (!number(j_, "gameSeconds", h.gameSeconds) || h.gameSeconds < 0.0)
            return fail("gameSeconds", "expected a number of at least 0");
        const Json* after = member(j_, "endAfterFrame", "endAfterFrame");
        if (!after) return false;
        if (!after->is_boolean()) return fail("endAfterFrame", "expected true or false");
        h.endAfterFrame = after->get<bool>();
        std::int64_t f = 0, e = 0;
        if (!integer(j_, "frames", f) || !integer(j_, "events", e)) return false;
        // A frame and an event each take at least one byte on the tape, so a file within the size
        // limit can't hold more than this many. The check comes before the counts are narrowed to
        // 32 bits.
        if (f < 0 || f > std::int64_t{kMaxReplayFileBytes}) return fail("frames", "out of range");
        if (e < 0 || e > std::int64_t{kMaxReplayFileBytes}) return fail("events", "out of range");
        frames = static_cast<std::uint32_t>(f);
        events = static_cast<std::uint32_t>(e);
        return readEnd(h.end);
    }

    [[nodiscard]] const std::string& error() const { return error_; }

private:
    // Returns false so that a check can report and leave in one statement. A later call overwrites
    // the earlier message.
    bool fail(const std::string& path, const std::string& what) {
        error_ = "header." + path + ": " + what;
        return false;
    }
    // key is what is looked up, path is what the message shows. The pointer leads into the parsed
    // JSON. Callers make sure that o is an object first, because in any other value nothing is
    // found and the message would say "missing".
    const Json* member(const Json& o, const char* key, const std::string& path) {
        auto it = o.find(key);
        if (it == o.end()) {
            fail(path, "missing");
            return nullptr;
        }
        return &*it;
    }
    // prefix only lengthens the path in messages: "clock." with the key "time" gives
    // "header.clock.time: missing".
    bool text(const Json& o, const char* key, std::string& out, const std::string& prefix = {}) {
        const Json* v = member(o, key, prefix + key);
        if (!v) return false;
        if (!v->is_string()) return fail(prefix + key, "expected a text");
        out = v->get<std::string>();
        return true;
    }
    bool number(const Json& o, const char* key, double& out, const std::string& prefix = {}) {
        const Json* v = member(o, key, prefix + key);
        if (!v) return false;
        if (!v->is_number()) return fail(prefix + key, "expected a number");
        out = v->get<double>();
        if (!std::isfinite(out)) return fail(prefix + key, "expected a finite number");
        return true;
    }
    // The limit lies just under the largest float, about 3.4e38, so the narrowing can't overflow
    // to infinity.
    bool floatNumber(const Json& o, const char* key, float& out, const std::string& prefix = {}) {
        double d = 0.0;
        if (!number(o, key, d, prefix)) return false;
        if (std::abs(d) > 3.0e38) return fail(prefix + key, "out of range");
        out = static_cast<float>(d);
        return true;
    }
    // Goes by how the number is written: 2 is accepted, 2.0 is not.
    bool integer(const Json& o, const char* key, std::int64_t& out, const std::string& prefix = {}) {
        const Json* v = member(o, key, prefix + key);
        if (!v) return false;
        if (!v->is_number_integer()) return fail(prefix + key, "expected a whole number");
        out = v->get<std::int64_t>();
        return true;
    }
    // out must have room for n floats. The length has to match exactly; a bad element leaves the
    // ones before it already written.
    bool floats(const Json& v, const std::string& path, float* out, std::size_t n) {
        if (!v.is_array() || v.size() != n) return fail(path, "expected " + std::to_string(n) + " numbers");
        for (std::size_t i = 0; i < n; ++i) {
            if (!v[i].is_number()) return fail(path, "expected numbers");
            const double d = v[i].get<double>();
            if (!std::isfinite(d) || std::abs(d) > 3.0e38) return fail(path, "expected finite numbers");
            out[i] = static_cast<float>(d);
        }
        return true;
    }
    bool vec2(const Json& o, const char* key, Vec2& out, const std::string& prefix = {}) {
        const Json* v = member(o, key, prefix + key);
        if (!v) return false;
        float xy[2] = {};
        if (!floats(*v, prefix + key, xy, 2)) return false;
        out = Vec2{xy[0], xy[1]};
        return true;
    }
    // The frame count goes through a local and reaches c only after the range checks; the other
    // fields are written directly.
    bool readClock(ClockState& c) {
        const Json* o = member(j_, "clock", "clock");
        if (!o) return false;
        if (!o->is_object()) return fail("clock", "expected an object");
        std::int64_t frames = 0;
        if (!number(*o, "time", c.time, "clock.") || !number(*o, "unscaledTime", c.unscaledTime, "clock.") ||
            !integer(*o, "frameCount", frames, "clock.") || !floatNumber(*o, "timeScale", c.timeScale, "clock.") ||
            !floatNumber(*o, "fixedDeltaTime", c.fixedDeltaTime, "clock.") ||
            !floatNumber(*o, "maximumDeltaTime", c.maximumDeltaTime, "clock."))
            return false;
        if (frames < 0) return fail("clock.frameCount", "expected at least 0");
        if (c.timeScale < 0.0f) return fail("clock.timeScale", "expected at least 0");
        // The lower end is exclusive here and for maximumDeltaTime below: zero is refused.
        if (!(c.fixedDeltaTime > 0.0f && c.fixedDeltaTime <= 1.0f))
            return fail("clock.fixedDeltaTime", "expected 0 to 1 s");
        if (!(c.maximumDeltaTime > 0.0f && c.maximumDeltaTime <= kMaxFrameSeconds))
            return fail("clock.maximumDeltaTime", "expected 0 to 10 s");
        c.frameCount = frames;
        return true;
    }
    bool readInput(LatchedInput& in) {
        const Json* o = member(j_, "input", "input");
        if (!o) return false;
        if (!o->is_object()) return fail("input", "expected an object");
        const Json* held = member(*o, "held", "input.held");
        if (!held) return false;
        if (!held->is_array()) return fail("input.held", "expected a list of key codes");
        // The type test comes first because get would throw on a text. Codes are range-checked
        // before the cast to KeyCode, and 0 is not a valid key. Keys are appended, so heldKeys
        // should come in empty.
        for (const Json& k : *held) {
            if (!k.is_number_integer() || k.get<std::int64_t>() <= 0 || k.get<std::int64_t>() >= kKeyCodeCount)
                return fail("input.held", "expected key codes from 1 to " + std::to_string(kKeyCodeCount - 1));
            in.heldKeys.push_back(static_cast<KeyCode>(k.get<int>()));
        }
        const Json* axes = member(*o, "axes", "input.axes");
        // Looks for analog only once axes was found, so that a message about missing axes is not
        // overwritten.
        const Json* analog = axes ? member(*o, "analog", "input.analog") : nullptr;
        if (!analog) return false;
        if (!floats(*axes, "input.axes", in.axisValues.data(), 2) ||
            !floats(*analog, "input.analog", in.analogValues.data(), 2))
            return false;
        return vec2(*o, "mouse", in.mousePosition, "input.");
    }
    // The stated kind decides the type and the value must fit it: a "float" may be written as 3,
    // but an "int" may not be written as 3.0 or lie outside 32 bits. If a key appears twice, the
    // later entry wins.
    bool readStore(StoreEntries& store) {
        const Json* list = member(j_, "store", "store");
        if (!list) return false;
        if (!list->is_array()) return fail("store", "expected a list of [key, kind, value]");
        for (const Json& e : *list) {
            if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string())
                return fail("store", "expected entries of [key, kind, value]");
            const std::string key = e[0].get<std::string>();
            const std::string kind = e[1].get<std::string>();
            const Json& v = e[2];
            if (kind == "int" && v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
                v.get<std::int64_t>() <= INT32_MAX)
                store[key] = static_cast<std::int32_t>(v.get<std::int64_t>());
            else if (kind == "float" && v.is_number() && std::isfinite(v.get<double>()) &&
                     std::abs(v.get<double>()) <= 3.0e38)
                store[key] = static_cast<float>(v.get<double>());
            else if (kind == "text" && v.is_string())
                store[key] = v.get<std::string>();
            else
                return fail("store", "entry \"" + key + "\": expected an int, float or text value of its kind");
        }
        return true;
    }
    // Roots keep the order of the file, which matters because end states are compared index by
    // index.
    bool readEnd(EndState& end) {
        const Json* o = member(j_, "end", "end");
        if (!o) return false;
        if (!o->is_object()) return fail("end", "expected an object");
        const Json* digest = member(*o, "digest", "end.digest");
        if (!digest) return false;
        if (!parseHex64(*digest, end.digest)) return fail("end.digest", "expected 16 hex digits");
        const Json* roots = member(*o, "roots", "end.roots");
        if (!roots) return false;
        if (!roots->is_array()) return fail("end.roots", "expected a list");
        for (const Json& r : *roots) {
            std::uint64_t d = 0;
            if (!r.is_array() || r.size() != 2 || !r[0].is_string() || !parseHex64(r[1], d))
                return fail("end.roots", "expected entries of [name, 16 hex digits]");
            end.roots.emplace_back(r[0].get<std::string>(), d);
        }
        return true;
    }

    const Json& j_;
    std::string error_;
};

// ---- The tape --------------------------------------------------------------------------------

void encodeEvent(std::string& out, const TapeEvent& e) {
    // The byte is the enumerator's position, so reordering or inserting kinds in TapeEventKind
    // changes what existing files mean.
    putU8(out, static_cast<std::uint8_t>(e.kind));
    // Only the fields that a kind uses are written; decodeEvent leaves the rest at their defaults.
    switch (e.kind) {
        case TapeEventKind::Key:
            // Two bytes, low one first, so a code must fit in 16 bits. Pressing key 65 is written
            // as 00 41 00 01: kind, low byte, high byte, down.
            putU8(out, static_cast<std::uint8_t>(e.code & 0xff));
            putU8(out, static_cast<std::uint8_t>((e.code >> 8) & 0xff));
            putU8(out, e.down ? 1 : 0);
            break;
        case TapeEventKind::MouseMotion:
        case TapeEventKind::MouseMoveTo:
            putF32(out, e.position.x);
            putF32(out, e.position.y);
            break;
        case TapeEventKind::MouseScroll:
            putF32(out, e.value);
            break;
        case TapeEventKind::Pointer:
            // The id travels as its bit pattern, so a negative one survives the cast back in
            // decodeEvent.
            putU32(out, static_cast<std::uint32_t>(e.code));
            putF32(out, e.position.x);
            putF32(out, e.position.y);
            putU8(out, e.down ? 1 : 0);
            break;
        case TapeEventKind::AnalogAxis:
            putU8(out, static_cast<std::uint8_t>(e.code));
            putF32(out, e.value);
            break;
        case TapeEventKind::ReleaseAll:
            break;
    }
}

// Reads what encodeEvent wrote, in the same field order. On failure, what gets the reason through
// the comma expressions, which assign the text and yield false.
bool decodeEvent(Reader& r, TapeEvent& e, std::string& what) {
    std::uint8_t kind = 0;
    if (!r.u8(kind)) return (what = "ends inside an event", false);
    // Relies on ReleaseAll being the last enumerator; a kind added after it would be refused here.
    if (kind > static_cast<std::uint8_t>(TapeEventKind::ReleaseAll))
        return (what = "unknown event kind " + std::to_string(kind), false);
    e = TapeEvent{};
    e.kind = static_cast<TapeEventKind>(kind);
    std::uint8_t a = 0, b = 0, down = 0;
    std::uint32_t id = 0;
    bool ok = true;
    switch (e.kind) {
        // The reads stop at the first one that fails. The range check asks for ok first, so a cut
        // file is reported as cut and not as a bad key code.
        case TapeEventKind::Key:
            ok = r.u8(a) && r.u8(b) && r.u8(down);
            e.code = a | (b << 8);
            if (ok && (e.code <= 0 || e.code >= kKeyCodeCount)) return (what = "key code out of range", false);
            break;
        case TapeEventKind::MouseMotion:
        case TapeEventKind::MouseMoveTo:
            ok = r.f32(e.position.x) && r.f32(e.position.y);
            break;
        case TapeEventKind::MouseScroll:
            ok = r.f32(e.value);
            break;
        case TapeEventKind::Pointer:
            ok = r.u32(id) && r.f32(e.position.x) && r.f32(e.position.y) && r.u8(down);
            e.code = static_cast<std::int32_t>(id);
            break;
        case TapeEventKind::AnalogAxis:
            ok = r.u8(a) && r.f32(e.value);
            e.code = a;
            // The index is unsigned, so only its upper end needs checking, against the table of
            // axis names.
            if (ok && (a >= Input::kAnalogAxisNames.size() || std::abs(e.value) > 1.0f))
                return (what = "analog axis event out of range", false);
            break;
        case TapeEventKind::ReleaseAll:
            break;
    }
    if (!ok) return (what = "ends inside an event, or holds a number that is not finite", false);
    // Kinds without a button never read down, so it is still 0 and passes.
    if (down > 1) return (what = "bad button state", false);
    e.down = down == 1;
    return true;
}

}  // namespace

// These words are also stored in the header, and HeaderReader::read matches them literally, so
// renaming one means changing both places.
const char* outcomeName(AttemptOutcome outcome) {
    switch (outcome) {
        case AttemptOutcome::Passed:
            return "passed";
        case AttemptOutcome::Failed:
            return "failed";
        case AttemptOutcome::Left:
            return "left";
    }
    // For a value outside the enumerators; it falls back to the header's own default outcome.
    return "left";
}

// Each frame must name a range that lies inside replay.events; that is not checked here. Frame
// times are stored only when they change, which makes a steady run cost one byte for a frame
// without input.
std::string encodeReplay(const Replay& replay) {
    std::string out(kMagic);
    const std::string header = headerToJson(replay.header, replay.frames.size(), replay.events.size()).dump();
    putU32(out, static_cast<std::uint32_t>(header.size()));
    out += header;
    // No real frame time is negative, so the first frame differs from this and always carries its
    // time.
    float lastDt = -1.0f;
    for (const TapeFrame& f : replay.frames) {
        // Compares bits rather than values, so the replay gets exactly the recorded times.
        const bool dtChanged = std::bit_cast<std::uint32_t>(f.dt) != std::bit_cast<std::uint32_t>(lastDt);
        const std::uint32_t inlineCount = f.eventCount < kInlineCountLimit ? f.eventCount : kInlineCountLimit;
        // Three events with a new time give 3 * 2 + 1 = 7. 130 events with the same time give 127
        // * 2 = 254, then a varint of 130 - 127 = 3.
        putU8(out, static_cast<std::uint8_t>(inlineCount << 1 | (dtChanged ? 1u : 0u)));
        if (inlineCount == kInlineCountLimit) putVarint(out, f.eventCount - kInlineCountLimit);
        if (dtChanged) putF32(out, f.dt);
        lastDt = f.dt;
        for (std::uint32_t i = 0; i < f.eventCount; ++i) encodeEvent(out, replay.events[f.firstEvent + i]);
    }
    return out;
}

// name is used only in messages. The result is returned only when header and tape agree to the
// last byte; otherwise error holds the first problem found.
std::optional<Replay> decodeReplay(const std::string& bytes, const std::string& name, std::string& error) {
    auto fail = [&](const std::string& what) -> std::optional<Replay> {
        error = name + ": " + what;
        return std::nullopt;
    };
    // compare shortens the range to what the text holds, so a file shorter than the magic line
    // simply fails to match.
    if (bytes.compare(0, kMagic.size(), kMagic) != 0) return fail("not a Sitework replay (or one of a newer format)");
    Reader head(bytes, kMagic.size());
    std::uint32_t headerBytes = 0;
    // The length is held against the bytes left before it is used, so the parse range and the
    // tape's start below stay inside the text.
    if (!head.u32(headerBytes) || headerBytes > kMaxHeaderBytes || headerBytes > head.remaining())
        return fail("the header's length is cut short or too large");
    const std::size_t headerAt = kMagic.size() + 4;
    int depthSeen = 0;
    // Returning false from the callback only drops the nested part and lets parsing go on, so
    // depthSeen records that it happened. The final false turns exceptions off: bad JSON comes
    // back as a discarded value, tested after the depth.
    Json header = Json::parse(
        bytes.begin() + static_cast<std::ptrdiff_t>(headerAt),
        bytes.begin() + static_cast<std::ptrdiff_t>(headerAt + headerBytes),
        [&](int depth, Json::parse_event_t, Json&) {
            depthSeen = std::max(depthSeen, depth);
            return depth <= kMaxHeaderDepth;
        },
        false);
    if (depthSeen > kMaxHeaderDepth) return fail("the header is nested deeper than " + std::to_string(kMaxHeaderDepth));
    if (header.is_discarded()) return fail("the header is not valid JSON");

    Replay replay;
    std::uint32_t frames = 0, events = 0;
    HeaderReader reader(header);
    if (!reader.read(replay.header, frames, events)) return fail(reader.error());

    Reader tape(bytes, headerAt + headerBytes);
    // Each frame takes at least one byte, so this bounds the reserve below by the real file size
    // instead of by a number that the header claims.
    if (frames > tape.remaining()) return fail("the header names more frames than the file holds");
    replay.frames.reserve(frames);
    // Negative until a frame brings a time, which is how a first frame without one is caught.
    float dt = -1.0f;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const std::string where = "frame " + std::to_string(i + 1) + ": ";
        std::uint8_t b = 0;
        if (!tape.u8(b)) return fail(where + "the file ends early");
        std::uint32_t count = b >> 1;
        if (count == kInlineCountLimit) {
            std::uint32_t extra = 0;
            // The extra count is limited to the header's total before it is added to 127.
            if (!tape.varint(extra) || extra > events) return fail(where + "bad event count");
            count += extra;
        }
        // With the low bit clear, dt keeps the value of the frame before.
        if (b & 1) {
            if (!tape.f32(dt) || dt < 0.0f || dt > kMaxFrameSeconds) return fail(where + "bad frame time");
        } else if (dt < 0.0f) {
            return fail(where + "the first frame has no frame time");
        }
        const std::size_t first = replay.events.size();
        // first can't exceed events, because every earlier frame passed this same check, so the
        // subtraction doesn't wrap.
        if (count > events - first) return fail(where + "more events than the header names");
        for (std::uint32_t k = 0; k < count; ++k) {
            TapeEvent e;
            std::string what;
            if (!decodeEvent(tape, e, what)) return fail(where + what);
            replay.events.push_back(e);
        }
        // The start index is not stored in the file; it follows from the frames owning consecutive
        // runs of events.
        replay.frames.push_back(TapeFrame{dt, static_cast<std::uint32_t>(first), count});
    }
    // Too many events were refused frame by frame, so only too few can be left to find here.
    if (replay.events.size() != events) return fail("fewer events than the header names");
    if (tape.remaining() != 0) return fail("unexpected bytes after the last frame");
    return replay;
}

// Writes a neighbouring ".partial" file and renames it, so a write that breaks off midway leaves
// whatever was at path untouched.
bool writeReplayFile(const std::filesystem::path& path, const Replay& replay, std::string& error) {
    std::error_code ec;
    // The result is not looked at here: if the folder can't be made, opening the file below fails
    // and is reported.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".partial";
    {
        // The inner block closes the stream before the rename, which Windows would refuse for a
        // file still open this way.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string bytes = encodeReplay(replay);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out before the test, so that a full disk shows up there and not
        // unnoticed at closing.
        out.flush();
        if (!out) {
            error = temp.string() + ": cannot be written";
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is built first because the remove below reuses ec and would replace the
        // reason.
        error = path.string() + ": cannot be written (" + ec.message() + ")";
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// The checks run from cheap to costly: existence, kind and size are settled before memory is taken
// and the file is read whole.
std::optional<Replay> readReplayFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = path.string() + ": no such file";
        return std::nullopt;
    }
    // A folder or device has no meaningful file size, so it is turned away before the size is
    // asked for.
    if (!std::filesystem::is_regular_file(status)) {
        error = path.string() + ": not a regular file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxReplayFileBytes) {
        error = path.string() + ": larger than " + std::to_string(kMaxReplayFileBytes / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // read flags a failure when fewer bytes arrive than asked for, for example if the file shrank
    // after its size was taken. An empty file passes here and fails at the magic line.
    if (!in) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    return decodeReplay(bytes, path.string(), error);
}

}  // namespace sw
