/*
 * Finds the content folder and reads its game.json into a GameContent. locate picks one folder and
 * passes it to read, which limits size and nesting, checks each field it uses and gives up at the
 * first failure, so a caller gets complete content or nothing. What went wrong comes back as text
 * in error.
 */
#include "app/GameContent.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/JsonGuard.h"

namespace sw::app {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxManifestBytes = 64 * 1024;
constexpr int kMaxManifestDepth = 8;

// The folder the running program is in, or empty when it cannot be told.
fs::path programFolder() {
    // The link names the running executable. When it cannot be read, locate leaves out both
    // folders near the program.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// A name that is safe as one path component: letters, digits, '-', '_' and '.', not starting with '.'.
bool plainName(const std::string& name) {
    // The dot rule also refuses "..", and a slash is not in the allowed set, so a name cannot lead
    // out of the folder it is joined to.
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

}  // namespace

std::optional<GameContent> GameContent::read(const fs::path& folder, std::string& error) {
    const fs::path file = folder / "game.json";
    std::string text;
    if (!readFileCapped(file, kMaxManifestBytes, text, error)) {
        error = file.string() + ": " + error;
        return std::nullopt;
    }
    nlohmann::json doc;
    if (!parseGuardedJson(text, kMaxManifestDepth, doc, error)) {
        error = file.string() + ": " + error;
        return std::nullopt;
    }
    auto fail = [&](const std::string& what) -> std::optional<GameContent> {
        error = file.string() + ": " + what;
        return std::nullopt;
    };
    if (!doc.is_object()) return fail("expected an object with \"name\" and \"scenes\"");
    GameContent content;
    content.folder = folder;
    if (!doc.contains("name") || !doc["name"].is_string() || !plainName(doc["name"].get<std::string>()))
        return fail("at /name: expected the program's name (letters, digits, '-', '_', '.')");
    content.name = doc["name"].get<std::string>();
    if (!doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty())
        return fail("at /scenes: expected a non-empty list of scene names");
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
        const auto& scene = doc["scenes"][i];
        if (!scene.is_string() || !plainName(scene.get<std::string>()))
            return fail("at /scenes/" + std::to_string(i) + ": expected a scene name (letters, digits, '-', '_', '.')");
        content.scenes.push_back(scene.get<std::string>());
    }
    return content;
}

std::optional<GameContent> GameContent::locate(const std::optional<std::string>& option, std::string& error) {
    // A folder given by option is final: if it fails, the others are not tried.
    if (option) return read(*option, error);
    std::vector<fs::path> tried;
    const fs::path program = programFolder();
    if (!program.empty()) {
        // A program in /usr/bin gives /usr/bin/content, then /usr/share/sitework/content.
        tried.push_back(program / "content");
        tried.push_back(program.parent_path() / "share" / "sitework" / "content");
    }
    tried.push_back(SITEWORK_SOURCE_CONTENT_DIR);
    std::string list;
    for (const fs::path& folder : tried) {
        std::error_code ec;
        // The first folder with a game.json decides. If that file turns out to be bad, its error
        // is returned and the search does not go on.
        if (fs::is_regular_file(folder / "game.json", ec)) return read(folder, error);
        list += (list.empty() ? "" : ", ") + folder.string();
    }
    error = "cannot find the game's content (a folder with game.json); looked in " + list +
            "; give it with --content DIR";
    return std::nullopt;
}

}  // namespace sw::app
