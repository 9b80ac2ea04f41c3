/*
 * Turns text or a file into a Json document under the caps of LoadLimits, and builds the paths and
 * messages that content errors use. readJsonFile reads the bytes and hands them to parseJsonText,
 * which checks size, then nesting, then parses. Each step stops at the first failure with a
 * LoadError whose file name is already set. The childPath overloads let callers extend a path step
 * by step as they descend into a document.
 */
#include "engine/scene/JsonFile.h"

#include "engine/core/FileRead.h"
#include "engine/core/JsonGuard.h"

namespace sw {

std::string LoadError::text() const {
    std::string out = file.empty() ? std::string("<input>") : file;
    out += ": ";
    if (!path.empty()) out += "at " + path + ": ";
    return out + message;
}

namespace {

// Line and column (from 1) of a byte offset, for parse messages a person can find in an editor.
std::string describePosition(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Finds the first point where arrays and objects nest deeper than maxDepth, skipping strings.
// Returns the byte offset there, or npos when the text stays within the cap.
std::size_t findExcessDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets after it are
            // still taken as text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool parseJsonText(std::string_view text, const std::string& fileName, const LoadLimits& limits, Json& out,
                   LoadError& error) {
    error = {fileName, "", ""};
    if (text.size() > limits.maxFileBytes) {
        error.message = "the file is " + std::to_string(text.size()) + " bytes; expected at most " +
                        std::to_string(limits.maxFileBytes);
        return false;
    }
    if (const std::size_t at = findExcessDepth(text, limits.maxJsonDepth); at != std::string_view::npos) {
        error.message = "arrays and objects nest deeper than " + std::to_string(limits.maxJsonDepth) + " levels at " +
                        describePosition(text, at);
        return false;
    }
    std::string message;
    if (!parseGuardedJson(text, limits.maxJsonDepth, out, message)) {
        error.message = message;
        return false;
    }
    return true;
}

bool readJsonFile(const std::filesystem::path& file, const std::string& fileName, const LoadLimits& limits, Json& out,
                  LoadError& error) {
    error = {fileName, "", ""};
    std::string text;
    // The reader's message goes straight into error, next to the file name set above.
    if (!readFileCapped(file, limits.maxFileBytes, text, error.message)) return false;
    return parseJsonText(text, fileName, limits, out, error);
}

// Escapes in one pass, so the tilde of an inserted "~1" is not escaped again: base "/fields" and
// key "a/b" give "/fields/a~1b".
std::string childPath(const std::string& base, std::string_view key) {
    std::string out = base + "/";
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string childPath(const std::string& base, std::size_t index) { return base + "/" + std::to_string(index); }

const char* jsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        // nlohmann keeps signed and unsigned integers as separate kinds; messages treat them as
        // one.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "a value";
    }
}

}  // namespace sw
