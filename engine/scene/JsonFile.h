// Reading JSON content files safely: a size cap, a nesting cap checked before anything is built,
// and errors that carry the file name, the JSON path and what was expected.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sw {

// Every content file keeps its keys in file order.
using Json = nlohmann::ordered_json;

// Caps that keep a hostile or broken file from exhausting the stack, memory or time.
struct LoadLimits {
    std::size_t maxFileBytes = 16u * 1024u * 1024u;  // one scene or prefab file
    int maxJsonDepth = 64;                            // nested arrays and objects in one file
    int maxPrefabDepth = 16;                          // prefabs inside prefabs
    std::size_t maxObjects = 200000;                  // objects of one scene, prefabs expanded
};

// What went wrong with a content file: which file, where in it (a JSON pointer such as
// "/objects/2/components/0/fields/speed"), and what was expected there.
struct LoadError {
    std::string file;
    std::string path;
    std::string message;

    // "file: at /path: message", the form every content error is logged in.
    [[nodiscard]] std::string text() const;
    [[nodiscard]] bool empty() const { return message.empty(); }
};

// Parses text as JSON after checking its size and nesting depth; on failure fills error.
bool parseJsonText(std::string_view text, const std::string& fileName, const LoadLimits& limits, Json& out,
                   LoadError& error);
// Reads and parses a JSON file; fileName is how messages name it.
bool readJsonFile(const std::filesystem::path& file, const std::string& fileName, const LoadLimits& limits,
                  Json& out, LoadError& error);

// A JSON pointer one step below base: key escaped as the pointer syntax needs, or an array index.
[[nodiscard]] std::string childPath(const std::string& base, std::string_view key);
[[nodiscard]] std::string childPath(const std::string& base, std::size_t index);

// Short name of a JSON value's kind for messages ("a string", "an object", ...).
[[nodiscard]] const char* jsonKindName(const Json& j);

}  // namespace sw
