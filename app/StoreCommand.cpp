// `sitework store get KEY | set KEY VALUE | dump | clear [--yes]`: read or change the saved progress.
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "app/Commands.h"
#include "app/GameContent.h"
#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"

namespace sw::app {

namespace {

constexpr const char* kStoreUsage =
    "usage: sitework store get KEY | set KEY VALUE | dump | clear [--yes] | restore  [--store PATH]\n"
    "  get KEY          print the value stored under KEY (exit 1 when absent)\n"
    "  set KEY VALUE    store VALUE: 12 is an integer, 1.5 a float, anything else text\n"
    "  dump             list every key with its kind and value\n"
    "  clear --yes      delete all saved progress\n"
    "  restore          replace the progress by its newest good backup copy\n"
    "Exit 1 when the progress file cannot be read, or a change cannot be saved.\n";

int usage(const std::string& message) {
    std::fprintf(stderr, "sitework store: %s\n%s", message.c_str(), kStoreUsage);
    return 2;
}

// to_chars writes the shortest digits that read back as the same float, and no terminating zero,
// hence the end pointer.
std::string floatText(float f) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    std::string text(buf, end);
    // A whole float such as 2.0f comes out as "2", which would look like an integer, so it gets
    // ".0". A point, an exponent, inf or nan already holds one of these characters and stays as it
    // is.
    if (text.find_first_of(".einf") == std::string::npos) text += ".0";
    return text;
}

// Text with control characters escaped so that each entry stays on one line.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            // The backslash is doubled so that a stored backslash followed by n prints differently
            // from a real newline.
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\0': out += "\\0"; break;
            default:
                // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text,
                // would be negative and be escaped too. Byte 0x1b prints as \x1b.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string valueText(const StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return floatText(*f);
    return escaped(std::get<std::string>(value));
}

enum class Literal { Int, Float, Text, IntOutOfRange };

// An integer literal is an optional sign and digits; a float literal also has one decimal point.
Literal classify(std::string_view text, std::int32_t& i, float& f) {
    std::string_view body = text;
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) body.remove_prefix(1);
    std::size_t digits = 0, points = 0;
    for (char c : body) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.') ++points;
        else return Literal::Text;
    }
    // A lone sign, a lone point, an empty text and 1.2.3 are all text. Past this line there is at
    // least one digit, so reading text[0] is valid.
    if (digits == 0 || points > 1) return Literal::Text;
    // from_chars accepts a leading minus but not a plus, so +7 is parsed from the 7.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    if (points == 0) {
        auto [ptr, ec] = std::from_chars(first, last, i);
        // Only digits can be left here, so a failure means the number does not fit: 2147483647 is
        // Int, 2147483648 is IntOutOfRange.
        return ec == std::errc() && ptr == last ? Literal::Int : Literal::IntOutOfRange;
    }
    auto [ptr, ec] = std::from_chars(first, last, f);
    return ec == std::errc() && ptr == last ? Literal::Float : Literal::Text;
}

int notSaved(const ProgressStore& store) {
    std::fprintf(stderr, "sitework store: the change could not be saved to %s (%s)\n", store.path().c_str(),
                 store.status().reason.c_str());
    return 1;
}

}  // namespace

