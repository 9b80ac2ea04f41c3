/*
 * Turns the command line into a command name and an Options value, then hands the options to the
 * matching function in a table. Parsing is a single pass from left to right: the first word that
 * is not an option becomes the command and later words its own arguments. Some options are
 * accepted only once a certain command has been read, so word order matters for them. A bad
 * command line prints a message with the usage text and ends with code 2.
 */
#include "app/Commands.h"
#include "app/GameContent.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace sw::app {

namespace {

// Kept by hand: a new option or command shows up in the help only when a line is added here.
constexpr const char* kUsage =
    "usage: sitework [COMMAND] [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  play                 open the main menu in a window (the default)\n"
    "  run SCENARIO.json    run a scenario headless and print its probes as JSON lines\n"
    "  store get KEY | set KEY VALUE | dump | clear [--yes] | restore\n"
    "                       read or change the saved progress\n"
    "  replay FILE          watch a recorded attempt (--headless: check it reaches its recorded end)\n"
    "  bench [--json]       play every mode's first level headless (and in a window when\n"
    "                       there is a display) and print frame cost, speed, allocations\n"
    "                       and memory per scene; --frames N sets the frames measured\n"
    "  soak                 play every mode headless with random input, checking the physics\n"
    "\n"
    "Options:\n"
    "  --headless           run without a window, audio or GPU\n"
    "  --scene NAME         start in this scene instead of the main menu\n"
    "  --level N            with --scene: the level to open\n"
    "  --store PATH         use this progress file instead of the default one\n"
    "  --content DIR        the game's content folder (default: found beside the program or installed)\n"
    "  --screenshot PNG     write what frame N shows to PNG (with --frames N)\n"
    "  --frames N           run N frames, then exit (soak: N frames per mode)\n"
    "  --seed S             soak: the seed of the random input\n"
    "  --record FILE        with run: save the scenario's input as a replay\n"
    "  --log-fps            print the frame rate and frame time once a second, and how long\n"
    "                       after the launch the first frame was shown (window only)\n"
    "  --ui-dump FILE       at the end of the run, write every visible widget (path, text,\n"
    "                       screen rectangle, takes input) to FILE as JSON; in a window it is\n"
    "                       also rewritten four times a second while the game runs\n"
    "  --window-size WxH    open the window at this size in pixels (default 1280x720)\n"
    "  --help               show this help\n";

struct Command {
    std::string_view name;
    int (*run)(const Options&);
};

// runMain compares the typed word with these names exactly, so "play", the default set in
// parseCommandLine, must stay in the table.
constexpr Command kCommands[] = {
    {"play", playCommand},
    {"run", runScenarioCommand},
    {"store", storeCommand},
    {"bench", benchCommand},
    {"soak", soakCommand},
    {"replay", replayCommand},
};

// The whole text must be one decimal number that fits an int: "12x" stops at the x, so ptr is not
// end, and an empty or overflowing text sets ec. A minus sign is accepted; intValue refuses
// negatives itself.
bool parseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "-5" or "-1.5": a negative value for `store set`, not an option.
bool isNumber(std::string_view text) {
    // The first character is not checked, since the only call has already seen that it is '-'. The
    // second search asks for at least one digit, so "-." is not a number.
    return text.size() > 1 && text.find_first_not_of("-.0123456789", 1) == std::string_view::npos &&
           text.find_first_of("0123456789") != std::string_view::npos;
}

void usageError(const std::string& message) {
    std::fprintf(stderr, "sitework: %s\n\n%s", message.c_str(), kUsage);
}

}  // namespace

std::optional<std::pair<std::string, Options>> parseCommandLine(int argc, char** argv) {
    Options options;
    std::string command;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves the loop index past it, so the value is not read again
        // as an option or a word. When it returns nothing it has already printed the error, so
        // callers just return.
        auto value = [&](const char* flag) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                usageError(std::string(flag) + " needs a value");
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        auto intValue = [&](const char* flag) -> std::optional<int> {
            auto text = value(flag);
            if (!text) return std::nullopt;
            int n = 0;
            if (!parseInt(*text, n) || n < 0) {
                usageError(std::string(flag) + " takes a whole number, not '" + *text + "'");
                return std::nullopt;
            }
            return n;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--json" && command == "bench") {
            // Before the word bench, or with another command, --json falls through to the unknown
            // option error below.
            options.json = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--scene") {
            if (!(options.scene = value("--scene"))) return std::nullopt;
        } else if (arg == "--level") {
            // The test asks whether a value is present, not whether it is non-zero, so --level 0
            // passes.
            if (!(options.level = intValue("--level"))) return std::nullopt;
        } else if (arg == "--content") {
            if (!(options.content = value("--content"))) return std::nullopt;
        } else if (arg == "--store") {
            if (!(options.storePath = value("--store"))) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!(options.screenshot = value("--screenshot"))) return std::nullopt;
        } else if (arg == "--log-fps") {
            options.logFps = true;
        } else if (arg == "--ui-dump") {
            if (!(options.uiDump = value("--ui-dump"))) return std::nullopt;
        } else if (arg == "--frames") {
            if (!(options.frames = intValue("--frames"))) return std::nullopt;
        } else if (arg == "--seed") {
            if (!(options.seed = intValue("--seed"))) return std::nullopt;
        } else if (arg == "--window-size") {
            auto text = value("--window-size");
            if (!text) return std::nullopt;
            // For 1280x720 the x is at index 4, giving 1280 and 720. A second x, as in 1280x720x2,
            // leaves "720x2" for the height, which parseInt refuses.
            const std::size_t x = text->find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseInt(text->substr(0, x), w) || !parseInt(text->substr(x + 1), h) || w < 64 ||
                h < 64 || w > 16384 || h > 16384) {
                usageError("--window-size takes WIDTHxHEIGHT in pixels (64 to 16384), not '" + *text + "'");
                return std::nullopt;
            }
            options.windowSize = std::pair{w, h};
        } else if (arg == "--record") {
            if (!(options.record = value("--record"))) return std::nullopt;
        } else if (arg.size() > 1 && arg[0] == '-' && !(command == "store" && (arg == "--yes" || isNumber(arg)))) {
            // A lone '-' does not get here and counts as a word. After store, --yes and negative
            // numbers are let through too, so "store set KEY -5" keeps -5 as a positional
            // argument.
            usageError("unknown option '" + std::string(arg) + "'");
            return std::nullopt;
        } else if (command.empty()) {
            command = std::string(arg);
        } else {
            options.positional.emplace_back(arg);
        }
    }
    // Options alone are enough: "sitework --scene vinc" becomes play with that scene.
    if (command.empty()) command = "play";
    return std::make_pair(command, std::move(options));
}

int runMain(int argc, char** argv) {
    auto parsed = parseCommandLine(argc, argv);
    if (!parsed) return 2;
    auto& [command, options] = *parsed;
    for (const Command& c : kCommands)
        if (c.name == command) {
            // Checked only after the name has matched, so --help with an unknown command is still
            // a usage error.
            if (options.help) {
                std::fputs(kUsage, stdout);
                std::string error;
                // Help also shows which content folder would be used, with --content respected. A
                // failed search prints its reason instead, and the exit code stays 0.
                const std::optional<GameContent> content = GameContent::locate(options.content, error);
                std::printf("\nContent: %s\n", content ? content->folder.c_str() : error.c_str());
                return 0;
            }
            return c.run(options);
        }
    usageError("unknown command '" + command + "'");
    return 2;
}

}  // namespace sw::app
