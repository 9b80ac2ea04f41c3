// The `sitework` program's command line: subcommands, shared options, and their dispatch.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sw::app {

// Options every command accepts.
struct Options {
    bool headless = false;
    bool help = false;
    bool json = false;  // bench: print JSON instead of a table
    std::optional<std::string> scene;
    std::optional<int> level;
    std::optional<std::string> storePath;
    std::optional<std::string> content;  // --content DIR
    std::optional<std::string> screenshot;
    std::optional<int> frames;
    std::optional<int> seed;  // soak: the seed of the random input
    std::optional<std::pair<int, int>> windowSize;  // play in a window of this many pixels
    std::optional<std::string> record;
    bool logFps = false;  // print the frame rate once a second while playing in a window
    std::optional<std::string> uiDump;  // write the visible widgets as JSON here at the end of the run
    std::vector<std::string> positional;  // the command's own arguments
};

// Parses argv into a command name and options; on a usage error prints it and returns nothing.
[[nodiscard]] std::optional<std::pair<std::string, Options>> parseCommandLine(int argc, char** argv);

// Entry point of the program; returns the process exit code (2 for usage errors).
int runMain(int argc, char** argv);

// The commands. Each returns the process exit code.
int playCommand(const Options& options);
int runScenarioCommand(const Options& options);
int storeCommand(const Options& options);
int benchCommand(const Options& options);
int soakCommand(const Options& options);
int replayCommand(const Options& options);

}  // namespace sw::app