// Checks the whole command line before it opens the store, so a mistyped command ends with exit 2
// and leaves the progress file alone. Then restore, get and dump each return on their own, while
// set and clear go on to the shared save at the end.
int storeCommand(const Options& options) {
    const auto& args = options.positional;
    if (args.empty()) return usage("which store command?");
    const std::string& verb = args[0];
    // Counts include the verb itself, so get KEY is 2; 99 marks an unknown verb. The 0 for clear
    // only has to differ from 99, since clear takes one or two words and is checked apart.
    const std::size_t expected = verb == "get"       ? 2
                                 : verb == "set"     ? 3
                                 : verb == "dump"    ? 1
                                 : verb == "restore" ? 1
                                 : verb == "clear"   ? 0
                                                     : 99;
    if (expected == 99) return usage("unknown store command '" + verb + "'");
    if (verb == "clear") {
        if (args.size() > 2 || (args.size() == 2 && args[1] != "--yes")) return usage("clear takes only --yes");
    } else if (args.size() != expected) {
        return usage(verb + " takes " + std::to_string(expected - 1) + " argument(s)");
    }
    // This also bars --yes as a key or a value: set note --yes ends here with exit 2.
    for (std::size_t n = 1; n < args.size(); ++n)
        if (args[n] == "--yes" && verb != "clear") return usage("--yes belongs to clear");

    std::filesystem::path path;
    // With a store path given, the game's content is not looked up, so the command works without
    // it.
    if (options.storePath) {
        path = *options.storePath;
    } else {
        // The default file is in the per-user folder named in the game's content.
        std::string error;
        const std::optional<GameContent> content = GameContent::locate(options.content, error);
        if (!content) {
            std::fprintf(stderr, "sitework store: %s\n", error.c_str());
            return 1;
        }
        path = ProgressStore::defaultPath(content->name);
    }
    if (verb == "clear" && args.size() == 1) {
        std::fprintf(stderr,
                     "sitework store: clear deletes all saved progress in %s; to do it, run: sitework store clear --yes\n",
                     path.c_str());
        return 2;
    }
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    const Literal literal = verb == "set" ? classify(args[2], intValue, floatValue) : Literal::Text;
    if (literal == Literal::IntOutOfRange)
        return usage("'" + args[2] + "' is beyond a 32-bit integer (" +
                     std::to_string(std::numeric_limits<std::int32_t>::min()) + " to " +
                     std::to_string(std::numeric_limits<std::int32_t>::max()) + ")");

    Log log;
    ProgressStore store(path, log);
    const StoreStatus& status = store.status();
    // A file that cannot be read must not look like one without progress.
    if (status.condition == StoreCondition::Unreadable) {
        // Returning here keeps set and clear from saving over a file whose contents could not be
        // read.
        std::fprintf(stderr, "sitework store: cannot read the progress file %s (%s)\n", path.c_str(),
                     status.reason.c_str());
        return 1;
    }
    // This is a notice, not a failure: the command goes on with what the store holds now. It goes
    // to stderr so that the output of get and dump holds values only.
    if (!status.movedTo.empty() && verb != "restore")
        std::fprintf(stderr, "sitework store: %s was unusable (%s) and was moved to %s; `sitework store restore` "
                             "brings back the newest good backup copy\n",
                     path.c_str(), status.movedReason.c_str(), status.movedTo.c_str());
    if (verb == "restore") {
        if (!store.restoreLastGood()) {
            std::fprintf(stderr, "sitework store: no good backup copy of %s could be restored\n", path.c_str());
            return 1;
        }
        std::printf("restored %s from %s\n", path.c_str(), store.status().restoredFrom.c_str());
        return 0;
    }
    if (verb == "get") {
        const StoreValue* value = store.find(args[1]);
        if (!value) {
            std::fprintf(stderr, "sitework store: no key '%s' in %s\n", args[1].c_str(), path.c_str());
            return 1;
        }
        std::printf("%s\n", valueText(*value).c_str());
        return 0;
    }
    if (verb == "dump") {
        // Keys are escaped as well as text values, so a tab inside one cannot add a column to the
        // line.
        for (const auto& [key, value] : store.entries())
            std::printf("%s\t%s\t%s\n", escaped(key).c_str(), storeKindName(value), valueText(value).c_str());
        return 0;
    }
    if (verb == "set") {
        if (literal == Literal::Int) store.setInt(args[1], intValue);
        else if (literal == Literal::Float) store.setFloat(args[1], floatValue);
        else store.setString(args[1], args[2]);
    } else {
        // Only clear with --yes reaches this branch: a bare clear and unknown verbs were refused,
        // and restore, get and dump have returned.
        store.deleteAll();
    }
    store.save();
    // The exit code rests on persistent() asked after the save, so neither verb reports success
    // before that. A successful set prints nothing.
    if (!store.persistent()) return notSaved(store);
    if (verb == "clear") std::printf("cleared all saved progress in %s\n", path.c_str());
    return 0;
}

}  // namespace sw::app
