// SceneList: the scenes of the build, in build order, each a name and the file it loads from.
// A scene is loaded by a name (or index) in this list only; a name never becomes a file path itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class SceneList {
public:
    struct Entry {
        std::string name;
        std::filesystem::path file;
    };

    // The scenes named names, in that order, each from contentDir/scenes/NAME.json.
    [[nodiscard]] static SceneList build(const std::filesystem::path& contentDir, const std::vector<std::string>& names);

    // Adds a scene at the end of the list, or points an existing name at a new file.
    void add(std::string name, std::filesystem::path file);
    [[nodiscard]] const Entry* find(std::string_view name) const;
    // The entry at a build index, or nullptr.
    [[nodiscard]] const Entry* at(int buildIndex) const;
    // The build index of a name, or nothing.
    [[nodiscard]] std::optional<int> indexOf(std::string_view name) const;
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace sw
